/*
 * Turns sky points into filled pixel outlines and sends them to the port or into a record that can
 * be painted again. SkyPolygon::Add keeps plain vertices on the disc projections, and on the maps
 * points that also carry a row width and a wrap count, which PaintMap unrolls into three copies.
 * Outlines and pen moves leave through PaintSkyOutline and MoveSkyPen, which share one pointer to
 * the innermost open recording. The cap functions bound a set of points by a cone, so an area can
 * be found hidden without projecting each point.
 */
#include "chart/sky_polygons.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_lines.h"
#include "chart/projections.h"
#include "toolbox/quickdraw.h"
#include "chart/chartcolors.h"
#include "toolkit/colortable.h"

namespace {

bool IsDisc(const CSkyChart &c) { return c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL; }

// Takes 64 bits because a wrap count times a row width may pass 32; the result always fits a
// 16-bit coordinate.
int32_t Pin(int64_t x) { return int32_t(x < -32000 ? -32000 : (x > 32000 ? 32000 : x)); }

// Outlines are made by the hundred a chart: their storage is lent from one to
// the next (an outline made while another is open gets its own).
std::vector<MacPolygon::Vertex> &SpareVertices()
{
    static thread_local std::vector<MacPolygon::Vertex> spare;
    return spare;
}

bool gKept = true;
SkyAreaRecord *gRecording = nullptr;

}  // namespace

SkyPolygon::SkyPolygon(CSkyChart &c) : c_(c)
{
    if (IsDisc(c_)) disc_.swap(SpareVertices());
}

SkyPolygon::~SkyPolygon()
{
    // The pen ends where the outline's last visible point put it.
    if (!painted_ && !disc_.empty()) MoveSkyPen(disc_.back().h, disc_.back().v);
    // Only the larger buffer goes back, so after nested outlines the spare keeps the most capacity
    // and the smaller one is freed.
    if (disc_.capacity() > SpareVertices().capacity()) {
        disc_.clear();
        disc_.swap(SpareVertices());
    }
}

void SkyPolygon::Restart()
{
    if (!painted_ && !disc_.empty()) MoveSkyPen(disc_.back().h, disc_.back().v);
    disc_.clear();
    map_.clear();
    visible_ = 0;
    painted_ = false;
    firstLat_ = 0;
}

void SkyPolygon::Add(const Vec16 &v)
{
    if (IsDisc(c_)) {
        int32_t h, vv;
        // A hidden point is dropped and not counted, so the outline runs straight between its
        // visible neighbours.
        if (!ProjectVectorUnculled(c_, v, false, h, vv)) return;
        // Pinned rather than truncated: a far point of a polygon stays on its side.
        disc_.push_back({Pin(h), Pin(vv)});
        ++visible_;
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
    // The first point keeps zero wraps and its latitude later decides which pole an encircling
    // outline closes on.
    if (map_.empty()) {
        firstLat_ = lat;
    } else if (p.width > 0) {
        const MapPoint &q = map_.back();
        const int64_t previous = q.h + int64_t(q.wraps) * q.width;
        // Starts from the neighbour's wraps and moves by whole widths until the two lie within
        // half a row. With width 1000, a point at 10 after one at 990 is 980 behind, so it gets
        // one wrap and stands at 1010.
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
    // On the maps minVisible plays no part: three points are enough.
    if (!IsDisc(c_)) {
        if (map_.size() > 2) PaintMap();
        return;
    }
    // A disc outline is painted once; painted_ also stops the pen move that Restart and the
    // destructor make for an unpainted one.
    if (visible_ < minVisible || painted_) return;
    PaintSkyOutline(disc_.data(), disc_.size());
    painted_ = true;
}

void SkyPolygon::PaintMap()
{
    auto at = [](const MapPoint &p, int shift) { return p.h + int64_t(p.wraps + shift) * p.width; };
    // An outline round a pole ends whole widths from where it began: it is
    // closed along the pole's row.
    const MapPoint &first = map_.front(), &last = map_.back();
    const bool roundPole = last.wraps != first.wraps;
    int32_t poleV = 0;
    if (roundPole) {
        int32_t h, poleWidth = 0;
        // Latitudes are in thousandths of a degree, and a first point on the equator counts as
        // north.
        const int32_t poleLat = firstLat_ >= 0 ? 90000 : -90000;
        if (c_.viewProjection == PROJ_MAP360) ProjectMap360(c_, 0, poleLat, h, poleV);
        else ProjectSinusoidal(c_, 0, poleLat, h, poleV, nullptr, &poleWidth);
    }
    // The outline and its copies one row width to either side; what falls
    // outside the map is painted over with the map's surround.
    std::vector<MacPolygon::Vertex> &pts = SpareVertices();
    // A part unrolled past one edge shows at the other through a copy: with width 1000, a point at
    // 1010 lands on 10 when shift is -1.
    for (int shift = -1; shift <= 1; ++shift) {
        pts.clear();
        for (const MapPoint &p : map_) pts.push_back({Pin(at(p, shift)), Pin(p.v)});
        if (roundPole) {
            // The last point drops to the pole's row before the first one's column is reached
            // there; the other order would make the closing edges cross.
            pts.push_back({Pin(at(last, shift)), Pin(poleV)});
            pts.push_back({Pin(at(first, shift)), Pin(poleV)});
        }
        pts.push_back(pts.front());
        PaintSkyOutline(pts.data(), pts.size());
    }
}

namespace {

Vec3 Widened(const Vec16 &v) { return {double(v[0]), double(v[1]), double(v[2])}; }

}  // namespace

void SkyCapBuilder::Add(const Vec16 &v)
{
    // Unit vectors are summed, so a point's length does not weigh on the centre; the length only
    // feeds shortest_.
    Vec3 u = Widened(v);
    const double length = NormalizeVector(u);
    shortest_ = any_ ? std::min(shortest_, length) : length;
    any_ = true;
    for (size_t k = 0; k < 3; ++k) sum_[k] += u[k];
}

void SkyCapBuilder::Widen(const Vec16 &v)
{
    // The first Widen fixes the centre, so every Add must come before it.
    if (!centred_) {
        centre_ = sum_;
        centred_ = true;
        // Points that cancel out have no centre direction; clearing any_ makes Cap return the
        // unbounded default.
        if (NormalizeVector(centre_) <= 0) any_ = false;
    }
    Vec3 u = Widened(v);
    NormalizeVector(u);
    // Rounding can take the product of two unit vectors just past 1, where acos gives NaN.
    radius_ = std::max(radius_, std::acos(std::clamp(VectorDot(u, centre_), -1.0, 1.0)));
}

SkyCap SkyCapBuilder::Cap() const
{
    if (!any_ || !centred_ || shortest_ <= 0) return SkyCap{};
    return {centre_, radius_, shortest_};
}

double SkyCapLeastAngle(const CSkyChart &c, const SkyCap &cap)
{
    // Without a usable axis or cap the answer is -1, which SkyCapHidden reads as possibly visible;
    // this also covers the matrix it dereferences afterwards.
    if (!c.activeMatrix || cap.shortest <= 0) return -1;
    Vec3 axis = Widened((*c.activeMatrix)[0]);
    if (NormalizeVector(axis) <= 0) return -1;
    return std::acos(std::clamp(VectorDot(axis, cap.centre), -1.0, 1.0)) - cap.radius - 0.01;
}

bool SkyCapHidden(const CSkyChart &c, const SkyCap &cap)
{
    if (c.viewProjection != PROJ_ORTHOGRAPHIC) return false;
    const double away = SkyCapLeastAngle(c, cap);
    if (away <= M_PI / 2) return false;
    const Vec16 &row = (*c.activeMatrix)[0];
    // Beyond a right angle the cosine is negative, so the shortest vector comes nearest to zero.
    // With both lengths 32000 and away 1.69 the product is about -122 million, far below -6400001,
    // hence hidden.
    const double axisLength = VectorLength(Widened(row));
    // The largest product any point can have: the shortest vector at that angle.
    return axisLength * cap.shortest * std::cos(away) < -200.0 * 32000 - 1;
}

bool SetSkyAreaColour(CSkyChart &c, SInt16 entry, SInt32 printKind)
{
    if (!c.naturalSkyActive) {
        ChartSetObjectColor(&c, entry, printKind, 1);
        return true;
    }
    // The blend runs from the pure area colour at brightness 0 to the sky colour near 1000; 500
    // gives t = 0.5, halfway. On false no colour has been set.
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

SkyGeometryView SkyGeometryViewOf(const CSkyChart &c)
{
    SkyGeometryView k;
    k.projection = c.viewProjection;
    k.coordinates = c.viewCoordinates;
    k.j2000 = c.j2000Active;
    k.fieldClass = c.fieldClass;
    k.skale = c.viewSkale;
    k.hcen = c.viewHcen;
    k.vcen = c.viewVcen;
    k.rskale2 = c.viewRskale2;
    k.hskale = c.viewHskale;
    k.vskale = c.viewVskale;
    k.skyRadius = c.viewSkyRadius;
    k.width = c.viewWidth;
    k.hFactor = c.hFactor;
    k.vFactor = c.vFactor;
    k.obliquitySin = c.obliquitySin;
    k.obliquityCos = c.obliquityCos;
    // Matrices are copied by value, so a later change in place shows up in the comparison; an
    // absent one stays zero.
    if (c.activeMatrix) k.matrix = *c.activeMatrix;
    if (c.activeMatrixD) k.matrixD = *c.activeMatrixD;
    if (c.activeCentre) k.centre = *c.activeCentre;
    k.precess = c.precessMatrix;
    k.horizon = c.horizonMatrix;
    const ChartCullRadii &r = c.radii;
    k.radii = {r.base, r.margin20, r.margin4, r.margin9, r.margin5, r.margin1, r.boundary, r.grid};
    k.acen360 = c.viewAcen360;
    k.bcen360 = c.viewBcen360;
    k.mapLeft = c.mapLeftEdge;
    k.mapRight = c.mapRightEdge;
    k.per360 = c.pixelsPer360;
    k.mapCentreLon = c.mapCentreLon;
    k.chartRect = {c.chartRect.top, c.chartRect.left, c.chartRect.bottom, c.chartRect.right};
    k.outputScale = c.outputScale;
    k.penState = c.penState;
    k.depth = c.drawingDepth;
    return k;
}

void SetSkyGeometryKept(bool on) { gKept = on; }

bool SkyGeometryKept() { return gKept; }

void SkyAreaRecord::Clear()
{
    ops_.clear();
    vertices_.clear();
}

void SkyAreaRecord::Replay(size_t from, size_t to) const
{
    for (size_t k = from; k < to && k < ops_.size(); ++k) {
        const Op &op = ops_[k];
        const MacPolygon::Vertex *p = vertices_.data() + op.first;
        // Paints to the port directly, so a replay inside an open recording is not recorded again.
        if (op.count) PaintPolyPoints(p, op.count);
        else MoveTo(SInt16(p->h), SInt16(p->v));
    }
}

// The previous record is restored on destruction, so recordings nest and must end in reverse
// order; the record must outlive this object.
SkyAreaRecording::SkyAreaRecording(SkyAreaRecord &record) : outer_(gRecording) { gRecording = &record; }

SkyAreaRecording::~SkyAreaRecording() { gRecording = outer_; }

void PaintSkyOutline(const MacPolygon::Vertex *points, size_t count)
{
    SkyAreaRecord *r = gRecording;
    if (!r) {
        PaintPolyPoints(points, count);
        return;
    }
    // An empty outline must not be stored, since a count of 0 means a pen move.
    if (count == 0) return;
    // The start is kept as an index, taken before the insert, because vertices_ may move as it
    // grows.
    r->ops_.push_back({uint32_t(r->vertices_.size()), uint32_t(count)});
    r->vertices_.insert(r->vertices_.end(), points, points + count);
}

void MoveSkyPen(int32_t h, int32_t v)
{
    SkyAreaRecord *r = gRecording;
    if (!r) {
        MoveTo(SInt16(h), SInt16(v));
        return;
    }
    r->ops_.push_back({uint32_t(r->vertices_.size()), 0});
    r->vertices_.push_back({h, v});
}
