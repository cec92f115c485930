// The program's colour table: 240 RGB entries named by index in all drawing.
// 0..85 the fixed palette, 86..99 black (93..98 working entries rewritten by
// their users before each use), 100..239 the object colours that the Colour
// dialog edits and settings documents save.
#pragma once

#include <array>

#include "toolbox/mactypes.h"

constexpr SInt16 kColorTableSize = 240;
constexpr SInt16 kFirstObjectColor = 100;
constexpr SInt16 kObjectColorCount = 140;
constexpr SInt16 kSwatchCount = 64; // palette entries offered as swatches

struct CColorTable {
    std::array<RGBColor, kColorTableSize> entry;
};

extern CColorTable gColorTable;

// Index outside the table: Set and Copy do nothing, Get gives black.
void SetColorEntry(SInt16 i, const RGBColor *rgb);
void GetColorEntry(RGBColor *rgb, SInt16 i);
void CopyColorEntry(SInt16 i, SInt16 j); // entry j into entry i
// The entry as a value (black outside the table).
RGBColor ColorEntry(SInt16 i);

// Each channel a (1 - t) + b t, rounded halves away from zero.
void BlendColors(RGBColor *out, const RGBColor *a, const RGBColor *b, double t);
void BlendColorEntries(RGBColor *out, SInt16 i, SInt16 j, double t);
void BlendColorEntryWith(RGBColor *out, SInt16 i, const RGBColor *rgb, double t);

// Legibility: the relative luminance of a colour (sRGB, 0..1), the contrast
// ratio of two colours (1..21), and a colour moved the least way towards black
// or white that stands at least minRatio from the background (unchanged when it
// does already; as far as it goes when no colour can).
double RelativeLuminance(const RGBColor &c);
double ContrastRatio(const RGBColor &a, const RGBColor &b);
RGBColor LegibleColor(const RGBColor &fore, const RGBColor &back, double minRatio = 3.0);

// The 140 default object colours into a 140-entry array.
void SetDefaultObjectColors(RGBColor *dest);
// Defaults into the table, then BeginColorEdit.
void ResetObjectColors();

// The Colour dialog's working copy and backup of the object colours.
struct CColorEdit {
    std::array<RGBColor, kObjectColorCount> working;
    std::array<RGBColor, kObjectColorCount> backup;
};
extern CColorEdit gColorEdit;

void BeginColorEdit();
void ApplyColorEdit();
void RevertColorEdit();

// First palette entry 0..63 within a summed channel difference of 256, else -1.
SInt16 FindPaletteMatch(const RGBColor *rgb);

// The palette default of a table index (black beyond 85).
RGBColor PaletteColor(SInt16 i);
