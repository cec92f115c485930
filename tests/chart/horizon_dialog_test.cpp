/*
 * Checks how InsertHorizonSegment splices a run of points into a horizon profile. Each case starts
 * from a flat profile, offers it a synthetic hill, and looks at both the returned result and the
 * points left behind.
 */
#include "chart/horizon_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::vector<HorizonViewPoint> Flat()
{
    // One point per degree, in tenths of a degree: azimuths run from 0 to 3590.
    std::vector<HorizonViewPoint> pts;
    for (int16_t a = 0; a < 360; ++a) pts.push_back({int16_t(a * 10), 0});
    return pts;
}

// A hill from compass 600 to 1200, `n` points, peaking at 20 degrees.
std::vector<HorizonViewPoint> Hill(int n, bool backwards = false)
{
    std::vector<HorizonViewPoint> seg;
    for (int i = 0; i < n; ++i) {
        // Needs n of at least 2, since n - 1 divides. With n = 5, i = 1 gives azimuth 750 and
        // altitude 200 - 150 * 200 / 300 = 100.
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
            // Five points put the middle one exactly on 900; an even count would miss the peak.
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
    // Twenty points is an acceptable count, so only the raised end can cause the drop.
    auto far = Hill(20);
    far.back().alt = 300;  // ends 30 degrees above the profile
    EXPECT_EQ(InsertHorizonSegment(pts, far), SegmentResult::Dropped);
    EXPECT_EQ(InsertHorizonSegment(pts, Hill(1021)), SegmentResult::TooComplex);
    EXPECT_EQ(pts.size(), before);
    EXPECT_EQ(InsertHorizonSegment(pts, Hill(1020)), SegmentResult::Inserted);
}
