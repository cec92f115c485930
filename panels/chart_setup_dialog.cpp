// The New Sky Chart / Chart Setup dialog and the two commands that use it.
#include "panels/chart_setup_dialog.h"

#include <cstdio>
#include <cstring>

#include "chart/chart_object.h"
#include "chart/chart_window.h"
#include "engine/observer_site.h"
#include "shell/preferences.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/controls.h"
#include "toolbox/resources.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/popup_menus.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 600;
constexpr SInt16 kHelpTextsID = 600;
constexpr SInt16 kSystemNamesID = 180;

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemName = 3,
    kItemSystem = 4,
    kItemCopyDisplay = 5,
    kItemCopyHorizon = 6,
    kItemScrollBars = 7,
    kItemDataBar = 8,
    kItemFirstField = 9,  // data-bar items 9 to 16: bits 0 to 7
    kItemLastField = 16,
    kItemFieldsHelp = 19,
    kItemCopyDisplayHelp = 21,
    kItemCopyHorizonHelp = 22,
    kItemScrollBarsHelp = 23,
    kItemGroup = 24,
    kItemEmpty = 25,
};

// Remembered for the run: the copy switches. Each new chart's set-up starts
// on the equatorial system.
constexpr SInt16 kEquatorialSystem = 1;
SInt16 gCopySwitches = kCopyChartDisplay | kCopyHorizonProfile;
// "Chart %ld": the next number, counted whether or not the dialog is confirmed.
long gNextChartNumber = 2;

// The dialog's running state, for its item drawing routines.
struct SetupState {
    SInt16 system = 1;
    bool change = false;
};
SetupState gState;

void DrawSystemPopUp(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    DrawPopUpButton(&r, 1, 0);
    Str255 name;
    GetIndString(name, kSystemNamesID, gState.system);
    UseSystemFont12();
    MoveTo(SInt16(r.left + 15), SInt16(r.top + 14));
    DrawString(name);
    SaveRestoreDrawState(0);
}

void DrawGroupAndHelp(DialogPtr d, SInt16 item)
{
    SaveRestoreDrawState(1);
    DrawItemGroupBox(d, item, 0, 0);
    UseGeneva9();
    SetForeColorIndex(kColorNavy, 1);
    DrawItemIndString(d, kItemFieldsHelp, kHelpTextsID, 1, 0);
    DrawItemIndString(d, kItemCopyDisplayHelp, kHelpTextsID, gState.change ? 5 : 2, 0);
    DrawItemIndString(d, kItemCopyHorizonHelp, kHelpTextsID, gState.change ? 6 : 3, 0);
    DrawItemIndString(d, kItemScrollBarsHelp, kHelpTextsID, 4, 0);
    SaveRestoreDrawState(0);
}

void DimFields(DialogPtr d)
{
    const SInt16 state = GetItemValue(d, kItemDataBar) ? 0 : 255;
    for (SInt16 i = kItemFirstField; i <= kItemLastField; ++i) HiliteItem(d, i, state);
}

void ToPascal(const char *s, Str255 out)
{
    size_t n = std::strlen(s);
    if (n > 255) n = 255;
    out[0] = UInt8(n);
    std::memcpy(out + 1, s, n);
}

bool FrontSiteOnSurface()
{
    const CSkyChart *c = GetFrontChart();
    return !c || !c->site || SiteIsOnSurface(*c->site);
}

}  // namespace

SInt16 RunChartSetupDialog(char name[48], SInt16 system, SInt16 *copySwitches, UInt32 *frameFlags, UInt32 *dataBarFlags)
{
    CModalDialog modal(kDialogID);
    DialogPtr d = modal.Dialog();
    if (!d) return 0;
    gState.change = system <= 0;
    gState.system = SInt16(PinLong(system < 0 ? -system : system, 1, 4));
    SetItemProc(d, kItemSystem, DrawSystemPopUp);
    SetItemProc(d, kItemGroup, DrawGroupAndHelp);
    SetItemProc(d, kItemEmpty, EmptyUserItemProc);
    for (SInt16 i : {SInt16(kItemFieldsHelp), SInt16(20), SInt16(kItemCopyDisplayHelp), SInt16(kItemCopyHorizonHelp),
                     SInt16(kItemScrollBarsHelp)})
        SetItemProc(d, i, EmptyUserItemProc);
    SetItemTextC(d, kItemName, name);
    if (gState.change) {
        SetWTitle(GetDialogWindow(d), reinterpret_cast<ConstStr255Param>("\x0B"
                                                                         "Chart Setup"));
        SetItemValue(d, kItemCopyDisplay, 0);
        SetItemValue(d, kItemCopyHorizon, 0);
    } else {
        SetItemValue(d, kItemCopyDisplay, (gCopySwitches & kCopyChartDisplay) != 0);
        SetItemValue(d, kItemCopyHorizon, (gCopySwitches & kCopyHorizonProfile) != 0);
    }
    // Copying needs another chart: from the front one, or to the others.
    const bool canCopy = gState.change ? CountCharts() > 1 : CountCharts() > 0;
    HiliteItem(d, kItemCopyDisplay, canCopy ? 0 : 255);
    HiliteItem(d, kItemCopyHorizon, canCopy ? 0 : 255);
    SetItemValue(d, kItemScrollBars, (*frameFlags & LAYOUT_SCROLL_BARS) != 0);
    SetItemValue(d, kItemDataBar, *frameFlags >= 2);
    for (SInt16 i = kItemFirstField; i <= kItemLastField; ++i)
        SetItemValue(d, i, (*dataBarFlags >> (i - kItemFirstField)) & 1);
    DimFields(d);
    SelectItemText(d, kItemName);
    modal.Show();

    SInt16 result = 0;
    for (;;) {
        DialogItemIndex hit = modal.NextItem();
        if (hit == kItemOK) {
            GetItemText47(d, kItemName, name);
            SInt16 copy = 0;
            if (GetItemValue(d, kItemCopyDisplay)) copy |= kCopyChartDisplay;
            if (GetItemValue(d, kItemCopyHorizon)) copy |= kCopyHorizonProfile;
            if (canCopy) gCopySwitches = copy;
            *copySwitches = canCopy ? copy : 0;
            *frameFlags = UInt32(GetItemValue(d, kItemScrollBars) + 4 * GetItemValue(d, kItemDataBar));
            UInt32 fields = 0;
            for (SInt16 i = kItemFirstField; i <= kItemLastField; ++i)
                if (GetItemValue(d, i)) fields |= UInt32(1) << (i - kItemFirstField);
            *dataBarFlags = fields;
            result = gState.system;
            break;
        }
        if (hit == kItemCancel) break;
        if (hit == kItemSystem) {
            Rect r;
            GetDialogItemRect(d, kItemSystem, &r);
            DrawPopUpButton(&r, 1, 1);
            const SInt16 menu = gState.change && !FrontSiteOnSurface() ? 181 : 180;
            const Point at = {SInt16(r.top + 1), SInt16(r.left + 1)};
            const SInt16 chosen = PopUpResourceMenu(GetDialogWindow(d), at, menu, gState.system);
            if (chosen >= 1 && chosen <= 4) gState.system = chosen;
            InvalItem(d, kItemSystem);
        } else if ((hit >= kItemCopyDisplay && hit <= kItemScrollBars) ||
                   (hit >= kItemFirstField && hit <= kItemLastField)) {
            ToggleCheckItem(d, hit);
        } else if (hit == kItemDataBar) {
            ToggleCheckItem(d, hit);
            DimFields(d);
        }
    }
    modal.Close();
    return result;
}

void NewChartWithDialog()
{
    char name[48];
    std::snprintf(name, sizeof name, "Chart %ld", gNextChartNumber++);
    SInt16 copy = 0;
    UInt32 frame = 3, fields = 19;
    const SInt16 system = RunChartSetupDialog(name, kEquatorialSystem, &copy, &frame, &fields);
    if (!system) return;
    if (CountCharts() >= MAX_CHARTS) {
        // Every slot is taken: a chart outside the registry would be lost.
        return;
    }
    CSkyChart *from = GetFrontChart();
    const SInt16 fill = CountCharts() == 0 && (PreferenceWord(kPrefSettingsFlags) & kSettingsMaximizeChart) ? 1 : 0;
    CSkyChart *c = NewChartWindow(nullptr, name, frame, fields, fill, true);
    if (!c) return;
    SetFrontChartCoordSystem(system);
    if (from && copy) {
        CopyChartSettings(UInt32(copy), *c, *from);
        c->redrawReason = 2;
    }
    InvalWholeWindow(gPositionPanel);
}

void RenameFrontChart()
{
    CSkyChart *c = GetFrontChart();
    if (!c || !c->window) return;
    char name[48];
    const size_t n = strnlen(c->chartName, sizeof name - 1);
    std::memcpy(name, c->chartName, n);
    name[n] = '\0';
    SInt16 copy = 0;
    UInt32 frame = c->layoutFlags, fields = c->dataBarFields;
    const SInt16 system = RunChartSetupDialog(name, SInt16(-c->viewCoordinates), &copy, &frame, &fields);
    if (!system) return;
    std::snprintf(c->chartName, sizeof c->chartName, "%s", name);
    Str255 title;
    ToPascal(name, title);
    WindowPtr w = static_cast<WindowPtr>(c->window);
    SetWTitle(w, title);
    // A data bar kept on stays where it was; a new one goes to the bottom.
    if ((frame & LAYOUT_DATA_BAR_BOTTOM) && (c->layoutFlags & (LAYOUT_DATA_BAR_TOP | LAYOUT_DATA_BAR_BOTTOM)))
        frame = (frame & ~UInt32(LAYOUT_DATA_BAR_BOTTOM)) |
                (c->layoutFlags & (LAYOUT_DATA_BAR_TOP | LAYOUT_DATA_BAR_BOTTOM));
    c->layoutFlags = frame;
    c->dataBarFields = fields;
    for (void *bar : {c->hScroll, c->vScroll})
        if (bar) {
            if (frame & LAYOUT_SCROLL_BARS) ShowControl(static_cast<ControlHandle>(bar));
            else HideControl(static_cast<ControlHandle>(bar));
        }
    ChartRelayoutWindow(*c);
    c->redrawReason = 2;
    SetFrontChartCoordSystem(system);
    InvalWholeWindow(gPositionPanel);
    if (copy && CountCharts() >= 2)
        for (int slot = 0; slot < CountCharts(); ++slot) {
            CSkyChart *other = GetChart(slot);
            if (!other || other == c) continue;
            CopyChartSettings(UInt32(copy), *other, *c);
            other->redrawReason = 2;
            InvalWholeWindow(static_cast<WindowPtr>(other->window));
        }
}
