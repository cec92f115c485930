/*
 * Formats doubles into a caller's buffer by patching the precision digit of a printf template,
 * then reports the length really stored.
 */
#include "toolkit/numberformat.h"

#include <cmath>
#include <cstdio>

#include "engine/angles.h"

static SInt16 Written(int n, SInt32 size)
{
    // snprintf returns the length it wanted: 12 characters for a buffer of 8 are reported as 7,
    // the part that fits before the terminator.
    if (n < 0) return 0;
    return SInt16(n < size ? n : size - 1);
}

SInt16 FormatRealDecimals(char *buffer, SInt32 size, const char *prefix, double value, SInt16 decimals,
                          const char *suffix)
{
    if (buffer == nullptr || size <= 0) return 0;
    if (prefix == nullptr) prefix = "";
    if (suffix == nullptr) suffix = "";
    // The template's precision digit is one character: keep N to what it can say.
    if (decimals > 9) decimals = 9;
    if (decimals < -9) decimals = -9;
    char templ[] = "%s%.1f%s";
    if (decimals < 0) {
        // With decimals -2 the unit is 100: 1234 becomes 12.34, rounds to 12 and prints as 1200.
        double unit = std::pow(10.0, -decimals);
        double q = value / unit;
        // Past the 32-bit range std::round keeps the same halves-away rule.
        q = std::fabs(q) < 2147483647.0 ? double(RoundToLong(q)) : std::round(q);
        value = q * unit;
        decimals = 0;
    }
    templ[4] = char('0' + decimals);
    return Written(std::snprintf(buffer, size_t(size), templ, prefix, value, suffix), size);
}

SInt16 FormatRealSigDigits(char *buffer, SInt32 size, double value, SInt16 digits, const char *suffix)
{
    if (buffer == nullptr || size <= 0) return 0;
    if (suffix == nullptr) suffix = "";
    // A precision of 0 is taken by %G as 1.
    if (digits < 0) digits = 0;
    if (digits > 9) digits = 9;
    char templ[] = "%.1G%s";
    templ[2] = char('0' + digits);
    return Written(std::snprintf(buffer, size_t(size), templ, value, suffix), size);
}

std::string RealDecimalsText(double value, SInt16 decimals)
{
    // Longer texts are cut to 63 characters.
    char text[64];
    FormatRealDecimals(text, sizeof text, nullptr, value, decimals, nullptr);
    return text;
}
