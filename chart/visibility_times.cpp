// Visibility times: rise, transit and set searches and the other questions
// about when and where an object stands in the chart's sky.
#include "chart/visibility_times.h"

#include <cmath>
#include <cstdlib>

#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/coordinate_systems.h"
#include "engine/angles.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/solar_system.h"

namespace {

constexpr double kRadToMicro = 57295779.51308232;
// One sidereal day in seconds, and its 360 degrees in microdegrees.
constexpr int32_t kSiderealDay = 86164;
constexpr double kSecondsPerMicro = 86164.0 / 360000000.0;

// The standard depression of the search in progress.
int32_t gStandardDepression = DEPRESSION_STAR;

int32_t SiteLongitude(const CSkyChart &c) { return c.site ? c.site->longitude : 0; }

// Seconds of sidereal time for an hour-angle change in microdegrees.
int32_t SiderealSeconds(int64_t micro) { return RoundToLong(double(micro) * kSecondsPerMicro); }

// Bodies whose motion the search follows: twice for the fast ones, once for
// Jupiter and Saturn; Uranus, Neptune and Pluto move too little to matter.
int Refinements(int body)
{
    if ((body >= 0 && body <= 4) || body == BODY_MOON) return 2;
    if (body == 5 || body == 6) return 1;
    return 0;
}

bool RecomputesBody(int body) { return body >= 0 && !(body >= 7 && body <= 9); }

// The chart's own time again, its sky and the body's state with it.
void RestoreChartTime(CSkyChart &c, CJulianTime *own, int body)
{
    c.time = own;
    ChartSetSiteAndRecompute(c, body, body == BODY_MOON);
}

}  // namespace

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

int32_t TransitAltitudeTenths(const CSkyChart &c, int32_t dec)
{
    const int32_t phi = c.viewLatitude;
    // 90 degrees and 34 minutes of refraction from the latitude: never rises.
    if (phi >= 1 ? dec <= phi - 90566667 : dec >= phi + 90566667) return 0;
    const int32_t t = phi >= 0 ? dec - phi + 90000000 : phi - dec + 90000000;
    SInt16 a = SInt16(RoundToLong(t * 1e-5));
    return FoldTenthsLatitude(a);
}

bool IsCircumpolar(const CSkyChart &c, int32_t dec)
{
    const int32_t phi = c.viewLatitude;
    return phi < 1 ? dec < -89433333 - phi : dec > 89433333 - phi;
}

int32_t OffsetBeyondRightAngle(int32_t value)
{
    const int32_t r = RoundToLong(value * 0.001);
    if (r > 500) return r - 90500;
    if (r < -500) return r + 90500;
    return 0;
}

double MonthOfSunAtLongitude(const CSkyChart &c, int32_t ra, int32_t dec)
{
    int32_t lon, lat;
    RADecToEcliptic(c, ra, dec, lon, lat);
    double m = lon * 3.3333333333333334e-8 + 3.67;
    if (m >= 12.99) m -= 12;
    return m;
}

int32_t MidnightTransitDate(const CSkyChart &c, int32_t ra)
{
    CJulianTime scratch;
    InitTime(scratch);
    scratch.Jday = c.time ? c.time->Jday : 2451545;
    scratch.Jtime = 43200;  // 0 h UT
    ComputeSiderealTime(scratch, 0);
    // 365.25 days for the 360 degrees by which midnight's sidereal time moves in a year.
    const int32_t days = int32_t((double(ra) - double(scratch.GreenST)) * 1.0145833333333335e-6);
    TimeAdd(scratch, days, 0);
    CCalendarDate date;
    TimeToCalendar(scratch, date);
    return date.month * 100 + date.day;
}

int32_t HourAngleForAltitude(int32_t dec, int32_t lat, int32_t depression)
{
    const double k = CosMicro(lat) * CosMicro(dec);
    if (std::fabs(k) <= 0) return -1;
    const double q = (SinMicro(depression) + SinMicro(lat) * SinMicro(dec)) / k;
    if (std::fabs(q) > 1) return -1;
    return int32_t(std::acos(-q) * kRadToMicro);
}

int32_t HourAngleForStdAltitude(int32_t dec, int32_t lat)
{
    return HourAngleForAltitude(dec, lat, gStandardDepression);
}

void SetStandardDepressionForBody(int body)
{
    gStandardDepression = body == 0 || body == BODY_MOON ? DEPRESSION_SUN_MOON : DEPRESSION_STAR;
}

bool SameLocalDay(const CJulianTime &a, const CJulianTime &b)
{
    CJulianTime x = a, y = b;
    TimeAdd(x, 0, (x.zoneMinutes + x.dstMinutes + 720) * 60);
    TimeAdd(y, 0, (y.zoneMinutes + y.dstMinutes + 720) * 60);
    return x.Jday == y.Jday;
}

int32_t RiseSetOnDay(CSkyChart &c, int body, int kind, int32_t offset, int32_t d0, int32_t h0)
{
    if (!c.time) return -1;
    if (h0 < 0 && kind != 0) return -1;  // never rises, or never sets
    CJulianTime *own = c.time;
    CJulianTime scratch;
    CJulianTime &search = c.searchTime ? *c.searchTime : scratch;
    search = *own;
    TimeAdd(search, 0, SiderealSeconds(int64_t(kind) * h0 + d0) + offset);
    ComputeSiderealTime(search, SiteLongitude(c));
    const int steps = c.solarSystem ? Refinements(body) : 0;
    if (steps > 0) {
        // The body moves while the sky turns: look again where it stands at
        // the time found, and correct the time by what is left of the hour angle.
        c.time = &search;
        for (int i = 0; i < steps; ++i) {
            ChartSetSiteAndRecompute(c, body, body == BODY_MOON);
            // Hour angles are of date: the model's place as it comes.
            int32_t ra, dec;
            GetBodyRaDecMicro(*c.solarSystem, body, ra, dec);
            const int32_t h = HourAngleForStdAltitude(dec, c.viewLatitude);
            int32_t d = ra - search.LST;
            NormalizeMicro180(d);
            if (h < 0 && kind != 0) {
                RestoreChartTime(c, own, body);
                return -1;
            }
            TimeAdd(search, 0, SiderealSeconds(int64_t(kind) * h + d));
            ComputeSiderealTime(search, SiteLongitude(c));
        }
        RestoreChartTime(c, own, body);
    }
    if (!SameLocalDay(search, *own)) return -1;
    return TimeLocalSecondsOfDay(search);
}

int32_t RiseSetAnyDay(CSkyChart &c, int body, int kind, int32_t d0, int32_t h0)
{
    for (int32_t offset : {-kSiderealDay, 0, kSiderealDay}) {
        const int32_t t = RiseSetOnDay(c, body, kind, offset, d0, h0);
        if (t >= 0) return t;
    }
    return -1;
}

void ComputeRiseSet(CSkyChart &c, int body, int32_t ra, int32_t dec, int32_t &rise, int32_t &transit, int32_t &set)
{
    rise = transit = set = -1;
    if (!c.time) return;
    SetStandardDepressionForBody(body);
    // The sidereal time measures the hour angle on the equator of date.
    DateRaDecFromChart(c, ra, dec);
    int32_t d0 = ra - c.LST;
    NormalizeMicro180(d0);
    const int32_t h0 = HourAngleForStdAltitude(dec, c.viewLatitude);
    rise = RiseSetAnyDay(c, body, -1, d0, h0);
    transit = RiseSetAnyDay(c, body, 0, d0, h0);
    set = RiseSetAnyDay(c, body, 1, d0, h0);
    if (RecomputesBody(body)) ChartSetSiteAndRecompute(c, body, body == BODY_MOON);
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

int32_t RisingAzimuthDegrees(const CSkyChart &c, int32_t dec)
{
    const int32_t lat = c.viewLatitude;
    if (std::abs(lat) >= 89000001 || std::abs(dec) >= 89400001) return -1;
    const double q = SinMicro(dec) / CosMicro(lat);
    if (std::fabs(q) > 1) return -1;
    return RoundToLong(std::acos(q) * 57.29577951308232);
}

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
