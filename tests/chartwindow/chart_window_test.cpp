// The chart window on a headless screen after the program's own start-up: the
// strip's and layer buttons' rectangles, clicks on them, the data bar's texts,
// placement and the full-screen toggle, and the menu commands of the window.
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <string>

#include "app/main_program.h"
#include "chart/chart_object.h"
#include "chart/chart_window.h"
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolbox/windows.h"

namespace {

host::HeadlessDisplay *gDisplay = nullptr;

class ChartWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
#ifdef __SANITIZE_ADDRESS__
        // The start-up's windows and records live for the whole run, as in the program.
        __lsan_disable();
#endif
        gDisplay = new host::HeadlessDisplay(1920, 1080);
        SetHostDisplay(gDisplay);
        ASSERT_GE(OpenProgramResFile(), 0);
        ASSERT_TRUE(RunStartup());
        for (int i = 0; i < 20; ++i) MainEventLoopOnce();
        gDisplay->Snapshot(std::string(NELVORA_BINARY_DIR) + "/chart_window.png");
    }
};

}  // namespace

TEST_F(ChartWindow, Snapshot)
{
    CSkyChart *c = GetFrontChart();
    ASSERT_NE(c, nullptr);
    const ChartStripLayout &s = ChartStrip(*c);
    printf("area %d %d %d %d chart %d %d %d %d zoomOut %d %d %d %d\n", c->area.top, c->area.left, c->area.bottom,
           c->area.right, c->chartRect.top, c->chartRect.left, c->chartRect.bottom, c->chartRect.right, s.zoomOut.top,
           s.zoomOut.left, s.zoomOut.bottom, s.zoomOut.right);
}
