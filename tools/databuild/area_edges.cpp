// Outer edges of bright areas on a grid of values.
#include "area_edges.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace databuild {

namespace {

struct Labels {
    int width = 0, height = 0;
    std::vector<int> label;  // 0 outside, else the area's number
    int At(int i, int j) const
    {
        return i < 0 || j < 0 || i >= width || j >= height ? 0 : label[size_t(j) * width + size_t(i)];
    }
};

Labels Areas(const std::vector<float> &g, int width, int height, float level, std::vector<int> &sizes)
{
    Labels grid;
    grid.width = width;
    grid.height = height;
    grid.label.assign(g.size(), 0);
    sizes.assign(1, 0);
    std::vector<std::pair<int, int>> stack;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const size_t at0 = size_t(j) * width + size_t(i);
            if (g[at0] < level || grid.label[at0]) continue;
            const int id = int(sizes.size());
            int count = 0;
            stack.push_back({i, j});
            grid.label[at0] = id;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++count;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int u = x + dx, v = y + dy;
                        if (u < 0 || v < 0 || u >= width || v >= height) continue;
                        const size_t at = size_t(v) * width + size_t(u);
                        if (g[at] >= level && !grid.label[at]) {
                            grid.label[at] = id;
                            stack.push_back({u, v});
                        }
                    }
            }
            sizes.push_back(count);
        }
    return grid;
}

// The outer edge of area `id` as the corners of its cells, walked with the
// area on the right from the top-left corner of its first cell. A cell that
// touches the area only at a corner counts as inside, as in the labelling.
std::vector<EdgePoint> OuterEdge(const Labels &grid, int id)
{
    int i0 = -1, j0 = -1;
    for (int j = 0; j < grid.height && i0 < 0; ++j)
        for (int i = 0; i < grid.width; ++i)
            if (grid.At(i, j) == id) {
                i0 = i, j0 = j;
                break;
            }
    std::vector<EdgePoint> out;
    if (i0 < 0) return out;
    int x = i0, y = j0, dx = 1, dy = 0;
    const size_t guard = size_t(4) * size_t(grid.width) * size_t(grid.height) + 8;
    for (size_t step = 0; step < guard; ++step) {
        const int rx = -dy, ry = dx;  // the right hand, rows running down
        const int aheadLeftI = int(std::floor(x + 0.5 * (dx - rx))), aheadLeftJ = int(std::floor(y + 0.5 * (dy - ry)));
        const int aheadRightI = int(std::floor(x + 0.5 * (dx + rx))),
                  aheadRightJ = int(std::floor(y + 0.5 * (dy + ry)));
        int ndx = dx, ndy = dy;
        if (grid.At(aheadLeftI, aheadLeftJ) == id) ndx = dy, ndy = -dx;         // turn left
        else if (grid.At(aheadRightI, aheadRightJ) != id) ndx = -dy, ndy = dx;  // turn right
        if (step > 0 && x == i0 && y == j0 && ndx == 1 && ndy == 0) break;      // round to the start
        if (ndx != dx || ndy != dy || step == 0) out.push_back({double(x), double(y)});
        dx = ndx, dy = ndy;
        x += dx, y += dy;
    }
    return out;
}

// One pass of corner cutting, so that the cells' steps become slopes.
std::vector<EdgePoint> Smooth(const std::vector<EdgePoint> &p)
{
    std::vector<EdgePoint> out;
    const size_t n = p.size();
    for (size_t k = 0; k < n; ++k) {
        const EdgePoint &a = p[k], &b = p[(k + 1) % n];
        out.push_back({0.75 * a.x + 0.25 * b.x, 0.75 * a.y + 0.25 * b.y});
        out.push_back({0.25 * a.x + 0.75 * b.x, 0.25 * a.y + 0.75 * b.y});
    }
    return out;
}

void Simplify(const std::vector<EdgePoint> &p, size_t a, size_t b, double tolerance, std::vector<bool> &keep)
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

}  // namespace

std::vector<std::vector<EdgePoint>> OuterEdgesOfAreas(const std::vector<float> &values, int width, int height,
                                                      const AreaEdgeRule &rule)
{
    std::vector<std::vector<EdgePoint>> out;
    if (width < 1 || height < 1 || values.size() != size_t(width) * size_t(height)) return out;
    std::vector<int> sizes;
    const Labels grid = Areas(values, width, height, float(rule.level), sizes);
    std::vector<int> order;
    for (int id = 1; id < int(sizes.size()); ++id)
        if (sizes[size_t(id)] >= rule.smallestArea) order.push_back(id);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
    for (int id : order) {
        std::vector<EdgePoint> edge = Smooth(OuterEdge(grid, id));
        if (edge.size() < 3) continue;
        // Simplified as an open run from the first corner back to itself.
        edge.push_back(edge.front());
        std::vector<bool> keep(edge.size(), false);
        keep.front() = keep.back() = true;
        Simplify(edge, 0, edge.size() - 1, rule.tolerance, keep);
        std::vector<EdgePoint> kept;
        for (size_t k = 0; k + 1 < edge.size(); ++k)
            if (keep[k]) kept.push_back(edge[k]);
        if (kept.size() >= 3) out.push_back(std::move(kept));
    }
    return out;
}

void BlurGrid(std::vector<float> &g, int width, int height, double sigma, bool wrap)
{
    if (sigma <= 0 || width < 1 || height < 1) return;
    const int R = int(std::ceil(3 * sigma));
    std::vector<double> k(size_t(2 * R + 1));
    double total = 0;
    for (int d = -R; d <= R; ++d) total += k[size_t(d + R)] = std::exp(-d * d / (2 * sigma * sigma));
    for (auto &w : k) w /= total;
    auto column = [&](int i) { return wrap ? ((i % width) + width) % width : std::clamp(i, 0, width - 1); };
    std::vector<float> t(g.size());
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            double s = 0;
            for (int d = -R; d <= R; ++d) s += k[size_t(d + R)] * g[size_t(j) * width + size_t(column(i + d))];
            t[size_t(j) * width + size_t(i)] = float(s);
        }
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            double s = 0;
            for (int d = -R; d <= R; ++d)
                s += k[size_t(d + R)] * t[size_t(std::clamp(j + d, 0, height - 1)) * width + size_t(i)];
            g[size_t(j) * width + size_t(i)] = float(s);
        }
}

}  // namespace databuild
