#include "catalog/binary_star_centre.h"

#include "catalog/variable_double_layers.h"
#include "chart/chart_time.h"

namespace {

SInt32 gPending = -1;

}  // namespace

void SetPendingBinaryStar(SInt32 doubleStarIndex) { gPending = doubleStarIndex; }

void CenterChartOnBinaryStar(CSkyChart &c)
{
    SInt32 ra = 0, dec = 0;
    if (gPending >= 0 && GetDoubleStarRaDec(gPending, ra, dec)) ChartSetCenterAndRecompute(c, ra, dec);
}
