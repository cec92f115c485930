#include "chart/label_styles.h"

#include <cstring>

#include "toolbox/quickdraw.h"
#include "toolbox/record_bytes.h"

namespace {

CLabelStyleTable gStyles;

SInt16 FontNumberOf(const char *name)
{
    Str255 p{};
    size_t n = std::strlen(name);
    if (n > 255) n = 255;
    p[0] = UInt8(n);
    std::memcpy(p + 1, name, n);
    SInt16 num = 0;
    GetFNum(p, &num);
    return num;
}

void SystemFontName(char out[32])
{
    Str255 p{};
    GetFontName(systemFont, p);
    size_t n = p[0] > 31 ? 31 : p[0];
    std::memcpy(out, p + 1, n);
    out[n] = '\0';
}

void SetName(CLabelStyle &s, const char *name)
{
    std::memset(s.fontName, 0, sizeof s.fontName);
    std::memcpy(s.fontName, name, strnlen(name, 31));
}

CLabelStyle &At(CLabelStyleTable &t, SInt16 kind) { return t[size_t(kind >= 0 && kind < kLabelStyleCount ? kind : 0)]; }

void Put16(UInt8 *p, SInt16 v) { PutLE16(p, UInt16(v)); }
SInt16 Get16(const UInt8 *p) { return GetLES16(p); }

}  // namespace

CLabelStyleTable &LabelStyles() { return gStyles; }

SInt16 EffectiveOutputScale(SInt16 scale) { return scale > 2 ? SInt16(scale - 1) : scale; }

void InitLabelStyles(CLabelStyleTable &t)
{
    const SInt16 geneva = FontNumberOf("Geneva");
    for (CLabelStyle &s : t) {
        s = CLabelStyle{};
        SetName(s, "Geneva");
        s.fontNumber = geneva;
    }
    char system[32];
    SystemFontName(system);
    SetName(t[0], system);
    t[0].fontNumber = geneva;

    t[1].face = bold;
    t[2].size = 9;
    SetLabelStyleFont(t, 6, "Times");
    SetLabelStyleFont(t, 8, "Helvetica");
    t[8].face = bold;
    SetLabelStyleFont(t, 9, "New York");
    t[9].face = italic;
    t[9].size = 12;
    SetLabelStyleFont(t, 10, "Palatino");
    t[10].face = bold;
    t[10].size = 12;
    const UInt8 starSizes[] = {10, 9, 10, 9, 9};
    for (int i = 0; i < 5; ++i) t[size_t(11 + i)].size = starSizes[i];
    t[19].face = italic;
    SetLabelStyleFont(t, 20, "Helvetica");
    t[20].face = italic;
    t[20].size = 14;
}

void InitLabelStyles() { InitLabelStyles(gStyles); }

void SetLabelStyleFont(CLabelStyleTable &t, SInt16 kind, const char *name)
{
    if (!name) return;
    CLabelStyle &s = At(t, kind);
    SetName(s, name);
    SInt16 num = FontNumberOf(s.fontName);
    char system[32];
    SystemFontName(system);
    // A font this machine does not know draws in Geneva rather than the system font.
    if (num == 0 && std::strcmp(s.fontName, system) != 0) num = FontNumberOf("Geneva");
    s.fontNumber = num;
}

void ResetLabelStyles(CLabelStyleTable &t)
{
    for (CLabelStyle &s : t) {
        s.fontName[31] = '\0';
        s.spare = 0;
        s.density = 50;
        // The oldest (big-endian) layout kept the size in byte 36 and the face in
        // byte 37, which the word at 36 read in that byte order holds as high and low byte.
        const UInt16 word = UInt16(s.face);
        s.size = UInt8(word >> 8);
        s.face = SInt16(word & 0xFF);
    }
}

void ResetLabelStyles() { ResetLabelStyles(gStyles); }

void SetLabelTextStyle(SInt16 kind, SInt16 scale)
{
    const CLabelStyle &s = At(gStyles, kind);
    TextFont(s.fontNumber);
    TextFace(Style(s.face));
    TextSize(GetLabelTextSize(kind, scale));
}

SInt16 GetLabelTextSize(SInt16 kind, SInt16 scale)
{
    return SInt16(At(gStyles, kind).size * EffectiveOutputScale(scale));
}

SInt16 GetLabelDensity(SInt16 kind) { return At(gStyles, kind).density; }

void PackLabelStyles(const CLabelStyleTable &t, UInt8 *out)
{
    for (size_t i = 0; i < t.size(); ++i) {
        UInt8 *p = out + kLabelStyleBytes * i;
        const CLabelStyle &s = t[i];
        std::memcpy(p, s.fontName, 32);
        p[31] = 0;
        Put16(p + 32, s.spare);
        p[34] = s.density;
        p[35] = s.size;
        Put16(p + 36, s.face);
        Put16(p + 38, s.fontNumber);
    }
}

void UnpackLabelStyles(CLabelStyleTable &t, const UInt8 *in)
{
    for (size_t i = 0; i < t.size(); ++i) {
        const UInt8 *p = in + kLabelStyleBytes * i;
        CLabelStyle &s = t[i];
        std::memcpy(s.fontName, p, 32);
        s.fontName[31] = '\0';
        s.spare = Get16(p + 32);
        s.density = p[34] > 100 ? 100 : p[34];
        s.size = p[35];
        s.face = Get16(p + 36);
        s.fontNumber = Get16(p + 38);
    }
}

void GetLabelStylesBlock(UInt8 *out) { PackLabelStyles(gStyles, out); }
void SetLabelStylesBlock(const UInt8 *in) { UnpackLabelStyles(gStyles, in); }
