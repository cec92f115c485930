// Regions: pixman regions in local coordinates behind classic region handles.
// Every call that changes a region refreshes its bounding box and its sequence
// number, which the ports' clip caches compare.
#include "toolbox/quickdraw_internal.h"

#include <algorithm>
#include <atomic>

namespace {

// Source of the stamps RgnChanged hands out. One counter serves all regions, so two changes get
// different numbers even when they belong to different regions. The first number given is 1.
std::atomic<uint64_t> gRegionSeq{1};

inline SInt16 Clamp16(int32_t v) { return SInt16(std::clamp<int32_t>(v, -32768, 32767)); }

}  // namespace

pixman_region32_t *RgnPixman(RgnHandle rgn) { return &(*rgn)->data->region; }

void RgnChanged(RgnHandle rgn)
{
    MacRegion &r = **rgn;
    pixman_region32_t *p = &r.data->region;
    if (!pixman_region32_not_empty(p)) {
        // An empty result can keep leftover extents from the operation that produced it. Clearing
        // gives empty regions one common form, which EqualRgn relies on because pixman compares
        // extents as well as rectangles.
        pixman_region32_clear(p);
        r.rgnBBox = Rect{0, 0, 0, 0};
        r.rgnSize = 10;
    } else {
        const pixman_box32_t *e = pixman_region32_extents(p);
        r.rgnBBox = Rect{Clamp16(e->y1), Clamp16(e->x1), Clamp16(e->y2), Clamp16(e->x2)};
        // An empty region or a single rectangle reports 10, any other shape 28, however many
        // rectangles it holds. The value tells rectangular from complex and does not measure
        // storage.
        r.rgnSize = pixman_region32_n_rects(p) == 1 ? 10 : 28;
    }
    r.data->seq = gRegionSeq++;
}

void RgnSetFromPixman(RgnHandle rgn, pixman_region32_t *src)
{
    pixman_region32_copy(RgnPixman(rgn), src);
    RgnChanged(rgn);
}

RgnHandle NewRgn()
{
    auto *r = new MacRegion{};
    r->data = new RegionData{};
    pixman_region32_init(&r->data->region);
    // A handle is a heap cell holding the pointer to the MacRegion, so DisposeRgn has four things
    // to give back: the pixman storage, the RegionData, the MacRegion and this cell.
    auto **h = new MacRegion *(r);
    RgnChanged(h);
    return h;
}

void DisposeRgn(RgnHandle rgn)
{
    if (!rgn || !*rgn) return;
    // Freed from the inside out, since each step reaches its object through the next one. The
    // caller's handle dangles afterwards.
    pixman_region32_fini(&(*rgn)->data->region);
    delete (*rgn)->data;
    delete *rgn;
    delete rgn;
}

void SetEmptyRgn(RgnHandle rgn)
{
    pixman_region32_clear(RgnPixman(rgn));
    RgnChanged(rgn);
}

void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom)
{
    pixman_region32_t *p = RgnPixman(rgn);
    // The init calls below overwrite the structure without freeing what it held, so the old
    // rectangles must go first. An empty or inverted rectangle, such as left 5 and right 5, gives
    // an empty region.
    pixman_region32_fini(p);
    if (left < right && top < bottom)
        pixman_region32_init_rect(p, left, top, unsigned(right - left), unsigned(bottom - top));
    else pixman_region32_init(p);
    RgnChanged(rgn);
}

void RectRgn(RgnHandle rgn, const Rect *r) { SetRectRgn(rgn, r->left, r->top, r->right, r->bottom); }

void CopyRgn(RgnHandle src, RgnHandle dst)
{
    // Copying a region onto itself changes nothing, so it keeps its sequence number and caches
    // stay valid.
    if (src == dst) return;
    pixman_region32_copy(RgnPixman(dst), RgnPixman(src));
    RgnChanged(dst);
}

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    pixman_region32_union(RgnPixman(dst), RgnPixman(a), RgnPixman(b));
    RgnChanged(dst);
}

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    pixman_region32_intersect(RgnPixman(dst), RgnPixman(a), RgnPixman(b));
    RgnChanged(dst);
}

void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    pixman_region32_subtract(RgnPixman(dst), RgnPixman(a), RgnPixman(b));
    RgnChanged(dst);
}

void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    // Both differences are finished in temporaries before dst is written, so dst may be the same
    // handle as a or b.
    pixman_region32_t ab, ba;
    pixman_region32_init(&ab);
    pixman_region32_init(&ba);
    pixman_region32_subtract(&ab, RgnPixman(a), RgnPixman(b));
    pixman_region32_subtract(&ba, RgnPixman(b), RgnPixman(a));
    pixman_region32_union(RgnPixman(dst), &ab, &ba);
    pixman_region32_fini(&ab);
    pixman_region32_fini(&ba);
    RgnChanged(dst);
}

void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv)
{
    // The pixman region keeps 32-bit coordinates while the bounding box saturates. Moving columns
    // 32000 to 32700 right by 200 gives a true right edge of 32900 but a box edge of 32767; moving
    // back by 200 restores both.
    pixman_region32_translate(RgnPixman(rgn), dh, dv);
    RgnChanged(rgn);
}

// Insetting a region by (dh, dv) keeps the pixels whose neighbourhood of
// |dh| columns and |dv| rows lies inside (positive), or grows the region by
// that much (negative): an erosion or dilation by a rectangle, done one axis
// at a time by shifting copies of the region.
void InsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv)
{
    pixman_region32_t *p = RgnPixman(rgn);
    auto morph = [&](int d, bool horizontal) {
        if (d == 0) return;
        int n = std::abs(d);
        pixman_region32_t acc, moved;
        pixman_region32_init(&acc);
        pixman_region32_init(&moved);
        pixman_region32_copy(&acc, p);
        // The unshifted copy is already in acc. Each shift starts from p, which stays untouched
        // until the loop ends. With d = 1, a span 10 to 20 is intersected with 9 to 19 and 11 to
        // 21, leaving 11 to 19; with d = -1 their union is 9 to 21.
        for (int s = -n; s <= n; ++s) {
            if (s == 0) continue;
            pixman_region32_copy(&moved, p);
            pixman_region32_translate(&moved, horizontal ? s : 0, horizontal ? 0 : s);
            if (d > 0) pixman_region32_intersect(&acc, &acc, &moved);
            else pixman_region32_union(&acc, &acc, &moved);
        }
        pixman_region32_copy(p, &acc);
        pixman_region32_fini(&acc);
        pixman_region32_fini(&moved);
    };
    // Rectangles are the common case and have an exact, cheap answer.
    if (pixman_region32_n_rects(p) == 1) {
        pixman_box32_t b = *pixman_region32_extents(p);
        b.x1 += dh;
        b.x2 -= dh;
        b.y1 += dv;
        b.y2 -= dv;
        pixman_region32_fini(p);
        // Columns 0 to 10 inset by 3 become 3 to 7. Inset by 5 they meet at 5, and the region
        // becomes empty instead of inverted.
        if (b.x1 < b.x2 && b.y1 < b.y2)
            pixman_region32_init_rect(p, b.x1, b.y1, unsigned(b.x2 - b.x1), unsigned(b.y2 - b.y1));
        else pixman_region32_init(p);
    } else {
        morph(std::clamp<int>(dh, -256, 256), true);
        morph(std::clamp<int>(dv, -256, 256), false);
    }
    RgnChanged(rgn);
}

Boolean PtInRgn(Point pt, RgnHandle rgn)
{
    return pixman_region32_contains_point(RgnPixman(rgn), pt.h, pt.v, nullptr) ? TRUE : FALSE;
}

Boolean RectInRgn(const Rect *r, RgnHandle rgn)
{
    // A rectangle without area touches nothing. For others a partial overlap is enough for TRUE.
    if (r->left >= r->right || r->top >= r->bottom) return FALSE;
    pixman_box32_t b{r->left, r->top, r->right, r->bottom};
    return pixman_region32_contains_rectangle(RgnPixman(rgn), &b) != PIXMAN_REGION_OUT ? TRUE : FALSE;
}

Boolean EmptyRgn(RgnHandle rgn) { return pixman_region32_not_empty(RgnPixman(rgn)) ? FALSE : TRUE; }

Boolean EqualRgn(RgnHandle a, RgnHandle b) { return pixman_region32_equal(RgnPixman(a), RgnPixman(b)) ? TRUE : FALSE; }

Rect *GetRegionBounds(RgnHandle rgn, Rect *bounds)
{
    *bounds = (*rgn)->rgnBBox;
    return bounds;
}
