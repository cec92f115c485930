#include "reports/planet_ephemeris.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "chart/chart_bodies.h"
#include "chart/chart_object.h"
#include "chart/coordinate_systems.h"
#include "chart/visibility_times.h"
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

// The first time, the end (exclusive) and the step of a table.
struct Range {
    CJulianTime first, end;
    SInt32 stepDays = 0, stepSeconds = 0;
    bool local = false;
};

// False when the step is too short to make a table.
bool EphemerisRange(const CEphemerisSettings &s, const CJulianTime &zoneOf, Range &r)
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

bool Before(const CJulianTime &a, const CJulianTime &b)
{
    return a.Jday < b.Jday || (a.Jday == b.Jday && a.Jtime < b.Jtime);
}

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

void AppendSize(std::string &out, double degrees)
{
    if (degrees > 2)
        Append(out, "Size: %6.3f%c ", degrees, kDegreeSign);
    else if (degrees > 0.05)
        Append(out, "Size: %6.3f' ", degrees * 60);
    else if (degrees > 0.01)
        Append(out, "Size: %6.2f\" ", degrees * 3600);
    else
        Append(out, "Size: %6.3f\" ", degrees * 3600);
}

// One body's columns at the chart's current time: body 0 .. 10, or -1 and
// the orbit record of a comet or asteroid (which have no size or magnitude).
void WriteEphemerisLine(CSkyChart &c, int body, int orbit, SInt32 columns, std::string &out)
{
    CSolarSystem &ss = *c.solarSystem;
    int32_t ra = 0, dec = 0;
    if (body >= 0) {
        Append(out, "%-12s \t", GetSolarSystemBodyName(body));
        GetBodyRaDecMicro(ss, body, ra, dec);
    } else {
        const COrbitRecord *r = GetOrbitRecord(orbit);
        Append(out, "%-12.*s \t", int(sizeof r->name), r->name);
        GetOrbitObjectRaDec(ss, orbit, ra, dec);
        columns &= ~(kEphemerisSize | kEphemerisMagnitude);
    }
    char a[64], b[64];
    if (columns & kEphemerisEquatorial) {
        FormatHMS(a, ra, kAnglePlain);
        FormatDMS(b, dec, kAngleSigned);
        Append(out, "RA: %12s  Dec: %12s  ", a, b);
    }
    if (columns & kEphemerisAltAz) {
        int32_t azm = 0, alt = 0;
        RADecToAltAz(c, ra, dec, azm, alt);
        ReflectMicroAngle(azm);
        FormatDMS(a, azm, kAnglePlain);
        FormatDMS(b, alt, kAngleSigned);
        Append(out, "Azm: %12s  Alt: %12s  ", a, b);
    }
    if (columns & kEphemerisEcliptic) {
        int32_t lon = 0, lat = 0;
        RADecToEcliptic(c, ra, dec, lon, lat);
        FormatDMS(a, lon, kAnglePlain);
        FormatDMS(b, lat, kAngleSigned);
        Append(out, "Lon: %12s  Lat: %12s  ", a, b);
    }
    if (columns & kEphemerisRiseSet) {
        int32_t rise = -1, transit = -1, set = -1;
        ComputeRiseSet(c, body >= 0 ? body : RISE_SET_STAR, ra, dec, rise, transit, set);
        if (rise >= 0) {
            FormatTimePref(a, rise, 0);
            Append(out, "Rise:%10s  ", a);
        } else {
            out += "Rise:none  ";
        }
        if (set >= 0) {
            FormatTimePref(b, set, 0);
            Append(out, "Set:%10s  ", b);
        } else {
            out += "Set:none  ";
        }
    }
    if (columns & kEphemerisSize) AppendSize(out, BodyAngularDiameter(ss, body) * 180.0 / M_PI);
    if (columns & kEphemerisElongation) {
        FormatDMS(a, ChartSeparationFromSun(ss, ra, dec), kAnglePlain);
        Append(out, "Elong: %12s  ", a);
    }
    if (columns & kEphemerisMagnitude) Append(out, "Mag:%+6.1f  ", BodyMagnitude(ss, body) / 100.0);
    if (columns & kEphemerisDistance) {
        const double au = body >= 0 ? BodyDistance(ss, body) : GetOrbitObjectDistance(ss, orbit);
        if (body == BODY_MOON) {
            if (PreferenceWord(kPrefMoonDistanceUnits) == 1)
                Append(out, "Dist: %6.0f km", au * 149597870.0);
            else
                Append(out, "Dist: %6.0f miles", au * 92955807.27);
        } else {
            Append(out, "Dist: %9.5f au", au);
        }
    }
    out += " \r";
}

}  // namespace

CEphemerisSettings LoadEphemerisSettings()
{
    CEphemerisSettings s;
    if (!gDocumentSettings) return s;
    SInt32 *w[8] = {&s.firstYear, &s.lastYear, &s.firstMonth, &s.lastMonth,
                    &s.stepMinutes, &s.hour, &s.timeBasis, &s.columns};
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
    const SInt32 w[8] = {s.firstYear, s.lastYear, s.firstMonth, s.lastMonth,
                         s.stepMinutes, s.hour, s.timeBasis, s.columns};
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
    Range r;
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
    Range r;
    const bool any = EphemerisRange(s, saved, r);
    Append(text, "Planet Ephemeris for %ld - %ld", long(s.firstYear), long(s.lastYear));
    if (s.stepMinutes % 1440 == 0) Append(text, ", at %ld hours", long(s.hour));
    text += r.local ? " Local Mean Time \r" : " Universal Time \r";
    const SInt32 rows = std::min(CountEphemerisRows(s), kEphemerisRowLimit);
    bool completed = true;
    SInt32 row = 0;
    for (CJulianTime t = r.first; any && Before(t, r.end) && row < kEphemerisRowLimit; ++row) {
        if (cancelled && cancelled(row, rows)) {
            completed = false;
            break;
        }
        ChartSetTimeRecord(c, t);
        ChartSetSiteAndRecompute(c, BODY_SUN, 0);
        SolarSystemSetTime(*c.solarSystem, ALL_BODIES, 0);
        char date[64], clock[64];
        CCalendarDate d;
        if (r.local) {
            TimeGetLocalCalendar(*c.time, d);
            FormatDate(date, d.year, d.month, d.day);
            FormatTimePref(clock, TimeLocalSecondsOfDay(*c.time), 0);
            Append(text, " \r%s  %s LMT \r", date, clock);
        } else {
            TimeToCalendar(*c.time, d);
            FormatDate(date, d.year, d.month, d.day);
            Format24hTime(clock, TimeSecondsSinceMidnight(*c.time), 0);
            Append(text, " \r%s  %s UT \r", date, clock);
        }
        for (SInt16 body = NextChosenBody(-1); body >= 0 && body <= BODY_MOON; body = NextChosenBody(body))
            WriteEphemerisLine(c, body, -1, s.columns, text);
        // The orbit table's asteroids, then its comets, each group after a blank line.
        for (const auto &[flag, type] : {std::pair{kEphemerisAsteroids, ORBIT_ASTEROID}, std::pair{kEphemerisComets, ORBIT_COMET}}) {
            if (!gEphemerisBodies[flag]) continue;
            text += " \r";
            for (SInt16 i = NextOrbitOfSameType(-1, type); i >= 0; i = NextOrbitOfSameType(i, type))
                WriteEphemerisLine(c, -1, i, s.columns, text);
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
