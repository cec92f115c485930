// The tool windows in their least form.
#include "shell/tool_windows.h"

#include "shell/window_kinds.h"
#include "toolbox/quickdraw.h"

WindowPtr gTimePanel, gPositionPanel, gDisplayPanel, gDataPanel, gLocationPanel, gPlanetPanel, gSettingFileInfo,
    gObservingList, gTelescopePanel, gLegendWindow, gChartStatus, gPictureGallery, gImageWindow, gInfoWindow,
    gBinaryOrbitsWindow, gSatelliteMapWindow, gNeighborhoodWindow, gRedshiftWindow;

namespace {

// Nothing to draw until the window's own subsystem draws it.
void DrawNothing() {}

// The built-in windows, then those AddToolWindow appends (room for a few).
constexpr int kMaxToolWindows = 32;
CToolWindow kTable[kMaxToolWindows] = {
    {"Time Panel", 1, &gTimePanel, DrawNothing, nullptr},
    {"Position Panel", 4, &gPositionPanel, DrawNothing, nullptr},
    {"Display Panel", 2, &gDisplayPanel, DrawNothing, nullptr},
    {"Data Panel", 6, &gDataPanel, DrawNothing, nullptr},
    {"Location Panel", 3, &gLocationPanel, DrawNothing, nullptr},
    {"Planet Panel", 5, &gPlanetPanel, DrawNothing, nullptr},
    {"Setting File Info", 7, &gSettingFileInfo, DrawNothing, nullptr},
    {"Observing List", 8, &gObservingList, DrawNothing, nullptr},
    {"Telescope", 9, &gTelescopePanel, DrawNothing, nullptr},
    {"Sky Chart Legend", 0, &gLegendWindow, DrawNothing, nullptr},
    {"Chart Status", 0, &gChartStatus, DrawNothing, nullptr},
    {"Picture Gallery", 0, &gPictureGallery, DrawNothing, nullptr},
    {"Image", 0, &gImageWindow, DrawNothing, nullptr},
    {"Information", 0, &gInfoWindow, DrawNothing, nullptr},
    {"Binary Star Orbits", 0, &gBinaryOrbitsWindow, DrawNothing, nullptr},
    {"Satellite Map", 0, &gSatelliteMapWindow, DrawNothing, nullptr},
    {"The Solar Neighborhood", 0, &gNeighborhoodWindow, DrawNothing, nullptr},
    {"Redshift Distribution", 0, &gRedshiftWindow, DrawNothing, nullptr},
};
int gCount = [] {
    int n = 0;
    while (n < kMaxToolWindows && kTable[n].title) ++n;
    return n;
}();

// The rows in use.
struct CRows {
    CToolWindow *first, *last;
    CToolWindow *begin() const { return first; }
    CToolWindow *end() const { return last; }
};
CRows Rows() { return {kTable, kTable + gCount}; }

// Window definitions of the tool windows, by title order above (panels use 40,
// the Planet Panel 39).
SInt16 DefinitionOf(const CToolWindow &t)
{
    const char *s = t.title;
    if (s == kTable[9].title || s == kTable[10].title) return 4;
    if (s == kTable[11].title || s == kTable[13].title) return 0;
    return 8;
}

}  // namespace

const CToolWindow *ToolWindowTable(int *count)
{
    *count = gCount;
    return kTable;
}

bool AddToolWindow(const char *title, WindowPtr *window)
{
    if (!title || !window || gCount >= kMaxToolWindows) return false;
    for (const CToolWindow &t : Rows())
        if (t.window == window) return true;
    kTable[gCount++] = CToolWindow{title, 0, window, DrawNothing, nullptr};
    return true;
}

void CreateToolWindows()
{
    SInt16 offset = 0;
    for (const CToolWindow &t : Rows()) {
        Rect r = t.bounds;
        if (EmptyRect(&r))
            SetRect(&r, SInt16(60 + offset), SInt16(80 + offset), SInt16(480 + offset), SInt16(320 + offset));
        offset = SInt16((offset + 12) % 120);
        if (t.panel) {
            *t.window = NewFloatingWindow(&r, t.title, t.panel == 5 ? 1 : 0);
            SetPanelWindow(t.panel, *t.window);
        } else {
            *t.window = NewInfoWindow(&r, t.title, DefinitionOf(t));
        }
    }
}

void SetToolWindowRoutines(WindowPtr *window, void (*update)(), void (*click)(Point), void (*zoom)(SInt16),
                           const Rect *bounds)
{
    for (CToolWindow &t : Rows()) {
        if (t.window != window) continue;
        if (update) t.update = update;
        if (click) t.click = click;
        if (zoom) t.zoom = zoom;
        if (bounds) t.bounds = *bounds;
    }
}

void SetToolWindowActivate(WindowPtr *window, void (*activate)(int))
{
    for (CToolWindow &t : Rows())
        if (t.window == window && activate) t.activate = activate;
}

void SetToolWindowCommand(WindowPtr *window, SInt16 menu, SInt16 item, bool needsCharts, const char *printTitle)
{
    for (CToolWindow &t : Rows()) {
        if (t.window != window) continue;
        t.menu = menu;
        t.item = item;
        t.needsCharts = needsCharts;
        t.printTitle = printTitle;
    }
}

const CToolWindow *ToolWindowOfMenuItem(SInt16 menu, SInt16 item)
{
    if (item <= 0) return nullptr;
    for (const CToolWindow &t : Rows())
        if (t.menu == menu && t.item == item) return &t;
    return nullptr;
}

void ApplyToolWindowSizes()
{
    for (const CToolWindow &t : Rows())
        if (t.zoom && *t.window) t.zoom(0);
}

const CToolWindow *FindToolWindow(WindowPtr w)
{
    if (!w) return nullptr;
    for (const CToolWindow &t : Rows())
        if (*t.window == w) return &t;
    return nullptr;
}

bool ToolWindowIsDrawn(WindowPtr w)
{
    const CToolWindow *t = FindToolWindow(w);
    return t && t->update && t->update != DrawNothing;
}
