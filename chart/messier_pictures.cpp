#include "chart/messier_pictures.h"

#include <cmath>
#include <memory>

#include "chart/chart_options.h"
#include "chart/glow_disc.h"
#include "chart/messier_picture_table.h"
#include "chart/projections.h"
#include "engine/vectors.h"

namespace {

// Slot i holds row i's picture while its object is on the visible side.
std::unique_ptr<COverlayPicture> gCache[MESSIER_PICTURE_ROWS];

void Release(int i)
{
    if (!gCache[i]) return;
    OverlayPictureDispose(*gCache[i]);
    gCache[i].reset();
}

int16_t NormalizeTenths180(int32_t a)
{
    a %= 3600;
    if (a > 1800) a -= 3600;
    else if (a <= -1800) a += 3600;
    return int16_t(a);
}

}  // namespace

void ClearPictureCache()
{
    for (int i = 0; i < MESSIER_PICTURE_ROWS; ++i) Release(i);
}

const COverlayPicture *CachedMessierPicture(int i)
{
    return i >= 0 && i < MESSIER_PICTURE_ROWS && gCache[i] && OverlayPictureIsLoaded(*gCache[i]) ? gCache[i].get()
                                                                                                 : nullptr;
}

void DrawMessierImages(CSkyChart &c)
{
    // Pictures are merged into the offscreen's own pixels: only on a screen
    // render into a direct-colour world (never into a print or export port).
    if (!ChartDrawsDirectPixels(c)) return;
    SetOverlayClipExtent(c.pixels.width, c.pixels.height);
    const double field = c.fieldSize * 1e-6;
    if (!(field > 0)) return;
    const uint32_t invert = c.options ? OptionWord(*c.options, OPT_INVERT) : 0;
    const bool flipH = invert & 0x2, flipV = invert & 0x4;
    for (int i = 0; i < MESSIER_PICTURE_ROWS; ++i) {
        const CMessierPictureRow &row = kMessierPictures[i];
        const Vec3 direction = VectorFromRadians(row.ra * M_PI / 180, row.dec * M_PI / 180);
        int32_t h, v;
        if (!ProjectDirection(c, direction, h, v)) {
            Release(i);
            continue;
        }
        const double scale = row.size / field;
        if (!(scale > 0.02 && scale < 2.0)) continue;
        if (!gCache[i]) {
            gCache[i] = std::make_unique<COverlayPicture>();
            OverlayPictureLoad(*gCache[i], row.pictureId);
        }
        // A failed load is tried again at the next render.
        if (!OverlayPictureIsLoaded(*gCache[i])) {
            gCache[i].reset();
            continue;
        }
        // A chart flipped on one axis shows the sky mirror-wise: the picture is
        // mirrored and its turn reversed (flipped upside down, half a turn more).
        // Flipped on both axes the sky is only turned half round.
        int32_t angle = ViewRotationAngle(c) + row.rotation;
        if (flipH != flipV) angle = (flipV ? 1800 : 0) - angle;
        else if (flipH) angle += 1800;
        DrawOverlayPicture(*gCache[i], h, v, NormalizeTenths180(angle), c.viewDiagonal * scale, c.pixels.base,
                           c.pixels.rowBytes, flipH != flipV);
    }
}
