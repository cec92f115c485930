// Pictures beyond the classic calls in quickdraw.h: PICT data as files carry
// it (after their 512-byte header) turned into picture handles and back, and
// a check that reads a picture through without drawing it.
#pragma once

#include "toolbox/quickdraw.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture handle from PICT data (starting with the size and frame). Null
// when the data are too short or memory is short; damaged opcodes are found
// by PictureCheck or stop DrawPicture cleanly.
PicHandle PictureFromPICTData(const void *data, size_t size);
// The PICT data of a picture (big-endian header included), for files and the clipboard.
std::vector<uint8_t> PictureToPICTData(PicHandle pic);
// noErr when the picture's opcodes read cleanly to the end, paramErr when they
// are damaged (unknown version, lengths past the end, impossible bitmaps).
OSErr PictureCheck(PicHandle pic);
// A picture handle holding one image decoded from PNG data (a pixel copy at
// the image's size); null when the data are not a PNG image or memory is short.
PicHandle PictureFromPNGData(const void *data, size_t size);
