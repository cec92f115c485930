// The Data and Position Panels hand their routines to the tool-window table.
#include "panels/panel_windows.h"

#include "panels/data_panel.h"
#include "panels/position_panel.h"
#include "shell/tool_windows.h"

void CreateInfoPanels()
{
    CreateDataPanel();
    CreatePositionPanel();
    SetToolWindowRoutines(&gDataPanel, DrawDataPanel, DataPanelClick, ZoomDataPanel, nullptr);
    SetToolWindowRoutines(&gPositionPanel, DrawPositionPanel, PositionPanelClick, ZoomPositionPanel, nullptr);
}
