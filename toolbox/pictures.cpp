// Pictures: recording drawing into version-2 picture opcodes and playing them back.
#include "toolbox/quickdraw_internal.h"

void PicRecordLine(GrafPtr, Point, Point) {}
void PicRecordShape(GrafPtr, PicShape, PicVerb, const Rect *, SInt16, SInt16, PolyHandle, RgnHandle, const Pattern *) {}
void PicRecordText(GrafPtr, Point, const unsigned char *, int) {}
void PicRecordBits(GrafPtr, const BitMap *, const Rect *, const Rect *, SInt16, RgnHandle) {}
void PicRecordComment(GrafPtr, SInt16, SInt16, const void *) {}
