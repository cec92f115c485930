// Cursors: the arrow, the cursors of CURS resources (16 x 16 with a mask and a
// hot spot) and the system's I-beam, cross, plus and watch (1 to 4).
#pragma once

#include "toolbox/qdglobals.h"

enum : SInt16 {
    iBeamCursor = 1,
    crossCursor = 2,
    plusCursor = 3,
    watchCursor = 4,
};

void InitCursor();  // the arrow, shown
void SetCursor(const Cursor *crsr);
// The cursor resource with this id, its fields in this machine's order; ids 1
// to 4 fall back to the system's own when the resource file has none. Null
// when there is no such cursor.
CursHandle GetCursor(SInt16 cursorID);
void HideCursor();
void ShowCursor();
// Hides the cursor until the mouse next moves.
void ObscureCursor();
// The events unit reports mouse movement here (ends ObscureCursor).
void CursorMouseMoved();
// The cursor last set (for tests and the window layer).
const Cursor &CurrentCursor();
bool CursorIsVisible();
