// The chart's solar system and its bodies as plain discs.
#include "chart/chart_bodies.h"

#include <cmath>
#include <new>

#include "chart/coordinate_systems.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "engine/body_tables.h"
#include "engine/julian_time.h"
#include "engine/solar_system.h"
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
