// Window dispatch of the Data, Position, Time and Location Panels.
#include "panels/panel_windows.h"

#include "shell/tool_windows.h"
#include "chart/identify.h"
#include "panels/data_panel.h"
#include "panels/location_panel.h"
#include "panels/position_panel.h"
#include "panels/time_panel.h"
#include "toolbox/quickdraw.h"

void CreateInfoPanels()
{
    CreateDataPanel();
    CreatePositionPanel();
    CreateTimePanel();
    CreateLocationPanel();
    SetIdentifyResultHook(ShowIdentifyResult);
}

bool DrawPanelWindow(WindowPtr w)
{
    if (!w) return false;
    if (w == gDataPanel) DrawDataPanel();
    else if (w == gPositionPanel) DrawPositionPanel();
    else if (w == gTimePanel) UpdateTimePanel();
    else if (w == gLocationPanel) DrawLocationPanel();
    else return false;
    return true;
}

bool PanelWindowClick(WindowPtr w, Point where)
{
    if (!w || (w != gDataPanel && w != gPositionPanel && w != gTimePanel && w != gLocationPanel)) return false;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(w);
    GlobalToLocal(&where);
    SetPort(saved);
    if (w == gDataPanel) DataPanelClick(where);
    else if (w == gPositionPanel) PositionPanelClick(where);
    else if (w == gTimePanel) TimePanelClick(where);
    else LocationPanelClick(where);
    return true;
}

bool ZoomPanelWindow(WindowPtr w)
{
    if (w && w == gDataPanel) ZoomDataPanel(-1);
    else if (w && w == gPositionPanel) ZoomPositionPanel(-1);
    else if (w && w == gTimePanel) SizeTimePanel(-1);
    else if (w && w == gLocationPanel) ZoomLocationPanel(-1);
    else return false;
    return true;
}

void ApplyPanelSizes()
{
    SizeTimePanel(0);
    ZoomLocationPanel(0);
}
