// The Data Panel in the running program (headless screen): Lock makes the
// current object the front chart's target only while no telescope is on.
#include <gtest/gtest.h>

#include "app/main_program.h"
#include "catalog/bright_star_lookups.h"
#include "chart/chart_object.h"
#include "chart/chart_target.h"
#include "chart/identify.h"
#include "host/headless_display.h"
#include "panels/data_panel.h"
#include "chart/telescope_role.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "tests/support/program_start.h"

namespace {

TEST(DataPanelProgram, LockWaitsForTheTelescopeToBeOff)
{
    host::HeadlessDisplay *display = StartProgramHeadless(1280, 900, "data_panel");
    ASSERT_NE(display, nullptr);
    for (int i = 0; i < 20; ++i) MainEventLoopOnce();
    CSkyChart *c = GetFrontChart();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(gDataPanel, nullptr);
    const SInt32 sirius = HRToHipparcosIndex(2491);
    ASSERT_GE(sirius, 0);
    ClearIdentifyCandidates();
    InsertNearCandidate(0, 24, 0, sirius);
    CopyIdentifyCandidates(1);
    ShowIdentifyResult(1);
    const Point lock = {10, 512};

    const TelescopeRole saved = GetTelescopeRole();
    TelescopeRole role = saved;
    role.isOn = [] { return true; };
    RegisterTelescopeRole(role);
    ChartSetTarget(*c, 0, 0, 0);
    DataPanelClick(lock);
    int32_t kind = -1, index = -1, id = -1;
    ChartGetTarget(*c, kind, index, id);
    EXPECT_EQ(kind, 0) << "locked while the telescope is on";

    role.isOn = [] { return false; };
    RegisterTelescopeRole(role);
    DataPanelClick(lock);
    ChartGetTarget(*c, kind, index, id);
    EXPECT_EQ(kind, 24);
    EXPECT_EQ(id, sirius);  // the target record keeps class, catalogue and index
    RegisterTelescopeRole(saved);
}

}  // namespace
