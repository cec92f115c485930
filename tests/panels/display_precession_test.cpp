// The Display Panel's click map and reset, and the Precession dialog's page
// rules: the epochs it stores move the chart's stars as an independent
// precession does (tests/fixtures/precession_epochs.tsv, tools/precession_ref).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "../catalog/sky_front_chart.h"
#include "chart/chart_epoch.h"
#include "chart/chart_options.h"
#include "engine/angles.h"
#include "panels/display_panel.h"
#include "panels/precession_dialog.h"

TEST(DisplayPanel, ClickMapInBothLayouts)
{
    struct Case {
        bool vertical;
        Point p;
        int button;
    };
    // Points are (v, h).
    const Case cases[] = {
        {false, {2, 2}, 0},   {false, {25, 25}, 0},   {false, {10, 26}, -1},  // the gap between 0 and 1
        {false, {10, 28}, 1}, {false, {10, 600}, 23}, {false, {27, 100}, -1},
        {true, {54, 28}, 5},  // second column of the third row
        {true, {2, 2}, 0},    {true, {2, 28}, 1},     {true, {288, 28}, 23},
        {true, {10, 54}, -1}, {true, {315, 10}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayButtonAt(c.p, c.vertical), c.button) << c.vertical << " " << c.p.v << "," << c.p.h;
    const Rect r = DisplayButtonRect(5, true);
    EXPECT_EQ(r.left, 28);
    EXPECT_EQ(r.top, 54);
    EXPECT_EQ(r.right - r.left, 24);
    EXPECT_EQ(DisplayButtonRect(23, false).right, 26 * 23 + 26);  // the row ends inside 626 pixels
}

TEST(DisplayPanel, ResetKeepsTheWindowBitsAndLeavesPlanetsAndStars)
{
    const UInt32 all = 0xFFFFFFu;
    // Natural sky, colour, full screen, telescope, crosshair kept; reset itself cleared.
    EXPECT_EQ(ResetDisplayWord(all), 0xDC0000u | LAYER_PLANETS | LAYER_STARS);
    EXPECT_EQ(ResetDisplayWord(LAYER_GRIDS | LAYER_LABELS), UInt32(LAYER_PLANETS | LAYER_STARS));
}

TEST(DisplayPanel, ClickTogglesTheFrontChartsLayerAndResetClears)
{
    cattest::SkyFrontChart sky;
    SetLayerWord(sky.options, LAYER_STARS);
    const Point grids = {10, SInt16(26 * 7 + 10)};
    DisplayPanelClick(grids);
    EXPECT_EQ(OptionWord(sky.options, OPT_LAYERS), UInt32(LAYER_STARS | LAYER_GRIDS));
    EXPECT_EQ(DisplayPanelWord(), UInt32(LAYER_STARS | LAYER_GRIDS));
    DisplayPanelClick(grids);
    EXPECT_EQ(OptionWord(sky.options, OPT_LAYERS), UInt32(LAYER_STARS));

    SetLayerWord(sky.options, LAYER_GRIDS | LAYER_CONST_LINES | LAYER_NATURAL_SKY);
    SetOptionWord(sky.options, OPT_USER_DATA, 7);
    ResetDisplayPanel();
    EXPECT_EQ(OptionWord(sky.options, OPT_LAYERS), UInt32(LAYER_PLANETS | LAYER_STARS | LAYER_NATURAL_SKY));
    EXPECT_EQ(OptionWord(sky.options, OPT_USER_DATA), 0u);
}

TEST(DisplayPanel, CrosshairButtonStepsGrowByATenthWithinTheirRangeAndLeaveNoBit)
{
    struct Case {
        SInt32 step, next;
    };
    for (const Case &c : {Case{500, 550}, Case{550, 605}, Case{1900, 2000}, Case{2000, 2000}, Case{100, 500}})
        EXPECT_EQ(NextCrosshairStep(c.step), c.next) << c.step;

    cattest::SkyFrontChart sky;
    SetLayerWord(sky.options, LAYER_STARS);
    DisplayPanelClick(Point{10, SInt16(26 * 23 + 10)});
    EXPECT_EQ(OptionWord(sky.options, OPT_LAYERS), UInt32(LAYER_STARS));  // momentary: released, cleared
}

TEST(PrecessionDialog, EpochWordsAndProperMotionScale)
{
    EXPECT_EQ(PrecessionEpochFor(0, 2460000.5), J2000_EPOCH_TENTHS);
    EXPECT_EQ(PrecessionEpochFor(0x20, 2460000.5), 24332824);
    EXPECT_EQ(PrecessionEpochFor(0x2000, 2460000.5), 20863080);
    EXPECT_EQ(PrecessionEpochFor(0x2, 2460000.46), 24600005);  // the chart date, rounded
    EXPECT_EQ(PrecessionEpochFor(0x1, 2460000.46), 24600005);

    struct Case {
        const char *text;
        bool calculate;
        int32_t word;
    };
    const Case cases[] = {{"1.0", true, 100}, {"2.5", true, 250}, {"10", true, 1000}, {"25", true, 1000},
                          {"0.2", true, 100}, {"abc", true, 100}, {"", true, 100},    {"3", false, -300}};
    for (const Case &c : cases) EXPECT_EQ(ProperMotionWordFrom(c.text, c.calculate), c.word) << c.text;
    EXPECT_DOUBLE_EQ(ProperMotionScaleShown(100), 1.0);
    EXPECT_DOUBLE_EQ(ProperMotionScaleShown(-300), 3.0);
    EXPECT_DOUBLE_EQ(ProperMotionScaleShown(0), 1.0);
}

TEST(PrecessionDialog, StandardEpochsMoveStarsAsTheReferenceDoes)
{
    std::ifstream in(std::string(NELVORA_TEST_FIXTURES) + "/precession_epochs.tsv");
    ASSERT_TRUE(in) << "precession_epochs.tsv";
    cattest::SkyFrontChart sky;
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.compare(0, 4, "star") == 0) continue;
        std::istringstream f(line);
        std::string name;
        int32_t epoch;
        double ra0, dec0, ra, dec;
        f >> name >> epoch >> ra0 >> dec0 >> ra >> dec;
        SetOptionWord(sky.options, OPT_PRECESSION, 0);
        SetOptionWord(sky.options, OPT_EPOCH, UInt32(epoch));
        UpdateChartPrecession(sky.chart);
        int32_t r = int32_t(std::lround(ra0 * 1e6)), d = int32_t(std::lround(dec0 * 1e6));
        PrecessRaDec(sky.chart, r, d);
        const double dra = std::remainder(r / 1e6 - ra, 360.0) * std::cos(dec * M_PI / 180);
        // Within 1.5 arcseconds (the microdegree words and the integer matrix).
        EXPECT_NEAR(dra, 0, 1.5 / 3600) << name << " " << epoch;
        EXPECT_NEAR(d / 1e6, dec, 1.5 / 3600) << name << " " << epoch;
        if (name == "Polaris" && epoch == 24332824) {
            // Some 0.28 degrees on the sky (0.24 in declination).
            const double k = M_PI / 180, d1 = dec0 * k, d2 = d / 1e6 * k;
            const double moved =
                std::acos(std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos((r / 1e6 - ra0) * k)) /
                k;
            EXPECT_NEAR(moved, 0.2835, 0.005);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 15);
}
