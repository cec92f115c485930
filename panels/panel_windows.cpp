// The Data, Position, Time and Location Panels hand their routines to the
// tool-window table.
#include "panels/panel_windows.h"

#include "panels/chart_legend.h"
#include "panels/chart_status.h"
#include "panels/data_panel.h"
#include "panels/display_panel.h"
#include "panels/location_panel.h"
#include "panels/planet_panel.h"
#include "panels/observing_list.h"
#include "panels/position_panel.h"
#include "panels/time_panel.h"
#include "shell/tool_windows.h"

void CreateInfoPanels()
{
    CreateDataPanel();
    CreatePositionPanel();
    CreateTimePanel();
    CreateLocationPanel();
    CreateDisplayPanel();
    CreateChartStatus();
    CreateLegendWindow();
    CreatePlanetPanel();
    CreateObservingListWindow();
    SetToolWindowRoutines(&gDataPanel, DrawDataPanel, DataPanelClick, ZoomDataPanel, nullptr);
    SetToolWindowRoutines(&gPositionPanel, DrawPositionPanel, PositionPanelClick, ZoomPositionPanel, nullptr);
    SetToolWindowRoutines(&gTimePanel, UpdateTimePanel, TimePanelClick, SizeTimePanel, nullptr);
    const Rect displayBounds = {40, 140, 68, 766};
    SetToolWindowRoutines(&gDisplayPanel, UpdateDisplayPanel, DisplayPanelClick, ArrangeDisplayPanel, &displayBounds);
    SetToolWindowRoutines(&gChartStatus, UpdateChartStatus, ChartStatusClick, nullptr, nullptr);
    // The status is drawn afresh as the window comes to the front or leaves it.
    SetToolWindowActivate(&gChartStatus, [](int) { InvalChartStatus(); });
    SetToolWindowRoutines(&gLegendWindow, UpdateLegendWindow, nullptr, nullptr, nullptr);
    SetToolWindowRoutines(&gLocationPanel, DrawLocationPanel, LocationPanelClick, ZoomLocationPanel, nullptr);
    const Rect planetBounds = {80, 320, 338, 700};
    SetToolWindowRoutines(&gPlanetPanel, DrawPlanetPanel, PlanetPanelClick, ZoomPlanetPanel, &planetBounds);
}
