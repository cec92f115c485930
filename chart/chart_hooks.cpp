// The chart's hook table.
#include "chart/chart_hooks.h"

namespace {
ChartHooks gHooks{};
}

void SetChartHooks(const ChartHooks &hooks) { gHooks = hooks; }
const ChartHooks &GetChartHooks() { return gHooks; }
