#include "chart/sky_polygons.h"

#include "chart/chart_lines.h"
#include "chart/projections.h"
#include "toolbox/quickdraw.h"
#include "chart/chartcolors.h"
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
        wraps_ += ChartLineToWrappedXY(c_, h, vv, int16_t(points_ > 0));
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
    if (enough) {
        PaintPoly(poly);
        if (c_.viewProjection == PROJ_MAP360 && wraps_) {
            OffsetPoly(poly, int16_t(wraps_ < 0 ? -c_.pixelsPer360 : c_.pixelsPer360), 0);
            PaintPoly(poly);
        } else if (c_.viewProjection == PROJ_SINUSOIDAL && wraps_) {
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
