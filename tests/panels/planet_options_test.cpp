// The Planet Display dialog's rules: its fields checked in item order with
// the right alert texts, the planet scale held to the 1x..1000x its label
// promises, the Earth's smaller moon scale, and what each body dims.
#include <gtest/gtest.h>

#include "panels/planet_options_dialog.h"

namespace {

struct Outcome {
    SInt16 text;
    SInt16 item;
};

Outcome Read(SInt16 body, const char *label, const char *drop, const char *planet, const char *moon,
             CPlanetOptionValues *v)
{
    SInt16 bad = 0;
    const SInt16 text = ReadPlanetOptionTexts(body, CPlanetOptionTexts{label, drop, planet, moon}, v, &bad);
    return {text, text ? bad : SInt16(0)};
}

}  // namespace

TEST(PlanetOptions, FieldsAreCheckedInItemOrderWithTheirAlertTexts)
{
    struct Case {
        SInt16 body;
        const char *label, *drop, *planet, *moon;
        SInt16 text, item;
    };
    const Case cases[] = {
        {5, "10", "20", "2.5", "3", 0, 0},
        {5, "0", "20", "2.5", "3", 6, kPlanetItemLabelSpacing},  // spacing below 1
        {5, "201", "20", "2.5", "3", 6, kPlanetItemLabelSpacing},
        {5, "2.5", "20", "2.5", "3", 6, kPlanetItemLabelSpacing},  // not a whole number
        {5, "abc", "20", "2.5", "3", 1, kPlanetItemLabelSpacing},
        {5, "10", "0", "2.5", "3", 0, 0},  // no drop lines: a filled polygon
        {5, "10", "-1", "2.5", "3", 6, kPlanetItemDropSpacing},
        {5, "10", "20", "1000", "3", 0, 0},
        {5, "10", "20", "1500", "3", 4, kPlanetItemPlanetScale},  // the label says 1x to 1000x
        {5, "10", "20", "0.5", "3", 4, kPlanetItemPlanetScale},
        {5, "10", "20", "", "3", 1, kPlanetItemPlanetScale},
        {5, "10", "20", "2", "20.5", 4, kPlanetItemMoonScale},
        {5, "10", "20", "2", "0.5", 4, kPlanetItemMoonScale},
        {3, "10", "20", "2", "0.1", 0, 0},                         // the Earth's moon scale goes down to 0.1
        {5, "0", "-1", "1500", "99", 6, kPlanetItemLabelSpacing},  // the first bad field is named
        {0, "10", "20", "1500", "99", 0, 0},                       // the Sun has no scale fields
        {1, "10", "20", "2", "99", 0, 0},                          // Mercury no moon scale
        {1, "10", "20", "5000", "99", 4, kPlanetItemPlanetScale},
    };
    for (const Case &c : cases) {
        CPlanetOptionValues v;
        const Outcome o = Read(c.body, c.label, c.drop, c.planet, c.moon, &v);
        EXPECT_EQ(o.text, c.text) << c.body << " " << c.label << " " << c.drop << " " << c.planet << " " << c.moon;
        EXPECT_EQ(o.item, c.item) << c.body << " " << c.label << " " << c.drop << " " << c.planet << " " << c.moon;
    }
}

TEST(PlanetOptions, StoredWordsAndWhatTheFieldsShowAgain)
{
    CPlanetOptionValues v;
    v.moonScale = 777;  // a hidden field keeps its word
    ASSERT_EQ(Read(2, "12", "0", "1000", "ignored", &v).text, 0);
    EXPECT_EQ(v.labelSpacing, 12);
    EXPECT_EQ(v.dropSpacing, 0);
    EXPECT_EQ(v.planetScale, 100000);
    EXPECT_EQ(v.moonScale, 777);
    ASSERT_EQ(Read(3, "1", "200", "2.345", "0.1", &v).text, 0);
    EXPECT_EQ(v.planetScale, 235);  // rounded to hundredths
    EXPECT_EQ(v.moonScale, 10);

    // A refused page leaves the values as they were.
    CPlanetOptionValues kept;
    kept.labelSpacing = 30;
    EXPECT_EQ(Read(5, "40", "20", "2000", "3", &kept).text, 4);
    EXPECT_EQ(kept.labelSpacing, 30);

    // What the fields show for stored words, older documents included.
    EXPECT_DOUBLE_EQ(PlanetScaleShown(150000), 1000.0);
    EXPECT_DOUBLE_EQ(PlanetScaleShown(0), 1.0);
    EXPECT_DOUBLE_EQ(PlanetScaleShown(250), 2.5);
    EXPECT_DOUBLE_EQ(MoonScaleShown(3, 5), 0.1);
    EXPECT_DOUBLE_EQ(MoonScaleShown(5, 5), 1.0);
    EXPECT_DOUBLE_EQ(MoonScaleShown(5, 9000), 20.0);
}

TEST(PlanetOptions, EachBodyDimsTheSwitchesThatMeanNothingForIt)
{
    // Items: 29 orbit, 32 phase, 33 surface, 34 rings, 35 major moons,
    // 36 minor moons, 37 moon names, 38 moon orbits, 39 shadow cone.
    struct Case {
        SInt16 body;
        std::initializer_list<SInt16> dimmed;
    };
    const Case cases[] = {
        {0, {29, 32, 33, 34, 35, 36, 37, 38, 39}},
        {1, {33, 34, 35, 36, 37, 38, 39}},
        {3, {35, 36, 37, 38}},
        {4, {34, 36}},
        {5, {}},
        {7, {33}},
        {9, {34, 36}},
        {10, {34, 35, 36, 37, 38}},
    };
    for (const Case &c : cases)
        for (SInt16 item = 26; item <= 39; ++item) {
            bool expected = false;
            for (SInt16 d : c.dimmed) expected |= d == item;
            EXPECT_EQ(PlanetOptionDimmed(c.body, item), expected) << "body " << c.body << " item " << item;
        }
    EXPECT_EQ(PlanetOptionBit(26), 4u);
    EXPECT_EQ(PlanetOptionBit(37), 262144u);
    EXPECT_EQ(PlanetOptionBit(11), 2097152u);
    EXPECT_EQ(PlanetOptionBit(14), 0u);
}

// ---- the dialog itself, driven by keys and clicks on the headless screen ----

#include "../catalog/sky_front_chart.h"
#include "../toolkit/ui_support.h"
#include "chart/chart_target.h"
#include "toolkit/dialogutils.h"

namespace {

class PlanetOptionsDialog : public tktest::ToolkitUITest {
protected:
    void SetUp() override
    {
        ToolkitUITest::SetUp();
        DialogPtr d = GetNewDialog(700, nullptr, reinterpret_cast<WindowPtr>(-1));
        ASSERT_NE(d, nullptr);
        CenterWindowOnScreen(d);
        SetPort(d);
        origin_ = tktest::Global(0, 0);
        DisposeDialog(d);
    }
    void At(int h, int v) { tktest::Click(origin_.h + h, origin_.v + v); }
    static void Type(const char *s)
    {
        for (; *s; ++s) tktest::Key(UInt32(*s));
    }
    Point origin_{};
};

// Jupiter's date-label spacing (target word 140 + 5).
UInt32 Spacing(const cattest::SkyFrontChart &sky) { return TargetWord(sky.target, 560 + 4 * 5); }

}  // namespace

TEST_F(PlanetOptionsDialog, OkStoresCancelAfterApplyRestoresAndABadFieldKeepsTheDialogOpen)
{
    cattest::SkyFrontChart sky;
    ChartSetTarget(sky.chart, 1, 5, 5);  // the tracked Jupiter is the body shown
    ChartSetTracking(sky.chart, true);
    SetTargetWord(sky.target, 4 * 5, 0x1 | 0x2);

    // The first field (the date-label spacing) is selected: typing replaces it.
    Type("150");
    tktest::Key(13);
    DoPlanetOptionsDialog();
    EXPECT_EQ(Spacing(sky), 150u);
    EXPECT_EQ(TargetWord(sky.target, 4 * 5) & 0x3, 0x3u);  // shown and the symbol kept

    // 0 is refused: the alert is answered and the dialog cancelled.
    Type("0");
    tktest::Key(13);
    tktest::Key(13);
    tktest::Key(27);
    DoPlanetOptionsDialog();
    EXPECT_EQ(Spacing(sky), 150u);

    // Apply stores at once; Cancel then gives the old value back.
    Type("77");
    At(339, 360);  // Apply
    tktest::Key(27);
    DoPlanetOptionsDialog();
    EXPECT_EQ(Spacing(sky), 150u);
}
