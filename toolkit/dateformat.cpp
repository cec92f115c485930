/*
 * Writes dates and times as text into the caller's buffer, which must hold 64 bytes, and returns
 * the text's length. Date order, year numbering and the preferred clock come from gFormatPrefs at
 * each call. The time functions all end in FormatTimeOfDay, and each result passes through Out.
 */
#include "toolkit/dateformat.h"

#include <cstdio>

#include "engine/angles.h"
#include "engine/calendar.h"
#include "toolkit/formatprefs.h"

static constexpr size_t kDateTextSize = 64;

static SInt16 Out(char *buffer, int n)
{
    if (n < 0) {
        buffer[0] = 0;
        return 0;
    }
    // snprintf returns the length the full text would have had, so a cut text is reported as the
    // 63 characters actually stored.
    return SInt16(n < int(kDateTextSize) ? n : int(kDateTextSize) - 1);
}

SInt16 FormatDate(char *buffer, SInt32 year, SInt32 month, SInt32 day)
{
    long long y = year;
    const char *suffix = "";
    if (year <= 0 && gFormatPrefs.astronomicalYears == 0) {
        // There is no year 0 in this count: 0 becomes 1 B.C. and -43 becomes 44 B.C. The 64-bit y
        // keeps the subtraction from overflowing.
        y = 1 - y;
        suffix = " B.C.";
    }
    // MonthAbbrev pins a month outside 1..12 to a real name.
    const char *name = MonthAbbrev(month);
    // Numeric orders print the month as given; only the name is pinned.
    long m = month, d = day;
    int n;
    switch (gFormatPrefs.dateOrder) {
    case 2: n = std::snprintf(buffer, kDateTextSize, "%ld/%ld/%lld%s", m, d, y, suffix); break;
    case 3: n = std::snprintf(buffer, kDateTextSize, "%ld/%ld/%lld%s", d, m, y, suffix); break;
    case 4: n = std::snprintf(buffer, kDateTextSize, "%lld/%ld/%ld%s", y, m, d, suffix); break;
    case 5: n = std::snprintf(buffer, kDateTextSize, "%lld/%ld/%ld%s", y, d, m, suffix); break;
    case 6: n = std::snprintf(buffer, kDateTextSize, "%lld%s, %s %ld", y, suffix, name, d); break;
    default:  // order 1, and what no dialog can set
        n = std::snprintf(buffer, kDateTextSize, "%s %2ld, %lld%s", name, d, y, suffix);
        break;
    }
    return Out(buffer, n);
}

SInt16 FormatMonthDay(char *buffer, SInt32 month, SInt32 day)
{
    return Out(buffer, std::snprintf(buffer, kDateTextSize, "%s %ld", MonthAbbrev(month), long(day)));
}

SInt16 FormatTimeOfDay(char *buffer, SInt32 seconds, SInt16 withSeconds, SInt16 clock)
{
    // A time of day outside the day is taken modulo the day.
    long s = seconds % 86400;
    // The remainder keeps the sign of seconds: -1 becomes 86399, or 23:59:59.
    if (s < 0) s += 86400;
    long H, M, S = 0;
    if (withSeconds == 1) {
        H = (s / 3600) % 24;
        M = (s % 3600) / 60;
        S = s % 60;
    } else {
        // Without seconds the time is rounded to the nearest minute. 23:59:30 gives n = 1440, and
        // hour 24 wraps to 00:00; the caller's date does not move with it.
        long n = (s + 30) / 60;
        H = (n / 60) % 24;
        M = n % 60;
    }
    int n;
    if (clock == 2) {
        if (withSeconds == 1) n = std::snprintf(buffer, kDateTextSize, "%02ld:%02ld:%02ld", H, M, S);
        else n = std::snprintf(buffer, kDateTextSize, "%02ld:%02ld", H, M);
        return Out(buffer, n);
    }
    // Has to be settled before H is reduced: 13 becomes 1 PM, 12 stays 12 PM and 0 becomes 12 AM.
    const char *half = H > 11 ? "PM" : "AM";
    if (H > 12) H -= 12;
    if (H == 0) H = 12;
    if (withSeconds == 1) n = std::snprintf(buffer, kDateTextSize, "%02ld:%02ld:%02ld %s", H, M, S, half);
    else n = std::snprintf(buffer, kDateTextSize, "%02ld:%02ld %s", H, M, half);
    return Out(buffer, n);
}

SInt16 FormatTimePref(char *buffer, SInt32 seconds, SInt16 withSeconds)
{
    // Only 2 asks for 24 hours; other values fall back to the 12-hour default.
    return FormatTimeOfDay(buffer, seconds, withSeconds, gFormatPrefs.timeFormat == 2 ? 2 : 1);
}

SInt16 Format24hTime(char *buffer, SInt32 seconds, SInt16 withSeconds)
{
    // The fixed 2 bypasses the user's clock preference.
    return FormatTimeOfDay(buffer, seconds, withSeconds, 2);
}
