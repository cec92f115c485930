// The layers and services of subsystems that have not arrived yet: each draws
// nothing, so the render runs its whole order with what exists. An arriving
// layer removes its routine from here.
#include "chart/chart_layers.h"






