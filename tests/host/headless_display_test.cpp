// The headless display: screen memory, injected events, PNG snapshots.
#include "host/headless_display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

TEST(HeadlessDisplay, ScreenEventsAndSnapshot)
{
    host::HeadlessDisplay d(40, 30);
    host::ScreenPixels s = d.Screen();
    ASSERT_EQ(s.width, 40);
    ASSERT_EQ(s.rowBytes, 160);
    s.pixels[41] = 0xFF0000;

    host::InputEvent e;
    EXPECT_FALSE(d.NextEvent(e, 0));
    host::InputEvent down;
    down.kind = host::InputEvent::MouseDown;
    down.button = 1;
    down.x = 5;
    down.y = 7;
    d.Inject(down);
    int x, y;
    uint32_t buttons;
    d.MouseState(x, y, buttons);
    EXPECT_EQ(buttons, 0u) << "state follows events as they are taken";
    ASSERT_TRUE(d.NextEvent(e, 0));
    d.MouseState(x, y, buttons);
    EXPECT_EQ(buttons, 1u);
    EXPECT_EQ(x, 5);

    d.Resize(50, 20);
    EXPECT_EQ(d.Screen().width, 40) << "old pixels stay until the event is taken";
    ASSERT_TRUE(d.NextEvent(e, 0));
    EXPECT_EQ(e.kind, host::InputEvent::Resized);
    EXPECT_EQ(d.Screen().width, 50);
    EXPECT_EQ(d.Screen().pixels[51], 0xFF0000u) << "contents kept";

    std::string path = std::string(NELVORA_BINARY_DIR) + "/headless_snapshot_test.png";
    ASSERT_TRUE(d.Snapshot(path));
    std::ifstream f(path, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::remove(path.c_str());
    EXPECT_FALSE(d.Snapshot("/nonexistent-folder/x.png"));
}
