// The layers and services of subsystems that have not arrived yet: each draws
// nothing, so the render runs its whole order with what exists. An arriving
// layer removes its routine from here.
#include "chart/chart_layers.h"


void DrawMessierImages(CSkyChart &) {}
void DrawDeepSkyLayer(CSkyChart &, int32_t) {}
void DrawMessierOnlyLayer(CSkyChart &) {}
bool GSCAvailable() { return false; }
void DrawGscLayer(CSkyChart &, int32_t) {}
void PlotWS6Stars(CSkyChart &, int32_t) {}
void PlotWTS2Stars(CSkyChart &, int32_t) {}
void PlotVariableStars(CSkyChart &, int32_t) {}
void DrawDoubleStars(CSkyChart &, int32_t) {}
void DrawObservingListSymbols(CSkyChart &, int32_t) {}
void DrawUserDataObjects(CSkyChart &) {}
void DrawPictureFrames(CSkyChart &) {}
void DrawMessierLabels(CSkyChart &) {}
void DrawDeepSkyLabels(CSkyChart &) {}




void CenterChartOnBinaryStar(CSkyChart &) {}
