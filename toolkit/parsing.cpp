#include "toolkit/parsing.h"

#include <cstdlib>
#include <cstring>

#include "engine/angles.h"

SInt16 ParseReal(const char *s, double *out)
{
    if (s == nullptr || out == nullptr) return 0;
    // strtod accepts words such as "inf" and "nan"; the program only takes
    // text that reaches a digit after an optional sign and decimal point.
    const char *p = s;
    while (*p == ' ') p++;
    if (*p == '+' || *p == '-') p++;
    if (*p == '.') p++;
    if (*p < '0' || *p > '9') return 0;
    double value = std::strtod(s, nullptr);
    *out = value;
    return value >= -1e20 && value <= 1e20;
}

SInt16 ParseLong(const char *s, SInt32 *out)
{
    double value = 0.0;
    if (!ParseReal(s, &value)) return 0;
    if (value < -2147483646.0 || value > 2147483646.0) return 0;
    *out = RoundToLong(value);
    return 1;
}

char *CToPStringInPlace(char *buffer)
{
    if (buffer == nullptr) return buffer;
    size_t n = std::strlen(buffer);
    // A Toolbox string holds 255 characters; anything longer is cut there.
    if (n > 255) n = 255;
    std::memmove(buffer + 1, buffer, n);
    buffer[0] = char(UInt8(n));
    return buffer;
}

char *PToCStringInPlace(char *buffer)
{
    if (buffer == nullptr) return buffer;
    size_t n = UInt8(buffer[0]);
    std::memmove(buffer, buffer + 1, n);
    buffer[n] = 0;
    return buffer;
}
