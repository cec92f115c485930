// Vector pages. While a port has one (a printed page), every shape, line and
// text it draws is also drawn on a cairo context as a path or as glyphs, in
// the port's pixel coordinates, clipped as the port clips; so a PDF page is
// sharp at any zoom. What has no vector form here (pixel copies, inverting and
// blending modes) goes onto the page as the pixels it left in the port, in its
// place in the drawing order.
#include "toolbox/quickdraw_internal.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

struct PendingPixels {
    bool any = false;
    pixman_box32_t box{};  // pixel coordinates
};

// One 8 x 8 cell per pattern and colours, shared by every use on the page,
// so that the PDF holds each only once.
using CellKey = std::tuple<uint64_t, uint32_t, uint32_t, bool>;

struct VectorState {
    cairo_t *cr = nullptr;
    PendingPixels pending;
    std::map<CellKey, cairo_surface_t *> cells;
    ~VectorState()
    {
        for (auto &c : cells) cairo_surface_destroy(c.second);
    }
};

VectorState *StateOf(GrafPtr port)
{
    return port && port->priv ? static_cast<VectorState *>(port->priv->vectorPage) : nullptr;
}

void SetRgb(cairo_t *cr, uint32_t p)
{
    cairo_set_source_rgb(cr, ((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
}

// The port's pixels of a box go onto the page as an image.
void PlacePixels(GrafPtr port, cairo_t *cr, const pixman_box32_t &want)
{
    const PixMap &pm = **port->portPixMap;
    if (!pm.baseAddr || pm.pixelSize != 32) return;
    pixman_region32_t area;
    pixman_region32_init_rect(&area, want.x1, want.y1, unsigned(std::max(0, want.x2 - want.x1)),
                              unsigned(std::max(0, want.y2 - want.y1)));
    pixman_region32_intersect(&area, &area, PortClipPixels(port));
    const pixman_box32_t b = *pixman_region32_extents(&area);
    const bool empty = !pixman_region32_not_empty(&area);
    int n = 0;
    const pixman_box32_t *boxes = pixman_region32_rectangles(&area, &n);
    if (!empty && b.x2 > b.x1 && b.y2 > b.y1) {
        cairo_surface_t *img =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char *>(PixelRow(pm, b.y1) + b.x1),
                                                CAIRO_FORMAT_RGB24, b.x2 - b.x1, b.y2 - b.y1, int(pm.rowBytes));
        cairo_save(cr);
        for (int i = 0; i < n; ++i)
            cairo_rectangle(cr, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1);
        cairo_clip(cr);
        cairo_set_source_surface(cr, img, b.x1, b.y1);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    pixman_region32_fini(&area);
}

void FlushPending(GrafPtr port, VectorState *s)
{
    if (!s->pending.any) return;
    s->pending.any = false;
    PlacePixels(port, s->cr, s->pending.box);
}

// Remembers a box (local coordinates) whose pixels go onto the page once the
// drawing that changes them is done (at the next drawing call or the page's end).
void NotePixels(GrafPtr port, VectorState *s, int32_t l, int32_t t, int32_t r, int32_t b)
{
    FlushPending(port, s);
    const PixMap &pm = **port->portPixMap;
    s->pending.any = true;
    s->pending.box = {l - pm.bounds.left, t - pm.bounds.top, r - pm.bounds.left, b - pm.bounds.top};
}

// Starts one drawing call: clipped to the port, in local coordinates. False
// when nothing can be drawn.
bool Begin(GrafPtr port, VectorState *s)
{
    FlushPending(port, s);
    pixman_region32_t *clip = PortClipPixels(port);
    if (!pixman_region32_not_empty(clip)) return false;
    int n = 0;
    const pixman_box32_t *boxes = pixman_region32_rectangles(clip, &n);
    cairo_t *cr = s->cr;
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i)
        cairo_rectangle(cr, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1);
    cairo_clip(cr);
    const PixMap &pm = **port->portPixMap;
    cairo_translate(cr, -pm.bounds.left, -pm.bounds.top);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    return true;
}

void End(VectorState *s) { cairo_restore(s->cr); }

bool IsSolid(const Pattern &p, UInt8 v)
{
    for (UInt8 b : p.pat)
        if (b != v) return false;
    return true;
}

// Sets the source for a pattern transfer; false when it draws nothing or has
// no vector form (then the caller places pixels).
enum class Source { none, set, pixels };
Source SetTransferSource(VectorState *s, const Transfer &t)
{
    cairo_t *cr = s->cr;
    bool invertBits = false, clearShowsBack = false;
    uint32_t on = t.fg;
    switch (t.mode) {
    case patCopy:
    case srcCopy: clearShowsBack = true; break;
    case notPatCopy:
    case notSrcCopy:
        clearShowsBack = true;
        invertBits = true;
        break;
    case patOr:
    case srcOr:
    case transparent: break;
    case notPatOr:
    case notSrcOr: invertBits = true; break;
    case patBic:
    case srcBic: on = t.bg; break;
    case notPatBic:
    case notSrcBic:
        on = t.bg;
        invertBits = true;
        break;
    default: return Source::pixels;  // xor, blends, hilite
    }
    Pattern p = t.pat;
    if (invertBits)
        for (UInt8 &b : p.pat) b = UInt8(~b);
    if (IsSolid(p, 0xFF)) {
        SetRgb(cr, on);
        return Source::set;
    }
    if (IsSolid(p, 0x00)) {
        if (!clearShowsBack) return Source::none;
        SetRgb(cr, t.bg);
        return Source::set;
    }
    uint64_t bits = 0;
    for (UInt8 b : p.pat) bits = (bits << 8) | b;
    const CellKey key{bits, on, clearShowsBack ? t.bg : 0, clearShowsBack};
    cairo_surface_t *&cell = s->cells[key];
    if (!cell) {
        cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        unsigned char *data = cairo_image_surface_get_data(cell);
        const int stride = cairo_image_surface_get_stride(cell);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool bit = (p.pat[y] >> (7 - x)) & 1;
                uint32_t px = 0;
                if (bit) px = 0xFF000000u | on;
                else if (clearShowsBack) px = 0xFF000000u | t.bg;
                *reinterpret_cast<uint32_t *>(data + y * stride + x * 4) = px;
            }
        cairo_surface_mark_dirty(cell);
    }
    cairo_pattern_t *pat = cairo_pattern_create_for_surface(cell);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
    // The pattern is aligned to the port's pixels, whatever its origin.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -t.patOriginH, -t.patOriginV);
    cairo_pattern_set_matrix(pat, &m);
    cairo_set_source(cr, pat);
    cairo_pattern_destroy(pat);
    return Source::set;
}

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

void EllipsePath(cairo_t *cr, double l, double t, double r, double b)
{
    if (r <= l || b <= t) return;
    cairo_save(cr);
    cairo_translate(cr, (l + r) / 2, (t + b) / 2);
    cairo_scale(cr, (r - l) / 2, (b - t) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void RoundRectPath(cairo_t *cr, double l, double t, double r, double b, double ow, double oh)
{
    if (r <= l || b <= t) return;
    const double rx = std::min(ow / 2, (r - l) / 2), ry = std::min(oh / 2, (b - t) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
}

// The point at a QuickDraw angle (degrees clockwise from 12 o'clock) on an oval.
void OvalPoint(const Rect &r, double deg, double inset, double *x, double *y)
{
    const double a = deg * M_PI / 180;
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    const double rx = std::max(0.0, (r.right - r.left) / 2.0 - inset),
                 ry = std::max(0.0, (r.bottom - r.top) / 2.0 - inset);
    *x = cx + rx * std::sin(a);
    *y = cy - ry * std::cos(a);
}

void ArcPath(cairo_t *cr, const Rect &r, SInt16 start, SInt16 arc, bool frame, double pen)
{
    const int steps = std::max(4, int(std::abs(arc) / 4));
    double x, y;
    cairo_new_sub_path(cr);
    if (!frame) {
        cairo_move_to(cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    }
    for (int i = 0; i <= steps; ++i) {
        OvalPoint(r, start + double(arc) * i / steps, 0, &x, &y);
        cairo_line_to(cr, x, y);
    }
    if (frame)
        for (int i = steps; i >= 0; --i) {
            OvalPoint(r, start + double(arc) * i / steps, pen, &x, &y);
            cairo_line_to(cr, x, y);
        }
    cairo_close_path(cr);
}

// The area a pen of w x h sweeps from one point to another: the convex hull of
// the pen's rectangle at both ends.
void PenLinePath(cairo_t *cr, double h0, double v0, double h1, double v1, double w, double h)
{
    if (h1 < h0) {
        std::swap(h0, h1);
        std::swap(v0, v1);
    }
    // With h0 <= h1 the hull runs through these six corners.
    cairo_new_sub_path(cr);
    if (v1 >= v0) {
        cairo_move_to(cr, h0, v0);
        cairo_line_to(cr, h0 + w, v0);
        cairo_line_to(cr, h1 + w, v1);
        cairo_line_to(cr, h1 + w, v1 + h);
        cairo_line_to(cr, h1, v1 + h);
        cairo_line_to(cr, h0, v0 + h);
    } else {
        cairo_move_to(cr, h0, v0);
        cairo_line_to(cr, h1, v1);
        cairo_line_to(cr, h1 + w, v1);
        cairo_line_to(cr, h1 + w, v1 + h);
        cairo_line_to(cr, h0 + w, v0 + h);
        cairo_line_to(cr, h0, v0 + h);
    }
    cairo_close_path(cr);
}

bool Drawable(GrafPtr port)
{
    PortPrivate *p = port->priv;
    return port->pnVis >= 0 && p && !p->region && !(p->poly && p->poly->poly) && !p->picture;
}

// Fills the current path with a transfer, or places the pixels of the box
// when the transfer has no vector form.
void FillWith(GrafPtr port, VectorState *s, const Transfer &t, const Rect &bounds, bool evenOdd)
{
    cairo_t *cr = s->cr;
    const Source src = SetTransferSource(s, t);
    if (src == Source::set) {
        cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    End(s);
    if (src == Source::pixels)
        NotePixels(port, s, bounds.left - 1, bounds.top - 1, bounds.right + 1, bounds.bottom + 1);
}

}  // namespace

void VectorPageBegin(GrafPtr port, cairo_t *cr)
{
    PortPrivate *p = PortPriv(port);
    VectorPageEnd(port);
    auto *s = new VectorState;
    s->cr = cairo_reference(cr);
    p->vectorPage = s;
}

void VectorPageEnd(GrafPtr port)
{
    VectorState *s = StateOf(port);
    if (!s) return;
    FlushPending(port, s);
    cairo_destroy(s->cr);
    delete s;
    port->priv->vectorPage = nullptr;
}

void VecLine(GrafPtr port, Point from, Point to)
{
    VectorState *s = StateOf(port);
    if (!s || !Drawable(port) || port->pnSize.h <= 0 || port->pnSize.v <= 0 || !Begin(port, s)) return;
    PenLinePath(s->cr, from.h, from.v, to.h, to.v, port->pnSize.h, port->pnSize.v);
    const Rect box{SInt16(std::min(from.v, to.v)), SInt16(std::min(from.h, to.h)),
                   SInt16(std::max(from.v, to.v) + port->pnSize.v), SInt16(std::max(from.h, to.h) + port->pnSize.h)};
    FillWith(port, s, PortTransfer(port, port->pnMode, port->pnPat), box, false);
}

void VecShape(GrafPtr port, PicShape shape, PicVerb verb, const Rect *r, SInt16 a, SInt16 b, PolyHandle poly,
              RgnHandle rgn, const Pattern *fillPat)
{
    VectorState *s = StateOf(port);
    if (!s || !r || !Drawable(port)) return;
    const double pw = std::max<SInt16>(0, port->pnSize.h), ph = std::max<SInt16>(0, port->pnSize.v);
    if (verb == PicVerb::Frame && (pw <= 0 || ph <= 0)) return;
    if (!Begin(port, s)) return;
    cairo_t *cr = s->cr;
    const double l = r->left, t = r->top, rt = r->right, bt = r->bottom;
    const bool frame = verb == PicVerb::Frame;
    bool evenOdd = frame;
    switch (shape) {
    case PicShape::Rect:
        if (rt <= l || bt <= t) break;
        cairo_rectangle(cr, l, t, rt - l, bt - t);
        if (frame && rt - l > 2 * pw && bt - t > 2 * ph)
            cairo_rectangle(cr, l + pw, t + ph, rt - l - 2 * pw, bt - t - 2 * ph);
        break;
    case PicShape::Oval:
        EllipsePath(cr, l, t, rt, bt);
        if (frame) EllipsePath(cr, l + pw, t + ph, rt - pw, bt - ph);
        break;
    case PicShape::RRect:
        RoundRectPath(cr, l, t, rt, bt, a, b);
        if (frame)
            RoundRectPath(cr, l + pw, t + ph, rt - pw, bt - ph, std::max(0.0, a - 2 * pw), std::max(0.0, b - 2 * ph));
        break;
    case PicShape::Arc:
        if (rt <= l || bt <= t) break;
        evenOdd = false;
        ArcPath(cr, *r, a, b, frame, std::max(pw, ph));
        break;
    case PicShape::Poly: {
        if (!poly || !*poly || (*poly)->points.empty()) break;
        const auto &pts = (*poly)->points;
        if (frame) {
            evenOdd = false;
            for (size_t i = 1; i < pts.size(); ++i)
                PenLinePath(cr, pts[i - 1].h, pts[i - 1].v, pts[i].h, pts[i].v, pw, ph);
            if (pts.size() == 1) PenLinePath(cr, pts[0].h, pts[0].v, pts[0].h, pts[0].v, pw, ph);
        } else {
            evenOdd = true;
            cairo_move_to(cr, pts[0].h, pts[0].v);
            for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].h, pts[i].v);
            cairo_close_path(cr);
        }
        break;
    }
    case PicShape::Rgn: {
        if (!rgn || !*rgn) break;
        pixman_region32_t area;
        pixman_region32_init(&area);
        pixman_region32_copy(&area, RgnPixman(rgn));
        if (frame) {
            RgnHandle inner = NewRgn();
            CopyRgn(rgn, inner);
            InsetRgn(inner, SInt16(pw), SInt16(ph));
            pixman_region32_subtract(&area, &area, RgnPixman(inner));
            DisposeRgn(inner);
        }
        int n = 0;
        const pixman_box32_t *boxes = pixman_region32_rectangles(&area, &n);
        for (int i = 0; i < n; ++i)
            cairo_rectangle(cr, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1);
        pixman_region32_fini(&area);
        evenOdd = false;
        break;
    }
    }
    FillWith(port, s, VerbTransfer(port, verb, fillPat), *r, evenOdd);
}

void VecText(GrafPtr port, Point at, const unsigned char *text, int count)
{
    VectorState *s = StateOf(port);
    if (!s || count <= 0 || !Drawable(port)) return;
    std::vector<cairo_glyph_t> glyphs;
    cairo_scaled_font_t *font = nullptr;
    int32_t ascent = 0, descent = 0;
    const int32_t width = TextGlyphRun(port, text, count, glyphs, &font, &ascent, &descent);
    const Style face = port->txFace;
    const SInt16 mode = port->txMode;
    const bool plain =
        (mode == srcOr || mode == srcCopy || mode == patOr || mode == patCopy) && !(face & (outline | shadow));
    if (!plain) {
        // Hollow and shadowed letters, and inverting modes: the pixels drawn.
        NotePixels(port, s, at.h - ascent, at.v - ascent - 2, at.h + width + ascent, at.v + descent + 3);
        return;
    }
    if (!font || !Begin(port, s)) return;
    cairo_t *cr = s->cr;
    if (mode == srcCopy) {
        SetRgb(cr, PixelOf(port->rgbBkColor));
        cairo_rectangle(cr, at.h, at.v - ascent, width, ascent + descent);
        cairo_fill(cr);
    }
    SetRgb(cr, PixelOf(port->rgbFgColor));
    for (auto &g : glyphs) {
        g.x += at.h;
        g.y = at.v;
    }
    cairo_set_scaled_font(cr, font);
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    if (face & underline) {
        const int32_t uy = at.v + 1 + (descent > 3 ? 1 : 0);
        cairo_rectangle(cr, at.h, uy, width, 1);
        cairo_fill(cr);
    }
    End(s);
}

void VecPixels(GrafPtr port, const Rect &local)
{
    VectorState *s = StateOf(port);
    if (!s) return;
    NotePixels(port, s, local.left, local.top, local.right, local.bottom);
}
