// The time record every chart owns: a Julian day number and seconds since its
// noon (UT), the time zone and daylight saving of the chart's place, and the
// sidereal times derived from them. Local time is UT plus zone plus DST.
#pragma once

#include "engine/calendar.h"
#include "engine/observer_site.h"
#include "toolbox/mactypes.h"

struct CJulianTime {
    SInt32 Jday = 2451545;   // the day begins at noon UT
    SInt32 Jtime = 0;        // seconds since that noon, 0 to 86399
    SInt32 dstMinutes = 0;   // daylight saving, 0 or positive
    SInt32 zoneMinutes = 0;  // from UT, east positive (San Francisco -480)
    SInt32 GreenST = 0;      // Greenwich mean sidereal time, microdegrees
    SInt32 LST = 0;          // local mean sidereal time, microdegrees
};

// The span the program accepts.
constexpr SInt32 FIRST_JULIAN_DAY = -1200942;
constexpr SInt32 LAST_JULIAN_DAY = 6104336;

void InitTime(CJulianTime &t);  // J2000.0, zone 0, DST 0
// Only the day and seconds, to J2000.0.
void InitTimeJ2000(CJulianTime &t);
void InitTimeWithZone(CJulianTime &t, SInt32 jday, SInt32 jtime, SInt16 zoneMinutes, SInt16 dstMinutes);

void TimeGet(const CJulianTime &t, SInt32 &jday, SInt32 &jtime);
void TimeSet(CJulianTime &t, SInt32 jday, SInt32 jtime);  // normalised
double TimeGetJulianDate(const CJulianTime &t);
void TimeSetJulianDate(CJulianTime &t, double jd);
// Carries Jtime into 0..86399 by whole days.
void TimeNormalize(CJulianTime &t);
void TimeAdd(CJulianTime &t, SInt32 days, SInt32 seconds);
// False when the step would end below the first day while it goes back, or
// above the last day while it goes forward; callers ask before stepping.
bool TimeAddIsInRange(const CJulianTime &t, SInt32 days, SInt32 seconds);
void TimeCopyFrom(CJulianTime &t, const CJulianTime &other);  // day and seconds only

// UT calendar conversions under the calendar preference.
void TimeSetCalendar(CJulianTime &t, SInt32 year, SInt32 month, SInt32 day, SInt32 seconds);
void TimeFromCalendar(CJulianTime &t, const CCalendarDate &date);
void TimeToCalendar(const CJulianTime &t, CCalendarDate &date);
SInt32 TimeGetYear(const CJulianTime &t);
// Sets the record to January 1, 0h UT of its own year; returns that Jday.
SInt32 JulianDayOfYearStart(CJulianTime &t);
// The calendar year of a day (at its noon).
SInt32 YearOfJulianDay(SInt32 jday);

// Local time.
SInt32 TimeSecondsSinceMidnight(const CJulianTime &t);  // UT
SInt32 TimeLocalSecondsOfDay(const CJulianTime &t);
void TimeGetLocal(const CJulianTime &t, SInt32 &jday, SInt32 &jtime);
void TimeGetLocalCalendar(const CJulianTime &t, CCalendarDate &date);
void TimeFromLocalCalendar(CJulianTime &t, const CCalendarDate &date);
void TimeLocalToUT(CJulianTime &t);
bool TimeHasDST(const CJulianTime &t);
// From the computer clock (local seconds since 1904 January 1, read in 64
// bits so that it does not wrap in 2040); the zone and DST of the record must
// be set first.
void TimeFromClock(CJulianTime &t);
void TimeFromClockSeconds(CJulianTime &t, SInt64 localSeconds1904);
// The zone minutes of the site.
void TimeSetZoneFromSite(CJulianTime &t, const CObserverSite &site);

// Sets GreenST and LST; longitude in microdegrees, east positive.
void ComputeSiderealTime(CJulianTime &t, SInt32 longitude);
SInt32 TimeGetGMST(const CJulianTime &t);
SInt32 TimeGetLST(const CJulianTime &t);
