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
