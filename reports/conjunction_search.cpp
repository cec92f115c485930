#include "reports/conjunction_search.h"

#include <algorithm>
#include <cmath>

#include <cstdio>

#include "chart/chart_bodies.h"
#include "chart/chart_object.h"
#include "chart/chart_visibility.h"
#include "engine/body_tables.h"
#include "engine/julian_time.h"
#include "engine/solar_system.h"
#include "engine/vectors.h"
#include "toolbox/osutils.h"
#include "toolkit/dateformat.h"

double SeparationOfVectors(const double (*v)[3], int n)
{
    if (n < 2) return 0;
    if (n == 2) {
        const double dx = v[0][0] - v[1][0], dy = v[0][1] - v[1][1], dz = v[0][2] - v[1][2];
        return ChordToAngle(std::sqrt(dx * dx + dy * dy + dz * dz)) * 180.0 / M_PI;
    }
    double c[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) c[k] += v[i][k] / n;
    double d = 0;
    for (int i = 0; i < n; ++i) {
        const double dx = v[i][0] - c[0], dy = v[i][1] - c[1], dz = v[i][2] - c[2];
        d += std::sqrt(dx * dx + dy * dy + dz * dz) / n;
    }
    return 2 * ChordToAngle(d) * 180.0 / M_PI;
}

double SeparationOfChosen(const CSolarSystem &ss, const bool chosen[12])
{
    double v[12][3];
    int n = 0;
    for (int i = 0; i < 12; ++i)
        if (chosen[i]) {
            const CSphericalVector &d = ss.bodies[size_t(i)].direction;
            v[n][0] = d.x;
            v[n][1] = d.y;
            v[n][2] = d.z;
            ++n;
        }
    return SeparationOfVectors(v, n);
}

SInt32 ConjunctionSearchMinutes(SInt32 firstYear, SInt32 lastYear)
{
    CJulianTime from, to;
    InitTime(from);
    InitTime(to);
    TimeSetCalendar(from, std::min(firstYear, lastYear), 1, 1, 0);
    TimeSetCalendar(to, std::max(firstYear, lastYear) + 1, 1, 1, 0);
    return (to.Jday - from.Jday) * 1440 + (to.Jtime - from.Jtime) / 60;
}

double SeparationAt(CConjunctionSearch &s, SInt32 minutes)
{
    CSkyChart &c = *s.chart;
    CJulianTime t = *c.time;
    TimeSet(t, s.cursorDay, s.cursorSeconds);
    TimeAdd(t, minutes / 1440, (minutes % 1440) * 60);
    ChartSetTimeRecord(c, t);
    if (s.wholeSky) {
        ChartRecomputeSky(c);
    } else {
        // Only the chosen bodies move (and the observer with the Earth).
        uint32_t chosen = 0;
        for (int i = 0; i < 12; ++i)
            if (s.bodies[i]) chosen |= 1u << i;
        ChartRecomputeBodies(c, chosen, false);
    }
    return SeparationOfChosen(*c.solarSystem, s.bodies);
}

void AdvanceSearchCursor(CConjunctionSearch &s, SInt32 minutes)
{
    // The cursor only: every step computes the sky once, where it needs it
    // (moving the solar system here as well was a second, wasted computation).
    CJulianTime t;
    InitTime(t);
    TimeSet(t, s.cursorDay, s.cursorSeconds);
    TimeAdd(t, minutes / 1440, (minutes % 1440) * 60);
    s.cursorDay = t.Jday;
    s.cursorSeconds = t.Jtime;
    ++s.steps;
    s.remaining -= minutes;
}

void StartSearch(CConjunctionSearch &s, CSkyChart &chart, const CConjunctionSettings &settings)
{
    s.chart = &chart;
    std::copy(settings.bodies, settings.bodies + 12, s.bodies);
    CJulianTime t;
    InitTime(t);
    TimeSetCalendar(t, std::min(settings.firstYear, settings.lastYear), 1, 1, 0);
    s.cursorDay = t.Jday;
    s.cursorSeconds = t.Jtime;
    s.total = s.remaining = ConjunctionSearchMinutes(settings.firstYear, settings.lastYear);
    s.steps = 0;
    s.hits.clear();
    // The faster the quickest chosen body, the finer the steps.
    s.S = 16384, s.Smax = 65536, s.Smin = 512;
    if (s.bodies[0] || s.bodies[3] || s.bodies[4]) s.S = 8192, s.Smax = 32768, s.Smin = 128;
    if (s.bodies[1] || s.bodies[2]) s.S = 4096, s.Smax = 8192, s.Smin = 64;
    if (s.bodies[10] || s.bodies[11]) s.S = 2048, s.Smax = 8192, s.Smin = 8;
    s.L = std::lround(double(settings.limitMicro)) * 1e-6;
    s.P = SeparationAt(s, -s.S);
    s.C = SeparationAt(s, 0);
    s.N = SeparationAt(s, s.S);
}

namespace {

void StepForward(CConjunctionSearch &s)
{
    s.P = s.C;
    s.C = s.N;
    AdvanceSearchCursor(s, s.S);
    s.N = SeparationAt(s, s.S);
}

void RecordAndJump(CConjunctionSearch &s)
{
    if (s.C <= s.L) RecordHit(s);
    s.P = s.C;
    s.S = s.Smax;
    AdvanceSearchCursor(s, s.Smax);
    s.C = SeparationAt(s, 0);
    s.N = SeparationAt(s, s.S);
}

}  // namespace

bool SearchStep(CConjunctionSearch &s)
{
    if (s.Done()) return false;
    const double d0 = s.C - s.P, d1 = s.N - s.C, m = (std::fabs(d0) + std::fabs(d1)) / 2;
    if (s.P < s.C && s.N >= s.C) {
        // Rising: the minimum is behind.
        s.S = std::min(2 * s.S, s.Smax);
        StepForward(s);
    } else if (s.N >= s.C) {
        // A local minimum at the cursor, unless it cannot reach the limit.
        if (s.C - 2 * m >= s.L) {
            StepForward(s);
        } else if (s.S <= s.Smin) {
            RecordAndJump(s);
        } else {
            s.N = s.C;
            s.S /= 2;
            AdvanceSearchCursor(s, -s.S);
            s.C = SeparationAt(s, 0);
        }
    } else {
        // Falling ahead: step on, or close in when a minimum may be near.
        if (s.C - m >= s.L || s.S <= s.Smin || d0 / 2 <= d1) {
            StepForward(s);
        } else {
            s.P = s.C;
            s.S >>= 1;
            AdvanceSearchCursor(s, s.S);
            s.C = SeparationAt(s, 0);
        }
    }
    return !s.Done();
}

namespace {

// The chosen bodies' spread at the cursor plus `seconds`, the chart's sky there.
double SeparationAtSeconds(CConjunctionSearch &s, double seconds)
{
    CSkyChart &c = *s.chart;
    CJulianTime t = *c.time;
    TimeSet(t, s.cursorDay, s.cursorSeconds);
    const SInt32 whole = SInt32(std::lround(seconds));
    TimeAdd(t, whole / 86400, whole % 86400);
    ChartSetTimeRecord(c, t);
    ChartRecomputeSky(c);
    return SeparationOfChosen(*c.solarSystem, s.bodies);
}

// The least separation near the cursor: parabolas through the squared
// separation (exact for two bodies passing on straight lines) at shrinking
// spacings, from the search's own step down to a few seconds. Seconds from
// the cursor; the chart is left at the minimum.
double MinimumNearCursor(CConjunctionSearch &s, double &separation)
{
    double t = 0;
    double h = std::max(60.0, s.S * 60.0);
    for (int i = 0; i < 8 && h >= 4; ++i, h /= 4) {
        const double a = SeparationAtSeconds(s, t - h), b = SeparationAtSeconds(s, t),
                     d = SeparationAtSeconds(s, t + h);
        const double ya = a * a, yb = b * b, yd = d * d;
        const double curve = ya - 2 * yb + yd;
        if (curve <= 0) continue;
        t += std::clamp(0.5 * h * (ya - yd) / curve, -h, h);
    }
    separation = SeparationAtSeconds(s, t);
    return t;
}

}  // namespace

void RecordHit(CConjunctionSearch &s)
{
    if (int(s.hits.size()) >= kConjunctionMaxHits) return;
    CConjunctionHit h;
    // Departs: the minimum of the separation curve, not the last sample of
    // the grid (up to a step, 8 minutes for the Moon, late).
    double separation = s.C;
    const double offset = MinimumNearCursor(s, separation);
    CJulianTime t;
    InitTime(t);
    TimeSet(t, s.cursorDay, s.cursorSeconds);
    const SInt32 whole = SInt32(std::lround(offset));
    TimeAdd(t, whole / 86400, whole % 86400);
    h.day = t.Jday;
    h.seconds = t.Jtime;
    h.separation = std::min(separation, s.C);
    int first = 0;
    while (first < 12 && !s.bodies[first]) ++first;
    // The sky at the minimum.
    h.visible = first < 12 && IsBodyAboveHorizon(*s.chart, first) ? 1 : 0;
    s.hits.push_back(h);
}

void RunSearchSlice(CConjunctionSearch &s, UInt32 ticks)
{
    const UInt32 start = TickCount();
    while (SearchStep(s) && TickCount() - start < ticks) {}
}

SInt16 SearchProgressPercent(const CConjunctionSearch &s)
{
    if (s.total <= 0) return 0;  // no search yet
    const long p = 100 - std::lround(double(s.remaining) * 100 / s.total);
    return SInt16(p < 0 ? 0 : p > 100 ? 100 : p);
}

namespace {

// The hit's UT date by the date preference and its 24-hour time.
void FormatHitTime(const CConjunctionHit &hit, char date[64], char clock[64])
{
    CJulianTime t;
    InitTime(t);
    TimeSet(t, hit.day, hit.seconds);
    // To the nearest minute.
    TimeAdd(t, 0, 30);
    CCalendarDate d;
    TimeToCalendar(t, d);
    FormatDate(date, d.year, d.month, d.day);
    Format24hTime(clock, TimeSecondsSinceMidnight(t) / 60 * 60, 0);
}

}  // namespace

std::string ConjunctionRowText(const CConjunctionHit &hit)
{
    char date[64], clock[64], row[192];
    FormatHitTime(hit, date, clock);
    std::snprintf(row, sizeof row, "%12s  %-6s %6.3f\xA1  %-4s", date, clock, hit.separation,
                  hit.visible ? "yes" : "no");
    return row;
}

CPrintedTable ConjunctionListTable(const std::vector<CConjunctionHit> &hits, const CConjunctionSettings &settings)
{
    CPrintedTable t;
    t.title = "Conjunction List";
    std::string kind = settings.kindBits == 1   ? "Solar Eclipse"
                       : settings.kindBits == 2 ? "Lunar Eclipse"
                                                : "Planetary Conjunction";
    for (int body = 0; body <= 10; ++body)
        if (settings.bodies[body]) {
            kind += ",  ";
            kind += GetSolarSystemBodyName(body);
        }
    t.heading = {kind, "Date \tTime U.T. \tSeparation \xA1\tVisibility"};
    t.tabs = {120, 200, 280};
    t.linesPerPage = ConjunctionRowsPerPage;
    for (const CConjunctionHit &hit : hits) {
        char date[64], clock[64], row[192];
        FormatHitTime(hit, date, clock);
        std::snprintf(row, sizeof row, "%s\t%s\t%.4f \xA1\t%s", date, clock, hit.separation,
                      hit.visible ? "yes" : "no");
        t.lines.emplace_back(row);
    }
    return t;
}

SInt32 ConjunctionRowsPerPage(const Rect &page, SInt16 s)
{
    s = std::max<SInt16>(1, s);
    const SInt32 height = page.bottom - page.top - 40 * s;
    return std::clamp<SInt32>(height / (20 * s) - 5, 20, 50);
}

SInt16 CheckConjunctionSettings(const CSearchEntry &e, CConjunctionSettings &out, SInt16 *field)
{
    const bool ok[2] = {e.firstOk, e.lastOk};
    const SInt32 years[2] = {e.first, e.last};
    for (SInt16 i = 0; i < 2; ++i) {
        *field = i;
        if (!ok[i]) return 30;
        if (years[i] < -8001 || years[i] > 12001) return 11;
    }
    *field = 2;
    if (!e.limitOk || e.limit < 0.001 || e.limit > 180) return 26;
    *field = 0;
    CConjunctionSettings s = out;
    s.kindBits = e.kindBits;
    int count = 0;
    for (bool &b : s.bodies) b = false;
    if (e.kindBits == 1) {
        s.bodies[BODY_SUN] = s.bodies[BODY_MOON] = true, count = 2;
    } else if (e.kindBits == 2) {
        s.bodies[BODY_MOON] = s.bodies[BODY_SHADOW] = true, count = 2;
    } else if (e.kindBits == 4) {
        for (int body = 0; body <= 10; ++body)
            if (e.boxes[body]) s.bodies[body] = true, ++count;
    }
    if (count < 2) return 61;
    s.firstYear = std::min(e.first, e.last);
    s.lastYear = std::max(e.first, e.last);
    s.limitMicro = SInt32(std::lround(e.limit * 1e6));
    // At most the thousand calendar years the message names (a difference of
    // 1001, 1002 years searched, once passed).
    if (s.lastYear - s.firstYear >= 1000) return 62;
    out = s;
    return 0;
}
