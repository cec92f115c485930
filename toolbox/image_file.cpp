#include "toolbox/image_file.h"

#include "toolbox/quickdraw_internal.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>

OSErr toolbox::WriteWorldImage(GWorldPtr world, const Rect &r, const std::string &path, ImageFileKind kind)
{
    if (!world || path.empty()) return paramErr;
    PixMapHandle pm = GetGWorldPixMap(world);
    if (!pm || !*pm) return paramErr;
    const Rect bounds = (**pm).bounds;
    if (r.left < bounds.left || r.top < bounds.top || r.right > bounds.right || r.bottom > bounds.bottom ||
        r.right <= r.left || r.bottom <= r.top)
        return paramErr;
    LockPixels(pm);
    unsigned char *base = reinterpret_cast<unsigned char *>(GetPixBaseAddr(pm));
    const int rowBytes = int(GetPixRowBytes(pm));
    const int w = r.right - r.left, h = r.bottom - r.top;
    unsigned char *origin = base + long(r.top - bounds.top) * rowBytes + long(r.left - bounds.left) * 4;
    cairo_surface_t *img = cairo_image_surface_create_for_data(origin, CAIRO_FORMAT_RGB24, w, h, rowBytes);
    const std::string part = path + ".part";
    bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
    if (ok && kind == ImageFileKind::png) {
        ok = cairo_surface_write_to_png(img, part.c_str()) == CAIRO_STATUS_SUCCESS;
    } else if (ok) {
        cairo_surface_t *pdf = cairo_pdf_surface_create(part.c_str(), w, h);
        cairo_t *cr = cairo_create(pdf);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_show_page(cr);
        ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        cairo_surface_finish(pdf);
        ok = ok && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(pdf);
    }
    cairo_surface_destroy(img);
    UnlockPixels(pm);
    if (ok) ok = std::rename(part.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(part.c_str());
    return ok ? noErr : ioErr;
}

OSErr toolbox::WriteVectorPdf(const std::string &path, SInt16 width, SInt16 height,
                              void (*draw)(GrafPtr port, void *context), void *context)
{
    if (path.empty() || width <= 0 || height <= 0 || !draw) return paramErr;
    GWorldPtr world = nullptr;
    const Rect r{0, 0, height, width};
    if (NewGWorld(&world, 32, &r, nullptr, nullptr, 0) != noErr || !world) return memFullErr;
    const std::string part = path + ".part";
    cairo_surface_t *pdf = cairo_pdf_surface_create(part.c_str(), width, height);
    bool ok = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_t *cr = cairo_create(pdf);
        GrafPtr saved;
        GetPort(&saved);
        GrafPtr port = reinterpret_cast<GrafPtr>(world);
        SetPort(port);
        LockPixels(GetGWorldPixMap(world));
        ClipRect(&r);
        VectorPageBegin(port, cr);
        draw(port, context);
        VectorPageEnd(port);
        SetPort(saved);
        cairo_show_page(cr);
        ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        cairo_surface_finish(pdf);
        ok = ok && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(pdf);
    DisposeGWorld(world);
    if (ok) ok = std::rename(part.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(part.c_str());
    return ok ? noErr : ioErr;
}
