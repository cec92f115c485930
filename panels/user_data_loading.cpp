// The user-data loading window.
#include "panels/user_data_loading.h"

#include <cstdio>
#include <optional>

#include "shell/shell_hooks.h"
#include "toolbox/dialogs.h"
#include "toolbox/quickdraw.h"
#include "toolkit/dialogutils.h"
#include "toolkit/eventwaits.h"
#include "toolkit/port_scope.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

// The open window and the port it draws in (the caller's is restored on close).
DialogPtr gDialog = nullptr;
std::optional<CPortScope> gPort;

}  // namespace

void OpenUserDataLoading(SInt32 count, SInt32 epoch)
{
    CloseUserDataLoading();
    // The file dialog's place is drawn again before the pauses hold the screen.
    ServePendingUpdates();
    gDialog = GetNewDialog(435, nullptr, reinterpret_cast<WindowPtr>(-1));
    if (!gDialog) return;
    gPort.emplace(GetDialogWindow(gDialog));
    ShowCenteredWindow(GetDialogWindow(gDialog));
    DrawDialog(gDialog);
    UseGeneva10();
    DrawCStringAt(20, 24, "Data File Objects: ");
    char text[32];
    std::snprintf(text, sizeof text, "%ld", long(count));
    DrawCStringAt(180, 24, text);
    DrawCStringAt(20, 44, "Epoch: ");
    std::snprintf(text, sizeof text, "%ld", long(epoch));
    DrawCStringAt(180, 44, text);
}

void ShowUserDataLoaded(SInt32 loaded, SInt16 pause)
{
    if (!gDialog) return;
    const Rect r = {10, 150, 30, 220};
    EraseRect(&r);
    char text[32];
    std::snprintf(text, sizeof text, "%ld", long(loaded));
    DrawCStringAt(180, 24, text);
    DelayTicks(pause);
}

void CloseUserDataLoading()
{
    if (!gDialog) return;
    DisposeDialog(gDialog);
    gDialog = nullptr;
    gPort.reset();
}
