// Calendar dates and the plain calendar functions: weekday, day of the year,
// time zone of a longitude, month and weekday names, valid days, the Gregorian
// reform, and the split of a time of day.
#pragma once

#include "toolbox/mactypes.h"

// A date for dialogs, panels and texts. Years are astronomical (0 is 1 BC).
struct CCalendarDate {
    SInt32 year = 1999;
    SInt32 month = 1;    // 1 to 12
    SInt32 day = 1;      // of the month
    SInt32 seconds = 0;  // since midnight, 0 to 86399
};

void InitCalendarDate(CCalendarDate &d);  // 1999 January 1, 0 s
void InitCalendarDateYMDS(CCalendarDate &d, SInt32 year, SInt32 month, SInt32 day, SInt32 seconds);
void SetCalendarYMD(CCalendarDate &d, SInt32 year, SInt32 month, SInt32 day);
void SetCalendarDate(CCalendarDate &d, SInt32 year, SInt32 month, SInt32 day, SInt32 seconds);
// seconds = (h x 60 + m) x 60 + s
void SetCalendarHMS(CCalendarDate &d, SInt32 hours, SInt32 minutes, SInt32 seconds);

// The calendar preference (word 96 of the preferences): 1 applies the
// Gregorian calendar from 1582 October 15, anything else keeps the Julian
// calendar for every date. The preferences unit hands the engine the reader
// of its word; until it does (and in programs without one) the preference is
// 1. A null reader restores that default.
SInt32 CalendarPreference();
void SetCalendarPreferenceReader(SInt32 (*reader)());

// 0 (Sunday) to 6 for a Julian day number and seconds since its noon.
SInt32 DayOfWeek(SInt32 jday, SInt32 jtime);
// 1 for January 1; leap years by the Gregorian rule for every year.
SInt32 DayOfYear(SInt32 year, SInt32 month, SInt32 day);
bool IsGregorianLeapYear(SInt32 year);
// Whole hours of the longitude (microdegrees, east positive), in minutes.
SInt32 ZoneFromLongitude(SInt32 lon);

// Month 13 to 24 stands for 1 to 12; anything else out of range is pinned.
const char *MonthAbbrev(SInt32 month);
const char *MonthName(SInt32 month);
// The first month whose three-letter abbreviation begins the text, letters
// compared without regard to case; 0 when none does.
SInt32 MonthFromName(const char *text);
// " early ", " mid - " or " late " for a day of the month.
const char *PartOfMonthText(SInt32 day);
const char *WeekdayName(SInt32 weekday);  // pinned to 0..6

// 1582 October 5 to 14, the days the reform left out, while the preference is 1.
bool IsInGregorianGap(SInt32 year, SInt32 month, SInt32 day);
// Whether the day exists in that month, by the calendar in force for the
// year (days below 1 are not tested).
bool IsValidDayOfMonth(SInt32 year, SInt32 month, SInt32 day);

// Hours, minutes and seconds of a time of day. Mode 2: the 24-hour form,
// result 0. Otherwise the 12-hour form (0 h shows as 12) with the result 720
// for the afternoon, else 0.
SInt32 SplitSecondsOfDay(SInt32 seconds, SInt32 mode, SInt32 &hours, SInt32 &minutes, SInt32 &secs);
// Into 0..86399 by whole days, in place.
SInt32 WrapSecondsOfDay(SInt32 &seconds);
