#include "reports/planet_ephemeris.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "chart/chart_bodies.h"
#include "chart/chart_object.h"
#include "chart/coordinate_systems.h"
#include "chart/chart_visibility.h"
#include "engine/angles.h"
#include "engine/body_tables.h"
#include "engine/julian_time.h"
#include "engine/orbit_record.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"
#include "shell/preferences.h"
#include "toolbox/fonts_macroman.h"
#include "toolkit/angleformat.h"
#include "toolkit/dateformat.h"

bool gEphemerisBodies[16] = {false, true, true, false, true, true, true};

namespace {

// The orbit table's groups after the bodies: its asteroids, then its comets.
constexpr std::pair<SInt16, SInt16> kOrbitGroups[2] = {{kEphemerisAsteroids, ORBIT_ASTEROID},
                                                       {kEphemerisComets, ORBIT_COMET}};

}  // namespace

bool EphemerisRange(const CEphemerisSettings &s, const CJulianTime &zoneOf, CEphemerisRange &r)
{
    SInt32 y0 = s.firstYear, m0 = s.firstMonth, y1 = s.lastYear, m1 = s.lastMonth;
    if (y0 > y1 || (y0 == y1 && m0 > m1)) {
        std::swap(y0, y1);
        std::swap(m0, m1);
    }
    r.stepDays = s.stepMinutes / 1440;
    r.stepSeconds = (s.stepMinutes % 1440) * 60;
    if (s.stepMinutes <= 0 || (r.stepDays == 0 && r.stepSeconds < 600)) return false;
    r.first = zoneOf;
    r.end = zoneOf;
    TimeSetCalendar(r.first, y0, m0, 1, s.hour * 3600);
    TimeSetCalendar(r.end, y1, m1, 1, s.hour * 3600);
    TimeAdd(r.end, 30, 0);
    r.local = (s.timeBasis & 1) != 0;
    if (r.local) {
        TimeLocalToUT(r.first);
        TimeLocalToUT(r.end);
    }
    return true;
}

bool EphemerisTimeBefore(const CJulianTime &a, const CJulianTime &b)
{
    return a.Jday < b.Jday || (a.Jday == b.Jday && a.Jtime < b.Jtime);
}

void SetEphemerisTime(CSkyChart &c, const CJulianTime &t)
{
    ChartSetTimeRecord(c, t);
    ChartSetSiteAndRecompute(c, BODY_SUN, 0);
    // Only what the rows show: the chosen bodies, the Sun (elongations and
    // magnitudes) and the orbit table's objects when they are listed.
    uint32_t bodies = 1u << BODY_SUN;
    for (SInt16 body = NextChosenBody(-1); body >= 0 && body <= BODY_MOON; body = NextChosenBody(body))
        bodies |= 1u << body;
    bool orbits = false;
    for (const auto &group : kOrbitGroups) orbits = orbits || gEphemerisBodies[group.first];
    SolarSystemSetTimeForBodies(*c.solarSystem, bodies, orbits);
}

void EphemerisRowDate(const CJulianTime &t, bool local, CCalendarDate &date, char clock[64])
{
    if (local) {
        TimeGetLocalCalendar(t, date);
        FormatTimePref(clock, TimeLocalSecondsOfDay(t), 0);
    } else {
        TimeToCalendar(t, date);
        Format24hTime(clock, TimeSecondsSinceMidnight(t), 0);
    }
}

std::vector<CEphemerisBody> EphemerisBodyList()
{
    std::vector<CEphemerisBody> list;
    for (SInt16 body = NextChosenBody(-1); body >= 0 && body <= BODY_MOON; body = NextChosenBody(body))
        list.push_back({body, -1});
    for (const auto &[flag, type] : kOrbitGroups) {
        if (!gEphemerisBodies[flag]) continue;
        for (SInt16 i = NextOrbitOfSameType(-1, type); i >= 0; i = NextOrbitOfSameType(i, type))
            list.push_back({-1, i});
    }
    return list;
}

std::string EphemerisBodyName(const CEphemerisBody &b)
{
    if (b.body >= 0) return GetSolarSystemBodyName(b.body);
    const COrbitRecord *r = GetOrbitRecord(b.orbit);
    return std::string(r->name, strnlen(r->name, sizeof r->name));
}

CEphemerisValues EphemerisBodyValues(CSkyChart &c, const CEphemerisBody &b, SInt32 columns)
{
    CSolarSystem &ss = *c.solarSystem;
    CEphemerisValues v;
    if (b.body >= 0) {
        GetBodyRaDecMicro(ss, b.body, v.ra, v.dec);
    } else {
        GetOrbitObjectRaDec(ss, b.orbit, v.ra, v.dec);
        columns &= ~(kEphemerisSize | kEphemerisMagnitude);
    }
    v.columns = columns;
    v.moon = b.body == BODY_MOON;
    if (columns & kEphemerisAltAz) {
        RADecToAltAz(c, v.ra, v.dec, v.azm, v.alt);
        ReflectMicroAngle(v.azm);
    }
    if (columns & kEphemerisEcliptic) RADecToEcliptic(c, v.ra, v.dec, v.lon, v.lat);
    if (columns & kEphemerisRiseSet) {
        int32_t transit = -1;
        ComputeRiseSet(c, b.body >= 0 ? b.body : RISE_SET_STAR, v.ra, v.dec, v.rise, transit, v.set);
    }
    if (columns & kEphemerisSize) v.sizeDegrees = BodyAngularDiameter(ss, b.body) * 180.0 / M_PI;
    if (columns & kEphemerisElongation) v.elongation = ChartSeparationFromSun(ss, v.ra, v.dec);
    if (columns & kEphemerisMagnitude) v.magnitude = BodyMagnitude(ss, b.body) / 100.0;
    if (columns & kEphemerisDistance)
        v.distanceAu = b.body >= 0 ? BodyDistance(ss, b.body) : GetOrbitObjectDistance(ss, b.orbit);
    return v;
}

CEphemerisSize EphemerisSizeUnit(double degrees)
{
    if (degrees > 2) return {degrees, char(kDegreeSign), 3};
    if (degrees > 0.05) return {degrees * 60, '\'', 3};
    return {degrees * 3600, '"', degrees > 0.01 ? 2 : 3};
}

double EphemerisDistanceIn(const CEphemerisValues &v, const char **unit)
{
    if (!v.moon) {
        *unit = "au";
        return v.distanceAu;
    }
    if (PreferenceWord(kPrefMoonDistanceUnits) == 1) {
        *unit = "km";
        return v.distanceAu * 149597870.0;
    }
    *unit = "miles";
    return v.distanceAu * 92955807.27;
}

namespace {

void Append(std::string &out, const char *format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string &out, const char *format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0) out.append(buffer, size_t(n < int(sizeof buffer) ? n : int(sizeof buffer) - 1));
}

// One body's line of the text at the chart's current time.
void WriteEphemerisLine(CSkyChart &c, const CEphemerisBody &b, SInt32 columns, std::string &out)
{
    Append(out, "%-12s \t", EphemerisBodyName(b).c_str());
    const CEphemerisValues v = EphemerisBodyValues(c, b, columns);
    columns = v.columns;
    char a[64], d[64];
    if (columns & kEphemerisEquatorial) {
        FormatHMS(a, v.ra, kAnglePlain);
        FormatDMS(d, v.dec, kAngleSigned);
        Append(out, "RA: %12s  Dec: %12s  ", a, d);
    }
    if (columns & kEphemerisAltAz) {
        FormatDMS(a, v.azm, kAnglePlain);
        FormatDMS(d, v.alt, kAngleSigned);
        Append(out, "Azm: %12s  Alt: %12s  ", a, d);
    }
    if (columns & kEphemerisEcliptic) {
        FormatDMS(a, v.lon, kAnglePlain);
        FormatDMS(d, v.lat, kAngleSigned);
        Append(out, "Lon: %12s  Lat: %12s  ", a, d);
    }
    if (columns & kEphemerisRiseSet) {
        if (v.rise >= 0) {
            FormatTimePref(a, v.rise, 0);
            Append(out, "Rise:%10s  ", a);
        } else {
            out += "Rise:none  ";
        }
        if (v.set >= 0) {
            FormatTimePref(d, v.set, 0);
            Append(out, "Set:%10s  ", d);
        } else {
            out += "Set:none  ";
        }
    }
    if (columns & kEphemerisSize) {
        const CEphemerisSize size = EphemerisSizeUnit(v.sizeDegrees);
        Append(out, "Size: %6.*f%c ", size.decimals, size.value, size.unit);
    }
    if (columns & kEphemerisElongation) {
        FormatDMS(a, v.elongation, kAnglePlain);
        Append(out, "Elong: %12s  ", a);
    }
    if (columns & kEphemerisMagnitude) Append(out, "Mag:%+6.1f  ", v.magnitude);
    if (columns & kEphemerisDistance) {
        const char *unit = "";
        const double distance = EphemerisDistanceIn(v, &unit);
        if (v.moon) Append(out, "Dist: %6.0f %s", distance, unit);
        else Append(out, "Dist: %9.5f %s", distance, unit);
    }
    out += " \r";
}

}  // namespace

CEphemerisSettings LoadEphemerisSettings()
{
    CEphemerisSettings s;
    if (!gDocumentSettings) return s;
    SInt32 *w[8] = {&s.firstYear,   &s.lastYear, &s.firstMonth, &s.lastMonth,
                    &s.stepMinutes, &s.hour,     &s.timeBasis,  &s.columns};
    for (int i = 0; i < 8; ++i) *w[i] = DocumentSettingWord(SInt16(kDocEphemerisSettings + 4 * i));
    // Words from a document are checked before use: out of range, the default.
    const CEphemerisSettings d;
    if (s.firstYear < -8001 || s.firstYear > 12001) s.firstYear = d.firstYear;
    if (s.lastYear < -8001 || s.lastYear > 12001) s.lastYear = d.lastYear;
    if (s.firstMonth < 1 || s.firstMonth > 12) s.firstMonth = 1;
    if (s.lastMonth < 1 || s.lastMonth > 12) s.lastMonth = 1;
    if (s.stepMinutes < 1 || s.stepMinutes > 90 * 1440) s.stepMinutes = d.stepMinutes;
    if (s.hour < 0 || s.hour > 23) s.hour = 0;
    return s;
}

void StoreEphemerisSettings(const CEphemerisSettings &s)
{
    if (!gDocumentSettings) return;
    const SInt32 w[8] = {s.firstYear,   s.lastYear, s.firstMonth, s.lastMonth,
                         s.stepMinutes, s.hour,     s.timeBasis,  s.columns};
    for (int i = 0; i < 8; ++i) SetDocumentSettingWord(SInt16(kDocEphemerisSettings + 4 * i), w[i]);
}

SInt16 NextChosenBody(SInt16 index)
{
    for (SInt16 i = SInt16(index < -1 ? 0 : index + 1); i < 16; ++i)
        if (gEphemerisBodies[i] && i != BODY_EARTH) return i;
    return -1;
}

SInt16 NextOrbitOfSameType(SInt16 index, SInt16 type)
{
    const int count = std::min(CountOrbitRecords(), 256);
    for (int i = index + 1; i < count; ++i)
        if (GetOrbitType(i) == type) return SInt16(i);
    return -1;
}

SInt32 CountEphemerisRows(const CEphemerisSettings &s)
{
    CEphemerisRange r;
    CJulianTime zone;
    InitTime(zone);
    if (!EphemerisRange(s, zone, r)) return 0;
    const double span = (r.end.Jday - r.first.Jday) * 86400.0 + (r.end.Jtime - r.first.Jtime);
    const double step = r.stepDays * 86400.0 + r.stepSeconds;
    if (span <= 0) return 0;
    return SInt32(std::ceil(span / step));
}

bool BuildPlanetEphemerisText(CSkyChart &c, const CEphemerisSettings &s, std::string &text,
                              bool (*cancelled)(SInt32, SInt32))
{
    if (!c.time || !c.solarSystem) return true;
    CJulianTime saved;
    ChartCopyTimeOut(c, saved);
    CEphemerisRange r;
    const bool any = EphemerisRange(s, saved, r);
    Append(text, "Planet Ephemeris for %ld - %ld", long(s.firstYear), long(s.lastYear));
    if (s.stepMinutes % 1440 == 0) Append(text, ", at %ld hours", long(s.hour));
    text += r.local ? " Local Mean Time \r" : " Universal Time \r";
    const SInt32 rows = std::min(CountEphemerisRows(s), kEphemerisRowLimit);
    bool completed = true;
    SInt32 row = 0;
    for (CJulianTime t = r.first; any && EphemerisTimeBefore(t, r.end) && row < kEphemerisRowLimit; ++row) {
        if (cancelled && cancelled(row, rows)) {
            completed = false;
            break;
        }
        SetEphemerisTime(c, t);
        char date[64], clock[64];
        CCalendarDate d;
        EphemerisRowDate(*c.time, r.local, d, clock);
        FormatDate(date, d.year, d.month, d.day);
        Append(text, " \r%s  %s %s \r", date, clock, r.local ? "LMT" : "UT");
        for (SInt16 body = NextChosenBody(-1); body >= 0 && body <= BODY_MOON; body = NextChosenBody(body))
            WriteEphemerisLine(c, {body, -1}, s.columns, text);
        // The orbit table's asteroids, then its comets, each group after a blank line.
        for (const auto &[flag, type] : kOrbitGroups) {
            if (!gEphemerisBodies[flag]) continue;
            text += " \r";
            for (SInt16 i = NextOrbitOfSameType(-1, type); i >= 0; i = NextOrbitOfSameType(i, type))
                WriteEphemerisLine(c, {-1, i}, s.columns, text);
        }
        TimeAdd(t, r.stepDays, r.stepSeconds);
    }
    ChartSetTimeRecord(c, saved);
    ChartRecomputeSky(c);
    return completed;
}

std::string EphemerisTextToFileBytes(const std::string &text)
{
    std::string lf = text;
    for (char &ch : lf)
        if (ch == '\r') ch = '\n';
    return MacRomanToUtf8(reinterpret_cast<const unsigned char *>(lf.data()), lf.size());
}
