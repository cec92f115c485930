// The start-up check of the role and hook tables: after the real start-up
// every entry is filled, and an entry left empty is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_hooks.h"
#include "chart/chart_hooks.h"
#include "chart/telescope_role.h"
#include "engine/orbit_table.h"
#include "shell/report_hooks.h"
#include "telescope/telescope_env.h"
#include "tests/support/program_start.h"

namespace {

class ProgramHooks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(StartProgramHeadless(1024, 768, "hooks"), nullptr); }
};

std::string Joined(const std::vector<std::string> &names)
{
    std::string all;
    for (const std::string &n : names) all += n + "\n";
    return all;
}

TEST_F(ProgramHooks, StartUpFillsEveryEntry)
{
    const std::vector<std::string> empty = EmptyProgramHooks();
    EXPECT_TRUE(empty.empty()) << Joined(empty);
    EXPECT_TRUE(CheckProgramHooks());
}

// One entry emptied in each kind of table (a role, an owner's table): the
// check names it by its table and place, and passes again once it is back.
TEST_F(ProgramHooks, AnEmptyEntryIsNamedByItsTableAndPlace)
{
    const TelescopeRole telescope = GetTelescopeRole();
    TelescopeRole noOverlay = telescope;
    noOverlay.drawOverlay = nullptr;  // the 8th entry
    RegisterTelescopeRole(noOverlay);
    const TimeControlRole time = GetTimeControlRole();
    TimeControlRole noStep = time;
    noStep.timeStepOnce = nullptr;  // the 1st entry
    RegisterTimeControlRole(noStep);
    const TelescopeProgramRole program = GetTelescopeProgramRole();
    TelescopeProgramRole noMenu = program;
    noMenu.applyMenuState = nullptr;  // the 2nd entry
    RegisterTelescopeProgramRole(noMenu);
    // Tables that two owners fill: each owner's entry is checked.
    const COrbitTableHooks orbits = GetOrbitTableHooks();
    COrbitTableHooks noMenus = orbits;
    noMenus.rebuildMenus = nullptr;  // the program's own, the 3rd entry
    SetOrbitTableHooks(noMenus);
    const auto select = gPanelReports.selectBinaryOrbit;
    gPanelReports.selectBinaryOrbit = nullptr;  // the reports' own

    EXPECT_EQ(EmptyProgramHooks(),
              (std::vector<std::string>{"TelescopeRole entry 8", "TimeControlRole entry 1", "COrbitTableHooks entry 3",
                                        "TelescopeProgramRole entry 2", "CPanelReportHooks entry 1"}));
    EXPECT_FALSE(CheckProgramHooks());

    RegisterTelescopeRole(telescope);
    RegisterTimeControlRole(time);
    RegisterTelescopeProgramRole(program);
    SetOrbitTableHooks(orbits);
    gPanelReports.selectBinaryOrbit = select;
    EXPECT_TRUE(EmptyProgramHooks().empty());
}

}  // namespace
