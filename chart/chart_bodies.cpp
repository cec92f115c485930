// The chart's solar system and its bodies as plain discs.
#include "chart/chart_bodies.h"

#include <cmath>
#include <new>

#include "chart/chart_epoch.h"
#include "chart/coordinate_systems.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "engine/body_tables.h"
#include "engine/julian_time.h"
#include "engine/solar_system.h"
#include "engine/observer_site.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"

void ChartCreateSolarSystem(CSkyChart &c)
{
    if (!c.site || !c.time) return;
    auto *ss = new (std::nothrow) CSolarSystem;
    if (!ss) return;
    if (!InitSolarSystem(*ss, c.site, c.time, c.target ? c.target->bytes.data() : nullptr)) {
        delete ss;
        return;
    }
    c.solarSystem = ss;
    // Twice, so that the light times settle.
    SolarSystemSetTimeTwice(*ss, 0xFFFF, 0xFFFF);
}

void ChartFreeSolarSystem(CSkyChart &c)
{
    if (!c.solarSystem) return;
    FreeSolarSystem(*c.solarSystem);
    delete c.solarSystem;
    c.solarSystem = nullptr;
}

void ChartRecomputeSolarSystem(CSkyChart &c)
{
    if (!c.solarSystem) return;
    SolarSystemSetTimePtr(*c.solarSystem, c.time);
    SolarSystemSetTime(*c.solarSystem, 0xFFFF, 0xFFFF);
    if (c.time) c.LST = c.time->LST;
}

bool ChartBodyRaDec(const CSkyChart &c, int body, int32_t &ra, int32_t &dec)
{
    if (!c.solarSystem || body < 0 || body > 10) return false;
    GetBodyRaDecMicro(*c.solarSystem, body, ra, dec);
    ChartRaDecFromDate(c, ra, dec);
    return true;
}

bool ChartBodyDirection(const CSkyChart &c, int body, Vec3 &d)
{
    if (!c.solarSystem || body < 0 || body > BODY_SHADOW) return false;
    const CSphericalVector &v = c.solarSystem->bodies[size_t(body)].direction;
    d = ChartFromDate(c, Vec3{v.x, v.y, v.z});
    return true;
}

bool ChartMoonRaDec(const CSkyChart &c, int moon, int32_t &ra, int32_t &dec)
{
    if (!c.solarSystem || moon < 0 || moon >= MOON_COUNT) return false;
    GetMoonRaDecMicro(*c.solarSystem, moon, ra, dec);
    ChartRaDecFromDate(c, ra, dec);
    return true;
}

double BodyApparentRadiusPixels(const CSkyChart &c, int body, double factor)
{
    if (!c.solarSystem || body < 0 || body > 10) return 0;
    const double d = c.solarSystem->bodies[size_t(body)].direction.radius;
    if (!(d > 0)) return 0;
    const double D = body == 10 ? 3474.8 : planetInfoTable[size_t(body)].diameter;
    const double rho = D * factor / 149597870.0 / (2 * d);
    switch (c.viewProjection) {
    case PROJ_SINUSOIDAL: return (c.viewHeight / 180.0 + c.viewWidth / 360.0) * rho * 57.29577951308232 / 2;
    case PROJ_MAP360:
        return (c.viewHeight / 180.0 + c.viewWidth / 360.0) * double(c.viewSkmax) / c.skale360 * rho *
               57.29577951308232 / 2;
    default: return rho * 1024000000.0 / c.viewRskale;
    }
}

void DrawChartBodies(CSkyChart &c)
{
    if (!c.solarSystem || !c.target || !c.options) return;
    if (!(OptionWord(*c.options, OPT_LAYERS) & LAYER_PLANETS)) return;
    // Far bodies first, so that the Moon and the Sun cover what lies behind them.
    int order[11];
    for (int i = 0; i < 11; ++i) order[i] = i;
    for (int i = 0; i < 11; ++i)
        for (int j = i + 1; j < 11; ++j)
            if (c.solarSystem->bodies[size_t(order[j])].direction.radius >
                c.solarSystem->bodies[size_t(order[i])].direction.radius)
                std::swap(order[i], order[j]);
    for (int k = 0; k < 11; ++k) {
        const int body = order[k];
        if (body == 3) continue;  // the Earth, from its surface
        if (!(TargetWord(*c.target, 4 * body) & 0x1)) continue;
        int32_t ra, dec;
        if (!ChartBodyRaDec(c, body, ra, dec)) continue;
        Vec3 d = VectorFromMicro(ra, dec);
        int32_t h, v;
        if (!ProjectDirection(c, d, h, v)) continue;
        const double R = BodyApparentRadiusPixels(c, body, 1.0);
        int32_t r = int32_t(std::lround(R));
        if (r < 2) r = body == 0 || body == 10 ? 3 : 2;
        if (r > 2000) r = 2000;
        RGBColor colour;
        GetColorEntry(&colour, body == 0 ? SInt16(21) : SInt16(120 + body));
        RGBForeColor(&colour);
        Rect disc;
        SetRect(&disc, SInt16(h - r), SInt16(v - r), SInt16(h + r + 1), SInt16(v + r + 1));
        PaintOval(&disc);
    }
}

void ChartUpdateSunAltAz(CSkyChart &c)
{
    SInt32 ra = 0, dec = -90000000;
    if (!ChartBodyRaDec(c, 0, ra, dec)) {
        c.sunAzimuth = 0;
        c.sunAltitude = -90000000;
        return;
    }
    RADecToAltAz(c, ra, dec, c.sunAzimuth, c.sunAltitude);
}

namespace {

constexpr double KM_PER_AU = 149597870.0;

// Diameter in km: the body table for the Sun to Pluto, the moon table's Moon.
double BodyDiameterKm(int i)
{
    if (i == BODY_MOON) return std::fabs(double(GetMoonInfo(1).diameter));
    if (i < 0 || i > BODY_PLUTO) return 0;
    return planetInfoTable[size_t(i)].diameter;
}

Vec3 Helio(const CSolarSystem &ss, int i)
{
    const double *p = GetBodyHelioXYZ(ss, i);
    return {p[0], p[1], p[2]};
}

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

}  // namespace

double BodyDistance(const CSolarSystem &ss, int i)
{
    if (i < 0 || i > BODY_SHADOW) return 0;
    return ss.bodies[size_t(i)].direction.radius;
}

double BodyHeliocentricDistance(const CSolarSystem &ss, int i)
{
    if (i < 0 || i > BODY_SHADOW) return 0;
    const Vec3 h = Helio(ss, i);
    return Length(h[0], h[1], h[2]);
}

double BodyAngularSize(const CSolarSystem &ss, int i)
{
    const double d = BodyDistance(ss, i);
    return d > 0 ? BodyDiameterKm(i) / KM_PER_AU / d : 0;
}

int32_t BodyPhaseAngle(const CSolarSystem &ss, int i)
{
    if (i <= 0 || i > BODY_MOON) return 0;
    // Seen from the body: the Sun at minus its heliocentric vector (the Moon's
    // Sun is the Earth's), the observer at the observer's minus the body's.
    const Vec3 h = Helio(ss, i);
    const Vec3 sun = i == BODY_MOON ? Helio(ss, BODY_EARTH) : h;
    const Vec3 toSun = {-sun[0], -sun[1], -sun[2]};
    const Vec3 toObserver = {ss.observer.x - h[0], ss.observer.y - h[1], ss.observer.z - h[2]};
    const double a = Length(toSun[0], toSun[1], toSun[2]), b = Length(toObserver[0], toObserver[1], toObserver[2]);
    if (!(a > 0) || !(b > 0)) return 0;
    double k = (toSun[0] * toObserver[0] + toSun[1] * toObserver[1] + toSun[2] * toObserver[2]) / (a * b);
    k = k > 1 ? 1 : (k < -1 ? -1 : k);
    return RoundToLong(std::acos(k) * 1800.0 / 3.141592653589793);
}

double IlluminatedFraction(int32_t p) { return (1 + std::cos(p * 3.141592653589793 / 1800.0)) / 2; }

double BodyPositionAngle(const CSolarSystem &ss, int i)
{
    const Vec3 h = Helio(ss, i);
    return std::atan2(h[1] - ss.observer.y, h[0] - ss.observer.x);
}

int32_t ChartSeparationFromSun(const CSolarSystem &ss, int32_t ra, int32_t dec)
{
    int32_t sra, sdec;
    GetBodyRaDecMicro(ss, BODY_SUN, sra, sdec);
    return SeparationMicro(ra, dec, sra, sdec);
}

int32_t BodyMagnitude(const CSolarSystem &ss, int i)
{
    if (i < 0 || i > BODY_MOON) return 0;
    const double d = BodyDistance(ss, i), r = BodyHeliocentricDistance(ss, i);
    if (!(d > 0)) return 0;
    const double phase = BodyPhaseAngle(ss, i) * 0.1;
    const double k = IlluminatedFraction(BodyPhaseAngle(ss, i));
    const double rd = r * d > 0 ? std::log10(r * d) : 0;
    const double K = i <= BODY_PLUTO ? planetInfoTable[size_t(i)].absMagnitude : 0;
    const double dark = k > 0 ? -2.5 * std::log10(k) : 0;
    double m;
    switch (i) {
    case BODY_SUN: m = 5 * std::log10(d) - 26.7; break;
    case 1: m = 5 * rd + 1.16 + (phase - 50) * (0.02838 + 0.0001023 * (phase - 50)); break;
    // The last term is in i squared, as the published formula has it.
    case 2: m = 5 * rd + K + 0.0009 * phase + 0.00024 * phase * phase - 0.00000065 * phase * phase; break;
    case 4: m = 5 * rd + K + 0.0149 * phase; break;
    case BODY_MOON: m = 5 * rd + 0.21 + dark; break;
    default: m = 5 * rd + K + dark; break;
    }
    return RoundToLong(m * 100);
}

bool ChartIsInsideBody(const CSkyChart &c, int i)
{
    if (!c.solarSystem || !c.site || SiteIsOnSurface(*c.site) || i < 0 || i > BODY_MOON) return false;
    int32_t percent = c.target ? TargetInt(*c.target, 400 + 4 * i) : 100;
    percent = PinLong(percent, 100, 100000);
    const double radius = BodyDiameterKm(i) / 2 / KM_PER_AU * percent / 100.0;
    return BodyDistance(*c.solarSystem, i) <= radius;
}

void OffsetFromSite3(const CSolarSystem &ss, double x, double y, double z, CSphericalVector &out)
{
    VectorSetXYZ(out, x - ss.observer.x, y - ss.observer.y, z - ss.observer.z);
    VectorRotateX(out, ss.obliquity);
    VectorXYZToPolar(out);
}

void OffsetFromSite2(const CSolarSystem &ss, double x, double y, CSphericalVector &out)
{
    OffsetFromSite3(ss, x, y, 0, out);
}

double BodyRecordDistanceFrom(const CSolarSystem &ss, const CSphericalVector &v)
{
    return DistanceFromPoint(ss, v.x, v.y, v.z);
}

double DistanceFromPoint(const CSolarSystem &ss, double x, double y, double z)
{
    return Length(x - ss.observer.x, y - ss.observer.y, z - ss.observer.z);
}
