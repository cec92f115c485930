/*
 * Opens windows on a headless screen, injects mouse input, runs the window calls on it, and
 * compares the resulting stacking order, geometry and events with exact expectations. Events()
 * drains the event queue into a list of Seen records, and Act, Deact and Upd build the records to
 * compare with, so a wrong order fails as surely as a missing event. A test has to drain the queue
 * once its windows are up, or the activate and update events of their creation would turn up in
 * the next comparison. Rects are written top, left, bottom, right and Points v before h, while the
 * mouse helpers take h first.
 */
#include "toolbox/windows.h"

#include "ui_fixture.h"

#include <vector>

using namespace uitest;

namespace {

struct Seen {
    UInt16 what;
    WindowPtr window;
    bool active;
    bool operator==(const Seen &o) const { return what == o.what && window == o.window && active == o.active; }
};

// Lets a failed comparison print its events readably. Whatever is not an activate event prints as
// an update, which is enough because Events() keeps just those two kinds.
std::ostream &operator<<(std::ostream &os, const Seen &s)
{
    return os << (s.what == activateEvt ? (s.active ? "activate " : "deactivate ") : "update ") << s.window;
}

// What the program's loop would see, up to the first null event; updates are
// taken as a program takes them.
std::vector<Seen> Events()
{
    std::vector<Seen> seen;
    EventRecord ev;
    // The limit of 100 ends the loop even if some window keeps asking for updates.
    for (int i = 0; i < 100 && WaitNextEvent(everyEvent, &ev, 0, nullptr); ++i) {
        // Other events, such as leftover mouse or key events, are taken off the queue and dropped.
        if (ev.what != activateEvt && ev.what != updateEvt) continue;
        WindowPtr w = reinterpret_cast<WindowPtr>(ev.message);
        // The flag stays false for updates whatever the modifiers hold, so that they compare equal
        // to Upd().
        seen.push_back({ev.what, w, ev.what == activateEvt && (ev.modifiers & activeFlag) != 0});
        if (ev.what == updateEvt) {
            // An update event comes back for as long as the update region is not empty.
            // BeginUpdate empties it; without this pair the same window would be reported over and
            // over.
            BeginUpdate(w);
            EndUpdate(w);
        }
    }
    return seen;
}

// Takes left, top, right, bottom and reorders them for the Rect. The window opens visible and,
// through the -1 passed as the window to go behind, in front of the others of its kind.
WindowPtr Doc(SInt16 l, SInt16 t, SInt16 r, SInt16 b, SInt16 proc = zoomDocProc, const char *title = "Sky Chart")
{
    Rect bounds{t, l, b, r};
    Str255 s;
    P(s, title);
    return NewCWindow(nullptr, &bounds, s, true, proc, reinterpret_cast<WindowPtr>(-1), true, 0);
}

Seen Act(WindowPtr w) { return {activateEvt, w, true}; }
Seen Deact(WindowPtr w) { return {activateEvt, w, false}; }
Seen Upd(WindowPtr w) { return {updateEvt, w, false}; }

class WindowTest : public UITest {};

}  // namespace

TEST_F(WindowTest, FindWindowNamesEveryPartOfTheFrame)
{
    WindowPtr w = Doc(100, 100, 500, 400);
    Events();
    Rect close = toolbox::CloseBoxRect(w), zoom = toolbox::ZoomBoxRect(w), title = toolbox::TitleBarRect(w);
    struct Case {
        SInt16 h, v, part;
    } cases[] = {
        {SInt16((close.left + close.right) / 2), SInt16((close.top + close.bottom) / 2), inGoAway},
        {SInt16((zoom.left + zoom.right) / 2), SInt16((zoom.top + zoom.bottom) / 2), inZoomOut},
        {SInt16(title.left + 40), SInt16(title.top + 5), inDrag},
        {300, 250, inContent},
        {495, 395, inGrow},
        {700, 600, inDesk},
        {50, 5, inMenuBar},
    };
    for (const Case &c : cases) {
        WindowPtr found = nullptr;
        EXPECT_EQ(FindWindow(Point{c.v, c.h}, &found), c.part) << c.h << "," << c.v;
        // The desktop and menu bar codes are lower than inContent and belong to no window, so the
        // window found is compared just for the parts of the frame and content.
        if (c.part >= inContent) EXPECT_EQ(found, w);
    }
    // The frame is drawn: the title bar is not the desktop's colour.
    EXPECT_NE(Pixel(title.left + 2, title.top + 2), Pixel(800, 700));
}

TEST_F(WindowTest, DragGrowZoomAndCloseGiveTheirEventsInOrder)
{
    WindowPtr a = Doc(50, 80, 450, 380);
    WindowPtr b = Doc(300, 200, 700, 500);
    Events();
    EXPECT_EQ(FrontWindow(), b);
    EXPECT_TRUE(IsWindowHilited(b));
    EXPECT_FALSE(IsWindowHilited(a));

    // Drag a by its title bar: it comes to the front, moved by (100, 30).
    Rect t = toolbox::TitleBarRect(a);
    Point start{SInt16(t.top + 8), SInt16(t.left + 60)};
    // The whole gesture is queued before DragWindow runs, because that call tracks the mouse
    // itself and returns after the release.
    Down(start.h, start.v);
    Move(start.h + 50, start.v + 10);
    Up(start.h + 100, start.v + 30);
    EventRecord ev;
    ASSERT_TRUE(NextDown(&ev));
    WindowPtr hit = nullptr;
    ASSERT_EQ(FindWindow(ev.where, &hit), inDrag);
    ASSERT_EQ(hit, a);
    Rect limit{SInt16(GetMBarHeight()), 0, 768, 1024};
    DragWindow(a, ev.where, &limit);
    EXPECT_EQ(FrontWindow(), a);
    Rect c;
    RgnHandle rgn = NewRgn();
    GetWindowContentRgn(a, rgn);
    GetRegionBounds(rgn, &c);
    // The content's left edge goes from 50 to 150 and its top from 80 to 110.
    EXPECT_EQ(c.left, 150);
    EXPECT_EQ(c.top, 110);
    std::vector<Seen> expect = {Deact(b), Act(a), Upd(a)};
    EXPECT_EQ(Events(), expect);

    // Grow a by (40, 20) from its grow box.
    Down(c.right - 5, c.bottom - 5);
    Up(c.right + 35, c.bottom + 15);
    ASSERT_TRUE(NextDown(&ev));
    ASSERT_EQ(FindWindow(ev.where, &hit), inGrow);
    // Not a place on the screen: top and left hold the least height and width, bottom and right
    // the greatest.
    Rect limits{100, 100, 768, 1024};
    SInt32 size = GrowWindow(a, ev.where, &limits);
    // The width is in the low word and the height in the high word: 400 + 40 and 300 + 20.
    EXPECT_EQ(size & 0xFFFF, 440);
    EXPECT_EQ(size >> 16, 320);
    // GrowWindow just reports the chosen size; the window changes here, and the update event
    // follows from it.
    SizeWindow(a, SInt16(size & 0xFFFF), SInt16(size >> 16), true);
    expect = {Upd(a)};
    EXPECT_EQ(Events(), expect);
    EXPECT_EQ(a->portRect.right, 440);

    // Zoom out to the standard state and back in to where it was.
    Rect z = toolbox::ZoomBoxRect(a);
    Point zp{SInt16(z.top + 3), SInt16(z.left + 3)};
    // The same box answers inZoomOut while the window has its user size and inZoomIn once it fills
    // the standard state, so the part code tells which way ZoomWindow must go.
    EXPECT_EQ(FindWindow(zp, &hit), inZoomOut);
    ZoomWindow(a, inZoomOut, false);
    GetWindowContentRgn(a, rgn);
    GetRegionBounds(rgn, &c);
    WStateData *st = *reinterpret_cast<WStateDataHandle>(reinterpret_cast<WindowPeek>(a)->dataHandle);
    EXPECT_TRUE(EqualRect(&c, &st->stdState));
    z = toolbox::ZoomBoxRect(a);
    zp = Point{SInt16(z.top + 3), SInt16(z.left + 3)};
    EXPECT_EQ(FindWindow(zp, &hit), inZoomIn);
    Events();
    ZoomWindow(a, inZoomIn, false);
    GetWindowContentRgn(a, rgn);
    GetRegionBounds(rgn, &c);
    EXPECT_EQ(c.left, 150);
    // 150 + 440: the user state remembers the grown width, not the 400 the window was opened with.
    EXPECT_EQ(c.right, 590);
    Events();

    // Close a with its close box: b becomes active and is updated where a was.
    Rect cb = toolbox::CloseBoxRect(a);
    Click(cb.left + 4, cb.top + 4);
    ASSERT_TRUE(NextDown(&ev));
    ASSERT_EQ(FindWindow(ev.where, &hit), inGoAway);
    EXPECT_TRUE(TrackGoAway(a, ev.where));
    DisposeWindow(a);
    // No deactivate event for a is expected, since the window is gone by the time the queue is
    // read.
    expect = {Act(b), Upd(b)};
    EXPECT_EQ(Events(), expect);
    DisposeRgn(rgn);
}

TEST_F(WindowTest, FloatingPanelsStayAboveDocumentsAndHighlighted)
{
    WindowPtr doc1 = Doc(40, 60, 600, 500);
    Rect pb{100, 650, 300, 900};
    Str255 s;
    P(s, "Time Panel");
    // Made hidden and with null as the window to go behind, which asks for the back of the list;
    // that it still ends up first comes from its floating kind.
    WindowPtr panel = NewCWindow(nullptr, &pb, s, false, floatGrowProc, nullptr, true, 0);
    HiliteWindow(panel, true);
    ShowWindow(panel);
    WindowPtr doc2 = Doc(100, 120, 700, 560);
    Events();
    // The new document went below the panel, and is the active window.
    EXPECT_EQ(GetWindowList(), panel);
    EXPECT_EQ(FrontNonFloatingWindow(), doc2);
    SelectWindow(doc1);
    EXPECT_EQ(GetWindowList(), panel);
    EXPECT_EQ(GetNextWindow(panel), doc1);
    EXPECT_TRUE(IsWindowHilited(panel));
    EXPECT_TRUE(IsWindowHilited(doc1));
    EXPECT_FALSE(IsWindowHilited(doc2));
    // The panel appears nowhere in the list: activation passes between the two documents beneath
    // it, and doc1 needs an update where doc2 covered it.
    std::vector<Seen> expect = {Deact(doc2), Act(doc1), Upd(doc1)};
    EXPECT_EQ(Events(), expect);
    // Selecting the panel changes no activation.
    SelectWindow(panel);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(toolbox::TitleBarHeight(floatGrowProc) < toolbox::TitleBarHeight(documentProc), true);
    // A modal dialog goes above the panel; hiding the panel leaves the order of the rest.
    Rect db{200, 200, 300, 500};
    WindowPtr modal = NewCWindow(nullptr, &db, s, false, dBoxProc, nullptr, false, 0);
    // The kind is set while the window is still hidden, so that ShowWindow already finds a dialog.
    SetWindowKind(modal, dialogKind);
    ShowWindow(modal);
    EXPECT_EQ(GetWindowList(), modal);
    EXPECT_EQ(FrontNonFloatingWindow(), modal);
    DisposeWindow(modal);
    HideWindow(panel);
    EXPECT_EQ(FrontWindow(), doc1);
}

TEST_F(WindowTest, UpdateRegionsFollowInvalAndValid)
{
    WindowPtr w = Doc(100, 100, 400, 300);
    Events();
    // InvalRect and ValidRect work on the current port and in its local coordinates.
    SetPort(w);
    Rect r{10, 10, 50, 60};
    InvalRect(&r);
    EventRecord ev;
    ASSERT_TRUE(WaitNextEvent(everyEvent, &ev, 0, nullptr));
    EXPECT_EQ(ev.what, updateEvt);
    EXPECT_EQ(reinterpret_cast<WindowPtr>(ev.message), w);
    // The event above was taken without BeginUpdate, so the region is still pending and would be
    // reported again; validating the same rectangle withdraws it.
    ValidRect(&r);
    EXPECT_TRUE(Events().empty());
    InvalRect(&r);
    BeginUpdate(w);
    Rect vis;
    GetRegionBounds(w->visRgn, &vis);
    EXPECT_TRUE(EqualRect(&vis, &r));  // drawing is limited to what needs it
    EndUpdate(w);
    GetRegionBounds(w->visRgn, &vis);
    // EndUpdate gives the full visible region back: 400 - 100 is 300 wide.
    EXPECT_EQ(vis.right, 300);
    EXPECT_TRUE(Events().empty());
    // Drawing in the port lands on the screen at the window's place.
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect dot{0, 0, 4, 4};
    PaintRect(&dot);
    // The port's origin is at (100, 100) on the screen, so the 4 by 4 dot covers 100 to 103 both
    // ways.
    EXPECT_EQ(Pixel(101, 101), 0xFF0000u);
}
