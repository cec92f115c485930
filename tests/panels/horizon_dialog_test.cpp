#include "panels/horizon_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::vector<HorizonViewPoint> Flat()
{
    std::vector<HorizonViewPoint> pts;
    for (int16_t a = 0; a < 360; ++a) pts.push_back({int16_t(a * 10), 0});
    return pts;
}

// A hill from compass 600 to 1200, `n` points, peaking at 20 degrees.
std::vector<HorizonViewPoint> Hill(int n, bool backwards = false)
{
    std::vector<HorizonViewPoint> seg;
    for (int i = 0; i < n; ++i) {
        const int16_t a = int16_t(600 + 600 * i / (n - 1));
        const int16_t alt = int16_t(i == 0 || i == n - 1 ? 0 : 200 - std::abs(a - 900) * 200 / 300);
        seg.push_back({a, alt});
    }
    if (backwards) std::reverse(seg.begin(), seg.end());
    return seg;
}

}  // namespace

TEST(HorizonSegment, ReplacesThePointsBetweenItsAnchors)
{
    for (bool backwards : {false, true}) {
        auto pts = Flat();
        ASSERT_EQ(InsertHorizonSegment(pts, Hill(5, backwards)), SegmentResult::Inserted);
        // 59 flat points between 600 and 1200 gave way to the 5 new ones (anchors kept).
        EXPECT_EQ(pts.size(), size_t(360 - 59 + 5));
        bool peak = false;
        for (size_t i = 1; i < pts.size(); ++i) {
            EXPECT_LE(pts[i - 1].az, pts[i].az) << i;  // still in order of azimuth
            peak |= pts[i].az == 900 && pts[i].alt == 200;
        }
        EXPECT_TRUE(peak);
    }
}

TEST(HorizonSegment, ShortFarOrTooComplexSegmentsChangeNothing)
{
    auto pts = Flat();
    const auto before = pts.size();
    EXPECT_EQ(InsertHorizonSegment(pts, Hill(4)), SegmentResult::Dropped);
    auto far = Hill(20);
    far.back().alt = 300;  // ends 30 degrees above the profile
    EXPECT_EQ(InsertHorizonSegment(pts, far), SegmentResult::Dropped);
    EXPECT_EQ(InsertHorizonSegment(pts, Hill(1021)), SegmentResult::TooComplex);
    EXPECT_EQ(pts.size(), before);
    EXPECT_EQ(InsertHorizonSegment(pts, Hill(1020)), SegmentResult::Inserted);
}

TEST(HorizonRecording, TelescopePositionsBecomeViewTenths)
{
    const struct {
        int32_t az, alt;
        int16_t viewAz, viewAlt;
    } cases[] = {
        {90049999, 12050000, 900, 121},  // rounded to the nearest tenth
        {359960000, 4000000, 0, 40},     // 359.96 degrees rounds onto North
        {180000000, -3000000, 1800, 0},  // below the horizon pinned to 0
        {45000000, 90000000, 450, 900},  // the zenith
    };
    for (const auto &c : cases) {
        const HorizonViewPoint p = TelescopeViewPoint(c.az, c.alt);
        EXPECT_EQ(p.az, c.viewAz) << c.az;
        EXPECT_EQ(p.alt, c.viewAlt) << c.az;
    }
}

TEST(HorizonRecording, ATelescopeSweepRecordsAHill)
{
    auto pts = Flat();
    HorizonRecording rec;
    // No telescope: the button does nothing.
    EXPECT_EQ(ClickHorizonRecording(rec, pts, {600, 0}), RecordingClick::Ignored);
    SetRecordingTelescope(rec, true);
    EXPECT_EQ(rec.state, RecordingState::Off);
    // Positions are only recorded once a segment is under way, and one far
    // above the profile cannot start one.
    EXPECT_FALSE(RecordHorizonPosition(rec, {600, 0}));
    EXPECT_EQ(ClickHorizonRecording(rec, pts, {600, 300}), RecordingClick::NotNearStart);
    EXPECT_EQ(ClickHorizonRecording(rec, pts, {600, 0}), RecordingClick::Started);
    const auto hill = Hill(40);
    for (size_t i = 1; i + 1 < hill.size(); ++i) {
        EXPECT_TRUE(RecordHorizonPosition(rec, hill[i]));
        EXPECT_FALSE(RecordHorizonPosition(rec, hill[i]));  // the telescope standing still
    }
    EXPECT_EQ(ClickHorizonRecording(rec, pts, hill.back()), RecordingClick::Inserted);
    EXPECT_EQ(rec.state, RecordingState::Off);
    EXPECT_TRUE(rec.segment.empty());
    EXPECT_TRUE(std::any_of(pts.begin(), pts.end(), [](const HorizonViewPoint &p) { return p.alt > 190; }));
    EXPECT_EQ(pts.size(), size_t(360 - 59 + 40));
}

TEST(HorizonRecording, AnEndAwayFromTheProfileAsksAndCanContinue)
{
    auto pts = Flat();
    const auto before = pts;
    HorizonRecording rec;
    SetRecordingTelescope(rec, true);
    ASSERT_EQ(ClickHorizonRecording(rec, pts, {600, 0}), RecordingClick::Started);
    for (int16_t a = 610; a <= 700; a += 10) RecordHorizonPosition(rec, {a, 200});
    // Ending up in the air keeps the segment open: "Continue" goes on recording.
    EXPECT_EQ(ClickHorizonRecording(rec, pts, {700, 200}), RecordingClick::NotNearEnd);
    EXPECT_EQ(rec.state, RecordingState::Recording);
    EXPECT_EQ(pts.size(), before.size());
    for (int16_t alt = 150; alt >= 0; alt -= 50) RecordHorizonPosition(rec, {710, alt});
    EXPECT_EQ(ClickHorizonRecording(rec, pts, {710, 0}), RecordingClick::Inserted);

    // "Delete" drops it; losing the telescope drops it too.
    pts = before;
    ASSERT_EQ(ClickHorizonRecording(rec, pts, {600, 0}), RecordingClick::Started);
    RecordHorizonPosition(rec, {650, 200});
    ASSERT_EQ(ClickHorizonRecording(rec, pts, {650, 200}), RecordingClick::NotNearEnd);
    DeleteHorizonRecording(rec);
    EXPECT_EQ(rec.state, RecordingState::Off);
    EXPECT_TRUE(rec.segment.empty());
    ASSERT_EQ(ClickHorizonRecording(rec, pts, {600, 0}), RecordingClick::Started);
    SetRecordingTelescope(rec, false);
    EXPECT_EQ(rec.state, RecordingState::NoTelescope);
    EXPECT_TRUE(rec.segment.empty());
    // A segment too short to be a segment is dropped when ended.
    SetRecordingTelescope(rec, true);
    ASSERT_EQ(ClickHorizonRecording(rec, pts, {600, 0}), RecordingClick::Started);
    RecordHorizonPosition(rec, {610, 10});
    EXPECT_EQ(ClickHorizonRecording(rec, pts, {620, 0}), RecordingClick::Dropped);
    EXPECT_EQ(pts.size(), before.size());
}
