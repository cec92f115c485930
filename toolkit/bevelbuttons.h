// Drawn buttons, arrows, dials and the step scale. They keep no state: each
// draws from its arguments into the current port with colour-table entries.
// A button is a rectangle, a size class (1 single bevel, 2 and above double)
// and a state (negative flat and inactive, 0 raised, positive pressed).
#pragma once

#include "toolbox/quickdraw.h"

struct ControlRecord;
using ControlHandle = ControlRecord **;

// After a raised box the colours are black on white, after a pressed one
// white on black, after a flat one entry 9 on entry 4.
void DrawBevelFrame(const Rect *r, SInt16 sizeClass, SInt16 state);
void DrawButtonFrame(const Rect *r, SInt16 state);
void DrawTitledButton(const Rect *r, SInt16 state, const char *title, SInt16 baselineOffset);
// True when the button is released inside the rectangle.
Boolean TrackButtonPress(const Rect *r, const char *title, SInt16 baselineOffset);
void DrawPopUpButton(const Rect *r, SInt16 sizeClass, SInt16 state);
void DrawArrowsButton(const Rect *r, SInt16 state);
void DrawInsetWell(const Rect *r, SInt16 entry);
void DrawInsetWellDefault(const Rect *r);
void EraseInsetRect(const Rect *r);
void ShowAndHiliteControl(ControlHandle control);

void DrawArrowPolygon(SInt16 h, SInt16 v, SInt16 direction, SInt16 size);
void DrawArrowWithStem(SInt16 h, SInt16 v, SInt16 direction, SInt16 size);
void DrawUpArrow(SInt16 h, SInt16 v);
void DrawDownArrow(SInt16 h, SInt16 v);
void DrawUpDownArrowsSmall(SInt16 h, SInt16 v);
void DrawUpDownArrowsLarge(SInt16 h, SInt16 v);

// (x, y) turned by the angle in tenths of a degree: x cos - y sin and
// x sin + y cos, with the integer sine.
SInt16 RotatePoint(SInt16 x, SInt16 y, SInt16 tenths);
SInt16 RotatePointBack(SInt16 x, SInt16 y, SInt16 tenths);
void DrawDialNeedle(SInt16 h, SInt16 v, SInt32 milli);
void DrawTriangleMarker(SInt16 h, SInt16 v, SInt16 length, SInt16 tenths);
void DrawDialPointer(SInt16 tenths, SInt16 h, SInt16 v);
// Mode 1 hours, 2 compass, anything else degrees.
void DrawHourDial(SInt16 h, SInt16 v, SInt16 mode);
void DrawDegreeDial(SInt16 h, SInt16 v);

// The step scale: state -2, -1, +1 or +2 shows that button pressed, 0 none,
// below -2 the whole scale inactive.
void DrawSliderScale(const Rect *r, SInt16 sizeClass, SInt16 state, const char *title, SInt16 baselineOffset);
SInt16 HitTestSliderEnds(Point p, const Rect *r);
