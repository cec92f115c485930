// The arithmetic of chart interaction: the data-bar boxes, the scroll bars'
// values and steps, the field pop-up, and the Time Panel's custom steps.
#include <gtest/gtest.h>

#include "shell/preferences.h"
#include "chart/chart_interaction.h"
#include "panels/time_panel.h"

TEST(ChartInteraction, DataBarBoxesCycleTheBar)
{
    // Bit 1: bar at the top, bit 2: bar at the bottom; bit 0 the scroll bars.
    EXPECT_EQ(DataBarLayoutAfter(1, +1), 3u);  // hidden -> top
    EXPECT_EQ(DataBarLayoutAfter(3, +1), 1u);  // top -> hidden
    EXPECT_EQ(DataBarLayoutAfter(1, -1), 5u);  // hidden -> bottom
    EXPECT_EQ(DataBarLayoutAfter(5, -1), 1u);  // bottom -> hidden
    EXPECT_EQ(DataBarLayoutAfter(5, +1), 3u);  // bottom moves to the top
    EXPECT_EQ(DataBarLayoutAfter(3, -1), 5u);  // top moves to the bottom
}

TEST(ChartInteraction, HorizontalScrollWrapsAndVerticalStops)
{
    // Arrows: 20 left or up, 21 right or down; pages 22 and 23.
    EXPECT_EQ(HorizontalArrowValue(-18000, -18000, 18000, 20, 900, 100), 17900);
    EXPECT_EQ(HorizontalArrowValue(18000, -18000, 18000, 21, 900, 100), -17900);
    EXPECT_EQ(HorizontalArrowValue(17500, -18000, 18000, 23, 900, 100), 18000);
    EXPECT_EQ(VerticalArrowValue(0, 0, 18000, 20, 900, 100), 0);
    EXPECT_EQ(VerticalArrowValue(50, 0, 18000, 20, 900, 100), 0);
    EXPECT_EQ(VerticalArrowValue(18000, 0, 18000, 23, 900, 100), 18000);
    EXPECT_EQ(VerticalArrowValue(9000, 0, 18000, 22, 900, 100), 8100);
    SInt16 page, line;
    ScrollSteps(4000, page, line);
    EXPECT_EQ(page, 2000);
    EXPECT_EQ(line, 200);
    ScrollSteps(20, page, line);
    EXPECT_EQ(page, 10);
    EXPECT_EQ(line, 1);
    ScrollSteps(30000, page, line);
    EXPECT_EQ(page, 9000);
    EXPECT_EQ(line, 1000);
}

TEST(ChartInteraction, TheHorizontalBarsMiddleIsSouthUnlessScrolledFromTheSouth)
{
    CPreferences prefs;
    InitPreferences(prefs);
    CPreferences *saved = gPreferences;
    gPreferences = &prefs;
    CSkyChart c;
    c.viewCoordinates = COORD_ALTAZIMUTH;
    // The chart's azimuth: 0 south, 180 north.
    SetPreferenceWord(kPrefHorizonFromSouth, 0);
    EXPECT_EQ(ScrollValueToLongitude(c, 0), 0);
    SetPreferenceWord(kPrefHorizonFromSouth, 1);
    EXPECT_EQ(ScrollValueToLongitude(c, 0), 180000000);
    c.viewCoordinates = COORD_EQUATORIAL;
    EXPECT_EQ(ScrollValueToLongitude(c, 18000), 0);
    EXPECT_EQ(ScrollValueToLongitude(c, -18000), 0);
    EXPECT_EQ(ScrollValueToLongitude(c, 9000), 90000000);
    EXPECT_EQ(ScrollValueToLatitude(0), 90000000);
    EXPECT_EQ(ScrollValueToLatitude(18000), -90000000);
    gPreferences = saved;
}

TEST(ChartInteraction, FieldPopUpItems)
{
    EXPECT_EQ(FieldOfMenuItem(0), 0);
    EXPECT_EQ(FieldOfMenuItem(1), 1);
    EXPECT_EQ(FieldOfMenuItem(7), 8);
    EXPECT_EQ(FieldOfMenuItem(22), 360);
    EXPECT_EQ(FieldOfMenuItem(23), 450);
    EXPECT_EQ(FieldOfMenuItem(24), -1);
    EXPECT_EQ(FieldOfMenuItem(25), 0);
}

TEST(TimePanelSteps, CustomStepsBecomeDaysAndSeconds)
{
    struct Case {
        SInt32 unit;
        double value;
        SInt32 days, seconds;
    };
    for (const Case k : {Case{1, 1.5, 547, 75600}, Case{3, 30, 1, 21600}, Case{4, 90.5, 0, 5430},
                         Case{2, 27.212221, 27, 18336}, Case{5, 12.4, 0, 12}, Case{7, 45, 1, 0}}) {
        SInt32 d, s;
        StepUnitToDelta(k.unit, k.value, d, s);
        EXPECT_EQ(d, k.days) << k.unit << " " << k.value;
        EXPECT_EQ(s, k.seconds) << k.unit << " " << k.value;
    }
    const auto &table = TimeStepTable();
    EXPECT_EQ(table[31].days, 1);
    EXPECT_EQ(table[30].seconds, 86164);
    EXPECT_STREQ(table[51].name, "1 year ");
    // Nine months lie between eight months and a lunar year.
    EXPECT_GT(table[47].days, table[46].days);
    EXPECT_LT(table[47].days, table[48].days);
}
