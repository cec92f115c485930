// Visibility times asked of a chart: its place, time, epoch and solar system
// handed to the engine's searches.
#include "chart/chart_visibility.h"

#include <cstdlib>

#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/coordinate_systems.h"
#include "engine/observer_site.h"

CVisibilitySky ChartVisibilitySky(const CSkyChart &c)
{
    CVisibilitySky sky;
    sky.time = c.time;
    sky.searchTime = c.searchTime;
    sky.site = c.site;
    sky.latitude = c.viewLatitude;
    sky.solarSystem = c.solarSystem;
    return sky;
}

bool IsAboveHorizon(const CSkyChart &c, int32_t ra, int32_t dec)
{
    int32_t azm, alt;
    RADecToAltAz(c, ra, dec, azm, alt);
    return alt > 0;
}

bool IsBodyAboveHorizon(const CSkyChart &c, int body)
{
    int32_t ra, dec;
    if (!ChartBodyRaDec(c, body, ra, dec)) return false;
    return IsAboveHorizon(c, ra, dec);
}

int32_t TransitAltitudeTenths(const CSkyChart &c, int32_t dec, int32_t depression)
{
    return TransitAltitudeTenths(c.viewLatitude, dec, depression);
}

bool IsCircumpolar(const CSkyChart &c, int32_t dec, int32_t depression)
{
    return IsCircumpolar(c.viewLatitude, dec, depression);
}

double MonthOfSunAtLongitude(const CSkyChart &c, int32_t ra, int32_t dec)
{
    int32_t lon, lat;
    RADecToEcliptic(c, ra, dec, lon, lat);
    return MonthOfSunAtEclipticLongitude(lon);
}

int32_t MidnightTransitDate(const CSkyChart &c, int32_t ra)
{
    return MidnightTransitDate(c.time ? c.time->Jday : 2451545, ra);
}

void ComputeRiseSetDay(CSkyChart &c, int body, int32_t ra, int32_t dec, CRiseSetDay &day)
{
    ComputeAltitudeDay(c, body, ra, dec, StandardDepressionForBody(body), 0, day);
}

void ComputeAltitudeDay(CSkyChart &c, int body, int32_t ra, int32_t dec, int32_t depression, int dayOffset,
                        CRiseSetDay &day)
{
    // A fixed object is searched at its place of date.
    if (!(body >= 0 && c.solarSystem)) DateRaDecFromChart(c, ra, dec);
    if (ComputeAltitudeDay(ChartVisibilitySky(c), body, ra, dec, depression, dayOffset, day)) {
        RefreshChartSiderealTime(c);
        ComputeHorizonMatrix(c);
    }
}

int32_t SunEveningCrossing(CSkyChart &c, int32_t depression, int32_t sunset)
{
    return SunEveningCrossing(ChartVisibilitySky(c), depression, sunset);
}

int32_t SunMorningCrossing(CSkyChart &c, int32_t depression, int32_t sunrise)
{
    return SunMorningCrossing(ChartVisibilitySky(c), depression, sunrise);
}

void GeocentricPlaceOfDate(const CSkyChart &c, int body, double v[3])
{
    v[0] = v[1] = v[2] = 0;
    if (!c.solarSystem) return;
    GeocentricPlaceOfDate(*c.solarSystem, c.site && c.site->kind == SITE_SURFACE, body, v);
}

void ComputeRiseSetDayFor(CSkyChart &c, int body, CRiseSetDay &day)
{
    int32_t ra, dec;
    if (!ChartBodyRaDec(c, body, ra, dec)) {
        day = CRiseSetDay();
        return;
    }
    ComputeRiseSetDay(c, body, ra, dec, day);
}

void ComputeRiseSet(CSkyChart &c, int body, int32_t ra, int32_t dec, int32_t &rise, int32_t &transit, int32_t &set)
{
    CRiseSetDay day;
    ComputeRiseSetDay(c, body, ra, dec, day);
    rise = day.riseCount ? day.rise[0] : -1;
    transit = day.transitCount ? day.transit[0] : -1;
    set = day.setCount ? day.set[0] : -1;
}

void ComputeRiseSetFor(CSkyChart &c, int body, int32_t &rise, int32_t &transit, int32_t &set)
{
    int32_t ra, dec;
    if (!ChartBodyRaDec(c, body, ra, dec)) {
        rise = transit = set = -1;
        return;
    }
    ComputeRiseSet(c, body, ra, dec, rise, transit, set);
}

int32_t RisingAzimuthDegrees(const CSkyChart &c, int32_t dec) { return RisingAzimuthDegrees(c.viewLatitude, dec); }

int32_t StepChartDays(CSkyChart &c, int32_t days)
{
    if (!c.time) return 0;
    CJulianTime *own = c.time;
    // The Sun's altitude at the chart time, from a fresh Sun.
    ChartSetSiteAndRecompute(c, 0, false);
    ChartUpdateSunAltAz(c);
    const int32_t start = c.sunAltitude;
    CJulianTime scratch;
    CJulianTime &search = c.searchTime ? *c.searchTime : scratch;
    search = *own;
    TimeAdd(search, days, 0);
    c.time = &search;
    auto measure = [&] {
        ChartSetSiteAndRecompute(c, 0, false);
        ChartUpdateSunAltAz(c);
        return std::llabs(int64_t(c.sunAltitude) - start);
    };
    int64_t diff = measure();
    int64_t moved = int64_t(days) * 86400;
    int32_t step = 120;
    int improving = 0;
    for (int n = 0; diff > 10000 && n < 32; ++n) {
        TimeAdd(search, 0, step);
        moved += step;
        const int64_t now = measure();
        if (now >= diff) {
            // Past the best time: turn back, and take shorter steps once
            // the walk has come closer at least once since the last halving.
            step = -step;
            if (improving >= 1 && std::abs(step) > 2) {
                step /= 2;
                improving = 0;
            }
        } else {
            ++improving;
        }
        diff = now;
    }
    c.time = own;
    ChartSetSiteAndRecompute(c, 0, false);
    ChartUpdateSunAltAz(c);
    if (moved > INT32_MAX) return INT32_MAX;
    if (moved < INT32_MIN) return INT32_MIN;
    return int32_t(moved);
}
