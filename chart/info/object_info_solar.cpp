// Information pages of the Sun, the planets, their moons and orbit objects.
#include "chart/info/object_info_solar.h"

#include <cmath>
#include <cstring>

#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/chart_visibility.h"
#include "engine/angles.h"
#include "engine/body_tables.h"
#include "engine/calendar.h"
#include "engine/julian_time.h"
#include "engine/orbit_record.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"
#include "toolkit/angleformat.h"
#include "toolkit/dateformat.h"

namespace {

constexpr double kDegrees = 57.29577951308232;
constexpr double kKmPerAu = 149597870;

std::string Field(const char *s, size_t n)
{
    std::string t(s, strnlen(s, n));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Rise, transit and set lines 1-3 of a body seen from the chart's site.
void RiseTransitSet(CInfoPage &p, CSkyChart &c, int body, SInt32 ra, SInt32 dec, SInt16 compassH)
{
    p.Label(1, 1, "Rise:");
    p.Label(1, 2, "Transit:");
    p.Label(1, 3, "Set:");
    CRiseSetDay day;
    if (body >= 0) ComputeRiseSetDayFor(c, body, day);
    else ComputeRiseSetDay(c, RISE_SET_STAR, ra, dec, day);
    // Departs: the day's own search says whether the body stays up or down
    // (at the body's own standard altitude), so the page and the times
    // agree; the azimuths are of the place at each event, to 0.1 degree.
    const bool neverSets = day.upAllDay;
    const bool neverRises = day.downAllDay;
    auto event = [&](int line, int count, const SInt32 *times, SInt32 az) {
        if (neverRises) return p.Value(2, line, "not visible from current latitude");
        if (count == 0) {
            if (neverSets) p.Value(2, line, "circumpolar");
            return;
        }
        p.Value(2, line, TimeText(times[0]));
        if (az < 0) return;
        const std::string angle = Fmt(" at azimuth angle %.1f \xA1", az / 10.0);
        if (compassH) {
            p.At(compassH, line, std::string("    in the ") + CompassWord((az + 5) / 10));
            p.Append(angle);
        } else {
            p.Append(std::string("    in the ") + CompassWord((az + 5) / 10) + angle);
        }
    };
    event(1, day.riseCount, day.rise, day.riseAzimuth);
    if (day.transitCount > 0 && !neverRises) {
        p.Value(2, 2, TimeText(day.transit[0]));
        if (day.transitAltitude >= 1) p.Append(Fmt("    at altitude %ld\xA1", long((day.transitAltitude + 5) / 10)));
    }
    event(3, day.setCount, day.set, day.setAzimuth);
}

std::string ConstellationLine(CInfoPage &p, CSkyChart &c, SInt32 ra, SInt32 dec)
{
    p.Label(1, 1, "Constellation:");
    const std::string name = ConstellationNameAt(&c, ra, dec);
    p.Value(2, 1, name);
    return name;
}

// The angular-size ladder: degrees above 120 minutes of arc, minutes from 2,
// else seconds (3 decimals below 0.1 minute).
std::string AngularSizeLadder(double radians, const char *minutes, const char *seconds)
{
    const double a = radians * kDegrees * 60;
    if (a > 120) return RealText(a / 60, 2, " \xA1");
    if (a >= 2) return RealText(a, 2, minutes);
    return RealText(60 * a, a >= 0.1 ? 2 : 3, seconds);
}

std::string MoonSizeText(double radians) { return AngularSizeLadder(radians, " arc min", " arc sec"); }

std::string ElongationText(double radians)
{
    const double seconds = radians * kDegrees * 3600;
    if (seconds < 60) return RealText(seconds, 2, " arc sec");
    if (seconds < 3600) return RealText(seconds / 60, 1, " arc min");
    return RealText(seconds / 3600, 1, " \xA1");
}

std::string IlluminationText(SInt32 phaseTenths) { return RealText(IlluminatedFraction(phaseTenths) * 100, 1, " %"); }

std::string DateText(double jd)
{
    CJulianTime t;
    TimeSetJulianDate(t, jd);
    CCalendarDate d;
    TimeToCalendar(t, d);
    char buffer[64];
    FormatDate(buffer, d.year, d.month, d.day);
    return buffer;
}

// The constellation and position lines of a body whose place the solar system
// gives of date: listed at the chart's epoch, as the chart draws it and as the
// catalogue objects' lines are.
void DatePositionLines(CInfoPage &p, CSkyChart &c, SInt32 ra, SInt32 dec, SInt16 valueH)
{
    ChartRaDecFromDate(c, ra, dec);
    ConstellationLine(p, c, ra, dec);
    AddPositionLines(p, &c, 2, ra, dec, valueH);
}

}  // namespace

std::string DistanceAndLightTime(double au, int secondsDecimals)
{
    std::string s = au >= 0.01 ? RealText(au, 3, " au ") : RealText(au * kKmPerAu, 0, " km ");
    const double t = au * 8.316746396031947;
    if (t > 99) s += RealText(t, 0, " mins)").insert(0, "(");
    else if (t > 0.5) s += "(" + RealText(t, 1, " mins)");
    else if (t > 0.001) s += "(" + RealText(60 * t, secondsDecimals, " secs)");
    return s;
}

std::string PlanetAngularSizeText(double diameter)
{
    return AngularSizeLadder(diameter, " minutes of arc", " seconds of arc");
}

std::string OrbitPeriodText(double n)
{
    const double P = 2 * M_PI / n;
    if (P < 1000) return RealText(P, 2, " days, ") + RealText(P / 365.25, 3, " years");
    if (P < 3650) return RealText(P / 365.25, 3, " years");
    if (P < 36500) return RealText(P / 365.25, 1, " years");
    if (P < 365000) return RealText(P / 365.25, 0, " years");
    if (P < 3650000) return RealText(P / 365.25, -2, " years");
    return ">10000 years";
}

CInfoPage BuildPlanetInfo(SInt32 body, int page, SInt16 h, SInt16 v)
{
    CInfoPage p = NewInfoPage(h, v);
    CSkyChart *c = GetFrontChart();
    if (!c || !c->solarSystem || body < 0 || body > 9) return p;
    const CSolarSystem &ss = *c->solarSystem;
    const CPlanetInfo &info = planetInfoTable[size_t(body)];
    p.Pair(1, 0, "Planet:", GetSolarSystemBodyName(body));
    if (body >= 1) {
        p.Label(3, 0, "Moons:");
        const int n = PLANET_MOON_COUNTS[size_t(body)];
        p.Value(4, 0, n ? Fmt("%d", n) : std::string("none"));
    }
    SInt32 ra, dec;
    GetBodyRaDecMicro(ss, body, ra, dec);
    const std::string magnitude = RealText(BodyMagnitude(ss, body) * 0.01, 1);
    // Departs: the ladder was given the angular radius, so the Sun and the planets
    // showed half the size the Moon's line shows; every body now shows its diameter.
    const std::string size = PlanetAngularSizeText(BodyAngularDiameter(ss, body));
    if (page == 2) {
        RiseTransitSet(p, *c, body, ra, dec, 0);
        if (body != 0) {
            p.Pair(1, 4, "Elongation:", RealText(ChartSeparationFromSun(ss, ra, dec) * 1e-6, 2, " \xA1"));
            p.Pair(3, 4, "Illumination:", IlluminationText(BodyPhaseAngle(ss, body)));
        }
        p.Pair(1, 5, "Magnitude:", magnitude);
        p.Pair(3, 5, "Angular Size:", size);
    } else if (page == 3) {
        p.Pair(1, 1, "Diameter:", RealText(info.diameter, 0, " km"));
        const bool oblate = info.flattening > 0.001;
        p.Label(3, 1, oblate ? "Rotation (Oblate):" : "Rotation:");
        std::string rotation = RealText(info.rotationPeriod, 3, " days");
        if (oblate) rotation += " (" + RealText(info.flattening, 3, ")");
        p.Value(4, 1, rotation);
        p.Pair(1, 2, "Absolute Mag:", RealText(info.absMagnitude, 2));
        p.Label(3, 2, "Albedo:");
        if (body != 0) p.Value(4, 2, RealText(info.albedo, 2));
        p.Label(1, 3, "Orbital Period:");
        p.Label(3, 3, "Synodic Period:");
        if (body != 0) {
            p.Value(2, 3, RealText(info.period, 3, " years"));
            p.Value(4, 3, RealText(info.synodic, 0, " days"));
        }
        p.Pair(1, 4, "Mass:", RealText(info.mass, info.mass <= 300 ? 3 : 1, "  (Earth=1)"));
        p.Pair(3, 4, "Density:", RealText(info.density, 2, "  (water=1)"));
        p.Pair(1, 5, "Surface Gravity:", RealText(info.gravity, 2, "  (Earth=1)"));
        // Departs: the caption was misspelt ("Velecity").
        p.Label(3, 5, "Escape Velocity:");
        char buffer[64];
        FormatVelocity(buffer, SInt32(std::lround(info.escape)));
        p.Value(4, 5, buffer);
    } else {
        DatePositionLines(p, *c, ra, dec, SInt16(p.Column(4) - 18));
        p.Pair(1, 4, "Distance:", DistanceAndLightTime(BodyDistance(ss, body)));
        p.Label(3, 4, "Sun Distance:");
        if (body != 0) p.Value(4, 4, DistanceAndLightTime(BodyHeliocentricDistance(ss, body), 2));
        p.Pair(1, 5, "Magnitude:", magnitude);
        p.Pair(3, 5, "Angular Size:", size);
    }
    return p;
}

CInfoPage BuildMoonInfo(SInt32 planet, SInt32 moon, int page, SInt16 h, SInt16 v)
{
    CInfoPage p = NewInfoPage(h, v);
    CSkyChart *c = GetFrontChart();
    if (!c || !c->solarSystem || moon < 1 || moon >= MOON_COUNT) return p;
    const CSolarSystem &ss = *c->solarSystem;
    const CMoonInfo &info = GetMoonInfo(moon);
    p.Pair(1, 0, "Moon:", Field(info.name, sizeof info.name));
    if (planet >= 4 && planet <= 9) p.Append(std::string("  -  moon of ") + GetSolarSystemBodyName(planet));
    if (moon > 1 && info.year > 0) p.Append(Fmt(",  discovered in %d", int(info.year)));
    const bool earthMoon = moon == 1;
    if (earthMoon) {
        const SInt32 elongation = GetMoonElongationMicro(ss);
        p.Append(Fmt(",  %ld days old", long(MoonAgeDays(elongation))));
    }
    SInt32 ra, dec;
    if (earthMoon) GetBodyRaDecMicro(ss, BODY_MOON, ra, dec);
    else GetMoonRaDecMicro(ss, moon, ra, dec);
    const double elongation = earthMoon ? ChartSeparationFromSun(ss, ra, dec) * 1e-6 / kDegrees
                                        : GetMoonBodySeparation(ss, moon, int(planet));
    const SInt32 phase = BodyPhaseAngle(ss, earthMoon ? BODY_MOON : int(planet));
    const double size = earthMoon ? BodyAngularSize(ss, BODY_MOON) : GetMoonAngularDiameter(ss, moon);
    if (page == 2) {
        RiseTransitSet(p, *c, earthMoon ? BODY_MOON : int(planet), ra, dec, 0);
        p.Pair(1, 4, "Elongation:", ElongationText(elongation));
        p.Pair(3, 4, "Illumination:", IlluminationText(phase));
        p.Pair(1, 5, "Mean Magnitude:", RealText(info.meanMagnitude, 1, " (at opposition)"));
        p.Pair(3, 5, "Angular Size:", MoonSizeText(size));
    } else if (page == 3) {
        p.Pair(1, 1,
               "Diameter:", Fmt("%d km", std::abs(int(info.diameter))) + (info.diameter < 0 ? " (non-spherical)" : ""));
        p.Label(3, 1, "Rotation:");
        if (info.rotation > 0) p.Value(4, 1, RealText(info.rotation, 3, " days"));
        else if (info.rotation < 0) p.Value(4, 1, "synchronous with orbit");
        p.Pair(1, 2, "Absolute Mag:", RealText(info.absMagnitude, 2));
        p.Pair(3, 2, "Albedo:", RealText(info.albedo, 2));
        const double period = std::fabs(info.period);
        p.Pair(1, 3, "Orbital Period:", RealText(period, period > 100 ? 1 : period < 1 ? 4 : 3, " days"));
        p.Pair(3, 3, "Planet Distance:", Fmt("%ld km", long(info.distance)));
        p.Label(1, 4, "Mass:");
        if (info.mass > 0) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.3G", double(info.mass));
            p.Value(2, 4, std::string(buffer) + (earthMoon ? " (Earth=1)" : " (planet=1)"));
        }
        p.Label(3, 4, "Density:");
        if (info.density > 0) p.Value(4, 4, RealText(info.density, 1, " (water=1)"));
    } else {
        DatePositionLines(p, *c, ra, dec, p.Column(4));
        p.Pair(1, 4, "Elongation:", ElongationText(elongation));
        p.Label(3, 4, "Planet Distance:");
        const double km = earthMoon ? BodyDistance(ss, BODY_MOON) * kKmPerAu : GetMoonDistanceKm(ss, moon);
        if (km > 0) p.Value(4, 4, RealText(km, 0, " km "));
        p.Pair(1, 5, "Mean Magnitude:", RealText(info.meanMagnitude, 1, " (at opposition)"));
        p.Pair(3, 5, "Angular Size:", MoonSizeText(size));
    }
    return p;
}

CInfoPage BuildOrbitBodyInfo(SInt32 entry, int page, SInt16 h, SInt16 v)
{
    CInfoPage p = NewInfoPage(h, v);
    CSkyChart *c = GetFrontChart();
    if (!c || !c->solarSystem || entry < 0 || entry >= ORBIT_TABLE_SIZE ||
        entry >= SInt32(c->solarSystem->orbitObjects.size()))
        return p;
    const CSolarSystem &ss = *c->solarSystem;
    const COrbitRecord r = *GetOrbitRecord(entry);
    const bool satellite = r.type == ORBIT_SATELLITE, comet = r.type == ORBIT_COMET;
    p.Label(1, 0, comet ? "Comet:" : satellite ? "Satellite:" : "Asteroid:");
    const std::string name = Field(r.name, sizeof r.name);
    // A numbered asteroid's number stands three line heights left of the name.
    if (!comet && !satellite && r.info64 > 0) p.At(SInt16(p.Column(2) - 54), 0, Fmt("%ld", long(r.info64)));
    p.At(SInt16(page == 3 && !satellite ? p.Column(2) + 36 : p.Column(2)), 0, name);
    if (comet || satellite) p.Append("   " + Field(r.designation, sizeof r.designation));
    SInt32 ra, dec;
    GetOrbitObjectRaDec(ss, int(entry), ra, dec);
    const bool elliptic = r.kind == ORBIT_ELLIPTIC;
    if (page == 2 && !satellite) {
        // The rise and set search takes a place at the chart epoch, as the chart draws it.
        SInt32 chartRa = ra, chartDec = dec;
        ChartRaDecFromDate(*c, chartRa, chartDec);
        RiseTransitSet(p, *c, -1, chartRa, chartDec, SInt16(p.Column(3) - 18));
        p.Pair(1, 4, "Elongation:", RealText(ChartSeparationFromSun(ss, ra, dec) * 1e-6, 2, " \xA1"));
    } else if (page == 3 && !satellite) {
        p.Label(1, 1, "Semi-major axis:");
        const double a = std::fabs(r.a);
        if (r.kind == ORBIT_PARABOLIC) p.Value(2, 1, "undefined");
        else
            p.Value(2, 1, RealText(r.a < 0 ? -a : a, a < 10 ? 4 : a < 20 ? 2 : a < 100 ? 1 : a < 1000 ? 0 : -1, " au"));
        p.Label(3, 1, "Mean Motion:");
        const double n = r.n * kDegrees;
        p.Value(4, 1, elliptic ? RealText(n, n <= 0.001 ? 8 : 5, " \xA1 per day") : std::string("undefined"));
        p.Label(1, 2, "Eccentricity:");
        static const char *const forms[4] = {"", ",  elliptical orbit", ",  parabolic orbit", ",  hyperbolic orbit"};
        p.Value(2, 2, RealText(r.e, 6) + forms[r.kind <= 3 ? r.kind : 0]);
        p.Pair(1, 3, "Perihelion Distance:", RealText(r.q, 5, " au"));
        p.Pair(3, 3, "Perihelion Date:", DateText(r.T));
        p.Label(1, 4, "Aphelion Distance:");
        p.Label(3, 4, "Aphelion Date:");
        p.Pair(1, 5, "Orbital Inclination:", RealText(r.i * kDegrees, 4, " \xA1"));
        p.Label(3, 5, "Orbital Period:");
        if (elliptic && r.n > 0) {
            const double Q = (1 + r.e) * r.a;
            p.Value(2, 4, RealText(Q, Q < 10 ? 3 : Q < 20 ? 2 : Q < 50 ? 1 : Q < 200 ? 0 : Q < 2000 ? -1 : -2, " au"));
            const double period = 2 * M_PI / r.n;
            p.Value(4, 4, period < 365000 ? DateText(r.T + M_PI / r.n) : std::string("uncertain"));
            p.Value(4, 5, OrbitPeriodText(r.n));
        } else {
            p.Value(2, 4, "undefined");
            p.Value(4, 4, "undefined");
            p.Value(4, 5, "undefined");
        }
    } else {
        DatePositionLines(p, *c, ra, dec, SInt16(p.Column(4) - 18));
        if (r.type == ORBIT_ASTEROID && r.diameter > 0) {
            p.Pair(3, 1, "Diameter:", RealText(r.diameter * 0.1, 0, " km "));
        }
        if (satellite) {
            const double elapsed = ChartJulianDate(*c) - r.epoch;
            p.Pair(1, 4, "Orbital Epoch:", DateText(r.epoch) + RealText(r.epoch, 3, "  JD").insert(0, "  "));
            p.Pair(3, 4, "Elapsed Time:", RealText(elapsed, 3, " days"));
            p.Value(1, 5,
                    elapsed >= 0 && elapsed <= 60 ? "Satellite orbit is valid"
                                                  : "Orbit is outside the valid time interval");
        } else {
            p.Pair(1, 4, "Distance:", DistanceAndLightTime(GetOrbitObjectDistance(ss, int(entry))));
            p.Pair(3, 4, "Sun Distance:", DistanceAndLightTime(GetOrbitObjectSunDistance(ss, int(entry)), 2));
        }
    }
    return p;
}

void DrawPlanetInfo(SInt32 body, int page, SInt16 h, SInt16 v) { DrawInfoPage(BuildPlanetInfo(body, page, h, v)); }
void DrawMoonInfo(SInt32 planet, SInt32 moon, int page, SInt16 h, SInt16 v)
{
    DrawInfoPage(BuildMoonInfo(planet, moon, page, h, v));
}
void DrawOrbitBodyInfo(SInt32 entry, int page, SInt16 h, SInt16 v)
{
    DrawInfoPage(BuildOrbitBodyInfo(entry, page, h, v));
}

CInfoPage BuildAsteroidGroupInfo(SInt32 entry, SInt32 record, int page, SInt16 h, SInt16 v)
{
    CSkyChart *c = GetFrontChart();
    CAsteroidElementRecord a;
    if (!c || !c->solarSystem || entry < 0 || entry >= ORBIT_TABLE_SIZE ||
        entry >= SInt32(c->solarSystem->orbitObjects.size()) || !GetAsteroidElementRecord(int(record), a))
        return NewInfoPage(h, v);
    COrbitRecord &slot = *GetOrbitRecord(int(entry));
    const COrbitRecord saved = slot;
    CInfoPage p = NewInfoPage(h, v);
    if (AsteroidToOrbitRecord(slot, a, false)) {
        ComputeOrbitObjectPosition(*c->solarSystem, int(entry));
        p = BuildOrbitBodyInfo(entry, page, h, v);
        p.At(SInt16(h + 320), 0, "group asteroid");
        p.items.back().v = SInt16(v - 24);
    }
    slot = saved;
    ComputeOrbitObjectPosition(*c->solarSystem, int(entry));
    return p;
}

void DrawAsteroidGroupInfo(SInt32 entry, SInt32 record, int page, SInt16 h, SInt16 v)
{
    DrawInfoPage(BuildAsteroidGroupInfo(entry, record, page, h, v));
}
