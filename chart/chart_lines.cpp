// Chart line primitives.
#include "chart/chart_lines.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "chart/projections.h"
#include "toolbox/quickdraw.h"
#include "chart/chartcolors.h"
#include "toolkit/geometry.h"
#include "toolkit/shapes.h"

struct ChartLineRecordAccess {
    static void Add(ChartLineRecord &r, const Pattern *pattern, const Point *points, size_t count)
    {
        r.ops_.push_back({pattern, uint32_t(r.points_.size()), uint32_t(count)});
        r.points_.insert(r.points_.end(), points, points + count);
    }
};

namespace {

// The previous point of one family of primitives. valid is false before a
// chain's first point and after a point off the visible sky: its pixel means
// nothing then, and no segment may start from it.
struct LinePrevious {
    int32_t h = 0, v = 0;
    int32_t width = 0;  // the 360-degree width of the point's row on the maps
    bool valid = false;
    bool pole = false;  // a pole of the 360 map, whose longitude is undefined
    bool fits = false;  // on 180 and 270: the pixel is within the port's coordinates
};

LinePrevious gPrevious16;        // ChartMoveToPoint, ChartLineToPoint, ChartDrawToPoint
LinePrevious gPreviousDouble;    // ChartDrawLineDouble on 180 and 270
LinePrevious gPreviousWrapped;   // ChartLineToWrapped and its XY form
LinePrevious gPreviousNoWrap;    // ChartLineToNoWrap
LinePrevious gPreviousSinusoid;  // ChartLineToSinusoidal
LinePrevious gPreviousSinusoidCopy;
LinePrevious gPreviousTrail;  // ChartPlotTrailPoint

bool IsDisc(const CSkyChart &c) { return c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL; }

// The port's coordinates are 16-bit; a little room is kept for the pen's size.
bool FitsPort(int32_t h, int32_t v) { return uint32_t(h + 32000) <= 64000u && uint32_t(v + 32000) <= 64000u; }

int16_t Pin16(int32_t x) { return int16_t(x < -32000 ? -32000 : (x > 32000 ? 32000 : x)); }

// The lines a ChartLineBatch collects: the chain being built (its first point
// is where the pen starts it), the pattern its lines need (null: the pen's
// own), and a move made after its last line.
struct PenPath {
    int depth = 0;
    std::vector<Point> points;  // the first `count` are the chain; the rest is room kept
    size_t count = 0;
    const Pattern *pattern = nullptr;
    Point pen{};
    bool moved = false;
};

PenPath gPath;

// Where batches draw while a ChartLineRecording lives.
ChartLineRecord *gRecord = nullptr;

void FlushPath()
{
    PenPath &p = gPath;
    if (gRecord) {
        if (p.count >= 2) ChartLineRecordAccess::Add(*gRecord, p.pattern, p.points.data(), p.count);
        if (p.moved) ChartLineRecordAccess::Add(*gRecord, nullptr, &p.pen, 1);
        p.count = 0;
        p.moved = false;
        return;
    }
    if (p.count >= 2) {
        if (p.pattern) PenPat(p.pattern);
        MoveTo(p.points[0].h, p.points[0].v);
        PolyLineTo(p.points.data() + 1, int(p.count - 1));
    }
    p.count = 0;
    if (p.moved) MoveTo(p.pen.h, p.pen.v);
    p.moved = false;
}

// PathLine when the line does not simply continue the chain in the room kept.
[[gnu::noinline]] void PathLineSlow(int16_t h1, int16_t v1, int16_t h2, int16_t v2, const Pattern *pattern)
{
    PenPath &p = gPath;
    if (p.count && (p.points[p.count - 1].h != h1 || p.points[p.count - 1].v != v1 || p.pattern != pattern))
        FlushPath();
    if (p.points.size() < p.count + 2) p.points.resize(std::max<size_t>(64, 2 * (p.count + 2)));
    if (p.count == 0) {
        p.points[p.count++] = Point{v1, h1};
        p.pattern = pattern;
    }
    p.points[p.count++] = Point{v2, h2};
    p.moved = false;
}

// A line of a batch: it continues the chain when it starts where the chain
// ends and takes the same pattern; otherwise the chain so far is drawn first.
[[gnu::always_inline]] inline void PathLine(int16_t h1, int16_t v1, int16_t h2, int16_t v2, const Pattern *pattern)
{
    PenPath &p = gPath;
    const size_t n = p.count;
    if (n && n < p.points.size() && p.points[n - 1].h == h1 && p.points[n - 1].v == v1 && p.pattern == pattern) {
        p.points[n] = Point{v2, h2};
        p.count = n + 1;
        p.moved = false;
        return;
    }
    PathLineSlow(h1, v1, h2, v2, pattern);
}

// Drawing that is not a batch's line waits for the batch's lines to be drawn.
void FlushBeforeDrawing()
{
    if (gPath.count || gPath.moved) FlushPath();
}

void MovePen(int32_t h, int32_t v)
{
    if (!FitsPort(h, v)) return;
    if (gPath.depth > 0) {
        gPath.pen = Point{int16_t(v), int16_t(h)};
        gPath.moved = true;
    } else {
        MoveTo(int16_t(h), int16_t(v));
    }
}

// One segment of a chain. Segments that need clipping (far-zoomed charts, or
// ends beyond the port's range) are cut to the chart rectangle first, so that
// no coordinate is truncated to 16 bits on its way to the port.
void StrokeSegment(const CSkyChart &c, int32_t h1, int32_t v1, int32_t h2, int32_t v2, bool patterned, bool clip)
{
    if (clip || !FitsPort(h1, v1) || !FitsPort(h2, v2)) {
        CLineSegment s;
        if (ClipLineToRect(&c.chartRect, &s, h1, v1, h2, v2) == 0) return;
        h1 = s.fromH, v1 = s.fromV, h2 = s.toH, v2 = s.toV;
    }
    const int16_t a = int16_t(h1), b = int16_t(v1), x = int16_t(h2), y = int16_t(v2);
    if (gPath.depth > 0) {
        PathLine(a, b, x, y, patterned ? &PatternedLinePattern(a, b, x, y) : nullptr);
    } else if (patterned) {
        DrawPatternedLine(a, b, x, y);
    } else {
        MoveTo(a, b);
        LineTo(x, y);
    }
}

// A 16-bit vector on the maps: pixel and the 360-degree width of its row
// (the whole map for 360, the parallel's length for 450). Returns true for a
// pole of the 360 map, which is a whole row there.
bool ProjectMapPoint(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv, int32_t &width)
{
    int32_t lon, lat;
    MapLonLatOfVector(c, v, c.j2000Active != 0, lon, lat);
    if (c.viewProjection == PROJ_MAP360) {
        ProjectMap360(c, lon, lat, h, vv);
        width = c.pixelsPer360;
        return lat >= 90000 || lat <= -90000;
    }
    ProjectSinusoidal(c, lon, lat, h, vv, nullptr, &width);
    return false;
}

bool CrossesSeam(const LinePrevious &prev, int32_t h, int32_t width) { return std::abs(h - prev.h) > width / 2; }

// A line chain on the maps. A segment across the seam is drawn twice, from
// each end to the other end moved by one map width, so that both pieces run
// out to the map's edges and no line crosses the whole map. A segment to or
// from a pole of the 360 map runs along the other end's meridian: the pole
// has no longitude of its own.
void MapStroke(const CSkyChart &c, LinePrevious &prev, int32_t h, int32_t v, int32_t width, bool draw, bool pole)
{
    if (draw && prev.valid) {
        if (pole) h = prev.h;
        else if (prev.pole) prev.h = h;
    }
    if (!draw || !prev.valid) {
        MovePen(h, v);
    } else if (CrossesSeam(prev, h, width)) {
        const bool rightward = prev.h >= h;
        StrokeSegment(c, prev.h, prev.v, rightward ? h + width : h - width, v, false, false);
        StrokeSegment(c, rightward ? prev.h - prev.width : prev.h + prev.width, prev.v, h, v, false, false);
    } else {
        StrokeSegment(c, prev.h, prev.v, h, v, false, false);
    }
    prev = {h, v, width, true, pole};
}

// Whether a chain's segments are clipped to the chart on 180 and 270: in the
// clipping forms, when the chart is zoomed in below 5 degrees.
bool NarrowClip(const CSkyChart &c, bool clipNarrow) { return clipNarrow && c.fieldClass < 50; }

// A point of a chain on 180 and 270. Moves (mode 0), invisible points and the
// first point after a broken chain only move, or, when narrow, only store the
// point, whose pixel may be beyond the port.
// Built into each caller's loop: a segment between two points within the port
// goes straight onto a batch's chain.
[[gnu::always_inline]] inline void DiscStroke(const CSkyChart &c, LinePrevious &prev, bool visible, int32_t h,
                                              int32_t v, int16_t mode, bool narrow)
{
    const bool fits = FitsPort(h, v);
    if (mode != LINE_MOVE && visible && prev.valid) {
        if (!narrow && prev.fits && fits && gPath.depth > 0) {
            const int16_t a = int16_t(prev.h), b = int16_t(prev.v), x = int16_t(h), y = int16_t(v);
            PathLine(a, b, x, y, mode == LINE_PATTERNED ? &PatternedLinePattern(a, b, x, y) : nullptr);
        } else {
            StrokeSegment(c, prev.h, prev.v, h, v, mode == LINE_PATTERNED, narrow);
        }
    } else if (!narrow) {
        MovePen(h, v);
    }
    prev = {h, v, 0, visible, false, fits};
}

// The polygon form of the map chains: the pen draws with LineTo so that an
// open polygon records the points; a seam crossing draws to the point moved
// by one width beyond the edge and moves to the true point.
int16_t PolygonWrap(LinePrevious &prev, int32_t h, int32_t v, int32_t width, bool draw, bool skipCrossing)
{
    FlushBeforeDrawing();
    int16_t crossed = 0;
    if (draw && prev.valid && CrossesSeam(prev, h, width)) crossed = prev.h >= h ? 1 : -1;
    if (!draw || (crossed && skipCrossing)) {
        MoveTo(Pin16(h), Pin16(v));
    } else if (crossed) {
        LineTo(Pin16(h + crossed * width), Pin16(v));
        MoveTo(Pin16(h), Pin16(v));
    } else {
        LineTo(Pin16(h), Pin16(v));
    }
    prev = {h, v, width, true};
    return crossed;
}

void TrailDot(const CSkyChart &c, int32_t h, int32_t v)
{
    FlushBeforeDrawing();
    if (FitsPort(h, v)) PaintSquare(int16_t(h), int16_t(v), int16_t(c.outputScale));
}

}  // namespace

ChartLineBatch::ChartLineBatch() { ++gPath.depth; }

ChartLineBatch::~ChartLineBatch()
{
    if (--gPath.depth == 0) FlushBeforeDrawing();
}

void ChartLineBatch::Flush() { FlushBeforeDrawing(); }

void ChartPenSize(CSkyChart &c, int16_t width, int16_t height)
{
    FlushBeforeDrawing();
    const int16_t s = int16_t(c.outputScale > 2 ? c.outputScale - 1 : c.outputScale);
    PenSize(int16_t(s * width), int16_t(s * height));
}

void ChartPenNormal(CSkyChart &c, int16_t special)
{
    FlushBeforeDrawing();
    if (special == 0) {
        PenNormal();
        c.penState = 1;
    } else {
        c.penState = 2;
    }
}

void ChartBeginLineStyle(CSkyChart &c, int16_t colour, int32_t printKind, bool dashed, bool thick)
{
    FlushBeforeDrawing();
    PenNormal();
    ChartSetObjectColor(&c, colour, printKind, 1);
    if (thick) ChartPenSize(c, 2, 2);
    if (dashed) {
        RGBBackColor(&c.skyColour);
        PenMode(patCopy);
        c.penState = 2;
    } else {
        c.penState = 1;
    }
}

void ChartEndLineStyle(CSkyChart &c) { ChartPenNormal(c, 0); }

int16_t ChartLineMode(const CSkyChart &c) { return c.penState == 2 ? LINE_PATTERNED : LINE_SOLID; }

namespace {

// The 16-bit family: clipNarrow is the clipping form of ChartDrawToPoint.
[[gnu::always_inline]] inline void ChainPoint16(CSkyChart &c, const Vec16 &v, int16_t mode, bool clipNarrow)
{
    int32_t h, vv;
    if (IsDisc(c)) {
        const bool visible = ProjectVectorAlways(c, v, h, vv) != 0;
        DiscStroke(c, gPrevious16, visible, h, vv, mode, NarrowClip(c, clipNarrow));
        return;
    }
    int32_t width;
    const bool pole = ProjectMapPoint(c, v, h, vv, width);
    MapStroke(c, gPrevious16, h, vv, width, mode != LINE_MOVE, pole);
}

}  // namespace

void ChartMoveToPoint(CSkyChart &c, const Vec16 &v) { ChainPoint16(c, v, LINE_MOVE, false); }

void ChartLineToPoint(CSkyChart &c, const Vec16 &v) { ChainPoint16(c, v, LINE_SOLID, false); }

void ChartDrawToPoint(CSkyChart &c, const Vec16 &v, int16_t mode) { ChainPoint16(c, v, mode, true); }

void ChartDrawLineDouble(CSkyChart &c, const Vec3 &d, int16_t mode)
{
    const Vec16 v16 = VectorToIntVector(d);
    if (!IsDisc(c)) {
        ChartDrawToPoint(c, v16, mode);
        return;
    }
    int32_t h, vv;
    ProjectDirectionUnculled(c, d, h, vv);
    const int64_t s = CentreDistanceSquared(c, v16);
    const bool visible = c.viewProjection == PROJ_ORTHOGRAPHIC ? s <= c.radii.margin20 : s < c.radii.margin20;
    DiscStroke(c, gPreviousDouble, visible, h, vv, mode, NarrowClip(c, true));
}

void ChartDrawChain(CSkyChart &c, const Vec16 *points, size_t count, int16_t mode)
{
    ChartLineBatch batch;
    if (count == 0) return;
    ChainPoint16(c, points[0], LINE_MOVE, true);
    if (!IsDisc(c)) {
        for (size_t k = 1; k < count; ++k) ChainPoint16(c, points[k], mode, true);
        return;
    }
    // The disc's points, with what holds for the whole chain decided once.
    LinePrevious &prev = gPrevious16;
    const bool narrow = NarrowClip(c, true);
    for (size_t k = 1; k < count; ++k) {
        int32_t h, vv;
        const bool visible = ProjectVectorAlways(c, points[k], h, vv) != 0;
        DiscStroke(c, prev, visible, h, vv, mode, narrow);
    }
}

int16_t ChartLineToVisible(CSkyChart &c, int16_t draw, const Vec16 &v)
{
    if (!IsDisc(c)) return 0;
    FlushBeforeDrawing();
    int32_t h, vv;
    if (!ProjectVectorUnculled(c, v, false, h, vv)) return 0;
    // Pinned rather than truncated: a far point of a polygon stays on its side.
    if (draw) LineTo(Pin16(h), Pin16(vv));
    else MoveTo(Pin16(h), Pin16(vv));
    return 1;
}

int16_t ChartLineToWrapped(CSkyChart &c, int16_t draw, Point p) { return ChartLineToWrappedXY(c, p.h, p.v, draw); }

int16_t ChartLineToWrappedXY(CSkyChart &c, int32_t h, int32_t v, int16_t draw)
{
    return PolygonWrap(gPreviousWrapped, h, v, c.pixelsPer360, draw != 0, false);
}

int16_t ChartLineToNoWrap(CSkyChart &c, int32_t h, int32_t v, int16_t draw)
{
    return PolygonWrap(gPreviousNoWrap, h, v, c.pixelsPer360, draw != 0, true);
}

int16_t ChartLineToSinusoidal(CSkyChart &c, int16_t draw, const Vec16 &v)
{
    int32_t lon, lat, h, vv, width;
    MapLonLatOfVector(c, v, c.j2000Active != 0, lon, lat);
    ProjectSinusoidal(c, lon, lat, h, vv, nullptr, &width);
    return PolygonWrap(gPreviousSinusoid, h, vv, width, draw != 0, false);
}

int16_t ChartLineToSinusoidalCopy(CSkyChart &c, int16_t draw, int16_t copy, const Vec16 &v)
{
    int32_t lon, lat, h, vv, width;
    MapLonLatOfVector(c, v, c.j2000Active != 0, lon, lat);
    ProjectSinusoidal(c, lon, lat, h, vv, nullptr, &width);
    return PolygonWrap(gPreviousSinusoidCopy, h + copy * width, vv, width, draw != 0, false);
}

int16_t ChartPlotTrailPoint(CSkyChart &c, const Vec16 &v, int16_t connect, int16_t style)
{
    LinePrevious &prev = gPreviousTrail;
    int32_t h, vv;
    if (!IsDisc(c)) {
        int32_t width;
        ProjectMapPoint(c, v, h, vv, width);
        if (style & TRAIL_DOTS) TrailDot(c, h, vv);
        if (style & TRAIL_LINES) {
            if (connect == 0 || !prev.valid || CrossesSeam(prev, h, width)) MovePen(h, vv);
            else StrokeSegment(c, prev.h, prev.v, h, vv, false, false);
        }
        prev = {h, vv, width, true};
    } else {
        const bool visible = ProjectVectorAlways(c, v, h, vv) != 0;
        if (!visible) {
            // Only stored: the trail is broken here.
        } else if (connect == 0 || !prev.valid) {
            if (style & TRAIL_DOTS) TrailDot(c, h, vv);
            if (c.fieldClass > 50) MovePen(h, vv);
        } else if (c.fieldClass < 50) {
            CLineSegment s;
            if (ClipLineToRect(&c.chartRect, &s, prev.h, prev.v, h, vv) != 0) {
                if (style & TRAIL_DOTS) TrailDot(c, h, vv);
                if (style & TRAIL_LINES) StrokeSegment(c, s.fromH, s.fromV, s.toH, s.toV, false, false);
            }
        } else {
            if (style & TRAIL_DOTS) TrailDot(c, h, vv);
            if (style & TRAIL_LINES) StrokeSegment(c, prev.h, prev.v, h, vv, false, false);
        }
        prev = {h, vv, 0, visible};
    }
    c.lastTrailH = h;
    c.lastTrailV = vv;
    return 1;
}

void ChartLineRecord::Clear()
{
    ops_.clear();
    points_.clear();
}

void ChartLineRecord::Draw(size_t from, size_t to) const
{
    for (size_t k = from; k < to && k < ops_.size(); ++k) {
        const Op &op = ops_[k];
        const Point *p = points_.data() + op.first;
        if (op.count == 1) {
            MoveTo(p->h, p->v);
            continue;
        }
        if (op.pattern) PenPat(op.pattern);
        MoveTo(p->h, p->v);
        PolyLineTo(p + 1, int(op.count - 1));
    }
}

ChartLineRecording::ChartLineRecording(ChartLineRecord &record)
{
    FlushBeforeDrawing();
    ++gPath.depth;
    outer_ = gRecord;
    gRecord = &record;
}

ChartLineRecording::~ChartLineRecording()
{
    FlushBeforeDrawing();
    gRecord = outer_;
    --gPath.depth;
}
