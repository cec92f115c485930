// The inner Milky Way band traced from a brightness map of the whole sky.
#include "milky_way_brightness.h"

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

// A Gaussian blur of two cells (one degree), wrapping in right ascension.
void Blur(std::vector<float> &g)
{
    constexpr int R = 6;
    std::array<double, 2 * R + 1> k{};
    double total = 0;
    for (int d = -R; d <= R; ++d) total += k[size_t(d + R)] = std::exp(-d * d / 8.0);
    for (auto &w : k) w /= total;
    std::vector<float> t(g.size());
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            double s = 0;
            for (int d = -R; d <= R; ++d) s += k[size_t(d + R)] * g[size_t(j) * kColumns + size_t((i + d + kColumns) % kColumns)];
            t[size_t(j) * kColumns + size_t(i)] = float(s);
        }
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            double s = 0;
            for (int d = -R; d <= R; ++d) s += k[size_t(d + R)] * t[size_t(std::clamp(j + d, 0, kRows - 1)) * kColumns + size_t(i)];
            g[size_t(j) * kColumns + size_t(i)] = float(s);
        }
}

struct Grid {
    int shift = 0;  // grid column 0 is map column `shift`, so that no area crosses the edge
    std::vector<int> label;  // 0 outside, else the area's number
    int At(int i, int j) const
    {
        return i < 0 || j < 0 || i >= kColumns || j >= kRows ? 0 : label[size_t(j) * kColumns + size_t(i)];
    }
};

// Cells at or above the level, in areas of 8-connected cells; the column
// with the fewest such cells is cleared and becomes the grid's edge.
Grid Areas(const std::vector<float> &g, float level, std::vector<int> &sizes)
{
    int emptiest = 0, fewest = kRows + 1;
    for (int i = 0; i < kColumns; ++i) {
        int n = 0;
        for (int j = 0; j < kRows; ++j) n += g[size_t(j) * kColumns + size_t(i)] >= level;
        if (n < fewest) fewest = n, emptiest = i;
    }
    Grid grid;
    grid.shift = emptiest;
    grid.label.assign(g.size(), 0);
    std::vector<char> on(g.size(), 0);
    for (int j = 0; j < kRows; ++j)
        for (int i = 1; i < kColumns; ++i)
            on[size_t(j) * kColumns + size_t(i)] = g[size_t(j) * kColumns + size_t((i + emptiest) % kColumns)] >= level;
    sizes.assign(1, 0);
    std::vector<std::pair<int, int>> stack;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            if (!on[size_t(j) * kColumns + size_t(i)] || grid.label[size_t(j) * kColumns + size_t(i)]) continue;
            const int id = int(sizes.size());
            int count = 0;
            stack.push_back({i, j});
            grid.label[size_t(j) * kColumns + size_t(i)] = id;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++count;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int u = x + dx, v = y + dy;
                        if (u < 0 || v < 0 || u >= kColumns || v >= kRows) continue;
                        const size_t at = size_t(v) * kColumns + size_t(u);
                        if (on[at] && !grid.label[at]) {
                            grid.label[at] = id;
                            stack.push_back({u, v});
                        }
                    }
            }
            sizes.push_back(count);
        }
    return grid;
}

struct Corner {
    double x, y;
};

// The outer edge of area `id` as the corners of its cells, walked with the
// area on the right from the top-left corner of its first cell. A cell that
// touches the area only at a corner counts as inside, as in the labelling.
std::vector<Corner> OuterEdge(const Grid &grid, int id)
{
    int i0 = -1, j0 = -1;
    for (int j = 0; j < kRows && i0 < 0; ++j)
        for (int i = 0; i < kColumns; ++i)
            if (grid.At(i, j) == id) {
                i0 = i, j0 = j;
                break;
            }
    std::vector<Corner> out;
    if (i0 < 0) return out;
    int x = i0, y = j0, dx = 1, dy = 0;
    const size_t guard = size_t(4) * kColumns * kRows;
    for (size_t step = 0; step < guard; ++step) {
        const int rx = -dy, ry = dx;  // the right hand, rows running down
        const int aheadLeftI = int(std::floor(x + 0.5 * (dx - rx))), aheadLeftJ = int(std::floor(y + 0.5 * (dy - ry)));
        const int aheadRightI = int(std::floor(x + 0.5 * (dx + rx))), aheadRightJ = int(std::floor(y + 0.5 * (dy + ry)));
        int ndx = dx, ndy = dy;
        if (grid.At(aheadLeftI, aheadLeftJ) == id) ndx = dy, ndy = -dx;  // turn left
        else if (grid.At(aheadRightI, aheadRightJ) != id) ndx = -dy, ndy = dx;  // turn right
        if (step > 0 && x == i0 && y == j0 && ndx == 1 && ndy == 0) break;  // round to the start
        if (ndx != dx || ndy != dy || step == 0) out.push_back({double(x), double(y)});
        dx = ndx, dy = ndy;
        x += dx, y += dy;
    }
    return out;
}

// One pass of corner cutting, so that the cells' steps become slopes.
std::vector<Corner> Smooth(const std::vector<Corner> &p)
{
    std::vector<Corner> out;
    const size_t n = p.size();
    for (size_t k = 0; k < n; ++k) {
        const Corner &a = p[k], &b = p[(k + 1) % n];
        out.push_back({0.75 * a.x + 0.25 * b.x, 0.75 * a.y + 0.25 * b.y});
        out.push_back({0.25 * a.x + 0.75 * b.x, 0.25 * a.y + 0.75 * b.y});
    }
    return out;
}

void Simplify(const std::vector<Corner> &p, size_t a, size_t b, double tolerance, std::vector<bool> &keep)
{
    if (b <= a + 1) return;
    const double ex = p[b].x - p[a].x, ey = p[b].y - p[a].y, len = std::hypot(ex, ey);
    double worst = -1;
    size_t at = a;
    for (size_t k = a + 1; k < b; ++k) {
        const double d = len > 0 ? std::fabs((p[k].x - p[a].x) * ey - (p[k].y - p[a].y) * ex) / len
                                 : std::hypot(p[k].x - p[a].x, p[k].y - p[a].y);
        if (d > worst) worst = d, at = k;
    }
    if (worst <= tolerance) return;
    keep[at] = true;
    Simplify(p, a, at, tolerance, keep);
    Simplify(p, at, b, tolerance, keep);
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
    Blur(g);
    std::vector<int> sizes;
    const Grid grid = Areas(g, float(how.level), sizes);
    for (int id = 1; id < int(sizes.size()); ++id) {
        if (sizes[size_t(id)] < how.smallestArea) continue;
        std::vector<Corner> edge = Smooth(OuterEdge(grid, id));
        if (edge.size() < 3) continue;
        // Simplified as an open run from the first corner back to itself.
        edge.push_back(edge.front());
        std::vector<bool> keep(edge.size(), false);
        keep.front() = keep.back() = true;
        Simplify(edge, 0, edge.size() - 1, how.tolerance, keep);
        std::vector<Vec3> polygon;
        for (size_t k = 0; k + 1 < edge.size(); ++k) {
            if (!keep[k]) continue;
            const double ra = std::fmod((edge[k].x + grid.shift) * kCell, 360.0);
            polygon.push_back(FromRaDec(ra, 90 - edge[k].y * kCell));
        }
        if (polygon.size() < 3 || polygon.size() >= 30000) continue;
        if (std::fabs(GalacticLatitude(Middle(polygon))) > how.widestLatitude) continue;
        out.push_back(std::move(polygon));
    }
    return out;
}

}  // namespace databuild
