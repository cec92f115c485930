// CopyBits and ScrollRect: moving pixels between ports and worlds.
//
// CopyBits maps the source rectangle onto the destination rectangle, each in
// the coordinates of its own bitmap's bounds; different sizes stretch or shrink
// by nearest pixel (the source pixel under each destination pixel's centre).
// The copy is clipped to the destination's bounds, to the mask region when one
// is given, and, when the destination is the current port's pixel map, to that
// port's visRgn and clipRgn. One-bit sources are coloured with the port's fore
// colour (set bits) and back colour (clear bits). For 32-bit sources, see the
// source modes in quickdraw_transfer.cpp.
#include "toolbox/quickdraw_internal.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

inline uint32_t SourceModePixel(int mode, uint32_t s, uint32_t d, const Transfer &t)
{
    switch (mode) {
    case srcCopy: return s;
    case srcOr: return s == kWhite ? d : s;
    case srcXor: return s == kWhite ? d : d ^ kWhite;
    case srcBic: return s == kWhite ? d : t.bg;
    case notSrcCopy: return s ^ kWhite;
    case notSrcOr: return s == 0 ? d : (s ^ kWhite);
    case notSrcXor: return s == 0 ? d : d ^ kWhite;
    case notSrcBic: return s == 0 ? d : t.bg;
    case transparent: return s == t.bg ? d : s;
    case hilite: return s == kWhite ? d : d ^ kWhite;
    default:
        if (mode >= blend && mode <= adMin) {
            Transfer u = t;
            u.mode = SInt16(mode);
            u.fg = s;
            return TransferPixel(u, true, d);
        }
        return s;
    }
}

}  // namespace

void CopyBits(const BitMap *srcBits, const BitMap *dstBits, const Rect *srcRect, const Rect *dstRect, SInt16 mode,
              RgnHandle maskRgn)
{
    if (!srcBits || !dstBits || !srcRect || !dstRect) return;
    EnsureGraf();
    PixMap srcScratch{}, dstScratch{};
    const PixMap *src = BitMapPixels(srcBits, srcScratch);
    const PixMap *dst = BitMapPixels(dstBits, dstScratch);
    if (!src || !dst || !src->baseAddr || !dst->baseAddr || dst->pixelSize != 32) return;
    int32_t sw = int32_t(srcRect->right) - srcRect->left, sh = int32_t(srcRect->bottom) - srcRect->top;
    int32_t dw = int32_t(dstRect->right) - dstRect->left, dh = int32_t(dstRect->bottom) - dstRect->top;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;

    GrafPtr port = CurrentPort();
    PicRecordBits(port, srcBits, srcRect, dstRect, mode, maskRgn);
    // The current port's clip applies when the destination is that port's own
    // pixels: its pixel map, or one with the same memory and the same bounds.
    const PixMap &portPm = **port->portPixMap;
    bool toPort = dst == &portPm || (portPm.baseAddr == dst->baseAddr && EqualRect(&portPm.bounds, &dst->bounds));
    if (toPort && port->pnVis < 0 && port->priv && port->priv->picture)
        return;                             // drawing into an open picture only records
    if (toPort) VecPixels(port, *dstRect);  // a printed page takes the copied pixels as they land

    // The clip, in destination pixel coordinates.
    pixman_region32_t clip;
    pixman_region32_init_rect(&clip, 0, 0, unsigned(PixWidth(*dst)), unsigned(PixHeight(*dst)));
    pixman_box32_t target{dstRect->left - dst->bounds.left, dstRect->top - dst->bounds.top,
                          dstRect->right - dst->bounds.left, dstRect->bottom - dst->bounds.top};
    pixman_region32_intersect_rect(&clip, &clip, target.x1, target.y1, unsigned(dw), unsigned(dh));
    if (toPort) {
        // The port's clip is kept in the pixel coordinates of its own map, which
        // is the same memory; its bounds may differ from dst's (screen vs window).
        pixman_region32_t pc;
        pixman_region32_init(&pc);
        pixman_region32_copy(&pc, PortClipPixels(port));
        pixman_region32_intersect(&clip, &clip, &pc);
        pixman_region32_fini(&pc);
    }
    if (maskRgn && *maskRgn) {
        pixman_region32_t m;
        pixman_region32_init(&m);
        pixman_region32_copy(&m, RgnPixman(maskRgn));
        pixman_region32_translate(&m, -dst->bounds.left, -dst->bounds.top);
        pixman_region32_intersect(&clip, &clip, &m);
        pixman_region32_fini(&m);
    }

    // Source pixel for each destination column and row; -1 where it falls
    // outside the source. Computed once a call; an unscaled copy needs none.
    const int32_t srcW = PixWidth(*src), srcH = PixHeight(*src);
    const bool unscaled = sw == dw && sh == dh;
    const int32_t colShift = int32_t(srcRect->left) - src->bounds.left - target.x1;  // same widths: sx = x + colShift
    const int32_t rowShift = int32_t(srcRect->top) - src->bounds.top - target.y1;
    std::vector<int32_t> colMap, rowMap;
    if (!unscaled) {
        colMap.resize(static_cast<size_t>(dw));
        rowMap.resize(static_cast<size_t>(dh));
        for (int32_t i = 0; i < dw; ++i) {
            int64_t sx = int64_t(srcRect->left) - src->bounds.left + (int64_t(2 * i + 1) * sw) / (2 * dw);
            colMap[size_t(i)] = sx >= 0 && sx < srcW ? int32_t(sx) : -1;
        }
        for (int32_t j = 0; j < dh; ++j) {
            int64_t sy = int64_t(srcRect->top) - src->bounds.top + (int64_t(2 * j + 1) * sh) / (2 * dh);
            rowMap[size_t(j)] = sy >= 0 && sy < srcH ? int32_t(sy) : -1;
        }
    }
    auto srcRowOf = [&](int32_t y) -> int32_t {
        if (!unscaled) return rowMap[size_t(y - target.y1)];
        const int32_t sy = y + rowShift;
        return sy >= 0 && sy < srcH ? sy : -1;
    };
    auto srcColOf = [&](int32_t x) -> int32_t {
        if (!unscaled) return colMap[size_t(x - target.x1)];
        const int32_t sx = x + colShift;
        return sx >= 0 && sx < srcW ? sx : -1;
    };

    // Copying within one pixel map may overlap: read from a copy of the source rows.
    std::vector<uint32_t> stash;
    bool overlap = src->pixelSize == 32 && src->baseAddr == dst->baseAddr;
    int32_t stashTop = 0, stashRows = 0;
    if (overlap) {
        int32_t r0 = srcH, r1 = -1;
        for (int32_t y = target.y1; y < target.y1 + dh; ++y)
            if (int32_t r = srcRowOf(y); r >= 0) {
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
            }
        if (r1 >= r0) {
            stashTop = r0;
            stashRows = r1 - r0 + 1;
            stash.resize(size_t(stashRows) * size_t(srcW));
            for (int32_t r = 0; r < stashRows; ++r)
                std::memcpy(&stash[size_t(r) * srcW], PixelRow(*src, r0 + r), size_t(srcW) * 4);
        }
    }
    auto srcRow32 = [&](int32_t y) -> const uint32_t * {
        if (overlap) return &stash[size_t(y - stashTop) * srcW];
        return PixelRow(*src, y);
    };

    Transfer t = PortTransfer(port, mode, qd.black);
    int32_t baseMode = mode & 0x3F;
    bool oneBit = src->pixelSize == 1;
    int n = 0;
    const pixman_box32_t *boxes = pixman_region32_rectangles(&clip, &n);
    for (int bi = 0; bi < n; ++bi) {
        const pixman_box32_t &b = boxes[bi];
        for (int32_t y = b.y1; y < b.y2; ++y) {
            int32_t sy = srcRowOf(y);
            if (sy < 0) continue;
            uint32_t *drow = PixelRow(*dst, y);
            if (oneBit) {
                const uint8_t *srow = reinterpret_cast<const uint8_t *>(src->baseAddr) + intptr_t(sy) * src->rowBytes;
                Transfer u = t;
                // A bitmap's source modes behave as the pattern modes with its bits.
                u.mode = SInt16(baseMode <= notSrcBic ? baseMode + patCopy : baseMode);
                for (int32_t x = b.x1; x < b.x2; ++x) {
                    int32_t sx = srcColOf(x);
                    if (sx < 0) continue;
                    bool bit = (srow[sx >> 3] >> (7 - (sx & 7))) & 1;
                    drow[x] = TransferPixel(u, bit, drow[x]);
                }
            } else if (baseMode == srcCopy && sw == dw) {
                // Columns map one to one: the row's part inside the source is one copy.
                const int32_t x1 = std::max(b.x1, -colShift), x2 = std::min(b.x2, srcW - colShift);
                if (x1 < x2) std::memmove(drow + x1, srcRow32(sy) + (x1 + colShift), size_t(x2 - x1) * 4);
            } else {
                const uint32_t *srow = srcRow32(sy);
                for (int32_t x = b.x1; x < b.x2; ++x) {
                    int32_t sx = srcColOf(x);
                    if (sx < 0) continue;
                    drow[x] = SourceModePixel(baseMode, srow[sx] & 0xFFFFFF, drow[x], t);
                }
            }
        }
    }
    if (n > 0 && toPort) NoteDrawn(port, *pixman_region32_extents(&clip));
    else if (n > 0 && dst == *ScreenPixMap()) NoteDrawn(port, *pixman_region32_extents(&clip));
    pixman_region32_fini(&clip);
}

void ScrollRect(const Rect *r, SInt16 dh, SInt16 dv, RgnHandle updateRgn)
{
    GrafPtr port = CurrentPort();
    if (r) VecPixels(port, *r);
    const PixMap &pm = **port->portPixMap;
    // What can be seen of the rectangle, in local coordinates.
    pixman_region32_t vis, moved, update;
    pixman_region32_init(&vis);
    pixman_region32_init(&moved);
    pixman_region32_init(&update);
    if (r->left < r->right && r->top < r->bottom && pm.baseAddr) {
        pixman_region32_copy(&vis, PortClipPixels(port));
        pixman_region32_translate(&vis, pm.bounds.left, pm.bounds.top);
        pixman_region32_intersect_rect(&vis, &vis, r->left, r->top, unsigned(r->right - r->left),
                                       unsigned(r->bottom - r->top));
    }
    pixman_region32_copy(&moved, &vis);
    pixman_region32_translate(&moved, dh, dv);
    pixman_region32_intersect(&moved, &moved, &vis);
    pixman_region32_subtract(&update, &vis, &moved);

    // Move the pixels: rows in the order that never reads a row already written.
    int n = 0;
    const pixman_box32_t *boxes = pixman_region32_rectangles(&moved, &n);
    if (n > 0) {
        pixman_box32_t e = *pixman_region32_extents(&moved);
        int32_t w = e.x2 - e.x1, h = e.y2 - e.y1;
        std::vector<uint32_t> tmp(size_t(w) * size_t(h));
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(&tmp[size_t(y) * w], PixelRow(pm, e.y1 - dv + y - pm.bounds.top) + (e.x1 - dh - pm.bounds.left),
                        size_t(w) * 4);
        for (int i = 0; i < n; ++i) {
            const pixman_box32_t &b = boxes[i];
            for (int32_t y = b.y1; y < b.y2; ++y)
                std::memcpy(PixelRow(pm, y - pm.bounds.top) + (b.x1 - pm.bounds.left),
                            &tmp[size_t(y - e.y1) * w + (b.x1 - e.x1)], size_t(b.x2 - b.x1) * 4);
        }
        pixman_box32_t px{e.x1 - pm.bounds.left, e.y1 - pm.bounds.top, e.x2 - pm.bounds.left, e.y2 - pm.bounds.top};
        NoteDrawn(port, px);
    }
    PaintLocalRegion(port, &update, PortTransfer(port, patCopy, port->bkPat));
    if (updateRgn) RgnSetFromPixman(updateRgn, &update);
    pixman_region32_fini(&vis);
    pixman_region32_fini(&moved);
    pixman_region32_fini(&update);
}
