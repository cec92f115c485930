// The information writer of each object class: one page of an object
// reference, as text or drawn. Classes without a writer give an empty page.
#pragma once

#include "catalog/info_text.h"

CInfoPage BuildObjectInfoPage(SInt32 objClass, SInt32 catalog, SInt32 index, int page, SInt16 h, SInt16 v);
// Whether a class has a writer here.
bool HasInfoWriter(SInt32 objClass);
// Page 1 of any object at (h, v) for printing and the Find dialog's well;
// "No Data" for classes without a writer.
void PrintObjectData(SInt16 h, SInt16 v, SInt32 objClass, SInt32 catalog, SInt32 index);
