// The orbit-object display options dialog: the display switches, colour
// and comet tail of every comet, asteroid, asteroid group, satellite and
// spacecraft, one kind of object per page; objects are added through the
// comets and asteroids dialog or the satellite editor, and deleted here.
#pragma once

#include <cstdint>

#include "toolbox/mactypes.h"

// Page 1 to 3 asks for the comets-and-asteroids side, 5 or 6 for the
// satellites-and-spacecraft side; the page last used stays when it belongs
// to the side asked for.
void DoOrbitDisplayOptionsDialog(SInt16 page);
// The page the dialog opens on for a request, given the page last used.
SInt16 OrbitDisplayPageFor(SInt16 requested, SInt16 last);
// The orbit type shown on a page (MENU 244), 0 for none.
int OrbitTypeOfDisplayPage(SInt16 page);

// The display flags the dialog switches: shown, name, trail (dots or line),
// date labels along the trail, drop lines, comet tail. Other bits of the
// record's flag word belong to other options and are kept.
constexpr uint16_t kOrbitDisplayDialogFlags = 0x1 | 0x4 | 0x10 | 0x20 | 0x100 | 0x200 | 0x400;

// Tail preview geometry: the tail's length in pixels and the head's size for
// a tail length in hundredths of an AU.
int32_t TailPreviewLength(int32_t tailLength);
int32_t TailPreviewHeadSize(int32_t pixels);
// Checks the two spacing texts of an object with visible spacing fields:
// 0 when both pass, else the field (6 or 7) with its alert in `message`.
SInt16 CheckOrbitSpacings(const char *labels, const char *dropLines, SInt32 &labelSpacing, SInt32 &dropSpacing,
                          SInt16 &message);
