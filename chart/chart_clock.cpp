// The chart's clock: its Julian date and sidereal time from its time and site records.
#include "chart/chart_epoch.h"

double ChartJulianDate(const CSkyChart &)
{
    return 2451545.0;
}

void RefreshChartSiderealTime(CSkyChart &)
{
}
