// Icon Utilities: small black-and-white icons ('ics#', 16 by 16, picture then
// mask) plotted into the current port in its foreground colour.
#pragma once

#include "toolbox/quickdraw.h"

// Alignments and transforms of PlotIconID (only the ones the program uses).
enum : SInt16 {
    kAlignNone = 0,
    kAlignAbsoluteCenter = 5,
};
enum : SInt16 {
    kTransformNone = 0,
};

// Plots the 'ics#' icon of the id in the rectangle: centred for
// kAlignAbsoluteCenter, at the top-left corner otherwise. Pixels of the mask
// take the foreground colour where the picture is set; the rest stay as they
// are. resNotFound when there is no such icon (nothing drawn).
OSErr PlotIconID(const Rect *r, SInt16 align, SInt16 transform, SInt16 resID);
