#include "chart/milky_way.h"

#include <cmath>

#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/projections.h"
#include "chart/render.h"
#include "chart/sky_polygons.h"
#include "toolbox/quickdraw.h"
#include "toolbox/record_bytes.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/colordialog.h"
#include "toolkit/colorindex.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/textstyles.h"

namespace {

constexpr int32_t kPrintMilkyWay = 0x400;
constexpr SInt16 kOutlineColour = kColorMilkyWayOutline, kInnerColour = kColorInnerMilkyWay,
                 kOuterColour = kColorOuterMilkyWay;

struct BandTable {
    Handle handle = nullptr;
    Size size = -1;
    std::vector<std::vector<Vec16>> polygons;
    std::vector<SkyCap> caps;  // one a polygon
    uint32_t generation = 0;   // counts the parses: what the band's kept fill was made from
    // The band's fill as last painted, and the view and table it was made for.
    bool kept = false;
    SkyGeometryView view;
    uint32_t keptGeneration = 0;
    SkyAreaRecord fill;
};

BandTable &BandOf(SInt16 id)
{
    static BandTable inner, outer;
    BandTable &t = id == 721 ? inner : outer;
    Handle h = GetResource(FOUR_CHAR_CODE("NDAT"), id);
    const Size s = (h && *h) ? GetHandleSize(h) : 0;
    if (h != t.handle || s != t.size) {
        t.handle = h;
        t.size = s;
        t.polygons = s > 0 ? ParseMilkyWayPolygons(reinterpret_cast<const uint8_t *>(*h), size_t(s))
                           : std::vector<std::vector<Vec16>>{};
        t.caps.clear();
        for (const auto &poly : t.polygons) {
            SkyCapBuilder b;
            for (const Vec16 &v : poly) b.Add(v);
            for (const Vec16 &v : poly) b.Widen(v);
            t.caps.push_back(b.Cap());
        }
        ++t.generation;
    }
    return t;
}

const std::vector<std::vector<Vec16>> &Band(SInt16 id) { return BandOf(id).polygons; }

bool IsDisc(const CSkyChart &c) { return c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL; }

// The discs that show one hemisphere, to which areas are clipped (the
// equal-area disc shows the whole sphere).
bool ShowsHemisphere(const CSkyChart &c)
{
    return IsDisc(c) && !(c.viewProjection == PROJ_AZIMUTHAL && c.viewSkale > 440000);
}

bool BandVisible(const CSkyChart &c) { return c.viewProjection >= 360 || c.viewSkale >= 22400; }

Vec3 ViewCentre(const CSkyChart &c) { return IntVectorToVector((*c.activeMatrix)[0]); }

void FillBand(CSkyChart &c, SInt16 id, SInt16 colour)
{
    BandTable &t = BandOf(id);
    if (t.polygons.empty() || !SetSkyAreaColour(c, colour, kPrintMilkyWay)) return;
    const SkyGeometryView view = SkyGeometryViewOf(c);
    if (!SkyGeometryKept() || !t.kept || t.view != view || t.keptGeneration != t.generation) {
        t.fill.Clear();
        SkyAreaRecording recording(t.fill);
        // A polygon wholly beyond the limb of a clipped disc keeps no point.
        const bool clipped = ShowsHemisphere(c);
        for (size_t k = 0; k < t.polygons.size(); ++k)
            if (!clipped || SkyCapLeastAngle(c, t.caps[k]) <= M_PI / 2) PaintSkyAreaPolygon(c, t.polygons[k]);
        t.kept = SkyGeometryKept();
        t.view = view;
        t.keptGeneration = t.generation;
    }
    t.fill.Replay();
}

void OutlineBand(CSkyChart &c, SInt16 id)
{
    const int16_t mode = ChartLineMode(c);
    for (const auto &poly : Band(id)) {
        for (size_t i = 0; i <= poly.size(); ++i)
            ChartDrawLineDouble(c, IntVectorToVector(poly[i % poly.size()]), i ? mode : LINE_MOVE);
    }
}

}  // namespace

std::vector<std::vector<Vec16>> ParseMilkyWayPolygons(const uint8_t *p, size_t size)
{
    std::vector<std::vector<Vec16>> out;
    size_t off = 0;
    auto vec = [&](size_t at) { return Vec16{GetLES16(p + at), GetLES16(p + at + 2), GetLES16(p + at + 4)}; };
    while (p && off + 6 <= size) {
        const SInt16 n = GetLES16(p + off);
        if (n < 1) break;
        off += 6;
        if ((size - off) / 6 < size_t(n) + 1) break;
        std::vector<Vec16> poly;
        for (SInt16 i = 0; i < n; ++i, off += 6) poly.push_back(vec(off));
        const SInt16 q = GetLES16(p + off);
        off += 6;
        if (q > 0) break;  // not a band table
        const size_t more = size_t(-int32_t(q));
        if ((size - off) / 6 < more) break;
        for (size_t i = 0; i < more; ++i, off += 6) poly.push_back(vec(off));
        out.push_back(std::move(poly));
    }
    return out;
}

std::vector<Vec3> ClipPolygonToHemisphere(const std::vector<Vec3> &poly, const Vec3 &centre)
{
    std::vector<Vec3> out;
    ClipPolygonToHemisphere(poly, centre, out);
    return out;
}

void ClipPolygonToHemisphere(const std::vector<Vec3> &poly, const Vec3 &centre, std::vector<Vec3> &out)
{
    out.clear();
    const size_t n = poly.size();
    if (n < 3) return;
    auto dot = [&](const Vec3 &v) { return VectorDot(v, centre); };
    auto unit = [](Vec3 v) {
        const double l = VectorLength(v);
        return l > 0 ? Vec3{v[0] / l, v[1] / l, v[2] / l} : v;
    };
    bool lastWasExit = false;
    Vec3 exitPoint{};
    // Follows the limb from the last exit to an entry point.
    auto limb = [&](const Vec3 &to) {
        const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, VectorDot(exitPoint, to))));
        const int steps = int(angle / (3 * M_PI / 180)) + 1;
        for (int k = 1; k < steps; ++k) {
            const double t = double(k) / steps;
            out.push_back(
                unit(VectorAddScaled(VectorSubtract(exitPoint, Vec3{0, 0, 0}), t, VectorSubtract(to, exitPoint))));
        }
    };
    // Start from a visible vertex so every exit is followed by its entry.
    size_t start = n;
    for (size_t i = 0; i < n; ++i)
        if (dot(poly[i]) >= 0) {
            start = i;
            break;
        }
    if (start == n) return;
    for (size_t k = 0; k < n; ++k) {
        const Vec3 &a = poly[(start + k) % n], &b = poly[(start + k + 1) % n];
        const double da = dot(a), db = dot(b);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            const double t = da / (da - db);
            const Vec3 x = unit(VectorAddScaled(a, t, VectorSubtract(b, a)));
            if (da >= 0) {
                out.push_back(x);
                exitPoint = x;
                lastWasExit = true;
            } else {
                if (lastWasExit) limb(x);
                out.push_back(x);
                lastWasExit = false;
            }
        }
    }
}

void PaintSkyAreaPolygon(CSkyChart &c, const std::vector<Vec16> &poly)
{
    if (!IsDisc(c)) {
        SkyPolygon p(c);
        for (const Vec16 &v : poly) p.Add(v);
        p.Paint(1);
        return;
    }
    // Regions are filled by the hundred: the storage of the points, the
    // clipped points and the outline is kept.
    static thread_local std::vector<Vec3> unit, clipped;
    static thread_local std::vector<MacPolygon::Vertex> outline;
    unit.clear();
    for (const Vec16 &v : poly) unit.push_back(IntVectorToVector(v));
    const bool wholeSphere = !ShowsHemisphere(c);
    if (!wholeSphere) ClipPolygonToHemisphere(unit, ViewCentre(c), clipped);
    const std::vector<Vec3> &pts = wholeSphere ? unit : clipped;
    if (pts.size() < 3) return;
    outline.clear();
    auto pin = [](int32_t x) { return x < -32000 ? -32000 : (x > 32000 ? 32000 : x); };
    for (const Vec3 &d : pts) {
        int32_t h, v;
        ProjectVectorToRim(c, VectorToIntVector(d), h, v);
        outline.push_back({pin(h), pin(v)});
    }
    PaintSkyOutline(outline.data(), outline.size());
}

void DrawMilkyWayRegion(CSkyChart &c)
{
    if (!c.options || !BandVisible(c)) return;
    const uint32_t w = OptionWord(*c.options, OPT_MILKY_WAY);
    if (w & 0x40) FillBand(c, 731, kOuterColour);
    if (w & 0x4) FillBand(c, 721, kInnerColour);
}

void DrawMilkyWayOutline(CSkyChart &c)
{
    if (!c.options || !BandVisible(c)) return;
    const uint32_t w = OptionWord(*c.options, OPT_MILKY_WAY);
    if (!(w & 0x22)) return;
    ChartBeginLineStyle(c, kOutlineColour, kPrintMilkyWay, false, false);
    if (w & 0x20) OutlineBand(c, 731);
    if (w & 0x2) OutlineBand(c, 721);
    ChartEndLineStyle(c);
}
