/*
 * Turns angles, temperatures and velocities into short display texts and returns their length.
 * Integer angles come in thousandths or millionths of a degree: their magnitude is split into
 * units, rounding carries are passed upwards, and the sign or compass letter is taken from the
 * original value. Angles in radians follow a parallel path in doubles, with a printf template
 * patched for the wanted decimals. The grid labels, sizes, temperatures and velocities first ask
 * the format preferences which form to use.
 */
#include "toolkit/angleformat.h"

#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstring>

#include "engine/angles.h"
#include "toolkit/formatprefs.h"
#include "toolkit/numberformat.h"

// Every angle text is short; the caller's buffer is assumed to hold 64 bytes.
static constexpr size_t kAngleTextSize = 64;

// snprintf returns the length it wanted to write, not what it stored, so a result of 70 is cut to
// the 63 characters that fit before the NUL. A negative result is an encoding error and leaves an
// empty text.
static SInt16 Out(char *buffer, int n)
{
    if (n < 0) {
        buffer[0] = 0;
        return 0;
    }
    return SInt16(n < int(kAngleTextSize) ? n : int(kAngleTextSize) - 1);
}

// The magnitude of the most negative angle does not fit 32 bits.
static SInt64 Magnitude(SInt32 x) { return x < 0 ? -SInt64(x) : SInt64(x); }

// These letters and signs are chosen from the value before rounding, and zero counts as east,
// north and plus.
static char EastWest(SInt32 x) { return x < 0 ? 'W' : 'E'; }
static char NorthSouth(SInt32 x) { return x < 0 ? 'S' : 'N'; }
static char SignChar(SInt32 x) { return x < 0 ? '-' : '+'; }

SInt16 FormatHoursMinutes(char *buffer, SInt32 milli, SInt16 style)
{
    SInt64 a = Magnitude(milli);
    long hours = long(a / 15000);
    // An hour is 15000 millidegrees, so the factor 0.04 gives tenths of a minute, 600 to the hour.
    // 14999 gives 599.96, which rounds to 600 and has to carry, or the text would read 60.0m; it
    // becomes 1h 00.0m. Unlike the HMS form, 24 hours stay 24 here.
    SInt32 t = RoundToLong(double(a % 15000) * 0.04);
    if (t > 599) {
        t = 0;
        hours++;
    }
    if (style == kAngleEastWest)
        return Out(buffer, std::snprintf(buffer, kAngleTextSize, "%2ldh %04.1fm %c", hours, t * 0.1, EastWest(milli)));
    return Out(buffer, std::snprintf(buffer, kAngleTextSize, "%2ldh %04.1fm", hours, t * 0.1));
}

// Hours, minutes and tenths of seconds of a magnitude in microdegrees, with
// the carries of the HMS form: a full day comes round to 0h.
static void SplitHMS(SInt64 a, long *hours, long *minutes, SInt32 *tenths)
{
    *hours = long(a / 15000000);
    // Millionths of a minute: the remainder is below 15000000, so the product stays below 60000000
    // and fits 32 bits.
    SInt32 u = RoundToLong(double(a % 15000000) * 4.0);
    *minutes = u / 1000000;
    *tenths = RoundToLong(double(u % 1000000) * 0.0006);
    // The carries must run from the smallest unit up, since each can trigger the next. 359999999
    // splits into 23h 59m and 599.9976 tenths; these round to 600, making 60 minutes, then 24
    // hours, then 0h.
    if (*tenths > 599) {
        *tenths = 0;
        (*minutes)++;
    }
    if (*minutes > 59) {
        *minutes = 0;
        (*hours)++;
    }
    if (*hours > 23) *hours = 0;
}

// Only the east/west style shows the direction; otherwise a negative angle prints as its
// magnitude.
SInt16 FormatHMS(char *buffer, SInt32 micro, SInt16 style)
{
    long hours, minutes;
    SInt32 t;
    SplitHMS(Magnitude(micro), &hours, &minutes, &t);
    if (style == kAngleEastWest)
        return Out(buffer, std::snprintf(buffer, kAngleTextSize, "%2ldh %02ldm %04.1f%c %c", hours, minutes, t * 0.1,
                                         's', EastWest(micro)));
    return Out(buffer, std::snprintf(buffer, kAngleTextSize, "%2ldh %02ldm %04.1f%c", hours, minutes, t * 0.1, 's'));
}

SInt16 FormatDegreesMinutes(char *buffer, SInt32 milli, SInt16 style)
{
    SInt64 a = Magnitude(milli);
    long degrees = long(a / 1000);
    // 0.06 minutes to the millidegree: 12999 leaves 999, or 59.94 minutes, which rounds to 60 and
    // carries to 13 degrees 00'.
    long minutes = RoundToLong(double(a % 1000) * 0.06);
    if (minutes > 59) {
        minutes = 0;
        degrees++;
    }
    int n;
    switch (style) {
    case kAngleSigned:
        // The sign is a separate character because an angle such as -500 has 0 whole degrees, and
        // a printed 0 could not carry the minus. The byte 0xA1 is the degree sign in Mac Roman.
        n = std::snprintf(buffer, kAngleTextSize, "%c%2ld\xA1 %02ld'", SignChar(milli), degrees, minutes);
        break;
    case kAngleEastWest:
        n = std::snprintf(buffer, kAngleTextSize, "%2ld\xA1 %02ld' %c", degrees, minutes, EastWest(milli));
        break;
    case kAngleNorthSouth:
        n = std::snprintf(buffer, kAngleTextSize, "%2ld\xA1 %02ld' %c", degrees, minutes, NorthSouth(milli));
        break;
    case kAngleWordsEastWest:
        n = std::snprintf(buffer, kAngleTextSize, "%2ld\xA1 %02ld' %s", degrees, minutes, milli < 0 ? "West" : "East");
        break;
    case kAngleWordsNorthSouth:
        n = std::snprintf(buffer, kAngleTextSize, "%2ld\xA1 %02ld' %s", degrees, minutes,
                          milli < 0 ? "South" : "North");
        break;
    default: n = std::snprintf(buffer, kAngleTextSize, "%2ld\xA1 %02ld'", degrees, minutes); break;
    }
    return Out(buffer, n);
}

// Degrees, minutes and whole seconds with the carries of the DMS form.
static void SplitDMS(SInt32 micro, long *degrees, long *minutes, long *seconds)
{
    SInt64 a = Magnitude(micro);
    *degrees = long(a / 1000000);
    // Millionths of a minute, from which the factor 0.00006 below gives seconds. 1999999 yields 59
    // minutes and 59.9964 seconds, which round to 60 and carry twice to 2 degrees 00' 00". Degrees
    // do not wrap at 360.
    SInt64 f = (a % 1000000) * 60;
    *minutes = long(f / 1000000);
    *seconds = RoundToLong(double(f % 1000000) * 0.00006);
    if (*seconds > 59) {
        *seconds = 0;
        (*minutes)++;
    }
    if (*minutes > 59) {
        *minutes = 0;
        (*degrees)++;
    }
}

SInt16 FormatDMS(char *buffer, SInt32 micro, SInt16 style)
{
    long d, m, s;
    SplitDMS(micro, &d, &m, &s);
    int n;
    switch (style) {
    case kAngleSigned:
        n = std::snprintf(buffer, kAngleTextSize, "%c%2ld\xA1 %02ld' %02ld%c", SignChar(micro), d, m, s, '"');
        break;
    case kAngleEastWest:
        n = std::snprintf(buffer, kAngleTextSize, "%2ld\xA1 %02ld' %02ld%c %c", d, m, s, '"', EastWest(micro));
        break;
    case kAngleNorthSouth:
        n = std::snprintf(buffer, kAngleTextSize, "%2ld\xA1 %02ld' %02ld%c %c", d, m, s, '"', NorthSouth(micro));
        break;
    // Every other style, the ones with words included, prints the magnitude alone.
    default: n = std::snprintf(buffer, kAngleTextSize, "%2ld\xA1 %02ld' %02ld%c", d, m, s, '"'); break;
    }
    return Out(buffer, n);
}

// Splits a non-negative value in hours or degrees into whole units, minutes
// and seconds (doubles), with the seconds carry for the given decimals.
static void SplitRadiansParts(double value, SInt16 decimals, double *whole, double *minutes, double *seconds)
{
    *whole = TruncDouble(value);
    double m = FracDouble(value) * 60.0;
    *seconds = FracDouble(m) * 60.0;
    *minutes = TruncDouble(m);
    // The value of the last decimal shown. Seconds within half of it below 60 would be rounded up
    // to 60 by printf, so they carry now: with one decimal 59.96 becomes 0 and adds a minute,
    // while 59.94 stays and prints as 59.9.
    double unit = decimals > 0 ? std::pow(10.0, -decimals) : 1.0;
    if (*seconds + unit / 2 >= 60.0) {
        *seconds = 0.0;
        *minutes += 1.0;
    }
    if (*minutes > 59.0) {
        *minutes = 0.0;
        *whole += 1.0;
    }
}

// The seconds field's width and precision digits come from the decimals,
// which therefore stay within 0..7.
static SInt16 PinSecondsDecimals(SInt16 d) { return d < 0 ? 0 : (d > 7 ? 7 : d); }

// The seconds field is the template's last "%02.": its width digit becomes
// '2' + d and its precision digit '0' + d.
static void SetSecondsDigits(char *templ, SInt16 d)
{
    char *p = nullptr;
    // The minutes field of the hours template also contains "%02.", so the search goes on to the
    // last match.
    for (char *q = std::strstr(templ, "%02."); q != nullptr; q = std::strstr(q + 1, "%02.")) p = q;
    if (p == nullptr) return;
    // Offsets 2 and 4 are the digits either side of the point: with d = 3, "%02.2f" becomes
    // "%05.3f". Both must remain single characters, and '2' + 7 is already '9'.
    p[2] = char('2' + d);
    p[4] = char('0' + d);
}

SInt16 FormatRadiansHMS(char *buffer, double radians, SInt16 decimals)
{
    SInt16 d = PinSecondsDecimals(decimals);
    if (!std::isfinite(radians)) radians = 0.0;
    // Adds one turn only, so the angle should not lie below -2 pi. A quarter turn back becomes
    // 18h.
    if (radians < 0) radians += 2 * std::numbers::pi;
    double hours = radians * 57.29577951308232 * 0.06666666666666667;
    double H, M, S;
    SplitRadiansParts(hours, d, &H, &M, &S);
    // After the carries a value just under a full turn can reach 24 hours, which is shown as 0h.
    if (H > 23) H = 0;
    char templ[] = "%2.0fh %02.0fm %02.2fs";
    SetSecondsDigits(templ, d);
    return Out(buffer, std::snprintf(buffer, kAngleTextSize, templ, H, M, S));
}

SInt16 FormatRadiansDMS(char *buffer, double radians, SInt16 decimals)
{
    SInt16 d = PinSecondsDecimals(decimals);
    if (!std::isfinite(radians)) radians = 0.0;
    // Taken before fabs drops it, so that an angle between 0 and -1 degree still shows its minus.
    char sign = radians < 0 ? '-' : '+';
    double degrees = std::fabs(radians * 57.29577951308232);
    double D, M, S;
    SplitRadiansParts(degrees, d, &D, &M, &S);
    char templ[] = "%c%2.0f\xA1 %02.0f' %02.1f%c";
    SetSecondsDigits(templ, d);
    return Out(buffer, std::snprintf(buffer, kAngleTextSize, templ, sign, D, M, S, '"'));
}

static SInt16 FormatDecimalDegrees(char *buffer, SInt16 fine, SInt32 micro)
{
    const char suffix[] = {kDegreeSign, 0};
    // The value keeps its sign here; a fine grid gets four decimals, a coarse one two.
    return FormatRealDecimals(buffer, kAngleTextSize, nullptr, micro * 0.000001, fine ? 4 : 2, suffix);
}

SInt16 FormatRAGridLabel(char *buffer, SInt16 fine, SInt32 micro)
{
    if (FormatPreferenceWord(kPrefRAFormat) == kDecimalDegreesFormat) return FormatDecimalDegrees(buffer, fine, micro);
    SInt32 x = micro;
    // SplitHMS works on a magnitude and would lose the sign, so the hours form first brings the
    // angle into the full circle. The decimal form above prints the value as it came.
    NormalizeMicro360(x);
    long hours, minutes;
    SInt32 t;
    SplitHMS(x, &hours, &minutes, &t);
    int n;
    // Trailing zero fields are left out, tested after the carries so that a value rounded up to a
    // full hour gets the short label too. 30000000 gives 2 h, 7500000 gives 0 h 30 m, 62500 gives
    // 0 h 00 m 15 s, and 6250 needs the tenths: 01.5 s.
    if (t == 0 && minutes == 0) n = std::snprintf(buffer, kAngleTextSize, "%2ld h", hours);
    else if (t == 0) n = std::snprintf(buffer, kAngleTextSize, "%2ld h %02ld m", hours, minutes);
    else if (t % 10 == 0)
        n = std::snprintf(buffer, kAngleTextSize, "%2ld h %02ld m %02ld s", hours, minutes, long(t / 10));
    else n = std::snprintf(buffer, kAngleTextSize, "%2ld h %02ld m %04.1f s", hours, minutes, t * 0.1);
    return Out(buffer, n);
}

SInt16 FormatDecGridLabel(char *buffer, SInt16 fine, SInt16 kind, SInt32 micro)
{
    // The kind selects the preference word in steps of four; kind 0 reads the same word as the
    // right ascension label.
    if (FormatPreferenceWord(SInt16(kPrefRAFormat + 4 * kind)) == kDecimalDegreesFormat)
        return FormatDecimalDegrees(buffer, fine, micro);
    long d, m, s;
    SplitDMS(micro, &d, &m, &s);
    char sign = SignChar(micro);
    int n;
    if (s == 0 && m == 0) n = std::snprintf(buffer, kAngleTextSize, "%c%2ld\xA1", sign, d);
    else if (s == 0) n = std::snprintf(buffer, kAngleTextSize, "%c%2ld\xA1 %02ld'", sign, d, m);
    else n = std::snprintf(buffer, kAngleTextSize, "%c%2ld\xA1 %02ld' %02ld%c", sign, d, m, s, '"');
    return Out(buffer, n);
}

SInt16 FormatAngularSize(char *buffer, double degrees)
{
    static const char kDeg[] = {kDegreeSign, 0};
    // NaN and infinity count as 0, and the size is shown without a sign, at most 360.
    double a = std::isfinite(degrees) ? PinDouble(std::fabs(degrees), 0.0, 360.0) : 0.0;
    bool decimal = FormatPreferenceWord(kPrefDegreesFormat) == kDecimalDegreesFormat;
    // The tests run from large to small and each relies on the earlier ones having returned.
    // Precision grows as the size shrinks, and above 29.95 degrees both formats give whole
    // degrees.
    if (a > 29.95) return FormatRealDecimals(buffer, kAngleTextSize, nullptr, a, 0, kDeg);
    if (decimal && a > 9.95) return FormatRealDecimals(buffer, kAngleTextSize, nullptr, a, 1, kDeg);
    if (decimal && a > 0.95) return FormatRealDecimals(buffer, kAngleTextSize, nullptr, a, 2, kDeg);
    if (decimal) return FormatRealDecimals(buffer, kAngleTextSize, nullptr, a, 3, kDeg);
    // Below here the unit changes with the size: 1.5 gives 1 degree 30', 0.5 gives 30 arc minutes
    // with one decimal, 0.05 gives 3 with two decimals, and 0.01 gives 36 arc seconds.
    if (a > 1.0) return FormatDegreesMinutes(buffer, RoundToLong(a * 1000), kAnglePlain);
    if (a > 0.16666667) return FormatRealDecimals(buffer, kAngleTextSize, nullptr, a * 60, 1, "'");
    if (a > 0.016666667) return FormatRealDecimals(buffer, kAngleTextSize, nullptr, a * 60, 2, "'");
    return FormatRealDecimals(buffer, kAngleTextSize, nullptr, a * 3600, 1, "\"");
}

SInt16 FormatAngle(char *buffer, SInt32 micro)
{
    if (FormatPreferenceWord(kPrefDegreesFormat) == kDecimalDegreesFormat)
        return FormatRealDecimals(buffer, kAngleTextSize, nullptr, micro * 0.000001, 3, nullptr);
    return FormatDMS(buffer, micro, kAnglePlain);
}

SInt16 FormatTemperature(char *buffer, SInt32 kelvin)
{
    long value;
    const char *suffix;
    switch (FormatPreferenceWord(kPrefTemperature)) {
    case 1:
        // Each scale is converted first and then rounded to whole hundreds, so the rounding
        // happens once, in the unit shown: 5778 kelvin gives 5500 C, 9900 F or 5800 K.
        value = long(RoundToLong((kelvin - 273.16) * 0.01)) * 100;
        // The literal is split because C and F are hexadecimal digits and would otherwise be read
        // as part of the \xA1 escape.
        suffix = " \xA1"
                 "C";
        break;
    case 2:
        value = long(RoundToLong((kelvin * 1.8 - 459.67) * 0.01)) * 100;
        suffix = " \xA1"
                 "F";
        break;
    default:
        value = long(RoundToLong(kelvin * 0.01)) * 100;
        suffix = " \xA1"
                 "K";
        break;
    }
    return Out(buffer, std::snprintf(buffer, kAngleTextSize, "%ld%s", value, suffix));
}

SInt16 FormatVelocity(char *buffer, SInt32 kmPerSec)
{
    // The speed is converted before it is rounded to a whole number: 100 km/sec shows as 62
    // miles/sec.
    if (FormatPreferenceWord(kPrefVelocity) == 1)
        return FormatRealDecimals(buffer, kAngleTextSize, nullptr, kmPerSec * 0.621371192237334, 0, " miles/sec");
    return FormatRealDecimals(buffer, kAngleTextSize, nullptr, double(kmPerSec), 0, " km/sec");
}
