// The chart's clock: its Julian date and sidereal time from its time and site records.
#include "chart/chart_epoch.h"

#include "engine/julian_time.h"
#include "engine/observer_site.h"

double ChartJulianDate(const CSkyChart &c) { return c.time ? TimeGetJulianDate(*c.time) : 2451545.0; }

void RefreshChartSiderealTime(CSkyChart &c)
{
    if (!c.time || !c.site) return;
    ComputeSiderealTime(*c.time, c.site->longitude);
    c.LST = c.time->LST;
    c.viewLatitude = c.site->latitude;
}
