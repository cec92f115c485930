// Dialog item utilities and the standard filter on a headless dialog.
#include <string>
#include <vector>

#include "toolbox/controls.h"
#include "toolbox/dialog_items.h"
#include "toolbox/osutils.h"
#include "toolkit/dialogutils.h"
#include "ui_support.h"

using namespace tktest;
using toolbox::dialogs::ItemTemplate;

namespace {

// Runs the dialog item helpers, the standard key filter and the centring on real dialogs built in
// memory, then reads the outcome back from the items, the event queue or the window position. It
// builds one item template, a list of them becomes a dialog, and that dialog is made the current
// port before the helpers run. Items are addressed by their one-based place in the list, so
// reordering a list changes what a test touches. Each test makes its own dialog and disposes of it
// at the end.
ItemTemplate It(SInt16 t, SInt16 l, SInt16 b, SInt16 r, UInt8 type, const std::string &text = "")
{
    return ItemTemplate{Rect{t, l, b, r}, type, text, 0};
}

// 1 OK, 2 Cancel, 3 and 4 edit fields, 5..8 radio buttons, 9 a check box.
DialogPtr TestDialog()
{
    // Rectangles are given as top, left, bottom, right in the dialog's own coordinates; the check
    // box's left of 150 and bottom of 86 are read back in a later test.
    std::vector<ItemTemplate> items = {
        It(170, 220, 190, 290, ctrlItem + btnCtrl, "OK"),
        It(170, 130, 190, 200, ctrlItem + btnCtrl, "Cancel"),
        It(10, 10, 26, 290, editText, ""),
        It(40, 10, 56, 290, editText, ""),
        It(70, 10, 86, 100, ctrlItem + radCtrl, "A"),
        It(90, 10, 106, 100, ctrlItem + radCtrl, "B"),
        It(110, 10, 126, 100, ctrlItem + radCtrl, "C"),
        It(130, 10, 146, 100, ctrlItem + radCtrl, "D"),
        It(70, 150, 86, 290, ctrlItem + chkCtrl, "Labels"),
    };
    Rect b{100, 100, 300, 400};
    // The title is a Pascal string: the first byte is its length and must be kept in step with the
    // text.
    const unsigned char title[] = "\x04Test";
    // A null storage pointer lets the Dialog Manager allocate the record, and the window pointer
    // of -1 puts the dialog in front of the others.
    DialogPtr d = NewDialog(nullptr, &b, title, true, movableDBoxProc, reinterpret_cast<WindowPtr>(-1), false, 0,
                            toolbox::NewItemList(items));
    SetPort(d);
    return d;
}

class DialogUtils : public ToolkitUITest {};

// The item procedure is a plain function that can carry no state, so it counts in a global, which
// the test zeroes before each new measurement.
int gItemDraws = 0;
void CountItemDraw(DialogPtr, SInt16) { gItemDraws++; }

TEST_F(DialogUtils, PauseServesTheDialogsUpdatesForASecond)
{
    std::vector<ItemTemplate> items = {
        It(170, 220, 190, 290, ctrlItem + btnCtrl, "OK"),
        It(20, 20, 60, 200, userItem + itemDisable),
    };
    Rect b{100, 100, 300, 400};
    const unsigned char title[] = "\x08Printing";
    DialogPtr d = NewDialog(nullptr, &b, title, true, movableDBoxProc, reinterpret_cast<WindowPtr>(-1), false, 0,
                            toolbox::NewItemList(items));
    SetPort(d);
    SetItemProc(d, 2, CountItemDraw);
    gItemDraws = 0;
    // Makes an update pending for the user item, so the pause has something to draw.
    InvalItem(d, 2);
    UInt32 start = TickCount();
    PauseServicingUpdates(d);
    // A tick is a sixtieth of a second, so 60 ticks are the full second. The unsigned difference
    // stays right even if the counter wraps.
    EXPECT_GE(TickCount() - start, 60u);
    EXPECT_GE(gItemDraws, 1);
    // Nothing left to draw: a second pause draws nothing.
    gItemDraws = 0;
    PauseServicingUpdates(d);
    EXPECT_EQ(gItemDraws, 0);
    // Another window's update goes to its own drawing, once, and is not
    // mistaken for the dialog's.
    Rect wb{400, 500, 600, 800};
    // The literal is split because C is a hexadecimal digit: joined up, the escape would swallow
    // it and the length byte would be wrong.
    const unsigned char chartTitle[] = "\x05"
                                       "Chart";
    WindowPtr other =
        NewCWindow(nullptr, &wb, chartTitle, true, documentProc, reinterpret_cast<WindowPtr>(-1), false, 0);
    Rect all{0, 0, 200, 300};
    InvalWindowRect(other, &all);
    PauseServicingUpdates(d);
    EXPECT_EQ(gItemDraws, 0);
    EventRecord pending;
    // EventAvail looks without removing anything, so a false answer means the pause itself used up
    // the other window's update.
    EXPECT_FALSE(EventAvail(updateMask, &pending));
    // A key pressed during the pause is left for the caller (the print
    // loop's Cancel looks for it).
    FlushEvents(everyEvent, 0);
    PostEvent(keyDown, 0x1B);
    PauseServicingUpdates(d);
    ASSERT_TRUE(EventAvail(keyDownMask, &pending));
    EXPECT_EQ(pending.message & charCodeMask, 0x1B);
    // Empties the queue so that the key press does not reach a later test.
    FlushEvents(everyEvent, 0);
    DisposeWindow(other);
    DisposeDialog(d);
}

TEST_F(DialogUtils, TextsAndNumbers)
{
    DialogPtr d = TestDialog();
    // Thirty characters: longer than the 23 that the next call keeps, yet short enough for the 31
    // form to return whole.
    SetItemTextC(d, 3, "123456789012345678901234567890");
    char buffer[64];
    GetItemText23(d, 3, buffer);
    EXPECT_STREQ(buffer, "12345678901234567890123");
    GetItemText31(d, 3, buffer);
    EXPECT_EQ(std::string(buffer).size(), 30u);
    // The size counts the terminating zero, so 5 leaves four characters, and size 1 below leaves
    // an empty string.
    GetItemTextN(d, 3, buffer, 5);
    EXPECT_STREQ(buffer, "1234");
    // Size 0 leaves room for nothing: the buffer is not touched.
    buffer[0] = 'q';
    GetItemTextN(d, 3, buffer, 0);
    EXPECT_EQ(buffer[0], 'q');
    GetItemTextN(d, 3, buffer, 1);
    EXPECT_STREQ(buffer, "");
    // A longer number is read from its first 23 characters only.
    SetItemTextC(d, 3, "1.00000000000000000000000009");
    double x = 0;
    EXPECT_TRUE(GetItemDouble(d, 3, &x));
    EXPECT_EQ(x, 1.0);
    SetItemTextC(d, 4, "abc");
    EXPECT_FALSE(GetItemDouble(d, 4, &x));
    EXPECT_EQ(GetItemFirstChar(d, 4), 'a');
    SetItemTextC(d, 4, "");
    EXPECT_EQ(GetItemFirstChar(d, 4), 0);
    SInt32 n = 0;
    // Writing covers more than reading: the text shows the number in full, but GetItemLong refuses
    // it, while 42 goes both ways.
    SetItemLong(d, 4, -2147483647);
    GetItemText47(d, 4, buffer);
    EXPECT_STREQ(buffer, "-2147483647");
    EXPECT_FALSE(GetItemLong(d, 4, &n));
    SetItemLong(d, 4, 42);
    EXPECT_TRUE(GetItemLong(d, 4, &n));
    EXPECT_EQ(n, 42);
    const struct {
        SInt16 decimals;
        const char *text;
    } cases[] = {{0, "2.0"}, {1, "2.0"}, {3, "2.000"}, {12, "2.000000000"}, {-5, "2.0"}};
    // With the value 2.0, the decimals are held between 1 and 9: 0 and -5 both show one, and 12
    // shows nine.
    for (const auto &c : cases) {
        SetItemDouble(d, 4, 2.0, c.decimals);
        GetItemText47(d, 4, buffer);
        EXPECT_STREQ(buffer, c.text) << c.decimals;
    }
    // Texts beyond the Toolbox limit are cut at 255 characters.
    std::string longText(400, 'z');
    SetItemTextC(d, 4, longText.c_str());
    Str255 raw;
    GetDialogItemText(GetItemHandle(d, 4), raw);
    // A Str255 keeps its length in one byte, so 255 is the most it can report; the other 145 of
    // the 400 characters are dropped.
    EXPECT_EQ(raw[0], 255);
    SelectItemText(d, 0);  // nothing happens for item 0
    DisposeDialog(d);
}

TEST_F(DialogUtils, ControlsAndRadioGroups)
{
    DialogPtr d = TestDialog();
    // All four buttons are switched on first, so the reset has to clear three of them as well as
    // leave item 7 set.
    for (SInt16 i = 5; i <= 8; i++) SetItemValue(d, i, 1);
    ResetRadioGroup(d, 7, 5, 8);
    EXPECT_EQ(GetItemValue(d, 5), 0);
    EXPECT_EQ(GetItemValue(d, 6), 0);
    EXPECT_EQ(GetItemValue(d, 7), 1);
    EXPECT_EQ(GetItemValue(d, 8), 0);
    // The return value is the new state, so two calls in a row give 1 and then 0.
    EXPECT_EQ(ToggleCheckItem(d, 9), 1);
    EXPECT_EQ(ToggleCheckItem(d, 9), 0);
    // 0x100 has a zero low byte, so narrowing the flag to a byte would wrongly clear the box.
    SetItemBool(d, 9, 0x100);
    EXPECT_EQ(GetItemValue(d, 9), 1);
    SInt32 words[3] = {0, 0, 0};
    StoreItemFlag(d, 9, words, 2, 0x30);
    EXPECT_EQ(words[2], 0x30);
    SetItemBool(d, 9, 0);
    // With the box off, only the bits of the mask are cleared: 0x30 without 0x10 leaves 0x20.
    StoreItemFlag(d, 9, words, 2, 0x10);
    EXPECT_EQ(words[2], 0x20);
    // Items that are no controls answer 0 and take nothing.
    EXPECT_EQ(GetItemValue(d, 3), 0);
    SetItemValue(d, 3, 1);
    EXPECT_EQ(ToggleCheckItem(d, 3), 0);
    // The dialog has nine items, so 42 names none and reads as 0.
    EXPECT_EQ(GetItemValue(d, 42), 0);
    Rect r;
    GetDialogItemRect(d, 9, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.bottom, 86);
    DisposeDialog(d);
}

TEST_F(DialogUtils, StandardFilterKeys)
{
    DialogPtr d = TestDialog();
    const struct {
        UInt32 message;
        UInt16 modifiers;
        SInt16 result;
        SInt16 item;
    } cases[] = {
        {13, 0, 1, 1}, {3, 0, 1, 1}, {27, 0, 1, 2}, {'.', cmdKey, 1, 2}, {'.', 0, 0, -7}, {'a', 0, 0, -7},
    };
    // Return (13) and Enter (3) choose item 1; Escape (27) and Command-period choose item 2. A
    // period without Command, or a letter, gives 0.
    for (const auto &c : cases) {
        EventRecord e{};
        e.what = keyDown;
        e.message = c.message;
        e.modifiers = c.modifiers;
        // -7 is no item number, so finding it afterwards shows that the filter did not write to
        // item.
        SInt16 item = -7;
        UInt32 before = TickCount();
        EXPECT_EQ(StandardDialogFilter(d, &e, &item), c.result) << c.message;
        EXPECT_EQ(item, c.item) << c.message;
        if (c.result == 1) EXPECT_GE(TickCount() - before, 10u) << "the button shows pressed for 10 ticks";
    }
    // Events of another kind: -1, and the item is left alone.
    EventRecord null{};
    SInt16 item = 0;
    EXPECT_EQ(StandardDialogFilter(d, &null, &item), -1);
    // The procedure form answers true for the same event that gives -1 above, and it too leaves
    // the item at 0.
    EXPECT_TRUE(StandardDialogFilterProc(d, &null, &item));
    EXPECT_EQ(item, 0);
    DisposeDialog(d);
}

TEST_F(DialogUtils, CentringOnTheScreen)
{
    // top = (screen height - menu bar) / 2 - height / 2 + menu bar + 10, then
    // 40 higher when that is below 90.
    DialogPtr d = TestDialog();  // 300 wide, 200 high
    CenterWindowOnScreen(d);
    Point origin = Global(0, 0);
    const Rect &s = qd.screenBits.bounds;
    SInt16 m = LMGetMBarHeight();
    // The 100 is half the dialog's height. On a screen 480 high with a 20 high menu bar this gives
    // 230 - 100 + 20 + 10 = 160, which the next line lowers to 120.
    SInt32 top = ((s.bottom - s.top) - m) / 2 - 100 + m + 10;
    if (top > 90) top -= 40;
    EXPECT_EQ(origin.h, ((s.right - s.left) - 300) / 2);
    EXPECT_EQ(origin.v, top);
    DisposeDialog(d);
}

}  // namespace
