// The menu bar, command dispatch and mouse-downs by window part.
#include "app/menus.h"

#include <cstring>

#include "app/main_program.h"
#include "shell/preferences.h"
#include "app/preferences_dialog.h"
#include "app/settings_commands.h"
#include "app/startup.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "chart/chart_interaction.h"
#include "chart/chart_object.h"
#include "chart/label_commands.h"
#include "chart/constellation_dialog.h"
#include "chart/grid_dialogs.h"
#include "chart/label_dialogs.h"
#include "chart/chart_time.h"
#include "chart/chart_window.h"
#include "chart/natural_sky_dialog.h"
#include "chart/render.h"
#include "chart/view_geometry.h"
#include "engine/observer_site.h"
#include "panels/center_commands.h"
#include "panels/panel_windows.h"
#include "panels/position_panel.h"
#include "panels/time_panel.h"
#include "panels/view_menu.h"
#include "panels/time_place_commands.h"
#include "panels/view_presets.h"
#include "telescope/telescope_menu.h"
#include "toolbox/devices.h"
#include "toolbox/memory.h"
#include "toolbox/menus.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"
#include "toolkit/alerts.h"
#include "toolkit/colordialog.h"
#include "toolkit/offscreen.h"

namespace {

enum : SInt16 {
    kAppleMenu = 300,
    kFileMenu = 310,
    kEditMenu = 320,
    kControlMenu = 330,
    kChartMenu = 340,
    kViewMenu = 350,
    kDisplayMenu = 360,
    kOptionsMenu = 370,
    kTelescopeMenu = 380,
    kSettingsMenu = 200,
    kProjectionMenu = 210,
    kCoordinatesMenu = 211,
    kChartListMenu = 214,
    kDirectionMenu = 242,
    kLabelsMenu = 216,
};

constexpr SInt16 kBarMenus[] = {kAppleMenu, kFileMenu,    kEditMenu,    kControlMenu,  kChartMenu,
                                kViewMenu,  kDisplayMenu, kOptionsMenu, kTelescopeMenu};
// Submenus the bar's items lead to.
constexpr SInt16 kSubMenus[] = {kSettingsMenu, 204, kProjectionMenu, kCoordinatesMenu, kChartListMenu, kDirectionMenu,
                                216, 220, 221, 222, 223, 224, 225, 226, 243};

void ToPascal(const char *s, Str255 out)
{
    size_t n = std::strlen(s);
    if (n > 255) n = 255;
    out[0] = UInt8(n);
    std::memcpy(out + 1, s, n);
}

void SetMenuItemEnabled(MenuHandle m, SInt16 item, bool on)
{
    if (!m) return;
    if (on) EnableItem(m, item);
    else DisableItem(m, item);
}

void DisableAllItems(SInt16 id)
{
    MenuHandle m = GetMenuHandle(id);
    if (!m) return;
    const SInt16 n = CountMItems(m);
    for (SInt16 i = 1; i <= n; ++i) DisableItem(m, i);
}

SInt32 PanelFlags(int n) { return gDocumentSettings ? DocumentSettingWord(SInt16(kDocPanelFlags + 4 * (n - 1))) : 0; }

void AdjustFileMenu(bool charts)
{
    MenuHandle m = GetMenuHandle(kFileMenu);
    if (!m) return;
    const SInt16 n = CountMItems(m);
    for (SInt16 i = 1; i <= n; ++i) DisableItem(m, i);
    SetMenuItemEnabled(m, 1, true);       // Open Settings...
    SetMenuItemEnabled(m, 3, charts);     // Save Settings
    SetMenuItemEnabled(m, 14, true);      // Quit
    // The Settings submenu: every kind but the empty item 3.
    if (MenuHandle s = GetMenuHandle(kSettingsMenu))
        for (SInt16 i : {1, 2, 4, 5, 6}) SetMenuItemEnabled(s, i, charts);
}

void AdjustChartMenu(bool charts)
{
    DisableAllItems(kChartMenu);
    MenuHandle m = GetMenuHandle(kChartMenu);
    if (!m) return;
    for (SInt16 i : {4, 5, 7, 8, 12, 14, 18, 19}) SetMenuItemEnabled(m, i, charts);
    SetMenuItemEnabled(m, 11, charts);  // Auto Identify
    CheckItem(m, 11, PositionTrackingOn());
    const SInt32 links = gDocumentSettings ? DocumentSettingWord(kDocChartLinks) : 0;
    CheckItem(m, 18, (links & kLinkChartTimes) != 0);
    CheckItem(m, 19, (links & kLinkChartCenters) != 0);
    CSkyChart *c = GetFrontChart();
    MenuHandle proj = GetMenuHandle(kProjectionMenu), coords = GetMenuHandle(kCoordinatesMenu);
    static constexpr SInt16 kProjections[4] = {180, 270, 360, 450};
    for (SInt16 i = 1; i <= 4; ++i) {
        SetMenuItemEnabled(proj, i, charts);
        SetMenuItemEnabled(coords, i, charts);
        if (proj) CheckItem(proj, i, c && c->viewProjection == kProjections[i - 1]);
        if (coords) CheckItem(coords, i, c && c->viewCoordinates == i);
    }
    if (coords && c) SetMenuItemEnabled(coords, 2, !c->site || SiteIsOnSurface(*c->site));

    // Chart Labels: the label fonts, clearing the labels and the star names
    // work now; the switches of the other label layers wait for their layers.
    SetMenuItemEnabled(m, 15, charts);
    MenuHandle labels = GetMenuHandle(kLabelsMenu);
    AdjustLabelsMenu(labels);
    if (labels)
        for (SInt16 i = 1; i <= kLabelsMenuItems; ++i)
            SetMenuItemEnabled(labels, i, charts && (i == kLabelsSetFonts || i == kLabelsClearAll || i == kLabelsConstellations ||
                                                      i == kLabelsGridNumbers || i == kLabelsReferencePoints ||
                                                      i == kLabelsStarNames));
}

void AdjustViewMenu(bool charts)
{
    DisableAllItems(kViewMenu);
    MenuHandle view = GetMenuHandle(kViewMenu);
    SetMenuItemEnabled(view, 19, charts);  // Set View Direction
    SetMenuItemEnabled(view, 17, charts);  // Find and Center...
    SetMenuItemEnabled(view, 18, charts);  // Set Chart Center...
    AdjustCenterMenus(view, charts);
    MenuHandle d = GetMenuHandle(kDirectionMenu);
    if (!d) return;
    const SInt16 n = CountMItems(d);
    for (SInt16 i = 1; i <= n; ++i)
        SetMenuItemEnabled(d, i, charts && ((i >= 1 && i <= 8) || (i >= 10 && i <= 12) || i == 14 || i == 15));
}

const char *PrintItemText(WindowPtr w)
{
    if (w == gLegendWindow) return "Print Legend...";
    if (w == gNeighborhoodWindow) return "Print Solar Neighborhood...";
    if (w == gSatelliteMapWindow) return "Print Satellite Map...";
    if (w == gChartStatus) return "Print Status...";
    if (w == gPlanetReportWindow) return "Print Planet Report...";
    if (w == gMinorPlanetsWindow) return "Print Asteroid Graph...";
    if (w == gBinaryOrbitsWindow) return "Print Binary Orbit...";
    if (w == gHippStatsWindow) return "Print Hipparcos Diagram...";
    if (w == gRedshiftWindow) return "Print Redshift Diagram...";
    return "Print Sky Chart...";
}

void DoFileMenu(SInt16 item)
{
    switch (item) {
    case 1: OpenSettingsDocument(); break;
    case 14: RUN_FLAG = 0; break;
    default: break;
    }
}

void DoSaveSettingsMenu(SInt16 item)
{
    static constexpr SInt32 kKinds[7] = {0, 2, 1, 0, 16, 32, 3};
    if (item >= 1 && item <= 6 && item != 3 && CountCharts() > 0) SaveSettingsAs(kKinds[item]);
}

void DoChartMenu(SInt16 item)
{
    switch (item) {
    case 5: CloseFrontWindow(); break;
    // Chart > Natural Sky... is the Display Panel's action 18: its dialog.
    case 11: TogglePositionTracking(); break;
    case 12: DoNaturalSkyDialog(); break;
    case 14: DoColorDialog(0, 0); break;
    case 18: ToggleChartMenuFlag(kLinkChartTimes); break;
    case 19: ToggleChartMenuFlag(kLinkChartCenters); break;
    default: break;
    }
}

void DoChartListMenu(SInt16 item)
{
    CSkyChart *c = GetChart(item - 1);
    if (c && c != GetFrontChart()) SelectWindowLayered(static_cast<WindowPtr>(c->window));
}

void GrowWindowPart(WindowPtr w, Point where)
{
    Rect limits;
    GetDefaultWindowRect(w, &limits);
    const SInt32 size = GrowWindow(w, where, &limits);
    if (!size) return;
    SizeWindow(w, SInt16(size & 0xFFFF), SInt16(size >> 16), true);
    InvalWholeWindow(w);
    if (IsChartWindow(w)) ResizeChartOfWindow(w);
}

void ZoomBoxPart(WindowPtr w, Point where, SInt16 part)
{
    if (!TrackBox(w, where, part)) return;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(w);
    CSkyChart *c = ChartFromWindow(w);
    Rect zoomed;
    GetZoomedWindowRect(w, c && c->usesSharedOffscreen, &zoomed);
    // A panel sizes itself (expanded or small) through its own zoom routine;
    // one without keeps its size.
    if (!IsFloatingWindow(w)) ZoomWindow(w, part, false);
    else if (const CToolWindow *t = FindToolWindow(w); t && t->zoom) t->zoom(-1);
    if (c) ResizeChartOfWindow(w);
    InvalWholeWindow(w);
    SetPort(saved);
}

}  // namespace

void SetUpMenus()
{
    Handle bar = GetNewMBar(410);
    if (bar) {
        SetMenuBar(bar);
        DisposeHandle(bar);
    }
    if (MenuHandle file = GetMenuHandle(kFileMenu))
        for (SInt16 item : {17, 16, 15, 14}) DeleteMenuItem(file, item);
    for (SInt16 id : kSubMenus)
        if (MenuHandle m = GetMenu(id)) InsertMenu(m, -1);
    if (MenuHandle file = GetMenuHandle(kFileMenu)) {
        Str255 t;
        ToPascal("Save Sky Chart...", t);
        SetMenuItemText(file, 4, t);
    }
    DrawMenuBar();
}

void AdjustControlMenu()
{
    MenuHandle m = GetMenuHandle(kControlMenu);
    if (!m) return;
    const SInt16 n = CountMItems(m);
    for (SInt16 i = 1; i <= n; ++i) DisableItem(m, i);
    // "Preferences..." needs no chart. The panels draw nothing yet, so their
    // items stay disabled; the check marks already follow their shown bits.
    EnableItem(m, 18);
    AdjustTimePlaceMenuItems(m, CountCharts() > 0);
    if (CountCharts() > 0) EnableItem(m, 11), EnableItem(m, 14);  // Position Panel, Data Panel
    static constexpr SInt16 kItems[8] = {8, 9, 10, 11, 12, 14, 15, 16};
    static constexpr int kPanels[8] = {1, 2, 3, 4, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i) CheckItem(m, kItems[i], (PanelFlags(kPanels[i]) & kPanelShown) != 0);
}

void AdjustPrintMenuItem()
{
    MenuHandle m = GetMenuHandle(kFileMenu);
    if (!m) return;
    Str255 t;
    ToPascal(PrintItemText(FirstDocumentWindow()), t);
    SetMenuItemText(m, 12, t);
}

void RebuildChartListMenu()
{
    MenuHandle m = GetMenuHandle(kChartListMenu);
    if (!m) return;
    for (SInt16 i = CountMItems(m); i >= 1; --i) DeleteMenuItem(m, i);
    for (int slot = 0; slot < MAX_CHARTS; ++slot) {
        CSkyChart *c = GetChart(slot);
        if (!c) break;
        Str255 t;
        ToPascal(c->chartName[0] ? c->chartName : " ", t);
        // Appended, then named literally: a chart name is no item string.
        AppendMenu(m, reinterpret_cast<ConstStr255Param>("\x01x"));
        SetMenuItemText(m, SInt16(slot + 1), t);
    }
}

void AdjustMenus()
{
    const bool charts = CountCharts() > 0;
    if (!charts) {
        HideAllPanels();
        HideWindowLayered(gSatelliteMapWindow);
        timePanelRunning = 0;
    }
    for (SInt16 id : kBarMenus) DisableAllItems(id);
    SetMenuItemEnabled(GetMenuHandle(kAppleMenu), 1, true);
    AdjustFileMenu(charts);
    AdjustControlMenu();
    AdjustChartMenu(charts);
    AdjustViewMenu(charts);
    for (SInt16 i : {6, 7, 8}) SetMenuItemEnabled(GetMenuHandle(kDisplayMenu), i, charts);  // constellations, grids, reference lines
    // Display, Options and Telescope stay disabled until their dialogs,
    // reports and the Telescope Setup dialog arrive.
    DrawMenuBar();
}

void CloseFrontWindow()
{
    WindowPtr front = FrontWindow();
    if (IsInfoWindow(front)) {
        HideWindowLayered(front);
        return;
    }
    CSkyChart *c = GetFrontChart();
    if (!c) return;
    if ((gPreferences && (PreferenceWord(kPrefSettingsFlags) & kSettingsConfirmClose)) && !ConfirmAlertIndexed(52))
        return;
    CloseChart(c);
}

void DoMenuCommand(SInt32 result)
{
    const SInt16 menu = SInt16(result >> 16), item = SInt16(result & 0xFFFF);
    switch (menu) {
    case kAppleMenu:
        if (item == 1) DoAboutBox();
        break;
    case kFileMenu: DoFileMenu(item); break;
    case kSettingsMenu: DoSaveSettingsMenu(item); break;
    case kControlMenu:
        if (item == 18) DoPreferencesDialog();
        else if (item == 11) TogglePanel(gPositionPanel, 4);
        else if (item == 14) TogglePanel(gDataPanel, 6);
        else DoTimePlaceMenuCommand(item);
        break;
    case kChartMenu: DoChartMenu(item); break;
    case kChartListMenu: DoChartListMenu(item); break;
    case kProjectionMenu: {
        static constexpr SInt16 kProjections[5] = {0, 180, 270, 360, 450};
        if (item >= 1 && item <= 4) SetFrontChartProjection(kProjections[item]);
        break;
    }
    case kCoordinatesMenu:
        if (item >= 1 && item <= 4) SetFrontChartCoordSystem(item);
        break;
    case kDirectionMenu: ApplyViewPreset(item); break;
    case kViewMenu: DoViewMenuCommand(item); break;
    case kLabelsMenu: DoLabelsMenu(item); break;
    case kDisplayMenu:
        if (item == 6) DoConstellationsDialog(1);
        else if (item == 7) DoGridLinesDialog();
        else if (item == 8) DoReferenceLinesDialog();
        break;
    default: DoCenterMenuCommand(menu, item); break;
    }
    HiliteMenu(0);
    AdjustMenus();
}

void DoContentClick(WindowPtr w, const EventRecord &event)
{
    if (IsDeskAccessoryKind(w)) return;
    if (IsInfoWindow(w)) {
        // The tool windows' click routines arrive with them; the click brings
        // the window to the front.
        if (w != FrontWindow()) SelectWindow(w);
        return;
    }
    if (IsFloatingWindow(w)) {
        SelectFloatingWindow(w);
        if (const CToolWindow *t = FindToolWindow(w); t && t->click) {
            GrafPtr saved;
            GetPort(&saved);
            SetPort(w);
            Point local = event.where;
            GlobalToLocal(&local);
            t->click(local);
            SetPort(saved);
        }
        return;
    }
    if (IsChartWindow(w)) {
        if (w == GetFrontChartWindow()) ChartContentClick(w, event);
        else SelectWindow(w);
        return;
    }
    if (w != FrontWindow()) SelectWindow(w);
}

void DoMouseDown(const EventRecord &event)
{
    WindowPtr w = nullptr;
    const SInt16 part = FindWindow(event.where, &w);
    switch (part) {
    case inMenuBar:
        AdjustPrintMenuItem();
        RebuildChartListMenu();
        AdjustMenus();
        {
            const SInt32 r = MenuSelect(event.where);
            if (r >> 16) DoMenuCommand(r);
        }
        HiliteMenu(0);
        break;
    case inContent: DoContentClick(w, event); break;
    case inDrag: DragWindowLayered(w, event.where); break;
    case inGrow: GrowWindowPart(w, event.where); break;
    case inGoAway:
        if (!TrackGoAway(w, event.where)) break;
        if (IsChartWindow(w)) {
            CloseChart(ChartFromWindow(w));
            AdjustMenus();
        } else if (const int n = PanelNumberOf(w)) {
            HidePanel(w, n);
        } else {
            HideWindowLayered(w);
        }
        break;
    case inZoomIn:
    case inZoomOut: ZoomBoxPart(w, event.where, part); break;
    default: break;
    }
}
