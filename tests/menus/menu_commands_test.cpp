// The menu bar on the running program (headless display): command keys and
// their items, the enabling rules with and without a chart, menus filled
// with catalogue names taken literally, the custom pop-up definitions, and
// the settings round trip through Save Settings and Open Settings.
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/main_program.h"
#include "app/menu_definitions.h"
#include "app/menus.h"
#include "app/settings_commands.h"
#include "app/settings_document.h"
#include "chart/chart_object.h"
#include "chart/chart_interaction.h"
#include "chart/chart_window.h"
#include "chart/view_geometry.h"
#include "engine/angles.h"
#include "reports/hipp_stats.h"
#include "reports/minor_planets.h"
#include "reports/planet_report.h"
#include "toolbox/controls.h"
#include "engine/julian_time.h"
#include "engine/orbit_table.h"
#include "host/headless_display.h"
#include "shell/preferences.h"
#include "shell/print_pages.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/devices.h"
#include "toolbox/files.h"
#include "toolbox/menus.h"
#include "toolbox/resources.h"
#include "toolbox/standard_file.h"
#include "toolbox/windows.h"
#include "toolkit/popup_menus.h"

namespace {

host::HeadlessDisplay *gDisplay = nullptr;

class Menus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
#ifdef __SANITIZE_ADDRESS__
        __lsan_disable();
#endif
        char tmpl[] = "/tmp/nelvora_menus_XXXXXX";
        setenv("NELVORA_USER_DIR", mkdtemp(tmpl), 1);
        gDisplay = new host::HeadlessDisplay(1280, 900);
        SetHostDisplay(gDisplay);
        ASSERT_GE(OpenProgramResFile(), 0);
        ASSERT_TRUE(RunStartup());
        Pump(10);
    }

    static void Pump(int passes)
    {
        for (int i = 0; i < passes; ++i) MainEventLoopOnce();
    }

    static void Mouse(host::InputEvent::Kind kind, int x, int y)
    {
        host::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = kind == host::InputEvent::MouseMove ? 0 : 1;
        gDisplay->Inject(e);
    }

    static bool Enabled(SInt16 menu, SInt16 item)
    {
        MenuHandle m = GetMenuHandle(menu);
        return m && IsMenuItemEnabled(m, item) && IsMenuItemEnabled(m, 0);
    }

    static std::string ItemText(SInt16 menu, SInt16 item)
    {
        Str255 t;
        GetMenuItemText(GetMenuHandle(menu), item, t);
        return std::string(reinterpret_cast<const char *>(t + 1), t[0]);
    }

    static SInt32 Command(SInt16 menu, SInt16 item) { return (SInt32(menu) << 16) | item; }
};

}  // namespace

TEST_F(Menus, EveryCommandKeyNamesItsItemAndRunsWhenItsCommandExists)
{
    ASSERT_GE(CountCharts(), 1);
    AdjustMenus();
    struct Case {
        char key;
        SInt16 menu, item;
    };
    // The keys of the menu resources, as the menus stand after SetUpMenus.
    const Case cases[] = {
        {'O', 310, 1}, {'P', 310, 12}, {'Q', 310, 14}, {'S', 200, 1},  {'T', 330, 1},  {'L', 330, 2}, {'H', 330, 3},
        {'N', 340, 1}, {'W', 340, 5},  {'M', 340, 10}, {'K', 340, 14}, {'F', 350, 17}, {'G', 370, 1}, {'B', 370, 3},
        {'R', 370, 7}, {'E', 370, 8},  {'J', 370, 9},  {'8', 210, 1},  {'7', 210, 2},  {'6', 210, 3}, {'5', 210, 4},
        {'1', 211, 1}, {'2', 211, 2},  {'3', 211, 3},  {'4', 211, 4},
    };
    for (const Case &c : cases) {
        // An item answers its key exactly while it is enabled.
        const SInt32 expected = Enabled(c.menu, c.item) ? Command(c.menu, c.item) : 0;
        EXPECT_EQ(MenuKey(c.key), expected) << "key " << c.key;
        // An item is enabled only when its command exists.
        if (!MenuItemCommandExists(c.menu, c.item)) {
            EXPECT_FALSE(Enabled(c.menu, c.item)) << "key " << c.key;
        }
    }
    // These have their commands today.
    for (SInt16 menu_item : {1, 14}) EXPECT_TRUE(Enabled(310, menu_item));
    EXPECT_TRUE(Enabled(340, 1));
    EXPECT_TRUE(Enabled(200, 1));
    EXPECT_EQ(MenuKey('2'), Command(211, 2));
    // Keys run the commands they name.
    DoMenuCommand(MenuKey('2'));
    EXPECT_EQ(GetFrontChart()->viewCoordinates, 2);
    DoMenuCommand(MenuKey('1'));
    EXPECT_EQ(GetFrontChart()->viewCoordinates, 1);
    DoMenuCommand(MenuKey('6'));
    EXPECT_EQ(GetFrontChart()->viewProjection, 360);
    DoMenuCommand(MenuKey('8'));
    EXPECT_EQ(GetFrontChart()->viewProjection, 180);
    // The Transform View menu turns the chart and checks the item.
    DoMenuCommand(Command(243, 3));
    CharParameter mark = 0;
    GetItemMark(GetMenuHandle(243), 3, &mark);
    EXPECT_EQ(mark, checkMark);
    DoMenuCommand(Command(243, 1));
    // A result with menu 0 changes nothing and still brings the menus up to date.
    DoMenuCommand(0);
}

TEST_F(Menus, NoSubmenuTitleOpensAnEmptyOrMissingMenu)
{
    AdjustMenus();
    for (SInt16 id : {300, 310, 320, 330, 340, 350, 360, 370, 380, 390}) {
        MenuHandle m = GetMenuHandle(id);
        ASSERT_NE(m, nullptr) << id;
        for (SInt16 i = 1; i <= CountMItems(m); ++i) {
            const SInt16 sub = toolbox::MenuItemSubmenu(m, i);
            if (!sub) continue;
            MenuHandle s = GetMenuHandle(sub);
            EXPECT_NE(s, nullptr) << id << "/" << i << " -> " << sub;
            if (!s || !IsMenuItemEnabled(m, i)) continue;
            bool any = false;
            for (SInt16 k = 1; k <= CountMItems(s); ++k) any = any || IsMenuItemEnabled(s, k);
            EXPECT_TRUE(any) << id << "/" << i << " opens " << sub << " with nothing to choose";
        }
    }
    // Check marks set while adjusting never cut a hierarchical item from its
    // submenu (its mark is the submenu's id).
    const SInt16 links[][3] = {{380, 9, 194}, {380, 10, 197}, {380, 19, 198}, {380, 20, 199}, {310, 3, 200}};
    for (const auto &l : links)
        EXPECT_EQ(toolbox::MenuItemSubmenu(GetMenuHandle(l[0]), l[1]), l[2]) << l[0] << "/" << l[1];
}

TEST_F(Menus, WithoutAChartOnlyWhatNeedsNoChartStaysAvailable)
{
    // A second chart through New Sky Chart's pieces, then both closed.
    ASSERT_GE(CountCharts(), 1);
    RebuildChartListMenu();
    EXPECT_EQ(CountMItems(GetMenuHandle(214)), CountCharts());
    EXPECT_EQ(ItemText(214, 1), std::string(GetChart(0)->chartName));
    while (CountCharts() > 0) DoMenuCommand(Command(340, 5));
    AdjustMenus();
    EXPECT_TRUE(Enabled(310, 1));    // Open Settings...
    EXPECT_TRUE(Enabled(310, 14));   // Quit
    EXPECT_TRUE(Enabled(330, 18));   // Preferences...
    EXPECT_TRUE(Enabled(340, 1));    // New Sky Chart...
    EXPECT_TRUE(Enabled(300, 1));    // About
    EXPECT_FALSE(Enabled(310, 3));   // Save Settings
    EXPECT_FALSE(Enabled(310, 4));   // Save Sky Chart: nothing to write
    EXPECT_FALSE(Enabled(310, 12));  // Print
    EXPECT_TRUE(Enabled(310, 11));   // Page Setup...
    EXPECT_FALSE(Enabled(340, 3));
    EXPECT_FALSE(Enabled(340, 5));
    EXPECT_FALSE(Enabled(340, 14));
    EXPECT_FALSE(Enabled(350, 19));
    // The View, Display and Options menus have nothing to offer: their titles are dimmed.
    for (SInt16 menu : {350, 360, 370}) EXPECT_FALSE(Enabled(menu, 0)) << menu;
    EXPECT_EQ(MenuKey('W'), 0);
    EXPECT_EQ(MenuKey('1'), 0);
    // A chart again: the chart items come back.
    CSkyChart *c = NewChartWindow(nullptr, "Sky Chart", 5, 19, 1, true);
    ASSERT_NE(c, nullptr);
    AdjustMenus();
    EXPECT_TRUE(Enabled(310, 3));
    EXPECT_TRUE(Enabled(310, 4));
    EXPECT_TRUE(Enabled(340, 5));
    EXPECT_TRUE(Enabled(340, 14));
    EXPECT_TRUE(Enabled(211, 2));
    // The dimmed titles come back with their items.
    for (SInt16 menu : {350, 360, 370}) EXPECT_TRUE(Enabled(menu, 0)) << menu;
    EXPECT_TRUE(Enabled(350, 17));  // Find and Center...
    EXPECT_TRUE(Enabled(360, 1));   // Major Planets...
    EXPECT_EQ(MenuKey('f'), Command(350, 17));
    EXPECT_EQ(MenuKey('w'), Command(340, 5));
}

TEST_F(Menus, CatalogueNamesGoIntoMenusAsTheyStand)
{
    // A comet whose designation holds '/' and '(' (an item string would read
    // them as a command key and a disabled item).
    COrbitRecord *r = GetFreeOrbitRecord();
    ASSERT_NE(r, nullptr);
    std::memset(r, 0, sizeof *r);
    std::strcpy(r->name, "C/1995 O1 (Hale-Bopp)");
    r->type = ORBIT_COMET;
    RebuildCometMenu();
    MenuHandle comets = GetMenuHandle(221);
    ASSERT_NE(comets, nullptr);
    SInt16 found = 0;
    for (SInt16 i = 1; i <= CountMItems(comets); ++i)
        if (ItemText(221, i) == "C/1995 O1 (Hale-Bopp)") found = i;
    ASSERT_GT(found, 0);
    CharParameter key = 0;
    GetItemCmd(comets, found, &key);
    EXPECT_EQ(key, 0);
    // Its item number is the comet's rank among the comets.
    EXPECT_EQ(GetNthOrbitRecordOfType(found - 1, ORBIT_COMET), r);
    std::memset(r, 0, sizeof *r);
    RebuildCometMenu();

    MenuHandle m = NewMenu(999, reinterpret_cast<ConstStr255Param>("\x01t"));
    AppendMenuItemLiterally(m, "Satellite (ISS)/Zarya;-");
    EXPECT_EQ(CountMItems(m), 1);
    Str255 t;
    GetMenuItemText(m, 1, t);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(t + 1), t[0]), "Satellite (ISS)/Zarya;-");
    EXPECT_TRUE(IsMenuItemEnabled(m, 1));
    DisposeMenu(m);
}

TEST_F(Menus, ItemsUnderThePointFollowEachDefinitionsGrid)
{
    struct Case {
        SInt16 definition;
        int dx, dy;
        SInt16 item;
    };
    const Case cases[] = {
        {400, 200, 50, 23}, {400, 252, 60, 24}, {400, 0, 0, 1},      {400, 253, 10, 0}, {400, 10, -1, 0},
        {402, 150, 20, 22}, {402, 0, 0, 1},     {402, 407, 149, 60}, {402, 409, 0, 0},  {401, 5, 35, 3},
        {411, 5, 35, 0},    {411, 5, 50, 4},    {403, 5, 119, 8},    {403, 5, 121, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenuDefinitionItemAt(c.definition, c.dx, c.dy), c.item)
            << c.definition << " at " << c.dx << "," << c.dy;
    EXPECT_STREQ(MenuDefinitionItemText(400, 23), "s360\xA1");
    EXPECT_STREQ(MenuDefinitionItemText(402, 31), "1 day ");
    EXPECT_STREQ(MenuDefinitionItemText(403, 8), "Set Time...");
    EXPECT_EQ(MenuDefinitionItemText(400, 25), nullptr);
}

namespace {
std::vector<SInt16> gZoomMessages;
void SpyZoomMenuProc(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem)
{
    gZoomMessages.push_back(message);
    ZoomMenuProc(message, menu, menuRect, hit, whichItem);
}
}  // namespace

TEST_F(Menus, TheZoomPopUpIsDrawnAndChosenByItsOwnDefinition)
{
    ASI_CodeResource(1, 'MDEF', 400, SpyZoomMenuProc);
    gZoomMessages.clear();
    WindowPtr w = FrontWindow();
    ASSERT_NE(w, nullptr);
    GrafPtr saved;
    GetPort(&saved);
    SetPort(w);
    Point origin = {0, 0};
    LocalToGlobal(&origin);
    const Point at = {100, 100};
    // Pressed on the menu's top left, released 200 right and 50 down: "s360°".
    const int x = origin.h + at.h, y = origin.v + at.v;
    Mouse(host::InputEvent::MouseDown, x + 1, y + 1);
    Mouse(host::InputEvent::MouseMove, x + 200, y + 50);
    Mouse(host::InputEvent::MouseUp, x + 200, y + 50);
    EventRecord ev;
    bool down = false;
    for (int i = 0; i < 50 && !down; ++i) {
        if (!WaitNextEvent(everyEvent, &ev, 0, nullptr)) break;
        down = ev.what == mouseDown;
    }
    ASSERT_TRUE(down);
    EXPECT_EQ(PopUpResourceMenuChecked(w, at, 400, 0, nullptr), 23);
    SetPort(saved);
    ASI_CodeResource(1, 'MDEF', 400, ZoomMenuProc);
    ASSERT_GE(gZoomMessages.size(), 4u);
    EXPECT_EQ(gZoomMessages[0], mSizeMsg);
    EXPECT_EQ(gZoomMessages[1], mPopUpMsg);
    EXPECT_EQ(gZoomMessages[2], mDrawMsg);
    EXPECT_EQ(gZoomMessages.back(), mChooseMsg);
    // A missing menu answers no choice.
    EXPECT_EQ(PopUpResourceMenu(w, at, 31999, 1), 0);
}

TEST_F(Menus, SavedSettingsReadBackIntoTheSameCharts)
{
    CSkyChart *c = GetFrontChart();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->time);
    SetFrontChartCoordSystem(3);
    ChartSetCenter(*c, 123000000, -20000000);
    const SInt32 ra = c->viewRacen, dec = c->viewDecen, day = c->time->Jday, secs = c->time->Jtime;
    const std::string name = c->chartName;
    // The save dialog offers the document's name in the user folder; the
    // banner preference is on by default, and the banner dialog shows the
    // banner given here. Return answers both.
    SetCurrentSettingsNameC("Round.nlr");
    SetSettingsBanner("Two charts and a comet.");
    ASI_SetInitialDir(getenv("NELVORA_USER_DIR"));
    for (int dialog = 0; dialog < 2; ++dialog)
        for (host::InputEvent::Kind kind : {host::InputEvent::KeyDown, host::InputEvent::KeyUp}) {
            host::InputEvent e;
            e.kind = kind;
            e.key = host::kKeyReturn;
            e.text = 13;
            gDisplay->Inject(e);
        }
    DoMenuCommand(Command(200, 1));
    EXPECT_GE(CountRecentSettings(), 1);
    EXPECT_EQ(CountMItems(GetMenuHandle(204)), CountRecentSettings());
    // The recent list keeps the whole path.
    const UInt8 *entry = GetRecentSettings(0);
    const std::string path(reinterpret_cast<const char *>(entry + 1), entry[0]);
    EXPECT_EQ(path.substr(path.size() - 10), "/Round.nlr");
    EXPECT_EQ(access(path.c_str(), R_OK), 0);
    // Change the chart, then read the document back from the recent list.
    SetFrontChartCoordSystem(1);
    ChartSetCenter(*GetFrontChart(), 10000000, 10000000);
    SetSettingsBanner("");
    DoMenuCommand(Command(204, 1));
    CSkyChart *back = GetFrontChart();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->viewCoordinates, 3);
    EXPECT_EQ(back->viewRacen, ra);
    EXPECT_EQ(back->viewDecen, dec);
    EXPECT_EQ(back->time->Jday, day);
    EXPECT_EQ(back->time->Jtime, secs);
    EXPECT_EQ(std::string(back->chartName), name);
    EXPECT_STREQ(GetSettingsBanner(), "Two charts and a comet.");
    // The document is named by its leaf, not by its path.
    const UInt8 *current = GetCurrentSettingsName();
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(current + 1), current[0]), "Round.nlr");
    // The banner shows in the Setting File Info panel.
    EXPECT_TRUE(gSettingFileInfo && IsWindowVisible(gSettingFileInfo));
}

TEST_F(Menus, PreferencesOfAnotherKindAreRefused)
{
    // A settings document of kind 2 under the preferences' name.
    FSSpec spec;
    FSMakeFSSpec(kUserVRefNum, 0, reinterpret_cast<ConstStr255Param>("\x0BPreferences"), &spec);
    ASSERT_TRUE(SaveSettingsToFile(2, spec));
    const int charts = CountCharts();
    CSkyChart *before = GetFrontChart();
    // The refusal is told in an alert; Return answers it.
    for (host::InputEvent::Kind kind : {host::InputEvent::KeyDown, host::InputEvent::KeyUp}) {
        host::InputEvent e;
        e.kind = kind;
        e.key = host::kKeyReturn;
        e.text = 13;
        gDisplay->Inject(e);
    }
    EXPECT_FALSE(LoadPreferences());
    EXPECT_EQ(CountCharts(), charts);
    EXPECT_EQ(GetFrontChart(), before);
    // Its own kind reads.
    ASSERT_TRUE(SavePreferences());
    EXPECT_TRUE(LoadPreferences());
}

TEST_F(Menus, TheHorizontalBarOfAnAltazimuthChartReadsBackItsCentre)
{
    CSkyChart *c = GetFrontChart();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->hScroll, nullptr);
    SetFrontChartCoordSystem(2);
    for (SInt32 south : {0, 1}) {
        SetPreferenceWord(kPrefHorizonFromSouth, south);
        SyncScrollBars(*c);
        SInt32 lon = 0, lat = 0;
        GetChartCenterInSystem(*c, lon, lat);
        NormalizeMicro360(lon);
        const SInt32 value = GetControlValue(static_cast<ControlHandle>(c->hScroll));
        SInt32 back = ScrollValueToLongitude(*c, value) - lon;
        NormalizeMicro180(back);
        EXPECT_LE(std::abs(back), 10000) << "from the south " << south;
    }
    SetPreferenceWord(kPrefHorizonFromSouth, 0);
    SetFrontChartCoordSystem(1);
}

TEST_F(Menus, NewSkyChartMakesTheNextNumberedChartAndSetupRenamesIt)
{
    auto type = [](const char *text) {
        for (const char *p = text; *p; ++p)
            for (host::InputEvent::Kind kind : {host::InputEvent::KeyDown, host::InputEvent::KeyUp}) {
                host::InputEvent e;
                e.kind = kind;
                e.key = uint32_t(*p == '\r' ? host::kKeyReturn : *p);
                e.text = uint32_t(*p);
                gDisplay->Inject(e);
            }
    };
    const int before = CountCharts();
    ASSERT_GE(before, 1);
    // The dialog opens with "Chart 2" proposed; Return takes it.
    type("\r");
    DoMenuCommand(Command(340, 1));
    ASSERT_EQ(CountCharts(), before + 1);
    CSkyChart *made = GetFrontChart();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::string(made->chartName), "Chart 2");
    RebuildChartListMenu();
    EXPECT_EQ(ItemText(214, SInt16(before + 1)), "Chart 2");
    // Change Chart Setup: the name is selected, so typing replaces it.
    type("Dusk\r");
    DoMenuCommand(Command(340, 3));
    EXPECT_EQ(std::string(GetFrontChart()->chartName), "Dusk");
    Str255 title;
    GetWTitle(static_cast<WindowPtr>(GetFrontChart()->window), title);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(title + 1), title[0]), "Dusk");
    // The next New Sky Chart proposes "Chart 3", even after a cancelled one.
    type("\x1b");
    DoMenuCommand(Command(340, 1));
    EXPECT_EQ(CountCharts(), before + 1);
    type("\r");
    DoMenuCommand(Command(340, 1));
    EXPECT_EQ(std::string(GetFrontChart()->chartName), "Chart 4");
    // The chart list switches charts.
    DoMenuCommand(Command(214, 1));
    EXPECT_EQ(GetFrontChart(), GetChart(0));
}

TEST_F(Menus, EachReportItemBringsItsWindowForwardAndNamesItsPrintItem)
{
    if (CountCharts() == 0) ASSERT_NE(NewChartWindow(nullptr, "Sky Chart", 5, 19, 1, true), nullptr);
    struct Report {
        SInt16 item;
        WindowPtr *window;
        const char *print;
        SInt16 kind;
    };
    const Report reports[] = {
        {7, &gPlanetReportWindow, "Print Planet Report...", 10},
        {11, &gMinorPlanetsWindow, "Print Asteroid Graph...", 14},
        {12, &gSatelliteMapWindow, "Print Satellite Map...", 16},
        {14, &gBinaryOrbitsWindow, "Print Binary Orbit...", 20},
        {15, &gHippStatsWindow, "Print Hipparcos Diagram...", 21},
        {17, &gNeighborhoodWindow, "Print Solar Neighborhood...", 28},
        {18, &gRedshiftWindow, "Print Redshift Diagram...", 32},
    };
    for (const Report &r : reports) {
        AdjustMenus();
        ASSERT_TRUE(Enabled(kOptionsMenu, r.item)) << r.item;
        DoMenuCommand(Command(kOptionsMenu, r.item));
        ASSERT_EQ(FirstDocumentWindow(), *r.window) << r.item;
        AdjustPrintMenuItem();  // as the window's activation does
        EXPECT_EQ(ItemText(kFileMenu, 12), r.print);
        EXPECT_EQ(PrintKindOfWindow(*r.window), r.kind) << r.item;
        HideWindowLayered(*r.window);
    }
    AdjustPrintMenuItem();
    EXPECT_EQ(ItemText(kFileMenu, 12), "Print Sky Chart...");
}
