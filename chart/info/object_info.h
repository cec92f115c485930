// The information writer of each object class: one page of an object
// reference, as text or drawn. Classes without a writer give an empty page.
#pragma once

#include "chart/info/info_text.h"

CInfoPage BuildObjectInfoPage(SInt32 objClass, SInt32 catalog, SInt32 index, int page, SInt16 h, SInt16 v);
// Whether a class has a writer here.
bool HasInfoWriter(SInt32 objClass);
// Page 1 of any object at (h, v) for printing and the Find dialog's well;
// "No Data" for classes without a writer.
void PrintObjectData(SInt16 h, SInt16 v, SInt32 objClass, SInt32 catalog, SInt32 index);
// A page drawn: the writer's text and, on the Components page (5) of a
// Hipparcos or Tycho star, the sketch of its double star.
void DrawObjectInfoPage(SInt32 objClass, SInt32 catalog, SInt32 index, int page, SInt16 h, SInt16 v);
// The Components page's sketch centred at (x, y): magnitudes m1, m2 in
// tenths, separation in tenths of an arcsecond, position angle in tenths of
// a degree (0 points down, 90 to the right).
void DrawDoubleStarDiagram(SInt16 x, SInt16 y, SInt32 m1, SInt32 m2, SInt32 separation, SInt32 positionAngle);
