// Overlay pictures: pictures of the resource file drawn once into a 32-bit
// offscreen world, then drawn scaled and rotated into a chart's pixels with a
// per-channel maximum, so that a photograph lays its light over the sky.
#pragma once

#include <cstdint>

#include "toolbox/gworld.h"

struct COverlayPicture {
    int16_t pictureId = 0;          // 0 when loading failed
    int16_t width = 0, height = 0;  // of the picture frame, pixels
    int16_t depth = 0;              // 32 once loaded
    int32_t rowBytes = 0;
    GWorldPtr world = nullptr;  // null when loading failed
    PixMapHandle pixMap = nullptr;
};

// The extent, in pixels from the target's origin, beyond which DrawOverlayPicture
// writes nothing; its caller sets it to the target's own width and height.
void SetOverlayClipExtent(int32_t width, int32_t height);

// The largest side of a picture loaded as an overlay: 4 MB of pixels a slot.
// The Messier pictures are at most 256 pixels a side.
constexpr int16_t kMaxOverlaySide = 1024;

// Loads the picture resource into its world. A picture whose frame is empty
// or wider or taller than kMaxOverlaySide is refused from its frame alone,
// before any world is made; the picture then stays unloaded.
void OverlayPictureLoad(COverlayPicture &p, int16_t pictureId);
bool OverlayPictureIsLoaded(const COverlayPicture &p);
void OverlayPictureDispose(COverlayPicture &p);

// Draws the picture centred on the pixel (h, v) of the target, turned by angle
// (tenths of a degree) and scaled so that its diagonal spans diagonal pixels.
// Pictures of a side below 12 pixels are not drawn. base and rowBytes are the
// target's 32-bit pixels (xRGB). A mirrored picture is flipped left to right
// before it is turned (for charts drawn mirror-wise).
void DrawOverlayPicture(COverlayPicture &p, int32_t h, int32_t v, int16_t angle, double diagonal, void *base,
                        int32_t rowBytes, bool mirrored = false);
