// The outer edges of the bright areas of a grid of values: cells at or above
// a level form areas of 8-connected cells; each area large enough gives the
// corners of its outer edge (holes are not traced), smoothed once and
// simplified. Used for the inner Milky Way and the constellation figures.
#pragma once

#include <vector>

namespace databuild {

struct EdgePoint {
    double x, y;  // cell corners: cell (i, j) spans x i..i+1, y j..j+1, rows running down
};

struct AreaEdgeRule {
    double level = 0;         // cells at or above it are bright
    int smallestArea = 1;     // areas of fewer cells are dropped
    double tolerance = 0.35;  // cells a simplified edge may stray
};

// `values` holds `height` rows of `width` cells. Each edge is walked with its
// area on the right as seen with rows running down; largest areas first.
std::vector<std::vector<EdgePoint>> OuterEdgesOfAreas(const std::vector<float> &values, int width, int height,
                                                      const AreaEdgeRule &rule);

// A Gaussian blur of `sigma` cells, wrapping across the left and right edges
// when `wrap` is set and holding the edge values otherwise.
void BlurGrid(std::vector<float> &values, int width, int height, double sigma, bool wrap);

}  // namespace databuild
