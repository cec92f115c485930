// The chart's role tables.
#include "chart/chart_hooks.h"

namespace {
ChartHooks gHooks{};
TimeControlRole gTimeControl{};
ChartPanelsRole gPanels{};
}

void SetChartHooks(const ChartHooks &hooks) { gHooks = hooks; }
const ChartHooks &GetChartHooks() { return gHooks; }
void RegisterTimeControlRole(const TimeControlRole &role) { gTimeControl = role; }
const TimeControlRole &GetTimeControlRole() { return gTimeControl; }
void RegisterChartPanelsRole(const ChartPanelsRole &role) { gPanels = role; }
const ChartPanelsRole &GetChartPanelsRole() { return gPanels; }
