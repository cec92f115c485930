// Version-2 picture data: the big-endian byte stream that picture handles and
// PICT files carry, with the readers and writers the recorder and the player share.
#pragma once

#include "toolbox/quickdraw_internal.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pict {

// Opcodes of version-2 pictures used by the recorder and the player.
enum : uint16_t {
    // The values are written and read as 16-bit words in version 2. Version 1 uses the same
    // numbers as single bytes.
    opNOP = 0x0000,
    opClip = 0x0001,
    opBkPat = 0x0002,
    opTxFont = 0x0003,
    opTxFace = 0x0004,
    opTxMode = 0x0005,
    opSpExtra = 0x0006,
    opPnSize = 0x0007,
    opPnMode = 0x0008,
    opPnPat = 0x0009,
    opFillPat = 0x000A,
    opOvSize = 0x000B,
    opOrigin = 0x000C,
    opTxSize = 0x000D,
    opFgColor = 0x000E,
    opBkColor = 0x000F,
    opTxRatio = 0x0010,
    opVersion = 0x0011,
    opBkPixPat = 0x0012,
    opPnPixPat = 0x0013,
    opFillPixPat = 0x0014,
    opPnLocHFrac = 0x0015,
    opChExtra = 0x0016,
    opRGBFgCol = 0x001A,
    opRGBBkCol = 0x001B,
    opHiliteMode = 0x001C,
    opHiliteColor = 0x001D,
    opDefHilite = 0x001E,
    opOpColor = 0x001F,
    opLine = 0x0020,
    opLineFrom = 0x0021,
    // The short line forms give the end point as two signed byte offsets, horizontal first,
    // instead of a full point.
    opShortLine = 0x0022,
    opShortLineFrom = 0x0023,
    opLongText = 0x0028,
    // The offsets of these three are unsigned bytes added to the start of the previous text, not
    // to its end.
    opDHText = 0x0029,
    opDVText = 0x002A,
    opDHDVText = 0x002B,
    opFontName = 0x002C,
    opLineJustify = 0x002D,
    opGlyphState = 0x002E,
    // In the shape opcodes the low three bits pick the verb (0 frame, 1 paint, 2 erase, 3 invert,
    // 4 fill) and bit 3 means the previous shape again. So 0x31 paints a new rectangle and 0x39
    // paints the last one.
    opFrameRect = 0x0030,
    opFrameSameRect = 0x0038,
    opFrameRRect = 0x0040,
    opFrameSameRRect = 0x0048,
    opFrameOval = 0x0050,
    opFrameSameOval = 0x0058,
    opFrameArc = 0x0060,
    opFrameSameArc = 0x0068,
    opFramePoly = 0x0070,
    opFrameSamePoly = 0x0078,
    opFrameRgn = 0x0080,
    opFrameSameRgn = 0x0088,
    opBitsRect = 0x0090,
    opBitsRgn = 0x0091,
    opPackBitsRect = 0x0098,
    opPackBitsRgn = 0x0099,
    opDirectBitsRect = 0x009A,
    opDirectBitsRgn = 0x009B,
    opShortComment = 0x00A0,
    opLongComment = 0x00A1,
    opEndPic = 0x00FF,
    opHeader = 0x0C00,
};

// Collects big-endian picture data in a growing buffer that callers may also read directly through
// bytes.
class Writer {
public:
    std::vector<uint8_t> bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v)
    {
        bytes.push_back(uint8_t(v >> 8));
        bytes.push_back(uint8_t(v));
    }
    // Values outside 16 bits are clamped rather than wrapped, so 40000 is stored as 32767.
    void S16(int32_t v) { U16(uint16_t(int16_t(std::clamp<int32_t>(v, -32768, 32767)))); }
    void U32(uint32_t v)
    {
        U16(uint16_t(v >> 16));
        U16(uint16_t(v));
    }
    void RectV(const Rect &r)
    {
        S16(r.top);
        S16(r.left);
        S16(r.bottom);
        S16(r.right);
    }
    // Takes h first but stores v first, the order PointV of the reader expects.
    void PointV(int32_t h, int32_t v)
    {
        S16(v);
        S16(h);
    }
    void Color(const RGBColor &c)
    {
        U16(c.red);
        U16(c.green);
        U16(c.blue);
    }
    void Bytes(const void *p, size_t n)
    {
        const uint8_t *b = static_cast<const uint8_t *>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    // Pads to an even length counted from the start of this buffer, so the buffer itself has to
    // begin at an even place in the stream.
    void Align()
    {
        if (bytes.size() & 1) bytes.push_back(0);
    }
};

// A reader that never reads past its end: a read beyond it sets failed and returns 0.
class Reader {
public:
    Reader(const uint8_t *data, size_t size) : p_(data), size_(size) {}
    // Stays set once a read fails, because no method clears it. Callers can therefore read several
    // fields and test it once.
    bool failed = false;
    size_t Pos() const { return pos_; }
    // Cannot wrap below zero, because no method moves pos_ beyond size_.
    size_t Left() const { return size_ - pos_; }
    // A skip that is too long moves to the end as well as failing, so loops that watch the
    // position still stop.
    bool Skip(size_t n)
    {
        if (n > Left()) {
            failed = true;
            pos_ = size_;
            return false;
        }
        pos_ += n;
        return true;
    }
    uint8_t U8()
    {
        if (Left() < 1) {
            failed = true;
            return 0;
        }
        return p_[pos_++];
    }
    uint16_t U16()
    {
        // The high byte is read in its own statement because the order of two calls within one
        // expression is not fixed.
        uint16_t hi = U8();
        return uint16_t((hi << 8) | U8());
    }
    int16_t S16() { return int16_t(U16()); }
    uint32_t U32()
    {
        uint32_t hi = U16();
        return (hi << 16) | U16();
    }
    Rect RectV()
    {
        Rect r;
        r.top = S16();
        r.left = S16();
        r.bottom = S16();
        r.right = S16();
        return r;
    }
    Point PointV()
    {
        Point p;
        p.v = S16();
        p.h = S16();
        return p;
    }
    RGBColor Color()
    {
        RGBColor c;
        c.red = U16();
        c.green = U16();
        c.blue = U16();
        return c;
    }
    // Points into the caller's data, which the reader does not own. Only Left() bytes may be read
    // from it, and reading them does not advance the position.
    const uint8_t *Here() const { return p_ + pos_; }
    // Skips one byte when the distance from origin is odd. At the very end of the data that skip
    // fails.
    void AlignWord(size_t origin)
    {
        if ((pos_ - origin) & 1) Skip(1);
    }

private:
    const uint8_t *p_;
    size_t size_;
    size_t pos_ = 0;
};

// PackBits: unpacks one row of n bytes; false when the data are damaged.
bool UnpackBits(Reader &in, size_t packedLength, uint8_t *out, size_t n);
void PackBits(const uint8_t *row, size_t n, Writer &out);

// Regions in picture form (size, box, inversion points).
void WriteRegion(Writer &w, pixman_region32_t *r);
bool ReadRegion(Reader &in, pixman_region32_t *r);

}  // namespace pict
