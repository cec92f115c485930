// List Manager: a grid of cells of bytes in a window, drawn by the standard
// text definition or a registered LDEF, with selection by clicks and keys and
// a vertical (and optional horizontal) scroll bar.
#pragma once

#include "toolbox/controls.h"
#include "toolbox/mactypes.h"
#include "toolbox/quickdraw.h"

using Cell = Point;
using ListBounds = Rect;
using DataHandle = Handle;

struct ListRec;
using ListPtr = ListRec *;
using ListHandle = ListRec **;

using ListClickLoopProcPtr = Boolean (*)();
using ListSearchProcPtr = SInt16 (*)(Ptr cellData, Ptr testData, SInt16 cellDataLen, SInt16 testDataLen);
using ListDefProcPtr = void (*)(SInt16 lMessage, Boolean lSelect, Rect *lRect, Cell lCell, SInt16 lDataOffset,
                                SInt16 lDataLen, ListHandle lHandle);

struct ListRec {
    Rect rView;  // the cells' area in the port, without the scroll bars
    GrafPtr port;
    Point indent;  // where text starts inside a cell
    Point cellSize;
    Rect visible;  // the cells in view: columns left..right, rows top..bottom (half-open)
    ControlHandle vScroll;
    ControlHandle hScroll;
    SInt8 selFlags;
    Boolean lActive;
    SInt8 lReserved;
    SInt8 listFlags;
    SInt32 clikTime;
    Point clikLoc;
    Point mouseLoc;
    ListClickLoopProcPtr lClickLoop;
    Cell lastClick;
    SInt32 refCon;
    Handle listDefProc;
    Handle userHandle;
    ListBounds dataBounds;  // columns left..right, rows top..bottom
    DataHandle cells;       // every cell's bytes, row by row
    SInt16 maxIndex;
};

// Selection flags.
enum : SInt8 {
    lOnlyOne = SInt8(0x80),
    lExtendDrag = 0x40,
    lNoDisjoint = 0x20,
    lNoExtend = 0x10,
    lNoRect = 0x08,
    lUseSense = 0x04,
    lNoNilHilite = 0x02,
};

// List definition messages.
enum : SInt16 {
    lInitMsg = 0,
    lDrawMsg = 1,
    lHiliteMsg = 2,
    lCloseMsg = 3,
};

ListHandle LNew(const Rect *rView, const ListBounds *dataBounds, Point cSize, SInt16 theProc, WindowPtr theWindow,
                Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert);
void LDispose(ListHandle lHandle);
SInt16 LAddRow(SInt16 count, SInt16 rowNum, ListHandle lHandle);
void LDelRow(SInt16 count, SInt16 rowNum, ListHandle lHandle);  // count 0 deletes every row
SInt16 LAddColumn(SInt16 count, SInt16 colNum, ListHandle lHandle);
void LDelColumn(SInt16 count, SInt16 colNum, ListHandle lHandle);
void LSetCell(const void *dataPtr, SInt16 dataLen, Cell theCell, ListHandle lHandle);
void LAddToCell(const void *dataPtr, SInt16 dataLen, Cell theCell, ListHandle lHandle);
void LClrCell(Cell theCell, ListHandle lHandle);
// Copies at most *dataLen bytes; *dataLen becomes the count copied.
void LGetCell(void *dataPtr, SInt16 *dataLen, Cell theCell, ListHandle lHandle);
void LGetCellDataLocation(SInt16 *offset, SInt16 *len, Cell theCell, ListHandle lHandle);
void LSetSelect(Boolean setIt, Cell theCell, ListHandle lHandle);
// With next: the first selected cell from theCell on (row by row); else whether theCell is selected.
Boolean LGetSelect(Boolean next, Cell *theCell, ListHandle lHandle);
Boolean LNextCell(Boolean hNext, Boolean vNext, Cell *theCell, ListHandle lHandle);
Boolean LClick(Point pt, UInt16 modifiers, ListHandle lHandle);  // true on a double click
Cell LLastClick(ListHandle lHandle);
void LAutoScroll(ListHandle lHandle);
void LScroll(SInt16 dCols, SInt16 dRows, ListHandle lHandle);
void LUpdate(RgnHandle theRgn, ListHandle lHandle);
void LDraw(Cell theCell, ListHandle lHandle);
void LSetDrawingMode(Boolean drawIt, ListHandle lHandle);
inline void LDoDraw(Boolean drawIt, ListHandle l) { LSetDrawingMode(drawIt, l); }
void LActivate(Boolean act, ListHandle lHandle);
// searchProc null: bytes compared without regard to ASCII case, 0 meaning a match.
Boolean LSearch(const void *dataPtr, SInt16 dataLen, ListSearchProcPtr searchProc, Cell *theCell, ListHandle lHandle);
void LSize(SInt16 listWidth, SInt16 listHeight, ListHandle lHandle);
void LCellSize(Point cSize, ListHandle lHandle);
void LRect(Rect *cellRect, Cell theCell, ListHandle lHandle);

// Native list definitions registered by id (the LDEF form of the porting call).
void ASI_CodeResource(SInt16 selector, ResType theType, SInt16 id, ListDefProcPtr proc);
