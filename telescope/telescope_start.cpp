// Telescope control's start-up.
#include "telescope/telescope_start.h"

#include "chart/telescope_role.h"
#include "shell/shell_hooks.h"
#include "telescope/connection.h"
#include "telescope/setup_dialog.h"
#include "telescope/telescope_menu.h"
#include "telescope/telescope_overlay.h"
#include "telescope/telescope_records.h"
#include "toolkit/colorindex.h"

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
}
