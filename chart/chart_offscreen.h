// The offscreen world a chart renders into: its own, of the main screen's
// size, or the shared world when memory is short.
#pragma once

struct CSkyChart;

// Makes the chart's world and fills in its depth, size and uses-shared flag.
// Without memory for one: the low-memory alert (texts 54 and 56), then the
// shared world at 1024 by 768.
void CreateChartOffscreen(CSkyChart &chart);
// After the screen grew beyond the chart's world: a chart with a world of its
// own gets one of the new screen's size (kept as it was when no memory is
// left for it).
void FitChartOffscreen(CSkyChart &chart);
