#include "app/settings_validation.h"

#include "shell/preferences.h"
#include "chart/chart_options.h"
#include "chart/sky_chart.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"

#include <cmath>

namespace {

constexpr SInt32 kTurn = 360000000;  // microdegrees
constexpr SInt32 kQuarter = 90000000;

// A value and the range its users take; outside it, the default.
struct Range {
    int offset;
    SInt32 lo, hi, fallback;
};

SInt32 Checked(SInt32 v, SInt32 lo, SInt32 hi, SInt32 fallback) { return v < lo || v > hi ? fallback : v; }
SInt32 Pinned(SInt32 v, SInt32 lo, SInt32 hi) { return v < lo ? lo : v > hi ? hi : v; }
// An angle brought within one turn of 0, keeping its sign (the same direction).
SInt32 InOneTurn(SInt32 v) { return v % kTurn; }

// Preference words (byte offsets) with a range of their own.
// Preference words (byte offsets) with a range of their own; the defaults
// are those of a fresh start.
const Range kPreferenceRanges[] = {
    {kPrefZoomFactor, 1001, 3010, 1100}, {kPrefMaxTrailPoints, 4000, 20000, 4000},
    {kPrefAutoUpdateTime, 1, 120, 6},    {kPrefChartCursor, 0, 7, 0},
    {kPrefSecondsInTimes, 0, 1, 1},      {kPrefCalendar, 1, 2, 1},
    {kPrefDecFormat, 0, 4, 1},           {kPrefAzAltFormat, 0, 4, 0},
    {kPrefEclipticFormat, 0, 4, 0},      {kPrefGalacticFormat, 0, 4, 0},
    {kPrefOtherAngleFormat, 0, 4, 4},    {kPrefMoonDistanceUnits, 0, 2, 1},
    {kPrefStarDistanceUnits, 0, 1, 0},   {kPrefTemperatureUnits, 0, 2, 0},
    {kPrefVelocityUnits, 0, 1, 0},
};

// Option words (byte offsets) that are numbers; the defaults are those of a
// new chart.
const Range kOptionRanges[] = {
    {OPT_LABEL_DENSITY, 0, 100, 50},
    {OPT_EPOCH, FIRST_JULIAN_DAY * 10, LAST_JULIAN_DAY * 10, J2000_EPOCH_TENTHS},
    {OPT_PROPER_MOTION, 0, 1000, 100},
    // Limit tables: wide field, narrow field (1/100 magnitude), narrow field size (1/10 degree).
    {OPT_STAR_LIMITS, 100, 1600, 600},
    {OPT_STAR_LIMITS + 4, 100, 1600, 880},
    {OPT_STAR_LIMITS + 8, 0, 599, 80},
    {OPT_DEEPSKY_LIMITS, 100, 2000, 840},
    {OPT_DEEPSKY_LIMITS + 4, 100, 2000, 1280},
    {OPT_DEEPSKY_LIMITS + 8, 0, 599, 160},
    {OPT_STAR_SIZE_CURVE, 0, 1000, 180},
    {OPT_STAR_SIZE_FAINT, 0, 31, 30},
    {OPT_STAR_SIZE_BRIGHT, 0, 31, 14},
    {OPT_STAR_SATURATION, 0, 256, 128},  // the star dialog's slider reaches 256
};

}  // namespace

void PinDocumentPreferences(CPreferences &prefs)
{
    for (const Range &r : kPreferenceRanges) {
        SInt32 &w = prefs.words[size_t(r.offset / 4)];
        w = Checked(w, r.lo, r.hi, r.fallback);
    }
}

void PinChartWindowValues(CSkyChart &c)
{
    if (CObserverSite *s = c.site) {
        if (s->kind != SITE_SURFACE && s->kind != SITE_SOLAR_SYSTEM && s->kind != SITE_STARS) s->kind = SITE_SURFACE;
        s->longitude = Pinned(s->longitude, -kTurn / 2, kTurn / 2);
        s->latitude = Pinned(s->latitude, -kQuarter, kQuarter);
        s->zone = Checked(s->zone, -1440, 1440, 0);
        s->viewBody = SInt16(Checked(s->viewBody, 0, 9, 0));
        s->viewLongitudeA = InOneTurn(s->viewLongitudeA);
        s->viewLatitudeA = Pinned(s->viewLatitudeA, -kQuarter, kQuarter);
        if (!(s->viewDistanceA >= 0.0 && s->viewDistanceA <= 1.0e6)) s->viewDistanceA = 1.0;  // NaN too
        s->travelRatio = Checked(s->travelRatio, 0, 1000000, 1000);
        s->travelProgress = Pinned(s->travelProgress, 0, TRAVEL_FULL);
    }
    if (CJulianTime *t = c.time) {
        t->dstMinutes = Checked(t->dstMinutes, 0, 1440, 0);
        t->zoneMinutes = Checked(t->zoneMinutes, -1440, 1440, 0);
        t->GreenST = InOneTurn(t->GreenST);
        t->LST = InOneTurn(t->LST);
    }
    const CSkyChart fresh;
    if (c.viewCoordinates < COORD_EQUATORIAL || c.viewCoordinates > COORD_GALACTIC)
        c.viewCoordinates = COORD_EQUATORIAL;
    if (c.suspendedSystem < 0 || c.suspendedSystem > COORD_GALACTIC) c.suspendedSystem = 0;
    if (c.viewProjection != PROJ_ORTHOGRAPHIC && c.viewProjection != PROJ_AZIMUTHAL &&
        c.viewProjection != PROJ_MAP360 && c.viewProjection != PROJ_SINUSOIDAL)
        c.viewProjection = fresh.viewProjection;
    if (c.lastProjectionBelow360 != PROJ_ORTHOGRAPHIC && c.lastProjectionBelow360 != PROJ_AZIMUTHAL)
        c.lastProjectionBelow360 = fresh.lastProjectionBelow360;
    // Scales divide: each positive, and the zoom's bounds in order.
    for (auto scale : {&CSkyChart::viewSkale, &CSkyChart::skale180, &CSkyChart::skale270, &CSkyChart::skale360,
                       &CSkyChart::skale450, &CSkyChart::viewSkmin, &CSkyChart::viewSkmax})
        if (c.*scale <= 0) c.*scale = fresh.*scale;
    if (c.viewSkmin > c.viewSkmax) {
        c.viewSkmin = fresh.viewSkmin;
        c.viewSkmax = fresh.viewSkmax;
    }
    // Centres: longitudes in one turn, latitudes within the poles.
    for (auto lon : {&CSkyChart::viewRacen, &CSkyChart::previousRacen, &CSkyChart::viewAzmcen, &CSkyChart::viewEloncen,
                     &CSkyChart::viewGloncen, &CSkyChart::viewAcen360, &CSkyChart::mapCentreLon})
        c.*lon = InOneTurn(c.*lon);
    for (auto lat :
         {&CSkyChart::viewLatitude, &CSkyChart::viewDecen, &CSkyChart::previousDecen, &CSkyChart::viewAltcen,
          &CSkyChart::viewElatcen, &CSkyChart::viewGlatcen, &CSkyChart::viewBcen360, &CSkyChart::mapCentreLat})
        c.*lat = Pinned(c.*lat, -kQuarter, kQuarter);
    if (CChartOptions *o = c.options)
        for (const Range &r : kOptionRanges)
            SetOptionWord(*o, r.offset, UInt32(Checked(OptionInt(*o, r.offset), r.lo, r.hi, r.fallback)));
}
