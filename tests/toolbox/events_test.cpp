// The Event Manager over the headless display's injected input.
#include "host/clock.h"
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetHostDisplay(&display);
        InitGraf(&qd.thePort);
        FlushEvents(everyEvent, 0);
        SetWindowEventSource(nullptr);
        SetHostEventHook(nullptr);
    }
    void TearDown() override
    {
        FlushEvents(everyEvent, 0);
        SetWindowEventSource(nullptr);
        SetHostEventHook(nullptr);
        HostClockUseSystem();
        SetHostDisplay(nullptr);
    }
    void Mouse(host::InputEvent::Kind kind, int x, int y, int button = 1)
    {
        host::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = button;
        display.Inject(e);
    }
    void Key(uint32_t key, uint32_t text, uint32_t mods, bool repeat = false,
             host::InputEvent::Kind kind = host::InputEvent::KeyDown)
    {
        host::InputEvent e;
        e.kind = kind;
        e.key = key;
        e.text = text;
        e.modifiers = mods;
        e.repeat = repeat;
        display.Inject(e);
    }
    host::HeadlessDisplay display{320, 200};
};

}  // namespace

TEST_F(EventsTest, KeysCarryCharacterKeyCodeAndModifiers)
{
    Key('q', 0, host::kModControl);
    Key('a', 'A', host::kModShift);
    Key('a', 'A', host::kModShift, true);
    Key(host::kKeyLeft, 0, 0);
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(everyEvent, &e));
    EXPECT_EQ(e.what, keyDown);
    EXPECT_EQ(e.message & charCodeMask, UInt32('q'));
    EXPECT_EQ((e.message & keyCodeMask) >> 8, 0x0Cu);
    EXPECT_TRUE(e.modifiers & cmdKey);
    EXPECT_TRUE(e.modifiers & btnState) << "button up";
    ASSERT_TRUE(GetNextEvent(everyEvent, &e));
    EXPECT_EQ(e.message & charCodeMask, UInt32('A'));
    EXPECT_TRUE(e.modifiers & shiftKey);
    KeyMap keys;
    GetKeys(keys);
    EXPECT_TRUE(IsKeyDown(keys, 0x00)) << "'a' held";
    ASSERT_TRUE(GetNextEvent(everyEvent, &e));
    EXPECT_EQ(e.what, autoKey);
    ASSERT_TRUE(GetNextEvent(everyEvent, &e));
    EXPECT_EQ(e.message & charCodeMask, UInt32(kLeftArrowCharCode));
    EXPECT_EQ((e.message & keyCodeMask) >> 8, UInt32(kLeftArrowKeyCode));
    Key('a', 0, host::kModShift, false, host::InputEvent::KeyUp);
    Key(0xB0, 0xB0, host::kModAlt);  // a degree sign typed with Alt
    ASSERT_TRUE(GetNextEvent(everyEvent, &e));
    EXPECT_EQ(e.what, keyUp);
    GetKeys(keys);
    EXPECT_FALSE(IsKeyDown(keys, 0x00));
    ASSERT_TRUE(GetNextEvent(everyEvent, &e));
    EXPECT_EQ(e.message & charCodeMask, 0xA1u) << "Mac Roman degree";
    EXPECT_TRUE(e.modifiers & optionKey);
    EXPECT_FALSE(GetNextEvent(everyEvent, &e));
    EXPECT_EQ(e.what, nullEvent);
}

TEST_F(EventsTest, MouseButtonsPositionsAndDoubleClicks)
{
    HostClockSetManual(1'000'000'000, 0, 0);
    Mouse(host::InputEvent::MouseDown, 100, 50);
    Mouse(host::InputEvent::MouseUp, 100, 50);
    Mouse(host::InputEvent::MouseDown, 102, 52);
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(mDownMask, &e));
    EXPECT_EQ(e.where.h, 100);
    EXPECT_EQ(e.where.v, 50);
    EXPECT_EQ(e.message, 1u);
    EXPECT_FALSE(e.modifiers & btnState) << "button down";
    ASSERT_TRUE(GetNextEvent(mDownMask, &e)) << "the mask skips the mouse-up";
    EXPECT_EQ(e.message, 2u) << "a double click";
    EXPECT_TRUE(Button());
    EXPECT_FALSE(StillDown()) << "a mouse-up waits in the queue";
    EXPECT_FALSE(WaitMouseUp());
    EXPECT_TRUE(WaitMouseUp()) << "the mouse-up was taken, the button is down";
    Mouse(host::InputEvent::MouseUp, 102, 52);
    EXPECT_FALSE(Button());
    FlushEvents(everyEvent, 0);

    // Too late or too far: a single click again.
    HostClockAdvance(GetDblTime() * 1'000'000'000LL / 60 + 20'000'000);
    Mouse(host::InputEvent::MouseDown, 102, 52);
    Mouse(host::InputEvent::MouseUp, 102, 52);
    Mouse(host::InputEvent::MouseDown, 120, 52);
    ASSERT_TRUE(GetNextEvent(mDownMask, &e));
    EXPECT_EQ(e.message, 1u);
    ASSERT_TRUE(GetNextEvent(mDownMask, &e));
    EXPECT_EQ(e.message, 1u);

    // GetMouse answers in the current port's coordinates.
    Mouse(host::InputEvent::MouseMove, 40, 30);
    SetOrigin(10, 20);
    Point p;
    GetMouse(&p);
    EXPECT_EQ(p.h, 50);
    EXPECT_EQ(p.v, 50);
    SetOrigin(0, 0);
}

TEST_F(EventsTest, QueueCallsAndTheWindowEventSource)
{
    PostEvent(mouseDown, 7);
    PostEvent(keyDown, 'x');
    EventRecord e;
    EXPECT_TRUE(EventAvail(keyDownMask, &e));
    EXPECT_EQ(e.message, UInt32('x'));
    EXPECT_TRUE(EventAvail(keyDownMask, &e)) << "EventAvail leaves it";
    FlushEvents(keyDownMask, 0);
    EXPECT_FALSE(EventAvail(keyDownMask, &e));
    EXPECT_TRUE(GetOSEvent(mDownMask, &e));
    EXPECT_EQ(e.message, 7u);

    // Activate events come before the queue, update events after it.
    static std::vector<std::string> asked;
    asked.clear();
    SetWindowEventSource([](SInt16 phase, EventMask mask, EventRecord *ev, Boolean remove) -> Boolean {
        asked.push_back(std::to_string(phase) + (remove ? "r" : "l"));
        if (phase == 1 && (mask & updateMask)) {
            ev->what = updateEvt;
            ev->message = 42;
            return TRUE;
        }
        return FALSE;
    });
    PostEvent(keyDown, 'y');
    ASSERT_TRUE(WaitNextEvent(everyEvent, &e, 0, nullptr));
    EXPECT_EQ(e.what, keyDown);
    ASSERT_TRUE(WaitNextEvent(everyEvent, &e, 0, nullptr));
    EXPECT_EQ(e.what, updateEvt);
    EXPECT_EQ(e.message, 42u);
    EXPECT_FALSE(GetNextEvent(keyDownMask, &e));
    EXPECT_EQ(asked.front(), "0r");
    EXPECT_FALSE(GetOSEvent(updateMask, &e)) << "the OS queue knows no update events";
    SetWindowEventSource(nullptr);

    // An idle wait answers a null event; a mouse outside the caller's region an osEvt.
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 0, nullptr));
    EXPECT_EQ(e.what, nullEvent);
    RgnHandle here = NewRgn();
    SetRectRgn(here, 0, 0, 1, 1);
    Mouse(host::InputEvent::MouseMove, 200, 100);
    EXPECT_TRUE(WaitNextEvent(everyEvent, &e, 0, here));
    EXPECT_EQ(e.what, osEvt);
    EXPECT_EQ(e.message >> 24, UInt32(mouseMovedMessage));
    DisposeRgn(here);
    EXPECT_EQ(GetDblTime(), 30u);
    EXPECT_GT(GetCaretTime(), 0u);
}

TEST_F(EventsTest, FrameEventsReachTheShellAndFocusSuspends)
{
    static std::vector<host::InputEvent::Kind> seen;
    static std::string dropped;
    seen.clear();
    SetHostEventHook([](const host::InputEvent &e) {
        seen.push_back(e.kind);
        if (e.kind == host::InputEvent::FileDropped) dropped = e.path;
    });
    host::InputEvent e;
    e.kind = host::InputEvent::CloseRequest;
    display.Inject(e);
    e.kind = host::InputEvent::FileDropped;
    e.path = "/tmp/Startup.nlr";
    display.Inject(e);
    e.kind = host::InputEvent::FocusLost;
    display.Inject(e);
    display.Resize(400, 300);
    SystemTask();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], host::InputEvent::CloseRequest);
    EXPECT_EQ(dropped, "/tmp/Startup.nlr");
    EXPECT_EQ(seen[3], host::InputEvent::Resized);
    EXPECT_EQ(qd.screenBits.bounds.right, 400) << "the screen followed before the hook ran";
    EventRecord ev;
    ASSERT_TRUE(GetNextEvent(everyEvent, &ev));
    EXPECT_EQ(ev.what, osEvt);
    EXPECT_EQ(ev.message >> 24, UInt32(suspendResumeMessage));
    EXPECT_EQ(ev.message & resumeFlag, 0u);
}
