// The chart's role tables.
#include "chart/chart_hooks.h"

namespace {
// Keeps one copy of each role table, its entries null until a registration replaces the whole
// table.
TimeControlRole gTimeControl{};
PanelsRole gPanels{};
}  // namespace

void RegisterTimeControlRole(const TimeControlRole &role) { gTimeControl = role; }
const TimeControlRole &GetTimeControlRole() { return gTimeControl; }
void RegisterPanelsRole(const PanelsRole &role) { gPanels = role; }
const PanelsRole &GetPanelsRole() { return gPanels; }
