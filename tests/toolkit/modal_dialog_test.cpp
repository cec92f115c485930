// The modal-dialog frame and the port scope on the headless screen, with the
// resource file's Set Time Step dialog (DLOG 550: 1 OK, 2 Cancel, 3 a field).
#include "toolkit/modal_dialog.h"

#include "toolkit/drawstate.h"
#include "toolkit/port_scope.h"
#include "ui_support.h"

using namespace tktest;

namespace {

// Every test but the missing-dialog and port-scope ones opens this dialog, so item numbers 1 to 3
// below are its items.
constexpr SInt16 kStepDialog = 550;

// Takes "x" as item 3 and leaves every other event to the Dialog Manager.
Boolean XIsItemThree(DialogPtr, EventRecord *event, DialogItemIndex *item)
{
    // The item is written only on a match, so a false return leaves it as it was. The mask takes
    // the character code out of the event's message.
    if (event->what != keyDown || (event->message & charCodeMask) != 'x') return false;
    *item = 3;
    return true;
}

WindowPtr PlainWindow()
{
    // The order is top, left, bottom, right, so this is 240 wide and 140 high.
    const Rect r{60, 60, 200, 300};
    // The leading byte is the Pascal length and must match the five letters after it.
    const unsigned char title[] = "\x05Plain";
    // The -1 puts the window in front of all others, so the last one made heads the window list.
    // It starts hidden, and the caller must dispose of it.
    return NewCWindow(nullptr, &r, title, false, documentProc, reinterpret_cast<WindowPtr>(-1), false, 0);
}

GrafPtr CurrentPort()
{
    GrafPtr port = nullptr;
    GetPort(&port);
    return port;
}

// The next item chosen: a filter answers 0 for the events it serves itself
// (the dialog's first update), which the dialogs' loops pass over.
DialogItemIndex NextChosenItem(CModalDialog &modal)
{
    DialogItemIndex hit = 0;
    // The limit of 20 turns a key that chooses nothing into a failed comparison with 0 instead of
    // a test that hangs.
    for (int i = 0; i < 20 && hit == 0; ++i) hit = modal.NextItem();
    return hit;
}

class ModalDialogFrame : public ToolkitUITest {};

TEST_F(ModalDialogFrame, KeysChooseTheDefaultCancelAndFilterItems)
{
    // With ok as 1 and cancel as 2, the last two rows swap the roles: Return must then give 2 and
    // Escape 1, which proves the frame uses its arguments and not fixed numbers.
    const struct {
        const char *name;
        ModalFilterUPP filter;
        SInt16 defaultItem, cancelItem;
        uint32_t key, mods;
        DialogItemIndex item;
    } cases[] = {
        {"Return, standard filter", StandardDialogFilterProc, ok, cancel, host::kKeyReturn, 0, 1},
        {"Escape, standard filter", StandardDialogFilterProc, ok, cancel, host::kKeyEscape, 0, 2},
        {"Command-period", StandardDialogFilterProc, ok, cancel, '.', host::kModControl, 2},
        {"the filter's own key", XIsItemThree, ok, cancel, 'x', 0, 3},
        {"Return past a filter", XIsItemThree, ok, cancel, host::kKeyReturn, 0, 1},
        {"Escape past a filter", XIsItemThree, ok, cancel, host::kKeyEscape, 0, 2},
        // Without a filter the Dialog Manager answers the frame's own items.
        {"Return to a moved default", nullptr, cancel, ok, host::kKeyReturn, 0, 2},
        {"Escape to a moved cancel", nullptr, cancel, ok, host::kKeyEscape, 0, 1},
    };
    for (const auto &c : cases) {
        // Each row gets a frame of its own, disposed at the end of the pass, so no default, cancel
        // item or port carries over to the next row.
        CModalDialog modal(kStepDialog, c.filter, c.defaultItem, c.cancelItem);
        ASSERT_NE(modal.Dialog(), nullptr) << c.name;
        EXPECT_EQ(CurrentPort(), modal.Window()) << c.name;
        EXPECT_EQ(GetDialogDefaultItem(modal.Dialog()), c.defaultItem) << c.name;
        EXPECT_EQ(GetDialogCancelItem(modal.Dialog()), c.cancelItem) << c.name;
        modal.Show();
        EXPECT_TRUE(IsWindowVisible(modal.Window())) << c.name;
        // The key has to be sent before the loop below asks for an item, since nothing else would
        // end the wait.
        Key(c.key, c.mods);
        EXPECT_EQ(NextChosenItem(modal), c.item) << c.name;
    }
}

TEST_F(ModalDialogFrame, TheEndDisposesTheDialogAndGivesThePortBack)
{
    WindowPtr other = PlainWindow();
    // Made second, so this one is in front of the other; once the dialog is gone it must head the
    // window list again.
    WindowPtr plain = PlainWindow();
    SetPort(plain);
    {
        CModalDialog modal(kStepDialog);
        ASSERT_NE(modal.Dialog(), nullptr);
        EXPECT_EQ(GetWindowList(), modal.Window()) << "in front of every window";
        EXPECT_FALSE(IsWindowVisible(modal.Window())) << "shown only when asked";
    }
    EXPECT_EQ(CurrentPort(), plain);
    EXPECT_EQ(GetWindowList(), plain);

    // Closing early does the same once; the end of the scope adds nothing.
    {
        CModalDialog modal(kStepDialog);
        modal.Close();
        EXPECT_EQ(modal.Dialog(), nullptr);
        EXPECT_EQ(CurrentPort(), plain);
        EXPECT_EQ(GetWindowList(), plain);
        // The port is moved after the early close. If the end of the scope restored the port a
        // second time, it would be plain again and the check below would fail.
        SetPort(other);
    }
    EXPECT_EQ(CurrentPort(), other) << "a closed frame leaves the port alone";
    DisposeWindow(other);
    DisposeWindow(plain);
}

TEST_F(ModalDialogFrame, AMissingDialogOpensNothingAndEndsTheLoop)
{
    WindowPtr plain = PlainWindow();
    SetPort(plain);
    // The cancel item is 7, a number that no other argument here has, so a 7 from NextItem can
    // only come from it.
    CModalDialog modal(9999, StandardDialogFilterProc, ok, 7);
    EXPECT_EQ(modal.Dialog(), nullptr);
    EXPECT_EQ(modal.Window(), nullptr);
    EXPECT_EQ(CurrentPort(), plain);
    EXPECT_EQ(GetWindowList(), plain);
    // Showing a frame without a dialog has to be harmless, because callers may do it before their
    // loop.
    modal.Show();
    EXPECT_EQ(modal.NextItem(), 7) << "a loop waiting for its cancel item ends at once";
    DisposeWindow(plain);
}

TEST(PortScope, MakesAPortCurrentAndRestoresItsDrawStateBeforeLeaving)
{
    // This test has no fixture, so it calls Screen() itself before the first window is made.
    Screen();
    WindowPtr outer = PlainWindow();
    WindowPtr inner = PlainWindow();
    SetPort(inner);
    // The text size belongs to the port: 12 is the inner window's value before the scope, and the
    // outer port is made current afterwards so that the scope has something to return to.
    TextSize(12);
    SetPort(outer);
    {
        CPortScope scope(inner, SaveRestoreDrawState5);
        EXPECT_EQ(CurrentPort(), inner);
        EXPECT_EQ(scope.Saved(), outer);
        // Changes the inner port only; the bracket has to bring it back to 12 while that port is
        // still current.
        TextSize(24);
        {
            CPortScope keep(nullptr);
            EXPECT_EQ(CurrentPort(), inner) << "a null port keeps the current one";
            // Even a scope that changed nothing on entry must put back the port it found, here
            // inner.
            SetPort(outer);
        }
        EXPECT_EQ(CurrentPort(), inner);
    }
    EXPECT_EQ(CurrentPort(), outer);
    EXPECT_EQ(inner->txSize, 12) << "the bracket closes in the scope's port, not the caller's";
    DisposeWindow(inner);
    DisposeWindow(outer);
}

}  // namespace
