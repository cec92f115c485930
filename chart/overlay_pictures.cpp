// Overlay pictures.
#include "chart/overlay_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
    int quarter = 0;  // +1 or -1 when the angle was folded by a quarter turn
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

// The same down a column of the target (rows `stride` bytes apart, up the
// column when negative).
void MergeMaxColumn(char *target, int32_t stride, const uint32_t *source, int32_t n)
{
    for (int32_t k = 0; k < n; ++k, target += stride) {
        uint32_t *t = reinterpret_cast<uint32_t *>(target);
        *t = MergeMax(*t, source[k]);
    }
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

// The merge traces target pixels back to the picture rather than pushing
// picture pixels forward: each of the three shears is a one-to-one map of
// whole pixels, so every target pixel is traced exactly to the one picture
// pixel the forward turn puts there, and no chart pixel is visited twice.
//
// Between the shears and the fold, a point (u, w) comes from the picture's
// row r = w + shear_y(u + shear_x(w)) and column c = u + shear_x(w) + shear_x(r).
// Along a line of fixed w, r stays put while shear_y does, and c then steps
// with u: each such run is a stretch of one picture row laid on a stretch of
// the target, a row of it unfolded, a column of it folded.
void MergeTurnedPicture(const ShearRotation &turn, int32_t W, int32_t H, int32_t ox, int32_t oy,
                        const std::vector<int32_t> &columns, const std::vector<int32_t> &rows, const char *source,
                        int32_t sourceRowBytes, char *base, int32_t rowBytes)
{
    const int32_t folded = turn.quarter;
    const int32_t reach = turn.reach_;
    const int32_t *shearX = turn.shearX.data() + reach, *shearY = turn.shearY.data() + reach;

    // Each picture row widened once to the target's width (its alpha byte
    // cleared, so the merge keeps the chart's own).
    const int32_t sourceHeight = rows.empty() ? 0 : rows.back() + 1;
    std::vector<uint32_t> widened(size_t(sourceHeight) * size_t(W) + 4);
    for (int32_t j = 0; j < sourceHeight; ++j) {
        const uint32_t *from = reinterpret_cast<const uint32_t *>(source + int64_t(j) * sourceRowBytes);
        uint32_t *to = widened.data() + size_t(j) * size_t(W);
        for (int32_t c = 0; c < W; ++c) to[c] = from[columns[size_t(c)]] & 0xFFFFFFu;
    }

    // The last index of each stretch of equal shear_y.
    std::vector<int32_t> runEndTable(size_t(2 * reach + 1));
    int32_t *runEnd = runEndTable.data() + reach;
    runEnd[reach] = reach;
    for (int32_t i = reach - 1; i >= -reach; --i) runEnd[i] = shearY[i + 1] == shearY[i] ? runEnd[i + 1] : i;

    // Continuously the shears turn by the folded angle: u = c cos + r sin,
    // w = r cos - c sin; they round by a few pixels at most, which the
    // margin covers (the exact trace decides each pixel).
    constexpr double kMargin = 6;
    const double a0 = turn.radians - folded * 1.57079632679489661923;
    const double ca = std::cos(a0), sa = std::sin(a0);
    double wLo = 1e30, wHi = -1e30;
    for (const auto &[c, r] : {std::pair{0.0, 0.0}, std::pair{double(W), 0.0}, std::pair{0.0, double(H)},
                               std::pair{double(W), double(H)}}) {
        wLo = std::min(wLo, r * ca - c * sa);
        wHi = std::max(wHi, r * ca - c * sa);
    }
    // The clip extent in (u, w): unfolded (u, w) = (X, Y); folded forward
    // (u, w) = (-Y, X), folded back (Y, -X).
    const int32_t xLo = -ox, xHi = gClipWidth - 1 - ox, yLo = -oy, yHi = gClipHeight - 1 - oy;
    int32_t uMin = xLo, uMax = xHi, wMin = yLo, wMax = yHi;
    if (folded > 0) uMin = -yHi, uMax = -yLo, wMin = xLo, wMax = xHi;
    else if (folded < 0) uMin = yLo, uMax = yHi, wMin = -xHi, wMax = -xLo;
    wMin = std::max({wMin, int32_t(std::floor(wLo - kMargin)), -reach});
    wMax = std::min({wMax, int32_t(std::ceil(wHi + kMargin)), reach});

    // One line's picture pixels, black where the picture does not reach (the
    // merge leaves those alone); runs are copied four pixels at a time, so
    // the line and the widened rows keep three pixels of slack.
    std::vector<uint32_t> lineBuffer;
    for (int32_t w = wMin; w <= wMax; ++w) {
        double lo = uMin, hi = uMax;
        NarrowToStrip(-w * sa, ca, W, kMargin, lo, hi);  // c = u cos - w sin
        NarrowToStrip(w * ca, sa, H, kMargin, lo, hi);   // r = u sin + w cos
        if (!(lo <= hi)) continue;
        const int32_t shift = shearX[w];
        const int32_t first = std::max(int32_t(std::floor(lo)) + shift, -reach);
        const int32_t last = std::min(int32_t(std::ceil(hi)) + shift, reach);
        if (first > last) continue;
        const int32_t n = last - first + 1;
        if (lineBuffer.size() < size_t(n) + 4) lineBuffer.resize(size_t(n) + 4);
        uint32_t *line = lineBuffer.data() - first;  // indexed by u2
        // Runs of one picture row that follow on in the line and in the row
        // (the next target row often reads the same picture row) are copied
        // as one.
        const uint32_t *pendingFrom = nullptr;
        int32_t pendingAt = 0, pendingCount = 0;
        auto flush = [&] {
            for (int32_t k = 0; k < pendingCount; k += 4) std::memcpy(line + pendingAt + k, pendingFrom + k, 16);
            pendingCount = 0;
        };
        for (int32_t u2 = first; u2 <= last;) {
            const int32_t end = std::min(runEnd[u2], last);
            const int32_t r = w + shearY[u2];
            int32_t cs = 0, ce = -1, c0 = 0;
            if (uint32_t(r) < uint32_t(H)) {
                c0 = u2 + shearX[r];
                cs = std::max(c0, 0);
                ce = std::min(c0 + (end - u2), W - 1);
            }
            if (cs > ce) {
                flush();
                std::fill(line + u2, line + end + 1, 0u);
            } else {
                // Black before and after the picture's columns, its pixels between.
                const int32_t at = u2 + (cs - c0), count = ce - cs + 1;
                const uint32_t *from = widened.data() + size_t(rows[size_t(r)]) * size_t(W) + cs;
                if (pendingCount > 0 && at == pendingAt + pendingCount && from == pendingFrom + pendingCount) {
                    pendingCount += count;
                } else {
                    flush();
                    std::fill(line + u2, line + at, 0u);
                    pendingFrom = from;
                    pendingAt = at;
                    pendingCount = count;
                }
                if (at + count <= end) {
                    flush();
                    std::fill(line + at + count, line + end + 1, 0u);
                }
            }
            u2 = end + 1;
        }
        flush();
        const int32_t u = first - shift;
        if (folded == 0)
            MergeMaxRun(reinterpret_cast<uint32_t *>(base + int64_t(w + oy) * rowBytes) + (u + ox), lineBuffer.data(), n);
        else if (folded > 0)
            MergeMaxColumn(base + int64_t(-u + oy) * rowBytes + int64_t(w + ox) * 4, -rowBytes, lineBuffer.data(), n);
        else
            MergeMaxColumn(base + int64_t(u + oy) * rowBytes + int64_t(-w + ox) * 4, rowBytes, lineBuffer.data(), n);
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
    p.width = int16_t(frame.right - frame.left);
    p.height = int16_t(frame.bottom - frame.top);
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
