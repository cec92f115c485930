// Visibility times of a chart's place and time: the questions of
// engine/visibility_times.h asked of a chart, with positions in the chart's
// equinox, its site, time and solar system, and above-horizon tests, the
// month of the Sun at a chart position, and the day step that keeps the Sun
// at the same altitude.
#pragma once

#include "chart/sky_chart.h"
#include "engine/visibility_times.h"

// The chart's sky as the day searches see it.
CVisibilitySky ChartVisibilitySky(const CSkyChart &c);

bool IsAboveHorizon(const CSkyChart &c, int32_t ra, int32_t dec);
bool IsBodyAboveHorizon(const CSkyChart &c, int body);
// Altitude at upper transit in tenths of a degree at the chart's latitude; 0
// when the object never rises above `depression` below the horizon.
int32_t TransitAltitudeTenths(const CSkyChart &c, int32_t dec, int32_t depression = DEPRESSION_STAR);
bool IsCircumpolar(const CSkyChart &c, int32_t dec, int32_t depression = DEPRESSION_STAR);
// The month (1.0 .. 12.99, with fraction) in which the Sun stands at the
// ecliptic longitude of the given position.
double MonthOfSunAtLongitude(const CSkyChart &c, int32_t ra, int32_t dec);
// Month x 100 + day of the date on which right ascension ra culminates at
// midnight, in the chart's year.
int32_t MidnightTransitDate(const CSkyChart &c, int32_t ra);

// The chart's time, its sidereal time and the body's state are those of the
// chart time again afterwards. A star (body -1) stands at ra, dec of the
// chart's epoch; a body is followed through the solar-system model.
void ComputeRiseSetDay(CSkyChart &c, int body, int32_t ra, int32_t dec, CRiseSetDay &day);
void ComputeRiseSetDayFor(CSkyChart &c, int body, CRiseSetDay &day);
// The same for any altitude (`depression` below the horizon, negative above)
// on the local day `dayOffset` days from the chart's.
void ComputeAltitudeDay(CSkyChart &c, int body, int32_t ra, int32_t dec, int32_t depression, int dayOffset,
                        CRiseSetDay &day);
// The Sun's passages through `depression` after its setting and before its
// rising on the chart's local day (see the engine's forms); kNoCrossing
// without a solar system.
int32_t SunEveningCrossing(CSkyChart &c, int32_t depression, int32_t sunset);
int32_t SunMorningCrossing(CSkyChart &c, int32_t depression, int32_t sunrise);

// The body's place from the Earth's centre as the chart's solar system last
// computed it: equatorial of date, AU; zero without a solar system.
void GeocentricPlaceOfDate(const CSkyChart &c, int body, double v[3]);

// Rise, transit and set of the chart's local day: the first of each kind,
// -1 for one that does not happen.
void ComputeRiseSet(CSkyChart &c, int body, int32_t ra, int32_t dec, int32_t &rise, int32_t &transit, int32_t &set);
void ComputeRiseSetFor(CSkyChart &c, int body, int32_t &rise, int32_t &transit, int32_t &set);

// Whole degrees of the rising point's azimuth from north at the chart's
// latitude (no refraction), or -1.
int32_t RisingAzimuthDegrees(const CSkyChart &c, int32_t dec);
// Seconds from the chart time to the time `days` days on at which the Sun
// stands at the altitude it has now (within 0.01 degree, 32 steps at most).
int32_t StepChartDays(CSkyChart &c, int32_t days);
