// The frame of a modal dialog: the dialog made from its DLOG in front of
// every window with its port current, its default and cancel items set, one
// call of the modal loop per item the user chooses (through the dialog's
// filter), and at the end the dialog disposed and the caller's port given
// back. The caller fills the items before Show() and reads them before the
// frame closes:
//
//     CModalDialog modal(kDialogID);
//     DialogPtr d = modal.Dialog();
//     if (!d) return;
//     ... set the items ...
//     modal.Show();
//     for (;;) {
//         const DialogItemIndex hit = modal.NextItem();
//         ...
//     }
#pragma once

#include <optional>

#include "toolbox/dialogs.h"
#include "toolkit/dialogutils.h"
#include "toolkit/port_scope.h"

class CModalDialog {
public:
    // Without the DLOG (or its items) Dialog() is null and nothing else happens.
    explicit CModalDialog(SInt16 dialogID, ModalFilterUPP filter = StandardDialogFilterProc, SInt16 defaultItem = ok,
                          SInt16 cancelItem = cancel);
    ~CModalDialog() { Close(); }
    CModalDialog(const CModalDialog &) = delete;
    CModalDialog &operator=(const CModalDialog &) = delete;

    DialogPtr Dialog() const { return dialog_; }
    WindowPtr Window() const { return dialog_ ? GetDialogWindow(dialog_) : nullptr; }
    // The dialog centred on the screen and shown.
    void Show();
    // Waits for the user's next item (ModalDialog with the frame's filter);
    // 0 when the filter took an event without choosing an item. Without a
    // dialog it answers the cancel item, so that a caller's loop ends.
    DialogItemIndex NextItem() { return NextItem(filter_); }
    // The same through another filter, for a phase of the dialog that takes
    // its events differently (a search running while the dialog waits).
    DialogItemIndex NextItem(ModalFilterUPP filter);
    // Disposes of the dialog and gives the caller's port back now rather than
    // at the end of the scope (for work that must follow the dialog's close).
    void Close();

private:
    DialogPtr dialog_ = nullptr;
    ModalFilterUPP filter_;
    SInt16 cancelItem_;
    std::optional<CPortScope> port_;
};
