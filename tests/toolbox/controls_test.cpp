#include "toolbox/controls.h"

#include "ui_fixture.h"

using namespace uitest;

namespace {

class ControlTest : public UITest {
protected:
    WindowPtr w = nullptr;
    void SetUp() override
    {
        UITest::SetUp();
        Rect b{100, 100, 400, 500};
        Str255 s;
        P(s, "Controls");
        w = NewCWindow(nullptr, &b, s, true, documentProc, reinterpret_cast<WindowPtr>(-1), true, 0);
        SetPort(w);
        Drain();
    }
    // Global point of a local one.
    Point G(SInt16 h, SInt16 v) { return Point{SInt16(v + 100), SInt16(h + 100)}; }
};

int gCalls = 0;
SInt16 gPart = 0;

// Each call moves the bar; the fifth lets the button go.
void CountingAction(ControlHandle c, SInt16 part)
{
    ++gCalls;
    gPart = part;
    SetControlValue(c, SInt16(GetControlValue(c) + 1));
    if (gCalls == 5) {
        Point g{SInt16(100 + 290), SInt16(100 + 385)};
        Up(g.h, g.v);
    }
}

}  // namespace

TEST_F(ControlTest, ScrollBarActionRunsWhileTheMouseIsHeld)
{
    Rect r{0, 385, 300, 400};
    ControlHandle bar = NewControl(w, &r, reinterpret_cast<ConstStr255Param>("\0"), true, 0, 0, 100, scrollBarProc, 0);
    ASSERT_NE(bar, nullptr);
    gCalls = 0;
    Point down{290, 392};  // the down arrow, at the bottom
    EXPECT_EQ(TestControl(bar, down), inDownButton);
    Down(G(392, 290).h, G(392, 290).v);
    EventRecord ev;
    ASSERT_TRUE(NextDown(&ev));
    ControlHandle found = nullptr;
    Point local = ev.where;
    GlobalToLocal(&local);
    ASSERT_EQ(FindControl(local, w, &found), inDownButton);
    ASSERT_EQ(found, bar);
    EXPECT_EQ(TrackControl(bar, local, CountingAction), inDownButton);
    EXPECT_EQ(gCalls, 5);
    EXPECT_EQ(gPart, inDownButton);
    EXPECT_EQ(GetControlValue(bar), 5);
    // Page parts lie between the arrows and the thumb.
    Rect thumb = toolbox::ScrollThumbRect(bar);
    EXPECT_EQ(TestControl(bar, Point{SInt16(thumb.bottom + 20), 392}), inPageDown);
    EXPECT_EQ(TestControl(bar, Point{SInt16((thumb.top + thumb.bottom) / 2), 392}), inThumb);
    // Dragging the thumb to the far end gives the maximum.
    Point t{SInt16((thumb.top + thumb.bottom) / 2), 392};
    Down(G(392, t.v).h, G(392, t.v).v);
    Move(G(392, 250).h, G(392, 250).v);
    Up(G(392, 299).h, G(392, 299).v);
    ASSERT_TRUE(NextDown(&ev));
    EXPECT_EQ(TrackControl(bar, t, nullptr), inThumb);
    EXPECT_EQ(GetControlValue(bar), 100);
    // Inactive: no part answers.
    HiliteControl(bar, 255);
    EXPECT_EQ(TestControl(bar, down), 0);
    DisposeControl(bar);
}

// Dragging the thumb with an action procedure gives live feedback: the
// procedure runs with inThumb as the value follows the mouse.
TEST_F(ControlTest, ThumbDragCallsTheActionAsTheValueChanges)
{
    Rect r{0, 385, 300, 400};
    ControlHandle bar = NewControl(w, &r, reinterpret_cast<ConstStr255Param>("\0"), true, 0, 0, 100, scrollBarProc, 0);
    ASSERT_NE(bar, nullptr);
    const Rect thumb = toolbox::ScrollThumbRect(bar);
    const Point t{SInt16((thumb.top + thumb.bottom) / 2), 392};
    gCalls = 0;
    gPart = 0;
    Down(G(392, t.v).h, G(392, t.v).v);
    Move(G(392, 150).h, G(392, 150).v);
    Up(G(392, 299).h, G(392, 299).v);
    EventRecord ev;
    ASSERT_TRUE(NextDown(&ev));
    EXPECT_EQ(TrackControl(bar, t, [](ControlHandle, SInt16 part) { ++gCalls, gPart = part; }), inThumb);
    EXPECT_GE(gCalls, 1);
    EXPECT_EQ(gPart, inThumb);
    EXPECT_EQ(GetControlValue(bar), 100);
    DisposeControl(bar);
}

TEST_F(ControlTest, ButtonsTrackTheReleaseAndValuesStayInRange)
{
    Rect r{20, 20, 40, 100};
    Str255 s;
    P(s, "OK");
    ControlHandle ok = NewControl(w, &r, s, true, 0, 0, 1, pushButProc, 42);
    EXPECT_EQ(GetControlReference(ok), 42);
    // Released outside: not pressed.
    Down(G(50, 30).h, G(50, 30).v);
    Up(G(300, 200).h, G(300, 200).v);
    EventRecord ev;
    ASSERT_TRUE(NextDown(&ev));
    EXPECT_EQ(TrackControl(ok, Point{30, 50}, nullptr), 0);
    Click(G(50, 30).h, G(50, 30).v);
    ASSERT_TRUE(NextDown(&ev));
    EXPECT_EQ(TrackControl(ok, Point{30, 50}, nullptr), inButton);

    Rect cr{50, 20, 70, 200};
    P(s, "Show Grid");
    ControlHandle box = NewControl(w, &cr, s, true, 0, 0, 1, checkBoxProc, 0);
    SetControlValue(box, 5);
    EXPECT_EQ(GetControlValue(box), 1);
    SetControlValue(box, -3);
    EXPECT_EQ(GetControlValue(box), 0);
    SetControlMaximum(box, 2);
    SetControlValue(box, 2);
    EXPECT_EQ(GetControlValue(box), 2);
    SetControlMaximum(box, 1);
    EXPECT_EQ(GetControlValue(box), 1);
    EXPECT_EQ(TestControl(box, Point{60, 30}), inCheckBox);
    Str255 title;
    GetControlTitle(box, title);
    EXPECT_EQ(S(title), "Show Grid");
    HideControl(box);
    EXPECT_EQ(FindControl(Point{60, 30}, w, nullptr), 0);
    KillControls(w);
    EXPECT_FALSE(toolbox::IsControl(ok));
}

TEST_F(ControlTest, PopUpButtonChoosesFromItsMenu)
{
    Str255 s;
    P(s, "Mode");
    MenuHandle m = NewMenu(137, s);
    P(s, "Galactic;Ecliptic;Altazimuth;Equatorial");
    AppendMenu(m, s);
    InsertMenu(m, hierMenu);
    Rect r{100, 20, 122, 260};
    P(s, "System:");
    ControlHandle pop = NewControl(w, &r, s, true, 0, 137, 80, popupMenuProc, 0);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(GetControlMinimum(pop), 1);
    EXPECT_EQ(GetControlMaximum(pop), 4);
    EXPECT_EQ(GetControlValue(pop), 1);
    EXPECT_EQ(GetPopupMenuHandle(pop), m);
    // Click on the button, then on the third item below it.
    Click(G(150, 110).h, G(150, 110).v);
    Click(G(150, 110 + 40).h, G(150, 110 + 40).v + 2);
    EventRecord ev;
    ASSERT_TRUE(NextDown(&ev));
    EXPECT_EQ(TrackControl(pop, Point{110, 150}, nullptr), inButton);
    EXPECT_EQ(GetControlValue(pop), 3);
    DisposeControl(pop);
    DeleteMenu(137);
    DisposeMenu(m);
}
