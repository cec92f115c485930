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
// The largest image side a picture is made from (a 16-bit frame, and at most
// 64 MB of pixels).
constexpr int32_t kMaxImageSide = 4095;
// A PNG's size from its header, without decoding; false when the data do
// not begin as a PNG does.
bool PNGDataSize(const void *data, size_t size, int32_t *width, int32_t *height);
// A picture handle holding one image decoded from PNG data (a pixel copy at
// the image's size); null when the data are not a PNG image, when the image is
// larger than kMaxImageSide either way (refused before anything is decoded),
// or when memory is short.
PicHandle PictureFromPNGData(const void *data, size_t size);
