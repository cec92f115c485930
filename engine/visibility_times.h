// Visibility times of a place and time: the altitude at upper transit,
// circumpolarity, rise, transit and set times on the local day, the date on
// which a right ascension culminates at midnight, and the rising azimuth.
//
// Angles are microdegrees; times of day are local seconds since midnight. A
// time that does not happen on the local day, and an hour angle or azimuth
// that does not exist, is -1. The chart's forms of these questions, which
// take the chart's place, time and epoch: chart/chart_visibility.h.
#pragma once

#include <cstdint>

#include "engine/julian_time.h"

struct CObserverSite;
struct CSolarSystem;

// Bodies as the rise and set searches number them: 0 Sun .. 9 Pluto, 10 Moon;
// -1 a star or any other fixed object.
constexpr int RISE_SET_STAR = -1;
// Standard depressions below the horizon, microdegrees: the Sun's and the
// Moon's upper limb with refraction, and refraction alone.
constexpr int32_t DEPRESSION_SUN_MOON = 833333;
constexpr int32_t DEPRESSION_STAR = 566667;

// Altitude at upper transit in tenths of a degree at latitude `lat`; 0 when
// the object never rises above `depression` below the horizon (by default a
// star's).
int32_t TransitAltitudeTenths(int32_t lat, int32_t dec, int32_t depression = DEPRESSION_STAR);
bool IsCircumpolar(int32_t lat, int32_t dec, int32_t depression = DEPRESSION_STAR);
int32_t OffsetBeyondRightAngle(int32_t value);
// The month (1.0 .. 12.99, with fraction) in which the Sun stands at the
// ecliptic longitude `lon`.
double MonthOfSunAtEclipticLongitude(int32_t lon);
// Month x 100 + day of the date on which right ascension ra culminates at
// midnight, in the year of Julian day `jday`.
int32_t MidnightTransitDate(int32_t jday, int32_t ra);

// Hour angle at which the object stands `depression` below the horizon, or -1.
int32_t HourAngleForAltitude(int32_t dec, int32_t lat, int32_t depression);
// The standard depression of a body's rise and set: the Sun's and the
// topocentric Moon's centre at 50 arcminutes, everything else at 34.
int32_t StandardDepressionForBody(int body);

// Everything one local day holds for one object: every rise, upper transit
// and set from local midnight to the next, found from the object's motion
// through the day and refined until the time moves less than a second.
constexpr int kMaxDayEvents = 3;
struct CRiseSetDay {
    int32_t rise[kMaxDayEvents], transit[kMaxDayEvents], set[kMaxDayEvents];  // local seconds
    int riseCount = 0, transitCount = 0, setCount = 0;
    // Of the first rise and set: azimuth from north in tenths of a degree,
    // from the object's place at that moment; -1 without the event.
    int32_t riseAzimuth = -1, setAzimuth = -1;
    // Of the first upper transit: altitude of the centre in tenths of a degree.
    int32_t transitAltitude = 0;
    // Neither rise nor set on the day: above (or below) the standard altitude throughout.
    bool upAllDay = false, downAllDay = false;
};
// The sky a day search looks at: the moment whose local day is searched, the
// observer's site and latitude, and the solar-system model that follows the
// bodies (none: every object stands fixed). The search moves a time of its
// own (searchTime when given, so that the model's time pointer may rest on
// it) and leaves the time, the model and the bodies' state as they were.
struct CVisibilitySky {
    CJulianTime *time = nullptr;
    CJulianTime *searchTime = nullptr;
    const CObserverSite *site = nullptr;
    int32_t latitude = 0;
    CSolarSystem *solarSystem = nullptr;
};
// Every passage of the object through the altitude `depression` below the
// horizon (negative above) on the local day `dayOffset` days from the sky's;
// "rise" and "set" are the object's climbing and sinking through it. A fixed
// object (body -1, or any object without a model) stands at ra, dec of date.
// True when the model was recomputed for a body beyond the planets and the
// Moon and put back: the caller's own sidereal time and horizon are then to
// be refreshed from the sky's time.
bool ComputeAltitudeDay(const CVisibilitySky &sky, int body, int32_t ra, int32_t dec, int32_t depression, int dayOffset,
                        CRiseSetDay &day);
// The Sun's evening passage down through `depression` after its setting on
// the local day (seconds from that day's midnight, beyond 86400 when after
// the next midnight), and its morning passage up before its rising;
// kNoCrossing when it does not happen within a day of the setting or rising,
// or without a model.
constexpr int32_t kNoCrossing = INT32_MIN;
int32_t SunEveningCrossing(const CVisibilitySky &sky, int32_t depression, int32_t sunset);
int32_t SunMorningCrossing(const CVisibilitySky &sky, int32_t depression, int32_t sunrise);

// The body's place from the Earth's centre as the solar-system model last
// computed it (the offset of an observer on the surface taken off):
// equatorial of date, AU.
void GeocentricPlaceOfDate(const CSolarSystem &ss, bool onSurface, int body, double v[3]);

// True when both times fall on the same local calendar day.
bool SameLocalDay(const CJulianTime &a, const CJulianTime &b);

// Whole degrees of the rising point's azimuth from north at latitude `lat`
// (no refraction), or -1.
int32_t RisingAzimuthDegrees(int32_t lat, int32_t dec);
