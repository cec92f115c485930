// The Define Horizon Profile dialog: the front chart's profile drawn with the
// mouse, and how the horizon is shown.
#pragma once

#include <cstdint>
#include <vector>

// Control menu "Define Horizon...".
void DoHorizonDialog();

// A profile in the dialog's view coordinates: compass azimuth and altitude
// in tenths of a degree.
struct HorizonViewPoint {
    int16_t az, alt;
};

enum class SegmentResult { Inserted, Dropped, TooComplex };
// Replaces the points strictly between the anchors nearest the segment's ends
// (within 50 tenths, the shorter way round) with the segment's points. Fewer
// than 5 points or an end far from the profile drops it; more than 1020, or
// a profile longer than 4080 points, is too complex. `points` is unchanged
// unless the result is Inserted.
SegmentResult InsertHorizonSegment(std::vector<HorizonViewPoint> &points, const std::vector<HorizonViewPoint> &segment);

// Telescope recording: the dialog's button is off, recording a segment, or
// inactive while no telescope is connected.
enum class RecordingState { Off, Recording, NoTelescope };
struct HorizonRecording {
    RecordingState state = RecordingState::NoTelescope;
    std::vector<HorizonViewPoint> segment;
};
// The telescope's compass azimuth and altitude in microdegrees as a view
// point in tenths of a degree, rounded; the altitude pinned to 0..90 degrees.
HorizonViewPoint TelescopeViewPoint(int32_t azimuth, int32_t altitude);
// A telescope connected or gone; going drops a segment under way.
void SetRecordingTelescope(HorizonRecording &rec, bool connected);
enum class RecordingClick { Ignored, Started, NotNearStart, Inserted, Dropped, TooComplex, NotNearEnd };
// A click on the recording button with the telescope at `at`: the first
// starts a segment there when it lies near the profile; the next adds `at`
// and ends it, inserting it as a mouse segment would. NotNearEnd keeps the
// segment open (the caller asks whether to delete it or continue).
RecordingClick ClickHorizonRecording(HorizonRecording &rec, std::vector<HorizonViewPoint> &points, HorizonViewPoint at);
// While recording, adds the position when it has moved (at most 1022 points);
// true when it was added.
bool RecordHorizonPosition(HorizonRecording &rec, HorizonViewPoint at);
// The answer "Delete" to a segment that does not end near the profile.
void DeleteHorizonRecording(HorizonRecording &rec);
