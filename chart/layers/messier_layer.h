// The Messier layer on a chart: labels, identify and the layer's switches.
#pragma once

#include "chart/chart_options.h"
#include "chart/sky_chart.h"

void DrawMessierLabels(CSkyChart &c);
// The Messier dialog's OK: the layer bit, the Messier word rebuilt from the
// four boxes, and the labels turned on when numbers or names are wanted.
void ApplyMessierChoices(CChartOptions &o, bool show, bool images, bool numbers, bool famous);
// Identify: every Messier object near the chart's click point, as deep-sky
// candidates (class 80, the record number).
void ListMessierNear(CSkyChart &c);
