// PNG and JPEG images decoded to 8-bit RGB (libpng's simplified interface,
// libjpeg), for the map tables.
#pragma once

#include "toolbox/mactypes.h"

#include <string>
#include <vector>

namespace databuild {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<UInt8> pixels;  // rows top down, 3 bytes a pixel
    // Bilinear sample at fractional pixel coordinates; x wraps around.
    void Sample(double x, double y, UInt8 rgb[3]) const;
};

// Throws BuildError naming the file when it cannot be decoded.
RgbImage DecodeImage(const std::vector<UInt8> &bytes, const std::string &name);

}  // namespace databuild
