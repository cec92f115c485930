// The pictures of an object: the records of the picture table that show it,
// for the Data Panel's Pictures page.
#pragma once

#include <vector>

#include "toolbox/mactypes.h"

constexpr size_t INFO_PICTURES_MAX = 77;

// The picture-table records of an object, in table order, at most 77; none
// when the table is missing or no picture files are installed.
std::vector<SInt16> SelectInfoPictures(SInt32 objClass, SInt32 catalog, SInt32 index);
// The picture folder (1 solar system, 2 nebulae and clusters, 3 galaxies)
// whose pictures may show an object of the class.
int InfoPictureKind(SInt32 objClass, SInt32 index);
