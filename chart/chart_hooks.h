// What the chart needs of the folders above it, as roles: each role is
// registered at start-up by the folder that owns it (the owner is named at
// each role), and each entry may stay null until then: the chart then
// behaves as with no Time Panel and no panels (the chart tests run so). The
// telescope's role is in chart/telescope_role.h. CheckProgramHooks
// (app/program_hooks) fails the start when an entry stays empty.
#pragma once

#include "toolbox/mactypes.h"

struct CSkyChart;

// Time control: the Time Panel's clock. Registered by panels/ (StartPanels).
struct TimeControlRole {
    void (*timeStepOnce)(SInt16 direction) = nullptr;  // one time step back or on
    void (*timeStartStop)(SInt16 code) = nullptr;      // animation start/stop keys
    void (*setAutoClock)(bool on) = nullptr;           // the computer-clock mode (the telescope sets it)
};
void RegisterTimeControlRole(const TimeControlRole &role);
const TimeControlRole &GetTimeControlRole();

// The panels and dialogs that a chart command or the telescope opens or asks.
// Registered by panels/ (StartPanels).
struct PanelsRole {
    void (*applyViewPreset)(SInt16 item) = nullptr;  // panels/view_presets: N, E, S, W views
    // panels/center_commands: the chart-centre dialog ("Set..." of the field
    // pop-up, the telescope's "Go to New Position"); true when accepted
    bool (*coordinateDialog)(SInt16 mode) = nullptr;
    void (*layerOptions)(SInt16 layerBit) = nullptr;  // panels/display_panel: a layer button's double-click
    // panels/observing_list: the listed objects' positions (up to max), their count
    int (*observingListPositions)(SInt32 *ra, SInt32 *dec, int max) = nullptr;
    void (*openMagnitudeLimits)(SInt16 mode) = nullptr;  // panels/magnitude_limits_dialog: 1 stars, 2 deep sky
    // panels/data_panel: the current selection's position (microdegrees); false when there is none
    bool (*selection)(SInt32 &ra, SInt32 &dec) = nullptr;
    // panels/user_data_loading: the window shown while a user data file loads
    // (its object count and epoch), the count loaded so far then a pause in
    // ticks, and its close
    void (*openUserDataLoading)(SInt32 count, SInt32 epoch) = nullptr;
    void (*showUserDataLoaded)(SInt32 loaded, SInt16 pause) = nullptr;
    void (*closeUserDataLoading)() = nullptr;
};
void RegisterPanelsRole(const PanelsRole &role);
const PanelsRole &GetPanelsRole();
