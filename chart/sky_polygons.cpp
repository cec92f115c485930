#include "chart/sky_polygons.h"

#include <algorithm>

#include "chart/chart_lines.h"
#include "chart/projections.h"
#include "toolbox/quickdraw.h"
#include "chart/chartcolors.h"
#include "toolkit/colortable.h"

namespace {

bool IsDisc(const CSkyChart &c) { return c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL; }

}  // namespace

SkyPolygon::SkyPolygon(CSkyChart &c) : c_(c)
{
    if (IsDisc(c_)) poly_ = OpenPoly();
}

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
    int32_t lon, lat;
    MapPoint p{};
    MapLonLatOfVector(c_, v, c_.j2000Active != 0, lon, lat);
    if (c_.viewProjection == PROJ_MAP360) {
        ProjectMap360(c_, lon, lat, p.h, p.v);
        p.width = c_.pixelsPer360;
    } else {
        ProjectSinusoidal(c_, lon, lat, p.h, p.v, nullptr, &p.width);
    }
    if (map_.empty()) {
        firstLat_ = lat;
    } else if (p.width > 0) {
        const MapPoint &q = map_.back();
        const int64_t previous = q.h + int64_t(q.wraps) * q.width;
        p.wraps = q.wraps;
        // Rows narrow towards the poles: a few widths may be needed there.
        for (int n = 0; n < 64 && p.h + int64_t(p.wraps) * p.width - previous > p.width / 2; ++n) --p.wraps;
        for (int n = 0; n < 64 && previous - (p.h + int64_t(p.wraps) * p.width) > p.width / 2; ++n) ++p.wraps;
    }
    map_.push_back(p);
    ++visible_;
}

void SkyPolygon::Paint(int minVisible)
{
    if (!IsDisc(c_)) {
        if (map_.size() > 2) PaintMap();
        return;
    }
    ClosePoly();
    PolyHandle poly = static_cast<PolyHandle>(poly_);
    poly_ = nullptr;
    if (visible_ >= minVisible) PaintPoly(poly);
    KillPoly(poly);
}

void SkyPolygon::PaintMap()
{
    auto pin = [](int64_t x) { return int16_t(x < -32000 ? -32000 : (x > 32000 ? 32000 : x)); };
    auto at = [](const MapPoint &p, int shift) { return p.h + int64_t(p.wraps + shift) * p.width; };
    // An outline round a pole ends whole widths from where it began: it is
    // closed along the pole's row.
    std::vector<MapPoint> pts = map_;
    if (pts.back().wraps != pts.front().wraps) {
        int32_t h, poleV, poleWidth = 0;
        const int32_t poleLat = firstLat_ >= 0 ? 90000 : -90000;
        if (c_.viewProjection == PROJ_MAP360) ProjectMap360(c_, 0, poleLat, h, poleV);
        else ProjectSinusoidal(c_, 0, poleLat, h, poleV, nullptr, &poleWidth);
        (void)poleWidth;
        MapPoint a = pts.back(), b = pts.front();
        a.v = b.v = poleV;
        pts.push_back(a);
        pts.push_back(b);
    }
    // The outline and its copies one row width to either side; what falls
    // outside the map is painted over with the map's surround.
    for (int shift = -1; shift <= 1; ++shift) {
        PolyHandle poly = OpenPoly();
        MoveTo(pin(at(pts[0], shift)), pin(pts[0].v));
        for (size_t k = 1; k < pts.size(); ++k) LineTo(pin(at(pts[k], shift)), pin(pts[k].v));
        LineTo(pin(at(pts[0], shift)), pin(pts[0].v));
        ClosePoly();
        PaintPoly(poly);
        KillPoly(poly);
    }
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
    SetColorEntry(kColorWork4, &blended);
    ChartSetObjectColor(&c, 96, printKind, 1);
    return true;
}
