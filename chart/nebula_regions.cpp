#include "chart/nebula_regions.h"

#include "chart/chart_lines.h"
#include "chart/chart_object.h"
#include "chart/chartcolors.h"
#include "chart/milky_way.h"
#include "chart/projections.h"
#include "chart/sky_polygons.h"
#include "toolbox/memory.h"
#include "toolbox/quickdraw.h"
#include "toolbox/record_bytes.h"
#include "toolbox/resources.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"

namespace {

constexpr SInt16 kBright = 183, kBrightOutline = 184, kDark = 186, kDarkOutline = 187;
constexpr SInt16 kFaintBright = 90, kFaintDark = 91, kWorking = 96, kNeutral = 9;

// The regions, and a count of their parses (what kept geometry was made from).
const std::vector<CNebulaRegion> &Regions(uint32_t &generation)
{
    static Handle seen = nullptr;
    static Size seenSize = -1;
    static std::vector<CNebulaRegion> regions;
    static uint32_t parses = 0;
    Handle h = GetResource(FOUR_CHAR_CODE("NDAT"), 741);
    const Size s = (h && *h) ? GetHandleSize(h) : 0;
    if (h != seen || s != seenSize) {
        seen = h;
        seenSize = s;
        regions =
            s > 0 ? ParseNebulaRegions(reinterpret_cast<const uint8_t *>(*h), size_t(s)) : std::vector<CNebulaRegion>{};
        ++parses;
    }
    generation = parses;
    return regions;
}

// The regions' pixel geometry as last made: for each region in range its
// fill's outlines and its outline chain, and what they were made for.
struct NebulaGeometry {
    struct Region {
        size_t index;
        size_t fillFrom, fillTo;
        size_t linesFrom, linesTo;
    };
    bool kept = false;
    SkyGeometryView view;
    uint32_t generation = 0;
    bool fill = false, outline = false;
    std::vector<Region> regions;
    SkyAreaRecord fills;
    ChartLineRecord lines;
};

void MakeNebulaGeometry(CSkyChart &c, const std::vector<CNebulaRegion> &regions, NebulaGeometry &g)
{
    g.regions.clear();
    g.fills.Clear();
    g.lines.Clear();
    const bool maps = c.viewProjection >= PROJ_MAP360;
    for (size_t k = 0; k < regions.size(); ++k) {
        const CNebulaRegion &r = regions[k];
        if (!maps && !VectorInChartRange(c, r.points[0], c.radii.margin20)) continue;
        NebulaGeometry::Region e{k, g.fills.Size(), 0, g.lines.Size(), 0};
        if (g.fill) {
            SkyAreaRecording recording(g.fills);
            PaintSkyAreaPolygon(c, r.points);
        }
        e.fillTo = g.fills.Size();
        if (g.outline) {
            // One chain a region, drawn before the next region's colour.
            const int16_t mode = ChartLineMode(c);
            ChartLineRecording recording(g.lines);
            for (size_t i = 0; i <= r.points.size(); ++i)
                ChartDrawLineDouble(c, IntVectorToVector(r.points[i % r.points.size()]), i ? mode : int16_t(LINE_MOVE));
        }
        e.linesTo = g.lines.Size();
        g.regions.push_back(e);
    }
}

RGBColor Mix(const RGBColor &a, const RGBColor &b, double t)
{
    auto m = [t](UInt16 x, UInt16 y) { return UInt16(x + (double(y) - x) * t); };
    return {m(a.red, b.red), m(a.green, b.green), m(a.blue, b.blue)};
}

// Entry `entry` blended towards the sky colour by `weight`, as the fore colour.
void UseBlended(CSkyChart &c, SInt16 entry, double weight)
{
    RGBColor colour;
    GetColorEntry(&colour, entry);
    const RGBColor blended = Mix(colour, c.skyColour, weight);
    SetColorEntry(kWorking, &blended);
    ChartSetObjectColor(&c, kWorking, 0, 1);
}

}  // namespace

std::vector<CNebulaRegion> ParseNebulaRegions(const uint8_t *p, size_t size)
{
    std::vector<CNebulaRegion> out;
    size_t off = 0;
    while (p && off + 6 <= size) {
        const SInt16 n = GetLES16(p + off);
        if (n < 1) break;
        CNebulaRegion r;
        r.kind = GetLES16(p + off + 2);
        off += 6;
        if ((size - off) / 6 < size_t(n)) break;
        for (SInt16 i = 0; i < n; ++i, off += 6)
            r.points.push_back(Vec16{GetLES16(p + off), GetLES16(p + off + 2), GetLES16(p + off + 4)});
        out.push_back(std::move(r));
    }
    return out;
}

int16_t NebulaRegionFillEntry(int16_t kind)
{
    switch (kind) {
    case 1: return kBright;
    case 2: return kFaintBright;
    case 3: return kFaintDark;
    case 4: return kDark;
    default: return kNeutral;
    }
}

int16_t NebulaRegionOutlineEntry(int16_t kind) { return kind == 1 || kind == 2 ? kBrightOutline : kDarkOutline; }

void DrawNebulaRegions(CSkyChart &c, bool fill, bool outline)
{
    if ((!fill && !outline) || (c.viewProjection < PROJ_MAP360 && c.viewSkale < 11200)) return;
    uint32_t generation = 0;
    const auto &regions = Regions(generation);
    if (regions.empty()) return;
    const double f = c.skyBrightness * 0.0001;
    const double weight = f >= 0.25 ? 1.0 : 4 * f;
    // The faint kinds: their colours halfway to the neutral entry.
    RGBColor neutral, bright, dark;
    GetColorEntry(&neutral, kNeutral);
    GetColorEntry(&bright, kBright);
    GetColorEntry(&dark, kDark);
    const RGBColor faintBright = Mix(bright, neutral, 0.5), faintDark = Mix(dark, neutral, 0.5);
    SetColorEntry(kFaintBright, &faintBright);
    SetColorEntry(kFaintDark, &faintDark);
    static NebulaGeometry g;
    const SkyGeometryView view = SkyGeometryViewOf(c);
    if (!SkyGeometryKept() || !g.kept || g.view != view || g.generation != generation || g.fill != fill ||
        g.outline != outline) {
        g.kept = SkyGeometryKept();
        g.view = view;
        g.generation = generation;
        g.fill = fill;
        g.outline = outline;
        MakeNebulaGeometry(c, regions, g);
    }
    for (const NebulaGeometry::Region &e : g.regions) {
        const CNebulaRegion &r = regions[e.index];
        if (fill) {
            UseBlended(c, NebulaRegionFillEntry(r.kind), weight);
            g.fills.Replay(e.fillFrom, e.fillTo);
        }
        if (outline) {
            UseBlended(c, NebulaRegionOutlineEntry(r.kind), weight);
            g.lines.Draw(e.linesFrom, e.linesTo);
        }
    }
}
