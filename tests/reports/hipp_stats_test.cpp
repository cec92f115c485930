// The Hertzsprung-Russell diagram: where stars land and which group takes them.
#include <gtest/gtest.h>

#include "reports/hipp_stats.h"

namespace {

// A plot whose scale is 100 pixels per magnitude of colour and 10 per
// magnitude of brightness: x = 120 + 100 (B-V + 0.5), y = 400 - 10 (12 - M).
const CHippPlot kPlot = {100, 400, 280, 240};

TEST(HippStats, ColorMagnitudePointPlacesEachStar)
{
    struct Case {
        const char *name;
        SInt16 colorIndex, storedV, parallax;
        bool plotted;
        SInt16 h, v;
    } cases[] = {
        {"sun at 10 pc", 650, 632, 4000, true, 235, 328},
        {"giant at 100 pc", 1000, 200, 400, true, 270, 235},
        {"bluest colour", -500, 632, 4000, true, 120, 328},
        {"reddest colour", 2200, 632, 4000, true, 390, 328},
        {"M = -12 at the top", 0, 150 - 700, 400, true, 170, 160},
        {"too red", 2201, 632, 4000, false, 0, 0},
        {"too blue", -501, 632, 4000, false, 0, 0},
        {"no parallax", 650, 632, 0, false, 0, 0},
        {"fainter than M 12", 650, 1450, 4000, false, 0, 0},
    };
    for (const Case &c : cases) {
        Point p = {0, 0};
        EXPECT_EQ(ColorMagnitudePoint(kPlot, c.colorIndex, c.storedV, c.parallax, &p), c.plotted) << c.name;
        if (c.plotted) {
            EXPECT_EQ(p.h, c.h) << c.name;
            EXPECT_EQ(p.v, c.v) << c.name;
        }
    }
}

TEST(HippStats, GroupsSplitAtTheSunAndTheLimits)
{
    // M exactly 4.82 is high luminosity, not low.
    EXPECT_TRUE(HippStarInGroup(3, 632, 4000, 0));
    EXPECT_FALSE(HippStarInGroup(4, 632, 4000, 0));
    EXPECT_TRUE(HippStarInGroup(4, 633, 4000, 0));
    EXPECT_FALSE(HippStarInGroup(3, 632, 0, 0));
    EXPECT_FALSE(HippStarInGroup(4, 632, 0, 0));
    EXPECT_TRUE(HippStarInGroup(1, 800, 0, 0));
    EXPECT_FALSE(HippStarInGroup(1, 801, 0, 0));
    EXPECT_TRUE(HippStarInGroup(2, 632, 2001, 0));
    EXPECT_FALSE(HippStarInGroup(2, 632, 2000, 0));
    EXPECT_TRUE(HippStarInGroup(5, 632, 0, 0x20));
    EXPECT_FALSE(HippStarInGroup(5, 632, 0, 0x1F));
    EXPECT_TRUE(HippStarInGroup(6, 9999, -5, 0));
}

}  // namespace
