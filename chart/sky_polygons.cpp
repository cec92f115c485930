#include "chart/sky_polygons.h"

#include <algorithm>

#include "chart/chart_lines.h"
#include "chart/projections.h"
#include "toolbox/quickdraw.h"
#include "toolkit/chartcolors.h"
#include "toolkit/colortable.h"

namespace {

bool IsDisc(const CSkyChart &c)
{
    return c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL;
}

}  // namespace

SkyPolygon::SkyPolygon(CSkyChart &c) : c_(c) { poly_ = OpenPoly(); }

SkyPolygon::~SkyPolygon()
{
    if (poly_) {
        ClosePoly();
        KillPoly(static_cast<PolyHandle>(poly_));
    }
}

void SkyPolygon::Add(const Vec16 &v)
{
    if (IsDisc(c_)) {
        visible_ += ChartLineToVisible(c_, int16_t(visible_ > 0), v);
        return;
    }
    if (c_.viewProjection == PROJ_SINUSOIDAL) {
        const int16_t crossed = ChartLineToSinusoidal(c_, int16_t(points_ > 0), v);
        if (crossed && !wraps_) wraps_ = crossed;
        kept_.push_back(v);
    } else {
        int32_t lon, lat, h, vv;
        MapLonLatOfVector(c_, v, c_.j2000Active != 0, lon, lat);
        ProjectMap360(c_, lon, lat, h, vv);
        const int32_t w = c_.pixelsPer360;
        if (unwrapped_.empty()) {
            firstLat_ = lat;
        } else if (w > 0) {
            const int32_t previous = unwrapped_.back().first;
            while (h - previous > w / 2) h -= w;
            while (previous - h > w / 2) h += w;
        }
        unwrapped_.push_back({h, vv});
    }
    ++points_;
    ++visible_;
}

void SkyPolygon::Paint(int minVisible)
{
    ClosePoly();
    PolyHandle poly = static_cast<PolyHandle>(poly_);
    poly_ = nullptr;
    const bool enough = IsDisc(c_) ? visible_ >= minVisible : points_ > 2;
    if (enough && c_.viewProjection == PROJ_MAP360) {
        KillPoly(poly);
        PaintMap360();
        return;
    }
    if (enough) {
        PaintPoly(poly);
        if (c_.viewProjection == PROJ_SINUSOIDAL && wraps_) {
            PolyHandle copy = OpenPoly();
            for (size_t k = 0; k < kept_.size(); ++k)
                ChartLineToSinusoidalCopy(c_, int16_t(k > 0), int16_t(-wraps_), kept_[k]);
            ClosePoly();
            PaintPoly(copy);
            KillPoly(copy);
        }
    }
    KillPoly(poly);
}

void SkyPolygon::PaintMap360()
{
    if (unwrapped_.size() < 3) return;
    const int32_t w = c_.pixelsPer360;
    auto pts = unwrapped_;
    // An outline round a pole ends a map width from where it began: close it
    // along the pole's row.
    const int32_t drift = pts.back().first - pts.front().first;
    if (w > 0 && (drift > w / 2 || drift < -w / 2)) {
        int32_t h, poleV;
        ProjectMap360(c_, 0, firstLat_ >= 0 ? 90000 : -90000, h, poleV);
        pts.push_back({pts.back().first, poleV});
        pts.push_back({pts.front().first, poleV});
    }
    auto pin = [](int32_t x) { return int16_t(x < -32000 ? -32000 : (x > 32000 ? 32000 : x)); };
    int32_t left = pts[0].first, right = pts[0].first;
    PolyHandle poly = OpenPoly();
    MoveTo(pin(pts[0].first), pin(pts[0].second));
    for (size_t k = 1; k < pts.size(); ++k) {
        LineTo(pin(pts[k].first), pin(pts[k].second));
        left = std::min(left, pts[k].first);
        right = std::max(right, pts[k].first);
    }
    LineTo(pin(pts[0].first), pin(pts[0].second));
    ClosePoly();
    PaintPoly(poly);
    // The parts beyond the map's sides, a map width over.
    for (int shift = -2; shift <= 2 && w > 0; ++shift) {
        if (shift == 0 || right + shift * w < c_.viewLeft || left + shift * w > c_.viewRight) continue;
        OffsetPoly(poly, int16_t(shift * w), 0);
        PaintPoly(poly);
        OffsetPoly(poly, int16_t(-shift * w), 0);
    }
    KillPoly(poly);
}

bool SetSkyAreaColour(CSkyChart &c, SInt16 entry, SInt32 printKind)
{
    if (!c.naturalSkyActive) {
        ChartSetObjectColor(&c, entry, printKind, 1);
        return true;
    }
    const double b = c.skyBrightness * 0.0001;
    if (b >= 0.1) return false;
    RGBColor area, sky = c.skyColour;
    GetColorEntry(&area, entry);
    const double t = 10 * b;
    auto mix = [t](UInt16 a, UInt16 s) { return UInt16(a + (double(s) - a) * t); };
    RGBColor blended = {mix(area.red, sky.red), mix(area.green, sky.green), mix(area.blue, sky.blue)};
    SetColorEntry(96, &blended);
    ChartSetObjectColor(&c, 96, printKind, 1);
    return true;
}
