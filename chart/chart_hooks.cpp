// The chart's role tables.
#include "chart/chart_hooks.h"

namespace {
ChartHooks gHooks{};
TimeControlRole gTimeControl{};
PanelsRole gPanels{};
}

void SetChartHooks(const ChartHooks &hooks) { gHooks = hooks; }
const ChartHooks &GetChartHooks() { return gHooks; }
void RegisterTimeControlRole(const TimeControlRole &role) { gTimeControl = role; }
const TimeControlRole &GetTimeControlRole() { return gTimeControl; }
void RegisterPanelsRole(const PanelsRole &role) { gPanels = role; }
const PanelsRole &GetPanelsRole() { return gPanels; }
