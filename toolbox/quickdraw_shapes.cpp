// Lines, rectangles, ovals, rounded rectangles, arcs, polygons and regions as
// drawn shapes (frame, paint, erase, invert, fill), and single pixels.
//
// Frames are drawn with the pen (its size, pattern and mode) inside the shape;
// paint uses the pen's pattern and mode; erase the back pattern in patCopy (the
// back colour); invert flips every colour bit; fill copies the given pattern.
#include "toolbox/quickdraw_internal.h"

#include <algorithm>

namespace {

using Boxes = std::vector<pixman_box32_t>;

// Only Frame and Paint depend on the pen's mode. Fill breaks out of the switch to the last return,
// where a null pattern falls back to qd.black.
Transfer VerbTransfer(GrafPtr port, PicVerb verb, const Pattern *fillPat)
{
    switch (verb) {
    case PicVerb::Frame:
    case PicVerb::Paint: return PortTransfer(port, port->pnMode, port->pnPat);
    case PicVerb::Erase: return PortTransfer(port, patCopy, port->bkPat);
    case PicVerb::Invert: return PortTransfer(port, patXor, qd.black);
    case PicVerb::Fill: break;
    }
    return PortTransfer(port, patCopy, fillPat ? *fillPat : qd.black);
}

// Draws boxes for a verb, or, while a region is open, adds a framed shape's area to it.
void DrawVerb(GrafPtr port, PicVerb verb, const Boxes &area, const Boxes &frame, const Pattern *fillPat)
{
    PortPrivate *p = PortPriv(port);
    // The region takes the filled area of the shape, not the ring the pen would draw, so callers
    // must supply area even for a frame. Nothing is painted in that case. The other verbs go on to
    // PaintBoxes although a region is open.
    if (verb == PicVerb::Frame && p->region) {
        pixman_region32_t r;
        pixman_region32_init(&r);
        BoxesToRegion(area, &r);
        RecordRegionArea(port, &r);
        pixman_region32_fini(&r);
        return;
    }
    PaintBoxes(port, verb == PicVerb::Frame ? frame : area, VerbTransfer(port, verb, fillPat));
}

void RectBoxes(const Rect &r, Boxes &out)
{
    // An empty or inverted rectangle adds no box, so out may stay as it was.
    if (r.left < r.right && r.top < r.bottom) out.push_back({r.left, r.top, r.right, r.bottom});
}

// Splits the ring into four boxes that share no pixel: top and bottom run the full width, the
// sides only fill the rows between. For a 10 by 8 rectangle at the origin and a pen 2 wide and 1
// high they are (0,0,10,1), (0,7,10,8), (0,1,2,7) and (8,1,10,7). Overlapping corners would matter
// in modes where painting a pixel twice differs from painting it once.
void RectFrameBoxes(const Rect &r, int32_t pw, int32_t ph, Boxes &out)
{
    int32_t l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if (l >= rt || t >= b) return;
    // Once opposite sides meet or cross there is no hole left, and four boxes would overlap. A
    // width of 10 with a pen 5 wide already becomes one solid box.
    if (rt - l <= 2 * pw || b - t <= 2 * ph) {
        out.push_back({l, t, rt, b});
        return;
    }
    out.push_back({l, t, rt, t + ph});
    out.push_back({l, b - ph, rt, b});
    out.push_back({l, t + ph, l + pw, b - ph});
    out.push_back({rt - pw, t + ph, rt, b - ph});
}

void DoRect(PicVerb verb, const Rect *r, const Pattern *pat)
{
    GrafPtr port = CurrentPort();
    // The picture and the vector page are given the shape itself, before it is broken into boxes,
    // and whether or not the rectangle is empty.
    PicRecordShape(port, PicShape::Rect, verb, r, 0, 0, nullptr, nullptr, pat);
    VecShape(port, PicShape::Rect, verb, r, 0, 0, nullptr, nullptr, pat);
    Boxes area, frame;
    RectBoxes(*r, area);
    // The area is made for any verb, because DrawVerb needs it for an open region, but the ring is
    // made only for a frame. A negative pen size counts as zero.
    if (verb == PicVerb::Frame)
        RectFrameBoxes(*r, std::max<int32_t>(0, port->pnSize.h), std::max<int32_t>(0, port->pnSize.v), frame);
    DrawVerb(port, verb, area, frame, pat);
}

void DoOval(PicVerb verb, const Rect *r, const Pattern *pat)
{
    GrafPtr port = CurrentPort();
    PicRecordShape(port, PicShape::Oval, verb, r, 0, 0, nullptr, nullptr, pat);
    VecShape(port, PicShape::Oval, verb, r, 0, 0, nullptr, nullptr, pat);
    Boxes area, frame;
    // Follows the same steps as DoRect; only the functions that make the area and the ring differ.
    OvalBoxes(r->left, r->top, r->right, r->bottom, area);
    if (verb == PicVerb::Frame)
        OvalFrameBoxes(r->left, r->top, r->right, r->bottom, std::max<int32_t>(0, port->pnSize.h),
                       std::max<int32_t>(0, port->pnSize.v), frame);
    DrawVerb(port, verb, area, frame, pat);
}

void DoRoundRect(PicVerb verb, const Rect *r, SInt16 ow, SInt16 oh, const Pattern *pat)
{
    GrafPtr port = CurrentPort();
    PicRecordShape(port, PicShape::RRect, verb, r, ow, oh, nullptr, nullptr, pat);
    VecShape(port, PicShape::RRect, verb, r, ow, oh, nullptr, nullptr, pat);
    Boxes area, frame;
    RoundRectBoxes(r->left, r->top, r->right, r->bottom, ow, oh, area);
    if (verb == PicVerb::Frame)
        RoundRectFrameBoxes(r->left, r->top, r->right, r->bottom, ow, oh, std::max<int32_t>(0, port->pnSize.h),
                            std::max<int32_t>(0, port->pnSize.v), frame);
    DrawVerb(port, verb, area, frame, pat);
}

void DoArc(PicVerb verb, const Rect *r, SInt16 start, SInt16 arc, const Pattern *pat)
{
    GrafPtr port = CurrentPort();
    // Recording comes ahead of the early returns below, so a picture or vector page still gets an
    // arc that a hidden pen or an invisible port keeps off the pixels.
    PicRecordShape(port, PicShape::Arc, verb, r, start, arc, nullptr, nullptr, pat);
    VecShape(port, PicShape::Arc, verb, r, start, arc, nullptr, nullptr, pat);
    if (port->priv && port->priv->region && verb == PicVerb::Frame)
        return;  // arcs add nothing to a region being recorded
    // The angle test is per pixel: only the visible part of the oval gets it.
    pixman_box32_t visible;
    if (port->pnVis < 0 || !PortVisibleBox(port, &visible)) return;
    Boxes boxes;
    if (verb == PicVerb::Frame)
        OvalFrameBoxes(r->left, r->top, r->right, r->bottom, std::max<int32_t>(0, port->pnSize.h),
                       std::max<int32_t>(0, port->pnSize.v), boxes, &visible);
    else OvalBoxes(r->left, r->top, r->right, r->bottom, boxes, &visible);
    // Must precede ArcFilter, so that no pixel outside the visible box goes through the angle
    // test.
    ClipBoxes(boxes, visible);
    ArcFilter(r->left, r->top, r->right, r->bottom, start, arc, boxes);
    PaintBoxes(port, boxes, VerbTransfer(port, verb, pat));
}

// The vertices of a polygon's outline: a last point repeating the first adds
// nothing to it.
size_t ContourSize(const MacPolygon &poly)
{
    // A triangle stored as four points, the last equal to the first, counts as 3. The size test
    // comes first because front and back may not be called on an empty vector; it also keeps a
    // single point from being dropped as its own repeat.
    const auto &c = poly.points;
    return c.size() > 1 && c.front().h == c.back().h && c.front().v == c.back().v ? c.size() - 1 : c.size();
}

void PolyFrameBoxes(GrafPtr port, const MacPolygon &poly, const pixman_box32_t &visible, Boxes &out)
{
    const auto &pts = poly.points;
    int32_t pw = port->pnSize.h, ph = port->pnSize.v;
    // Joins neighbouring points only and adds no closing side. An outline left open is therefore
    // framed open, which is why the frame is given the full point list and not ContourSize.
    for (size_t i = 1; i < pts.size(); ++i)
        LineBoxes(pts[i - 1].h, pts[i - 1].v, pts[i].h, pts[i].v, pw, ph, out, &visible);
    // The loop above draws nothing for one point, so it is drawn here as a line of no length, a
    // single mark of the pen.
    if (pts.size() == 1) LineBoxes(pts[0].h, pts[0].v, pts[0].h, pts[0].v, pw, ph, out, &visible);
}

// The area of an outline of n points for a verb other than a frame: a solid
// copy goes straight into the pixels, anything else through boxes.
void PolyArea(GrafPtr port, PicVerb verb, const MacPolygon::Vertex *pts, size_t n, const Pattern *pat)
{
    // Rows of the polygon outside the port are never made.
    pixman_box32_t visible;
    if (port->pnVis < 0 || !PortVisibleBox(port, &visible)) return;
    const Transfer t = VerbTransfer(port, verb, pat);
    // A true result means the polygon has been dealt with; only a false one goes on to the boxes.
    if (PaintPolygonSolid(port, pts, n, visible, t)) return;
    // A filled polygon is a box a row: the storage is kept from one to the next.
    static thread_local Boxes area;
    // The vector outlives the call, so without this the previous polygon's boxes would be painted
    // again.
    area.clear();
    PolygonBoxes(pts, n, area, &visible);
    PaintBoxes(port, area, t);
}

void DoPoly(PicVerb verb, PolyHandle poly, const Pattern *pat)
{
    // Both the handle and the pointer it holds may be null, and the call then records and draws
    // nothing.
    if (!poly || !*poly) return;
    GrafPtr port = CurrentPort();
    PicRecordShape(port, PicShape::Poly, verb, &(*poly)->polyBBox, 0, 0, poly, nullptr, pat);
    VecShape(port, PicShape::Poly, verb, &(*poly)->polyBBox, 0, 0, poly, nullptr, pat);
    const MacPolygon &shape = **poly;
    // Verbs that cover the area leave here. What follows is for frames only, either recorded into
    // an open region or drawn along the outline.
    if (verb != PicVerb::Frame) {
        PolyArea(port, verb, shape.points.data(), ContourSize(shape), pat);
        return;
    }
    static thread_local Boxes area, frame;
    area.clear();
    frame.clear();
    if (port->priv && port->priv->region) {
        // A region being recorded takes the whole outline, visible or not.
        PolygonBoxes(shape.points.data(), ContourSize(shape), area);
        // Here frame is still empty, which does no harm: with a region open DrawVerb reads only
        // area for this verb.
        DrawVerb(port, verb, area, frame, pat);
        return;
    }
    pixman_box32_t visible;
    if (port->pnVis < 0 || !PortVisibleBox(port, &visible)) return;
    PolyFrameBoxes(port, shape, visible, frame);
    DrawVerb(port, verb, area, frame, pat);
}

void DoRgn(PicVerb verb, RgnHandle rgn, const Pattern *pat)
{
    if (!rgn || !*rgn) return;
    GrafPtr port = CurrentPort();
    PicRecordShape(port, PicShape::Rgn, verb, &(*rgn)->rgnBBox, 0, 0, nullptr, rgn, pat);
    VecShape(port, PicShape::Rgn, verb, &(*rgn)->rgnBBox, 0, 0, nullptr, rgn, pat);
    PortPrivate *p = PortPriv(port);
    // The handle already holds a pixman region, so it goes to the recorder as it is, without the
    // detour through boxes that DrawVerb takes.
    if (verb == PicVerb::Frame && p->region) {
        RecordRegionArea(port, RgnPixman(rgn));
        return;
    }
    if (verb != PicVerb::Frame) {
        PaintLocalRegion(port, RgnPixman(rgn), VerbTransfer(port, verb, pat));
        return;
    }
    // The frame of a region: the region less itself shrunk by the pen.
    RgnHandle inner = NewRgn();
    // InsetRgn changes the region it is given, so the shrinking is done on a copy and the caller's
    // region stays whole. A 10 by 10 square with a pen of 1 by 1 leaves an 8 by 8 inner square,
    // and the ring is the 36 pixels between them.
    CopyRgn(rgn, inner);
    InsetRgn(inner, port->pnSize.h, port->pnSize.v);
    pixman_region32_t ring;
    pixman_region32_init(&ring);
    pixman_region32_subtract(&ring, RgnPixman(rgn), RgnPixman(inner));
    PaintLocalRegion(port, &ring, VerbTransfer(port, verb, pat));
    pixman_region32_fini(&ring);
    DisposeRgn(inner);
}

}  // namespace

// ---------------------------------------------------------------------------
// Lines

namespace {

// The starting point is stored only with the first line; after that from is ignored. From (0,0),
// lines to (5,0) and (5,5) store three points. A pen move in the middle of a polygon therefore
// leaves no point of its own.
void RecordPolyLine(PolyRecorder *rec, Point from, Point to)
{
    auto &pts = (*rec->poly)->points;
    if (!rec->started) {
        pts.push_back({from.h, from.v});
        rec->started = true;
    }
    pts.push_back({to.h, to.v});
}

}  // namespace

void LineTo(SInt16 h, SInt16 v)
{
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    Point from = port->pnLoc, to{v, h};
    // The pen moves before any of the returns below, so its location is right even when the line
    // is only recorded, hidden or outside the visible box.
    port->pnLoc = to;
    // Polygons are built a LineTo a point: what only a picture or a page
    // needs is not called for without one.
    if (p->picture) PicRecordLine(port, from, to);
    if (p->vectorPage) VecLine(port, from, to);
    if (p->poly && p->poly->poly) RecordPolyLine(p->poly, from, to);
    // While a region is open the line becomes part of its outline and is not painted. The picture,
    // vector page and polygon have had it by then.
    if (p->region) {
        RecordRegionLine(port, from.h, from.v, h, v);
        return;
    }
    if (port->pnVis < 0 || port->pnSize.h <= 0 || port->pnSize.v <= 0) return;
    // Charts draw lines by the ten thousand, most of them a few pixels long
    // with a thin pen: those go straight into the pixels.
    const Transfer t = PortTransfer(port, port->pnMode, port->pnPat);
    // True means the line needs nothing more; otherwise it is turned into boxes below.
    if (PaintThinLine(port, from.h, from.v, h, v, port->pnSize.h, port->pnSize.v, t)) return;
    pixman_box32_t visible;
    if (!PortVisibleBox(port, &visible)) return;
    // A line (up to 65535 steps, each a box) is walked only where the port
    // shows it; the boxes' storage is kept.
    static thread_local Boxes boxes;
    boxes.clear();
    LineBoxes(from.h, from.v, h, v, port->pnSize.h, port->pnSize.v, boxes, &visible);
    PaintBoxes(port, boxes, t);
}

// Gives the same result as a LineTo for each point, by the cheapest of three ways: only storing
// points when nothing is shown, one painter for the whole run when nothing is recording, or LineTo
// itself.
void PolyLineTo(const Point *points, int count)
{
    if (!points || count <= 0) return;
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    const Point from = port->pnLoc;
    const bool shown = port->pnVis >= 0 && port->pnSize.h > 0 && port->pnSize.v > 0;
    // An open polygon is left out of this test because the branch handles it. This is its usual
    // path, since OpenPoly hides the pen.
    if (!shown && !p->picture && !p->vectorPage && !p->region) {
        // Nothing drawn: a polygon being built takes the points.
        if (p->poly && p->poly->poly) {
            Point at = from;
            for (int i = 0; i < count; ++i) RecordPolyLine(p->poly, at, points[i]), at = points[i];
        }
        port->pnLoc = points[count - 1];
        return;
    }
    const bool recording = p->picture || p->vectorPage || p->poly || p->region;
    ThinLinePainter painter;
    // Begin is tried only when nothing records. If it refuses, the pen location has not been
    // touched yet, so the LineTo loop at the end still starts from the right point.
    if (!recording && shown &&
        painter.Begin(port, port->pnSize.h, port->pnSize.v, PortTransfer(port, port->pnMode, port->pnPat))) {
        int32_t h = from.h, v = from.v;
        for (int i = 0; i < count; ++i) {
            painter.Line(h, v, points[i].h, points[i].v);
            h = points[i].h, v = points[i].v;
        }
        painter.End(port);
        port->pnLoc = points[count - 1];
        return;
    }
    // Whatever records the lines, or a pen or clip the painter does not take,
    // gets each line as LineTo gives it.
    for (int i = 0; i < count; ++i) LineTo(points[i].h, points[i].v);
}

void Line(SInt16 dh, SInt16 dv)
{
    GrafPtr port = CurrentPort();
    // The offset is added to the pen location and narrowed to 16 bits, then LineTo does the
    // recording and drawing.
    LineTo(SInt16(port->pnLoc.h + dh), SInt16(port->pnLoc.v + dv));
}

// ---------------------------------------------------------------------------
// Pixels

void SetCPixel(SInt16 h, SInt16 v, const RGBColor *c)
{
    GrafPtr port = CurrentPort();
    // A hidden pen stops the pixel, except while the port is recording a picture.
    if (port->pnVis < 0 && !(port->priv && port->priv->picture)) return;
    const PixMap &pm = **port->portPixMap;
    // Turns port coordinates into pixel indices: with bounds.left at -10, h 5 is column 15. The
    // clip, the pixel row and NoteDrawn use these indices, while VecPixels below is given port
    // coordinates.
    int32_t x = int32_t(h) - pm.bounds.left, y = int32_t(v) - pm.bounds.top;
    pixman_region32_t *clip = PortClipPixels(port);
    // Must come before the write, which has no range check of its own.
    if (!pixman_region32_contains_point(clip, x, y, nullptr)) return;
    PixelRow(pm, y)[x] = PixelOf(*c);
    NoteDrawn(port, pixman_box32_t{x, y, x + 1, y + 1});
    VecPixels(port, Rect{v, h, SInt16(v + 1), SInt16(h + 1)});
}

void GetCPixel(SInt16 h, SInt16 v, RGBColor *c)
{
    GrafPtr port = CurrentPort();
    const PixMap &pm = **port->portPixMap;
    int32_t x = int32_t(h) - pm.bounds.left, y = int32_t(v) - pm.bounds.top;
    // Reading is limited by the pixel map, not by the clip or the pen's visibility. Outside the
    // map, or without pixels, the answer is black.
    if (!pm.baseAddr || x < 0 || y < 0 || x >= PixWidth(pm) || y >= PixHeight(pm)) {
        *c = RGBColor{0, 0, 0};
        return;
    }
    *c = ColorOf(PixelRow(pm, y)[x]);
}

// ---------------------------------------------------------------------------
// The verbs

void FrameRect(const Rect *r) { DoRect(PicVerb::Frame, r, nullptr); }
void PaintRect(const Rect *r) { DoRect(PicVerb::Paint, r, nullptr); }

// Many small rectangles (a symbol's dots) painted as one PaintRect each would
// paint them: each is recorded as itself, and where painting a pixel twice
// changes nothing they are painted in one pass.
void PaintRects(const Rect *rects, int count)
{
    if (!rects || count <= 0) return;
    GrafPtr port = CurrentPort();
    const SInt16 m = port->pnMode;
    // In other modes, such as patXor, overlapping rectangles must act one after the other: two
    // inversions of a pixel restore it, whereas a single pass could invert it once. These modes
    // take one PaintRect each.
    if (m != patCopy && m != patOr && m != patBic && m != notPatCopy && m != notPatOr && m != notPatBic) {
        for (int i = 0; i < count; ++i) PaintRect(&rects[i]);
        return;
    }
    static thread_local Boxes area;
    static const Boxes kNoFrame;
    area.clear();
    for (int i = 0; i < count; ++i) {
        // Recorded one by one even though the painting is joined, so a picture or page holds the
        // same shapes as separate PaintRect calls would give it.
        PicRecordShape(port, PicShape::Rect, PicVerb::Paint, &rects[i], 0, 0, nullptr, nullptr, nullptr);
        VecShape(port, PicShape::Rect, PicVerb::Paint, &rects[i], 0, 0, nullptr, nullptr, nullptr);
        RectBoxes(rects[i], area);
    }
    DrawVerb(port, PicVerb::Paint, area, kNoFrame, nullptr);
}
void EraseRect(const Rect *r) { DoRect(PicVerb::Erase, r, nullptr); }
void InvertRect(const Rect *r) { DoRect(PicVerb::Invert, r, nullptr); }
// Only the Fill calls hand on a pattern. The other verbs pass null, and VerbTransfer takes the
// port's pen or back pattern, or qd.black for Invert.
void FillRect(const Rect *r, const Pattern *pat) { DoRect(PicVerb::Fill, r, pat); }

void FrameOval(const Rect *r) { DoOval(PicVerb::Frame, r, nullptr); }
void PaintOval(const Rect *r) { DoOval(PicVerb::Paint, r, nullptr); }
void EraseOval(const Rect *r) { DoOval(PicVerb::Erase, r, nullptr); }
void InvertOval(const Rect *r) { DoOval(PicVerb::Invert, r, nullptr); }
void FillOval(const Rect *r, const Pattern *pat) { DoOval(PicVerb::Fill, r, pat); }

void FrameRoundRect(const Rect *r, SInt16 ow, SInt16 oh) { DoRoundRect(PicVerb::Frame, r, ow, oh, nullptr); }
void PaintRoundRect(const Rect *r, SInt16 ow, SInt16 oh) { DoRoundRect(PicVerb::Paint, r, ow, oh, nullptr); }
void EraseRoundRect(const Rect *r, SInt16 ow, SInt16 oh) { DoRoundRect(PicVerb::Erase, r, ow, oh, nullptr); }
void InvertRoundRect(const Rect *r, SInt16 ow, SInt16 oh) { DoRoundRect(PicVerb::Invert, r, ow, oh, nullptr); }
void FillRoundRect(const Rect *r, SInt16 ow, SInt16 oh, const Pattern *pat)
{
    DoRoundRect(PicVerb::Fill, r, ow, oh, pat);
}

void FrameArc(const Rect *r, SInt16 s, SInt16 a) { DoArc(PicVerb::Frame, r, s, a, nullptr); }
void PaintArc(const Rect *r, SInt16 s, SInt16 a) { DoArc(PicVerb::Paint, r, s, a, nullptr); }
void EraseArc(const Rect *r, SInt16 s, SInt16 a) { DoArc(PicVerb::Erase, r, s, a, nullptr); }
void InvertArc(const Rect *r, SInt16 s, SInt16 a) { DoArc(PicVerb::Invert, r, s, a, nullptr); }
void FillArc(const Rect *r, SInt16 s, SInt16 a, const Pattern *pat) { DoArc(PicVerb::Fill, r, s, a, pat); }

void FramePoly(PolyHandle poly) { DoPoly(PicVerb::Frame, poly, nullptr); }
void PaintPoly(PolyHandle poly) { DoPoly(PicVerb::Paint, poly, nullptr); }
void ErasePoly(PolyHandle poly) { DoPoly(PicVerb::Erase, poly, nullptr); }
void InvertPoly(PolyHandle poly) { DoPoly(PicVerb::Invert, poly, nullptr); }
void FillPoly(PolyHandle poly, const Pattern *pat) { DoPoly(PicVerb::Fill, poly, pat); }

void FrameRgn(RgnHandle rgn) { DoRgn(PicVerb::Frame, rgn, nullptr); }
void PaintRgn(RgnHandle rgn) { DoRgn(PicVerb::Paint, rgn, nullptr); }
void EraseRgn(RgnHandle rgn) { DoRgn(PicVerb::Erase, rgn, nullptr); }
void InvertRgn(RgnHandle rgn) { DoRgn(PicVerb::Invert, rgn, nullptr); }
void FillRgn(RgnHandle rgn, const Pattern *pat) { DoRgn(PicVerb::Fill, rgn, pat); }

// ---------------------------------------------------------------------------
// Polygons

PolyHandle OpenPoly()
{
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    // One polygon can be open per port. An earlier one is finished first, which also balances its
    // HidePen; its handle remains valid for whoever opened it.
    if (p->poly) ClosePoly();
    auto *poly = new MacPolygon{};
    // The polygon and the pointer to it are separate allocations. The caller owns both through the
    // returned handle and frees them with KillPoly, while the recorder only borrows the handle.
    auto **h = new MacPolygon *(poly);
    p->poly = new PolyRecorder{h, false};
    // Lines are now recorded without being drawn, until the matching ShowPen in ClosePoly.
    HidePen();
    return h;
}

namespace {
void PolyBounds(MacPolygon &poly)
{
    if (poly.points.empty()) {
        poly.polyBBox = Rect{0, 0, 0, 0};
    } else {
        // Starting from the opposite extremes lets the first point set all four sides.
        int32_t l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
        for (const auto &pt : poly.points) {
            l = std::min(l, pt.h);
            t = std::min(t, pt.v);
            r = std::max(r, pt.h);
            b = std::max(b, pt.v);
        }
        // Vertices are 32 bits wide but a Rect holds 16, so a side at 40000 is stored as 32767 and
        // does not wrap to a negative number.
        auto c = [](int32_t x) { return SInt16(std::clamp<int32_t>(x, -32768, 32767)); };
        poly.polyBBox = Rect{c(t), c(l), c(b), c(r)};
    }
    // Three points give 10 + 12 = 22. From 8190 points on the sum no longer fits and the size
    // stays at 32767.
    poly.polySize = SInt16(std::min<size_t>(10 + 4 * poly.points.size(), 32767));
}
}  // namespace

void ClosePoly()
{
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    if (!p->poly) return;
    // The bounds are worked out only now, when the points are complete, and before the recorder
    // that leads to the polygon is deleted. The polygon itself is not freed here.
    PolyBounds(**p->poly->poly);
    delete p->poly;
    p->poly = nullptr;
    ShowPen();
}

void KillPoly(PolyHandle poly)
{
    if (!poly) return;
    // The polygon goes first, since its address is read through the handle. A polygon still being
    // recorded must be closed beforehand, because the recorder holds the same handle.
    delete *poly;
    delete poly;
}

void PaintPolyPoints(const MacPolygon::Vertex *points, size_t count)
{
    if (!points || count == 0) return;
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    if (p->picture || p->vectorPage || p->region || p->poly) {
        // What records drawing (a picture, a vector page, an open region or
        // polygon) sees the outline made the usual way.
        PolyHandle poly = OpenPoly();
        MoveTo(SInt16(points[0].h), SInt16(points[0].v));
        for (size_t i = 1; i < count; ++i) LineTo(SInt16(points[i].h), SInt16(points[i].v));
        ClosePoly();
        PaintPoly(poly);
        KillPoly(poly);
        return;
    }
    // Leaves the pen where the MoveTo and LineTo calls of the recorded path would have left it.
    port->pnLoc = Point{SInt16(points[count - 1].v), SInt16(points[count - 1].h)};
    if (count < 2) return;  // a lone MoveTo makes an empty polygon
    size_t n = count;
    // The same rule as ContourSize, applied to a bare array: a repeated first point is not
    // counted.
    if (n > 1 && points[0].h == points[n - 1].h && points[0].v == points[n - 1].v) --n;
    PolyArea(port, PicVerb::Paint, points, n, nullptr);
}

// Both lists go together, because a shape is only a position and a length within runs_.
void KeptPolygonRuns::Clear()
{
    shapes_.clear();
    runs_.clear();
}

// The first painting of shape k stores the runs it produced, and later ones replay them without
// looking at the outline. The points are not compared, so k must keep meaning the same polygon
// until Clear is called or the frame changes.
void KeptPolygonRuns::Paint(size_t k, const MacPolygon::Vertex *points, size_t count)
{
    if (!points || count < 2) {
        PaintPolyPoints(points, count);
        return;
    }
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    pixman_box32_t visible;
    // Recording needs the real outline, and a hidden or invisible port has nothing worth keeping,
    // so these cases neither use nor fill the store.
    if (p->picture || p->vectorPage || p->region || p->poly || port->pnVis < 0 || !PortVisibleBox(port, &visible)) {
        PaintPolyPoints(points, count);
        return;
    }
    const PixMap &pm = **port->portPixMap;
    const Frame frame{pm.baseAddr, long(pm.rowBytes), pm.bounds.left, pm.bounds.top,
                      visible.x1,  visible.y1,        visible.x2,     visible.y2};
    // Runs are kept for one pixel buffer, origin and visible box. If any of these differs, what
    // was kept for the other shapes is dropped too.
    if (!(frame == frame_)) {
        Clear();
        frame_ = frame;
    }
    if (k >= shapes_.size()) shapes_.resize(k + 1);
    Shape &shape = shapes_[k];
    const Transfer t = VerbTransfer(port, PicVerb::Paint, nullptr);
    SolidTarget target;
    // Made anew on each call, ahead of the test for kept runs, so a replay uses the port's present
    // pen mode and pattern.
    if (!SolidTargetOf(port, visible, t, target)) {
        PaintPolyPoints(points, count);
        return;
    }
    port->pnLoc = Point{SInt16(points[count - 1].v), SInt16(points[count - 1].h)};
    if (shape.kept) {
        PaintRunsSolid(port, target, runs_.data() + shape.first, shape.count,
                       pixman_box32_t{shape.x1, shape.y1, shape.x2, shape.y2});
        return;
    }
    size_t n = count;
    if (points[0].h == points[n - 1].h && points[0].v == points[n - 1].v) --n;
    // With 40 runs already stored and 12 added by this polygon, first is 40 and the count 52 - 40
    // = 12. A position is kept instead of a pointer because runs_ may move when it grows.
    const size_t first = runs_.size();
    pixman_box32_t drawn{};
    PaintPolygonSolid(port, points, n, visible, t, &runs_, &drawn);
    shape = {true, uint32_t(first), uint32_t(runs_.size() - first), drawn.x1, drawn.y1, drawn.x2, drawn.y2};
}

void OffsetPoly(PolyHandle poly, SInt16 dh, SInt16 dv)
{
    if (!poly || !*poly) return;
    for (auto &pt : (*poly)->points) {
        pt.h += dh;
        pt.v += dv;
    }
    // The box is recomputed from the moved points, not shifted itself, so a side that was clamped
    // earlier comes back exact once the polygon is in range again.
    PolyBounds(**poly);
}

// ---------------------------------------------------------------------------
// Region recording (OpenRgn ... CloseRgn)

void OpenRgn()
{
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    // A second call while one is open changes nothing: the recording goes on and the pen is not
    // hidden again, so a single CloseRgn still balances it.
    if (p->region) return;
    p->region = new RegionRecorder{};
    pixman_region32_init(&p->region->region);
    HidePen();
}

namespace {
// Frames combine by exclusive or, as QuickDraw's region outlines do: a shape
// framed inside another cuts a hole in it.
void XorInto(pixman_region32_t *acc, pixman_region32_t *area)
{
    pixman_region32_t a, b;
    pixman_region32_init(&a);
    pixman_region32_init(&b);
    // Both differences are taken before acc is overwritten. With acc covering columns 0..10 and
    // area 4..6 on the same rows, a is 0..4 and 6..10, b is empty, and their union has the hole.
    pixman_region32_subtract(&a, acc, area);
    pixman_region32_subtract(&b, area, acc);
    pixman_region32_union(acc, &a, &b);
    pixman_region32_fini(&a);
    pixman_region32_fini(&b);
}

void FlushRegionPath(RegionRecorder *rec)
{
    // Fewer than three points enclose no area and are dropped. A longer path need not return to
    // its start to count as an outline.
    if (rec->path.size() >= 3) {
        Boxes boxes;
        PolygonBoxes(rec->path.data(), rec->path.size(), boxes);
        pixman_region32_t r;
        pixman_region32_init(&r);
        BoxesToRegion(boxes, &r);
        XorInto(&rec->region, &r);
        pixman_region32_fini(&r);
    }
    // Cleared in either case, so the next line begins a new outline.
    rec->path.clear();
}
}  // namespace

void RecordRegionArea(GrafPtr port, pixman_region32_t *area)
{
    RegionRecorder *rec = PortPriv(port)->region;
    if (!rec) return;
    // Ends the outline in progress, so lines that come after the shape start a path of their own.
    FlushRegionPath(rec);
    XorInto(&rec->region, area);
}

void RecordRegionLine(GrafPtr port, int32_t h0, int32_t v0, int32_t h1, int32_t v1)
{
    RegionRecorder *rec = PortPriv(port)->region;
    if (!rec) return;
    // Only the first line of a path contributes its start; later ones add just their end. A pen
    // move must therefore go through RecordRegionMove, or the two outlines would be joined.
    if (rec->path.empty()) rec->path.push_back({h0, v0});
    rec->path.push_back({h1, v1});
}

void RecordRegionMove(GrafPtr port)
{
    if (RegionRecorder *rec = PortPriv(port)->region) FlushRegionPath(rec);
}

void CloseRgn(RgnHandle dst)
{
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    if (!p->region) return;
    // The last outline has no move or shape after it to end it, so it is added here.
    FlushRegionPath(p->region);
    // With a null dst the recorded area is discarded, but the recorder is still freed and the pen
    // shown again.
    if (dst) RgnSetFromPixman(dst, &p->region->region);
    // Releases the storage pixman holds for the region, the counterpart of the init in OpenRgn,
    // while the recorder containing it still exists.
    pixman_region32_fini(&p->region->region);
    delete p->region;
    p->region = nullptr;
    ShowPen();
}
