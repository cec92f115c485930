// The Setting File Info panel and the banner dialog.
#include "app/setting_file_info.h"

#include <cstring>
#include <string>

#include "shell/change_notice.h"
#include "app/settings_commands.h"
#include "app/settings_document.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/dialogs.h"
#include "toolbox/quickdraw.h"
#include "toolbox/textedit.h"
#include "toolbox/windows.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/port_scope.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kBannerDialogID = 440;
constexpr SInt16 kBannerHelpID = 440;

enum : SInt16 {
    kItemSave = 1,
    kItemCancel = 2,
    kItemWithoutBanner = 3,
    kItemText = 4,
    kItemHelp = 5,
    kItemEmpty = 6,
};

void DrawHelp(DialogPtr d, SInt16 item)
{
    SaveRestoreDrawState(1);
    UseGeneva9();
    SetForeColorIndex(kColorNavy, 1);
    DrawItemIndString(d, item, kBannerHelpID, 1, 0);
    SaveRestoreDrawState(0);
}

void ClickPanel(Point) { SettingFileInfoClick(); }

std::string gNotice;

}  // namespace

void NewSettingFileInfoWindow()
{
    SubscribeToChange(ChangeKind::FrontChart, [](UInt32) {
        if (gSettingFileInfo) InvalWholeWindow(gSettingFileInfo);
    });
    // The zoom box does nothing: the panel has one size.
    const Rect bounds{70, 140, 178, 460};
    SetToolWindowRoutines(
        &gSettingFileInfo, DrawSettingFileInfo, ClickPanel, [](SInt16) {}, &bounds);
}

void DrawSettingFileInfo()
{
    if (!gSettingFileInfo) return;
    CPortScope port(gSettingFileInfo);
    Rect r{0, 0, 108, 320};
    SaveRestoreDrawState(1);
    UseGeneva12();
    SetControlColors();
    EraseRect(&r);
    InsetRect(&r, 5, 5);
    const char *banner = GetSettingsBanner();
    if (!*banner) banner = gNotice.c_str();
    TETextBox(banner, SInt32(std::strlen(banner)), &r, 0);
    SaveRestoreDrawState(0);
}

void ShowSettingFileNotice(const char *text)
{
    gNotice = text ? text : "";
    if (gNotice.empty() || !gSettingFileInfo) return;
    ShowPanel(gSettingFileInfo, 7);
    InvalWholeWindow(gSettingFileInfo);
}

const char *SettingFileNotice() { return gNotice.c_str(); }

bool EditSettingFileInfo()
{
    CModalDialog modal(kBannerDialogID);
    DialogPtr d = modal.Dialog();
    if (!d) return false;
    SetItemProc(d, kItemHelp, DrawHelp);
    SetItemProc(d, kItemEmpty, EmptyUserItemProc);
    SetItemTextC(d, kItemText, GetSettingsBanner());
    SelectItemText(d, kItemText);
    modal.Show();
    bool saving = false;
    for (;;) {
        DialogItemIndex hit = modal.NextItem();
        if (hit == kItemSave) {
            char text[kBannerSize];
            GetItemTextN(d, kItemText, text, SInt16(kBannerSize));
            SetSettingsBanner(text);
            saving = true;
            break;
        }
        if (hit == kItemWithoutBanner) {
            SetSettingsBanner(nullptr);
            saving = true;
            break;
        }
        if (hit == kItemCancel) break;
    }
    modal.Close();
    return saving;
}
