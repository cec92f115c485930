// What telescope control needs from the rest of the program: alerts, the
// cursor, the front chart, the Data Panel's selection, the Telescope panel
// and the chart overlays. StartTelescope (telescope/telescope_start.cpp)
// fills the entries served by the folders below; the program fills the
// log-file dialog and the connection notice. The Data Panel's selection and
// the chart-centre dialog come through the panels' role (chart/chart_hooks.h). Until then, each
// has a harmless default (alerts are only remembered, confirmations answer
// OK, there is no chart), which is also what the tests start from.
#pragma once

#include "toolbox/mactypes.h"

struct CSkyChart;

// Alert texts of the alert string list used by telescope control.
enum : SInt16 {
    kTelAlertOpenPort = 110,
    kTelAlertInitPort = 111,
    kTelAlertSetBuffer = 112,
    kTelAlertSetFlags = 113,
    kTelAlertConfirmAlign = 114,
    kTelAlertConfirmSlew = 115,
    kTelAlertLatitude = 116,
    kTelAlertLongitude = 117,
    kTelAlertZone = 118,
    kTelAlertDate = 119,
    kTelAlertTime = 120,
    kTelAlertCannotSlew = 121,
    kTelAlertBelowHorizon = 122,
    kTelAlertNexStarData = 123,
};

struct CTelescopeEnv {
    void (*errorAlert)(SInt16 n) = nullptr;
    void (*errorAlert2)(SInt16 first, SInt16 second) = nullptr;
    Boolean (*confirmAlert)(SInt16 n) = nullptr;
    // A message with no text in the alert string list (a silent controller).
    void (*messageAlert)(const char *text) = nullptr;
    void (*watchCursor)() = nullptr;
    void (*arrowCursor)() = nullptr;
    Boolean (*shiftOrOptionDown)() = nullptr;
    // The traffic log's save dialog: fills spec, false on Cancel (app/program_hooks).
    Boolean (*chooseLogFile)(FSSpec *spec) = nullptr;

    // Charts: the front one (null when none is open) and slots 0..15.
    CSkyChart *(*frontChart)() = nullptr;
    CSkyChart *(*chartInSlot)(int slot) = nullptr;
    void (*frontChartSetCenter)(SInt32 ra, SInt32 dec) = nullptr;
    // After a connect or disconnect: chart tracking, the telescope buttons
    // of the Data Panel and Observing List, the chart's status strip
    // (app/program_hooks).
    void (*connectionChanged)() = nullptr;
    // The front chart's telescope layer bit (0x400000) after Enable.
    void (*setTelescopeLayer)(Boolean on) = nullptr;

    // The Telescope panel and the chart overlays.
    Boolean (*panelShown)() = nullptr;
    void (*showPanel)() = nullptr;
    void (*invalidatePanel)() = nullptr;
    void (*redrawCoordinates)() = nullptr;
    void (*updateOverlays)() = nullptr;
    void (*drawStatus)(SInt16 count) = nullptr;
    Boolean (*optionDown)() = nullptr;
    void (*redrawFrontChart)() = nullptr;
    // Chart following: whether the chart tracks its target, its zoom class,
    // copying its image to the window again, and recentring it.
    Boolean (*chartTracking)(CSkyChart *chart) = nullptr;
    SInt32 (*chartZoomClass)(CSkyChart *chart) = nullptr;
    void (*copyChartToWindow)(CSkyChart *chart) = nullptr;
    void (*recenterChart)(CSkyChart *chart, SInt32 ra, SInt32 dec) = nullptr;
};

extern CTelescopeEnv gTelescopeEnv;

// Calls through the table, with the defaults when an entry is empty.
void TelErrorAlert(SInt16 n);
void TelErrorAlert2(SInt16 first, SInt16 second);
Boolean TelConfirmAlert(SInt16 n);
void TelMessageAlert(const char *text);
void TelWatchCursor();
void TelArrowCursor();
Boolean TelShiftOrOptionDown();
CSkyChart *TelFrontChart();
Boolean TelPanelShown();
void TelRedrawCoordinates();
void TelUpdateOverlays();
void TelInvalidatePanel();
void TelBeep();

// Busy wait on the tick count (no events are handled).
void TelDelay(SInt32 ticks);

// The last alert the defaults saw (texts as their number, messages as -1),
// and how many; for the tests and the diagnostics strip.
SInt16 TelLastAlert();
SInt16 TelLastAlertSecond();
int TelAlertCount();
const char *TelLastMessage();
void TelResetAlerts();

// The Telescope menu's neighbours: the Setup dialog, panel 9, screen dimming, and the Menu Manager side of the menu.
struct CTelescopeMenuState;
struct CTelescopeMenuEnv {
    void (*setupDialog)(SInt16 page) = nullptr;
    void (*togglePanel)() = nullptr;
    // Test mode changed: resize the panel and so on.
    void (*testModeChanged)(SInt16 on) = nullptr;
    // Dims the screen to a level 1..4 (returns the dim state) or restores it.
    SInt16 (*dimScreen)(SInt16 level) = nullptr;
    void (*restoreScreen)() = nullptr;
    // The document settings' night-vision word.
    SInt16 (*nightLevel)() = nullptr;
    void (*setNightLevel)(SInt16 level) = nullptr;
    void (*redrawAllWindows)() = nullptr;
    // Enables and checks the menus as computed.
    void (*applyMenuState)(const CTelescopeMenuState *state) = nullptr;
};
extern CTelescopeMenuEnv gTelescopeMenuEnv;
