// The panels' start-up: registers the time control and the panels the chart's
// commands open (chart/chart_hooks.h). The main program calls it once, after
// the global records exist.
#pragma once

void StartPanels();
