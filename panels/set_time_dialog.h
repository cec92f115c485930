// The Set Time dialog (DLOG 500: local mean time, Universal Time and Julian
// day pages) and the time presets of the Time Panel.
#pragma once

#include "engine/julian_time.h"

// The texts of a calendar page (Local Mean Time or Universal Time) and its
// buttons: era +1 A.D., -1 B.C., 0 astronomical years; the AM/PM offset
// (0 or 720 minutes, used with twelveHour); daylight saving minutes (0 or 60).
struct CSetTimeFields {
    const char *year = "", *month = "", *day = "", *hour = "", *minute = "", *second = "";
    SInt32 era = 1;
    SInt32 pmOffset = 0;
    SInt32 dstMinutes = 0;
    bool twelveHour = false;
};

// Validates a calendar page (tab 1 local, 2 UT) into t. 0 when valid, else
// the alert text (STR# 400) and the item to select; t is then unchanged. A
// date whose Julian day lies outside the span the program steps through is
// refused with text 11, as years beyond the range are.
SInt16 ReadCalendarPage(int tab, const CSetTimeFields &f, CJulianTime &t, SInt16 &item);
// The Julian day page: the date, and the correction in minutes unless it is
// calculated; correction is in seconds (0: calculated).
SInt16 ReadJulianDayPage(const char *jd, const char *minutes, bool calculate, CJulianTime &t, SInt32 &correction,
                         SInt16 &item);

// Runs the dialog on t and the user's correction (seconds); true on OK with
// valid fields.
bool DoSetTimeDialog(CJulianTime &t, SInt32 &correction);
// The Control menu's "Set Time...": 1 on OK.
int SetTimeCommand();
// Presets 1 Sunset, 2 End of Twilight, 3 Midnight, 4 Start of Dawn, 5 Sunrise,
// 6 Noon, 7 0 hours UT. False (and alert 28 shown for 1, 2, 4, 5) when the
// time is not defined at the latitude.
bool SetTimePreset(SInt16 code);
