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

TEST_F(CopyBitsTest, ScrollRectMovesPixelsAndReportsTheUncoveredPart)
{
    for (int v = 0; v < 10; ++v) {
        RGBColor c{UInt16(v * 0x1000), 0, 0};
        SetCPixel(5, SInt16(v), &c);
    }
    Rect r{0, 0, 10, 10};
    RgnHandle update = NewRgn();
    ScrollRect(&r, 2, 3, update);
    EXPECT_EQ(Pixel(7, 3), 0x000000u);   // (5, 0) moved to (7, 3)
    EXPECT_EQ(Pixel(7, 9), 0x600000u);   // (5, 6) moved to (7, 9)
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);   // uncovered or moved away
    EXPECT_EQ(Pixel(5, 1), 0xFFFFFFu);   // the strip at the top was erased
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
