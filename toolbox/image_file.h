// Writes a rectangle of an offscreen world's pixels to a file other programs
// open: a PNG image, or a one-page PDF holding the image at 72 pixels per inch.
#pragma once

#include "toolbox/gworld.h"

#include <string>

namespace toolbox {
enum class ImageFileKind { png, pdf };
// noErr, paramErr for an empty or outside rectangle, ioErr when the file could
// not be written (an old file of that name is replaced only by a complete one).
OSErr WriteWorldImage(GWorldPtr world, const Rect &r, const std::string &path, ImageFileKind kind);
// A one-page PDF of width x height points drawn by a routine with QuickDraw:
// the routine draws into a port of that size (origin at the top left) whose
// shapes, lines and text become vectors of the page. noErr, paramErr for an
// empty size, memFullErr, or ioErr when the file could not be written (an old
// file of that name is replaced only by a complete one).
OSErr WriteVectorPdf(const std::string &path, SInt16 width, SInt16 height, void (*draw)(GrafPtr port, void *context),
                     void *context);
}  // namespace toolbox
