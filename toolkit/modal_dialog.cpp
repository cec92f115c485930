/*
 * Ties a dialog and the current port to one object's lifetime; every method copes with a dialog
 * that could not be made.
 */
#include "toolkit/modal_dialog.h"

CModalDialog::CModalDialog(SInt16 dialogID, ModalFilterUPP filter, SInt16 defaultItem, SInt16 cancelItem)
    : filter_(filter), cancelItem_(cancelItem)
{
    dialog_ = GetNewDialog(dialogID, nullptr, reinterpret_cast<WindowPtr>(-1));
    if (!dialog_) return;
    port_.emplace(GetDialogWindow(dialog_));
    SetDialogDefaultItem(dialog_, defaultItem);
    SetDialogCancelItem(dialog_, cancelItem);
}

void CModalDialog::Show()
{
    if (dialog_) ShowCenteredWindow(GetDialogWindow(dialog_));
}

DialogItemIndex CModalDialog::NextItem(ModalFilterUPP filter)
{
    if (!dialog_) return cancelItem_;
    DialogItemIndex hit = 0;
    ModalDialog(filter, &hit);
    return hit;
}

void CModalDialog::Close()
{
    // Clearing dialog_ lets the destructor run after an explicit Close without disposing twice.
    if (dialog_) DisposeDialog(dialog_);
    dialog_ = nullptr;
    port_.reset();
}
