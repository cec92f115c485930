// A strike: one installed face at one size and style, with the advance width
// (whole pixels) and glyph of every Mac Roman byte, looked up on first use.
#pragma once

#include "toolbox/mactypes.h"

#include <array>

typedef struct _cairo_scaled_font cairo_scaled_font_t;

struct TextStrike {
    SInt16 fontNum = 0;
    bool greek = false;
    cairo_scaled_font_t *font = nullptr;
    SInt16 ascent = 0, descent = 0, leading = 0, widMax = 0;
    std::array<bool, 256> known{};
    std::array<SInt16, 256> width{};
    std::array<unsigned long, 256> glyph{};
};

// The strike for a font number, size (0 means 12) and face; kept for the run.
TextStrike *GetStrike(SInt16 fontNum, SInt16 size, Style face);
// Fills in a byte's width and glyph when not yet known.
void StrikeLookup(TextStrike *s, unsigned char c);
