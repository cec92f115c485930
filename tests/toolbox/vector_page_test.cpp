// Vector pages: what a port draws while it has one goes onto a cairo context
// as paths and glyphs, clipped as the port clips and in drawing order, and
// what has no vector form arrives as the pixels it left. The context here is
// an image four times the port's resolution, so shapes drawn as vectors show
// edges finer than the port's pixels.
#include "toolbox/quickdraw_internal.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>

namespace {

constexpr int kW = 64, kH = 48, kZoom = 4;

class VectorPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGraf();
        GetPort(&saved_);
        Rect r{0, 0, kH, kW};
        ASSERT_EQ(NewGWorld(&world_, 32, &r, nullptr, nullptr, 0), noErr);
        SetPort(reinterpret_cast<GrafPtr>(world_));
        PenNormal();
        ForeColor(blackColor);
        BackColor(whiteColor);
        EraseRect(&r);
        page_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW * kZoom, kH * kZoom);
        cairo_t *cr = cairo_create(page_);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, kZoom, kZoom);
        VectorPageBegin(reinterpret_cast<GrafPtr>(world_), cr);
        cairo_destroy(cr);
    }
    void TearDown() override
    {
        VectorPageEnd(reinterpret_cast<GrafPtr>(world_));
        SetPort(saved_);
        DisposeGWorld(world_);
        cairo_surface_destroy(page_);
    }
    // Ends the page and reads a pixel of it (page coordinates).
    uint32_t PagePixel(int x, int y)
    {
        VectorPageEnd(reinterpret_cast<GrafPtr>(world_));
        cairo_surface_flush(page_);
        const unsigned char *d = cairo_image_surface_get_data(page_);
        return *reinterpret_cast<const uint32_t *>(d + y * cairo_image_surface_get_stride(page_) + x * 4) & 0xFFFFFF;
    }
    bool Ink(int x, int y) { return PagePixel(x, y) != 0xFFFFFF; }

    GrafPtr saved_ = nullptr;
    GWorldPtr world_ = nullptr;
    cairo_surface_t *page_ = nullptr;
};

TEST_F(VectorPage, AnOvalIsSmoothAtThePagesResolution)
{
    Rect r{8, 8, 24, 24};
    PaintOval(&r);
    EXPECT_EQ(PagePixel(16 * kZoom, 16 * kZoom), 0x000000u);
    // The port's corner pixel (8, 8) lies outside the circle; at four times the
    // resolution the disc's edge passes between its sub-pixels.
    EXPECT_FALSE(Ink(8 * kZoom + 1, 8 * kZoom + 1));
    EXPECT_TRUE(Ink(16 * kZoom, 8 * kZoom + 1));
}

TEST_F(VectorPage, FramesLinesAndClipsFollowThePenAndThePort)
{
    Rect clip{0, 0, kH, 40};
    ClipRect(&clip);
    PenSize(2, 2);
    Rect box{4, 4, 20, 20};
    FrameRect(&box);
    MoveTo(22, 30);
    LineTo(60, 30);
    EXPECT_TRUE(Ink(4 * kZoom + 1, 10 * kZoom));   // left side, 2 pixels wide
    EXPECT_FALSE(Ink(6 * kZoom + 1, 10 * kZoom));  // inside the frame
    EXPECT_TRUE(Ink(30 * kZoom, 31 * kZoom));      // the line, pen hanging below
    EXPECT_FALSE(Ink(30 * kZoom, 32 * kZoom + 1));
    EXPECT_FALSE(Ink(45 * kZoom, 30 * kZoom + 2));  // clipped at 40
}

TEST_F(VectorPage, PatternsColoursAndDrawingOrderAreKept)
{
    Rect all{0, 0, kH, kW};
    RGBColor blue{0, 0, 0xFFFF};
    RGBForeColor(&blue);
    PaintRect(&all);
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect stripe{10, 10, 20, 30};
    PaintRect(&stripe);
    ForeColor(blackColor);
    PenPat(&qd.gray);
    Rect dotted{30, 0, 31, kW};
    PaintRect(&dotted);
    EXPECT_EQ(PagePixel(5 * kZoom, 5 * kZoom), 0x0000FFu);
    EXPECT_EQ(PagePixel(15 * kZoom, 15 * kZoom), 0xFF0000u);
    // The gray pattern alternates black and the back colour along the row.
    const uint32_t a = PagePixel(10 * kZoom + 1, 30 * kZoom + 1), b = PagePixel(11 * kZoom + 1, 30 * kZoom + 1);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == 0 && b == 0xFFFFFF) || (a == 0xFFFFFF && b == 0));
}

TEST_F(VectorPage, TextIsDrawnAsGlyphs)
{
    TextFont(3);
    TextSize(24);
    MoveTo(4, 30);
    DrawString(reinterpret_cast<const unsigned char *>("\x02HI"));
    bool ink = false;
    for (int y = 12 * kZoom; y < 30 * kZoom && !ink; ++y)
        for (int x = 4 * kZoom; x < 30 * kZoom && !ink; ++x) ink = Ink(x, y);
    EXPECT_TRUE(ink);
    EXPECT_FALSE(Ink(50 * kZoom, 20 * kZoom));
}

TEST_F(VectorPage, PixelCopiesAndInvertingArriveAsPixels)
{
    Rect black{0, 0, 8, 8};
    PaintRect(&black);
    // A copy of that black square further right, then an inverted band.
    Rect to{0, 40, 8, 48};
    CopyBits(GetPortBitMapForCopyBits(reinterpret_cast<GrafPtr>(world_)),
             GetPortBitMapForCopyBits(reinterpret_cast<GrafPtr>(world_)), &black, &to, srcCopy, nullptr);
    Rect band{20, 0, 24, kW};
    InvertRect(&band);
    EXPECT_EQ(PagePixel(44 * kZoom, 4 * kZoom), 0x000000u);
    EXPECT_EQ(PagePixel(30 * kZoom, 22 * kZoom), 0x000000u);  // white inverted
    EXPECT_EQ(PagePixel(30 * kZoom, 10 * kZoom), 0xFFFFFFu);
}

}  // namespace
