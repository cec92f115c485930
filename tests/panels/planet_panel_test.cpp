// The Planet Panel: its click map, the page word read back from the document
// settings, the scroll range, and clicks on a real front chart (the column
// heads, painting a column, the lock, names turning the labels layer on).
#include <gtest/gtest.h>

#include <cstring>

#include "../catalog/sky_front_chart.h"
#include "chart/chart_options.h"
#include "chart/chart_target.h"
#include "chart/display_flags.h"
#include "chart/label_commands.h"
#include "engine/orbit_table.h"
#include "panels/display_panel.h"
#include "panels/center_commands.h"
#include "panels/planet_panel.h"
#include "shell/change_notice.h"
#include "shell/preferences.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"

namespace {

// The panel's window, made as the program makes it, for the click tests.
struct PlanetPanelWindow {
    SInt32 savedPage = 0, savedFlags = 0;
    PlanetPanelWindow()
    {
        savedPage = DocumentSettingWord(kDocPlanetPanelPage);
        savedFlags = DocumentSettingWord(kDocPanelFlags + 16);
        SetDocumentSettingWord(kDocPlanetPanelPage, kPlanetPagePlanets);
        SetDocumentSettingWord(kDocPanelFlags + 16, kPanelExpanded);
        const Rect r = {80, 320, 338, 700};
        gPlanetPanel = NewFloatingWindow(&r, "Planet Panel", 1);
        CreatePlanetPanel();
        ZoomPlanetPanel(0);
    }
    ~PlanetPanelWindow()
    {
        DisposeWindow(gPlanetPanel);
        gPlanetPanel = nullptr;
        SetDocumentSettingWord(kDocPlanetPanelPage, savedPage);
        SetDocumentSettingWord(kDocPanelFlags + 16, savedFlags);
    }
};

Point At(SInt16 h, SInt16 v) { return Point{v, h}; }

// The centre of a row's cell (visible row r, column c).
Point CellPoint(int r, SInt16 c)
{
    const Rect cell = PlanetCellRect(r, c);
    return At(SInt16((cell.left + cell.right) / 2), SInt16((cell.top + cell.bottom) / 2));
}

UInt32 BodyWord(const cattest::SkyFrontChart &sky, int body) { return TargetWord(sky.target, 4 * body); }

}  // namespace

TEST(PlanetPanel, ClickMapOfTheTabsHeadsRowsAndScrollBar)
{
    using H = CPlanetPanelHit;
    struct Case {
        Point p;
        SInt16 page;
        int scroll;
        H::Area area;
        SInt16 column;
        int row;
    };
    const Case cases[] = {
        {At(30, 5), 1, 0, H::kTabs, -1, -1},
        {At(60, 30), 1, 0, H::kHead, kPlanetColumnName, -1},  // the page button
        {At(150, 30), 1, 0, H::kHead, kPlanetColumnLabel, -1},
        {At(240, 30), 1, 0, H::kHead, kPlanetColumnOrbit, -1},
        {At(350, 30), 1, 0, H::kHead, kPlanetColumnClear, -1},
        {At(130, 30), 1, 0, H::kNone, -1, -1},                        // no head over the lock column
        {At(50, 45), 1, 0, H::kRow, kPlanetColumnName, 0},            // the Sun's name
        {At(125, 45 + 18 * 4), 1, 0, H::kRow, kPlanetColumnLock, 4},  // Mars's lock
        {At(200, 45 + 18 * 4), 1, 0, H::kRow, kPlanetColumnSymbol, 4},
        {At(240, 45 + 18 * 4), 1, 0, H::kRow, kPlanetColumnOrbit, 4},
        {At(240, 45), 1, 0, H::kNone, -1, -1},            // the Sun has no orbit switch
        {At(240, 45 + 18 * 10), 1, 0, H::kNone, -1, -1},  // nor the Moon
        {At(320, 45 + 18 * 2), 1, 0, H::kRow, kPlanetColumnTrail, 2},
        {At(350, 45 + 18 * 2), 1, 0, H::kRow, kPlanetColumnClear, 2},
        {At(150, 45 + 18 * 2), 1, 3, H::kRow, kPlanetColumnLabel, 5},  // scrolled by three rows
        {At(150, 45 + 18 * 11), 1, 3, H::kNone, -1, -1},               // past the twelfth body
        {At(370, 100), 1, 0, H::kScroll, -1, -1},
        {At(30, 100), 2, 0, H::kNone, -1, -1},  // an empty page has no rows
    };
    // An empty orbit table: the Comets page has no rows.
    ClearOrbitTable();
    for (const Case &c : cases) {
        const H hit = PlanetPanelHitAt(c.p, c.page, c.scroll, 258);
        EXPECT_EQ(hit.area, c.area) << c.p.h << "," << c.p.v;
        EXPECT_EQ(hit.column, c.column) << c.p.h << "," << c.p.v;
        EXPECT_EQ(hit.row, c.row) << c.p.h << "," << c.p.v;
    }
    SetDefaultOrbitTable();
    // Cells sit one pixel apart, eighteen pixels a row.
    EXPECT_EQ(PlanetCellRect(0, kPlanetColumnLock).left, 121);
    EXPECT_EQ(PlanetCellRect(0, kPlanetColumnLabel).left, 140);
    EXPECT_EQ(PlanetCellRect(0, kPlanetColumnClear).right, 363);
    EXPECT_EQ(PlanetCellRect(2, kPlanetColumnName).top, 41 + 36);
}

TEST(PlanetPanel, PageWordFromADocumentIsPinnedToItsFivePages)
{
    struct Case {
        SInt32 word;
        SInt16 page;
    };
    for (const Case &c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{6, 1}, Case{-2, 1}, Case{0x10003, 1}})
        EXPECT_EQ(PinPlanetPage(c.word), c.page) << c.word;

    PlanetPanelWindow panel;
    SetDocumentSettingWord(kDocPlanetPanelPage, 9);  // as a damaged document leaves it
    SyncPlanetPage();
    EXPECT_EQ(DocumentSettingWord(kDocPlanetPanelPage), 1);
    EXPECT_EQ(PlanetPanelPage(), 1);
    // A settings document read ends by announcing a new front chart, which
    // takes the page word through the same check.
    SetDocumentSettingWord(kDocPlanetPanelPage, 4);
    Announce(ChangeKind::FrontChart);
    EXPECT_EQ(DocumentSettingWord(kDocPlanetPanelPage), 4);
    SetDocumentSettingWord(kDocPlanetPanelPage, 77);
    Announce(ChangeKind::FrontChart);
    EXPECT_EQ(DocumentSettingWord(kDocPlanetPanelPage), 1);
}

TEST(PlanetPanel, ScrollRangeFollowsTheRowsAndTheWindowHeight)
{
    EXPECT_EQ(PlanetScrollMaximum(30, 114), 26);  // four rows seen when collapsed
    EXPECT_EQ(PlanetScrollMaximum(12, 258), 0);   // twelve seen when expanded
    EXPECT_EQ(PlanetScrollMaximum(13, 258), 1);
    EXPECT_EQ(PlanetScrollMaximum(0, 114), 0);
}

TEST(PlanetPanel, PagesListTheirOrbitKindsAndGroupsTakeNoSwitches)
{
    SetDefaultOrbitTable();
    const int comets = PlanetPageRowCount(kPlanetPageComets);
    ASSERT_GT(comets, 0);
    for (int r = 0; r < comets; ++r) EXPECT_EQ(GetOrbitType(PlanetPageRowObject(kPlanetPageComets, r)), ORBIT_COMET);
    EXPECT_EQ(PlanetPageRowObject(kPlanetPageComets, comets), -1);
    // An excluded record leaves its page.
    ExcludeOrbitRecord(PlanetPageRowObject(kPlanetPageComets, 0));
    EXPECT_EQ(PlanetPageRowCount(kPlanetPageComets), comets - 1);

    COrbitRecord *group = AddAsteroidGroup(1);
    ASSERT_NE(group, nullptr);
    const int g = int(group - GetOrbitRecord(0));
    EXPECT_TRUE(PlanetSwitchApplies(kPlanetPageAsteroids, g, kPlanetColumnName));
    for (SInt16 col = kPlanetColumnLock; col < kPlanetColumns; ++col)
        EXPECT_FALSE(PlanetSwitchApplies(kPlanetPageAsteroids, g, col)) << col;
    EXPECT_FALSE(PlanetSwitchApplies(kPlanetPageSatellites, 0, kPlanetColumnOrbit));
    EXPECT_TRUE(PlanetSwitchApplies(kPlanetPageComets, 0, kPlanetColumnOrbit));
    SetDefaultOrbitTable();
}

TEST(PlanetPanel, HeadButtonSetsAColumnWhenARowLacksItElseClearsIt)
{
    cattest::SkyFrontChart sky;
    for (int b = 0; b < 12; ++b) SetTargetWord(sky.target, 4 * b, kPlanetShown | kPlanetOrbit);
    SetTargetWord(sky.target, 4 * 5, kPlanetShown);  // Jupiter lacks its orbit
    EXPECT_TRUE(TogglePlanetColumn(kPlanetPagePlanets, kPlanetColumnOrbit));
    EXPECT_TRUE(BodyWord(sky, 5) & kPlanetOrbit);
    EXPECT_FALSE(TogglePlanetColumn(kPlanetPagePlanets, kPlanetColumnOrbit));
    for (int b = 1; b <= 9; ++b) EXPECT_FALSE(BodyWord(sky, b) & kPlanetOrbit) << b;
    // The Sun, the Moon and the shadow take no orbit switch and keep theirs.
    for (int b : {0, 10, 11}) EXPECT_TRUE(BodyWord(sky, b) & kPlanetOrbit) << b;
}

TEST(PlanetPanel, ClicksOnCellsSwitchTheFrontChartsBodies)
{
    cattest::SkyFrontChart sky;
    PlanetPanelWindow panel;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(gPlanetPanel);

    // Mars's name label while the labels layer is off: the layer comes on
    // with only the names that were asked for.
    SetLayerWord(sky.options, LAYER_STARS);
    SetOptionWord(sky.options, OPT_STAR_LABELS, 0x7);
    SetTargetWord(sky.target, 4 * 4, kPlanetShown);
    SetTargetWord(sky.target, 4 * 5, kPlanetShown | kPlanetLabel);
    PlanetPanelClick(CellPoint(4, kPlanetColumnLabel));
    EXPECT_TRUE(BodyWord(sky, 4) & kPlanetLabel);
    EXPECT_FALSE(BodyWord(sky, 5) & kPlanetLabel);  // labels that were there before are cleared
    const UInt32 layers = OptionWord(sky.options, OPT_LAYERS);
    EXPECT_TRUE(layers & LAYER_LABELS);
    EXPECT_TRUE(layers & LAYER_PLANETS);
    EXPECT_EQ(OptionWord(sky.options, OPT_LAYERS_PENDING), layers);  // the Display Panel follows
    EXPECT_EQ(OptionWord(sky.options, OPT_STAR_LABELS), 0u);

    // A second click switches the label off again and leaves the layer.
    PlanetPanelClick(CellPoint(4, kPlanetColumnLabel));
    EXPECT_FALSE(BodyWord(sky, 4) & kPlanetLabel);

    // The Sun's orbit cell ignores clicks.
    const UInt32 sun = BodyWord(sky, 0);
    PlanetPanelClick(CellPoint(0, kPlanetColumnOrbit));
    EXPECT_EQ(BodyWord(sky, 0), sun);

    // The lock: Jupiter becomes the tracked target; twice more flips only tracking.
    PlanetPanelClick(CellPoint(5, kPlanetColumnLock));
    SInt32 kind, index, id;
    ChartGetTarget(sky.chart, kind, index, id);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(id, 5);
    EXPECT_TRUE(ChartIsTracking(sky.chart));
    PlanetPanelClick(CellPoint(5, kPlanetColumnLock));
    EXPECT_FALSE(ChartIsTracking(sky.chart));
    PlanetPanelClick(CellPoint(5, kPlanetColumnLock));
    EXPECT_TRUE(ChartIsTracking(sky.chart));
    ChartGetTarget(sky.chart, kind, index, id);
    EXPECT_EQ(id, 5);

    // The shown bit through the name cell, and TogglePlanetShowFlag.
    SetTargetWord(sky.target, 4 * 7, 0);
    PlanetPanelClick(CellPoint(7, kPlanetColumnName));
    EXPECT_TRUE(BodyWord(sky, 7) & kPlanetShown);
    TogglePlanetShowFlag(7, false);
    EXPECT_FALSE(BodyWord(sky, 7) & kPlanetShown);
    SetPort(saved);
}

TEST(PlanetPanel, TabsSwitchPagesAndTheZoomBoxTheHeight)
{
    PlanetPanelWindow panel;
    Rect r;
    GetWindowPortBounds(gPlanetPanel, &r);
    EXPECT_EQ(r.bottom - r.top, 258);
    EXPECT_EQ(r.right - r.left, 379);
    ZoomPlanetPanel(-1);
    GetWindowPortBounds(gPlanetPanel, &r);
    EXPECT_EQ(r.bottom - r.top, 114);
    EXPECT_FALSE(DocumentSettingWord(kDocPanelFlags + 16) & kPanelExpanded);
    ZoomPlanetPanel(-1);
    GetWindowPortBounds(gPlanetPanel, &r);
    EXPECT_EQ(r.bottom - r.top, 258);
    // A document's flag word without the bit: its size re-applied, the word kept.
    SetDocumentSettingWord(kDocPanelFlags + 16, kPanelShown);
    ZoomPlanetPanel(0);
    GetWindowPortBounds(gPlanetPanel, &r);
    EXPECT_EQ(r.bottom - r.top, 114);
    EXPECT_EQ(DocumentSettingWord(kDocPanelFlags + 16), kPanelShown);
}

TEST(PlanetPanel, CentringOnAHiddenPlanetShowsItAndMovesAPlanetTarget)
{
    cattest::SkyFrontChart sky;
    SetLayerWord(sky.options, LAYER_STARS);
    SetTargetWord(sky.target, 4 * 6, kPlanetLabel);  // Saturn hidden
    ChartSetTarget(sky.chart, 1, 5, 5);              // tracking Jupiter
    ChartSetTracking(sky.chart, true);
    CenterOnListedObject(9);  // the Planets menu's Saturn
    EXPECT_EQ(BodyWord(sky, 6), kPlanetLabel | kPlanetShown);
    EXPECT_TRUE(OptionWord(sky.options, OPT_LAYERS) & LAYER_PLANETS);
    EXPECT_EQ(OptionWord(sky.options, OPT_LAYERS_PENDING), OptionWord(sky.options, OPT_LAYERS));
    SInt32 kind, index, id;
    ChartGetTarget(sky.chart, kind, index, id);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(id, 6);
}
