// Every layer of chart_layers.h now has its own file; nothing is left here.
#include "chart/chart_layers.h"






