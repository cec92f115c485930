// The chart centring the Binary Star Orbits window asks for; the records come
// from the double-star layer's open file.
#include "chart/binary_star_centring.h"

#include "catalog/variable_double_layers.h"
#include "chart/chart_time.h"

namespace {

SInt32 gPending = -1;

}  // namespace

void SetPendingBinaryStar(SInt32 doubleStarIndex) { gPending = doubleStarIndex; }

void CenterChartOnBinaryStar(CSkyChart &c)
{
    if (gPending < 0) return;
    SInt32 ra = 0, dec = 0;
    if (!GetDoubleStarRaDec(gPending, ra, dec)) return;
    ChartSetCenterAndRecompute(c, ra, dec);
}
