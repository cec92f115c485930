// Window kinds and placement on the running program: the kind tests, the
// cascade of new chart windows, the grow limits, the zoomed rectangle and the
// stacking order that Tab brings back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <unistd.h>

#include "app/main_program.h"
#include "shell/preferences.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "chart/chart_object.h"
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/menus.h"
#include "toolbox/resources.h"
#include "toolbox/windows.h"
#include "tests/support/program_start.h"

namespace {

class WindowKinds : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(StartProgramHeadless(1280, 900, "windows"), nullptr);
        for (int i = 0; i < 10; ++i) MainEventLoopOnce();
    }
};

}  // namespace

TEST_F(WindowKinds, KindsAreToldByTheReferenceConstant)
{
    EXPECT_FALSE(IsChartWindow(nullptr));
    EXPECT_FALSE(IsFloatingWindow(nullptr));
    EXPECT_FALSE(IsInfoWindow(nullptr));
    EXPECT_FALSE(IsDeskAccessoryKind(nullptr));
    EXPECT_TRUE(IsChartWindow(GetFrontChartWindow()));
    EXPECT_TRUE(IsFloatingWindow(gTimePanel));
    EXPECT_FALSE(IsInfoWindow(gTimePanel));
    EXPECT_TRUE(IsInfoWindow(gLegendWindow));
    EXPECT_EQ(GetWRefCon(gRedshiftWindow), REFCON_TOOL);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(PanelNumberOf(GetPanelWindow(n)), n);
    EXPECT_EQ(GetPanelWindow(0), nullptr);
    EXPECT_EQ(PanelNumberOf(gLegendWindow), 0);
}

TEST_F(WindowKinds, CascadedChartsComeBackToTheFirstPlaceAfterFour)
{
    const SInt16 m = LMGetMBarHeight();
    SInt16 lefts[5];
    for (SInt16 &left : lefts) {
        Rect r;
        GetDefaultChartRect(&r, 0);
        left = r.left;
        EXPECT_EQ(r.right - r.left, 600);
        EXPECT_EQ(r.bottom - r.top, 400);
        EXPECT_EQ(r.top, m + 16 + r.left);
    }
    EXPECT_EQ(lefts[1] - lefts[0], 8);
    EXPECT_EQ(lefts[4], lefts[0]);
}

TEST_F(WindowKinds, GrowLimitsAndZoomedRectangles)
{
    Rect limits;
    GetDefaultWindowRect(gPlanetPanel, &limits);
    // The Planet Panel's width is fixed at 380.
    EXPECT_EQ(limits.left, 380);
    EXPECT_EQ(limits.right, 380);
    GetDefaultWindowRect(gSatelliteMapWindow, &limits);
    EXPECT_EQ(limits.left, 610);
    EXPECT_EQ(limits.top, 300);
    GetDefaultWindowRect(GetFrontChartWindow(), &limits);
    EXPECT_EQ(limits.left, 420);
    EXPECT_EQ(limits.top, 220);
    EXPECT_EQ(limits.right, 1280);
    Rect zoomed;
    GetZoomedWindowRect(gBinaryOrbitsWindow, false, &zoomed);
    EXPECT_EQ(zoomed.right, 1028);
    EXPECT_EQ(zoomed.bottom, 800);
    GetZoomedWindowRect(GetFrontChartWindow(), true, &zoomed);
    EXPECT_EQ(zoomed.right, 1020);
    EXPECT_EQ(zoomed.bottom, 764);
    GetZoomedWindowRect(GetFrontChartWindow(), false, &zoomed);
    EXPECT_EQ(zoomed.right, 1276);
    EXPECT_EQ(zoomed.bottom, 896);
}

TEST_F(WindowKinds, TabBringsThePanelsBackInTheirStackingOrder)
{
    // Shown in the order Location, Time, Planet: Planet is in front.
    for (int n : {3, 1, 5}) ShowPanel(GetPanelWindow(n), n);
    auto order = []() {
        std::vector<WindowPtr> seen;
        for (WindowPtr w = FrontWindow(); w; w = GetNextWindow(w))
            if (IsFloatingWindow(w) && IsWindowVisible(w)) seen.push_back(w);
        return seen;
    };
    const std::vector<WindowPtr> before = order();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0], GetPanelWindow(5));
    TogglePanelsByTab();
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(IsPanelHiddenByTab(GetPanelWindow(1)));
    TogglePanelsByTab();
    EXPECT_EQ(order(), before);
    // A panel shown from the menu in between: the next Tab hides instead.
    TogglePanelsByTab();
    ShowPanel(GetPanelWindow(2), 2);
    TogglePanelsByTab();
    EXPECT_TRUE(order().empty());
    EXPECT_FALSE(IsPanelHiddenByTab(GetPanelWindow(3)));
    // With nothing shown and nothing hidden by Tab, Tab does nothing.
    for (int n = 1; n <= 9; ++n) HidePanel(GetPanelWindow(n), n);
    TogglePanelsByTab();
    EXPECT_TRUE(order().empty());
}
