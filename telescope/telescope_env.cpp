#include "telescope/telescope_env.h"

#include "telescope/telescope_overlay.h"
#include "toolbox/osutils.h"

#include <cstring>

CTelescopeEnv gTelescopeEnv;

namespace {

SInt16 gLastAlert = 0;
SInt16 gLastAlertSecond = 0;
int gAlertCount = 0;
char gLastMessage[256] = "";

void Remember(SInt16 first, SInt16 second)
{
    gLastAlert = first;
    gLastAlertSecond = second;
    ++gAlertCount;
}

}  // namespace

void TelErrorAlert(SInt16 n)
{
    Remember(n, 0);
    if (gTelescopeEnv.errorAlert) gTelescopeEnv.errorAlert(n);
}

void TelErrorAlert2(SInt16 first, SInt16 second)
{
    Remember(first, second);
    if (gTelescopeEnv.errorAlert2) gTelescopeEnv.errorAlert2(first, second);
}

Boolean TelConfirmAlert(SInt16 n)
{
    Remember(n, 0);
    return gTelescopeEnv.confirmAlert ? gTelescopeEnv.confirmAlert(n) : Boolean(true);
}

void TelMessageAlert(const char *text)
{
    Remember(-1, 0);
    std::strncpy(gLastMessage, text ? text : "", sizeof gLastMessage - 1);
    gLastMessage[sizeof gLastMessage - 1] = 0;
    if (gTelescopeEnv.messageAlert) gTelescopeEnv.messageAlert(gLastMessage);
}

void TelWatchCursor()
{
    if (gTelescopeEnv.watchCursor) gTelescopeEnv.watchCursor();
}

void TelArrowCursor()
{
    if (gTelescopeEnv.arrowCursor) gTelescopeEnv.arrowCursor();
}

Boolean TelShiftOrOptionDown()
{
    return gTelescopeEnv.shiftOrOptionDown ? gTelescopeEnv.shiftOrOptionDown() : Boolean(false);
}

CSkyChart *TelFrontChart() { return gTelescopeEnv.frontChart ? gTelescopeEnv.frontChart() : nullptr; }

Boolean TelPanelShown() { return gTelescopeEnv.panelShown ? gTelescopeEnv.panelShown() : Boolean(false); }

void TelRedrawCoordinates()
{
    if (gTelescopeEnv.redrawCoordinates) gTelescopeEnv.redrawCoordinates();
}

void TelUpdateOverlays()
{
    if (gTelescopeEnv.updateOverlays) gTelescopeEnv.updateOverlays();
    else UpdateTelescopeOverlays();
}

void TelInvalidatePanel()
{
    if (gTelescopeEnv.invalidatePanel) gTelescopeEnv.invalidatePanel();
}

void TelBeep() { SysBeep(1); }

void TelDelay(SInt32 ticks)
{
    if (ticks > 0) Delay(ticks, nullptr);
}

SInt16 TelLastAlert() { return gLastAlert; }
SInt16 TelLastAlertSecond() { return gLastAlertSecond; }
int TelAlertCount() { return gAlertCount; }
const char *TelLastMessage() { return gLastMessage; }

void TelResetAlerts()
{
    gLastAlert = gLastAlertSecond = 0;
    gAlertCount = 0;
    gLastMessage[0] = 0;
}
