// Images as pictures: a PNG decoded by cairo is copied into an offscreen world
// and recorded as one pixel copy, so the program draws it, scaled and
// clipped, with DrawPicture like any other picture.
#include "toolbox/gworld.h"
#include "toolbox/pictures.h"
#include "toolbox/record_bytes.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

struct PngSource {
    const unsigned char *p;
    size_t left;
};

cairo_status_t ReadPng(void *closure, unsigned char *out, unsigned int length)
{
    auto *s = static_cast<PngSource *>(closure);
    if (length > s->left) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, s->p, length);
    s->p += length;
    s->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool PNGDataSize(const void *data, size_t size, int32_t *width, int32_t *height)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, then the header chunk: length 13, "IHDR", width, height.
    if (!data || size < 24) return false;
    const auto *p = static_cast<const unsigned char *>(data);
    if (std::memcmp(p, kSignature, 8) != 0 || GetBE32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    const uint32_t w = GetBE32(p + 16), h = GetBE32(p + 20);
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    if (width) *width = int32_t(w);
    if (height) *height = int32_t(h);
    return true;
}

PicHandle PictureFromPNGData(const void *data, size_t size)
{
    // Measured before decoded: an image beyond the picture limit is refused
    // before a single pixel is allocated (a few bytes of PNG can claim
    // gigabytes of pixels).
    int32_t width = 0, height = 0;
    if (!PNGDataSize(data, size, &width, &height) || width < 1 || height < 1 || width > kMaxImageSide ||
        height > kMaxImageSide)
        return nullptr;
    PngSource src{static_cast<const unsigned char *>(data), size};
    cairo_surface_t *img = cairo_image_surface_create_from_png_stream(ReadPng, &src);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return nullptr;
    }
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    PicHandle pic = nullptr;
    GWorldPtr world = nullptr;
    const Rect frame{0, 0, SInt16(h), SInt16(w)};
    if (w == width && h == height && NewGWorld(&world, 32, &frame, nullptr, nullptr, 0) == noErr && world) {
        PixMapHandle pm = GetGWorldPixMap(world);
        LockPixels(pm);
        // An image with alpha is laid over white, as a page shows it.
        cairo_surface_t *dst = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char *>(GetPixBaseAddr(pm)), CAIRO_FORMAT_RGB24, w, h, int(GetPixRowBytes(pm)));
        cairo_t *cr = cairo_create(dst);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(dst);
        cairo_surface_destroy(dst);
        GrafPtr saved;
        GetPort(&saved);
        SetPort(reinterpret_cast<GrafPtr>(world));
        pic = OpenPicture(&frame);
        if (pic) {
            CopyBits(reinterpret_cast<const BitMap *>(*pm), reinterpret_cast<const BitMap *>(*pm), &frame, &frame,
                     srcCopy, nullptr);
            ClosePicture();
        }
        SetPort(saved);
        DisposeGWorld(world);
    }
    cairo_surface_destroy(img);
    return pic;
}
