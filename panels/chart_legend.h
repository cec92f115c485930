// The Sky Chart Legend: the chart's own symbols for the Sun, Moon, planets and
// orbit objects, its star discs by magnitude with the star markers, and the
// deep-sky symbols by type.
#pragma once

void CreateLegendWindow();
void UpdateLegendWindow();
void DrawChartLegend();
