// Constellation figures from the western sky culture's art: the silhouette of
// each drawing (its strokes blurred until they close into one shape, the
// outer edge of what is drawn) placed on the sky through the drawing's three
// anchor stars, as the art itself is placed: a pixel (x, y) lies in the
// direction of M (x, y, 1), M being the linear map that takes each anchor's
// pixel to its star's direction.
#pragma once

#include "image_file.h"
#include "star_zone_file.h"

#include <array>
#include <vector>

namespace databuild {

struct ArtAnchor {
    double x = 0, y = 0;  // pixel of the drawing, rows running down
    Vec3 star{};          // the anchor star's J2000 direction
};

struct FigureRule {
    double blur = 3;              // pixels
    double level = 40;            // brightness 0..255 after the blur
    double smallestShare = 0.01;  // of the drawing's area; smaller pieces are dropped
    double tolerance = 1.0;       // pixels a simplified edge may stray
};

// The figure's areas as J2000 unit vectors, largest first; none when the
// anchors do not fix a placement (three pixels in a line).
std::vector<std::vector<Vec3>> FigureFromArt(const RgbImage &art, const std::array<ArtAnchor, 3> &anchors,
                                             const FigureRule &rule = {});

}  // namespace databuild
