// The tab panel: geometry, hit tests and switching item lists in a dialog.
#include <string>
#include <vector>

#include "toolbox/dialog_items.h"
#include "toolbox/memory.h"
#include "toolkit/tabpanel.h"
#include "ui_support.h"

using namespace tktest;
using toolbox::dialogs::ItemTemplate;

namespace {

class TabPanels : public ToolkitUITest {};

const char *const kLabels[] = {"", "Time", "Date", "A label much longer than twenty-seven", "Zone", "Epoch"};
const SInt16 kWidths[] = {0, 68, 80, 76, 72, 100};

DialogPtr BaseDialog(SInt16 baseItems)
{
    std::vector<ItemTemplate> items;
    for (SInt16 i = 0; i < baseItems; i++)
        items.push_back(ItemTemplate{Rect{SInt16(270), SInt16(10 + 60 * i), SInt16(290), SInt16(60 + 60 * i)},
                                     UInt8(ctrlItem + btnCtrl), "B", 0});
    Rect b{60, 60, 360, 560};
    const unsigned char title[] = "\x04Tabs";
    DialogPtr d = NewDialog(nullptr, &b, title, true, movableDBoxProc, reinterpret_cast<WindowPtr>(-1), false, 0,
                            toolbox::NewItemList(items));
    SetPort(d);
    return d;
}

TEST_F(TabPanels, Geometry)
{
    CTabPanel p;
    Rect r{10, 10, 260, 490};
    InitTabPanel(&p, nullptr, &r, 5, 1, 0, kLabels, kWidths, nullptr);
    const SInt16 expected[] = {9, 82, 167, 248, 325};
    for (SInt16 i = 1; i <= 5; i++) {
        Rect t;
        GetTabRect(&p, i, &t);
        EXPECT_EQ(t.left - p.content.left, expected[i - 1]) << i;
        EXPECT_EQ(t.right - t.left, kWidths[i]);
        EXPECT_EQ(t.bottom, p.content.top);
        EXPECT_EQ(t.bottom - t.top, 16);
    }
    EXPECT_EQ(p.content.top, 10 + 2 + 16);
    EXPECT_EQ(std::string(p.labels[3].data()), "A label much longer than tw");
    EXPECT_TRUE(IsTabEnabled(&p, 3));
    SetTabEnabled(&p, 3, false);
    EXPECT_FALSE(IsTabEnabled(&p, 3));
    EXPECT_FALSE(IsTabEnabled(&p, 9));
    CTabPanel many;
    InitTabPanel(&many, nullptr, &r, 12, 1, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(many.count, kMaxTabs);
}

TEST_F(TabPanels, ClicksOnTabs)
{
    DialogPtr d = BaseDialog(2);
    CTabPanel p;
    Rect r{10, 10, 260, 490};
    InitTabPanel(&p, d, &r, 5, 1, 0, kLabels, kWidths, nullptr);
    DrawTabPanel(&p);
    auto clickTab = [&](SInt16 tab) {
        Rect t;
        GetTabRect(&p, tab, &t);
        Point g = Global(SInt16((t.left + t.right) / 2), SInt16(t.top + 8));
        Down(g.h, g.v);
        Up(g.h, g.v);
        Button();
    };
    clickTab(1);
    EXPECT_EQ(TrackTabClick(&p), 0);  // the current tab
    SetTabEnabled(&p, 2, false);
    clickTab(2);
    EXPECT_EQ(TrackTabClick(&p), 0);  // a disabled tab
    clickTab(4);
    EXPECT_EQ(TrackTabClickRedraw(&p), 4);
    EXPECT_EQ(GetTabPanelCurrent(&p), 4);
    DisposeDialog(d);
}

TEST_F(TabPanels, SwitchingItemLists)
{
    // Pages 621 and 622 of the Colour dialog: one item each; a made-up
    // twelve-item page is appended through the Dialog Manager's own lists.
    DialogPtr d = BaseDialog(3);
    CTabPanel p;
    Rect r{10, 10, 260, 490};
    const SInt16 ids[] = {0, 621, 622, 999};
    InitTabPanel(&p, d, &r, 3, 1, 3, kLabels, kWidths, ids);
    EXPECT_EQ(SwitchTabItems(&p, 1), 1);
    EXPECT_EQ(CountDITL(d), 4);
    // Twelve items on top, then a switch leaves the base items and the new page's.
    std::vector<ItemTemplate> twelve(12, ItemTemplate{Rect{30, 30, 40, 40}, UInt8(userItem), "", 0});
    Handle list = toolbox::NewItemList(twelve);
    AppendDITL(d, list, overlayDITL);
    DisposeHandle(list);
    EXPECT_EQ(CountDITL(d), 16);
    EXPECT_EQ(SwitchTabItems(&p, 2), 1);
    EXPECT_EQ(CountDITL(d), 4);
    EXPECT_EQ(p.itemCount, 4);
    EXPECT_EQ(GetTabPanelCurrent(&p), 2);
    // A missing page: base items only, the current tab stays.
    EXPECT_EQ(SwitchTabItems(&p, 3), 0);
    EXPECT_EQ(CountDITL(d), 3);
    EXPECT_EQ(GetTabPanelCurrent(&p), 2);
    DisposeDialog(d);
}

}  // namespace
