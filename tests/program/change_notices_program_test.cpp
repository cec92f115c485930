// The change notice on the running program: every kind reaches the windows
// that show what changed, as their owners subscribed at start-up.
#include <gtest/gtest.h>

#include <string>

#include "app/main_program.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/display_flags.h"
#include "panels/data_panel.h"
#include "panels/display_panel.h"
#include "reports/planet_report.h"
#include "shell/change_notice.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/windows.h"
#include "tests/support/program_start.h"

namespace {

// Starts the program once for the whole suite, announces changes, and reads each result from a
// window's update region, the area still waiting to be drawn. A test first brings its window to a
// known state, drawn or hidden, then calls Announce and checks at once, with no turn of the event
// loop between, since a turn could draw the window and empty the region. The windows and the
// subscriptions are shared by the tests, so none may rely on the state another left.
class ChangeNotices : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(StartProgramHeadless(1280, 900, "notices"), nullptr);
        for (int i = 0; i < 10; ++i) MainEventLoopOnce();
    }
    // The window shown and drawn, so that nothing waits to be drawn in it.
    static void ShowSettled(WindowPtr w)
    {
        ASSERT_NE(w, nullptr);
        // A nonzero panel number sends the window through ShowPanel; zero means it is no panel and
        // is shown directly.
        if (const int n = PanelNumberOf(w)) ShowPanel(w, n);
        else ShowWindow(w);
        // Settled is tested before each turn, so a window already drawn costs none. The limit of
        // ten makes a window that keeps being invalidated fail below instead of looping forever.
        for (int i = 0; i < 10 && !Settled(w); ++i) MainEventLoopOnce();
        ASSERT_TRUE(Settled(w));
    }
    // Copies the window's update region into a scratch region that this method owns, and keeps the
    // answer before disposing of it.
    static bool Settled(WindowPtr w)
    {
        RgnHandle r = NewRgn();
        GetWindowUpdateRgn(w, r);
        const bool empty = EmptyRgn(r);
        DisposeRgn(r);
        return empty;
    }
};

// A subscriber that notes the order of delivery beside the program's own.
std::string gOrder;
void NoteTime(UInt32) { gOrder += "t"; }

TEST_F(ChangeNotices, EachKindInvalidatesTheWindowsThatShowIt)
{
    struct Case {
        const char *what;
        ChangeKind kind;
        UInt32 detail;
        // The address of the global, so the window is looked up when its case runs, not when the
        // table is built.
        WindowPtr *window;
    };
    const Case cases[] = {
        {"a new front chart: the Data Panel", ChangeKind::FrontChart, 0, &gDataPanel},
        {"a new front chart: the Position Panel", ChangeKind::FrontChart, 0, &gPositionPanel},
        {"a new front chart: the Display Panel", ChangeKind::FrontChart, 0, &gDisplayPanel},
        {"a new front chart: the Observing List", ChangeKind::FrontChart, 0, &gObservingList},
        {"a new front chart: the Chart Status", ChangeKind::FrontChart, 0, &gChartStatus},
        {"a new front chart: the Planet Panel", ChangeKind::FrontChart, 0, &gPlanetPanel},
        {"a new front chart: the Location Panel", ChangeKind::FrontChart, 0, &gLocationPanel},
        {"a new front chart: the Time Panel", ChangeKind::FrontChart, 0, &gTimePanel},
        {"the time: the Chart Status", ChangeKind::Time, 0, &gChartStatus},
        {"the time: the Data Panel's text", ChangeKind::Time, 0, &gDataPanel},
        {"the time: the Satellite Map", ChangeKind::Time, 0, &gSatelliteMapWindow},
        {"the time set by hand: the Satellite Map", ChangeKind::TimeOrPlaceSet, 0, &gSatelliteMapWindow},
        {"the time set by hand: the Planet Report", ChangeKind::TimeOrPlaceSet, 0, &gPlanetReportWindow},
        {"the epoch: the Chart Status", ChangeKind::Epoch, 0, &gChartStatus},
        {"the epoch: the Data Panel", ChangeKind::Epoch, 0, &gDataPanel},
        {"the stars' layer: its Display Panel button", ChangeKind::Layers, LAYER_STARS, &gDisplayPanel},
        {"orbit flags: the Planet Panel", ChangeKind::OrbitFlags, 0, &gPlanetPanel},
        {"labels: the Planet Panel", ChangeKind::Labels, 0, &gPlanetPanel},
        {"the telescope: the Data Panel's buttons", ChangeKind::Telescope, 0, &gDataPanel},
        {"the telescope: the Observing List's Go To", ChangeKind::Telescope, 0, &gObservingList},
        {"the coordinate system: the Position Panel's fields", ChangeKind::CoordinateSystem, 0, &gPositionPanel},
        {"the Data Panel's object: the Position Panel's fields", ChangeKind::Selection, 0, &gPositionPanel},
    };
    for (const Case &c : cases) {
        // Without this, an area left over from the case before would satisfy the check even if the
        // notice reached nobody.
        ShowSettled(*c.window);
        Announce(c.kind, c.detail);
        EXPECT_FALSE(Settled(*c.window)) << c.what;
    }
}

TEST_F(ChangeNotices, ALayerChangeRedrawsOnlyTheButtonsNamed)
{
    ShowSettled(gDisplayPanel);
    Announce(ChangeKind::Layers, 0);  // the menus follow, no button
    EXPECT_TRUE(Settled(gDisplayPanel));
    Announce(ChangeKind::Layers, LAYER_DEEP_SKY);
    RgnHandle r = NewRgn();
    // The region comes in global coordinates, while DisplayButtonRect gives local ones, so the
    // button's corners are converted below. LocalToGlobal works on the current port, hence SetPort
    // first. With the content's origin at v 50, h 100, a local corner at v 10, h 20 becomes v 60,
    // h 120.
    GetWindowUpdateRgn(gDisplayPanel, r);
    Rect box;
    GetRegionBounds(r, &box);
    DisposeRgn(r);
    SetPort(gDisplayPanel);
    const Rect local = DisplayButtonRect(14, DisplayPanelVertical());
    Point topLeft = {local.top, local.left}, bottomRight = {local.bottom, local.right};
    LocalToGlobal(&topLeft);
    LocalToGlobal(&bottomRight);
    const Rect button = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    // Equal bounds mean nothing outside button 14 was marked: a second button would widen the box.
    EXPECT_TRUE(EqualRect(&box, &button));
}

TEST_F(ChangeNotices, IdentifiedObjectsOpenTheDataPanel)
{
    // Hidden first, so that only the notice can account for the panel being visible.
    HidePanel(gDataPanel, PanelNumberOf(gDataPanel));
    Announce(ChangeKind::Identified, 1);
    EXPECT_TRUE(IsWindowVisible(gDataPanel));
}

TEST_F(ChangeNotices, FollowersAddedLaterAreToldAfterThePanels)
{
    // A time change reaches the Chart Status (subscribed at start-up) before
    // a follower that subscribes now.
    ShowSettled(gChartStatus);
    // Adds "S" if the Chart Status is already invalidated when this follower runs, "s" if it is
    // not yet.
    SubscribeToChange(ChangeKind::Time, [](UInt32) { gOrder += Settled(gChartStatus) ? "s" : "S"; });
    SubscribeToChange(ChangeKind::Time, NoteTime);
    gOrder.clear();
    Announce(ChangeKind::Time);
    // "S" shows the panel was told first, "t" that followers run in the order they subscribed;
    // "st" would mean this follower ran before the panel's.
    EXPECT_EQ(gOrder, "St");
    UnsubscribeFromChange(ChangeKind::Time, NoteTime);
}

}  // namespace
