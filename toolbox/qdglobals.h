// QuickDraw's basic records and its globals (`qd`). The drawing calls live
// in toolbox/quickdraw.h; these few records are here so that the lower
// services (Random, cursors from resources) need not pull in the drawing layer.
#pragma once

#include "toolbox/mactypes.h"

struct Pattern {
    UInt8 pat[8];
};

struct BitMap {
    Ptr baseAddr;
    SInt16 rowBytes;
    Rect bounds;
};

struct Cursor {
    UInt16 data[16];
    UInt16 mask[16];
    Point hotSpot;
};
using CursPtr = Cursor *;
using CursHandle = Cursor **;

struct GrafPort;
using GrafPtr = GrafPort *;

struct QDGlobals {
    char privates[76];
    SInt32 randSeed;
    BitMap screenBits;
    Cursor arrow;
    Pattern dkGray;
    Pattern ltGray;
    Pattern gray;
    Pattern black;
    Pattern white;
    GrafPtr thePort;
};

extern QDGlobals qd;

// The classic pseudo-random generator: the seed advances as
// seed * 16807 mod (2^31 - 1); the result is the low word, in -32767..32767.
SInt16 Random();
