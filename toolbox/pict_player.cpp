// The picture player: reads version-1 and version-2 picture opcodes and draws
// them into the current port, mapped from the picture's frame onto the
// destination rectangle (pen sizes and text sizes scale with it). Opcodes it
// does not draw are skipped by their documented lengths; anything that runs
// past the end of the data or describes an impossible bitmap stops the picture
// where it is, leaving what was drawn so far.
#include "toolbox/pict_format.h"
#include "toolbox/pictures.h"

#include "toolbox/memory.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace pict;

// Maps picture coordinates onto the destination by offset and ratio. With a source of 0 to 100 and
// a destination of 10 to 60, h = 30 gives 10 + 30 * 50 / 100 = 25. The division truncates toward
// zero.
struct Mapper {
    Rect src{}, dst{};
    // Source and destination extents, kept apart from the rectangles because opOrigin moves
    // src.left and src.top while the scale must stay the same. sw and sh are divisors and must not
    // be zero.
    int64_t sw = 1, sh = 1, dw = 1, dh = 1;
    int32_t H(int32_t h) const { return int32_t(dst.left + (int64_t(h) - src.left) * dw / sw); }
    int32_t V(int32_t v) const { return int32_t(dst.top + (int64_t(v) - src.top) * dh / sh); }
    // The 16-bit forms clamp, so a coordinate scaled far outside the port stays on its own side
    // instead of wrapping to the other.
    SInt16 H16(int32_t h) const { return SInt16(std::clamp<int32_t>(H(h), -32767, 32767)); }
    SInt16 V16(int32_t v) const { return SInt16(std::clamp<int32_t>(V(v), -32767, 32767)); }
    Rect R(const Rect &r) const { return Rect{V16(r.top), H16(r.left), V16(r.bottom), H16(r.right)}; }
    // A positive size never shrinks below 1, so a thin pen stays visible when scaled down. Zero
    // and negative sizes pass through unscaled.
    SInt16 SizeH(int32_t n) const { return n <= 0 ? SInt16(n) : SInt16(std::max<int64_t>(1, n * dw / sw)); }
    SInt16 SizeV(int32_t n) const { return n <= 0 ? SInt16(n) : SInt16(std::max<int64_t>(1, n * dh / sh)); }
    // True when only the scale is 1 to 1. The two rectangles may still lie at different places.
    bool Identity() const { return dw == sw && dh == sh; }
};

// Holds the state that carries over from one opcode to the next. Play sets it up and calls Step
// until done is set or a step fails, and Step hands shapes to Shape and bitmaps to Bits.
struct Player {
    Reader in;
    // When false, opcodes are parsed and the state here is still updated, but nothing is drawn and
    // no port setting is changed.
    bool draw;
    Mapper map;
    int version = 2;
    GrafPtr port = nullptr;
    // The clip in force before playback. Play owns it, and it must outlive the calls to Step.
    RgnHandle baseClip = nullptr;
    // The start of the latest text or the end of the latest line, in unmapped picture coordinates.
    Point textLoc{0, 0};
    Point ovSize{0, 0};
    // Shared by rectangles, round rectangles, ovals and arcs for their "same" forms. It is kept
    // unmapped, while lastPoly and lastRgn are stored already mapped.
    Rect lastRect{};
    SInt16 txSize = 0;
    Pattern fillPat{};
    PolyHandle lastPoly = nullptr;
    pixman_region32_t lastRgn;
    bool done = false;

    Player(const uint8_t *data, size_t size, bool d) : in(data, size), draw(d) { pixman_region32_init(&lastRgn); }
    ~Player()
    {
        if (lastPoly) KillPoly(lastPoly);
        pixman_region32_fini(&lastRgn);
    }

    // Version 1 opcodes are single bytes with no alignment. Version 2 opcodes are words at even
    // offsets from the start of the data, so an odd-length opcode before this one is padded over
    // here.
    uint16_t Op()
    {
        if (version == 1) return in.U8();
        in.AlignWord(0);
        return in.U16();
    }
    void Align()
    {
        if (version == 2) in.AlignWord(0);
    }

    // Replaces lastPoly with the next polygon, its points mapped as they are read. The size counts
    // its own word, the 8-byte box and 4 bytes a point, so 18 means two points.
    bool ReadPoly()
    {
        size_t start = in.Pos();
        uint16_t size = in.U16();
        if (size < 10 || (size - 10) % 4 != 0 || size_t(size) - 2 > in.Left()) return false;
        in.RectV();
        size_t n = (size - 10) / 4;
        // The old polygon is released only after the new size has been checked, so a bad size
        // leaves it in place for the destructor.
        if (lastPoly) KillPoly(lastPoly);
        lastPoly = new MacPolygon *(new MacPolygon{});
        for (size_t i = 0; i < n; ++i) {
            Point p = in.PointV();
            (*lastPoly)->points.push_back({map.H(p.h), map.V(p.v)});
        }
        (void)start;
        return !in.failed;
    }

    // Reads a region into out, which must already be initialised, and maps it to the destination.
    bool ReadRgnMapped(pixman_region32_t *out)
    {
        if (!ReadRegion(in, out)) return false;
        // At equal scale a plain shift is exact and avoids rebuilding the region box by box.
        if (map.Identity()) {
            pixman_region32_translate(out, map.dst.left - map.src.left, map.dst.top - map.src.top);
            return true;
        }
        int n = 0;
        const pixman_box32_t *b = pixman_region32_rectangles(out, &n);
        std::vector<pixman_box32_t> boxes;
        for (int i = 0; i < n; ++i) {
            pixman_box32_t m{map.H(b[i].x1), map.V(b[i].y1), map.H(b[i].x2), map.V(b[i].y2)};
            // Scaling down can squeeze a box to nothing. At half size, 0 to 1 becomes 0 to 0, and
            // such boxes are dropped.
            if (m.x1 < m.x2 && m.y1 < m.y2) boxes.push_back(m);
        }
        BoxesToRegion(boxes, out);
        return true;
    }

    void Text(const uint8_t *p, int n)
    {
        if (!draw) return;
        // Zero stands for the default size, taken as 12 here before scaling because SizeV would
        // hand a zero back unscaled.
        TextSize(map.SizeV(txSize == 0 ? 12 : txSize));
        MoveTo(map.H16(textLoc.h), map.V16(textLoc.v));
        DrawText(p, 0, SInt16(n));
    }

    // Checks the count against the data before taking the pointer, then steps over the characters
    // whether or not they are drawn.
    bool ReadText(int count)
    {
        if (size_t(count) > in.Left()) return false;
        const uint8_t *p = in.Here();
        in.Skip(size_t(count));
        Text(p, count);
        return true;
    }

    bool Bits(uint16_t op);
    bool Shape(uint16_t op);
    bool Step();
};

// Bitmaps and pixel maps: decoded into a 32-bit world, then CopyBits'd.
bool Player::Bits(uint16_t op)
{
    const bool direct = op == opDirectBitsRect || op == opDirectBitsRgn;
    const bool withRgn = op == opBitsRgn || op == opPackBitsRgn || op == opDirectBitsRgn;
    const bool packed = op != opBitsRect && op != opBitsRgn;
    if (direct) in.U32();  // base address, unused
    uint16_t rb = in.U16();
    // The top bit of the row bytes tells a pixel map from a plain bitmap, so it is masked off the
    // count below.
    const bool isPixMap = (rb & 0x8000) != 0;
    const uint32_t rowBytes = rb & 0x3FFF;
    Rect bounds = in.RectV();
    // These defaults describe a plain one-bit bitmap, whose header has none of these fields.
    int16_t packType = 0, pixelSize = 1, cmpCount = 1;
    std::vector<uint32_t> palette;
    if (isPixMap) {
        in.U16();  // pmVersion
        packType = in.S16();
        in.U32();
        in.U32();
        in.U32();
        in.U16();  // pixelType
        pixelSize = in.S16();
        cmpCount = in.S16();
        in.U16();  // cmpSize
        in.U32();
        in.U32();
        in.U32();
        if (!direct) {
            in.U32();  // ctSeed
            uint16_t flags = in.U16();
            int16_t ctSize = in.S16();
            // The stored number is the entry count less one, so -1 is an empty table and 255 a
            // full one of 256.
            if (ctSize < -1 || ctSize > 255) return false;
            // With 256 entries, any index of up to 8 bits is within the table, even when the
            // picture lists fewer colours.
            palette.assign(256, 0);
            for (int i = 0; i <= ctSize; ++i) {
                uint16_t value = in.U16();
                RGBColor c = in.Color();
                // Device colour tables number entries by position, others by their value.
                size_t idx = (flags & 0x8000) ? size_t(i) : size_t(value & 0xFF);
                palette[idx] = PixelOf(c);
            }
        }
    } else if (direct) {
        // Direct pixels need the pixel map fields for their depth and packing, so the form without
        // them is refused.
        return false;
    }
    if (in.failed) return false;
    Rect srcRect = in.RectV(), dstRect = in.RectV();
    SInt16 mode = in.S16();
    pixman_region32_t mask;
    // From here on, every way out of the function has to finish this region.
    pixman_region32_init(&mask);
    bool haveMask = false;
    if (withRgn) {
        if (!ReadRgnMapped(&mask)) {
            pixman_region32_fini(&mask);
            return false;
        }
        haveMask = true;
    }
    // Widened before subtracting, because two 16-bit edges can lie up to 65535 apart.
    const int32_t w = int32_t(bounds.right) - bounds.left, h = int32_t(bounds.bottom) - bounds.top;
    bool sizeOK = w > 0 && h > 0 && w <= 16384 && h <= 16384;
    // Direct pixels are 16 or 32 bits (they have no colour table to index);
    // indexed pixels 1 to 8 bits.
    bool depthOK = direct ? (pixelSize == 16 || pixelSize == 32)
                          : (pixelSize == 1 || pixelSize == 2 || pixelSize == 4 || pixelSize == 8);
    if (direct && pixelSize == 32 && packType == 0) packType = 4;
    if (direct && pixelSize == 16 && packType == 0) packType = 3;
    // Planar 32-bit rows hold red, green and blue, with or without alpha before them.
    const bool planar = direct && pixelSize == 32 && packType == 4;
    if (planar && cmpCount != 3 && cmpCount != 4) depthOK = false;
    // A row must hold all its pixels: 100 pixels of 4 bits need 400 bits, so rowBytes must be at
    // least 50.
    if (!sizeOK || !depthOK || rowBytes == 0 || uint64_t(rowBytes) * 8 < uint64_t(w) * uint32_t(pixelSize)) {
        pixman_region32_fini(&mask);
        return false;
    }
    // A planar row unpacks to one byte per pixel and component, which can be less than rowBytes
    // when there are only three components.
    const size_t compBytes = planar ? size_t(w) * size_t(cmpCount) : 0;
    // The least data that could hold every row (PackBits gives at most 128
    // bytes for 2), checked before the pixels are allocated.
    const bool rowsPacked = !(rowBytes < 8 || !packed || packType == 1 || packType == 2);
    // This must stay a lower bound, or good pictures would be refused. Word packing can give 256
    // bytes for 3, so only 2 bytes are charged for each 256. A row of 512 bytes counts as 2 for
    // its length plus 4, or 6.
    size_t leastRow = 0;
    if (direct && pixelSize == 32 && packType == 2) leastRow = size_t(w) * 3;
    else if (!rowsPacked) leastRow = rowBytes;
    else leastRow = (rowBytes > 250 ? 2 : 1) + 2 * (((planar ? compBytes : rowBytes) + 255) / 256);
    if (uint64_t(leastRow) * uint64_t(h) > in.Left()) {
        pixman_region32_fini(&mask);
        return false;
    }
    if (!isPixMap) {
        // In a plain bitmap a 0 bit is white and a 1 bit is black.
        palette = {0xFFFFFF, 0x000000};
        palette.resize(256, 0);
    }
    // Decode every row into 32-bit pixels.
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y) {
        bool unpacked = rowBytes < 8 || !packed || packType == 1 || packType == 2;
        if (direct && pixelSize == 32 && packType == 2) {
            // Three bytes a pixel, pad byte dropped, no PackBits.
            if (size_t(w) * 3 > in.Left()) break;
            for (int32_t x = 0; x < w; ++x) {
                uint32_t r = in.U8(), g = in.U8(), b = in.U8();
                pixels[size_t(y) * w + x] = (r << 16) | (g << 8) | b;
            }
            continue;
        }
        size_t need = planar ? compBytes : rowBytes;
        // Starts out zeroed, so a word-packed row that ends early leaves its remaining pixels
        // zero.
        std::vector<uint8_t> buf(need);
        if (unpacked) {
            if (rowBytes > in.Left()) {
                in.failed = true;
                break;
            }
            std::memcpy(buf.data(), in.Here(), std::min<size_t>(need, rowBytes));
            in.Skip(rowBytes);
        } else {
            // The packed length is a word for rows over 250 bytes and a single byte otherwise.
            size_t count = rowBytes > 250 ? in.U16() : in.U8();
            if (packType == 3 && direct && pixelSize == 16) {
                // PackBits over 16-bit words.
                size_t end = in.Pos() + count, o = 0;
                if (count > in.Left()) {
                    in.failed = true;
                    break;
                }
                while (in.Pos() < end && !in.failed) {
                    int8_t flag = int8_t(in.U8());
                    if (flag >= 0) {
                        for (int i = 0; i <= flag; ++i) {
                            uint8_t a = in.U8(), b = in.U8();
                            // Words past the end of the row are read but not stored, as UnpackBits
                            // does with bytes.
                            if (o + 1 < need) {
                                buf[o] = a;
                                buf[o + 1] = b;
                            }
                            o += 2;
                        }
                    } else if (flag != -128) {
                        uint8_t a = in.U8(), b = in.U8();
                        for (int i = 0; i < 1 - flag; ++i) {
                            if (o + 1 < need) {
                                buf[o] = a;
                                buf[o + 1] = b;
                            }
                            o += 2;
                        }
                    }
                }
                // A run that crossed the declared end has taken bytes of the next row, so the row
                // counts as damaged.
                if (in.Pos() != end) in.failed = true;
            } else if (!UnpackBits(in, count, buf.data(), need)) {
                in.failed = true;
            }
            if (in.failed) break;
        }
        uint32_t *out = &pixels[size_t(y) * w];
        if (direct && pixelSize == 32) {
            if (planar) {
                // Planes: (alpha,) red, green, blue, each w bytes.
                size_t off = cmpCount == 4 ? size_t(w) : 0;
                for (int32_t x = 0; x < w; ++x)
                    out[x] = (uint32_t(buf[off + x]) << 16) | (uint32_t(buf[off + w + x]) << 8) |
                             uint32_t(buf[off + 2 * size_t(w) + x]);
            } else {
                // Whole pixels of four bytes each. The first byte is ignored and the other three
                // are red, green and blue.
                for (int32_t x = 0; x < w; ++x)
                    out[x] = (uint32_t(buf[4 * x + 1]) << 16) | (uint32_t(buf[4 * x + 2]) << 8) | buf[4 * x + 3];
            }
        } else if (direct && pixelSize == 16) {
            for (int32_t x = 0; x < w; ++x) {
                uint32_t v = (uint32_t(buf[2 * x]) << 8) | buf[2 * x + 1];
                uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                // Widens 5 bits to 8 by repeating the top bits at the bottom, so 31 becomes 248 +
                // 7 = 255 and 0 stays 0.
                out[x] = (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
            }
        } else {
            const int bpp = pixelSize;
            for (int32_t x = 0; x < w; ++x) {
                size_t bit = size_t(x) * bpp;
                // Pixels are packed from the high bit down. With bpp = 2 and x = 5, bit is 10, so
                // byte 1 is shifted right by 8 - 2 - 2 = 4 and masked with 3.
                uint32_t v = (buf[bit >> 3] >> (8 - bpp - (bit & 7))) & ((1u << bpp) - 1);
                out[x] = palette[v];
            }
        }
    }
    Align();
    // A damaged row means nothing of this bitmap is drawn, not even the rows already decoded.
    if (in.failed) {
        pixman_region32_fini(&mask);
        return false;
    }
    if (draw) {
        GWorldPtr world = nullptr;
        // If no world can be made, the bitmap is left out but the picture goes on, since its data
        // have been read in full.
        if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr) {
            PixMapHandle pm = GetGWorldPixMap(world);
            // Copied row by row because the world's rows may be longer than w * 4 bytes.
            for (int32_t y = 0; y < h; ++y)
                std::memcpy(GetPixBaseAddr(pm) + size_t(y) * GetPixRowBytes(pm), &pixels[size_t(y) * w], size_t(w) * 4);
            // Only the destination is mapped. The source rectangle is in the coordinates of
            // bounds, which the world was made with, and the mask was mapped when it was read.
            Rect to = map.R(dstRect);
            RgnHandle maskRgn = nullptr;
            if (haveMask) {
                maskRgn = NewRgn();
                RgnSetFromPixman(maskRgn, &mask);
            }
            CopyBits(reinterpret_cast<const BitMap *>(*pm), GetPortBitMapForCopyBits(port), &srcRect, &to,
                     SInt16(mode & 0x7F), maskRgn);
            if (maskRgn) DisposeRgn(maskRgn);
            DisposeGWorld(world);
        }
    }
    pixman_region32_fini(&mask);
    return true;
}

// Reads the data of one shape opcode, or reuses the last shape, then draws it with the verb. For
// 0x39 the verb is 1 and same is true, so the last rectangle is painted again.
bool Player::Shape(uint16_t op)
{
    const uint16_t base = op & 0xF8, verb = op & 7;
    if (verb > 4) return true;  // reserved forms were skipped by length already
    const bool same = (op & 0x08) != 0;
    Rect r = lastRect;
    SInt16 a = 0, b = 0;
    switch (base & 0xF0) {
    case 0x30:
    case 0x40:
    case 0x50:
        if (!same) lastRect = r = in.RectV();
        break;
    case 0x60:
        if (!same) lastRect = r = in.RectV();
        // The angles follow in the "same" form too. Only the rectangle is left out.
        a = in.S16();
        b = in.S16();
        break;
    case 0x70:
        if (!same && !ReadPoly()) return false;
        break;
    case 0x80:
        if (!same && !ReadRgnMapped(&lastRgn)) return false;
        Align();
        break;
    }
    if (in.failed) return false;
    // Stops only after the data are read and the last shape is stored, so a check follows the same
    // path as a drawing.
    if (!draw) return true;
    // Mapped at drawing time from picture coordinates, so a repeated rectangle follows any origin
    // change made since it was read.
    Rect m = map.R(r);
    const Pattern *pat = &fillPat;
    switch (base & 0xF0) {
    case 0x30:
        switch (verb) {
        case 0: FrameRect(&m); break;
        case 1: PaintRect(&m); break;
        case 2: EraseRect(&m); break;
        case 3: InvertRect(&m); break;
        case 4: FillRect(&m, pat); break;
        }
        break;
    case 0x40: {
        // The corner ovals scale with the frame, so round corners keep their proportions.
        SInt16 ow = map.SizeH(ovSize.h), oh = map.SizeV(ovSize.v);
        switch (verb) {
        case 0: FrameRoundRect(&m, ow, oh); break;
        case 1: PaintRoundRect(&m, ow, oh); break;
        case 2: EraseRoundRect(&m, ow, oh); break;
        case 3: InvertRoundRect(&m, ow, oh); break;
        case 4: FillRoundRect(&m, ow, oh, pat); break;
        }
        break;
    }
    case 0x50:
        switch (verb) {
        case 0: FrameOval(&m); break;
        case 1: PaintOval(&m); break;
        case 2: EraseOval(&m); break;
        case 3: InvertOval(&m); break;
        case 4: FillOval(&m, pat); break;
        }
        break;
    case 0x60:
        switch (verb) {
        case 0: FrameArc(&m, a, b); break;
        case 1: PaintArc(&m, a, b); break;
        case 2: EraseArc(&m, a, b); break;
        case 3: InvertArc(&m, a, b); break;
        case 4: FillArc(&m, a, b, pat); break;
        }
        break;
    case 0x70:
        // A "same" polygon before any polygon was read draws nothing and is not treated as damage.
        if (!lastPoly) return true;
        switch (verb) {
        case 0: FramePoly(lastPoly); break;
        case 1: PaintPoly(lastPoly); break;
        case 2: ErasePoly(lastPoly); break;
        case 3: InvertPoly(lastPoly); break;
        case 4: FillPoly(lastPoly, pat); break;
        }
        break;
    case 0x80: {
        // The drawing calls need a region handle, so lastRgn goes into a temporary one and is
        // itself kept for later "same" opcodes.
        RgnHandle rgn = NewRgn();
        RgnSetFromPixman(rgn, &lastRgn);
        switch (verb) {
        case 0: FrameRgn(rgn); break;
        case 1: PaintRgn(rgn); break;
        case 2: EraseRgn(rgn); break;
        case 3: InvertRgn(rgn); break;
        case 4: FillRgn(rgn, pat); break;
        }
        DisposeRgn(rgn);
        break;
    }
    }
    return true;
}

// Reads and carries out one opcode. True means its data were consumed and the next can follow, and
// false ends the picture. Opcodes that are not drawn must still use up exactly their own data, or
// what follows would be read as garbage.
bool Player::Step()
{
    if (in.Left() < (version == 1 ? 1u : 2u)) return false;  // no end opcode: damaged
    uint16_t op = Op();
    if (in.failed) return false;
    auto pat8 = [&](Pattern &p) {
        for (auto &b : p.pat) b = in.U8();
    };
    switch (op) {
    case opNOP:
    case opHiliteMode:
    case opDefHilite:
    case 0x0017:
    case 0x0018:
    case 0x0019: return true;
    // Play needs this flag as well as a true result, because running out of data does not count as
    // a proper end.
    case opEndPic: done = true; return true;
    case opClip: {
        pixman_region32_t r;
        pixman_region32_init(&r);
        bool ok = ReadRgnMapped(&r);
        if (ok && draw) {
            RgnHandle rgn = NewRgn();
            RgnSetFromPixman(rgn, &r);
            // Cut to the clip found at the start, so a picture can narrow the caller's clip but
            // not draw outside it. It uses baseClip rather than the current clip, so a later clip
            // can widen again.
            SectRgn(rgn, baseClip, rgn);
            SetClip(rgn);
            DisposeRgn(rgn);
        }
        pixman_region32_fini(&r);
        Align();
        return ok;
    }
    case opBkPat: {
        Pattern p;
        pat8(p);
        if (draw) BackPat(&p);
        return !in.failed;
    }
    case opTxFont: {
        SInt16 f = in.S16();
        if (draw) TextFont(f);
        return !in.failed;
    }
    case opTxFace: {
        Style f = in.U8();
        // A single byte of data leaves version 2 at an odd offset.
        Align();
        if (draw) TextFace(f);
        return !in.failed;
    }
    case opTxMode: {
        SInt16 m = in.S16();
        if (draw) TextMode(m);
        return !in.failed;
    }
    case opSpExtra: in.U32(); return !in.failed;
    case opPnSize: {
        Point p = in.PointV();
        if (draw) PenSize(map.SizeH(p.h), map.SizeV(p.v));
        return !in.failed;
    }
    case opPnMode: {
        SInt16 m = in.S16();
        if (draw) PenMode(m);
        return !in.failed;
    }
    case opPnPat: {
        Pattern p;
        pat8(p);
        if (draw) PenPat(&p);
        return !in.failed;
    }
    // Kept here rather than in the port, because Shape passes it to each fill call.
    case opFillPat: pat8(fillPat); return !in.failed;
    case opOvSize: ovSize = in.PointV(); return !in.failed;
    // The horizontal offset comes first, unlike in points. With src.left 0 and dh 10, src.left
    // becomes 10, so picture position 10 now lands where 0 did.
    case opOrigin: {
        int16_t dh = in.S16(), dv = in.S16();
        // Later coordinates are in the moved system: shift the frame the other way.
        map.src.left = SInt16(map.src.left + dh);
        map.src.top = SInt16(map.src.top + dv);
        return !in.failed;
    }
    // Kept unscaled. Text scales it and sets it in the port each time it draws.
    case opTxSize: txSize = in.S16(); return !in.failed;
    case opFgColor:
    case opBkColor: {
        SInt32 c = SInt32(in.U32());
        if (draw) op == opFgColor ? ForeColor(c) : BackColor(c);
        return !in.failed;
    }
    case opTxRatio: return in.Skip(8);
    case opVersion:
        // A version opcode may also turn up inside the stream, with an operand as wide as that
        // version's opcodes. It does not change the version in use.
        if (version == 1) in.U8();
        else in.U16();
        return !in.failed;
    case opBkPixPat:
    case opPnPixPat:
    case opFillPixPat: {
        uint16_t type = in.U16();
        Pattern p;
        pat8(p);
        if (type == 2) {
            RGBColor c = in.Color();  // a dithered colour: use the colour as a solid pattern
            if (draw && op == opPnPixPat) {
                // The pen gets the colour as its foreground with a solid black pattern. For the
                // background and fill forms the colour is only read past.
                RGBForeColor(&c);
                PenPat(&qd.black);
            }
            return !in.failed;
        }
        if (type != 1) return false;
        // A pixel pattern: pixel map, colour table and data, drawn here with its one-bit form.
        in.U32();
        uint16_t rb = in.U16() & 0x3FFF;
        Rect bounds = in.RectV();
        // These skips cover the pixel map fields that Bits reads one by one, stopping at
        // pixelSize, which is checked below.
        in.Skip(2 + 2 + 4 + 4 + 4 + 2);
        int16_t pixelSize = in.S16();
        in.Skip(2 + 2 + 4 + 4 + 4);
        in.U32();
        in.U16();
        int16_t ctSize = in.S16();
        if (in.failed || ctSize < -1 || ctSize > 255) return false;
        // Eight bytes an entry: a value word and three colour words. A ctSize of -1 skips nothing.
        in.Skip(size_t(ctSize + 1) * 8);
        int32_t h = int32_t(bounds.bottom) - bounds.top;
        if (h < 0 || h > 64 || pixelSize <= 0 || pixelSize > 32) return false;
        for (int32_t y = 0; y < h; ++y) {
            // Rows under 8 bytes are stored unpacked. Others begin with their packed length, so
            // they can be stepped over without decoding.
            if (rb < 8) {
                in.Skip(rb);
            } else {
                size_t count = rb > 250 ? in.U16() : in.U8();
                in.Skip(count);
            }
        }
        Align();
        if (draw) {
            if (op == opPnPixPat) PenPat(&p);
            else if (op == opBkPixPat) BackPat(&p);
            else fillPat = p;
        }
        return !in.failed;
    }
    case opPnLocHFrac:
    case opChExtra: in.U16(); return !in.failed;
    case opRGBFgCol:
    case opRGBBkCol:
    case opHiliteColor:
    case opOpColor: {
        RGBColor c = in.Color();
        if (draw) {
            if (op == opRGBFgCol) RGBForeColor(&c);
            else if (op == opRGBBkCol) RGBBackColor(&c);
            else if (op == opOpColor) OpColor(&c);
            else HiliteColor(&c);
        }
        return !in.failed;
    }
    case opLine:
    case opLineFrom:
    case opShortLine:
    case opShortLineFrom: {
        Point from{0, 0};
        GetPen(&from);
        Point pfrom{0, 0}, pto{0, 0};
        bool haveFrom = op == opLine || op == opShortLine;
        if (haveFrom) pfrom = in.PointV();
        if (op == opLine || op == opLineFrom) {
            pto = in.PointV();
        } else {
            int8_t dh = int8_t(in.U8()), dv = int8_t(in.U8());
            Point base = haveFrom ? pfrom : textLoc;  // textLoc tracks the pen in picture units below
            // Point takes v first, while the two offsets are stored with h first.
            pto = Point{SInt16(base.v + dv), SInt16(base.h + dh)};
        }
        if (in.failed) return false;
        // Without a start of its own, the line continues from the last place in picture units.
        // Using that rather than the port's pen keeps rounding errors from adding up.
        if (!haveFrom) pfrom = textLoc;
        textLoc = pto;  // the pen's place in picture coordinates
        if (draw) {
            MoveTo(map.H16(pfrom.h), map.V16(pfrom.v));
            LineTo(map.H16(pto.h), map.V16(pto.v));
        }
        return true;
    }
    case opLongText: {
        textLoc = in.PointV();
        int n = in.U8();
        bool ok = !in.failed && ReadText(n);
        Align();
        return ok;
    }
    case opDHText:
    case opDVText: {
        // An unsigned offset, so text placed this way moves only right or down from the start of
        // the previous text.
        int d = in.U8();
        if (op == opDHText) textLoc.h = SInt16(textLoc.h + d);
        else textLoc.v = SInt16(textLoc.v + d);
        int n = in.U8();
        bool ok = !in.failed && ReadText(n);
        Align();
        return ok;
    }
    case opDHDVText: {
        int dh = in.U8(), dv = in.U8();
        textLoc.h = SInt16(textLoc.h + dh);
        textLoc.v = SInt16(textLoc.v + dv);
        int n = in.U8();
        bool ok = !in.failed && ReadText(n);
        Align();
        return ok;
    }
    case opFontName: {
        uint16_t len = in.U16();
        // The record needs at least a font ID of 2 bytes and a name length byte.
        if (len < 3 || len > in.Left()) return false;
        size_t end = in.Pos() + len;
        SInt16 oldID = in.S16();
        uint8_t nameLen = in.U8();
        Str255 name;
        // The name length is cut to what the record holds, so the copy stays inside the data. At
        // 255 at most it also fits the string.
        name[0] = uint8_t(std::min<size_t>(nameLen, end > in.Pos() ? end - in.Pos() : 0));
        std::memcpy(name + 1, in.Here(), name[0]);
        // Moves to the end given by the record, even if the name is shorter than the space left
        // for it.
        in.Skip(end - in.Pos());
        SInt16 num = 0;
        GetFNum(name, &num);
        // The name decides the font. The stored ID is used only when the lookup leaves num at 0.
        if (draw) TextFont(num ? num : oldID);
        Align();
        return !in.failed;
    }
    case opBitsRect:
    case opBitsRgn:
    case opPackBitsRect:
    case opPackBitsRgn:
    case opDirectBitsRect:
    case opDirectBitsRgn: return Bits(op);
    case opShortComment: in.U16(); return !in.failed;
    case opLongComment: {
        in.U16();
        uint16_t n = in.U16();
        // An odd length needs no padding here, because Op aligns before it reads the next opcode.
        return in.Skip(n);
    }
    case opHeader: return in.Skip(24);
    default: break;
    }
    if (op >= 0x0030 && op <= 0x008F) {
        uint16_t verb = op & 7;
        if (verb <= 4) return Shape(op);
        // Reserved forms: the same data as the shape, drawn as nothing.
        bool same = (op & 0x08) != 0;
        switch (op & 0xF0) {
        case 0x30:
        case 0x40:
        case 0x50: return same ? true : in.Skip(8);
        // An arc has an 8-byte rectangle and two angle words, 12 bytes in all, or just the angles
        // in the "same" form.
        case 0x60: return in.Skip(same ? 4 : 12);
        case 0x70:
        case 0x80: {
            if (same) return true;
            uint16_t size = in.U16();
            // The size counts its own word, which is already read. The test for 2 comes first so
            // the subtraction cannot go negative.
            return size >= 2 && in.Skip(size - 2u);
        }
        }
        return true;
    }
    // Reserved opcodes, by their documented lengths.
    if ((op >= 0x0024 && op <= 0x0027) || op == 0x002F || (op >= 0x0092 && op <= 0x0097) ||
        (op >= 0x009C && op <= 0x009F) || (op >= 0x00A2 && op <= 0x00AF) || op == opLineJustify || op == opGlyphState) {
        // These carry a length word that does not count itself.
        uint16_t n = in.U16();
        bool ok = in.Skip(n);
        Align();
        return ok;
    }
    if (op >= 0x00B0 && op <= 0x00CF) return true;
    if (op >= 0x00D0 && op <= 0x00FE) {
        uint32_t n = in.U32();
        return in.Skip(n);
    }
    // The high byte gives the number of data words, so 0x0C01 skips 12 * 2 = 24 bytes.
    if (version == 2 && op >= 0x0100 && op <= 0x7FFF) return in.Skip(size_t(op >> 8) * 2);
    if (version == 2 && op >= 0x8000 && op <= 0x80FF) return true;
    if (version == 2 && op >= 0x8100) {
        uint32_t n = in.U32();
        return in.Skip(n);
    }
    return false;
}

// Plays (or only reads) a picture; true when it read cleanly to its end.
bool Play(PicHandle pic, const Rect *dstRect, bool draw)
{
    if (!pic || !*pic) return false;
    Size size = GetHandleSize(reinterpret_cast<Handle>(pic));
    if (size < Size(sizeof(Picture)) + 2) return false;
    // A direct pointer into the handle's block, so the block must stay in place and alive until
    // playback ends.
    const uint8_t *data = reinterpret_cast<const uint8_t *>(*pic) + sizeof(Picture);
    Player p(data, size_t(size) - sizeof(Picture), draw);
    p.map.src = (*pic)->picFrame;
    // Without a destination the frame maps onto itself at scale 1, which is how PictureCheck runs.
    p.map.dst = dstRect ? *dstRect : (*pic)->picFrame;
    // An empty frame still gets an extent of 1, because Mapper divides by it.
    p.map.sw = std::max<int64_t>(1, int64_t(p.map.src.right) - p.map.src.left);
    p.map.sh = std::max<int64_t>(1, int64_t(p.map.src.bottom) - p.map.src.top);
    p.map.dw = int64_t(p.map.dst.right) - p.map.dst.left;
    p.map.dh = int64_t(p.map.dst.bottom) - p.map.dst.top;
    // Decided before the version is looked at, so an empty destination gives true whatever the
    // data hold.
    if (p.map.dw <= 0 || p.map.dh <= 0) return true;  // nothing to draw into
    // The version: 0x11 0x01 for version 1, 0x0011 0x02FF for version 2.
    const uint8_t *b = data;
    if (p.in.Left() >= 2 && b[0] == 0x11 && b[1] == 0x01) {
        p.version = 1;
        // The version opcode is consumed here, so Step starts with the opcode after it.
        p.in.Skip(2);
    } else if (p.in.Left() >= 4 && b[0] == 0x00 && b[1] == 0x11 && b[2] == 0x02 && b[3] == 0xFF) {
        p.version = 2;
        p.in.Skip(4);
    } else {
        return false;
    }

    GrafPtr port = CurrentPort();
    p.port = port;
    // The player starts from the picture's defaults and leaves the port as it found it.
    PenState pen;
    GetPenState(&pen);
    RGBColor fg = port->rgbFgColor, bg = port->rgbBkColor, op = port->rgbOpColor;
    SInt16 font = port->txFont, tsize = port->txSize, tmode = port->txMode;
    Style face = port->txFace;
    Pattern bkPat = port->bkPat;
    // Serves both as the copy to restore and as the limit for opClip, so it is disposed only after
    // the loop and the restore.
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    p.baseClip = savedClip;
    if (draw) {
        PenNormal();
        RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&black);
        RGBBackColor(&white);
        TextFont(0);
        TextSize(0);
        TextFace(normal);
        TextMode(srcOr);
        BackPat(&qd.white);
    }
    bool ok = true;
    // Every opcode consumes data, so the loop ends; the count only guards against waste.
    for (size_t steps = 0; ok && !p.done; ++steps) ok = p.Step();
    // Also reached when a step failed, so a damaged picture does not leave its pen, colours or
    // clip behind.
    if (draw) {
        SetPenState(&pen);
        RGBForeColor(&fg);
        RGBBackColor(&bg);
        OpColor(&op);
        TextFont(font);
        TextSize(tsize);
        TextFace(face);
        TextMode(tmode);
        BackPat(&bkPat);
        SetClip(savedClip);
    }
    DisposeRgn(savedClip);
    // Both are needed: done shows that the end opcode was reached, and ok that no step failed.
    return ok && p.done;
}

}  // namespace

// The result is dropped, so the caller is not told when a damaged picture stops partway.
void DrawPicture(PicHandle pic, const Rect *dstRect) { Play(pic, dstRect, true); }

// A trial run that parses the opcodes without drawing and turns the result into an error code.
OSErr PictureCheck(PicHandle pic) { return Play(pic, nullptr, false) ? noErr : paramErr; }
