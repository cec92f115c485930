// Everyday paths of the running program (headless screen), as a user walks
// them: each test holds one thing that went wrong in the program as a whole.
#include <gtest/gtest.h>

#include <cmath>

#include "app/main_program.h"
#include "catalog/find.h"
#include "chart/center_on_object.h"
#include "chart/chart_object.h"
#include "chart/view_geometry.h"
#include "engine/observer_site.h"
#include "chart/chart_time.h"
#include "host/headless_display.h"
#include "panels/location_panel.h"
#include "panels/time_panel.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/windows.h"
#include "tests/support/program_start.h"

namespace {

// Degrees between two directions given in millionths of a degree.
double Separation(int32_t ra1, int32_t dec1, double ra2, double dec2)
{
    const double k = M_PI / 180.0, a1 = ra1 * 1e-6 * k, d1 = dec1 * 1e-6 * k, a2 = ra2 * k, d2 = dec2 * k;
    const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
    return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) / k;
}

class EverydayPaths : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(StartProgramHeadless(1280, 900, "everyday"), nullptr);
        for (int i = 0; i < 20; ++i) MainEventLoopOnce();
    }
    static bool Settled(WindowPtr w)
    {
        RgnHandle r = NewRgn();
        GetWindowUpdateRgn(w, r);
        const bool empty = EmptyRgn(r);
        DisposeRgn(r);
        return empty;
    }
    // The panel shown and drawn, so that nothing waits to be drawn in it.
    static void ShowSettled(WindowPtr w)
    {
        ASSERT_NE(w, nullptr);
        ShowPanel(w, PanelNumberOf(w));
        for (int i = 0; i < 10 && !Settled(w); ++i) MainEventLoopOnce();
        ASSERT_TRUE(Settled(w));
    }
};

// Find's Center takes the hit as the dialog does (a bright star becomes its
// Hipparcos star) and centres the front chart on it.
TEST_F(EverydayPaths, FindAndCenterMovesTheChartToTheObject)
{
    CSkyChart *c = GetFrontChart();
    ASSERT_NE(c, nullptr);
    const struct {
        const char *text;
        double ra, dec;  // J2000, degrees
    } cases[] = {
        {"Sirius", 101.287, -16.716},
        {"Vega", 279.234, 38.784},
        {"M42", 83.82, -5.39},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        const auto hits = FindObjectHits(k.text, kFindAnyObject, false, 1);
        ASSERT_EQ(hits.size(), 1u);
        const CFindHit h = TakenFindHit(hits[0]);
        SetFoundObject(h.objClass, h.catalog, h.index, 1, 1);
        CenterOnFoundObject(*c);
        int32_t ra = 0, dec = 0;
        GetChartCenterRADec(*c, ra, dec);
        // Within what precession to the chart's epoch can move it.
        EXPECT_LT(Separation(ra, dec, k.ra, k.dec), 0.6);
    }
}

// The Time Panel's Now sets the time by hand: the panels that show the
// chart's time or what depends on it follow, as after a step.
TEST_F(EverydayPaths, NowRefreshesThePanelsThatShowTheTime)
{
    ASSERT_NE(GetFrontChart(), nullptr);
    SetFrontChartTime(-400, 0);
    for (WindowPtr *w : {&gDataPanel, &gChartStatus}) ShowSettled(*w);
    SetTimeToNow();
    EXPECT_FALSE(Settled(gDataPanel)) << "the Data Panel keeps the old altitude and azimuth";
    EXPECT_FALSE(Settled(gChartStatus)) << "the Chart Status keeps the old time";
}

// A new place (the Location Panel's map or Set Location) changes the place
// the Chart Status names and the altitudes the Data Panel shows.
TEST_F(EverydayPaths, ANewPlaceRefreshesTheChartStatusAndTheDataPanel)
{
    CSkyChart *c = GetFrontChart();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->site, nullptr);
    for (WindowPtr *w : {&gDataPanel, &gChartStatus}) ShowSettled(*w);
    SiteSetLonLatElevation(*c->site, 18955300, 69649200, 0);
    ApplyEarthLocation();
    EXPECT_FALSE(Settled(gChartStatus)) << "the Chart Status keeps the old place";
    EXPECT_FALSE(Settled(gDataPanel)) << "the Data Panel keeps the old place's altitude and azimuth";
}

}  // namespace
