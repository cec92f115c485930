/*
 * Saves and restores the drawing settings of whichever port is current, using records that live
 * for the whole run. The SaveRestoreDrawState functions each pass their own entry of gDrawStates
 * to SaveRestore, while SaveRestoreColors keeps a separate colour record. A record does not
 * remember which port it was filled from, so the same port must be current at the save and at the
 * restore.
 */
#include "toolkit/drawstate.h"

#include <array>

namespace {

CDrawState PlainDrawState()
{
    CDrawState s{};
    s.textFont = systemFont;
    s.textSize = 12;
    s.textFace = normal;
    s.textMode = srcOr;
    s.pen.pnLoc = Point{0, 0};
    s.pen.pnSize = Point{1, 1};
    s.pen.pnMode = patCopy;
    // All bits set make a solid pattern, so patCopy paints in the plain foreground colour.
    for (UInt8 &row : s.pen.pnPat.pat) row = 0xFF;
    s.foreColor = RGBColor{0, 0, 0};
    s.backColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    s.saved = 0;
    return s;
}

std::array<CDrawState, 7> gDrawStates = [] {
    std::array<CDrawState, 7> a;
    a.fill(PlainDrawState());
    return a;
}();

CColorState gColorState{RGBColor{0, 0, 0}, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, 0};

void SaveRestore(CDrawState &s, SInt16 flag)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port == nullptr) return;
    if (flag == 1) {
        if (s.saved == 1) return;  // an inner save keeps the outer state
        s.textFont = port->txFont;
        s.textSize = port->txSize;
        s.textFace = port->txFace;
        s.textMode = port->txMode;
        // The pen has to be read before PenNormal below resets it, or the record would hold the
        // normal pen.
        GetPenState(&s.pen);
        GetForeColor(&s.foreColor);
        GetBackColor(&s.backColor);
        PenNormal();
        s.saved = 1;
        return;
    }
    RGBForeColor(&s.foreColor);
    RGBBackColor(&s.backColor);
    SetPenState(&s.pen);
    TextFont(s.textFont);
    TextSize(s.textSize);
    TextFace(Style(s.textFace));
    TextMode(s.textMode);
    // Only the mark is cleared. The values stay, so a second restore without a new save applies
    // the same state again.
    s.saved = 0;
}

}  // namespace

void SaveRestoreDrawState(SInt16 flag) { SaveRestore(gDrawStates[0], flag); }
void SaveRestoreDrawState2(SInt16 flag) { SaveRestore(gDrawStates[1], flag); }
void SaveRestoreDrawState3(SInt16 flag) { SaveRestore(gDrawStates[2], flag); }
void SaveRestoreDrawState4(SInt16 flag) { SaveRestore(gDrawStates[3], flag); }
void SaveRestoreDrawState5(SInt16 flag) { SaveRestore(gDrawStates[4], flag); }
void SaveRestoreDrawState6(SInt16 flag) { SaveRestore(gDrawStates[5], flag); }
void SaveRestoreDrawState7(SInt16 flag) { SaveRestore(gDrawStates[6], flag); }

void SaveRestoreColors(SInt16 flag)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port == nullptr) return;
    if (flag == 1) {
        if (gColorState.saved == 1) return;
        GetForeColor(&gColorState.foreColor);
        GetBackColor(&gColorState.backColor);
        gColorState.saved = 1;
        return;
    }
    RGBForeColor(&gColorState.foreColor);
    RGBBackColor(&gColorState.backColor);
    gColorState.saved = 0;
}

const CDrawState *GetDrawStateRecord(SInt16 copy)
{
    // Copies count from 1 and the array from 0: copy 3 is gDrawStates[2], while 0 and 8 give null.
    if (copy < 1 || copy > 7) return nullptr;
    return &gDrawStates[size_t(copy - 1)];
}
