// The inner Milky Way band traced from a brightness map of the whole sky.
#include "milky_way_brightness.h"

#include "area_edges.h"
#include "star_zone_file.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace databuild {

namespace {

constexpr int kColumns = 720, kRows = 360;  // half a degree a cell
constexpr double kCell = 0.5;

// Brightness on the grid: column i spans right ascension i/2 .. (i + 1)/2
// degrees, row j declination 90 - j/2 .. 90 - (j + 1)/2. Each cell averages
// 4 x 4 bilinear samples of the map.
std::vector<float> Resample(const RgbImage &map)
{
    std::vector<float> g(size_t(kColumns) * kRows);
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            double sum = 0;
            for (int sj = 0; sj < 4; ++sj)
                for (int si = 0; si < 4; ++si) {
                    const double ra = (i + (si + 0.5) / 4) * kCell;
                    const double dec = 90 - (j + (sj + 0.5) / 4) * kCell;
                    double x = (kMapRaAtLeftEdge - ra) / 360.0;
                    x -= std::floor(x);
                    UInt8 rgb[3];
                    map.Sample(x * map.width - 0.5, (90 - dec) / 180.0 * map.height - 0.5, rgb);
                    sum += 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
                }
            g[size_t(j) * kColumns + size_t(i)] = float(sum / 16);
        }
    return g;
}

Vec3 Middle(const std::vector<Vec3> &p)
{
    Vec3 m{0, 0, 0};
    for (const Vec3 &v : p)
        for (size_t k = 0; k < 3; ++k) m[k] += v[k];
    const double l = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    return l > 0 ? Vec3{m[0] / l, m[1] / l, m[2] / l} : Vec3{1, 0, 0};
}

// Degrees from the galactic equator; the north galactic pole at J2000
// RA 192.85948, Dec 27.12825 (IAU 1958 system, Hipparcos vol. 1).
double GalacticLatitude(const Vec3 &v)
{
    const Vec3 pole = FromRaDec(192.85948, 27.12825);
    const double s = v[0] * pole[0] + v[1] * pole[1] + v[2] * pole[2];
    return std::asin(std::clamp(s, -1.0, 1.0)) * 180 / M_PI;
}

}  // namespace

std::vector<std::vector<Vec3>> InnerBandFromBrightness(const RgbImage &map, const MilkyWayContour &how)
{
    std::vector<std::vector<Vec3>> out;
    if (map.width < 2 || map.height < 2) return out;
    std::vector<float> g = Resample(map);
    BlurGrid(g, kColumns, kRows, 2, true);
    // The column with the fewest bright cells becomes the grid's left edge,
    // cleared, so that no area crosses it.
    int shift = 0, fewest = kRows + 1;
    for (int i = 0; i < kColumns; ++i) {
        int n = 0;
        for (int j = 0; j < kRows; ++j) n += g[size_t(j) * kColumns + size_t(i)] >= how.level;
        if (n < fewest) fewest = n, shift = i;
    }
    std::vector<float> turned(g.size(), 0);
    for (int j = 0; j < kRows; ++j)
        for (int i = 1; i < kColumns; ++i)
            turned[size_t(j) * kColumns + size_t(i)] = g[size_t(j) * kColumns + size_t((i + shift) % kColumns)];
    const AreaEdgeRule rule{how.level, how.smallestArea, how.tolerance};
    for (const auto &edge : OuterEdgesOfAreas(turned, kColumns, kRows, rule)) {
        std::vector<Vec3> polygon;
        for (const EdgePoint &e : edge)
            polygon.push_back(FromRaDec(std::fmod((e.x + shift) * kCell, 360.0), 90 - e.y * kCell));
        if (polygon.size() < 3 || polygon.size() >= 30000) continue;
        if (std::fabs(GalacticLatitude(Middle(polygon))) > how.widestLatitude) continue;
        out.push_back(std::move(polygon));
    }
    return out;
}

}  // namespace databuild
