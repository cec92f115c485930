// What the panels ask of telescope control, which sits beside them: filled by
// the program at start-up (app/program_hooks.cpp). Until then the telescope
// can do nothing, and the panels draw its buttons dimmed.
#pragma once

#include "toolbox/mactypes.h"

struct CPanelTelescopeHooks {
    bool (*isOn)() = nullptr;  // connected
    bool (*canGoTo)() = nullptr;
    bool (*canAlign)() = nullptr;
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

extern CPanelTelescopeHooks gPanelTelescope;

bool PanelTelescopeIsOn();
bool PanelTelescopeCanGoTo();
bool PanelTelescopeCanAlign();
