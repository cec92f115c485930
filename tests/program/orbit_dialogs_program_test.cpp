// The orbit dialogs in the running program (headless screen), driven by the
// clicks and keys a user gives them: Delete All undone by Cancel and kept by
// OK, an asteroid found in the asteroid file and added, and a nested
// dialog's OK undone by the outer dialog's Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/main_program.h"
#include "engine/orbit_table.h"
#include "host/headless_display.h"
#include "panels/current_objects_dialog.h"
#include "panels/orbit_display_dialog.h"
#include "tests/support/program_start.h"
#include "toolbox/devices.h"
#include "toolbox/qdglobals.h"

namespace {

host::HeadlessDisplay *gDisplay = nullptr;

class OrbitDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gDisplay = StartProgramHeadless(1280, 900, "orbit_dialogs");
        ASSERT_NE(gDisplay, nullptr);
        for (int i = 0; i < 20; ++i) MainEventLoopOnce();
    }
    void SetUp() override { SetDefaultOrbitTable(); }

    // Where a dialog of this size opens: centred as ShowCenteredWindow does.
    static Point Origin(int width, int height)
    {
        const Rect &s = qd.screenBits.bounds;
        const int m = LMGetMBarHeight();
        int top = ((s.bottom - s.top) - m) / 2 - height / 2 + m + 10;
        if (top > 90) top -= 40;
        return Point{SInt16(top), SInt16(((s.right - s.left) - width) / 2)};
    }
    // A click at (v, h) of a dialog whose content starts at `origin`.
    static void Click(Point origin, int v, int h)
    {
        host::InputEvent e;
        e.x = origin.h + h;
        e.y = origin.v + v;
        e.button = 1;
        e.kind = host::InputEvent::MouseMove;
        gDisplay->Inject(e);
        e.kind = host::InputEvent::MouseDown;
        gDisplay->Inject(e);
        e.kind = host::InputEvent::MouseUp;
        gDisplay->Inject(e);
    }
    static void Key(uint32_t key)
    {
        host::InputEvent e;
        e.key = key;
        e.text = key;
        e.kind = host::InputEvent::KeyDown;
        gDisplay->Inject(e);
        e.kind = host::InputEvent::KeyUp;
        gDisplay->Inject(e);
    }
    static void Type(const char *text)
    {
        for (const char *c = text; *c; ++c) Key(uint32_t(*c));
    }
    static std::vector<uint8_t> TableBytes()
    {
        std::vector<uint8_t> bytes(size_t(ORBIT_TABLE_SIZE) * ORBIT_RECORD_SIZE);
        bytes.resize(size_t(WriteAscomTable(bytes.data(), bytes.size())) * ORBIT_RECORD_SIZE);
        return bytes;
    }
};

constexpr int kCurrentTypes = ORBIT_COMET | ORBIT_ASTEROID | ORBIT_GROUP;

}  // namespace

TEST_F(OrbitDialogs, DeleteAllIsUndoneByCancelAndKeptByOK)
{
    const std::vector<uint8_t> before = TableBytes();
    const Point at = Origin(620, 410);
    Click(at, 332, 450);  // Delete All
    Key(27);              // Cancel
    DoCurrentObjectsDialog(1);
    EXPECT_EQ(TableBytes(), before);

    Click(at, 332, 450);
    Key(13);  // OK, with the table refreshed
    DoCurrentObjectsDialog(1);
    EXPECT_EQ(CountOrbitsOfType(kCurrentTypes), 0);
    EXPECT_EQ(CountOrbitsOfType(ORBIT_SATELLITE), 4);  // satellites stay
}

TEST_F(OrbitDialogs, FindAsteroidAddsWhatTheUserTyped)
{
    const Point at = Origin(620, 410);
    Click(at, 360, 250);  // Find Asteroid...
    Type("Iris");
    Key(13);  // the Find Asteroid dialog's OK
    Key(13);  // "Add this asteroid to the current list of comets and asteroids?"
    Key(13);  // the Comets and Asteroids dialog's OK
    DoCurrentObjectsDialog(1);
    EXPECT_GE(FindOrbitByName("Iris", ORBIT_ASTEROID), 0);
}

TEST_F(OrbitDialogs, AnInnerOkIsUndoneByTheOuterCancel)
{
    const std::vector<uint8_t> before = TableBytes();
    const Point outer = Origin(580, 384), inner = Origin(620, 410);
    Click(outer, 324, 59);   // Add Objects: the Comets and Asteroids dialog
    Click(inner, 332, 450);  // Delete All
    Key(13);                 // its OK
    Key(27);                 // the display options dialog's Cancel
    DoOrbitDisplayOptionsDialog(1);
    EXPECT_EQ(TableBytes(), before);

    // The same with the outer OK: the inner deletions stand.
    Click(outer, 324, 59);
    Click(inner, 332, 450);
    Key(13);
    Key(13);
    DoOrbitDisplayOptionsDialog(1);
    EXPECT_EQ(CountOrbitsOfType(kCurrentTypes), 0);
}
