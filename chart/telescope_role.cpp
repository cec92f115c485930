#include "chart/telescope_role.h"

CPanelTelescopeHooks gPanelTelescope;

bool PanelTelescopeCanGoTo()
{
    return gPanelTelescope.canGoTo && gPanelTelescope.canGoTo();
}

bool PanelTelescopeCanAlign()
{
    return gPanelTelescope.canAlign && gPanelTelescope.canAlign();
}

bool PanelTelescopeIsOn()
{
    return gPanelTelescope.isOn && gPanelTelescope.isOn();
}
