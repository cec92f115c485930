// The "Planet Display" dialog: for the front chart, how each of the Sun, the
// planets, Pluto and the Moon is drawn (shown, name, path, trail, orbit,
// grid, axis, phase, surface, rings, moons, shadow cone, date labels and
// drop lines on paths, their spacings) and the planet and moon scales.
#pragma once

#include "toolbox/mactypes.h"

void DoPlanetOptionsDialog();

// ---- the dialog's rules, on the target record's words ----

constexpr SInt16 kPlanetOptionBodies = 11;  // the Sun .. Pluto and the Moon

// The field items, in the order they are checked.
enum : SInt16 {
    kPlanetItemLabelSpacing = 5,
    kPlanetItemDropSpacing = 6,
    kPlanetItemPlanetScale = 7,
    kPlanetItemMoonScale = 8,
};

struct CPlanetOptionTexts {
    const char *labelSpacing = "";
    const char *dropSpacing = "";
    const char *planetScale = "";
    const char *moonScale = "";
};

struct CPlanetOptionValues {
    SInt32 labelSpacing = 1;
    SInt32 dropSpacing = 0;
    SInt32 planetScale = 100;  // x 100
    SInt32 moonScale = 100;    // x 100
};

// The four fields of a body checked in item order (a hidden field is not
// read and keeps what `out` holds). 0 when all are good, else the alert
// text (1 not a number, 4 out of range, 6 a spacing outside its range) and
// the field's item in *badItem.
SInt16 ReadPlanetOptionTexts(SInt16 body, const CPlanetOptionTexts &texts, CPlanetOptionValues *out, SInt16 *badItem);
// What the scale fields show for a stored word (x 100), pinned to the ranges
// the labels give.
double PlanetScaleShown(SInt32 word);
double MoonScaleShown(SInt16 body, SInt32 word);
// Whether the body's page shows the field at all.
bool PlanetScaleFieldShown(SInt16 body);
bool MoonScaleFieldShown(SInt16 body);
// Whether a check box is dimmed for a body.
bool PlanetOptionDimmed(SInt16 body, SInt16 item);
// The switch-word bit of a check box (items 10, 11 and 26 to 39), 0 for others.
UInt32 PlanetOptionBit(SInt16 item);
