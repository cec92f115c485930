// Visibility times: rise, transit and set searches and the other questions
// about when and where an object stands in the sky of a place and time.
#include "engine/visibility_times.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <cstdlib>

#include "engine/angles.h"
#include "engine/calendar.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/delta_t.h"
#include "engine/moon.h"
#include "engine/precession.h"
#include "engine/solar_system.h"

namespace {

constexpr double kRadToMicro = 57295779.51308232;
constexpr double kMicroToRad = 1.0 / kRadToMicro;
constexpr double kTwoPi = 6.283185307179586;
// The sky turns 360 degrees in one sidereal day: radians per second of time.
constexpr double kSiderealRate = kTwoPi * 1.0027379093507951 / 86400.0;
constexpr double kDay = 86400.0;

int32_t SiteLongitude(const CVisibilitySky &sky) { return sky.site ? sky.site->longitude : 0; }

double Wrap(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a > M_PI) a -= kTwoPi;
    else if (a <= -M_PI) a += kTwoPi;
    return a;
}

// The object through one local day: its geocentric place of date at a few
// moments (a fixed direction for a star), interpolated between them, and the
// observer turning with the sky. Seconds count from local midnight.
struct CDaySky {
    int nodes = 1;
    double step = kDay;
    double geo[5][3] = {};
    bool fixed = true;
    double observerRadius = 0;  // AU; the observer stands this far from the Earth's centre
    double lst0 = 0;            // sidereal time at local midnight, radians
    double sinLat = 0, cosLat = 1;
    double h0 = 0;  // the standard altitude, radians
};

void GeoAt(const CDaySky &d, double t, double v[3])
{
    if (d.nodes == 1) {
        for (int k = 0; k < 3; ++k) v[k] = d.geo[0][k];
        return;
    }
    // Lagrange through the equally spaced moments.
    const double x = t / d.step;
    double w[5];
    for (int i = 0; i < d.nodes; ++i) {
        double p = 1;
        for (int j = 0; j < d.nodes; ++j)
            if (j != i) p *= (x - j) / double(i - j);
        w[i] = p;
    }
    for (int k = 0; k < 3; ++k) {
        double s = 0;
        for (int i = 0; i < d.nodes; ++i) s += w[i] * d.geo[i][k];
        v[k] = s;
    }
}

struct CTopo {
    double hourAngle, dec, alt;  // radians; the hour angle in (-pi, pi]
};

// The body's direction from the observer at t, and the local sidereal time.
double TopocentricAt(const CDaySky &d, double t, double v[3])
{
    GeoAt(d, t, v);
    const double lst = d.lst0 + kSiderealRate * t;
    if (!d.fixed && d.observerRadius > 0) {
        v[0] -= d.observerRadius * d.cosLat * std::cos(lst);
        v[1] -= d.observerRadius * d.cosLat * std::sin(lst);
        v[2] -= d.observerRadius * d.sinLat;
    }
    return lst;
}

CTopo TopoAt(const CDaySky &d, double t)
{
    double v[3];
    const double lst = TopocentricAt(d, t, v);
    CTopo p;
    p.dec = std::atan2(v[2], std::hypot(v[0], v[1]));
    p.hourAngle = Wrap(lst - std::atan2(v[1], v[0]));
    const double s = d.sinLat * std::sin(p.dec) + d.cosLat * std::cos(p.dec) * std::cos(p.hourAngle);
    p.alt = std::asin(std::clamp(s, -1.0, 1.0));
    return p;
}

// The hour angle alone, for the transit searches.
double HourAngleAt(const CDaySky &d, double t)
{
    double v[3];
    const double lst = TopocentricAt(d, t, v);
    return Wrap(lst - std::atan2(v[1], v[0]));
}

double AboveStandard(const CDaySky &d, double t) { return TopoAt(d, t).alt - d.h0; }

// Azimuth from north in tenths of a degree.
int32_t AzimuthTenths(const CDaySky &d, const CTopo &p)
{
    const double a = std::atan2(std::sin(p.hourAngle), std::cos(p.hourAngle) * d.sinLat - std::tan(p.dec) * d.cosLat);
    double deg = a * 57.29577951308232 + 180.0;
    int32_t tenths = RoundToLong(deg * 10);
    if (tenths >= 3600) tenths -= 3600;
    if (tenths < 0) tenths += 3600;
    return tenths;
}

// A root of g between a and b, where g changes sign, by false position with
// the Illinois correction, until the time moves less than a second.
template <class G>
double Root(G g, double a, double b, double ga, double gb)
{
    int side = 0;
    double t = a;
    for (int n = 0; n < 60; ++n) {
        const double next = gb != ga ? b - gb * (b - a) / (gb - ga) : 0.5 * (a + b);
        const double moved = std::fabs(next - t);
        t = next;
        const double gt = g(t);
        if ((gt < 0) == (ga < 0)) {
            a = t;
            ga = gt;
            if (side == -1) gb *= 0.5;
            side = -1;
        } else {
            b = t;
            gb = gt;
            if (side == 1) ga *= 0.5;
            side = 1;
        }
        if (moved < 1.0 && n > 0) break;
        if (b - a < 0.5) break;
    }
    return t;
}

// The moment near t at which the altitude is greatest or least, by parabolas
// through shrinking triples of samples.
double Extremum(const CDaySky &d, double t)
{
    for (double delta : {1200.0, 240.0, 30.0, 4.0}) {
        const double fm = AboveStandard(d, t - delta), f0 = AboveStandard(d, t), fp = AboveStandard(d, t + delta);
        const double curve = fm - 2 * f0 + fp;
        if (curve == 0) continue;
        double offset = 0.5 * delta * (fm - fp) / curve;
        offset = std::clamp(offset, -delta, delta);
        t += offset;
    }
    return t;
}

// The last node of each body's last day: the first of the next day's search,
// when the next day is asked for (a report's table, a graph's year).
struct CNodeCache {
    bool valid = false;
    double tt = 0;  // days of TT since J2000
    int32_t lon = 0, lat = 0, kind = 0;
    double geo[3] = {};
    double observerRadius = 0;
};
CNodeCache gNodeCache[16];

double NodeKey(const CSolarSystem &ss, const CJulianTime &t)
{
    const int32_t correction = ss.ephemeris.settings ? TargetBlockWord(ss.ephemeris.settings, TARGET_TT_CORRECTION) : 0;
    return DaysSinceJ2000TT(t.Jday, t.Jtime, correction);
}

// What a body's recompute changes in the solar-system model, kept before a
// search and put back after it: the chart's sky exactly as it was, without
// computing it again.
struct CModelState {
    CSphericalVector observer, topocentric, earthForSun;
    double obliquity;
    int32_t jday, jtime;
    double previousObserver[3];
    std::array<CSphericalVector, 16> helio;
    std::array<CSphericalVector, MOON_COUNT> moonVectors;
    std::array<CBodyPosition, 16> bodies;
    std::array<CBodyPosition, MOON_COUNT> moons;
    CJulianTime *time;

    explicit CModelState(const CSolarSystem &ss)
        : observer(ss.observer), topocentric(ss.topocentric), earthForSun(ss.ephemeris.earthForSun),
          obliquity(ss.obliquity), jday(ss.ephemeris.jday), jtime(ss.ephemeris.jtime), helio(ss.ephemeris.bodies),
          moonVectors(ss.ephemeris.moons), bodies(ss.bodies), moons(ss.moons), time(ss.time)
    {
        for (int i = 0; i < 3; ++i) previousObserver[i] = ss.ephemeris.previousObserver[i];
    }
    void Restore(CSolarSystem &ss) const
    {
        ss.observer = observer;
        ss.topocentric = topocentric;
        ss.ephemeris.earthForSun = earthForSun;
        ss.obliquity = obliquity;
        ss.ephemeris.jday = jday;
        ss.ephemeris.jtime = jtime;
        for (int i = 0; i < 3; ++i) ss.ephemeris.previousObserver[i] = previousObserver[i];
        ss.ephemeris.bodies = helio;
        ss.ephemeris.moons = moonVectors;
        ss.bodies = bodies;
        ss.moons = moons;
        ss.time = time;
    }
};

int32_t LocalSeconds(double t) { return std::clamp(int32_t(std::lround(t)), 0, 86399); }

}  // namespace

int32_t TransitAltitudeTenths(int32_t lat, int32_t dec, int32_t depression)
{
    const int32_t phi = lat;
    // 90 degrees and the depression from the latitude: never rises.
    const int32_t limit = 90000000 + depression;
    if (phi >= 1 ? dec <= phi - limit : dec >= phi + limit) return 0;
    const int32_t t = phi >= 0 ? dec - phi + 90000000 : phi - dec + 90000000;
    SInt16 a = SInt16(RoundToLong(t * 1e-5));
    return FoldTenthsLatitude(a);
}

bool IsCircumpolar(int32_t lat, int32_t dec, int32_t depression)
{
    const int32_t phi = lat;
    const int32_t limit = 90000000 - depression;
    return phi < 1 ? dec < -limit - phi : dec > limit - phi;
}

int32_t OffsetBeyondRightAngle(int32_t value)
{
    const int32_t r = RoundToLong(value * 0.001);
    if (r > 500) return r - 90500;
    if (r < -500) return r + 90500;
    return 0;
}

double MonthOfSunAtEclipticLongitude(int32_t lon)
{
    double m = lon * 3.3333333333333334e-8 + 3.67;
    if (m >= 12.99) m -= 12;
    return m;
}

int32_t MidnightTransitDate(int32_t jday, int32_t ra)
{
    CJulianTime scratch;
    InitTime(scratch);
    scratch.Jday = jday;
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

int32_t StandardDepressionForBody(int body)
{
    return body == 0 || body == BODY_MOON ? DEPRESSION_SUN_MOON : DEPRESSION_STAR;
}

bool SameLocalDay(const CJulianTime &a, const CJulianTime &b)
{
    CJulianTime x = a, y = b;
    TimeAdd(x, 0, (x.zoneMinutes + x.dstMinutes + 720) * 60);
    TimeAdd(y, 0, (y.zoneMinutes + y.dstMinutes + 720) * 60);
    return x.Jday == y.Jday;
}

// Departs: the day is searched from the object's motion through it, not
// from the hour angle at the chart's time with a fixed number of
// corrections; that missed the events of a body that, at the chart's time,
// never crossed the horizon (the Moon at high latitudes) and left the Moon
// minutes off.
bool ComputeAltitudeDay(const CVisibilitySky &sky, int body, int32_t ra, int32_t dec, int32_t depression, int dayOffset,
                        CRiseSetDay &day)
{
    day = CRiseSetDay();
    if (!sky.time) return false;
    const CJulianTime *own = sky.time;
    CJulianTime scratch;
    CJulianTime &search = sky.searchTime ? *sky.searchTime : scratch;
    search = *own;
    TimeAdd(search, dayOffset, -TimeLocalSecondsOfDay(*own));
    const CJulianTime midnight = search;
    ComputeSiderealTime(search, SiteLongitude(sky));

    CDaySky d;
    d.lst0 = search.LST * kMicroToRad;
    const double lat = sky.latitude * kMicroToRad;
    d.sinLat = std::sin(lat);
    d.cosLat = std::cos(lat);
    d.h0 = -depression * kMicroToRad;
    const bool followed = body >= 0 && sky.solarSystem;
    bool recomputed = false;
    if (!followed) {
        // A fixed object at its place of date, for the sidereal time
        // measures the hour angle on the equator of date.
        const double a = ra * kMicroToRad, b = dec * kMicroToRad;
        d.geo[0][0] = std::cos(b) * std::cos(a);
        d.geo[0][1] = std::cos(b) * std::sin(a);
        d.geo[0][2] = std::sin(b);
    } else {
        // The body's place of date from the model at a few moments of the
        // day, turned back to the Earth's centre so that the observer's
        // turn with the sky can be put in at every instant. Over one day
        // the planets and the Sun keep to a straight enough path for its two
        // ends to do, the Moon to a parabola through three moments (against
        // the reference at 69.6 degrees north: 6 s and 4 s at most); the
        // last moment of one day is the first of the next.
        d.fixed = false;
        d.nodes = body == BODY_MOON ? 3 : 2;
        d.step = kDay / (d.nodes - 1);
        CSolarSystem &ss = *sky.solarSystem;
        const CObserverSite *site = sky.site;
        const bool surface = site && site->kind == SITE_SURFACE;
        CNodeCache &cache = gNodeCache[body];
        // Only bodies outside the Sun, the planets and the Moon go through a
        // recompute of the model, which is put back afterwards.
        std::optional<CModelState> before;
        for (int k = 0; k < d.nodes; ++k) {
            search = midnight;
            TimeAdd(search, 0, int32_t(k * d.step));
            const double key = NodeKey(ss, search);
            double v[3];
            if (k == 0 && cache.valid && cache.tt == key && site && cache.lon == site->longitude &&
                cache.lat == site->latitude && cache.kind == site->kind) {
                for (int i = 0; i < 3; ++i) v[i] = cache.geo[i];
                d.observerRadius = cache.observerRadius;
            } else if (body == BODY_MOON) {
                // The model's Moon is the lunar series at the moment, without
                // light time: taken straight from the series, without
                // moving every planetary moon with it.
                CSphericalVector m;
                ComputeMoonPosition(m, key / 36525.0);
                const double e = ObliquityOfDate(TimeGetJulianDate(search)) * 1e-6 * 0.017453292519943295;
                v[0] = m.x * AU_PER_KM;
                v[1] = (m.y * std::cos(e) - m.z * std::sin(e)) * AU_PER_KM;
                v[2] = (m.z * std::cos(e) + m.y * std::sin(e)) * AU_PER_KM;
                if (surface) {
                    const CSphericalVector &o = ss.topocentric;
                    d.observerRadius = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
                }
            } else if (body <= 9 && body != BODY_EARTH) {
                // The Sun and the planets as a recompute forms them, the
                // light time from the last moment's distance.
                double ecl[3];
                const double last =
                    k > 0 ? std::sqrt(d.geo[k - 1][0] * d.geo[k - 1][0] + d.geo[k - 1][1] * d.geo[k - 1][1] +
                                      d.geo[k - 1][2] * d.geo[k - 1][2])
                          : 0.0;
                GeocentricEclipticAt(body, key, last, ecl);
                const double e = ObliquityOfDate(TimeGetJulianDate(search)) * 1e-6 * 0.017453292519943295;
                v[0] = ecl[0];
                v[1] = ecl[1] * std::cos(e) - ecl[2] * std::sin(e);
                v[2] = ecl[2] * std::cos(e) + ecl[1] * std::sin(e);
                if (surface) {
                    const CSphericalVector &o = ss.topocentric;
                    d.observerRadius = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
                }
            } else {
                if (!before) before.emplace(ss);
                if (site) ComputeSiderealTime(search, site->longitude);
                SolarSystemSetTimePtr(ss, &search);
                SolarSystemUpdateBody(ss, body, false);
                GeocentricPlaceOfDate(ss, surface, body, v);
                if (surface) {
                    const CSphericalVector &o = ss.topocentric;
                    d.observerRadius = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
                }
            }
            for (int i = 0; i < 3; ++i) d.geo[k][i] = v[i];
            if (k == d.nodes - 1 && site) {
                cache.valid = true;
                cache.tt = key;
                cache.lon = site->longitude;
                cache.lat = site->latitude;
                cache.kind = site->kind;
                for (int i = 0; i < 3; ++i) cache.geo[i] = v[i];
                cache.observerRadius = d.observerRadius;
            }
        }
        if (before) {
            before->Restore(ss);
            recomputed = true;
        }
    }

    // Upper and lower transits from a walk of the hour angle in steps of two
    // hours (some 30 degrees), from two hours before the day to two after it.
    double transits[64];
    bool upper[64];
    int nTransits = 0;
    constexpr double kWalk = 7200.0;
    double h1 = HourAngleAt(d, -kWalk);
    for (int i = 0; i <= 13 && nTransits < 62; ++i) {
        const double a = (i - 1) * kWalk, b = i * kWalk;
        const double h2 = HourAngleAt(d, b);
        if (h1 < 0 && h2 >= 0 && h2 - h1 < M_PI) {
            transits[nTransits] = Root([&](double t) { return HourAngleAt(d, t); }, a, b, h1, h2);
            upper[nTransits++] = true;
        } else if (h1 > 0 && h2 < 0 && h1 - h2 > M_PI) {
            auto g = [&](double t) { return Wrap(HourAngleAt(d, t) - M_PI); };
            transits[nTransits] = Root(g, a, b, Wrap(h1 - M_PI), Wrap(h2 - M_PI));
            upper[nTransits++] = false;
        }
        h1 = h2;
    }
    for (int i = 0; i < nTransits; ++i) {
        if (!upper[i] || transits[i] < 0 || transits[i] >= kDay || day.transitCount >= kMaxDayEvents) continue;
        if (day.transitCount == 0) day.transitAltitude = RoundToLong(TopoAt(d, transits[i]).alt * 572.9577951308232);
        day.transit[day.transitCount++] = LocalSeconds(transits[i]);
    }

    // Between neighbouring extremes of altitude the object only climbs or
    // only sinks: each change of side of the standard altitude there is one
    // rise or one set.
    double edges[66];
    int nEdges = 0;
    edges[nEdges++] = 0;
    for (int i = 0; i < nTransits; ++i) {
        // Far from the standard altitude the transit itself splits the day
        // as well as the true extreme would; near it the extreme is found.
        const double t = std::fabs(AboveStandard(d, transits[i])) > 0.035 ? transits[i] : Extremum(d, transits[i]);
        if (t > 0 && t < kDay) edges[nEdges++] = t;
    }
    edges[nEdges++] = kDay;
    std::sort(edges, edges + nEdges);
    auto f = [&](double t) { return AboveStandard(d, t); };
    double fa = f(edges[0]);
    const bool upAtMidnight = fa >= 0;
    for (int i = 1; i < nEdges; ++i) {
        const double a = edges[i - 1], b = edges[i];
        const double fb = f(b);
        if ((fa < 0) != (fb < 0)) {
            const double t = Root(f, a, b, fa, fb);
            if (t < kDay) {
                const int32_t az = AzimuthTenths(d, TopoAt(d, t));
                if (fa < 0 && day.riseCount < kMaxDayEvents) {
                    if (day.riseCount == 0) day.riseAzimuth = az;
                    day.rise[day.riseCount++] = LocalSeconds(t);
                } else if (fa >= 0 && day.setCount < kMaxDayEvents) {
                    if (day.setCount == 0) day.setAzimuth = az;
                    day.set[day.setCount++] = LocalSeconds(t);
                }
            }
        }
        fa = fb;
    }
    if (day.riseCount == 0 && day.setCount == 0) {
        day.upAllDay = upAtMidnight;
        day.downAllDay = !upAtMidnight;
    }
    return recomputed;
}

void GeocentricPlaceOfDate(const CSolarSystem &ss, bool onSurface, int body, double v[3])
{
    v[0] = v[1] = v[2] = 0;
    if (body < 0 || body > 15) return;
    const CSphericalVector &p = ss.bodies[size_t(body)].direction;
    v[0] = p.x * p.radius;
    v[1] = p.y * p.radius;
    v[2] = p.z * p.radius;
    if (onSurface) {
        // The observer's offset, ecliptic to equatorial of date.
        const double e = ss.obliquity * 0.017453292519943295;
        const CSphericalVector &o = ss.topocentric;
        v[0] += o.x;
        v[1] += o.y * std::cos(e) - o.z * std::sin(e);
        v[2] += o.z * std::cos(e) + o.y * std::sin(e);
    }
}

int32_t RisingAzimuthDegrees(int32_t lat, int32_t dec)
{
    if (std::abs(lat) >= 89000001 || std::abs(dec) >= 89400001) return -1;
    const double q = SinMicro(dec) / CosMicro(lat);
    if (std::fabs(q) > 1) return -1;
    return RoundToLong(std::acos(q) * 57.29577951308232);
}

// The Sun is followed through the model, so its place is not asked for.
int32_t SunEveningCrossing(const CVisibilitySky &sky, int32_t depression, int32_t sunset)
{
    if (sunset < 0 || !sky.solarSystem) return kNoCrossing;
    for (int offset = 0; offset <= 1; ++offset) {
        CRiseSetDay day;
        ComputeAltitudeDay(sky, 0, 0, 0, depression, offset, day);
        for (int i = 0; i < day.setCount; ++i) {
            const int32_t t = day.set[i] + offset * 86400;
            if (t >= sunset) return t;
        }
    }
    return kNoCrossing;
}

int32_t SunMorningCrossing(const CVisibilitySky &sky, int32_t depression, int32_t sunrise)
{
    if (sunrise < 0 || !sky.solarSystem) return kNoCrossing;
    for (int offset = 0; offset >= -1; --offset) {
        CRiseSetDay day;
        ComputeAltitudeDay(sky, 0, 0, 0, depression, offset, day);
        for (int i = day.riseCount - 1; i >= 0; --i) {
            const int32_t t = day.rise[i] + offset * 86400;
            if (t <= sunrise) return t;
        }
    }
    return kNoCrossing;
}
