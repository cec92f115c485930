// Images as pictures: a PNG decoded by cairo is copied into an offscreen world
// and recorded as one pixel copy, so the program draws it, scaled and
// clipped, with DrawPicture like any other picture.
#include "toolbox/gworld.h"
#include "toolbox/pictures.h"

#include <cairo.h>

#include <algorithm>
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

PicHandle PictureFromPNGData(const void *data, size_t size)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return nullptr;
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
    if (w > 0 && h > 0 && w <= 4095 && h <= 4095 && NewGWorld(&world, 32, &frame, nullptr, nullptr, 0) == noErr &&
        world) {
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
