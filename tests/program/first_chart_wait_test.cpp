// The start-up's wait for the first chart to be drawn, with the user typing
// while the program starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "../support/program_start.h"
#include "app/main_program.h"
#include "chart/chart_object.h"

TEST(FirstChartWait, ACommandWTypedDuringTheStartEndsTheWaitWithNoChart)
{
    // A fresh process: the charts of the other tests would stand in for the first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(120);  // a wait that never ends fails the test instead of hanging it
            host::HeadlessDisplay *display = StartProgramHeadless(1024, 768, "first_chart");
            if (!display) std::_Exit(2);
            // Close Sky Chart, before the chart's first update has drawn it.
            host::InputEvent key;
            key.kind = host::InputEvent::KeyDown;
            key.key = 'w';
            key.modifiers = host::kModControl;
            display->Inject(key);
            key.kind = host::InputEvent::KeyUp;
            display->Inject(key);
            WaitForFirstChartDrawn();
            std::_Exit(CountCharts() == 0 && RUN_FLAG ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
