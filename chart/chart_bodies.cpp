// The chart's solar system and its bodies as plain discs.
#include "chart/chart_bodies.h"

#include <cmath>
#include <new>

#include "chart/chart_epoch.h"
#include "chart/coordinate_systems.h"
#include "chart/projections.h"
#include "chart/trails.h"
#include "chart/view_geometry.h"
#include "engine/body_tables.h"
#include "engine/julian_time.h"
#include "engine/solar_system.h"
#include "engine/observer_site.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"

// Makes, updates and frees the chart's solar system model and answers the chart's questions about
// the bodies in it. Creation attaches the model only once it has been initialised, so a null
// solarSystem means there is none, and the body, moon and orbit-object queries then return false
// or 0. Recomputing hands the model the chart's time record first, computes, and copies the
// sidereal time back to the chart. The model's places are of date, and the position queries turn
// them to the chart's epoch before returning them.
void ChartCreateSolarSystem(CSkyChart &c)
{
    if (!c.site || !c.time) return;
    auto *ss = new (std::nothrow) CSolarSystem;
    if (!ss) return;
    if (!InitSolarSystem(*ss, c.site, c.time, c.target ? c.target->bytes.data() : nullptr)) {
        // The model is not attached yet, so the chart never holds a pointer to it.
        delete ss;
        return;
    }
    c.solarSystem = ss;
    // Twice, so that the light times settle; then the trails start afresh.
    SolarSystemSetTimeTwice(*ss, 0xFFFF, 0xFFFF);
    AllocTrailBuffer(*ss, TRAIL_CAPACITY);
    ClearObjectTrails(*ss);
}

void ChartFreeSolarSystem(CSkyChart &c)
{
    if (!c.solarSystem) return;
    // The trail buffer and the model's own storage go before the struct that holds them; the null
    // afterwards turns a second call into a no-op.
    FreeTrailBuffer(*c.solarSystem);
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

void ChartRecomputeBodies(CSkyChart &c, uint32_t bodies, bool orbitObjects)
{
    if (!c.solarSystem) return;
    SolarSystemSetTimePtr(*c.solarSystem, c.time);
    SolarSystemSetTimeForBodies(*c.solarSystem, bodies, orbitObjects);
    if (c.time) c.LST = c.time->LST;
    RefreshChartSiderealTime(c);
    ComputeHorizonMatrix(c);
    // Last, because the Sun's place is turned through the matrices that the sidereal time and the
    // horizon step have just renewed.
    if (bodies & 1u) ChartUpdateSunAltAz(c);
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

bool ChartOrbitObjectRaDec(const CSkyChart &c, int i, int32_t &ra, int32_t &dec)
{
    if (!c.solarSystem || i < 0 || i >= int(c.solarSystem->orbitObjects.size())) return false;
    GetOrbitObjectRaDec(*c.solarSystem, i, ra, dec);
    ChartRaDecFromDate(c, ra, dec);
    return true;
}

Vec3 ChartDirectionOfPoint(const CSkyChart &c, double x, double y, double z)
{
    CSphericalVector s;
    OffsetFromSite3(*c.solarSystem, x, y, z, s);
    Vec3 d;
    MakeUnitVector(s.x, s.y, s.z, d);
    return ChartFromDate(c, d);
}

double BodyApparentRadiusPixels(const CSkyChart &c, int body, double factor)
{
    if (!c.solarSystem || body < 0 || body > 10) return 0;
    const double d = c.solarSystem->bodies[size_t(body)].direction.radius;
    // Negated so that a NaN distance is refused along with zero and negative ones.
    if (!(d > 0)) return 0;
    const double D = body == 10 ? 3474.8 : planetInfoTable[size_t(body)].diameter;
    // Angular radius in radians for small angles, with the distance in AU: 3474.8 km at 0.00257 AU
    // gives about 0.0045, or 0.26 degrees.
    const double rho = D * factor / 149597870.0 / (2 * d);
    switch (c.viewProjection) {
    case PROJ_SINUSOIDAL: return (c.viewHeight / 180.0 + c.viewWidth / 360.0) * rho * 57.29577951308232 / 2;
    // The mean of the pixels per degree down and across: a view 720 wide and 360 high gives (2 +
    // 2) / 2 = 2.
    case PROJ_MAP360:
        return (c.viewHeight / 180.0 + c.viewWidth / 360.0) * double(c.viewSkmax) / c.skale360 * rho *
               57.29577951308232 / 2;
    // Here viewRskale / 1024000000 is the radians in one pixel: at 1024000 a radius of 0.0045
    // covers 4.5 pixels.
    default: return rho * 1024000000.0 / c.viewRskale;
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

bool ChartIsInsideBody(const CSkyChart &c, int i)
{
    if (!c.solarSystem || !c.site || SiteIsOnSurface(*c.site) || i < 0 || i > BODY_MOON) return false;
    int32_t percent = c.target ? TargetInt(*c.target, TARGET_ENLARGEMENT + 4 * i) : 100;
    // The pin keeps the globe from shrinking below its true size: a stored 0 counts as 100, while
    // 500 makes the radius five times as large.
    percent = PinLong(percent, 100, 100000);
    const double radius = BodyDiameterKm(i) / 2 / KM_PER_AU * percent / 100.0;
    return BodyDistance(*c.solarSystem, i) <= radius;
}

bool ChartSiteIsOnSurface(const CSkyChart &c) { return c.site && SiteIsOnSurface(*c.site); }

bool ChartSiteIsSolarSystemView(const CSkyChart &c) { return c.site && SiteIsSolarSystemView(*c.site); }

bool ChartObserverAtEarth(const CSkyChart &c)
{
    if (ChartSiteIsOnSurface(c)) return true;
    return c.site && SiteGetKind(*c.site) == SITE_SOLAR_SYSTEM && SiteGetViewBody(*c.site) == BODY_EARTH &&
           ChartIsInsideBody(c, BODY_EARTH);
}

double GetChartMoonRadius(const CSkyChart &c, int i, double factor)
{
    if (!c.solarSystem || i < 0 || i >= MOON_COUNT) return 0;
    const double d = c.solarSystem->moons[size_t(i)].direction.radius;
    if (!(d > 0)) return 0;
    const double r = std::fabs(double(GetMoonInfo(i).diameter)) * AU_PER_KM * factor / (2 * d);
    const double degrees = r * 57.29577951308232;
    switch (c.viewProjection) {
    case PROJ_SINUSOIDAL: return (c.viewWidth / 360.0 + c.viewHeight / 180.0) * degrees * 0.5;
    case PROJ_MAP360:
        return (c.viewWidth / 360.0 + c.viewHeight / 180.0) * double(c.viewSkmax) / c.skale360 * degrees * 0.5;
    // A zero scale gives 0 instead of a division by zero.
    default: return c.viewRskale ? r * 1024000000.0 / c.viewRskale : 0;
    }
}
