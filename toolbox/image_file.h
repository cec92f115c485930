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
} // namespace toolbox
