// The panels' start-up: registers the time control and the panels the chart's
// commands open (chart/chart_hooks.h), the label commands' neighbours and the
// orbit table's counts and colours. The main program calls it once, after the
// global records exist.
#pragma once

void StartPanels();
