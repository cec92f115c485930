// CopyBits between worlds (stretching, modes, masks) and ScrollRect.
#include "qd_test_support.h"

using CopyBitsTest = QDWorld;

TEST_F(CopyBitsTest, WorldsHandOutTheirPixelsWithTrueRowBytes)
{
    GWorldPtr w = nullptr;
    Rect r{0, 0, 3, 5};
    ASSERT_EQ(NewGWorld(&w, 0, &r, nullptr, nullptr, 0), noErr);
    PixMapHandle pm = GetGWorldPixMap(w);
    EXPECT_TRUE(LockPixels(pm));
    EXPECT_EQ(GetPixRowBytes(pm), 20);
    EXPECT_EQ((*pm)->pixelSize, 32);
    // A pixel written by hand reads back through QuickDraw and the other way round.
    uint32_t *row1 = reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm) + GetPixRowBytes(pm));
    row1[2] = 0x123456;
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);
    SetGWorld(w, nullptr);
    RGBColor c;
    GetCPixel(2, 1, &c);
    EXPECT_EQ(c.red >> 8, 0x12);
    EXPECT_EQ(c.blue >> 8, 0x56);
    RGBColor green{0, 0xFFFF, 0};
    SetCPixel(4, 2, &green);
    uint32_t *row2 = reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm) + 2 * GetPixRowBytes(pm));
    EXPECT_EQ(row2[4] & 0xFFFFFF, 0x00FF00u);
    SetGWorld(saved, dev);
    UnlockPixels(pm);
    DisposeGWorld(w);

    Rect bad{0, 0, 0, 10};
    EXPECT_EQ(NewGWorld(&w, 32, &bad, nullptr, nullptr, 0), paramErr);
    EXPECT_EQ(w, nullptr);
}

TEST_F(CopyBitsTest, StretchesClipsAndMasks)
{
    GWorldPtr src = nullptr;
    Rect sr{0, 0, 2, 2};
    ASSERT_EQ(NewGWorld(&src, 32, &sr, nullptr, nullptr, 0), noErr);
    PixMapHandle spm = GetGWorldPixMap(src);
    auto put = [&](int h, int v, uint32_t p) {
        reinterpret_cast<uint32_t *>(GetPixBaseAddr(spm) + v * GetPixRowBytes(spm))[h] = p;
    };
    put(0, 0, 0xFF0000);
    put(1, 0, 0x00FF00);
    put(0, 1, 0x0000FF);
    put(1, 1, 0x000000);
    const BitMap *sb = reinterpret_cast<const BitMap *>(*spm);
    const BitMap *db = GetPortBitMapForCopyBits(world_);
    Rect dr{10, 10, 14, 16};  // 2x2 onto 6 wide, 4 high
    CopyBits(sb, db, &sr, &dr, srcCopy, nullptr);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(12, 11), 0xFF0000u);
    EXPECT_EQ(Pixel(13, 11), 0x00FF00u);
    EXPECT_EQ(Pixel(15, 13), 0x000000u);
    EXPECT_EQ(Pixel(10, 12), 0x0000FFu);
    EXPECT_EQ(Pixel(16, 10), 0xFFFFFFu);
    EXPECT_EQ(CountInk(), 24);

    // Shrinking takes the pixel under each destination pixel's centre.
    Clear();
    Rect one{20, 20, 21, 21};
    CopyBits(sb, db, &sr, &one, srcCopy, nullptr);
    EXPECT_EQ(Pixel(20, 20), 0x000000u);

    // The mask region and the port's clip both limit the copy.
    Clear();
    RgnHandle mask = NewRgn();
    SetRectRgn(mask, 10, 10, 13, 12);
    CopyBits(sb, db, &sr, &dr, srcCopy, mask);
    EXPECT_EQ(CountInk(), 6);
    Clear();
    Rect clip{0, 0, 11, 64};
    ClipRect(&clip);
    CopyBits(sb, db, &sr, &dr, srcCopy, nullptr);
    EXPECT_EQ(CountInk(), 6);
    Rect wide{-32767, -32767, 32767, 32767};
    ClipRect(&wide);

    // srcOr leaves the destination where the source is white (paper).
    Clear();
    put(1, 1, 0xFFFFFF);
    RGBColor grey{0x8080, 0x8080, 0x8080};
    RGBForeColor(&grey);
    PaintRect(&dr);
    CopyBits(sb, db, &sr, &dr, srcOr, nullptr);
    EXPECT_EQ(Pixel(15, 13), 0x808080u);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    CopyBits(sb, db, &sr, &dr, transparent, nullptr);  // back colour (white) is see-through
    EXPECT_EQ(Pixel(15, 13), 0x808080u);
    DisposeRgn(mask);
    DisposeGWorld(src);
}

// Every copy lands where the nearest-pixel rule says: the source pixel under
// each destination pixel's centre, nothing where that falls outside the
// source, whether the widths match (rows copied whole) or not.
TEST_F(CopyBitsTest, CopiesMatchTheNearestPixelRuleAtTheSourceEdges)
{
    GWorldPtr src = nullptr;
    Rect sbounds{0, 0, 5, 7};
    ASSERT_EQ(NewGWorld(&src, 32, &sbounds, nullptr, nullptr, 0), noErr);
    PixMapHandle spm = GetGWorldPixMap(src);
    auto at = [&](int h, int v) -> uint32_t & {
        return reinterpret_cast<uint32_t *>(GetPixBaseAddr(spm) + v * GetPixRowBytes(spm))[h];
    };
    for (int v = 0; v < 5; ++v)
        for (int h = 0; h < 7; ++h) at(h, v) = uint32_t(0x101000 * (v + 1) + 0x11 * (h + 1));
    const BitMap *sb = reinterpret_cast<const BitMap *>(*spm);
    const BitMap *db = GetPortBitMapForCopyBits(world_);
    struct Case {
        Rect s, d;
        SInt16 mode;
    };
    const Case cases[] = {
        {{0, 0, 5, 7}, {3, 4, 8, 11}, srcCopy},         // the whole source, unscaled
        {{-2, -3, 4, 9}, {60, -1, 66, 11}, srcCopy},    // past every source edge and off the world's
        {{1, 2, 4, 5}, {10, 10, 19, 13}, srcCopy},      // same width, three times the height
        {{-1, 2, 3, 9}, {20, 20, 24, 27}, notSrcCopy},  // unscaled in another mode
        {{0, 0, 5, 7}, {30, 30, 40, 37}, srcCopy},      // stretched both ways
    };
    for (const Case &c : cases) {
        Clear();
        CopyBits(sb, db, &c.s, &c.d, c.mode, nullptr);
        const int sw = c.s.right - c.s.left, sh = c.s.bottom - c.s.top;
        const int dw = c.d.right - c.d.left, dh = c.d.bottom - c.d.top;
        for (int v = 0; v < 64; ++v)
            for (int h = 0; h < 64; ++h) {
                uint32_t want = 0xFFFFFF;
                if (h >= c.d.left && h < c.d.right && v >= c.d.top && v < c.d.bottom) {
                    const int sx = c.s.left + (2 * (h - c.d.left) + 1) * sw / (2 * dw);
                    const int sy = c.s.top + (2 * (v - c.d.top) + 1) * sh / (2 * dh);
                    if (sx >= 0 && sx < 7 && sy >= 0 && sy < 5)
                        want = c.mode == srcCopy ? at(sx, sy) : at(sx, sy) ^ 0xFFFFFF;
                }
                ASSERT_EQ(Pixel(h, v), want) << "to " << c.d.left << "," << c.d.top << " at " << h << "," << v;
            }
    }
    DisposeGWorld(src);

    // Within one world an unscaled copy reads the rows as they were.
    Clear();
    Rect a{0, 0, 4, 4};
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    PaintRect(&a);
    Rect from{0, 0, 6, 6}, to{2, 2, 8, 8};
    const BitMap *wb = GetPortBitMapForCopyBits(world_);
    CopyBits(wb, wb, &from, &to, srcCopy, nullptr);
    EXPECT_EQ(CountInk(), 12 + 16);  // the square outside the target, and its copy
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(6, 6), 0xFFFFFFu);
}

TEST_F(CopyBitsTest, ScrollRectMovesPixelsAndReportsTheUncoveredPart)
{
    for (int v = 0; v < 10; ++v) {
        RGBColor c{UInt16(v * 0x1000), 0, 0};
        SetCPixel(5, SInt16(v), &c);
    }
    Rect r{0, 0, 10, 10};
    RgnHandle update = NewRgn();
    ScrollRect(&r, 2, 3, update);
    EXPECT_EQ(Pixel(7, 3), 0x000000u);  // (5, 0) moved to (7, 3)
    EXPECT_EQ(Pixel(7, 9), 0x600000u);  // (5, 6) moved to (7, 9)
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);  // uncovered or moved away
    EXPECT_EQ(Pixel(5, 1), 0xFFFFFFu);  // the strip at the top was erased
    EXPECT_TRUE(PtInRgn(Point{1, 5}, update));
    EXPECT_TRUE(PtInRgn(Point{5, 0}, update));
    EXPECT_FALSE(PtInRgn(Point{5, 5}, update));
    EXPECT_EQ((*update)->rgnBBox.bottom, 10);
    DisposeRgn(update);
}

TEST_F(CopyBitsTest, OriginsMapLocalToGlobalAndMoveDrawing)
{
    SetOrigin(100, 50);
    Rect r{50, 100, 52, 102};
    PaintRect(&r);
    EXPECT_EQ(Pixel(0, 0), 0u);
    EXPECT_EQ(CountInk(), 4);
    Point p{51, 101};
    LocalToGlobal(&p);
    EXPECT_EQ(p.h, 1);
    EXPECT_EQ(p.v, 1);
    GlobalToLocal(&p);
    EXPECT_EQ(p.h, 101);
    SetOrigin(0, 0);
}
