// The telescope as the chart and the panels see it. telescope/ sits beside
// the panels and above the chart, so it registers this role at start-up
// (StartTelescope in telescope/telescope_start.cpp). Until it does there is
// no telescope: nothing is connected, the chart draws no finder outlines and
// the panels draw the telescope buttons dimmed (the chart and panel tests run
// so).
#pragma once

#include "toolbox/mactypes.h"

struct CSkyChart;

struct TelescopeRole {
    bool (*isOn)() = nullptr;                             // a telescope is connected
    bool (*canGoTo)() = nullptr;                          // connected and able to slew
    bool (*canAlign)() = nullptr;                         // connected and able to align
    bool (*position)(SInt32 &ra, SInt32 &dec) = nullptr;  // where it points (microdegrees), false when off
    // Compass azimuth and altitude (microdegrees) through the front chart, false when off.
    bool (*viewPosition)(SInt32 &azimuth, SInt32 &altitude) = nullptr;
    void (*chartDoubleClick)() = nullptr;             // slews on a chart double-click if set up so
    bool (*moveByKey)(SInt16 arrowKey) = nullptr;     // an arrow key moves the telescope; false: not taken
    void (*drawOverlay)(CSkyChart *chart) = nullptr;  // the finder outlines on a chart
    // On the Data Panel's current selection.
    void (*goToSelection)() = nullptr;
    void (*alignToSelection)() = nullptr;
    // To a position (the Observing List's go-to), microdegrees.
    void (*goToRaDec)(SInt32 ra, SInt32 dec) = nullptr;
    // Turns the telescope outlines by step (1/1000 degree; the other way with
    // Option held) and redraws the front chart: the Display Panel's rotate
    // button, while held.
    void (*rotateCrosshair)(SInt32 step) = nullptr;
    // The Telescope Setup dialog on page 1 (control) or 2 (display); 0 the
    // page shown last.
    void (*setupDialog)(SInt16 page) = nullptr;
};

void RegisterTelescopeRole(const TelescopeRole &role);
const TelescopeRole &GetTelescopeRole();

// The queries with the answer of no telescope when the role is empty.
bool TelescopeIsOn();
bool TelescopeCanGoTo();
bool TelescopeCanAlign();
