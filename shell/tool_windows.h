// The twenty-one tool windows: nine floating panels and twelve information and
// report windows, made hidden at start-up. Until their subsystems arrive and
// register their routines each has an empty drawing routine.
#pragma once

#include "toolbox/windows.h"

struct CToolWindow {
    const char *title;
    int panel;  // floating panel number 1..9, 0 for a tool window
    WindowPtr *window;
    void (*update)();
    void (*activate)(int active);
};

extern WindowPtr gTimePanel, gPositionPanel, gDisplayPanel, gDataPanel, gLocationPanel, gPlanetPanel,
    gSettingFileInfo, gObservingList, gTelescopePanel, gLegendWindow, gChartStatus, gPictureGallery, gImageWindow,
    gInfoWindow, gMinorPlanetsWindow, gPlanetReportWindow, gBinaryOrbitsWindow, gHippStatsWindow,
    gSatelliteMapWindow, gNeighborhoodWindow, gRedshiftWindow;

// The table in the order of creation.
const CToolWindow *ToolWindowTable(int *count);
void CreateToolWindows();
// A subsystem that draws one of the windows hands in its drawing and
// activation routines at start-up (null keeps the one there).
void SetToolWindowProcs(WindowPtr *window, void (*update)(), void (*activate)(int active));
// The tool window entry of a window, or null.
const CToolWindow *FindToolWindow(WindowPtr w);
