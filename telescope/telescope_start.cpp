// Telescope control's start-up.
#include "telescope/telescope_start.h"

#include <cstring>

#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chart_target.h"
#include "chart/chart_time.h"
#include "chart/render.h"
#include "chart/telescope_role.h"
#include "shell/preferences.h"
#include "shell/shell_hooks.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "telescope/connection.h"
#include "telescope/setup_dialog.h"
#include "telescope/telescope_env.h"
#include "telescope/telescope_menu.h"
#include "telescope/telescope_overlay.h"
#include "telescope/telescope_panel.h"
#include "telescope/telescope_records.h"
#include "toolbox/cursors.h"
#include "toolbox/events.h"
#include "toolbox/windows.h"
#include "toolkit/alerts.h"
#include "toolkit/colorindex.h"
#include "toolkit/parsing.h"
#include "toolkit/screendim.h"

namespace {

// The telescope's panel among the tool windows.
constexpr int kTelescopePanel = 9;

Boolean ShiftOrOptionDown()
{
    KeyMap keys;
    GetKeys(keys);
    // Shift 56, option 58, as the Event Manager numbers the keys.
    return IsKeyDown(keys, 56) || IsKeyDown(keys, 58);
}

Boolean OptionDown()
{
    KeyMap keys;
    GetKeys(keys);
    return IsKeyDown(keys, 58);
}

Boolean TelescopePanelShown()
{
    return gDocumentSettings && (DocumentSettingWord(SInt16(kDocPanelFlags + 4 * 8)) & kPanelShown) != 0;
}

// The panel has no drawing routines yet: it stays hidden rather than open empty.
void ShowTelescopePanel()
{
    if (ToolWindowIsDrawn(GetPanelWindow(kTelescopePanel))) ShowPanel(GetPanelWindow(kTelescopePanel), kTelescopePanel);
}

void TelescopeMessage(const char *text)
{
    char t[256];
    std::strncpy(t, text ? text : "", sizeof t - 1);
    t[sizeof t - 1] = 0;
    ErrorAlertText(reinterpret_cast<ConstStr255Param>(CToPStringInPlace(t)));
}

void RedrawAllWindows()
{
    for (WindowPtr w = GetWindowList(); w; w = GetNextWindow(w))
        if (IsWindowVisible(w)) InvalWholeWindow(w);
    UpdateAllCharts(5);
}

}  // namespace

void StartTelescope()
{
    TelescopeRole role;
    role.isOn = [] { return bool(IsTelescopeOn()); };
    role.canGoTo = [] { return bool(CanTelescopeGoTo()); };
    role.canAlign = [] { return bool(CanTelescopeAlign()); };
    role.position = [](SInt32 &ra, SInt32 &dec) {
        if (!IsTelescopeOn() || !gTelCon) return false;
        ra = gTelCon->RTnow;
        dec = gTelCon->DTnow;
        return true;
    };
    role.viewPosition = [](SInt32 &azimuth, SInt32 &altitude) {
        return IsTelescopeOn() && GetTelescopeViewPosition(&azimuth, &altitude) != 0;
    };
    role.chartDoubleClick = [] {
        if (TelPref(USE_NIGHTCOLORS) & kTelSlewOnDoubleClick) GoToTarget(0);
    };
    role.moveByKey = [](SInt16 key) { return MoveTelescope(key) != 0; };
    role.drawOverlay = DrawTelescopeOverlay;
    role.goToSelection = GoToSelection;
    role.alignToSelection = AlignToSelection;
    role.goToRaDec = GoToRaDec;
    role.rotateCrosshair = RotateCrosshair;
    role.setupDialog = TelescopeSetupDialog;
    RegisterTelescopeRole(role);

    ShellHooks shell = GetShellHooks();
    shell.updateTelescopeMenu = UpdateTelescopeMenu;
    SetShellHooks(shell);

    if (gTelescopePrefs) SetNightColorSource(gTelescopePrefs->words.data());

    gTelescopeEnv.errorAlert = ErrorAlertIndexed;
    gTelescopeEnv.errorAlert2 = ErrorAlertIndexed2;
    gTelescopeEnv.confirmAlert = ConfirmAlertIndexed;
    gTelescopeEnv.messageAlert = TelescopeMessage;
    gTelescopeEnv.watchCursor = [] {
        if (CursHandle h = GetCursor(watchCursor)) SetCursor(*h);
    };
    gTelescopeEnv.arrowCursor = [] { InitCursor(); };
    gTelescopeEnv.shiftOrOptionDown = ShiftOrOptionDown;
    gTelescopeEnv.optionDown = OptionDown;
    gTelescopeEnv.frontChart = GetFrontChart;
    gTelescopeEnv.chartInSlot = GetChart;
    gTelescopeEnv.frontChartSetCenter = FrontChartSetCenter;
    gTelescopeEnv.setTelescopeLayer = [](Boolean on) { SetFrontChartOptionBits(LAYER_TELESCOPE, on); };
    gTelescopeEnv.panelShown = TelescopePanelShown;
    gTelescopeEnv.showPanel = ShowTelescopePanel;
    gTelescopeEnv.invalidatePanel = [] { InvalWholeWindow(GetPanelWindow(kTelescopePanel)); };
    gTelescopeEnv.redrawFrontChart = RedrawFrontChart;
    gTelescopeEnv.chartTracking = [](CSkyChart *c) -> Boolean {
        return c && c->target && TargetInt(*c->target, TARGET_TRACKING) > 0;
    };
    gTelescopeEnv.chartZoomClass = [](CSkyChart *c) -> SInt32 { return c ? c->fieldClass : 0; };
    gTelescopeEnv.copyChartToWindow = [](CSkyChart *c) {
        if (c) CopyChartOffscreenToWindow(*c);
    };
    gTelescopeEnv.recenterChart = [](CSkyChart *c, SInt32 ra, SInt32 dec) {
        if (c) ChartSetCenterAndRecompute(*c, ra, dec);
    };
    gTelescopeEnv.redrawCoordinates = RedrawTelescopeCoordinates;
    gTelescopeEnv.updateOverlays = UpdateTelescopeOverlays;
    gTelescopeEnv.drawStatus = DrawTelescopeStatusStrip;

    gTelescopeMenuEnv.setupDialog = TelescopeSetupDialog;
    gTelescopeMenuEnv.testModeChanged = SizeTelescopePanel;
    gTelescopeMenuEnv.togglePanel = [] { TogglePanel(GetPanelWindow(kTelescopePanel), kTelescopePanel); };
    gTelescopeMenuEnv.dimScreen = [](SInt16 level) -> SInt16 { return DimScreen(1.0, level) ? level : 0; };
    gTelescopeMenuEnv.restoreScreen = RestoreScreenGamma;
    gTelescopeMenuEnv.nightLevel = [] {
        return gDocumentSettings ? SInt16(DocumentSettingWord(kDocNightVisionLevel)) : SInt16(0);
    };
    gTelescopeMenuEnv.setNightLevel = [](SInt16 level) {
        if (gDocumentSettings) SetDocumentSettingWord(kDocNightVisionLevel, level);
    };
    gTelescopeMenuEnv.redrawAllWindows = RedrawAllWindows;
}
