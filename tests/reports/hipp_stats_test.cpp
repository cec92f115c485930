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

namespace {

TEST(HippStats, HistogramBinsAtTheirEdges)
{
    struct Case {
        SInt16 parallax;
        SInt16 bin;
    } distance[] = {
        {4001, 0},  // 9.9975 pc
        {4000, 1},  // 10 pc opens the second bin
        {130, 30},  // 307.7 pc, the last bin
        {129, -1},  // 310.08 pc, too far
        {0, -1},   {-5, -1},
    };
    for (const Case &c : distance) EXPECT_EQ(HippDistanceBin(c.parallax), c.bin) << c.parallax;
    EXPECT_EQ(HippSpectrumBin(0), -1);
    EXPECT_EQ(HippSpectrumBin(0x05), 0);   // O5
    EXPECT_EQ(HippSpectrumBin(0x42), 4);   // G2
    EXPECT_EQ(HippSpectrumBin(0x7F), 7);   // carbon stars
    EXPECT_EQ(HippSpectrumBin(0x80), -1);  // beyond the eight classes
    EXPECT_EQ(HippSpectrumBin(199), -1);   // composite
}

TEST(HippStats, BinaryMassesAndTheirAxis)
{
    // At 10 parsecs a 1" orbit is 10 AU: a period of 5 years makes 20 solar
    // masses, 50 years 0.2; both ends are plotted, just beyond them not.
    const double heavy = HippBinaryMass(50, 1000, 4000);
    const double light = HippBinaryMass(500, 1000, 4000);
    EXPECT_NEAR(heavy, 20.0, 1e-9);
    EXPECT_NEAR(light, 0.2, 1e-12);
    EXPECT_TRUE(HippMassOnPlot(heavy));
    EXPECT_TRUE(HippMassOnPlot(light));
    EXPECT_FALSE(HippMassOnPlot(HippBinaryMass(49, 1000, 4000)));
    EXPECT_FALSE(HippMassOnPlot(HippBinaryMass(501, 1000, 4000)));
    // Periods above 3276.7 years are unsigned.
    EXPECT_GT(HippBinaryMass(36000, 1000, 4000), 0.0);
    EXPECT_EQ(HippBinaryMass(0, 1000, 4000), 0.0);
    EXPECT_EQ(HippBinaryMass(50, 1000, 0), 0.0);
    // The axis: 0.1 solar mass at x0, each factor of ten 0.4 of the width.
    const CHippPlot plot = {100, 400, 500, 300};
    EXPECT_EQ(HippMassX(plot, 0.1), 100);
    EXPECT_EQ(HippMassX(plot, 1.0), 300);
    EXPECT_EQ(HippMassX(plot, 10.0), 500);
    EXPECT_GT(HippMassX(plot, 50.0), plot.x0 + plot.width);  // no tick is drawn there
}

TEST(HippStats, SkyChartRegionOnlyForTheColorMagnitudeDiagram)
{
    SInt32 kind;
    SInt16 group;
    SetHippStatsDiagram(3, 8);
    GetHippStatsDiagram(&kind, &group);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(group, 8);
    SetHippStatsDiagram(1, group);
    GetHippStatsDiagram(&kind, &group);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(group, 1);
    SetHippStatsDiagram(9, 0);
    GetHippStatsDiagram(&kind, &group);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(group, 1);
    SetHippStatsDiagram(2, 1);
}

}  // namespace
