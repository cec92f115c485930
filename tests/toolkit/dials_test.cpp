// The dials, the dial pointer and needle, and the kite and arrow outlines,
// pinned by their pixels on an offscreen world.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/support/white_world.h"
#include "toolbox/gworld.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colortable.h"
#include "toolkit/shapes.h"

namespace {

// Left, top, right, bottom, all inclusive.
std::string Box(int l, int t, int r, int b)
{
    return std::to_string(l) + "," + std::to_string(t) + " - " + std::to_string(r) + "," + std::to_string(b);
}

class Dials : public WhiteWorldTest<200, 160> {
protected:
    // The colour table entry as a pixel.
    static uint32_t Entry(SInt16 i)
    {
        RGBColor c;
        GetColorEntry(&c, i);
        return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
    }
    // Inclusive bounds of everything that is not white, as text.
    std::string Ink() const
    {
        int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
        for (int v = 0; v < kHeight; v++)
            for (int h = 0; h < kWidth; h++)
                if (Pixel(h, v) != 0xFFFFFF) {
                    l = std::min(l, h);
                    r = std::max(r, h);
                    t = std::min(t, v);
                    b = std::max(b, v);
                }
        return Box(l, t, r, b);
    }
};

TEST_F(Dials, KiteAndArrowOutlines)
{
    const struct {
        const char *name;
        void (*draw)();
        std::string ink;
    } cases[] = {
        // Side points a third of the segment out, turned by 90 degrees.
        {"kite east", [] { DrawKite(10, 30, 40, 30); }, Box(10, 20, 40, 40)},
        {"kite south", [] { DrawKite(30, 10, 30, 40); }, Box(20, 10, 40, 40)},
        // Tip at the second point, base a third back, half-width a ninth.
        {"arrow east", [] { DrawArrow(10, 30, 46, 30); }, Box(34, 26, 46, 34)},
        {"arrow west", [] { DrawArrow(46, 30, 10, 30); }, Box(10, 26, 22, 34)},
        {"arrow north", [] { DrawArrow(30, 50, 30, 14); }, Box(26, 14, 34, 26)},
    };
    for (const auto &c : cases) {
        Clear();
        c.draw();
        EXPECT_EQ(Ink(), c.ink) << c.name;
    }
    // The arrow's tip and both base corners are drawn; its shaft is not.
    Clear();
    DrawArrow(10, 30, 46, 30);
    EXPECT_NE(Pixel(46, 30), 0xFFFFFFu);
    EXPECT_NE(Pixel(34, 26), 0xFFFFFFu);
    EXPECT_NE(Pixel(34, 34), 0xFFFFFFu);
    EXPECT_EQ(Pixel(20, 30), 0xFFFFFFu);
}

TEST_F(Dials, HourDialFaces)
{
    const SInt16 h = 80, v = 70;
    for (SInt16 mode : {1, 2, 3}) {
        Clear();
        DrawHourDial(h, v, mode);
        // The box: (h - 61, v - 49) to (h + 61, v + 65), framed, on entry 6.
        EXPECT_EQ(Ink(), Box(h - 61, v - 49, h + 60, v + 64)) << mode;
        EXPECT_EQ(Pixel(h - 61, v), 0u) << mode;
        EXPECT_EQ(Pixel(h - 56, v + 60), Entry(6)) << mode;
        // The ring (entry 1) and the inner disc (entry 9), a tick in entry 63.
        EXPECT_EQ(Pixel(h - 33, v - 10), Entry(1)) << mode;
        EXPECT_EQ(Pixel(h + 10, v), Entry(9)) << mode;
        EXPECT_EQ(Pixel(h, v - 22), Entry(63)) << mode;
        EXPECT_EQ(Pixel(h + 22, v), Entry(63)) << mode;
        EXPECT_EQ(Pixel(h + 16, v + 16), Entry(63)) << mode;
        // The degree face has the wider ring.
        EXPECT_EQ(Pixel(h - 44, v), mode > 2 ? Entry(1) : Entry(6)) << mode;
    }
}

TEST_F(Dials, DegreeDialFace)
{
    const SInt16 h = 80, v = 70;
    DrawDegreeDial(h, v);
    EXPECT_EQ(Ink(), Box(h - 49, v - 48, h + 48, v + 62));
    EXPECT_EQ(Pixel(h - 30, v - 10), Entry(1));
    EXPECT_EQ(Pixel(h - 42, v), Entry(6));  // outside the ring of 41
    EXPECT_EQ(Pixel(h - 10, v), Entry(9));
    // Ticks only on the right half: 0 at (21..23, 0), 90 at (0, -22..-24).
    EXPECT_EQ(Pixel(h + 22, v), Entry(63));
    EXPECT_EQ(Pixel(h, v - 23), Entry(63));
    EXPECT_EQ(Pixel(h - 22, v), Entry(9));
}

TEST_F(Dials, PointerAndNeedleFollowTheirAngle)
{
    const SInt16 h = 100, v = 80;
    // Pointer east (0): black head toward the angle, white tail behind, on a
    // disc of entry 9 of radius 18.
    DrawDialPointer(0, h, v);
    EXPECT_EQ(Pixel(h + 10, v), 0u);
    EXPECT_EQ(Pixel(h - 12, v), Entry(1));
    EXPECT_EQ(Pixel(h, v + 15), Entry(9));
    EXPECT_EQ(Pixel(h, v + 20), 0xFFFFFFu);
    // The tip reaches radius 20, but beyond the disc only its white frame.
    EXPECT_EQ(Ink(), Box(h - 18, v - 18, h + 18, v + 18));
    // Pointer north (900 tenths): screen up.
    Clear();
    DrawDialPointer(900, h, v);
    EXPECT_EQ(Pixel(h, v - 10), 0u);
    EXPECT_EQ(Pixel(h, v + 12), Entry(1));

    // Needle at 90 degrees (millidegrees): a line 40 long with its head
    // between 28 and 40 out.
    Clear();
    DrawDialNeedle(h, v, 90000);
    EXPECT_EQ(Ink(), Box(h - 6, v - 40, h + 6, v));
    EXPECT_EQ(Pixel(h, v - 20), 0u);
    EXPECT_EQ(Pixel(h + 3, v - 30), 0u);
    Clear();
    DrawDialNeedle(h, v, -90000);
    EXPECT_EQ(Ink(), Box(h - 6, v, h + 6, v + 40));
    // The marker: the same with its own length and a smaller head.
    Clear();
    DrawTriangleMarker(h, v, 30, 0);
    EXPECT_EQ(Ink(), Box(h, v - 3, h + 30, v + 3));
}

}  // namespace
