#include "engine/julian_time.h"

#include "engine/angles.h"
#include "toolbox/osutils.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kCycleDays = 1461000;  // 4000 Julian years
constexpr SInt32 kCycleYears = 4000;

SInt32 Saturate32(int64_t v)
{
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return SInt32(v);
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Day and seconds from a count of seconds; the same as the repeated carries
// of whole days, without the loop.
void SetFromParts(CJulianTime &t, int64_t jday, int64_t seconds)
{
    int64_t carry = FloorDiv(seconds, kDay);
    t.Jday = Saturate32(jday + carry);
    t.Jtime = SInt32(seconds - carry * kDay);
}

int64_t ShiftMinutes(const CJulianTime &t) { return int64_t(t.zoneMinutes) + t.dstMinutes; }

}  // namespace

void InitTime(CJulianTime &t) { t = CJulianTime{}; }

void InitTimeJ2000(CJulianTime &t)
{
    t.Jday = 2451545;
    t.Jtime = 0;
}

void InitTimeWithZone(CJulianTime &t, SInt32 jday, SInt32 jtime, SInt16 zoneMinutes, SInt16 dstMinutes)
{
    t.Jday = jday;
    t.Jtime = jtime;
    t.zoneMinutes = zoneMinutes;
    t.dstMinutes = dstMinutes;
}

void TimeGet(const CJulianTime &t, SInt32 &jday, SInt32 &jtime)
{
    jday = t.Jday;
    jtime = t.Jtime;
}

void TimeSet(CJulianTime &t, SInt32 jday, SInt32 jtime) { SetFromParts(t, jday, jtime); }

double TimeGetJulianDate(const CJulianTime &t) { return t.Jday + t.Jtime * (1.0 / 86400.0); }

void TimeSetJulianDate(CJulianTime &t, double jd)
{
    if (std::isnan(jd)) jd = 0;
    SInt32 day = TruncToLong(jd);
    int64_t seconds = RoundToLong((jd - day) * 86400.0);
    // |fraction| < 1 while jd fits, so one borrow or carry suffices; beyond
    // 32 bits the day is saturated and the seconds carry as far as they can.
    if (std::fabs(jd - day) >= 1) seconds = 0;
    SetFromParts(t, day, seconds);
}

void TimeNormalize(CJulianTime &t) { SetFromParts(t, t.Jday, t.Jtime); }

void TimeAdd(CJulianTime &t, SInt32 days, SInt32 seconds)
{
    SetFromParts(t, int64_t(t.Jday) + days, int64_t(t.Jtime) + seconds);
}

bool TimeAddIsInRange(const CJulianTime &t, SInt32 days, SInt32 seconds)
{
    int64_t step = int64_t(days) * kDay + seconds;
    int64_t day = t.Jday + FloorDiv(int64_t(t.Jtime) + step, kDay);
    if (step < 0 && day < FIRST_JULIAN_DAY) return false;
    if (step > 0 && day > LAST_JULIAN_DAY) return false;
    return true;
}

void TimeCopyFrom(CJulianTime &t, const CJulianTime &other)
{
    t.Jday = other.Jday;
    t.Jtime = other.Jtime;
}

// After Meeus, Astronomical Algorithms ch. 7, in integers with division
// truncating toward zero. The formula needs years from -4712 on; earlier
// years are moved forward by whole cycles of 4000 Julian years and moved back
// at the end.
void TimeFromCalendar(CJulianTime &t, const CCalendarDate &date)
{
    int64_t y = date.year, m = date.month, d = date.day;
    int64_t cycles = y < -4712 ? (-4712 - y + kCycleYears - 1) / kCycleYears : 0;
    y += cycles * kCycleYears;
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    int64_t jday = (36525 * y - (y < 0 ? 75 : 0)) / 100 + 1720994 + d + (306001 * (m + 1)) / 10000;
    if (CalendarPreference() == 1 && (y > 1582 || (y == 1582 && m > 10) || (y == 1582 && m == 10 && d > 14))) {
        int64_t a = y / 100;
        jday += a / 4 - a + 2;
    }
    SetFromParts(t, jday - cycles * kCycleDays, int64_t(date.seconds) + 43200);
}

void TimeToCalendar(const CJulianTime &t, CCalendarDate &date)
{
    int64_t j = t.Jday;
    int64_t cycles = j < 0 ? (-j + kCycleDays - 1) / kCycleDays : 0;
    j += cycles * kCycleDays;
    int64_t seconds = int64_t(t.Jtime) + 43200;
    if (seconds > 86399) {
        seconds = int64_t(t.Jtime) - 43200;
        j += 1;  // now the day number at the date's midnight plus one half
    }
    if (CalendarPreference() == 1 && j > 2299160) {
        int64_t alpha = (100 * j - 186721625) / 3652425;
        j = j + 1 + alpha - alpha / 4;
    }
    int64_t b = j + 1524;
    int64_t g = (100 * b - 12210) / 36525;
    int64_t dd = 36525 * g / 100;
    int64_t e = 10000 * (b - dd) / 306001;
    date.day = SInt32(b - dd - 306001 * e / 10000);
    date.month = SInt32(e < 14 ? e - 1 : e - 13);
    int64_t year = date.month <= 2 ? g - 4715 : g - 4716;
    date.year = Saturate32(year - cycles * kCycleYears);
    date.seconds = SInt32(seconds);
}

void TimeSetCalendar(CJulianTime &t, SInt32 year, SInt32 month, SInt32 day, SInt32 seconds)
{
    CCalendarDate d;
    SetCalendarDate(d, year, month, day, seconds);
    TimeFromCalendar(t, d);
}

SInt32 TimeGetYear(const CJulianTime &t)
{
    CCalendarDate d;
    TimeToCalendar(t, d);
    return d.year;
}

SInt32 JulianDayOfYearStart(CJulianTime &t)
{
    TimeSetCalendar(t, TimeGetYear(t), 1, 1, 0);
    return t.Jday;
}

SInt32 YearOfJulianDay(SInt32 jday)
{
    CJulianTime t;
    t.Jday = jday;
    t.Jtime = 0;
    return TimeGetYear(t);
}

SInt32 TimeSecondsSinceMidnight(const CJulianTime &t)
{
    SInt32 s = SInt32((int64_t(t.Jtime) + 43200) % kDay);
    return WrapSecondsOfDay(s);
}

SInt32 TimeLocalSecondsOfDay(const CJulianTime &t)
{
    int64_t s = (int64_t(t.Jtime) + (ShiftMinutes(t) + 720) * 60) % kDay;
    SInt32 r = SInt32(s);
    return WrapSecondsOfDay(r);
}

void TimeGetLocal(const CJulianTime &t, SInt32 &jday, SInt32 &jtime)
{
    CJulianTime local = t;
    SetFromParts(local, t.Jday, int64_t(t.Jtime) + ShiftMinutes(t) * 60);
    jday = local.Jday;
    jtime = local.Jtime;
}

void TimeGetLocalCalendar(const CJulianTime &t, CCalendarDate &date)
{
    CJulianTime local = t;
    TimeGetLocal(t, local.Jday, local.Jtime);
    TimeToCalendar(local, date);
}

void TimeFromLocalCalendar(CJulianTime &t, const CCalendarDate &date)
{
    TimeFromCalendar(t, date);
    TimeLocalToUT(t);
}

void TimeLocalToUT(CJulianTime &t) { SetFromParts(t, t.Jday, int64_t(t.Jtime) - ShiftMinutes(t) * 60); }

bool TimeHasDST(const CJulianTime &t) { return t.dstMinutes > 0; }

void TimeFromClockSeconds(CJulianTime &t, SInt64 localSeconds1904)
{
    int64_t s = localSeconds1904;
    SetFromParts(t, FloorDiv(s, kDay) + 2416480, s - FloorDiv(s, kDay) * kDay + (720 - ShiftMinutes(t)) * 60);
}

void TimeFromClock(CJulianTime &t)
{
    SInt64 s = 0;
    GetDateTime64(&s);
    TimeFromClockSeconds(t, s);
}

void TimeSetZoneFromSite(CJulianTime &t, const CObserverSite &site) { t.zoneMinutes = site.zone; }

// IAU 1982 mean sidereal time (Meeus eq. 12.3) at the 0h UT that began the
// date, then the sidereal rate for the UT seconds since. UT is used as it is,
// without Delta-T.
void ComputeSiderealTime(CJulianTime &t, SInt32 longitude)
{
    double d = t.Jtime < 43200 ? double(t.Jday) - 1 : double(t.Jday);
    double T = (d - 2451544.5) / 36525.0;
    double turns = ((1.077591667e-6 - 7.175866127041534e-11 * T) * T + 100.0021390378) * T + 0.27905727325;
    SInt32 g0 = RoundToLong(FracDouble(turns) * 360000000.0);
    NormalizeMicro360(g0);
    SInt32 gst = SInt32(int64_t(g0) + RoundToLong(TimeSecondsSinceMidnight(t) * 4178.0746223));
    NormalizeMicro360(gst);
    SInt32 lst = SInt32((int64_t(gst) + longitude) % MICRO_FULL_CIRCLE);
    NormalizeMicro360(lst);
    t.GreenST = gst;
    t.LST = lst;
}

SInt32 TimeGetGMST(const CJulianTime &t) { return t.GreenST; }
SInt32 TimeGetLST(const CJulianTime &t) { return t.LST; }
