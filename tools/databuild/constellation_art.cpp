// Constellation figures traced from the sky culture's drawings.
#include "constellation_art.h"

#include "area_edges.h"

#include <cmath>

namespace databuild {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Inverse of a 3 x 3 matrix; false when it is singular.
bool Invert(const Matrix &a, Matrix &out)
{
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (std::fabs(det) < 1e-9) return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            out[size_t(r)][size_t(c)] = (a[size_t(r1)][size_t(c1)] * a[size_t(r2)][size_t(c2)] -
                                         a[size_t(r1)][size_t(c2)] * a[size_t(r2)][size_t(c1)]) /
                                        det;
        }
    return true;
}

}  // namespace

std::vector<std::vector<Vec3>> FigureFromArt(const RgbImage &art, const std::array<ArtAnchor, 3> &anchors,
                                             const FigureRule &rule)
{
    std::vector<std::vector<Vec3>> out;
    if (art.width < 2 || art.height < 2) return out;
    // M = V P^-1, P holding the anchors' pixels (x, y, 1) as columns and V their stars.
    Matrix P{}, Pinv{}, M{};
    for (size_t k = 0; k < 3; ++k) {
        P[0][k] = anchors[k].x;
        P[1][k] = anchors[k].y;
        P[2][k] = 1;
    }
    if (!Invert(P, Pinv)) return out;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            for (size_t k = 0; k < 3; ++k) M[r][c] += anchors[k].star[r] * Pinv[k][c];

    std::vector<float> g(size_t(art.width) * size_t(art.height));
    for (size_t i = 0; i < g.size(); ++i) {
        const UInt8 *p = &art.pixels[3 * i];
        g[i] = float(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
    }
    BlurGrid(g, art.width, art.height, rule.blur, false);
    AreaEdgeRule edges;
    edges.level = rule.level;
    edges.smallestArea = std::max(1, int(rule.smallestShare * art.width * art.height));
    edges.tolerance = rule.tolerance;
    for (const auto &edge : OuterEdgesOfAreas(g, art.width, art.height, edges)) {
        std::vector<Vec3> area;
        for (const EdgePoint &e : edge) {
            Vec3 v{};
            for (size_t r = 0; r < 3; ++r) v[r] = M[r][0] * e.x + M[r][1] * e.y + M[r][2];
            const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            if (l <= 0) continue;
            area.push_back({v[0] / l, v[1] / l, v[2] / l});
        }
        if (area.size() >= 3 && area.size() < 10000) out.push_back(std::move(area));
    }
    return out;
}

}  // namespace databuild
