// The tool windows: nine floating panels, nine information and report
// windows, and any report that adds its own, made hidden at start-up. Each has an empty drawing routine
// until its subsystem registers its own at start-up.
#pragma once

#include "toolbox/windows.h"

struct CToolWindow {
    const char *title;
    int panel;  // floating panel number 1..9, 0 for a tool window
    WindowPtr *window;
    void (*update)();
    void (*activate)(int active);
    // Handed in by the window's owner (SetToolWindowRoutines): the content
    // click in local coordinates with the window's port current, the zoom box
    // (-1) and the size restored from the document settings (0), and where
    // the window is made (an empty rectangle: staggered).
    void (*click)(Point local) = nullptr;
    void (*zoom)(SInt16 code) = nullptr;
    Rect bounds = {0, 0, 0, 0};
    // Handed in by a report window's owner (SetToolWindowCommand): the menu
    // item that shows the window (0: none), whether it needs an open chart,
    // and the File menu's print item while the window is in front.
    SInt16 menu = 0, item = 0;
    bool needsCharts = true;
    const char *printTitle = nullptr;
};

// The menu the report windows are shown from.
constexpr SInt16 kReportsMenuID = 370;

extern WindowPtr gTimePanel, gPositionPanel, gDisplayPanel, gDataPanel, gLocationPanel, gPlanetPanel, gSettingFileInfo,
    gObservingList, gTelescopePanel, gLegendWindow, gChartStatus, gPictureGallery, gImageWindow, gInfoWindow,
    gBinaryOrbitsWindow, gSatelliteMapWindow, gNeighborhoodWindow, gRedshiftWindow;

// The table in the order of creation.
const CToolWindow *ToolWindowTable(int *count);
// A further tool window (a report's), made after the built-in ones with the
// title given; false when the table is full. Before CreateToolWindows.
bool AddToolWindow(const char *title, WindowPtr *window);
void CreateToolWindows();
// The owner of a tool window hands in its routines before CreateToolWindows
// (a null routine keeps the one there).
void SetToolWindowRoutines(WindowPtr *window, void (*update)(), void (*click)(Point), void (*zoom)(SInt16),
                           const Rect *bounds);
// The window's activate routine (called with 1 and 0 as it comes to the front and leaves it).
void SetToolWindowActivate(WindowPtr *window, void (*activate)(int active));
// A report window's command: the menu item that shows it, whether the item
// needs an open chart (it also needs the window drawn), and its print item.
void SetToolWindowCommand(WindowPtr *window, SInt16 menu, SInt16 item, bool needsCharts, const char *printTitle);
// The tool window a menu item shows, or null.
const CToolWindow *ToolWindowOfMenuItem(SInt16 menu, SInt16 item);
// Every panel takes the size its document-settings flag word says.
void ApplyToolWindowSizes();
// Whether a subsystem draws the window: the menus offer only windows that do.
bool ToolWindowIsDrawn(WindowPtr w);
// The tool window entry of a window, or null.
const CToolWindow *FindToolWindow(WindowPtr w);
