// Window dispatch of the Data and Position Panels.
#include "panels/panel_windows.h"

#include "shell/tool_windows.h"
#include "panels/data_panel.h"
#include "panels/position_panel.h"
#include "toolbox/quickdraw.h"

void CreateInfoPanels()
{
    CreateDataPanel();
    CreatePositionPanel();
}

bool DrawPanelWindow(WindowPtr w)
{
    if (!w) return false;
    if (w == gDataPanel) DrawDataPanel();
    else if (w == gPositionPanel) DrawPositionPanel();
    else return false;
    return true;
}

bool PanelWindowClick(WindowPtr w, Point where)
{
    if (!w || (w != gDataPanel && w != gPositionPanel)) return false;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(w);
    GlobalToLocal(&where);
    SetPort(saved);
    if (w == gDataPanel) DataPanelClick(where);
    else PositionPanelClick(where);
    return true;
}

bool ZoomPanelWindow(WindowPtr w)
{
    if (w && w == gDataPanel) ZoomDataPanel(-1);
    else if (w && w == gPositionPanel) ZoomPositionPanel(-1);
    else return false;
    return true;
}
