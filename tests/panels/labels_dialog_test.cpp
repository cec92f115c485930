// The Labels submenu and the Add Custom Label dialog, driven by injected
// clicks and keys on the headless screen.
#include <cstring>
#include <string>

#include "../toolkit/front_chart.h"
#include "../toolkit/ui_support.h"
#include "chart/label_commands.h"
#include "panels/label_dialogs.h"
#include "chart/label_styles.h"
#include "chart/user_labels.h"
#include "host/display.h"
#include "shell/change_notice.h"
#include "toolkit/dialogutils.h"

using namespace tktest;

namespace {

SInt32 gObjClass = 24, gObjIndex = 7;
uint32_t gPanelButtons = 0;
SInt16 gStoredCount = -1;

void NoteButtons(UInt32 buttons) { gPanelButtons |= buttons; }

void SnapshotFontsDialog(UInt32)
{
    DrawDialog(FrontWindow());
    Screen().Snapshot(std::string(NELVORA_BINARY_DIR) + "/label_fonts.png");
}

class CustomLabelDialog : public ToolkitUITest {
protected:
    void SetUp() override
    {
        ToolkitUITest::SetUp();
        ASSERT_TRUE(InitUserLabels());
        ClearUserLabels();
        InitLabelStyles();
        gObjClass = 24;
        gObjIndex = 7;
        gPanelButtons = 0;
        gStoredCount = -1;
        LabelCommandHooks hooks;
        hooks.dataPanelObject = [](SInt32 &c, SInt32 &cat, SInt32 &i) {
            c = gObjClass;
            cat = 0;
            i = gObjIndex;
            return true;
        };
        hooks.objectRaDec = [](SInt32, SInt32, SInt32, SInt32 &ra, SInt32 &dec) {
            ra = 279234735;
            dec = 38783689;
            return true;
        };
        hooks.storeLabelCount = [](SInt16 n) { gStoredCount = n; };
        SetLabelCommandHooks(hooks);
        // The Display Panel's buttons follow the layer changes announced.
        SubscribeToChange(ChangeKind::Layers, NoteButtons);
        DialogPtr d = GetNewDialog(kAddCustomLabelDialogID, nullptr, reinterpret_cast<WindowPtr>(-1));
        ASSERT_NE(d, nullptr);
        CenterWindowOnScreen(d);
        SetPort(d);
        origin_ = Global(0, 0);
        DisposeDialog(d);
    }
    void TearDown() override
    {
        ClearUserLabels();
        SetLabelCommandHooks({});
        UnsubscribeFromChange(ChangeKind::Layers, NoteButtons);
        ToolkitUITest::TearDown();
    }
    void ClickItem(SInt16 item)
    {
        static const Rect kItems[] = {
            {0, 0, 0, 0},         {362, 370, 382, 440}, {362, 285, 382, 355},
            {362, 150, 382, 260}, {362, 20, 382, 140},  {330, 70, 348, 330},
        };
        const Rect &r = kItems[item];
        const SInt16 h = SInt16(item == 5 ? r.left + 8 : (r.left + r.right) / 2);
        Click(origin_.h + h, origin_.v + (r.top + r.bottom) / 2);
    }
    // A point of the position box (its top left is at 70, 26).
    Point Box(SInt16 h, SInt16 v) const { return Point{SInt16(origin_.v + 26 + v), SInt16(origin_.h + 70 + h)}; }
    void Type(const char *s)
    {
        for (; *s; ++s) Key(UInt8(*s));
    }
    Point origin_{};
};

TEST_F(CustomLabelDialog, OKStoresANewLabelAndTurnsTheLayerOn)
{
    FrontChart front;
    SetOptionWord(front.options, OPT_LAYERS, OptionWord(front.options, OPT_LAYERS) & ~LAYER_LABELS);
    Type("Vega");  // replaces the selected default name
    Key(13);
    DoAddCustomLabelDialog();
    ASSERT_EQ(UserLabelCount(), 1);
    const CUserLabel *l = UserLabelAt(0);
    EXPECT_STREQ(l->text, "Vega");
    EXPECT_EQ(l->objClass, 24);
    EXPECT_EQ(l->index, 7);
    EXPECT_EQ(l->dh, 28);  // a new label starts at (188, 118)
    EXPECT_EQ(l->dv, -10);
    EXPECT_EQ(l->flags, 0);
    EXPECT_EQ(l->ra, 279234735);
    EXPECT_EQ(OptionWord(front.options, 384), 1u);
    EXPECT_NE(OptionWord(front.options, OPT_LAYERS) & LAYER_LABELS, 0u);
    EXPECT_NE(gPanelButtons & kPanelButtonLabels, 0u);
    EXPECT_EQ(front.chart.redrawReason, 2);
    EXPECT_EQ(gStoredCount, 1);
}

TEST_F(CustomLabelDialog, DraggingMovesTheLabelAndThePointerBoxIsKept)
{
    StoreUserLabel(0, "Deneb", false, 10, 5, 24, 0, 7, 0, 0);
    // Existing label: at (170, 133). Drag it 30 right and 100 down (pinned at +48).
    const Point start = Box(170, 133);
    Down(start.h, start.v);
    MoveMouse(start.h + 15, start.v + 50);
    MoveMouse(start.h + 30, start.v + 100);
    Up(start.h + 30, start.v + 100);
    ClickItem(5);  // pointer line on
    Key(13);
    DoAddCustomLabelDialog();
    ASSERT_EQ(UserLabelCount(), 1);
    const CUserLabel *l = UserLabelAt(0);
    EXPECT_STREQ(l->text, "Deneb");
    EXPECT_EQ(l->dh, 40);
    EXPECT_EQ(l->dv, 48);
    EXPECT_EQ(l->flags, kUserLabelPointer);
}

TEST_F(CustomLabelDialog, DeleteLabelEmptiesItsSlot)
{
    StoreUserLabel(0, "Altair", false, 0, 0, 24, 0, 3, 0, 0);
    StoreUserLabel(1, "Deneb", false, 0, 0, 24, 0, 7, 0, 0);
    ClickItem(3);
    DoAddCustomLabelDialog();
    EXPECT_EQ(UserLabelCount(), 2);
    EXPECT_EQ(UserLabelAt(1)->objClass, 0);
    EXPECT_STREQ(UserLabelAt(0)->text, "Altair");
    EXPECT_EQ(gStoredCount, 2);
}

TEST_F(CustomLabelDialog, CancelAfterDeleteAllBringsTheLabelsBack)
{
    FrontChart front;
    StoreUserLabel(0, "Altair", false, 0, 0, 24, 0, 3, 0, 0);
    StoreUserLabel(1, "Deneb", false, 0, 0, 24, 0, 9, 0, 0);
    ClickItem(4);
    Key(13);  // the alert's OK
    ClickItem(2);
    DoAddCustomLabelDialog();
    EXPECT_EQ(UserLabelCount(), 2);
    EXPECT_STREQ(UserLabelAt(1)->text, "Deneb");
    EXPECT_EQ(gStoredCount, 2);

    // Confirmed and then OK: only the new label is left.
    ClickItem(4);
    Key(13);
    Type("Solo");
    Key(13);
    DoAddCustomLabelDialog();
    ASSERT_EQ(UserLabelCount(), 1);
    EXPECT_STREQ(UserLabelAt(0)->text, "Solo");
}

TEST_F(CustomLabelDialog, NothingWithoutADataPanelObject)
{
    LabelCommandHooks none;
    SetLabelCommandHooks(none);
    DoAddCustomLabelDialog();
    EXPECT_EQ(UserLabelCount(), 0);
    EXPECT_EQ(GetWindowList(), nullptr);
}

TEST_F(CustomLabelDialog, PositionBoxSnapshot)
{
    StoreUserLabel(0, "Betelgeuse", true, -60, -30, 24, 0, 7, 0, 0);
    // The position lookup runs while the dialog is still up: take the picture then.
    LabelCommandHooks hooks;
    hooks.dataPanelObject = [](SInt32 &c, SInt32 &cat, SInt32 &i) {
        c = 24;
        cat = 0;
        i = 7;
        return true;
    };
    hooks.objectRaDec = [](SInt32, SInt32, SInt32, SInt32 &, SInt32 &) {
        // The clicks queued ahead keep the update event back: draw it here.
        DrawDialog(FrontWindow());
        Screen().Snapshot(std::string(NELVORA_BINARY_DIR) + "/add_custom_label.png");
        return false;
    };
    SetLabelCommandHooks(hooks);
    ClickItem(1);
    DoAddCustomLabelDialog();
    ASSERT_EQ(UserLabelCount(), 1);
    EXPECT_EQ(UserLabelAt(0)->dh, -60);
    EXPECT_EQ(UserLabelAt(0)->dv, -30);
}

class LabelsMenu : public CustomLabelDialog {};

TEST_F(LabelsMenu, ItemsChangeTheFrontChartAndCheckMarksFollow)
{
    FrontChart front;
    SetOptionWord(front.options, OPT_LAYERS, OptionWord(front.options, OPT_LAYERS) & ~LAYER_LABELS);
    DoLabelsMenu(kLabelsConstellations);
    EXPECT_EQ(OptionWord(front.options, 272) & 1, 1u);
    EXPECT_EQ(OptionWord(front.options, 120), 0u);
    EXPECT_EQ(front.chart.redrawReason, 2);
    EXPECT_NE(gPanelButtons & kPanelButtonLabels, 0u);

    MenuHandle menu = GetMenuHandle(kLabelsMenuId);
    if (!menu) menu = GetMenu(kLabelsMenuId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CountMItems(menu), 18);
    AdjustLabelsMenu(menu);
    CharParameter mark = 0;
    GetItemMark(menu, kLabelsConstellations, &mark);
    EXPECT_NE(mark, 0);
    GetItemMark(menu, kLabelsStarNames, &mark);
    EXPECT_EQ(mark, 0);

    // "Set Label Fonts..." opens the label dialog; Escape leaves it.
    Key(27);
    DoLabelsMenu(kLabelsSetFonts);
    EXPECT_EQ(GetWindowList(), front.window);
    DoLabelsMenu(kLabelsClearAll);
    EXPECT_EQ(OptionWord(front.options, OPT_LAYERS) & LAYER_LABELS, 0u);
    AdjustLabelsMenu(menu);
    GetItemMark(menu, kLabelsConstellations, &mark);
    EXPECT_EQ(mark, 0);
}

}  // namespace

namespace {

class LabelFontsDialog : public CustomLabelDialog {
protected:
    void SetUp() override
    {
        CustomLabelDialog::SetUp();
        DialogPtr d = GetNewDialog(kLabelFontsDialogID, nullptr, reinterpret_cast<WindowPtr>(-1));
        ASSERT_NE(d, nullptr);
        CenterWindowOnScreen(d);
        SetPort(d);
        fonts_ = Global(0, 0);
        DisposeDialog(d);
    }
    void ClickAt(SInt16 h, SInt16 v) { Click(fonts_.h + h, fonts_.v + v); }
    void ClickButton(SInt16 item)
    {
        static const Rect kButtons[] = {{0, 0, 0, 0},         {436, 530, 456, 600}, {436, 445, 456, 515},
                                        {436, 360, 456, 430}, {386, 420, 406, 520}, {386, 270, 406, 400}};
        const Rect &r = kButtons[item];
        ClickAt(SInt16((r.left + r.right) / 2), SInt16((r.top + r.bottom) / 2));
    }
    // The on/off box of kind k, and its row in the list.
    static SInt16 RowTop(SInt16 k) { return SInt16(16 + 17 * (k < 17 ? k - 1 : k - 2)); }
    void ClickBox(SInt16 k) { ClickAt(24, SInt16(RowTop(k) + 8)); }
    void ClickRow(SInt16 k) { ClickAt(100, SInt16(RowTop(k) + 8)); }
    Point fonts_{};
};

TEST_F(LabelFontsDialog, OKKeepsTheEditedFaceAndTheBoxes)
{
    FrontChart front;
    ClickAt(375, 89);   // Bold, on kind 20 (italic)
    ClickRow(9);        // constellation names become current
    ClickAt(275, 111);  // kind 9 is italic: Italic off, and Plain comes on
    ClickBox(23);       // custom labels on
    ClickButton(1);
    DoLabelFontsDialog(kLabelMessier);
    EXPECT_EQ(LabelStyles()[20].face, italic | bold);
    EXPECT_EQ(LabelStyles()[9].face, 0);
    EXPECT_EQ(OptionWord(front.options, 384) & 1, 1u);
    EXPECT_EQ(OptionWord(front.options, 736), OptionWord(front.options, 120));
    EXPECT_EQ(front.chart.redrawReason, 2);
    EXPECT_EQ(LastLabelFontsKind(), kLabelCustom);
}

TEST_F(LabelFontsDialog, CancelAfterApplyPutsEverythingBack)
{
    FrontChart front;
    const CChartOptions before = front.options;
    ClickAt(375, 89);  // Bold on the current kind (1: already bold, so off)
    ClickBox(9);
    ClickButton(5);  // Clear All Labels
    ClickButton(3);  // Apply
    ClickButton(2);
    DoLabelFontsDialog(kLabelPlanets);
    EXPECT_EQ(LabelStyles()[1].face, bold);
    EXPECT_EQ(front.options.bytes, before.bytes);
    EXPECT_EQ(front.chart.redrawReason, 2);  // the Apply had drawn the charts
}

TEST_F(LabelFontsDialog, NothingWithoutAFrontChart)
{
    // Returns at once: a dialog opened here would wait for events forever.
    DoLabelFontsDialog(1);
    EXPECT_EQ(GetWindowList(), nullptr);
}

TEST_F(LabelFontsDialog, Snapshot)
{
    FrontChart front;
    // The label change is announced while the dialog is still up.
    SubscribeToChange(ChangeKind::Labels, SnapshotFontsDialog);
    ClickButton(1);
    DoLabelFontsDialog(kLabelBrightStars);
    UnsubscribeFromChange(ChangeKind::Labels, SnapshotFontsDialog);
    EXPECT_EQ(front.chart.redrawReason, 2);
}

}  // namespace
