// Visibility times of a chart's place and time: above-horizon tests, the
// altitude at upper transit, circumpolarity, rise, transit and set times on
// the chart's local day, the date on which a right ascension culminates at
// midnight, the month of the Sun at an ecliptic longitude, the rising
// azimuth, and the day step that keeps the Sun at the same altitude.
//
// Angles are microdegrees of the chart's equinox; times of day are local
// seconds since midnight. A time that does not happen on the chart's local
// day, and an hour angle or azimuth that does not exist, is -1.
#pragma once

#include "chart/sky_chart.h"

// Bodies as the rise and set searches number them: 0 Sun .. 9 Pluto, 10 Moon;
// -1 a star or any other fixed object.
constexpr int RISE_SET_STAR = -1;
// Standard depressions below the horizon, microdegrees: the Sun's and the
// Moon's upper limb with refraction, and refraction alone.
constexpr int32_t DEPRESSION_SUN_MOON = 833333;
constexpr int32_t DEPRESSION_STAR = 566667;

bool IsAboveHorizon(const CSkyChart &c, int32_t ra, int32_t dec);
bool IsBodyAboveHorizon(const CSkyChart &c, int body);
// Altitude at upper transit in tenths of a degree; 0 when the object never
// rises above `depression` below the horizon (by default a star's).
int32_t TransitAltitudeTenths(const CSkyChart &c, int32_t dec, int32_t depression = DEPRESSION_STAR);
bool IsCircumpolar(const CSkyChart &c, int32_t dec, int32_t depression = DEPRESSION_STAR);
int32_t OffsetBeyondRightAngle(int32_t value);
// The month (1.0 .. 12.99, with fraction) in which the Sun stands at the
// ecliptic longitude of the given position.
double MonthOfSunAtLongitude(const CSkyChart &c, int32_t ra, int32_t dec);
// Month x 100 + day of the date on which right ascension ra culminates at midnight.
int32_t MidnightTransitDate(const CSkyChart &c, int32_t ra);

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
// The chart's time, its sidereal time and the body's state are those of the
// chart time again afterwards. A star (body -1) stands at ra, dec of the
// chart's epoch; a body is followed through the solar-system model.
void ComputeRiseSetDay(CSkyChart &c, int body, int32_t ra, int32_t dec, CRiseSetDay &day);
void ComputeRiseSetDayFor(CSkyChart &c, int body, CRiseSetDay &day);
// The same for any altitude (`depression` below the horizon, negative above)
// on the local day `dayOffset` days from the chart's; "rise" and "set" are the
// object's climbing and sinking through that altitude.
void ComputeAltitudeDay(CSkyChart &c, int body, int32_t ra, int32_t dec, int32_t depression, int dayOffset,
                        CRiseSetDay &day);
// The Sun's evening passage down through `depression` after its setting on
// the chart's local day (seconds from that day's midnight, beyond 86400 when
// after the next midnight), and its morning passage up before its rising;
// kNoCrossing when it does not happen within a day of the setting or rising.
constexpr int32_t kNoCrossing = INT32_MIN;
int32_t SunEveningCrossing(CSkyChart &c, int32_t depression, int32_t sunset);
int32_t SunMorningCrossing(CSkyChart &c, int32_t depression, int32_t sunrise);

// The body's place from the Earth's centre as the solar-system model last
// computed it (the observer's offset taken off): equatorial of date, AU.
void GeocentricPlaceOfDate(const CSkyChart &c, int body, double v[3]);

// Rise, transit and set of the chart's local day: the first of each kind,
// -1 for one that does not happen.
void ComputeRiseSet(CSkyChart &c, int body, int32_t ra, int32_t dec, int32_t &rise, int32_t &transit, int32_t &set);
void ComputeRiseSetFor(CSkyChart &c, int body, int32_t &rise, int32_t &transit, int32_t &set);
// True when both times fall on the same local calendar day.
bool SameLocalDay(const CJulianTime &a, const CJulianTime &b);

// Whole degrees of the rising point's azimuth from north (no refraction), or -1.
int32_t RisingAzimuthDegrees(const CSkyChart &c, int32_t dec);
// Seconds from the chart time to the time `days` days on at which the Sun
// stands at the altitude it has now (within 0.01 degree, 32 steps at most).
int32_t StepChartDays(CSkyChart &c, int32_t days);
