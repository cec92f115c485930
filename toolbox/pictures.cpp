// Pictures: OpenPicture records the port's drawing as version-2 picture
// opcodes (the same form PICT files carry), ClosePicture hands them out in a
// handle; GetPicture reads PICT resources. The player is pict_player.cpp.
//
// A picture handle holds the 10-byte header (size, frame) in this machine's
// byte order, so that (**pic).picFrame reads as it does on the classic system,
// followed by the opcodes in big-endian order.
#include "toolbox/pictures.h"

#include "toolbox/memory.h"
#include "toolbox/pict_format.h"
#include "toolbox/resources.h"

#include <algorithm>
#include <cstring>
#include <map>

struct PictureRecorder {
    pict::Writer w;
    Rect frame{};
    PicHandle handle = nullptr;
    // What the stream has said so far, so that state is written only when it changes.
    bool started = false;
    RGBColor fg{}, bg{}, op{};
    Point pnSize{};
    SInt16 pnMode = 0, txFont = 0, txSize = 0, txMode = 0;
    Style txFace = 0;
    Pattern pnPat{}, fillPat{}, bkPat{};
    Point ovSize{};
};

namespace {

using namespace pict;

// Resource pictures whose header has been turned into this machine's order,
// with the header as turned: a handle whose bytes no longer match (the file
// was closed and the address reused, or the resource read again) is turned anew.
std::map<Handle, Picture> gNativeResourcePictures;

bool IsTurnedPicture(Handle h)
{
    auto it = gNativeResourcePictures.find(h);
    return it != gNativeResourcePictures.end() && std::memcmp(*h, &it->second, sizeof(Picture)) == 0;
}

bool SameColor(const RGBColor &a, const RGBColor &b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
bool SamePat(const Pattern &a, const Pattern &b) { return std::memcmp(a.pat, b.pat, 8) == 0; }

PictureRecorder *Rec(GrafPtr port) { return port && port->priv ? port->priv->picture : nullptr; }

void EmitState(GrafPtr port, PictureRecorder *r, bool text)
{
    Writer &w = r->w;
    bool all = !r->started;
    r->started = true;
    if (all || !SameColor(r->fg, port->rgbFgColor)) {
        w.U16(opRGBFgCol);
        w.Color(port->rgbFgColor);
        r->fg = port->rgbFgColor;
    }
    if (all || !SameColor(r->bg, port->rgbBkColor)) {
        w.U16(opRGBBkCol);
        w.Color(port->rgbBkColor);
        r->bg = port->rgbBkColor;
    }
    if (all || !SameColor(r->op, port->rgbOpColor)) {
        w.U16(opOpColor);
        w.Color(port->rgbOpColor);
        r->op = port->rgbOpColor;
    }
    if (all || r->pnSize.h != port->pnSize.h || r->pnSize.v != port->pnSize.v) {
        w.U16(opPnSize);
        w.PointV(port->pnSize.h, port->pnSize.v);
        r->pnSize = port->pnSize;
    }
    if (all || r->pnMode != port->pnMode) {
        w.U16(opPnMode);
        w.S16(port->pnMode);
        r->pnMode = port->pnMode;
    }
    if (all || !SamePat(r->pnPat, port->pnPat)) {
        w.U16(opPnPat);
        w.Bytes(port->pnPat.pat, 8);
        r->pnPat = port->pnPat;
    }
    if (all || !SamePat(r->bkPat, port->bkPat)) {
        w.U16(opBkPat);
        w.Bytes(port->bkPat.pat, 8);
        r->bkPat = port->bkPat;
    }
    if (!text && !all) return;
    if (all || r->txFont != port->txFont) {
        w.U16(opTxFont);
        w.S16(port->txFont);
        r->txFont = port->txFont;
    }
    if (all || r->txSize != port->txSize) {
        w.U16(opTxSize);
        w.S16(port->txSize);
        r->txSize = port->txSize;
    }
    if (all || r->txFace != port->txFace) {
        w.U16(opTxFace);
        w.U8(port->txFace);
        w.Align();
        r->txFace = port->txFace;
    }
    if (all || r->txMode != port->txMode) {
        w.U16(opTxMode);
        w.S16(port->txMode);
        r->txMode = port->txMode;
    }
}

void WritePoly(Writer &w, const MacPolygon &poly)
{
    size_t n = std::min<size_t>(poly.points.size(), (32767 - 10) / 4);
    w.U16(uint16_t(10 + 4 * n));
    w.RectV(poly.polyBBox);
    for (size_t i = 0; i < n; ++i) w.PointV(poly.points[i].h, poly.points[i].v);
}

}  // namespace

void PicRecordLine(GrafPtr port, Point from, Point to)
{
    PictureRecorder *r = Rec(port);
    // Lines that define a polygon or a region are not drawing.
    if (!r || port->priv->poly || port->priv->region) return;
    EmitState(port, r, false);
    r->w.U16(opLine);
    r->w.PointV(from.h, from.v);
    r->w.PointV(to.h, to.v);
}

void PicRecordShape(GrafPtr port, PicShape shape, PicVerb verb, const Rect *rect, SInt16 a, SInt16 b, PolyHandle poly,
                    RgnHandle rgn, const Pattern *fillPat)
{
    PictureRecorder *r = Rec(port);
    if (!r || (verb == PicVerb::Frame && port->priv->region)) return;
    EmitState(port, r, false);
    Writer &w = r->w;
    if (verb == PicVerb::Fill && fillPat && !SamePat(*fillPat, r->fillPat)) {
        w.U16(opFillPat);
        w.Bytes(fillPat->pat, 8);
        r->fillPat = *fillPat;
    }
    uint16_t v = uint16_t(verb);
    switch (shape) {
    case PicShape::Rect:
        w.U16(uint16_t(opFrameRect + v));
        w.RectV(*rect);
        break;
    case PicShape::Oval:
        w.U16(uint16_t(opFrameOval + v));
        w.RectV(*rect);
        break;
    case PicShape::RRect:
        w.U16(opOvSize);
        w.PointV(a, b);
        w.U16(uint16_t(opFrameRRect + v));
        w.RectV(*rect);
        break;
    case PicShape::Arc:
        w.U16(uint16_t(opFrameArc + v));
        w.RectV(*rect);
        w.S16(a);
        w.S16(b);
        break;
    case PicShape::Poly:
        w.U16(uint16_t(opFramePoly + v));
        WritePoly(w, **poly);
        break;
    case PicShape::Rgn:
        w.U16(uint16_t(opFrameRgn + v));
        WriteRegion(w, RgnPixman(rgn));
        w.Align();
        break;
    }
}

void PicRecordText(GrafPtr port, Point at, const unsigned char *text, int count)
{
    PictureRecorder *r = Rec(port);
    if (!r) return;
    EmitState(port, r, true);
    // Long runs go out in pieces of 255 bytes, each placed after the one before.
    int32_t h = at.h;
    int done = 0;
    while (done < count) {
        int n = std::min(255, count - done);
        r->w.U16(opLongText);
        r->w.PointV(h, at.v);
        r->w.U8(uint8_t(n));
        r->w.Bytes(text + done, size_t(n));
        r->w.Align();
        h += TextWidth(text, SInt16(done), SInt16(n));
        done += n;
    }
}

void PicRecordBits(GrafPtr port, const BitMap *src, const Rect *srcRect, const Rect *dstRect, SInt16 mode,
                   RgnHandle mask)
{
    PictureRecorder *r = Rec(port);
    if (!r) return;
    PixMap scratch{};
    const PixMap *pm = BitMapPixels(src, scratch);
    if (!pm || !pm->baseAddr) return;
    // The part of the source inside its bitmap.
    Rect area;
    if (!SectRect(srcRect, &pm->bounds, &area)) return;
    int32_t w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0 || w > 16383 / 4) return;
    // Map the destination for the clipped source (the same proportions).
    Rect dst = *dstRect;
    if (!EqualRect(&area, srcRect)) {
        dst = area;
        MapRect(&dst, srcRect, dstRect);
    }
    EmitState(port, r, false);
    Writer &out = r->w;
    out.U16(mask ? opDirectBitsRgn : opDirectBitsRect);
    out.U32(0x000000FF);
    const uint16_t rowBytes = uint16_t(w * 4);
    out.U16(uint16_t(rowBytes | 0x8000));
    out.RectV(area);
    out.U16(0);         // pmVersion
    out.U16(4);         // packType: component planes, PackBits
    out.U32(0);         // packSize
    out.U32(72 << 16);  // hRes
    out.U32(72 << 16);  // vRes
    out.U16(16);        // pixelType: direct
    out.U16(32);        // pixelSize
    out.U16(3);         // cmpCount
    out.U16(8);         // cmpSize
    out.U32(0);         // planeBytes
    out.U32(0);         // pmTable
    out.U32(0);         // reserved
    out.RectV(area);
    out.RectV(dst);
    out.S16(mode);
    if (mask) WriteRegion(out, RgnPixman(mask));
    std::vector<uint8_t> planes(size_t(w) * 3);
    const uint32_t fg = PixelOf(port->rgbFgColor), bg = PixelOf(port->rgbBkColor);
    for (int32_t y = 0; y < h; ++y) {
        int32_t sy = area.top - pm->bounds.top + y;
        for (int32_t x = 0; x < w; ++x) {
            int32_t sx = area.left - pm->bounds.left + x;
            uint32_t p;
            if (pm->pixelSize == 32) {
                p = PixelRow(*pm, sy)[sx];
            } else {
                const uint8_t *row = reinterpret_cast<const uint8_t *>(pm->baseAddr) + intptr_t(sy) * pm->rowBytes;
                p = ((row[sx >> 3] >> (7 - (sx & 7))) & 1) ? fg : bg;
            }
            planes[size_t(x)] = uint8_t(p >> 16);
            planes[size_t(w + x)] = uint8_t(p >> 8);
            planes[size_t(2 * w + x)] = uint8_t(p);
        }
        Writer packed;
        PackBits(planes.data(), planes.size(), packed);
        if (rowBytes > 250) out.U16(uint16_t(packed.bytes.size()));
        else out.U8(uint8_t(packed.bytes.size()));
        out.Bytes(packed.bytes.data(), packed.bytes.size());
    }
    out.Align();
}

void PicRecordComment(GrafPtr port, SInt16 kind, SInt16 size, const void *data)
{
    PictureRecorder *r = Rec(port);
    if (!r) return;
    if (size <= 0 || !data) {
        r->w.U16(opShortComment);
        r->w.S16(kind);
        return;
    }
    r->w.U16(opLongComment);
    r->w.S16(kind);
    r->w.S16(size);
    r->w.Bytes(data, size_t(size));
    r->w.Align();
}

PicHandle OpenPicture(const Rect *picFrame)
{
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    if (p->picture) return nullptr;  // one picture at a time per port
    Handle h = NewHandle(sizeof(Picture));
    if (!h) return nullptr;
    auto *rec = new PictureRecorder{};
    rec->frame = *picFrame;
    rec->handle = reinterpret_cast<PicHandle>(h);
    (*rec->handle)->picSize = 0;
    (*rec->handle)->picFrame = *picFrame;
    Writer &w = rec->w;
    w.U16(opVersion);
    w.U16(0x02FF);
    w.U16(opHeader);
    w.U16(0xFFFE);  // extended version 2 header
    w.U16(0);
    w.U32(72 << 16);
    w.U32(72 << 16);
    w.RectV(*picFrame);
    w.U32(0);
    p->picture = rec;
    HidePen();
    return rec->handle;
}

void ClosePicture()
{
    GrafPtr port = CurrentPort();
    PortPrivate *p = PortPriv(port);
    PictureRecorder *rec = p->picture;
    if (!rec) return;
    rec->w.U16(opEndPic);
    p->picture = nullptr;
    ShowPen();
    Handle h = reinterpret_cast<Handle>(rec->handle);
    Size total = Size(sizeof(Picture) + rec->w.bytes.size());
    SetHandleSize(h, total);
    if (MemError() == noErr) {
        std::memcpy(*h + sizeof(Picture), rec->w.bytes.data(), rec->w.bytes.size());
        (*rec->handle)->picSize = SInt16(uint16_t(total & 0xFFFF));
        (*rec->handle)->picFrame = rec->frame;
    } else {
        // No room: an empty picture that draws nothing.
        (*rec->handle)->picSize = SInt16(sizeof(Picture));
        (*rec->handle)->picFrame = rec->frame;
    }
    delete rec;
}

void KillPicture(PicHandle pic)
{
    if (!pic) return;
    Handle h = reinterpret_cast<Handle>(pic);
    if (IsTurnedPicture(h) && (HGetState(h) & kHandleIsResourceMask))
        return;  // a resource: the Resource Manager owns it
    DisposeHandle(h);
}

void PicComment(SInt16 kind, SInt16 dataSize, Handle dataHandle)
{
    PicRecordComment(CurrentPort(), kind, dataHandle ? dataSize : 0, dataHandle ? *dataHandle : nullptr);
}

PicHandle GetPicture(SInt16 picID)
{
    Handle h = GetResource('PICT', picID);
    if (!h || !*h || GetHandleSize(h) < Size(sizeof(Picture))) return nullptr;
    if (!IsTurnedPicture(h)) {
        pict::Reader in(reinterpret_cast<const uint8_t *>(*h), sizeof(Picture));
        Picture head;
        head.picSize = in.S16();
        head.picFrame = in.RectV();
        std::memcpy(*h, &head, sizeof head);
        gNativeResourcePictures[h] = head;
    }
    return reinterpret_cast<PicHandle>(h);
}

PicHandle PictureFromPICTData(const void *data, size_t size)
{
    if (!data || size < 12 || size > size_t(0x3FFFFFFF)) return nullptr;
    Handle h = NewHandle(Size(size));
    if (!h) return nullptr;
    std::memcpy(*h, data, size);
    pict::Reader in(static_cast<const uint8_t *>(data), size);
    Picture head;
    head.picSize = in.S16();
    head.picFrame = in.RectV();
    std::memcpy(*h, &head, sizeof head);
    return reinterpret_cast<PicHandle>(h);
}

std::vector<uint8_t> PictureToPICTData(PicHandle pic)
{
    std::vector<uint8_t> out;
    if (!pic || !*pic) return out;
    Size n = GetHandleSize(reinterpret_cast<Handle>(pic));
    if (n < Size(sizeof(Picture))) return out;
    pict::Writer w;
    w.S16((*pic)->picSize);
    w.RectV((*pic)->picFrame);
    out = std::move(w.bytes);
    const uint8_t *body = reinterpret_cast<const uint8_t *>(*pic) + sizeof(Picture);
    out.insert(out.end(), body, body + (n - Size(sizeof(Picture))));
    return out;
}
