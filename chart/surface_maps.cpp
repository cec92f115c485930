// Surface maps and the texture rasteriser.
#include "chart/surface_maps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "engine/angles.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

namespace {

struct MapSpec {
    int body;
    int16_t id;
    int16_t step;
};
constexpr MapSpec kMaps[] = {{3, 803, 5}, {4, 804, 6},  {5, 805, 6}, {6, 806, 6},
                             {8, 808, 8}, {9, 809, 10}, {10, 810, 5}};
constexpr int kMapCount = int(sizeof kMaps / sizeof kMaps[0]);

std::array<CPlanetMap *, kMapCount> gMaps{};
std::array<const uint8_t *, kMapCount> gTestData{};
std::array<int32_t, kMapCount> gTestSize{};
const CPlanetMap *gSelected = nullptr;

int MapSlot(int body)
{
    for (int i = 0; i < kMapCount; ++i)
        if (kMaps[i].body == body) return i;
    return -1;
}

}  // namespace

void LoadPlanetMaps()
{
    for (int i = 0; i < kMapCount; ++i) {
        if (gMaps[size_t(i)]) continue;
        auto *m = new (std::nothrow) CPlanetMap;
        if (!m) continue;  // that body keeps its plain disc
        m->resourceId = kMaps[i].id;
        m->stepTenths = kMaps[i].step;
        m->columns = 3600 / m->stepTenths + 1;
        m->rows = 1800 / m->stepTenths + 1;
        m->rowBytes = 3 * m->columns;
        gMaps[size_t(i)] = m;
    }
}

void SetSurfaceMapData(int body, const uint8_t *data, int32_t size)
{
    const int slot = MapSlot(body);
    if (slot < 0) return;
    gTestData[size_t(slot)] = data;
    gTestSize[size_t(slot)] = size;
}

int SelectSurfaceMap(int body, uint32_t *base, int32_t rowBytes, int32_t width, int32_t height)
{
    const int slot = MapSlot(body);
    if (slot < 0 || !gMaps[size_t(slot)] || !base || rowBytes < 4 * width || width <= 0 || height <= 0) return 0;
    CPlanetMap &m = *gMaps[size_t(slot)];
    const uint8_t *data = gTestData[size_t(slot)];
    int32_t size = gTestSize[size_t(slot)];
    if (!data) {
        Handle h = GetResource(FOUR_CHAR_CODE("NDAT"), m.resourceId);
        if (!h || !*h) return 0;
        data = reinterpret_cast<const uint8_t *>(*h);
        size = int32_t(GetHandleSize(h));
    }
    // A short or damaged resource is refused, never read past.
    if (size < m.rowBytes * m.rows) return 0;
    m.data = data;
    m.size = size;
    m.base = base;
    m.targetRowBytes = rowBytes;
    m.width = width;
    m.height = height;
    gSelected = &m;
    return 1;
}

const CPlanetMap *SelectedSurfaceMap() { return gSelected; }

namespace {

constexpr int kEdgeRows = 512;

// One edge's x and texture coordinates per row, walked with whole-pixel steps.
struct EdgeTable {
    std::array<int32_t, kEdgeRows> x;
    std::array<double, kEdgeRows> lon, lat;
};

void WalkEdge(const CTexturePoint &a, const CTexturePoint &b, int32_t top, EdgeTable &t)
{
    const int32_t dy = b.v - a.v;
    if (dy <= 0) {
        const int32_t row = a.v - top;
        if (row >= 0 && row < kEdgeRows) {
            t.x[size_t(row)] = a.h;
            t.lon[size_t(row)] = a.lon;
            t.lat[size_t(row)] = a.lat;
        }
        return;
    }
    const int32_t dx = b.h - a.h;
    for (int32_t y = 0; y <= dy; ++y) {
        const int32_t row = a.v + y - top;
        if (row < 0 || row >= kEdgeRows) continue;
        // Bresenham's rule in closed form: x rounded along the edge.
        const int32_t q = dx * y;
        t.x[size_t(row)] = a.h + (q >= 0 ? (2 * q + dy) / (2 * dy) : -((-2 * q + dy) / (2 * dy)));
        const double f = double(y) / dy;
        t.lon[size_t(row)] = a.lon + (b.lon - a.lon) * f;
        t.lat[size_t(row)] = a.lat + (b.lat - a.lat) * f;
    }
}

}  // namespace

void FillTextureTriangle(const CTexturePoint &p0, const CTexturePoint &p1, const CTexturePoint &p2, const Rect *clip)
{
    const CPlanetMap *m = gSelected;
    if (!m || !m->data || !m->base) return;
    std::array<CTexturePoint, 3> p = {p0, p1, p2};
    std::sort(p.begin(), p.end(), [](const CTexturePoint &a, const CTexturePoint &b) { return a.v < b.v; });
    const int32_t top = p[0].v, bottom = p[2].v;
    if (bottom - top > 500) return;
    static EdgeTable longEdge, shortEdge;
    WalkEdge(p[0], p[2], top, longEdge);
    WalkEdge(p[0], p[1], top, shortEdge);
    WalkEdge(p[1], p[2], top, shortEdge);
    int32_t xmin = 0, ymin = 0, xmax = m->width, ymax = m->height;
    if (clip) {
        xmin = std::max<int32_t>(xmin, clip->left);
        ymin = std::max<int32_t>(ymin, clip->top);
        xmax = std::min<int32_t>(xmax, clip->right);
        ymax = std::min<int32_t>(ymax, clip->bottom);
    }
    const double step = m->stepTenths;
    const int32_t lastColumn = m->columns - 1;
    for (int32_t y = std::max(top, ymin); y <= bottom && y < ymax; ++y) {
        const size_t row = size_t(y - top);
        int32_t xa = longEdge.x[row], xb = shortEdge.x[row];
        double la = longEdge.lon[row], lb = shortEdge.lon[row], pa = longEdge.lat[row], pb = shortEdge.lat[row];
        if (xa > xb) {
            std::swap(xa, xb);
            std::swap(la, lb);
            std::swap(pa, pb);
        }
        uint32_t *out =
            reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(m->base) + size_t(y) * size_t(m->targetRowBytes));
        const int32_t span = xb - xa;
        const int32_t from = std::max(xa, xmin), to = std::min(xb, xmax - 1);
        if (from > to) continue;
        // Texture coordinates in cells, stepped along the span; both are
        // non-negative (longitudes 0..3600 and 900 - latitude 0..1800).
        const double inv = 1.0 / step;
        const double dl = span > 0 ? (lb - la) / span * inv : 0, dp = span > 0 ? -(pb - pa) / span * inv : 0;
        double col = la * inv + dl * (from - xa), cellRow = (900 - pa) * inv + dp * (from - xa);
        for (int32_t x = from; x <= to; ++x, col += dl, cellRow += dp) {
            int32_t c = int32_t(col + 0.5);
            while (c >= lastColumn) c -= lastColumn;
            if (c < 0) c = 0;
            int32_t r = int32_t(cellRow + 0.5);
            r = r < 0 ? 0 : (r >= m->rows ? m->rows - 1 : r);
            const uint8_t *cell = m->data + size_t(r) * size_t(m->rowBytes) + size_t(c) * 3;
            out[x] = uint32_t(cell[0]) << 16 | uint32_t(cell[1]) << 8 | cell[2];
        }
    }
}
