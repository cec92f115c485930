// Overlay pictures.
#include "chart/overlay_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    for (int32_t r = 0; r < H; ++r) {
        const uint32_t *sourceRow = reinterpret_cast<const uint32_t *>(source + int64_t(rows[size_t(r)]) * sourceRowBytes);
        const int32_t rowShear = turn.ShearX(r);
        for (int32_t col = 0; col < W; ++col) {
            const uint32_t s = sourceRow[columns[size_t(col)]];
            int32_t x = col - rowShear, y = r;
            turn.Finish(x, y);
            x += ox;
            y += oy;
            if (direct) {
                if (x < 0 || x >= gClipWidth || y < 0 || y >= gClipHeight) continue;
                uint32_t *target = reinterpret_cast<uint32_t *>(static_cast<char *>(base) + int64_t(y) * rowBytes) + x;
                *target = MergeMax(*target, s);
            } else if (x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767) {
                const RGBColor rgb{uint16_t(((s >> 16) & 0xFF) * 257), uint16_t(((s >> 8) & 0xFF) * 257),
                                   uint16_t((s & 0xFF) * 257)};
                SetCPixel(int16_t(x), int16_t(y), &rgb);
            }
        }
    }
    UnlockPixels(p.pixMap);
}
