// What telescope control needs around it. The alerts, cursors, key state,
// charts and its own panel it calls directly; only the program above it
// (app/) serves it through a role, registered at start-up: the save dialog
// of the traffic log and the Menu Manager side of the Telescope menu. Until
// the program registers it, there is no log dialog (the log stays closed)
// and the menu's state is computed but not shown.
#pragma once

#include "toolbox/mactypes.h"

struct CTelescopeMenuState;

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

struct TelescopeProgramRole {
    // The traffic log's save dialog: fills spec, false on Cancel.
    Boolean (*chooseLogFile)(FSSpec *spec) = nullptr;
    // Enables and checks the Telescope menu and its submenus as computed.
    void (*applyMenuState)(const CTelescopeMenuState *state) = nullptr;
};

void RegisterTelescopeProgramRole(const TelescopeProgramRole &role);
const TelescopeProgramRole &GetTelescopeProgramRole();

// A stop alert with a text of the telescope's own (a silent controller's
// message), which the alert string list does not hold.
void TelMessageAlert(const char *text);
// Shift or Option held (Enable with either opens the traffic log).
Boolean TelShiftOrOptionDown();
Boolean TelOptionDown();
