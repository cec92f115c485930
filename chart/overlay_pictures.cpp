// Overlay pictures.
#include "chart/overlay_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/int_trig.h"
#include "toolbox/quickdraw.h"
#include "toolkit/offscreen.h"

namespace {

int32_t gClipWidth = 0, gClipHeight = 0;

// Beyond this a picture would only be a hang: the Messier layer never asks for
// more than twice the view's diagonal.
constexpr int32_t kLargestSide = 8000;

// The three-shear rotation: each shear moves whole pixels, so every target
// pixel lands on its own screen pixel and the turned picture has no holes.
// The shear tables hold both signs (index offset by their reach), so a pixel
// costs two table reads once its row's first shear is known.
struct ShearRotation {
    std::vector<int32_t> shearX, shearY;  // entry reach_ + k: the shear of k
    int32_t reach_ = 0;
    int quarter = 0;     // +1 or -1 when the angle was folded by a quarter turn
    double radians = 0;  // the whole turn, fold included

    ShearRotation(int16_t angle, int32_t reach)
    {
        int32_t a = angle % 3600;
        if (a > 1800) a -= 3600;
        else if (a <= -1800) a += 3600;
        if (a > 900) {
            a -= 900;
            quarter = 1;
        } else if (a < -900) {
            a += 900;
            quarter = -1;
        }
        const double rad = a * 3.14159265358979323846 / 1800.0;
        radians = rad + quarter * 1.57079632679489661923;
        const double t = std::tan(rad / 2), s = std::sin(rad);
        // 2048 entries serve every picture up to that size; larger ones get
        // as many as their sides can reach.
        reach_ = std::max<int32_t>(2048, reach);
        shearX.resize(size_t(2 * reach_ + 1));
        shearY.resize(size_t(2 * reach_ + 1));
        for (int32_t i = 0; i <= reach_; ++i) {
            const int32_t x = int32_t(std::trunc(-double(i) * t)), y = int32_t(std::trunc(double(i) * s));
            shearX[size_t(reach_ + i)] = x;
            shearX[size_t(reach_ - i)] = -x;
            shearY[size_t(reach_ + i)] = y;
            shearY[size_t(reach_ - i)] = -y;
        }
    }

    int32_t ShearX(int32_t k) const { return shearX[size_t(reach_ + k)]; }
    int32_t ShearY(int32_t k) const { return shearY[size_t(reach_ + k)]; }

    // The last two shears and the fold, for a point whose first shear is done.
    void Finish(int32_t &x, int32_t &y) const
    {
        y -= ShearY(x);
        x -= ShearX(y);
        if (quarter > 0) {
            const int32_t t = x;
            x = y;
            y = -t;
        } else if (quarter < 0) {
            const int32_t t = x;
            x = -y;
            y = t;
        }
    }

    void Apply(int32_t &x, int32_t &y) const
    {
        x -= ShearX(y);
        Finish(x, y);
    }
};

// Entry 0 is 0; entry k the largest j with j x target < k x source.
std::vector<int32_t> IndexTable(int32_t target, int32_t source)
{
    std::vector<int32_t> table(size_t(target), 0);
    int64_t sum = 0, j = 0;
    for (int32_t k = 1; k < target; ++k) {
        sum += source;
        while ((j + 1) * target < sum) ++j;
        table[size_t(k)] = int32_t(j);
    }
    return table;
}

inline uint32_t MergeMax(uint32_t d, uint32_t s)
{
    return (d & 0xFF000000u) | std::max(d & 0xFF0000u, s & 0xFF0000u) | std::max(d & 0xFF00u, s & 0xFF00u) |
           std::max(d & 0xFFu, s & 0xFFu);
}

// The larger of each colour byte of the run's pixels and the source's,
// whose top (alpha) byte is 0 so that the target keeps its own.
void MergeMaxRun(uint32_t *target, const uint32_t *source, int32_t n)
{
    int32_t k = 0;
#if defined(__SSE2__)
    for (; k + 4 <= n; k += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(target + k));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + k));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + k), _mm_max_epu8(d, s));
    }
#endif
    for (; k < n; ++k) target[k] = MergeMax(target[k], source[k]);
}

// The closed interval of t where 0 - margin <= base + t slope <= limit + margin,
// narrowed into [lo, hi].
void NarrowToStrip(double base, double slope, double limit, double margin, double &lo, double &hi)
{
    if (std::fabs(slope) < 1e-12) {
        if (base < -margin || base > limit + margin) lo = 1, hi = 0;
        return;
    }
    double a0 = (-margin - base) / slope, a1 = (limit + margin - base) / slope;
    if (a0 > a1) std::swap(a0, a1);
    lo = std::max(lo, a0);
    hi = std::min(hi, a1);
}

// The merge traces chart pixels back to the picture rather than pushing
// picture pixels forward: each of the three shears is a one-to-one map of
// whole pixels, so every chart pixel is traced exactly to the one picture
// pixel the forward turn puts there, and the chart is written in order, which
// keeps its pixels in the cache (pushing picture rows forward strides across
// it at the turn's angle).
//
// Between the shears and the fold, a point (u, w) comes from the scaled
// picture's row r = w + shear_y(u2) and column c = u2 + shear_x(r), where
// u2 = u + shear_x(w). Along a line of fixed w, r stays put while shear_y
// does, and c steps with u: a stretch of the line is a stretch of one picture
// row. Unfolded such a line is a chart row; folded by a quarter turn it is a
// chart column, and the columns are traced a band of rows at a time and
// merged across the band.
class TurnedPictureTrace {
public:
    TurnedPictureTrace(const ShearRotation &turn, int32_t W, int32_t H, const std::vector<int32_t> &columns,
                       const std::vector<int32_t> &rows, const char *source, int32_t sourceRowBytes)
        : W_(W), H_(H), reach_(turn.reach_), columns_(columns), shearX_(turn.shearX.data() + turn.reach_),
          shearY_(turn.shearY.data() + turn.reach_)
    {
        rowPixels_.resize(size_t(H));
        for (int32_t r = 0; r < H; ++r)
            rowPixels_[size_t(r)] =
                reinterpret_cast<const uint32_t *>(source + int64_t(rows[size_t(r)]) * sourceRowBytes);
        // shear_y moves one step at a time: the last index at each value.
        lowest_ = std::min(shearY_[-reach_], shearY_[reach_]);
        highest_ = std::max(shearY_[-reach_], shearY_[reach_]);
        rising_ = shearY_[reach_] >= shearY_[-reach_];
        lastAtTable_.assign(size_t(highest_ - lowest_ + 1), reach_);
        for (int32_t i = -reach_; i <= reach_; ++i) lastAtTable_[size_t(shearY_[i] - lowest_)] = i;
        // The stretches of picture-scaled rows reading one picture row at one shear_x.
        stretchFirst_.resize(size_t(H));
        stretchLast_.resize(size_t(H));
        for (int32_t r = 0; r < H; ++r)
            stretchFirst_[size_t(r)] = r > 0 && rows[size_t(r)] == rows[size_t(r - 1)] && shearX_[r] == shearX_[r - 1]
                                           ? stretchFirst_[size_t(r - 1)]
                                           : r;
        for (int32_t r = H - 1; r >= 0; --r)
            stretchLast_[size_t(r)] =
                r < H - 1 && rows[size_t(r)] == rows[size_t(r + 1)] && shearX_[r] == shearX_[r + 1]
                    ? stretchLast_[size_t(r + 1)]
                    : r;
    }

    // The line of fixed w from u2 = first to last (the picture pixels with
    // their alpha byte cleared, black off the picture), written forward
    // (Step 1) or backward (Step -1) from out.
    template <int Step>
    void FillLine(int32_t w, int32_t first, int32_t last, uint32_t *out) const
    {
        // The pixel of u2 goes to out[(u2 - first) * Step].
        auto zero = [&](int32_t from, int32_t to) {
            for (int32_t k = from; k <= to; ++k) out[(k - first) * Step] = 0;
        };
        for (int32_t u2 = first; u2 <= last;) {
            const int32_t r = w + shearY_[u2];
            // The stretch: while r stays among rows of one picture row at one
            // shear_x, or off the picture.
            int32_t until;
            if (r < 0) until = rising_ ? LastWhile(-1 - w) : reach_;
            else if (r >= H_) until = rising_ ? reach_ : LastWhile(H_ - w);
            else until = LastWhile((rising_ ? stretchLast_[size_t(r)] : stretchFirst_[size_t(r)]) - w);
            const int32_t end = std::min(std::max(until, u2), last);
            int32_t cs = 0, ce = -1, c0 = 0;
            if (uint32_t(r) < uint32_t(H_)) {
                c0 = u2 + shearX_[r];
                cs = std::max(c0, 0);
                ce = std::min(c0 + (end - u2), W_ - 1);
            }
            if (cs > ce) {
                zero(u2, end);
            } else {
                // Black before and after the picture's columns.
                const int32_t at = u2 + (cs - c0), stop = at + (ce - cs);
                zero(u2, at - 1);
                zero(stop + 1, end);
                const uint32_t *from = rowPixels_[size_t(r)];
                const int32_t *column = columns_.data() + cs;
                uint32_t *to = out + (at - first) * Step;
                for (int32_t k = 0; k <= ce - cs; ++k) to[k * Step] = from[column[k]] & 0xFFFFFFu;
            }
            u2 = end + 1;
        }
    }

private:
    // The last index from which shear_y stays on this side of v (at most v
    // rising, at least v falling).
    int32_t LastWhile(int32_t v) const
    {
        return v < lowest_ || v > highest_ ? reach_ : lastAtTable_[size_t(v - lowest_)];
    }

    int32_t W_, H_, reach_;
    const std::vector<int32_t> &columns_;
    const int32_t *shearX_, *shearY_;
    std::vector<const uint32_t *> rowPixels_;  // by picture-scaled row
    int32_t lowest_ = 0, highest_ = 0;
    bool rising_ = true;
    std::vector<int32_t> lastAtTable_, stretchFirst_, stretchLast_;
};

// A band of chart columns side by side, each a line of pixels down rows
// top .. top + rowsToMerge - 1 (`stride` pixels from one column's line to the
// next), merged into the chart four rows by four columns at a time, row
// groups outermost so that the chart's rows are written in order.
void MergeMaxBand(char *base, int32_t rowBytes, int32_t x, int32_t count, int32_t top, int32_t rowsToMerge,
                  const uint32_t *lines, int32_t stride)
{
    auto scalar = [&](int32_t k0, int32_t k1, int32_t i0, int32_t i1) {
        for (int32_t k = k0; k < k1; ++k) {
            uint32_t *t = reinterpret_cast<uint32_t *>(base + int64_t(top + k) * rowBytes) + x;
            for (int32_t i = i0; i < i1; ++i) t[i] = MergeMax(t[i], lines[i * stride + k]);
        }
    };
    int32_t k = 0;
#if defined(__SSE2__)
    const int32_t wide = count & ~3;
    for (; k + 4 <= rowsToMerge; k += 4) {
        for (int32_t i = 0; i < wide; i += 4) {
            const uint32_t *l = lines + i * stride + k;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(l));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(l + stride));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(l + 2 * stride));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(l + 3 * stride));
            const __m128i ab0 = _mm_unpacklo_epi32(a, b), cd0 = _mm_unpacklo_epi32(c, d);
            const __m128i ab1 = _mm_unpackhi_epi32(a, b), cd1 = _mm_unpackhi_epi32(c, d);
            const __m128i across[4] = {_mm_unpacklo_epi64(ab0, cd0), _mm_unpackhi_epi64(ab0, cd0),
                                       _mm_unpacklo_epi64(ab1, cd1), _mm_unpackhi_epi64(ab1, cd1)};
            for (int32_t j = 0; j < 4; ++j) {
                __m128i *t = reinterpret_cast<__m128i *>(
                    reinterpret_cast<uint32_t *>(base + int64_t(top + k + j) * rowBytes) + x + i);
                _mm_storeu_si128(t, _mm_max_epu8(_mm_loadu_si128(t), across[j]));
            }
        }
        scalar(k, k + 4, wide, count);
    }
#endif
    scalar(k, rowsToMerge, 0, count);
}

void MergeTurnedPicture(const ShearRotation &turn, int32_t W, int32_t H, int32_t ox, int32_t oy,
                        const std::vector<int32_t> &columns, const std::vector<int32_t> &rows, const char *source,
                        int32_t sourceRowBytes, char *base, int32_t rowBytes)
{
    const TurnedPictureTrace trace(turn, W, H, columns, rows, source, sourceRowBytes);
    const int32_t folded = turn.quarter, reach = turn.reach_;
    const int32_t *shearX = turn.shearX.data() + reach;
    // Continuously the shears turn by the folded angle: u = c cos + r sin,
    // w = r cos - c sin, and back c = u cos - w sin, r = u sin + w cos. They
    // round by a few pixels at most, which the margin covers; the exact trace
    // decides each pixel.
    constexpr double kMargin = 6;
    const double a0 = turn.radians - folded * 1.57079632679489661923;
    const double ca = std::cos(a0), sa = std::sin(a0);
    // The picture's corners: the extent of u and w it reaches.
    double uLo = 1e30, uHi = -1e30, wLo = 1e30, wHi = -1e30;
    for (const auto &[c, r] :
         {std::pair{0.0, 0.0}, std::pair{double(W), 0.0}, std::pair{0.0, double(H)}, std::pair{double(W), double(H)}}) {
        uLo = std::min(uLo, c * ca + r * sa);
        uHi = std::max(uHi, c * ca + r * sa);
        wLo = std::min(wLo, r * ca - c * sa);
        wHi = std::max(wHi, r * ca - c * sa);
    }
    // The lines of fixed w the picture reaches, within the clip extent and
    // the shear tables: unfolded w = Y; folded forward (u, w) = (-Y, X),
    // folded back (Y, -X).
    const int32_t xLo = -ox, xHi = gClipWidth - 1 - ox, yLo = -oy, yHi = gClipHeight - 1 - oy;
    int32_t wMin = folded == 0 ? yLo : folded > 0 ? xLo : -xHi;
    int32_t wMax = folded == 0 ? yHi : folded > 0 ? xHi : -xLo;
    const int32_t uMin = folded == 0 ? xLo : folded > 0 ? -yHi : yLo;
    const int32_t uMax = folded == 0 ? xHi : folded > 0 ? -yLo : yHi;
    wMin = std::max({wMin, int32_t(std::max(std::floor(wLo - kMargin), -1e9)), -reach});
    wMax = std::min({wMax, int32_t(std::min(std::ceil(wHi + kMargin), 1e9)), reach});
    // The range of u on the line of w (first > last when none).
    auto span = [&](int32_t w, int32_t &first, int32_t &last) {
        double lo = uMin, hi = uMax;
        NarrowToStrip(-w * sa, ca, W, kMargin, lo, hi);  // c along u
        NarrowToStrip(w * ca, sa, H, kMargin, lo, hi);   // r along u
        first = 1, last = 0;
        if (!(lo <= hi)) return;
        const int32_t shift = shearX[w];
        first = std::max(int32_t(std::floor(lo)), -reach - shift);
        last = std::min(int32_t(std::ceil(hi)), reach - shift);
    };
    std::vector<uint32_t> lineBuffer;
    if (folded == 0) {
        for (int32_t w = wMin; w <= wMax; ++w) {
            int32_t first, last;
            span(w, first, last);
            if (first > last) continue;
            const int32_t n = last - first + 1, shift = shearX[w];
            if (lineBuffer.size() < size_t(n)) lineBuffer.resize(size_t(n));
            trace.FillLine<1>(w, first + shift, last + shift, lineBuffer.data());
            MergeMaxRun(reinterpret_cast<uint32_t *>(base + int64_t(w + oy) * rowBytes) + (first + ox),
                        lineBuffer.data(), n);
        }
        return;
    }
    // Folded: lines are chart columns X = w forward or -w back, and the row
    // Y = -u forward or u back. The chart is taken in bands of rows: every
    // column's stretch in the band is traced, then the band is merged across,
    // so that the chart's rows are written in order rather than down columns.
    constexpr int32_t kBand = 64;
    const int32_t rowFirst = std::max(yLo, int32_t(std::max(std::floor((folded > 0 ? -uHi : uLo) - kMargin), -1e9)));
    const int32_t rowLast = std::min(yHi, int32_t(std::min(std::ceil((folded > 0 ? -uLo : uHi) + kMargin), 1e9)));
    const int32_t xFirst = folded > 0 ? wMin : -wMax, xLast = folded > 0 ? wMax : -wMin;
    if (xFirst > xLast) return;
    const int32_t count = xLast - xFirst + 1;
    // Each column's range of u over the whole picture, narrowed per band.
    std::vector<int32_t> firsts(static_cast<size_t>(count)), lasts(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = xFirst + i;
        span(folded > 0 ? x : -x, firsts[size_t(i)], lasts[size_t(i)]);
    }
    std::vector<uint32_t> band(size_t(count) * size_t(kBand));
    for (int32_t top = rowFirst; top <= rowLast; top += kBand) {
        const int32_t bottom = std::min(rowLast, top + kBand - 1), height = bottom - top + 1;
        bool any = false;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t x = xFirst + i, w = folded > 0 ? x : -x;
            const int32_t first = std::max(firsts[size_t(i)], folded > 0 ? -bottom : top);
            const int32_t last = std::min(lasts[size_t(i)], folded > 0 ? -top : bottom);
            uint32_t *to = band.data() + size_t(i) * size_t(kBand);
            if (first > last) {
                std::fill(to, to + height, 0u);
                continue;
            }
            any = true;
            const int32_t shift = shearX[w], n = last - first + 1;
            // The column's rows in the band: black above and below its line,
            // which runs up the column folded forward (Y = -u).
            const int32_t at = folded > 0 ? -last - top : first - top;
            std::fill(to, to + at, 0u);
            if (folded > 0) trace.FillLine<-1>(w, first + shift, last + shift, to + at + n - 1);
            else trace.FillLine<1>(w, first + shift, last + shift, to + at);
            std::fill(to + at + n, to + height, 0u);
        }
        if (any) MergeMaxBand(base, rowBytes, xFirst + ox, count, top + oy, height, band.data(), kBand);
    }
}

}  // namespace

void SetOverlayClipExtent(int32_t width, int32_t height)
{
    gClipWidth = width;
    gClipHeight = height;
}

void OverlayPictureLoad(COverlayPicture &p, int16_t pictureId)
{
    // A picture loaded again gives up the world it held.
    OverlayPictureDispose(p);
    PicHandle pic = GetPicture(pictureId);
    if (pic == nullptr) return;
    p.pictureId = pictureId;
    const Rect frame = (**pic).picFrame;
    const int32_t width = int32_t(frame.right) - frame.left, height = int32_t(frame.bottom) - frame.top;
    p.width = p.height = 0;
    if (width < 1 || height < 1 || width > kMaxOverlaySide || height > kMaxOverlaySide) return;
    p.width = int16_t(width);
    p.height = int16_t(height);
    Rect bounds{0, 0, p.height, p.width};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr || world == nullptr) return;
    p.world = world;
    p.pixMap = GetGWorldPixMap(world);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    EraseRect(&bounds);
    DrawPicture(pic, &bounds);
    SetGWorld(savedPort, savedDevice);
    // The world's own row bytes: they are what its pixels are read with.
    p.rowBytes = GetPixRowBytes(p.pixMap);
    p.depth = 32;
}

bool OverlayPictureIsLoaded(const COverlayPicture &p) { return p.world != nullptr; }

void OverlayPictureDispose(COverlayPicture &p)
{
    if (p.world) DisposeGWorld(p.world);
    p.world = nullptr;
    p.pixMap = nullptr;
}

void DrawOverlayPicture(COverlayPicture &p, int32_t h, int32_t v, int16_t angle, double diagonal, void *base,
                        int32_t rowBytes, bool mirrored)
{
    if (!OverlayPictureIsLoaded(p) || p.width <= 0 || p.height <= 0) return;
    const int32_t d = IntHypot2(p.width, p.height);
    if (d <= 0 || !(diagonal > 0)) return;
    const double W0 = std::trunc(p.width * diagonal / d), H0 = std::trunc(p.height * diagonal / d);
    if (W0 < 12 || H0 < 12 || W0 > kLargestSide || H0 > kLargestSide) return;
    const int32_t W = int32_t(W0), H = int32_t(H0);

    std::vector<int32_t> columns = IndexTable(W, p.width);
    const std::vector<int32_t> rows = IndexTable(H, p.height);
    if (mirrored) std::reverse(columns.begin(), columns.end());
    const ShearRotation turn(angle, 2 * (W + H) + 2);
    int32_t ox = W / 2, oy = H / 2;
    turn.Apply(ox, oy);
    ox = h - ox;
    oy = v - oy;

    const bool direct = GetCurrentScreenDepth() >= 16;
    if (direct && (base == nullptr || rowBytes <= 0)) return;
    LockPixels(p.pixMap);
    const char *source = GetPixBaseAddr(p.pixMap);
    const int32_t sourceRowBytes = GetPixRowBytes(p.pixMap);
    if (direct) {
        MergeTurnedPicture(turn, W, H, ox, oy, columns, rows, source, sourceRowBytes, static_cast<char *>(base),
                           rowBytes);
    } else {
        for (int32_t r = 0; r < H; ++r) {
            const uint32_t *sourceRow =
                reinterpret_cast<const uint32_t *>(source + int64_t(rows[size_t(r)]) * sourceRowBytes);
            const int32_t rowShear = turn.ShearX(r);
            for (int32_t col = 0; col < W; ++col) {
                const uint32_t s = sourceRow[columns[size_t(col)]];
                int32_t x = col - rowShear, y = r;
                turn.Finish(x, y);
                x += ox;
                y += oy;
                if (x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767) {
                    const RGBColor rgb{uint16_t(((s >> 16) & 0xFF) * 257), uint16_t(((s >> 8) & 0xFF) * 257),
                                       uint16_t((s & 0xFF) * 257)};
                    SetCPixel(int16_t(x), int16_t(y), &rgb);
                }
            }
        }
    }
    UnlockPixels(p.pixMap);
}
