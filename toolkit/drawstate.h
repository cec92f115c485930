// The bracket around drawing into a shared port: flag 1 saves the port's
// font, size, face, text mode, pen and colours (and sets the normal pen); any
// other flag restores them. Seven copies keep separate records so that code
// bracketing its drawing can call code that brackets its own. A save on a
// copy that already holds a state is ignored; a restore is unconditional and
// a copy never saved restores a plain state (system font 12, normal pen,
// black on white).
#pragma once

#include "toolbox/quickdraw.h"

struct CDrawState {
    SInt16 textFont;
    SInt16 textSize;
    SInt16 textFace;
    SInt16 textMode;
    PenState pen;
    RGBColor foreColor;
    RGBColor backColor;
    SInt16 saved;
};

struct CColorState {
    RGBColor foreColor;
    RGBColor backColor;
    SInt16 saved;
};

void SaveRestoreDrawState(SInt16 flag);
void SaveRestoreDrawState2(SInt16 flag);
void SaveRestoreDrawState3(SInt16 flag);
void SaveRestoreDrawState4(SInt16 flag);
void SaveRestoreDrawState5(SInt16 flag);
void SaveRestoreDrawState6(SInt16 flag);
void SaveRestoreDrawState7(SInt16 flag);
// The colours only, without touching the pen.
void SaveRestoreColors(SInt16 flag);

// The record of copy n (1..7), for tests and for code that inspects it.
const CDrawState *GetDrawStateRecord(SInt16 copy);
