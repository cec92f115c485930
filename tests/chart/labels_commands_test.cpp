// The label switches: clearing them all, the counts, and the Labels menu's
// effect on the option words and its check marks.
#include <gtest/gtest.h>

#include "chart/chart_options.h"
#include "chart/label_commands.h"
#include "engine/orbit_table.h"

namespace {

class LabelCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitChartSettings(o);
        InitChartSettings2(t);
        SetDefaultOrbitTable();
    }
    uint32_t W(int at) const { return OptionWord(o, at); }
    void SetLayer(uint32_t bit, bool on) { SetOptionWord(o, 0, on ? (W(0) | bit) : (W(0) & ~bit)); }
    CChartOptions o;
    CChartTarget t;
};

TEST_F(LabelCommands, ClearAllKeepsStarLabelsAndClearsEveryKind)
{
    SetOptionWord(o, 120, 0x17);
    SetOptionWord(o, 272, 0x7);
    SetOptionWord(o, 284, 0x301);
    SetOptionWord(o, 456, 0x30B);
    SetOptionWord(o, 384, 1);
    SetTargetWord(t, 4 * 5, TargetWord(t, 20) | 0x4 | 0x40000);
    SetOrbitFlag4OfType(2, true);
    ClearAllLabels(o, t);
    EXPECT_EQ(W(736), 0x17u);
    EXPECT_EQ(W(120), 0u);
    EXPECT_EQ(W(272), 0x6u);
    EXPECT_EQ(W(284), 0x201u);  // edge placement stays, labels off
    EXPECT_EQ(W(456), 0u);
    EXPECT_EQ(W(384), 0u);
    EXPECT_EQ(W(336) & 1, 0u);
    EXPECT_EQ(W(408) & 0x30, 0u);
    EXPECT_EQ(CountLabelledPlanets(t), 0);
    EXPECT_EQ(CountLabelledMoonBodies(t), 0);
    EXPECT_EQ(CountOrbitsWithFlag4(2), 0);
}

TEST_F(LabelCommands, CountsAndCheckMarksFollowTheOptions)
{
    ClearAllLabels(o, t);
    SetLayer(LAYER_LABELS, true);
    SetTargetWord(t, 4 * 4, TargetWord(t, 16) | 0x4);
    SetTargetWord(t, 4 * 5, TargetWord(t, 20) | 0x4 | 0x40000);
    SetOptionWord(o, 120, 0x2);
    SetOptionWord(o, 292, W(292) | 0x100);
    UpdateLabelCounts(o, t);
    EXPECT_EQ(W(640), 2u);
    EXPECT_EQ(W(644), 1u);
    EXPECT_EQ(W(120), 0x3u);
    EXPECT_EQ(W(280) & 4, 4u);
    SetLayer(LAYER_PLANETS | LAYER_STARS | LAYER_GRIDS, true);
    auto checks = LabelsMenuChecks(o);
    EXPECT_TRUE(checks[kLabelsPlanets]);
    EXPECT_TRUE(checks[kLabelsMoons]);
    EXPECT_FALSE(checks[kLabelsComets]);
    EXPECT_TRUE(checks[kLabelsStarNames]);
    EXPECT_TRUE(checks[kLabelsGridNumbers]);
    EXPECT_FALSE(checks[kLabelsConstellations]);
    // Each check also needs its layer, and all of them the labels layer.
    SetLayer(LAYER_STARS, false);
    EXPECT_FALSE(LabelsMenuChecks(o)[kLabelsStarNames]);
    SetLayer(LAYER_LABELS, false);
    for (bool c : LabelsMenuChecks(o)) EXPECT_FALSE(c);
}

TEST_F(LabelCommands, ChoosingAKindWhileLabelsAreOffShowsOnlyThatKind)
{
    SetLayer(LAYER_LABELS, false);
    SetOptionWord(o, 120, 0x7);
    SetOptionWord(o, 456, 0x3);
    const uint32_t buttons = ApplyLabelsMenuItem(o, t, kLabelsConstellations);
    EXPECT_NE(buttons & kPanelButtonLabels, 0u);
    EXPECT_EQ(W(272) & 1, 1u);
    EXPECT_EQ(W(120), 0u);
    EXPECT_EQ(W(736), 0x7u);
    EXPECT_EQ(W(456), 0u);
    EXPECT_EQ(CountLabelledPlanets(t), 0);
    EXPECT_NE(W(0) & LAYER_LABELS, 0u);
    // With labels on the same item toggles it off again; the layer stays.
    ApplyLabelsMenuItem(o, t, kLabelsConstellations);
    EXPECT_EQ(W(272) & 1, 0u);
    EXPECT_NE(W(0) & LAYER_LABELS, 0u);
}

TEST_F(LabelCommands, MenuItemsToggleTheirWords)
{
    SetLayer(LAYER_LABELS, true);
    // Star names: off keeps the word, on brings it back.
    SetOptionWord(o, 120, 0x15);
    ApplyLabelsMenuItem(o, t, kLabelsStarNames);
    EXPECT_EQ(W(120), 0u);
    EXPECT_EQ(W(736), 0x15u);
    SetLayer(LAYER_STARS, false);
    ApplyLabelsMenuItem(o, t, kLabelsStarNames);
    EXPECT_EQ(W(120), 0x15u);
    EXPECT_NE(W(0) & LAYER_STARS, 0u);
    // With nothing kept, bright star names.
    SetOptionWord(o, 120, 0);
    SetOptionWord(o, 736, 0);
    ApplyLabelsMenuItem(o, t, kLabelsStarNames);
    EXPECT_EQ(W(120), 0x3u);

    // Planets: any labelled clears all, none labelled sets all eleven.
    SetTargetWord(t, 8, TargetWord(t, 8) | 0x4);
    ApplyLabelsMenuItem(o, t, kLabelsPlanets);
    EXPECT_EQ(CountLabelledPlanets(t), 0);
    SetLayer(LAYER_PLANETS, false);
    ApplyLabelsMenuItem(o, t, kLabelsPlanets);
    EXPECT_EQ(CountLabelledPlanets(t), 11);
    EXPECT_NE(W(0) & LAYER_PLANETS, 0u);

    // Comets through the orbit table.
    ApplyLabelsMenuItem(o, t, kLabelsComets);
    const bool anyComets = CountOrbitsWithFlag4(2) > 0;
    ApplyLabelsMenuItem(o, t, kLabelsComets);
    EXPECT_NE(CountOrbitsWithFlag4(2) > 0, anyComets);

    // Messier numbers switch the Messier layer and its helper bits on.
    SetLayer(LAYER_MESSIER, false);
    SetOptionWord(o, 408, 0);
    ApplyLabelsMenuItem(o, t, kLabelsMessier);
    EXPECT_EQ(W(408), 0x71u);
    EXPECT_NE(W(0) & LAYER_MESSIER, 0u);

    // Galaxies: deep-sky labels on with the layer.
    SetOptionWord(o, 456, 0);
    ApplyLabelsMenuItem(o, t, kLabelsGalaxies);
    EXPECT_EQ(W(456), 0x201u);
    EXPECT_NE(W(0) & LAYER_DEEP_SKY, 0u);
    ApplyLabelsMenuItem(o, t, kLabelsGalaxies);
    EXPECT_EQ(W(456) & 0x200, 0u);

    // Clear All also turns the labels layer off; item 17 is the dialog's.
    EXPECT_EQ(ApplyLabelsMenuItem(o, t, kLabelsSetFonts), 0u);
    ApplyLabelsMenuItem(o, t, kLabelsClearAll);
    EXPECT_EQ(W(0) & LAYER_LABELS, 0u);
    EXPECT_EQ(CountLabelledPlanets(t), 0);
}

TEST_F(LabelCommands, GridNumbersPlaceLabelsByGridKind)
{
    ClearAllLabels(o, t);
    SetLayer(LAYER_LABELS | LAYER_GRIDS, false);
    // Grids 1 and 2 shown without placement, 3 shown with labels in the chart, 4 hidden.
    SetOptionWord(o, 284, 0x1);
    SetOptionWord(o, 288, 0x1);
    SetOptionWord(o, 292, 0x401);
    SetOptionWord(o, 296, 0x0);
    ApplyLabelsMenuItem(o, t, kLabelsGridNumbers);
    EXPECT_EQ(W(284), 0x301u);  // equatorial: at the edge
    EXPECT_EQ(W(288), 0x501u);  // altazimuth: in the chart
    EXPECT_EQ(W(292), 0x501u);  // kept its own placement
    EXPECT_EQ(W(296), 0x0u);
    EXPECT_NE(W(0) & LAYER_GRIDS, 0u);
    EXPECT_NE(W(0) & LAYER_LABELS, 0u);
    EXPECT_EQ(W(280) & 4, 4u);
    ApplyLabelsMenuItem(o, t, kLabelsGridNumbers);
    EXPECT_EQ(W(284) & 0x100, 0u);
    EXPECT_EQ(W(288) & 0x100, 0u);
    EXPECT_EQ(W(280) & 4, 0u);
}

}  // namespace

namespace {

TEST_F(LabelCommands, DialogBoxesFollowTheOptionsAndWriteThemBack)
{
    // Defaults: labels and stars layers on, star word 7 (bright names, Bayer letters).
    CLabelBoxes b = LoadLabelBoxes(o, t);
    EXPECT_TRUE(b[10]);
    EXPECT_TRUE(b[11]);
    EXPECT_FALSE(b[12]);
    EXPECT_FALSE(b[9]);
    EXPECT_FALSE(b[17]);

    // Writing the boxes back unchanged keeps the words.
    const CChartOptions opened = o;
    ApplyLabelBoxes(o, t, b, opened, 50);
    EXPECT_EQ(W(120), 0x7u);
    EXPECT_EQ(LoadLabelBoxes(o, t), b);

    // Kinds on: constellations, Hipparcos numbers, galaxies, custom labels; Bayer off.
    b[9] = true;
    b[16] = true;
    b[22] = true;
    b[23] = true;
    b[11] = false;
    SetLayer(LAYER_DEEP_SKY, false);
    const CChartOptions opened2 = o;
    ApplyLabelBoxes(o, t, b, opened2, 80);
    EXPECT_EQ(W(272) & 1, 1u);
    EXPECT_EQ(W(120), 0x1003u);
    EXPECT_EQ(W(456) & 0x201, 0x201u);
    EXPECT_NE(W(0) & LAYER_DEEP_SKY, 0u);
    EXPECT_EQ(W(384) & 1, 1u);
    EXPECT_EQ(W(28), 80u);
    const CLabelBoxes again = LoadLabelBoxes(o, t);
    EXPECT_EQ(again, b);

    // Everything off: the words clear, the layers the dialog opened with stay.
    ApplyLabelBoxes(o, t, CLabelBoxes{}, opened2, 50);
    EXPECT_EQ(W(120), 0u);
    EXPECT_EQ(W(456) & 0x301, 0u);
    EXPECT_EQ(W(0) & LAYER_DEEP_SKY, 0u);
    // With the labels layer off no box shows as on.
    SetLayer(LAYER_LABELS, false);
    SetOptionWord(o, 272, 1);
    EXPECT_EQ(LoadLabelBoxes(o, t), CLabelBoxes{});
}

}  // namespace
