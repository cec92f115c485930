#include "toolkit/textdrawing.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "toolbox/quickdraw.h"
#include "toolkit/numberformat.h"

namespace {

// Room for a caller's 255-character string and a number around it.
constexpr SInt32 kLineSize = 512;

SInt16 Length(const char *s)
{
    if (s == nullptr) return 0;
    size_t n = strnlen(s, 32767);
    return SInt16(n);
}

const char *Safe(const char *s) { return s != nullptr ? s : ""; }

}  // namespace

SInt16 CStringWidth(const char *s) { return TextWidth(Safe(s), 0, Length(s)); }

SInt16 DrawTextJustified(SInt16 h, SInt16 v, SInt16 just, const char *text, SInt16 first, SInt16 count)
{
    if (text == nullptr || first < 0 || count <= 0) {
        MoveTo(h, v);
        return 0;
    }
    SInt16 w = TextWidth(text, first, count);
    // (1 - just) * w / 2, truncating toward zero.
    MoveTo(SInt16(h - ((1 - SInt32(just)) * w) / 2), v);
    DrawText(text, first, count);
    return w;
}

SInt16 DrawCStringJustified(SInt16 h, SInt16 v, SInt16 just, const char *s)
{
    return DrawTextJustified(h, v, just, Safe(s), 0, Length(s));
}

SInt16 DrawTwoStringsJustified(SInt16 h, SInt16 v, SInt16 just, const char *s1, const char *s2)
{
    std::string both = std::string(Safe(s1)) + Safe(s2);
    return DrawCStringJustified(h, v, just, both.c_str());
}

SInt16 DrawCStringCentered(SInt16 h, SInt16 v, const char *s) { return DrawCStringJustified(h, v, 0, s); }

void DrawCStringAt(SInt16 h, SInt16 v, const char *s)
{
    MoveTo(h, v);
    DrawCString(s);
}

void DrawPStringAt(SInt16 h, SInt16 v, ConstStr255Param s)
{
    MoveTo(h, v);
    if (s != nullptr) DrawString(s);
}

void DrawCString(const char *s)
{
    SInt16 n = Length(s);
    if (n > 0) DrawText(s, 0, n);
}

void DrawCharAt(SInt16 h, SInt16 v, char c)
{
    MoveTo(h, v);
    DrawChar(CharParameter(UInt8(c)));
}

void DrawSpaces(SInt16 n)
{
    if (n <= 0) return;
    std::string spaces(size_t(n), ' ');
    DrawText(spaces.data(), 0, n);
}

// ---- integers

static std::string Printed(const char *s1, SInt32 n, const char *s2)
{
    char buffer[kLineSize];
    std::snprintf(buffer, sizeof buffer, "%s%ld%s", Safe(s1), long(n), Safe(s2));
    return buffer;
}

void DrawLong(SInt32 n) { DrawCString(Printed(nullptr, n, nullptr).c_str()); }
void DrawStringLong(const char *s, SInt32 n) { DrawCString(Printed(s, n, nullptr).c_str()); }
void DrawLongString(SInt32 n, const char *s) { DrawCString(Printed(nullptr, n, s).c_str()); }
void DrawStringLongString(const char *s1, SInt32 n, const char *s2) { DrawCString(Printed(s1, n, s2).c_str()); }

SInt16 DrawStringLongJustified(SInt16 h, SInt16 v, SInt16 just, const char *s, SInt32 n)
{
    return DrawCStringJustified(h, v, just, Printed(s, n, nullptr).c_str());
}

SInt16 DrawLongStringJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 n, const char *s)
{
    return DrawCStringJustified(h, v, just, Printed(nullptr, n, s).c_str());
}

SInt16 DrawStringLongStringJustified(SInt16 h, SInt16 v, SInt16 just, const char *s1, SInt32 n, const char *s2)
{
    return DrawCStringJustified(h, v, just, Printed(s1, n, s2).c_str());
}

SInt16 DrawLongJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 n)
{
    return DrawLongStringJustified(h, v, just, n, "");
}

SInt16 DrawStringShortJustified(SInt16 h, SInt16 v, SInt16 just, const char *s, SInt16 n)
{
    return DrawStringLongJustified(h, v, just, s, n);
}

SInt16 DrawShortStringJustified(SInt16 h, SInt16 v, SInt16 just, SInt16 n, const char *s)
{
    return DrawLongStringJustified(h, v, just, n, s);
}

SInt16 DrawShortJustified(SInt16 h, SInt16 v, SInt16 just, SInt16 n) { return DrawLongJustified(h, v, just, n); }

void DrawShortSpace(SInt16 n) { DrawCString(Printed(nullptr, n, " ").c_str()); }
void DrawLongSpaces(SInt32 n) { DrawCString(Printed(nullptr, n, "  ").c_str()); }

// ---- reals

static std::string RealText(const char *prefix, double x, SInt16 decimals, const char *suffix)
{
    char buffer[kLineSize];
    FormatRealDecimals(buffer, kLineSize, prefix, x, decimals, suffix);
    return buffer;
}

void DrawRealSuffix(double x, SInt16 decimals, const char *suffix)
{
    DrawCString(RealText(nullptr, x, decimals, suffix).c_str());
}

void DrawReal(double x, SInt16 decimals) { DrawRealSuffix(x, decimals, ""); }

void DrawPrefixRealSuffix(const char *prefix, double x, SInt16 decimals, const char *suffix)
{
    DrawCString(RealText(prefix, x, decimals, suffix).c_str());
}

SInt16 DrawPrefixRealJustified(SInt16 h, SInt16 v, SInt16 just, const char *prefix, double x, SInt16 decimals)
{
    return DrawCStringJustified(h, v, just, RealText(prefix, x, decimals, nullptr).c_str());
}

SInt16 DrawRealSuffixJustified(SInt16 h, SInt16 v, SInt16 just, double x, SInt16 decimals, const char *suffix)
{
    return DrawCStringJustified(h, v, just, RealText(nullptr, x, decimals, suffix).c_str());
}

SInt16 DrawRealJustified(SInt16 h, SInt16 v, SInt16 just, double x, SInt16 decimals)
{
    return DrawRealSuffixJustified(h, v, just, x, decimals, "");
}

SInt16 DrawPrefixRealSuffixJustified(SInt16 h, SInt16 v, SInt16 just, const char *prefix, double x, SInt16 decimals,
                                     const char *suffix)
{
    return DrawCStringJustified(h, v, just, RealText(prefix, x, decimals, suffix).c_str());
}

SInt16 DrawRealSigDigitsSuffixJustified(SInt16 h, SInt16 v, SInt16 just, double x, SInt16 digits, const char *suffix)
{
    char buffer[kLineSize];
    FormatRealSigDigits(buffer, kLineSize, x, digits, suffix);
    return DrawCStringJustified(h, v, just, buffer);
}
