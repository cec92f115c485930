// The Messier pictures' encoder and resampler, for the builder and its tests.
#pragma once

#include "chart/messier_picture_table.h"
#include "image_file.h"

#include <array>
#include <vector>

namespace databuild {

// A version-2 picture of 32-bit direct pixels from rows of 3-byte RGB.
std::vector<UInt8> EncodeDirectPicture(int width, int height, const std::vector<UInt8> &rgb);
// The picture of a table row resampled from an image whose texture corners
// (0,0), (1,0), (1,1), (0,1) lie at the given RA, Dec (degrees); side: its
// square side in pixels. Texture v runs up from the image's bottom row.
std::vector<UInt8> ResampleMessierPicture(const RgbImage &img, const std::array<std::array<double, 2>, 4> &corners,
                                          const CMessierPictureRow &row, int &side);

}  // namespace databuild
