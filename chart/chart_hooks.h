// What the chart needs of the subsystems above it (telescope control, the
// panels, the menus), filled in once at start-up by app/program_hooks. Each
// entry may stay null: the chart then behaves as with no telescope, no Time
// Panel and no menu bar (the chart tests run so).
#pragma once

#include "toolbox/mactypes.h"

struct CSkyChart;

struct ChartHooks {
    bool (*telescopeOn)();                                   // telescope/connection: a telescope is connected
    bool (*telescopePosition)(SInt32 &ra, SInt32 &dec);      // telescope/connection: where it points, false when off
    // telescope/connection: compass azimuth and altitude (microdegrees) through the front chart, false when off
    bool (*telescopeViewPosition)(SInt32 &azimuth, SInt32 &altitude);
    void (*telescopeDoubleClick)();                          // telescope/connection: slew on a double-click if set up so
    bool (*moveTelescope)(SInt16 arrowKey);                  // telescope/connection: an arrow key moves the telescope
    void (*drawTelescopeOverlay)(CSkyChart *chart);          // telescope/telescope_overlay: the finder outlines
    void (*timeStepOnce)(SInt16 direction);                  // panels/time_panel: one time step back or on
    void (*timeStartStop)(SInt16 code);                      // panels/time_panel: animation start/stop keys
    void (*applyViewPreset)(SInt16 item);                    // panels/view_presets: N, E, S, W views
    void (*coordinateDialog)(SInt16 mode);                   // panels: the chart-centre dialog ("Set..." of the field pop-up)
    void (*layerOptions)(SInt16 layerBit);                   // panels, chart dialogs: a layer button's double-click
    // panels/observing_list: the listed objects' positions (up to max), their count
    int (*observingListPositions)(SInt32 *ra, SInt32 *dec, int max);
    void (*openMagnitudeLimits)(SInt16 mode);                // panels/magnitude_limits_dialog: 1 stars, 2 deep sky
};

void SetChartHooks(const ChartHooks &hooks);
const ChartHooks &GetChartHooks();
