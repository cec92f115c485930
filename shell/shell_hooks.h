// What the shell services need of the program above them, filled in once at
// start-up by app/program_hooks (the telescope's entry by StartTelescope).
// Each entry may stay null: the shell then skips that step (the tests run the
// window kinds without any menus or telescope).
#pragma once

#include "toolbox/windows.h"

struct ShellHooks {
    void (*adjustControlMenu)();          // app/menus: the Control menu's panel checks
    void (*updateTelescopeMenu)();        // telescope/telescope_menu (StartTelescope): items after a panel hides
    void (*activateWindow)(WindowPtr w);  // app/main_program: activation of a tool window
    void (*processPendingUpdates)();      // app/main_program: the waiting update events drawn now
};

void SetShellHooks(const ShellHooks &hooks);
const ShellHooks &GetShellHooks();
// Draws the windows whose update events wait, mid-animation (nothing without
// the hook).
void ServePendingUpdates();
