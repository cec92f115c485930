// The tool-window registry: a report adds its own window, names the menu item
// that shows it and its print item, and a full table refuses more.
#include <gtest/gtest.h>

#include <vector>

#include "shell/tool_windows.h"

namespace {

WindowPtr gReport, gOther;

TEST(ToolWindows, AReportAddsItsWindowAndItsCommandOnce)
{
    int before = 0;
    ToolWindowTable(&before);
    ASSERT_TRUE(AddToolWindow("Report", &gReport));
    ASSERT_TRUE(AddToolWindow("Report", &gReport));  // a second registration adds nothing
    int count = 0;
    const CToolWindow *table = ToolWindowTable(&count);
    ASSERT_EQ(count, before + 1);
    EXPECT_STREQ(table[count - 1].title, "Report");
    EXPECT_EQ(table[count - 1].panel, 0);
    EXPECT_EQ(ToolWindowOfMenuItem(kReportsMenuID, 19), nullptr);

    SetToolWindowCommand(&gReport, kReportsMenuID, 19, true, "Print Report...");
    const CToolWindow *t = ToolWindowOfMenuItem(kReportsMenuID, 19);
    ASSERT_EQ(t, &table[count - 1]);
    EXPECT_STREQ(t->printTitle, "Print Report...");
    EXPECT_TRUE(t->needsCharts);
    // Another menu, another item or item 0 (a whole menu) name no window.
    EXPECT_EQ(ToolWindowOfMenuItem(kReportsMenuID + 10, 19), nullptr);
    EXPECT_EQ(ToolWindowOfMenuItem(kReportsMenuID, 20), nullptr);
    EXPECT_EQ(ToolWindowOfMenuItem(kReportsMenuID, 0), nullptr);
    // A window not in the table takes no command.
    SetToolWindowCommand(&gOther, kReportsMenuID, 20, true, "Print Other...");
    EXPECT_EQ(ToolWindowOfMenuItem(kReportsMenuID, 20), nullptr);
}

TEST(ToolWindows, AFullTableRefusesFurtherWindows)
{
    static std::vector<WindowPtr> slots(64);
    int added = 0;
    for (WindowPtr &w : slots)
        if (AddToolWindow("Extra", &w)) ++added;
        else break;
    ASSERT_LT(added, int(slots.size()));
    int count = 0;
    ToolWindowTable(&count);
    EXPECT_FALSE(AddToolWindow("One too many", &gOther));
    int after = 0;
    ToolWindowTable(&after);
    EXPECT_EQ(after, count);
    EXPECT_FALSE(AddToolWindow(nullptr, &gOther));
    EXPECT_FALSE(AddToolWindow("No slot", nullptr));
}

}  // namespace
