// Global records, start-up dialog, About box, system probe, fatal alert.
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "shell/preferences.h"
#include "app/main_program.h"
#include "app/shell_system.h"
#include "catalog/data_extensions_report.h"
#include "chart/chart_options.h"
#include "chart/star_images.h"
#include "telescope/telescope_records.h"
#include "toolbox/cursors.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolkit/alerts.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/eventwaits.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/offscreen.h"
#include "toolkit/port_scope.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kAboutDialogID = 400;
constexpr SInt16 kAboutPictureID = 400;

enum : SInt16 {
    kAboutItemAll = 1,
    kAboutItemPicture = 2,
    kAboutItemSystem = 3,
    kAboutItemExtensions = 4,
};

SInt32 gVersionCode = 0;

void ToPascal(const char *s, Str255 out)
{
    size_t n = std::strlen(s);
    if (n > 255) n = 255;
    out[0] = UInt8(n);
    std::memcpy(out + 1, s, n);
}

void DrawAboutPicture(DialogPtr, DialogItemIndex)
{
    SaveRestoreDrawState(1);
    if (PicHandle pic = GetPicture(kAboutPictureID)) {
        Rect frame = (**pic).picFrame;
        DrawPicture(pic, &frame);
    } else {
        Rect all;
        SetRect(&all, 0, 0, 420, 420);
        EraseRect(&all);
    }
    UseGeneva10();
    TextFace(bold);
    TextSize(14);
    SetForeColorIndex(kColorWhite, 0);
    DrawCStringJustified(20, 105, 1, "with Tellurax, version 3.70");
    // Departs: the line named the systems of the original build; this one runs on Linux.
    DrawCStringJustified(20, 125, 1, "for Linux");
    UseGeneva10();
    DrawCStringJustified(20, 150, 1, "Nelvora III, a planetarium for the desktop.");
    DrawCStringJustified(20, 165, 1, "Charts of the sky for any place and time,");
    DrawCStringJustified(20, 180, 1, "from the Hipparcos stars to the planets.");
    DrawCStringJustified(20, 195, 1, "Built for Linux from its own sources.");
    DelayTicks(20);
    SaveRestoreDrawState(0);
}

void DrawSystemInfo(DialogPtr, DialogItemIndex)
{
    SaveRestoreDrawState(1);
    UseGeneva10();
    SetForeBackColorIndex(kColorPaleSkyBlue, kColorBlack, 1);
    char text[64];
    FormatSystemVersion(text, sizeof text, gVersionCode);
    DrawCStringJustified(20, 324, 1, text);
    const SInt16 depth = ReadScreenDepth();
    DrawCStringJustified(20, 336, 1, "Color Depth:");
    std::snprintf(text, sizeof text, "%d", int(depth));
    DrawCStringJustified(84, 336, 1, text);
    SaveRestoreDrawState(0);
    DelayTicks(20);
}

// Item 4's well, and the rectangle inside it where the catalogue lines go.
Rect DrawExtensionsWell(DialogPtr d)
{
    Rect box;
    GetDialogItemRect(d, kAboutItemExtensions, &box);
    DrawInsetWellDefault(&box);
    InsetRect(&box, 2, 2);
    return box;
}

void DrawReportItem(DialogPtr d, DialogItemIndex)
{
    SaveRestoreDrawState(1);
    const Rect box = DrawExtensionsWell(d);
    DrawDataExtensionsReport(box, 10, 355);
    SaveRestoreDrawState(0);
}

}  // namespace

bool AllocateGlobalBlocks()
{
    auto *prefs = new (std::nothrow) CPreferences;
    auto *settings = new (std::nothrow) CDocumentSettings;
    if (!prefs || !settings) FatalStartupAlert(5);
    // The formatters and the calendar read the global preferences from here on.
    SetGlobalPreferences(prefs);
    gDocumentSettings = settings;
    gGlobalChartOptions = new (std::nothrow) CChartOptions;
    gGlobalChartTarget = new (std::nothrow) CChartTarget;
    if (!gGlobalChartOptions || !gGlobalChartTarget) FatalStartupAlert(5);
    InitChartSettings(*gGlobalChartOptions);
    InitChartSettings2(*gGlobalChartTarget);
    gTelescopePrefs = new (std::nothrow) CTelescopePrefs;
    if (!gTelescopePrefs) FatalStartupAlert(5);
    return true;
}

void ResetAllSettings()
{
    InitPreferences(*gPreferences);
    InitDocumentSettings(*gDocumentSettings);
    InitChartSettings(*gGlobalChartOptions);
    InitChartSettings2(*gGlobalChartTarget);
    ResetObjectColors();
    InitSubpixelWeights();
}

void FatalStartupAlert(SInt16 reason)
{
    const char *sorry = "Sorry, Nelvora III will not run on this computer.";
    const char *why = reason == 5 ? "There is insufficient memory available." : "";
    std::fprintf(stderr, "%s %s\n", sorry, why);
    Str255 a, b, empty = {0};
    ToPascal(sorry, a);
    ToPascal(why, b);
    ParamText(a, b, empty, empty);
    InitCursor();
    StopAlert(kAlertSorry, nullptr);
    std::exit(EXIT_FAILURE);
}

void GetSystemVersion()
{
    gVersionCode = ShellSystemVersion();
    SInt16 deepest = GetDeepestScreenDepth();
    // No screen device yet (only before the Toolbox is up): the main screen's.
    if (deepest <= 0) deepest = GetScreenBitsPerPixel();
    SetCurrentScreenDepth(deepest);
}

SInt32 SystemVersionCode() { return gVersionCode; }

void FormatSystemVersion(char *out, size_t size, SInt32 code)
{
    if (!out || size == 0) return;
    if (code <= 0) std::snprintf(out, size, "Linux");
    else std::snprintf(out, size, "Linux %ld.%ld", long(code / 100), long(code % 100));
}

void ShowStartupDialog()
{
    CModalDialog modal(kAboutDialogID);
    DialogPtr d = modal.Dialog();
    if (!d) {
        // No dialog in the resource file: the catalogues are opened all the same.
        OpenDataExtensionsQuietly();
        return;
    }
    SetItemProc(d, kAboutItemPicture, DrawAboutPicture);
    SetItemProc(d, kAboutItemSystem, DrawSystemInfo);
    SetItemProc(d, kAboutItemExtensions, EmptyUserItemProc);
    WindowPtr w = GetDialogWindow(d);
    CenterWindowOnScreen(w);
    ShowWindow(w);
    // Let the dialog be drawn before the slow work starts.
    const UInt32 shown = TickCount();
    do {
        modal.NextItem();
    } while (TickCount() - shown <= 6);
    {
        CPortScope port(w, SaveRestoreDrawState);
        const Rect box = DrawExtensionsWell(d);
        OpenDataExtensions(box, 10, 355);
    }
    modal.Close();
    // Clicks and keys given while the catalogues were opened are not meant for
    // whatever window comes up next.
    FlushEvents(everyEvent, 0);
}

namespace {

// The About box closes on a click, Return, Enter or Escape; Ctrl+Q closes it
// and quits, as from the menu.
Boolean AboutFilter(DialogPtr, EventRecord *event, SInt16 *item)
{
    if (event->what != keyDown && event->what != autoKey) return false;
    const UInt8 ch = UInt8(event->message & charCodeMask);
    if ((event->modifiers & cmdKey) && (ch | 0x20) == 'q') {
        RUN_FLAG = 0;
        *item = kAboutItemAll;
        return true;
    }
    if (ch == kEscapeCharCode || ch == kReturnCharCode || ch == kEnterCharCode ||
        ((event->modifiers & cmdKey) && ch == '.')) {
        *item = kAboutItemAll;
        return true;
    }
    return false;
}

}  // namespace

void DoAboutBox()
{
    CModalDialog modal(kAboutDialogID, AboutFilter);
    DialogPtr d = modal.Dialog();
    if (!d) return;
    SetItemProc(d, kAboutItemPicture, DrawAboutPicture);
    SetItemProc(d, kAboutItemSystem, DrawSystemInfo);
    SetItemProc(d, kAboutItemExtensions, DrawReportItem);
    WindowPtr w = GetDialogWindow(d);
    CenterWindowOnScreen(w);
    ShowWindow(w);
    DialogItemIndex hit = 0;
    do {
        hit = modal.NextItem();
    } while (hit != kAboutItemAll && RUN_FLAG);
}
