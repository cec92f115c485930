// The screen: ports on the host display, dirty rectangles and presenting.
#include "host/headless_display.h"
#include "toolbox/devices.h"

#include <gtest/gtest.h>

TEST(Devices, ScreenPortsDrawOntoTheHostScreenAndPresent)
{
    host::HeadlessDisplay display(200, 100);
    SetHostDisplay(&display);
    InitGraf(&qd.thePort);
    GDHandle dev = GetMainDevice();
    EXPECT_EQ((*dev)->gdRect.right, 200);
    EXPECT_EQ((**(*dev)->gdPMap).pixelSize, 32);
    EXPECT_EQ(qd.screenBits.bounds.bottom, 100);
    EXPECT_EQ((*LMGetGrayRgn())->rgnBBox.top, LMGetMBarHeight());

    // A window-like port placed at (50, 30) on the screen, clipped to its visRgn.
    GrafPort port;
    OpenCPort(&port);
    PortSize(40, 20);
    MovePortTo(50, 30);
    Rect local{0, 0, 20, 40};
    RectRgn(port.visRgn, &local);
    OffsetRgn(port.visRgn, 0, 0);
    Rect all{-10, -10, 50, 50};
    PaintRect(&all);
    host::ScreenPixels s = display.Screen();
    EXPECT_EQ(s.pixels[30 * 200 + 50] & 0xFFFFFF, 0u);
    EXPECT_EQ(s.pixels[29 * 200 + 50] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(s.pixels[49 * 200 + 89] & 0xFFFFFF, 0u);
    EXPECT_EQ(s.pixels[50 * 200 + 90] & 0xFFFFFF, 0xFFFFFFu);
    Point p{0, 0};
    LocalToGlobal(&p);
    EXPECT_EQ(p.h, 50);
    EXPECT_EQ(p.v, 30);
    PresentScreen();
    EXPECT_EQ(display.PresentCount(), 1);
    EXPECT_EQ(display.LastPresented().left, 50);
    EXPECT_EQ(display.LastPresented().bottom, 50);
    PresentScreen();
    EXPECT_EQ(display.PresentCount(), 1) << "nothing new to show";

    // The screen grows: ports on it follow the new pixels.
    display.Resize(300, 150);
    host::InputEvent e;
    ASSERT_TRUE(display.NextEvent(e, 0));
    ScreenResized();
    EXPECT_EQ(qd.screenBits.bounds.right, 300);
    Rect dot{0, 0, 1, 1};
    PaintRect(&dot);
    EXPECT_EQ(display.Screen().pixels[30 * 300 + 50] & 0xFFFFFF, 0u);
    CloseCPort(&port);
    SetHostDisplay(nullptr);
}
