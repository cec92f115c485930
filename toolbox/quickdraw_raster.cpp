// The shape rasteriser: turns rectangles, ovals, rounded rectangles, arcs,
// polygons and pen strokes into boxes of pixels in local coordinates.
//
// Ovals take the pixels whose centres lie inside the ellipse inscribed in the
// box, computed in integers (twice the coordinates, so that pixel centres are
// whole numbers), which makes every oval symmetric about both of its axes and a
// circle symmetric about its diagonals too; a row that would come out empty at
// the very top or bottom keeps its centre pixels, so an oval touches all four
// sides of its box, as QuickDraw's do.
#include "toolbox/quickdraw_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Inset from each side of row y (0..h-1) of the oval inscribed in a w x h box.
int32_t OvalInset(int64_t w, int64_t h, int64_t y)
{
    if (w <= 0 || h <= 0) return 0;
    int64_t Y = 2 * y + 1 - h;
    // Pixel x is inside when (2x + 1 - w)^2 h^2 + Y^2 w^2 <= w^2 h^2.
    // Work with doubles for the estimate and integers (128-bit) for the decision.
    auto inside = [&](int64_t x) {
        __int128 X = 2 * x + 1 - w;
        __int128 lhs = X * X * h * h + __int128(Y) * Y * w * w;
        __int128 rhs = __int128(w) * w * h * h;
        return lhs <= rhs;
    };
    double ny = double(Y) / double(h);
    double half = double(w) * std::sqrt(std::max(0.0, 1.0 - ny * ny));  // in doubled units
    int64_t k = int64_t(std::ceil((double(w) - half - 1.0) / 2.0));
    k = std::clamp<int64_t>(k, 0, (w + 1) / 2);
    while (k > 0 && inside(k - 1)) --k;
    while (k < (w + 1) / 2 && !inside(k)) ++k;
    if (2 * k >= w) k = (w - 1) / 2;  // keep the centre pixels of an otherwise empty row
    return int32_t(k);
}

// The insets of every row of a w x h oval, kept by size: a chart draws the
// same few sizes of oval hundreds of times a frame. Rows mirror about the
// middle (row y and row h - 1 - y have the same inset), so the upper half is
// kept. Ovals too tall to be worth keeping are computed row by row.
class OvalInsetRows {
public:
    OvalInsetRows(int32_t w, int32_t h) : w_(w), h_(h)
    {
        if (w <= 0 || h <= 0 || h > kTallest) return;
        const uint64_t key = uint64_t(uint32_t(w)) << 32 | uint32_t(h);
        auto &cache = Cache();
        auto it = cache.find(key);
        if (it == cache.end()) {
            if (cache.size() >= kSizesKept) cache.clear();
            auto rows = std::make_shared<std::vector<int32_t>>(size_t((h + 1) / 2));
            for (int32_t y = 0; y < int32_t(rows->size()); ++y) (*rows)[size_t(y)] = OvalInset(w, h, y);
            it = cache.emplace(key, std::move(rows)).first;
        }
        held_ = it->second;  // held, so that another size clearing the cache cannot take it away
        rows_ = held_->data();
    }
    int32_t operator()(int32_t y) const
    {
        if (!rows_) return OvalInset(w_, h_, y);
        return rows_[size_t(y < (h_ + 1) / 2 ? y : h_ - 1 - y)];
    }

private:
    static constexpr int32_t kTallest = 4096;
    static constexpr size_t kSizesKept = 4096;
    using Rows = std::shared_ptr<const std::vector<int32_t>>;
    static std::unordered_map<uint64_t, Rows> &Cache()
    {
        static thread_local std::unordered_map<uint64_t, Rows> cache;
        return cache;
    }
    int32_t w_, h_;
    Rows held_;
    const int32_t *rows_ = nullptr;
};

// Inset of row y of a rounded rectangle w x h with corner oval ow x oh.
int32_t RoundRectInset(int32_t w, int32_t h, int32_t ow, int32_t oh, int32_t y)
{
    ow = std::min(ow, w);
    oh = std::min(oh, h);
    if (ow <= 0 || oh <= 0) return 0;
    int32_t half = oh / 2;
    if (y < half) return OvalInset(ow, oh, y);
    if (y >= h - half) return OvalInset(ow, oh, oh - (h - y));
    return 0;
}

// The rows of a shape at `top` h rows tall that lie in a window's rows.
struct RowSpan {
    int32_t first, end;
};
RowSpan RowsIn(int32_t top, int32_t h, const pixman_box32_t *window)
{
    if (!window) return {0, h};
    int64_t a = std::max<int64_t>(0, int64_t(window->y1) - top), b = std::min<int64_t>(h, int64_t(window->y2) - top);
    return a < b ? RowSpan{int32_t(a), int32_t(b)} : RowSpan{0, 0};
}

template <typename InsetFn>
void SolidFromInsets(int32_t left, int32_t top, int32_t w, int32_t /*h*/, InsetFn inset,
                     std::vector<pixman_box32_t> &out, RowSpan rows)
{
    // Merge rows of equal inset into one box.
    int32_t y = rows.first;
    while (y < rows.end) {
        int32_t k = inset(y);
        int32_t y2 = y + 1;
        while (y2 < rows.end && inset(y2) == k) ++y2;
        if (2 * k < w) out.push_back({left + k, top + y, left + w - k, top + y2});
        y = y2;
    }
}

// A frame: the outer shape less the inner one (inset by the pen), with the inner
// edge pulled out where needed so that the outline has no gaps between rows.
template <typename OuterFn, typename InnerFn>
void FrameFromInsets(int32_t left, int32_t top, int32_t w, int32_t h, int32_t pw, int32_t ph, OuterFn outer,
                     InnerFn inner, std::vector<pixman_box32_t> &out, RowSpan rows)
{
    int32_t iw = w - 2 * pw, ih = h - 2 * ph;
    if (iw <= 0 || ih <= 0) {
        SolidFromInsets(left, top, w, h, outer, out, rows);
        return;
    }
    // The outer insets of the rows wanted and their neighbours.
    std::vector<int32_t> ko(size_t(h), 0);
    for (int32_t y = std::max(0, rows.first - 1); y < std::min(h, rows.end + 1); ++y) ko[size_t(y)] = outer(y);
    for (int32_t y = rows.first; y < rows.end; ++y) {
        int32_t k = ko[size_t(y)];
        if (y < ph || y >= h - ph) {
            if (2 * k < w) out.push_back({left + k, top + y, left + w - k, top + y + 1});
            continue;
        }
        int32_t ki = pw + inner(y - ph);
        // Reach the outer edge of the neighbouring rows so that no gap opens.
        if (y > 0) ki = std::max(ki, ko[size_t(y - 1)]);
        if (y + 1 < h) ki = std::max(ki, ko[size_t(y + 1)]);
        ki = std::max(ki, k + 1);
        if (2 * ki >= w) {
            out.push_back({left + k, top + y, left + w - k, top + y + 1});
        } else {
            out.push_back({left + k, top + y, left + ki, top + y + 1});
            out.push_back({left + w - ki, top + y, left + w - k, top + y + 1});
        }
    }
}

}  // namespace

void OvalBoxes(int32_t left, int32_t top, int32_t right, int32_t bottom, std::vector<pixman_box32_t> &out,
               const pixman_box32_t *window)
{
    int32_t w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    const OvalInsetRows rows(w, h);
    SolidFromInsets(left, top, w, h, rows, out, RowsIn(top, h, window));
}

void OvalFrameBoxes(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t pw, int32_t ph,
                    std::vector<pixman_box32_t> &out, const pixman_box32_t *window)
{
    int32_t w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    int32_t iw = w - 2 * pw, ih = h - 2 * ph;
    const OvalInsetRows outer(w, h), inner(iw, ih);
    FrameFromInsets(left, top, w, h, pw, ph, outer, inner, out, RowsIn(top, h, window));
}

void RoundRectBoxes(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ow, int32_t oh,
                    std::vector<pixman_box32_t> &out)
{
    int32_t w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    SolidFromInsets(left, top, w, h, [&](int32_t y) { return RoundRectInset(w, h, ow, oh, y); }, out, {0, h});
}

void RoundRectFrameBoxes(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ow, int32_t oh, int32_t pw,
                         int32_t ph, std::vector<pixman_box32_t> &out)
{
    int32_t w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    int32_t iw = w - 2 * pw, ih = h - 2 * ph;
    int32_t iow = ow - 2 * pw, ioh = oh - 2 * ph;
    FrameFromInsets(
        left, top, w, h, pw, ph, [&](int32_t y) { return RoundRectInset(w, h, ow, oh, y); },
        [&](int32_t y) { return RoundRectInset(iw, ih, iow, ioh, y); }, out, {0, h});
}

// Keeps the pixels of boxes whose centres lie in the arc's angular range,
// angles measured clockwise from 12 o'clock relative to the box (so that 45
// degrees passes through the top-right corner).
void ArcFilter(int32_t left, int32_t top, int32_t right, int32_t bottom, SInt16 startAngle, SInt16 arcAngle,
               std::vector<pixman_box32_t> &boxes)
{
    int32_t a = arcAngle;
    if (a >= 360 || a <= -360) return;
    if (a == 0) {
        boxes.clear();
        return;
    }
    int32_t s = startAngle;
    if (a < 0) {
        s += a;
        a = -a;
    }
    s = ((s % 360) + 360) % 360;
    const double w = right - left, h = bottom - top;
    auto inRange = [&](int32_t x, int32_t y) {
        double X = (2.0 * (x - left) + 1 - w) / w, Y = (2.0 * (y - top) + 1 - h) / h;
        if (X == 0 && Y == 0) return true;
        double deg = std::atan2(X, -Y) * 180.0 / M_PI;
        if (deg < 0) deg += 360.0;
        double rel = deg - s;
        if (rel < 0) rel += 360.0;
        return rel < a;
    };
    std::vector<pixman_box32_t> out;
    for (const auto &b : boxes) {
        for (int32_t y = b.y1; y < b.y2; ++y) {
            int32_t x = b.x1;
            while (x < b.x2) {
                bool in = inRange(x, y);
                int32_t x2 = x + 1;
                while (x2 < b.x2 && inRange(x2, y) == in) ++x2;
                if (in) out.push_back({x, y, x2, y + 1});
                x = x2;
            }
        }
    }
    boxes.swap(out);
}

void ClipBoxes(std::vector<pixman_box32_t> &boxes, const pixman_box32_t &w)
{
    size_t kept = 0;
    for (const auto &b : boxes) {
        pixman_box32_t c{std::max(b.x1, w.x1), std::max(b.y1, w.y1), std::min(b.x2, w.x2), std::min(b.y2, w.y2)};
        if (c.x1 < c.x2 && c.y1 < c.y2) boxes[kept++] = c;
    }
    boxes.resize(kept);
}

namespace {

// ceil(d) for a crossing already pinned inside the 32-bit range, without a
// call into the maths library.
inline int32_t CeilOf(double d)
{
    const int32_t t = int32_t(d);
    return t + int32_t(double(t) < d);
}

// The pixel where an edge (x0, v0, slope) crosses the centre of row r:
// ceil(x - 0.5) of the crossing x, pinned to lo..hi (whole numbers).
inline int32_t CrossingPixel(int32_t r, double x0, double v0, double slope, double lo, double hi)
{
    const double yc = double(r) + 0.5;
    const double x = x0 + (yc - v0) * slope;
    return CeilOf(std::min(std::max(x - 0.5, lo), hi));
}

// Puts a pair in order without a branch.
inline void OrderPair(int32_t &a, int32_t &b)
{
    const int32_t lo = std::min(a, b), hi = std::max(a, b);
    a = lo;
    b = hi;
}

// One row's crossings in order: most rows of an outline cross two edges,
// many of the rest four.
inline void SortCrossings(int32_t *xs, size_t k)
{
    if (k == 4) {
        OrderPair(xs[0], xs[1]);
        OrderPair(xs[2], xs[3]);
        OrderPair(xs[0], xs[2]);
        OrderPair(xs[1], xs[3]);
        OrderPair(xs[1], xs[2]);
    } else if (k <= 24) {
        for (size_t i = 1; i < k; ++i) {
            const int32_t x = xs[i];
            size_t j = i;
            for (; j > 0 && xs[j - 1] > x; --j) xs[j] = xs[j - 1];
            xs[j] = x;
        }
    } else {
        std::sort(xs, xs + k);
    }
}

// The even-odd area of one closed outline, row by row from the top:
// row(y, xs, k) with the k (even, at least 2) pixels, in order, where the
// outline's edges cross row y, so that the pixels xs[i]..xs[i+1]-1 for even
// i, where not empty, are those whose centres lie inside. With a window, the
// pixels are pinned to its columns and only its rows are made; the rows and
// edges outside it cost nothing.
//
// The rows are taken a band at a time. Each edge puts the pixel where it
// crosses each of its rows in the band into that row's bucket (the buckets
// lie one after another, sized by a first count), and then each row's few
// crossings are put in order. Pinning and rounding up keep the order of the
// crossings, so a row's sorted pixels pair exactly as its sorted crossings
// would.
template <typename Row>
void EvenOddRows(const MacPolygon::Vertex *pts, size_t n, const pixman_box32_t *window, Row row)
{
    if (n < 3) return;
    struct Edge {
        int32_t ytop, ybot;    // first and one past last row whose centre the edge crosses
        double x0, v0, slope;  // its top end and its run per row
    };
    // Charts fill polygons by the hundred: the working storage is kept.
    static thread_local std::vector<Edge> edgeStore;
    static thread_local std::vector<int32_t> rowEnds, crossings;
    if (edgeStore.size() < n) edgeStore.resize(n);
    Edge *const edges = edgeStore.data();
    size_t count = 0;
    int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
    const int32_t wy1 = window ? window->y1 : INT32_MIN, wy2 = window ? window->y2 : INT32_MAX;
    for (size_t i = 0; i < n; ++i) {
        const MacPolygon::Vertex &p = pts[i], &q = pts[i + 1 == n ? 0 : i + 1];
        left = std::min(left, p.h);
        right = std::max(right, p.h);
        if (p.v == q.v) continue;
        const MacPolygon::Vertex &a = p.v < q.v ? p : q, &b = p.v < q.v ? q : p;
        // Rows y with a.v <= y + 0.5 < b.v; an edge wholly above or below the
        // window's rows never meets a row that is walked.
        if (b.v <= wy1 || a.v >= wy2) continue;
        top = std::min(top, a.v);
        bottom = std::max(bottom, b.v);
        // The differences in doubles: 32-bit coordinates may lie more than 2^31 apart.
        edges[count++] = {a.v, b.v, double(a.h), double(a.v),
                          (double(b.h) - double(a.h)) / (double(b.v) - double(a.v))};
    }
    // Every crossing lies between the outline's leftmost and rightmost points.
    if (count == 0 || (window && (right <= window->x1 || left >= window->x2))) return;
    int32_t y = std::max(top, wy1);
    const int32_t yend = std::min(bottom, wy2);
    const double lo = window ? double(window->x1) : double(INT32_MIN);
    const double hi = window ? double(window->x2) : double(INT32_MAX);
    // A band holds at most kBandCrossings crossings however many edges cross it.
    constexpr size_t kBandRows = 4096, kBandCrossings = size_t(1) << 20;
    const int64_t bandRows = int64_t(std::clamp<size_t>(kBandCrossings / count, 1, kBandRows));
    while (y < yend) {
        const int32_t yb = int32_t(std::min<int64_t>(int64_t(y) + bandRows, yend));
        const size_t rows = size_t(yb - y);
        // Crossings a row: +1 where an edge's rows begin in the band, -1
        // where they end. (An outline crosses every row between its top and
        // bottom, so the bands follow one another without gaps.)
        if (rowEnds.size() < rows + 1) rowEnds.resize(rows + 1);
        int32_t *const ends = rowEnds.data();
        std::fill(ends, ends + rows + 1, 0);
        for (size_t i = 0; i < count; ++i) {
            const Edge &e = edges[i];
            const int32_t r0 = std::max(e.ytop, y), r1 = std::min(e.ybot, yb);
            if (r0 >= r1) continue;
            ++ends[r0 - y];
            --ends[r1 - y];
        }
        // ends[r] becomes the first place of row r's bucket, then (once the
        // bucket is filled) one past its last.
        size_t total = 0;
        int32_t through = 0;
        for (size_t r = 0; r < rows; ++r) {
            through += ends[r];
            ends[r] = int32_t(total);
            total += size_t(through);
        }
        if (crossings.size() < total) crossings.resize(total);
        int32_t *const xs = crossings.data();
        for (size_t i = 0; i < count; ++i) {
            const Edge &e = edges[i];
            // Rows r0..r1-1 of the band (counted from its top).
            size_t r = size_t(std::max(e.ytop, y) - y);
            const size_t r1 = size_t(std::max(std::min(e.ybot, yb) - y, 0));
#if defined(__SSE2__)
            // Two rows at a time, each lane exactly as CrossingPixel does it.
            if (r + 1 < r1) {
                const __m128d half = _mm_set1_pd(0.5), two = _mm_set1_pd(2.0);
                const __m128d x0 = _mm_set1_pd(e.x0), v0 = _mm_set1_pd(e.v0), slope = _mm_set1_pd(e.slope);
                const __m128d vlo = _mm_set1_pd(lo), vhi = _mm_set1_pd(hi);
                const int32_t first = y + int32_t(r);
                __m128d rv = _mm_set_pd(double(first + 1), double(first));
                for (; r + 1 < r1; r += 2) {
                    const __m128d x = _mm_add_pd(x0, _mm_mul_pd(_mm_sub_pd(_mm_add_pd(rv, half), v0), slope));
                    const __m128d d = _mm_min_pd(_mm_max_pd(_mm_sub_pd(x, half), vlo), vhi);
                    const __m128i t = _mm_cvttpd_epi32(d);
                    const __m128i up = _mm_castpd_si128(_mm_cmplt_pd(_mm_cvtepi32_pd(t), d));
                    const __m128i c = _mm_sub_epi32(t, _mm_shuffle_epi32(up, _MM_SHUFFLE(3, 3, 2, 0)));
                    xs[ends[r]++] = _mm_cvtsi128_si32(c);
                    xs[ends[r + 1]++] = _mm_cvtsi128_si32(_mm_shuffle_epi32(c, _MM_SHUFFLE(3, 2, 1, 1)));
                    rv = _mm_add_pd(rv, two);
                }
            }
#endif
            for (; r < r1; ++r) xs[ends[r]++] = CrossingPixel(y + int32_t(r), e.x0, e.v0, e.slope, lo, hi);
        }
        size_t begin = 0;
        for (size_t r = 0; r < rows; ++r) {
            const size_t end = size_t(ends[r]), k = end - begin;
            if (k >= 2) {
                int32_t *const at = xs + begin;
                if (k == 2) {
                    OrderPair(at[0], at[1]);
                } else {
                    SortCrossings(at, k);
                }
                row(y + int32_t(r), static_cast<const int32_t *>(at), k & ~size_t(1));
            }
            begin = end;
        }
        y = yb;
    }
}

}  // namespace

void PolygonBoxes(const MacPolygon::Vertex *pts, size_t n, std::vector<pixman_box32_t> &out,
                  const pixman_box32_t *window)
{
    EvenOddRows(pts, n, window, [&out](int32_t y, const int32_t *xs, size_t k) {
        for (size_t i = 0; i < k; i += 2)
            if (xs[i] < xs[i + 1]) out.push_back({xs[i], y, xs[i + 1], y + 1});
    });
}

bool SolidTargetOf(GrafPtr port, const pixman_box32_t &window, const Transfer &t, SolidTarget &out)
{
    if (port->pnVis < 0) return false;
    if (t.mode != patCopy && t.mode != notPatCopy) return false;
    uint64_t bits;
    std::memcpy(&bits, t.pat.pat, 8);
    if (bits != 0 && bits != ~uint64_t(0)) return false;
    const PixMap &pm = **port->portPixMap;
    if (!pm.baseAddr) return false;
    int clips = 0;
    const pixman_box32_t *cb = pixman_region32_rectangles(PortClipPixels(port), &clips);
    if (clips != 1) return false;
    // The window is the clip's extent: with a one-box clip every run made
    // inside it is inside the clip.
    const int32_t dx = pm.bounds.left, dy = pm.bounds.top;
    if (window.x1 - dx != cb->x1 || window.y1 - dy != cb->y1 || window.x2 - dx != cb->x2 || window.y2 - dy != cb->y2)
        return false;
    out.base = pm.baseAddr;
    out.rowBytes = pm.rowBytes;
    out.dx = dx;
    out.dy = dy;
    out.colour = ((bits != 0) != (t.mode == notPatCopy)) ? t.fg : t.bg;
    return true;
}

bool PaintPolygonSolid(GrafPtr port, const MacPolygon::Vertex *pts, size_t n, const pixman_box32_t &window,
                       const Transfer &t, std::vector<int32_t> *runs, pixman_box32_t *drawn)
{
    SolidTarget target;
    if (!SolidTargetOf(port, window, t, target)) return false;
    const int32_t dx = target.dx, dy = target.dy;
    const uint32_t colour = target.colour;
    int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;
    char *const base = target.base;
    const intptr_t rowBytes = target.rowBytes;
    EvenOddRows(pts, n, &window, [&](int32_t y, const int32_t *xs, size_t k) {
        uint32_t *const row = reinterpret_cast<uint32_t *>(base + intptr_t(y - dy) * rowBytes);
        int32_t first = INT32_MAX, last = INT32_MIN;
        for (size_t i = 0; i < k; i += 2) {
            const int32_t a = xs[i], b = xs[i + 1];
            if (a >= b) continue;
            FillPixels(row + (a - dx), b - a, colour);
            if (runs) runs->insert(runs->end(), {y, a, b});
            first = std::min(first, a);
            last = b;
        }
        if (first >= last) return;
        x1 = std::min(x1, first);
        x2 = std::max(x2, last);
        if (y1 == INT32_MAX) y1 = y;
        y2 = y + 1;
    });
    // Nothing painted leaves the bounds at their starting extremes.
    const pixman_box32_t box = x1 < x2 ? pixman_box32_t{x1 - dx, y1 - dy, x2 - dx, y2 - dy} : pixman_box32_t{0, 0, 0, 0};
    if (drawn) *drawn = box;
    if (x1 < x2) NoteDrawn(port, box);
    return true;
}

void PaintRunsSolid(GrafPtr port, const SolidTarget &target, const int32_t *runs, size_t count,
                    const pixman_box32_t &drawn)
{
    for (size_t i = 0; i + 2 < count; i += 3) {
        uint32_t *const row = reinterpret_cast<uint32_t *>(target.base + intptr_t(runs[i] - target.dy) * target.rowBytes);
        FillPixels(row + (runs[i + 1] - target.dx), runs[i + 2] - runs[i + 1], target.colour);
    }
    if (drawn.x1 < drawn.x2) NoteDrawn(port, drawn);
}

void LineBoxes(int32_t h0, int32_t v0, int32_t h1, int32_t v1, int32_t pw, int32_t ph, std::vector<pixman_box32_t> &out,
               const pixman_box32_t *window)
{
    if (pw <= 0 || ph <= 0) return;
    // Always walk from the same end, so that a line drawn backwards sets the same pixels.
    if (std::abs(h1 - h0) >= std::abs(v1 - v0) ? h1 < h0 : v1 < v0) {
        std::swap(h0, h1);
        std::swap(v0, v1);
    }
    int64_t dh = int64_t(h1) - h0, dv = int64_t(v1) - v0;
    int64_t n = std::max(std::llabs(dh), std::llabs(dv));
    if (n == 0) {
        out.push_back({h0, v0, h0 + pw, v0 + ph});
        return;
    }
    // The minor coordinate of step i rounds the exact value half away from the
    // start, which is the same rule in both directions of a symmetric line.
    auto minor = [&](int64_t i, int64_t start, int64_t d) {
        int64_t ad = std::llabs(d);
        int64_t q = (2 * i * ad + n) / (2 * n);
        return d >= 0 ? start + q : start - q;
    };
    bool xMajor = std::llabs(dh) >= std::llabs(dv);
    int64_t sx = dh >= 0 ? 1 : -1, sy = dv >= 0 ? 1 : -1;
    // Steps first..last, a run of steps sharing the same minor coordinate as
    // one box. The minor coordinate's quotient is carried from step to step
    // (the numerator grows by 2|d| <= 2n a step, so it carries at most once)
    // rather than divided out at every pixel; the result is minor()'s.
    auto walk = [&](int64_t i, int64_t last) {
        if (i > last) return;
        const int64_t d = xMajor ? dv : dh, start = xMajor ? v0 : h0;
        const int64_t den = 2 * n, inc = 2 * std::llabs(d);
        const int64_t num = 2 * i * std::llabs(d) + n;
        int64_t q = num / den, r = num % den;
        while (true) {
            const int64_t qi = q;
            int64_t j = i;
            bool more = false;
            while (j + 1 <= last) {
                r += inc;
                if (r >= den) {
                    r -= den;
                    ++q;
                }
                if (q != qi) {
                    more = true;
                    break;
                }
                ++j;
            }
            const int64_t m = d >= 0 ? start + qi : start - qi;
            if (xMajor) {
                int64_t xa = h0 + sx * i, xb = h0 + sx * j;
                out.push_back({int32_t(std::min(xa, xb)), int32_t(m), int32_t(std::max(xa, xb) + pw), int32_t(m + ph)});
            } else {
                int64_t ya = v0 + sy * i, yb = v0 + sy * j;
                out.push_back({int32_t(m), int32_t(std::min(ya, yb)), int32_t(m + pw), int32_t(std::max(ya, yb) + ph)});
            }
            if (!more) return;
            i = j + 1;
        }
    };
    if (!window) {
        walk(0, n);
        return;
    }
    // Only the steps whose pen rectangle can overlap the window along the major axis.
    const int64_t start = xMajor ? h0 : v0, s = xMajor ? sx : sy;
    const int64_t pen = xMajor ? pw : ph, w1 = xMajor ? window->x1 : window->y1, w2 = xMajor ? window->x2 : window->y2;
    const int64_t lo = w1 - pen + 1, hi = w2 - 1;
    const int64_t first = std::max<int64_t>(0, s > 0 ? lo - start : start - hi);
    const int64_t last = std::min<int64_t>(n, s > 0 ? hi - start : start - lo);
    // A pen wider than the window covers all of it across a middle stretch of
    // steps: one box for the stretch, so that the work stays the window's size.
    int64_t c1 = 1, c2 = 0;
    if (pen > w2 - w1) {
        c1 = std::max(first, s > 0 ? w2 - pen - start : start - w1);
        c2 = std::min(last, s > 0 ? w1 - start : start - w2 + pen);
    }
    if (c1 > c2) {
        walk(first, last);
        return;
    }
    walk(first, c1 - 1);
    const int64_t m1 = xMajor ? minor(c1, v0, dv) : minor(c1, h0, dh);
    const int64_t m2 = xMajor ? minor(c2, v0, dv) : minor(c2, h0, dh);
    const int64_t mLo = std::min(m1, m2), mHi = std::max(m1, m2) + (xMajor ? ph : pw);
    if (xMajor) out.push_back({int32_t(w1), int32_t(mLo), int32_t(w2), int32_t(mHi)});
    else out.push_back({int32_t(mLo), int32_t(w1), int32_t(mHi), int32_t(w2)});
    walk(c2 + 1, last);
}

namespace {

// One pixel of a pattern-mode transfer, from the painter's table of the
// pattern's 8 x 8 pixels (see ThinLinePainter::Begin): its entry
// (y & 7) * 8 + (x & 7) sets the pixel to `set` after keeping the bits of
// `keep` (all of them where the pattern leaves the pixel as it is). A walk
// follows its pixel through the table rather than working out its entry.
template <int base>
struct PatternPixel {
    const uint32_t *set, *keep;
    uint32_t row = 0, col = 0;  // the walk's entry: (y & 7) * 8 and x & 7
    void Paint(uint32_t *px, uint32_t i) const
    {
        if (base == patCopy) *px = set[i];
        else *px = (*px & keep[i]) | set[i];
    }
    void operator()(uint32_t *px, int32_t x, int32_t y) const { Paint(px, uint32_t(y & 7) * 8 + uint32_t(x & 7)); }
    void Start(int32_t x, int32_t y)
    {
        row = uint32_t(y & 7) * 8;
        col = uint32_t(x & 7);
    }
    void Here(uint32_t *px) const { Paint(px, row | col); }
    void MoveX(int32_t d) { col = (col + uint32_t(d)) & 7; }
    void MoveY(int32_t d) { row = (row + 8 * uint32_t(d)) & 56; }
};

// A pattern that is one colour throughout.
struct SolidPixel {
    uint32_t colour;
    void operator()(uint32_t *px, int32_t, int32_t) const { *px = colour; }
    void Start(int32_t, int32_t) {}
    void Here(uint32_t *px) const { *px = colour; }
    void MoveX(int32_t) {}
    void MoveY(int32_t) {}
};

// The steps of a line as LineBoxes walks them, in pixel coordinates: from
// step `first`, the major coordinate moves by `s` a step and the minor one by
// `ms` whenever the carried remainder passes the denominator, which rounds
// the exact minor coordinate half away from the start.
struct LineSteps {
    bool xMajor;
    int64_t first, last;
    int64_t major, s;
    int64_t minor, ms;
    int64_t r, den, inc;
};

// The painted part's bounds, in pixel coordinates.
struct Drawn {
    pixman_box32_t &box;
    void Add(int64_t a1, int64_t b1, int64_t a2, int64_t b2, bool xMajor)
    {
        const int32_t X1 = int32_t(xMajor ? a1 : b1), Y1 = int32_t(xMajor ? b1 : a1);
        const int32_t X2 = int32_t(xMajor ? a2 : b2), Y2 = int32_t(xMajor ? b2 : a2);
        box = {std::min(box.x1, X1), std::min(box.y1, Y1), std::max(box.x2, X2), std::max(box.y2, Y2)};
    }
};

// The steps of a one-pixel line that lie in the clip, from the first:
// `count` pixels from address px at (x, y), the major coordinate moving
// `majorBytes` a step and the minor one `minorBytes` whenever the carried
// remainder r passes den.
struct PixelWalk {
    char *px;
    int32_t x, y;
    int64_t count;
    int64_t r, inc, den;
    intptr_t majorBytes, minorBytes;
    int32_t s, ms;  // the major and minor coordinates' steps
};

// One pixel a step, for any ink; returns how often the minor coordinate moved.
template <bool xMajor, typename Put>
int64_t PaintEachStep(const PixelWalk &w, Put put)
{
    char *px = w.px;
    int64_t r = w.r, moved = 0;
    put.Start(w.x, w.y);
    for (int64_t left = w.count;;) {
        put.Here(reinterpret_cast<uint32_t *>(px));
        if (--left == 0) break;
        px += w.majorBytes;
        if (xMajor) put.MoveX(w.s);
        else put.MoveY(w.s);
        r += w.inc;
        if (r >= w.den) {
            r -= w.den;
            px += w.minorBytes;
            if (xMajor) put.MoveY(w.ms);
            else put.MoveX(w.ms);
            ++moved;
        }
    }
    return moved;
}

// One colour: the steps that share a minor coordinate are one run along a
// row (or down a column; the major coordinate increases, as Line walks it),
// their lengths found without a division a step: after the first run the
// remainder stays below inc, and each run is den / inc steps, one more while
// the remainder is below den % inc. `left` steps from px; returns how often
// the minor coordinate moved. Lengths and remainders fit 32 bits (the port's
// coordinates are 16-bit).
template <bool xMajor>
[[gnu::always_inline]] inline int64_t SolidRuns(char *px, intptr_t majorBytes, intptr_t minorBytes, int64_t left,
                                                uint32_t r, uint32_t inc, uint32_t den, uint32_t colour)
{
    auto run = [&](int64_t n) {
        if (xMajor) {
            uint32_t *p = reinterpret_cast<uint32_t *>(px);
            for (int64_t k = 0; k < n; ++k) p[k] = colour;
        } else {
            char *p = px;
            for (int64_t k = 0; k < n; ++k, p += majorBytes) *reinterpret_cast<uint32_t *>(p) = colour;
        }
    };
    if (inc == 0) {
        run(left);
        return 0;
    }
    const uint32_t full = den / inc, rem = den % inc;
    int64_t n = (den - r + inc - 1) / inc;
    r = uint32_t(r + n * inc - den);
    int64_t moved = 0;
    while (n < left) {
        run(n);
        px += n * majorBytes + minorBytes;
        left -= n;
        ++moved;
        if (r < rem) {
            n = full + 1;
            r += inc - rem;
        } else {
            n = full;
            r -= rem;
        }
    }
    run(left);
    return moved;
}

template <bool xMajor>
int64_t PaintSolidRuns(const PixelWalk &w, uint32_t colour)
{
    return SolidRuns<xMajor>(w.px, w.majorBytes, w.minorBytes, w.count, uint32_t(w.r), uint32_t(w.inc), uint32_t(w.den),
                             colour);
}

// Whether runs pay for a one-colour walk: where they average three steps or more.
inline bool RunsPay(int64_t count, int64_t inc, int64_t den) { return count >= 4 && 3 * inc <= den; }

// A one-colour, one-pixel line wholly inside the clip: n + 1 steps from px
// along the major axis, the minor coordinate moving by ms after m of every
// n steps (rounded as Line rounds them). Its values come in registers.
template <bool xMajor>
[[gnu::noinline]] void SolidInside(char *px, intptr_t rowBytes, uint32_t n, uint32_t m, int32_t ms, uint32_t colour)
{
    const intptr_t majorBytes = xMajor ? 4 : rowBytes, minorBytes = xMajor ? ms * rowBytes : intptr_t(ms) * 4;
    const uint32_t inc = 2 * m, den = 2 * std::max(n, 1u);
    if (RunsPay(int64_t(n) + 1, inc, den)) {
        SolidRuns<xMajor>(px, majorBytes, minorBytes, int64_t(n) + 1, n, inc, den, colour);
        return;
    }
    uint32_t r = n;
    for (uint32_t left = n + 1;;) {
        *reinterpret_cast<uint32_t *>(px) = colour;
        if (--left == 0) break;
        px += majorBytes;
        r += inc;
        if (r >= den) {
            r -= den;
            px += minorBytes;
        }
    }
}

// Paints a walk's steps, as runs where they average three steps or more.
template <bool xMajor, typename Put>
int64_t PaintWalk(const PixelWalk &w, Put put)
{
    if constexpr (std::is_same_v<Put, SolidPixel>) {
        if (RunsPay(w.count, w.inc, w.den) && w.s > 0 && w.den < (int64_t(1) << 30))
            return PaintSolidRuns<xMajor>(w, put.colour);
    }
    return PaintEachStep<xMajor>(w, put);
}

// A one-pixel line wholly inside the clip, in pixel coordinates: every step
// painted, from the end where the major coordinate is least.
template <typename Put>
void InsideLine(const PixMap &pm, int32_t h0, int32_t v0, int32_t h1, int32_t v1, Put put)
{
    const int32_t adh = std::abs(h1 - h0), adv = std::abs(v1 - v0);
    const bool xMajor = adh >= adv;
    if (xMajor ? h1 < h0 : v1 < v0) {
        std::swap(h0, h1);
        std::swap(v0, v1);
    }
    const int32_t n = xMajor ? adh : adv, ms = (xMajor ? v1 >= v0 : h1 >= h0) ? 1 : -1;
    const intptr_t rowBytes = pm.rowBytes;
    const PixelWalk w{pm.baseAddr + intptr_t(v0) * rowBytes + intptr_t(h0) * 4,
                      h0,
                      v0,
                      int64_t(n) + 1,
                      n,
                      2 * int64_t(xMajor ? adv : adh),
                      2 * int64_t(std::max(n, 1)),
                      xMajor ? intptr_t(4) : rowBytes,
                      xMajor ? ms * rowBytes : intptr_t(ms) * 4,
                      1,
                      ms};
    if (xMajor) PaintWalk<true>(w, put);
    else PaintWalk<false>(w, put);
}

// A one-pixel pen: one pixel a step. The major coordinate of every step is
// inside the clip; the minor one runs monotonically, so the painted steps are
// one stretch, found first (where the minor coordinate enters and leaves the
// clip) and then painted with no test of the clip a step.
template <bool xMajor, typename Put>
void OnePixelSteps(const PixMap &pm, LineSteps w, const pixman_box32_t &clip, Put put, Drawn &drawn)
{
    const int64_t k1 = xMajor ? clip.y1 : clip.x1, k2 = xMajor ? clip.y2 : clip.x2;
    // A line that comes into the clip across its minor side starts painting
    // at the first step whose minor coordinate reaches the clip: skipped to at
    // once (the minor coordinate moves at most one a step).
    int64_t i = w.first;
    const int64_t need = w.ms > 0 ? k1 - w.minor : w.minor - (k2 - 1);
    if (need > 0) {
        if (w.inc == 0) return;
        const int64_t k = (need * w.den - w.r + w.inc - 1) / w.inc;
        i += k;
        if (i > w.last) return;
        const int64_t carried = w.r + k * w.inc;
        w.major += w.s * k;
        w.minor += w.ms * (carried / w.den);
        w.r = carried % w.den;
    }
    if (w.minor < k1 || w.minor >= k2) return;
    // The steps up to the last one along the major axis, or up to the one
    // whose minor coordinate leaves the clip (at `away` moves), if sooner.
    int64_t count = w.last - i + 1;
    const int64_t away = w.ms > 0 ? k2 - w.minor : w.minor - k1 + 1;
    if (w.r + (count - 1) * w.inc >= away * w.den) count = (away * w.den - w.r + w.inc - 1) / w.inc;
    const int32_t x = int32_t(xMajor ? w.major : w.minor), y = int32_t(xMajor ? w.minor : w.major);
    const intptr_t rowBytes = pm.rowBytes;
    const PixelWalk walk{pm.baseAddr + intptr_t(y) * rowBytes + intptr_t(x) * 4,
                         x,
                         y,
                         count,
                         w.r,
                         w.inc,
                         w.den,
                         xMajor ? intptr_t(w.s) * 4 : intptr_t(w.s) * rowBytes,
                         xMajor ? intptr_t(w.ms) * rowBytes : intptr_t(w.ms) * 4,
                         int32_t(w.s),
                         int32_t(w.ms)};
    const int64_t moved = PaintWalk<xMajor>(walk, put);
    const int64_t lastMajor = w.major + w.s * (count - 1), lastMinor = w.minor + w.ms * moved;
    drawn.Add(std::min(w.major, lastMajor), std::min(w.minor, lastMinor), std::max(w.major, lastMajor) + 1,
              std::max(w.minor, lastMinor) + 1, xMajor);
}

// A wider pen: its rectangle at every step, clipped.
template <typename Put>
void PenSteps(const PixMap &pm, LineSteps w, int64_t penMajor, int64_t penMinor, const pixman_box32_t &clip, Put put,
              Drawn &drawn)
{
    const int64_t c1 = w.xMajor ? clip.x1 : clip.y1, c2 = w.xMajor ? clip.x2 : clip.y2;
    const int64_t k1 = w.xMajor ? clip.y1 : clip.x1, k2 = w.xMajor ? clip.y2 : clip.x2;
    for (int64_t i = w.first; i <= w.last; ++i) {
        const int64_t a1 = std::max(w.major, c1), a2 = std::min(w.major + penMajor, c2);
        const int64_t b1 = std::max(w.minor, k1), b2 = std::min(w.minor + penMinor, k2);
        if (a1 < a2 && b1 < b2) {
            for (int64_t a = a1; a < a2; ++a)
                for (int64_t b = b1; b < b2; ++b) {
                    const int32_t x = int32_t(w.xMajor ? a : b), y = int32_t(w.xMajor ? b : a);
                    put(PixelRow(pm, y) + x, x, y);
                }
            drawn.Add(a1, b1, a2, b2, w.xMajor);
        }
        w.major += w.s;
        w.r += w.inc;
        if (w.r >= w.den) {
            w.r -= w.den;
            w.minor += w.ms;
        }
    }
}

template <typename Put>
void ThinSteps(const PixMap &pm, const LineSteps &w, int32_t pw, int32_t ph, const pixman_box32_t &clip, Put put,
               Drawn &drawn)
{
    if (pw == 1 && ph == 1 && w.xMajor) OnePixelSteps<true>(pm, w, clip, put, drawn);
    else if (pw == 1 && ph == 1) OnePixelSteps<false>(pm, w, clip, put, drawn);
    else PenSteps(pm, w, w.xMajor ? pw : ph, w.xMajor ? ph : pw, clip, put, drawn);
}

}  // namespace

namespace {

// A pattern ink's 8 x 8 pixels as ThinLinePainter keeps them, for one
// pattern, base mode, flip, pair of colours and alignment.
struct PatternTable {
    uint64_t bits = 0;
    uint32_t fg = 0, bg = 0;
    int base = -1;
    uint32_t flip = 0;
    int32_t originH = 0, originV = 0;  // modulo 8
    uint32_t set[64], keep[64];
};

// Dashed chart lines change between two patterns from one short chain to
// the next: the last few tables are kept. A painter uses its table only
// while it paints, and painters do not nest.
const PatternTable &PatternTableOf(const Transfer &t, int base, uint32_t flip)
{
    static thread_local PatternTable kept[4];
    static thread_local unsigned next = 0;
    uint64_t bits;
    std::memcpy(&bits, t.pat.pat, 8);
    const int32_t oh = t.patOriginH & 7, ov = t.patOriginV & 7;
    for (const PatternTable &k : kept)
        if (k.bits == bits && k.fg == t.fg && k.bg == t.bg && k.base == base && k.flip == flip && k.originH == oh &&
            k.originV == ov)
            return k;
    PatternTable &k = kept[next++ & 3];
    k.bits = bits, k.fg = t.fg, k.bg = t.bg, k.base = base, k.flip = flip, k.originH = oh, k.originV = ov;
    // The pattern's bit for pixel (x, y) is bit 7 - ((x + originH) & 7) of row
    // (y + originV) & 7 (rows and columns aligned to the port's local origin),
    // the rows inverted for the not- forms; it picks fore, back or the pixel
    // as it is (base patCopy, patOr or patBic).
    for (int y = 0; y < 8; ++y) {
        const uint32_t row = (t.pat.pat[(y + ov) & 7] ^ flip) & 0xFF;
        for (int x = 0; x < 8; ++x) {
            const bool on = (row >> (7 - ((x + oh) & 7))) & 1;
            const int i = y * 8 + x;
            k.set[i] = base == patCopy ? (on ? t.fg : t.bg) : (on ? (base == patOr ? t.fg : t.bg) : 0);
            k.keep[i] = base == patCopy || on ? 0 : ~uint32_t(0);
        }
    }
    return k;
}

}  // namespace

bool ThinLinePainter::Begin(GrafPtr port, int32_t penW, int32_t penH, const Transfer &transfer)
{
    const int m = transfer.mode;
    if (penW <= 0 || penH <= 0 || penW > kThinPen || penH > kThinPen) return false;
    if (m != patCopy && m != patOr && m != patBic && m != notPatCopy && m != notPatOr && m != notPatBic) return false;
    pm = *port->portPixMap;
    if (!pm->baseAddr) return false;
    int n = 0;
    const pixman_box32_t *cb = pixman_region32_rectangles(PortClipPixels(port), &n);
    if (n != 1) return false;
    clip = *cb;
    pw = penW, ph = penH;
    const Transfer &t = transfer;
    const bool invert = m >= notPatCopy;
    base = invert ? m - 4 : m;
    const uint32_t flip = invert ? 0xFFu : 0u;
    uint64_t bits;
    std::memcpy(&bits, t.pat.pat, 8);
    if (bits == 0 || bits == ~uint64_t(0)) {
        const bool on = (bits != 0) != invert;
        // Or and bic with no bit set change nothing.
        ink = base != patCopy && !on ? Ink::None : Ink::Solid;
        colour = base == patCopy ? (on ? t.fg : t.bg) : (base == patOr ? t.fg : t.bg);
    } else {
        ink = Ink::Pattern;
        const PatternTable &table = PatternTableOf(t, base, flip);
        patSet = table.set;
        patKeep = table.keep;
    }
    drawn = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    const int32_t dx = pm->bounds.left, dy = pm->bounds.top;
    reach = ink == Ink::None ? pixman_box32_t{INT32_MAX, 0, 0, 0}
                             : pixman_box32_t{clip.x1 + dx, clip.y1 + dy, clip.x2 + dx, clip.y2 + dy};
    return true;
}

void ThinLinePainter::Paint(int32_t h0, int32_t v0, int32_t h1, int32_t v1)
{
    // LineBoxes' walk, in pixel coordinates (moving both ends keeps every
    // step's rounding): always from the same end, a pen rectangle a step. A
    // one-pixel line whose box is inside the clip needs no clipping.
    h0 -= pm->bounds.left, h1 -= pm->bounds.left, v0 -= pm->bounds.top, v1 -= pm->bounds.top;
    const int32_t left = std::min(h0, h1), right = std::max(h0, h1), top = std::min(v0, v1), bottom = std::max(v0, v1);
    if (pw == 1 && ph == 1 && left >= clip.x1 && right < clip.x2 && top >= clip.y1 && bottom < clip.y2) {
        if (ink == Ink::Solid) {
            // From the end where the major coordinate is least.
            const int32_t dh = right - left, dv = bottom - top;
            const intptr_t rowBytes = pm->rowBytes;
            if (dh >= dv) {
                const bool back = h1 < h0;
                const int32_t x = back ? h1 : h0, y = back ? v1 : v0, ey = back ? v0 : v1;
                SolidInside<true>(pm->baseAddr + intptr_t(y) * rowBytes + intptr_t(x) * 4, rowBytes, uint32_t(dh),
                                  uint32_t(dv), ey >= y ? 1 : -1, colour);
            } else {
                const bool back = v1 < v0;
                const int32_t x = back ? h1 : h0, y = back ? v1 : v0, ex = back ? h0 : h1;
                SolidInside<false>(pm->baseAddr + intptr_t(y) * rowBytes + intptr_t(x) * 4, rowBytes, uint32_t(dv),
                                   uint32_t(dh), ex >= x ? 1 : -1, colour);
            }
        } else if (base == patCopy) {
            InsideLine(*pm, h0, v0, h1, v1, PatternPixel<patCopy>{patSet, patKeep});
        } else if (base == patOr) {
            InsideLine(*pm, h0, v0, h1, v1, PatternPixel<patOr>{patSet, patKeep});
        } else {
            InsideLine(*pm, h0, v0, h1, v1, PatternPixel<patBic>{patSet, patKeep});
        }
        if (left < drawn.x1) drawn.x1 = left;
        if (top < drawn.y1) drawn.y1 = top;
        if (right >= drawn.x2) drawn.x2 = right + 1;
        if (bottom >= drawn.y2) drawn.y2 = bottom + 1;
        return;
    }
    ClippedLine(h0, v0, h1, v1);
}

void ThinLinePainter::ClippedLine(int32_t h0, int32_t v0, int32_t h1, int32_t v1)
{
    if (std::abs(h1 - h0) >= std::abs(v1 - v0) ? h1 < h0 : v1 < v0) {
        std::swap(h0, h1);
        std::swap(v0, v1);
    }
    const int64_t dh = int64_t(h1) - h0, dv = int64_t(v1) - v0;
    const int64_t steps = std::max(std::llabs(dh), std::llabs(dv));
    LineSteps w{};
    w.xMajor = std::llabs(dh) >= std::llabs(dv);
    w.s = w.xMajor ? (dh >= 0 ? 1 : -1) : (dv >= 0 ? 1 : -1);
    const int64_t d = w.xMajor ? dv : dh;
    w.ms = d >= 0 ? 1 : -1;
    const int64_t majorStart = w.xMajor ? h0 : v0, minorStart = w.xMajor ? v0 : h0;
    // Only the steps whose pen reaches into the clip along the major axis.
    const int64_t penMajor = w.xMajor ? pw : ph;
    const int64_t lo = (w.xMajor ? clip.x1 : clip.y1) - penMajor + 1, hi = (w.xMajor ? clip.x2 : clip.y2) - 1;
    w.first = std::max<int64_t>(0, w.s > 0 ? lo - majorStart : majorStart - hi);
    w.last = std::min<int64_t>(steps, w.s > 0 ? hi - majorStart : majorStart - lo);
    if (w.first > w.last) return;
    const int64_t n1 = std::max<int64_t>(steps, 1);
    w.den = 2 * n1;
    w.inc = 2 * std::llabs(d);
    // Most lines start inside the clip: no division for their first step.
    const int64_t num = w.first * w.inc + n1;
    const int64_t whole = w.first ? num / w.den : 0;
    w.r = num - whole * w.den;
    w.major = majorStart + w.s * w.first;
    w.minor = minorStart + w.ms * whole;

    Drawn box{drawn};
    if (ink == Ink::Solid) ThinSteps(*pm, w, pw, ph, clip, SolidPixel{colour}, box);
    else if (base == patCopy) ThinSteps(*pm, w, pw, ph, clip, PatternPixel<patCopy>{patSet, patKeep}, box);
    else if (base == patOr) ThinSteps(*pm, w, pw, ph, clip, PatternPixel<patOr>{patSet, patKeep}, box);
    else ThinSteps(*pm, w, pw, ph, clip, PatternPixel<patBic>{patSet, patKeep}, box);
}

void ThinLinePainter::End(GrafPtr port) const
{
    if (drawn.x1 < drawn.x2) NoteDrawn(port, drawn);
}

bool PaintThinLine(GrafPtr port, int32_t h0, int32_t v0, int32_t h1, int32_t v1, int32_t pw, int32_t ph,
                   const Transfer &t)
{
    ThinLinePainter painter;
    if (!painter.Begin(port, pw, ph, t)) return false;
    painter.Line(h0, v0, h1, v1);
    painter.End(port);
    return true;
}
