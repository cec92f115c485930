#include "telescope/setup_dialog.h"

#include "chart/render.h"
#include "telescope/connection.h"
#include "telescope/port_menu.h"
#include "telescope/setup_pages.h"
#include "telescope/telescope_menu.h"
#include "telescope/telescope_panel.h"
#include "telescope/telescope_records.h"
#include "toolbox/menus.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"
#include "toolkit/alerts.h"
#include "toolkit/colordialog.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/parsing.h"
#include "toolkit/tabpanel.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

#include <cmath>
#include <cstring>

namespace {

constexpr SInt16 kDialogID = 1000, kBaseItems = 7;
constexpr SInt16 kControlPage = 1, kDisplayPage = 2;

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemColors = 3,
    kItemTabs = 4,
    // Control Setup
    kItemRatioA = 8,
    kItemRatioB = 9,
    kItemController = 14,
    kItemPort = 15,
    kItemBaud = 16,
    kItemMount = 17,
    kItemCwA = 18,
    kItemCcwA = 19,
    kItemCwB = 20,
    kItemCcwB = 21,
    kItemRatioLabelA = 26,
    kItemRatioLabelB = 27,
    kItemEncoderGroup = 28,
    kItemControlFrame = 29,
    // Telescope Display
    kItemFirstField = 8,
    kItemLastField = 13,
    kItemFrameCheck = 14,
    kItemLastOutline = 24,
    kItemSlewOnClick = 25,
    kItemRefraction = 27,
    kItemEquatorial = 28,
    kItemAltaz = 29,
    kItemPreview = 30,
    kItemFirstGroup = 42,
    kItemLastGroup = 46,
    kItemDisplayFrame = 47,
};

constexpr SInt16 kControllerMenu = 800, kBaudMenu = 804, kMountMenu = 806;
constexpr SInt16 kAlertNone = 0;
constexpr SInt16 kNightSkyEntry = 101;

SInt16 gPage = kControlPage;  // kept between openings

struct SetupState {
    DialogPtr dialog = nullptr;
    CTabPanel tabs{};
    CControlSetupPage control;
};
SetupState *gState = nullptr;

SInt16 Pin(SInt32 v, SInt32 lo, SInt32 hi) { return SInt16(v < lo ? lo : v > hi ? hi : v); }

SInt16 PortItemCount()
{
    MenuHandle m = GetMenuHandle(kPortMenuID);
    return m ? CountMItems(m) : 0;
}

// ---- drawing procedures ----

void DrawController(DialogPtr d, SInt16 item) { DrawPopUpItem(d, item, kControllerMenu, gState->control.controller); }

void DrawPort(DialogPtr d, SInt16 item)
{
    if (PortMenuDevice(1) == nullptr) {
        // No serial device on this machine: say so on the button.
        Rect r;
        GetDialogItemRect(d, item, &r);
        EraseRect(&r);
        FrameRect(&r);
        UseSystemFont12();
        DrawCStringAt(SInt16(r.left + 15), SInt16(r.top + 14), "None Available");
        return;
    }
    DrawPopUpItem(d, item, kPortMenuID, SInt16(gState->control.portIndex + 1));
}

void DrawBaud(DialogPtr d, SInt16 item) { DrawPopUpItem(d, item, kBaudMenu, gState->control.baudItem); }

void DrawMount(DialogPtr d, SInt16 item) { DrawPopUpItem(d, item, kMountMenu, gState->control.mountItem); }

void DrawEncoderGroup(DialogPtr d, SInt16 item)
{
    // Hidden with the encoder items: the invalidated area repaints empty.
    if (!ControlPageShowsEncoders(gState->control.controller)) return;
    SaveRestoreDrawState(1);
    UseSystemFont12();
    DrawGroupCaption(d, item, 8, "Encoder Ratios");
    SaveRestoreDrawState(0);
}

void DrawPageFrame(DialogPtr d, SInt16 item)
{
    SaveRestoreDrawState(1);
    DrawGroupCaption(d, item, 0, "");
    SaveRestoreDrawState(0);
}

void DrawDisplayGroup(DialogPtr d, SInt16 item)
{
    static const char *const kCaptions[5] = {"Telescope Field", "Finder Cursor", "Wide Eyepiece", "Narrow Eyepiece",
                                             "Telescope Position"};
    SaveRestoreDrawState(1);
    UseSystemFont12();
    DrawGroupCaption(d, item, 8, kCaptions[item - kItemFirstGroup]);
    SaveRestoreDrawState(0);
}

void DrawPreviewItem(DialogPtr d, SInt16) { DrawTelescopePreview(d); }

// ---- the Control Setup page ----

void ShowEncoderItems(DialogPtr d)
{
    const bool show = ControlPageShowsEncoders(gState->control.controller);
    for (SInt16 item :
         {kItemRatioA, kItemRatioB, kItemCwA, kItemCcwA, kItemCwB, kItemCcwB, kItemRatioLabelA, kItemRatioLabelB}) {
        if (show) ShowDialogItem(d, item);
        else HideDialogItem(d, item);
    }
    if (show) SelectItemText(d, kItemRatioA);
    // The group's caption stands above its frame.
    Rect group;
    GetDialogItemRect(d, kItemEncoderGroup, &group);
    InsetRect(&group, -4, -12);
    InvalWindowRect(GetDialogWindow(d), &group);
}

void LoadControlPage(DialogPtr d)
{
    CControlSetupPage &p = gState->control;
    InitControlSetupPage(&p);
    SInt16 ports = PortItemCount();
    p.portIndex = ports > 0 ? Pin(p.portIndex, 0, ports - 1) : 0;
    SetItemTextC(d, kItemRatioA, p.ratioA);
    SetItemTextC(d, kItemRatioB, p.ratioB);
    SetItemValue(d, kItemCwA, !p.ccwA);
    SetItemValue(d, kItemCcwA, p.ccwA);
    SetItemValue(d, kItemCwB, !p.ccwB);
    SetItemValue(d, kItemCcwB, p.ccwB);
    SetItemProc(d, kItemController, DrawController);
    SetItemProc(d, kItemPort, DrawPort);
    SetItemProc(d, kItemBaud, DrawBaud);
    SetItemProc(d, kItemMount, DrawMount);
    for (SInt16 item = 10; item <= 13; ++item) SetItemProc(d, item, EmptyUserItemProc);
    SetItemProc(d, kItemEncoderGroup, DrawEncoderGroup);
    SetItemProc(d, kItemControlFrame, DrawPageFrame);
    ShowEncoderItems(d);
}

void ReadControlPage(DialogPtr d)
{
    CControlSetupPage &p = gState->control;
    GetItemText31(d, kItemRatioA, p.ratioA);
    GetItemText31(d, kItemRatioB, p.ratioB);
    p.ccwA = GetItemValue(d, kItemCcwA) != 0;
    p.ccwB = GetItemValue(d, kItemCcwB) != 0;
}

void ControlPageHit(DialogPtr d, SInt16 hit)
{
    CControlSetupPage &p = gState->control;
    SInt16 chosen = 0;
    switch (hit) {
    case kItemController:
        chosen = PopUpMenuAtItem(d, hit, kControllerMenu, p.controller);
        if (chosen > 0) {
            p.controller = Pin(chosen, 1, kControllerCount);
            ShowEncoderItems(d);
        }
        break;
    case kItemPort:
        if (PortItemCount() > 0) {
            chosen = PopUpMenuAtItem(d, hit, kPortMenuID, SInt16(p.portIndex + 1));
            if (chosen > 0) p.portIndex = SInt16(Pin(chosen, 1, PortItemCount()) - 1);
        }
        break;
    case kItemBaud:
        chosen = PopUpMenuAtItem(d, hit, kBaudMenu, p.baudItem);
        if (chosen > 0) p.baudItem = Pin(chosen, 1, 5);
        break;
    case kItemMount:
        chosen = PopUpMenuAtItem(d, hit, kMountMenu, p.mountItem);
        if (chosen > 0) p.mountItem = Pin(chosen, 1, 5);
        break;
    case kItemCwA:
    case kItemCcwA: ResetRadioGroup(d, hit, kItemCwA, kItemCcwA); break;
    case kItemCwB:
    case kItemCcwB: ResetRadioGroup(d, hit, kItemCwB, kItemCcwB); break;
    default: return;
    }
    if (hit >= kItemController && hit <= kItemMount) InvalItem(d, hit);
}

// ---- the Telescope Display page ----

void LoadDisplayPage(DialogPtr d)
{
    CDisplaySetupPage p;
    InitTelescopeDisplayPage(gState->control.controller, &p);
    for (SInt16 i = 0; i < 6; ++i) SetItemTextC(d, SInt16(kItemFirstField + i), p.fields[size_t(i)].data());
    for (SInt16 item = kItemFrameCheck; item <= kItemAltaz; ++item) SetItemValue(d, item, p.on[size_t(item)]);
    HiliteItem(d, kItemSlewOnClick, p.slewOnDoubleClickEnabled ? 0 : 255);
    SetItemProc(d, kItemPreview, DrawPreviewItem);
    for (SInt16 item = kItemFirstGroup; item <= kItemLastGroup; ++item) SetItemProc(d, item, DrawDisplayGroup);
    SetItemProc(d, kItemDisplayFrame, DrawPageFrame);
    SelectItemText(d, kItemFirstField);
}

void ReadDisplayPage(DialogPtr d, CDisplaySetupPage *p)
{
    InitTelescopeDisplayPage(gState->control.controller, p);
    for (SInt16 i = 0; i < 6; ++i) GetItemText31(d, SInt16(kItemFirstField + i), p->fields[size_t(i)].data());
    for (SInt16 item = kItemFrameCheck; item <= kItemAltaz; ++item) p->on[size_t(item)] = GetItemValue(d, item) != 0;
}

void DisplayPageHit(DialogPtr d, SInt16 hit)
{
    if (hit >= kItemFirstField && hit <= kItemLastField) {
        InvalItem(d, kItemPreview);
    } else if (hit >= kItemFrameCheck && hit <= kItemLastOutline) {
        ToggleCheckItem(d, hit);
        InvalItem(d, kItemPreview);
    } else if (hit >= kItemSlewOnClick && hit <= kItemRefraction) {
        ToggleCheckItem(d, hit);
    } else if (hit == kItemEquatorial || hit == kItemAltaz) {
        ResetRadioGroup(d, hit, kItemEquatorial, kItemAltaz);
    }
}

// ---- pages ----

void LoadPage(DialogPtr d)
{
    if (gPage == kControlPage) LoadControlPage(d);
    else LoadDisplayPage(d);
}

bool SwitchTo(DialogPtr d, SInt16 page)
{
    if (SwitchTabItems(&gState->tabs, page) == 0) return false;
    gPage = page;
    LoadPage(d);
    WindowPtr w = GetDialogWindow(d);
    InvalWindowRect(w, &w->portRect);
    return true;
}

Boolean SetupFilter(DialogPtr dialog, EventRecord *event, DialogItemIndex *item)
{
    if (gState && DrawTabDialogUpdate(&gState->tabs, dialog, event)) return true;
    return StandardDialogFilterProc(dialog, event, item);
}

void DrawSquare(SInt16 h, SInt16 v, SInt16 half)
{
    Rect r = {SInt16(v - half), SInt16(h - half), SInt16(v + half), SInt16(h + half)};
    FrameRect(&r);
}

void DrawCircle(SInt16 h, SInt16 v, SInt16 radius)
{
    Rect r = {SInt16(v - radius), SInt16(h - radius), SInt16(v + radius), SInt16(h + radius)};
    FrameOval(&r);
}

void DrawCross(SInt16 h, SInt16 v, SInt16 from, SInt16 to)
{
    MoveTo(SInt16(h - to), v);
    LineTo(SInt16(h - from), v);
    MoveTo(SInt16(h + from), v);
    LineTo(SInt16(h + to), v);
    MoveTo(h, SInt16(v - to));
    LineTo(h, SInt16(v - from));
    MoveTo(h, SInt16(v + from));
    LineTo(h, SInt16(v + to));
}

void UseEntry(SInt16 entry)
{
    const RGBColor c = ColorEntry(entry);
    RGBForeColor(&c);
}

}  // namespace

CPreviewFields PreviewFieldsFromTexts(const char *const texts[6])
{
    CPreviewFields f;
    double *out[6] = {&f.finder, &f.wide, &f.narrow, &f.focal, &f.frameX, &f.frameY};
    // The frame as the page accepts it: 2 to 100 mm.
    static const double kLow[6] = {1, 0.1, 0.02, 20, 2, 2};
    static const double kHigh[6] = {12, 4, 2, 2000, 100, 100};
    for (int i = 0; i < 6; ++i) {
        double v = 0;
        if (texts[i] && ParseReal(texts[i], &v) && std::isfinite(v))
            *out[i] = v < kLow[i] ? kLow[i] : v > kHigh[i] ? kHigh[i] : v;
    }
    return f;
}

CPreviewRadii PreviewRadii(const CPreviewFields &f)
{
    CPreviewRadii r;
    r.wide = SInt16(std::lround(96.0 * f.wide / f.finder));
    r.narrow = SInt16(std::lround(96.0 * f.narrow / f.finder));
    const double perMm = 57.2958 * 96.0 / f.finder / (f.focal * 10.0);
    r.frameHalfWidth = SInt16(std::lround(f.frameX * perMm));
    r.frameHalfHeight = SInt16(std::lround(f.frameY * perMm));
    return r;
}

void DrawTelescopePreview(DialogPtr d)
{
    if (!d) return;
    char texts[6][32];
    const char *ptrs[6];
    for (SInt16 i = 0; i < 6; ++i) {
        GetItemText31(d, SInt16(kItemFirstField + i), texts[i]);
        ptrs[i] = texts[i];
    }
    const CPreviewRadii r = PreviewRadii(PreviewFieldsFromTexts(ptrs));
    Rect box;
    GetDialogItemRect(d, kItemPreview, &box);
    SaveRestoreDrawState(1);
    PenNormal();
    // The night sky behind the outlines, as on the chart.
    const RGBColor back = ColorEntry(kNightSkyEntry);
    RGBBackColor(&back);
    EraseRect(&box);
    ClipRect(&box);
    const SInt16 h = SInt16((box.left + box.right) / 2), v = SInt16((box.top + box.bottom) / 2);
    auto on = [d](SInt16 item) { return GetItemValue(d, item) != 0; };
    UseEntry(111);
    if (on(19)) DrawCross(h, v, 3, r.wide);
    if (on(22)) DrawCross(h, v, 3, r.narrow);
    if (on(15)) DrawCross(h, v, 16, 96);
    UseEntry(113);
    if (on(21)) DrawCircle(h, v, r.wide);
    if (on(24)) DrawCircle(h, v, r.narrow);
    if (on(20)) DrawSquare(h, v, r.wide);
    if (on(23)) DrawSquare(h, v, r.narrow);
    UseEntry(112);
    if (on(17)) DrawCircle(h, v, 96);
    if (on(16)) DrawSquare(h, v, 96);
    if (on(18))
        for (SInt16 radius : {96, 72, 48, 24}) DrawCircle(h, v, radius);
    UseEntry(114);
    if (on(14)) {
        Rect frame = {SInt16(v - r.frameHalfHeight), SInt16(h - r.frameHalfWidth), SInt16(v + r.frameHalfHeight),
                      SInt16(h + r.frameHalfWidth)};
        FrameRect(&frame);
    }
    WindowPtr w = GetDialogWindow(d);
    ClipRect(&w->portRect);
    SaveRestoreDrawState(0);
}

SInt16 ValidateTelescopePage(SInt16 page)
{
    if (!gState || !gState->dialog) return 0;
    DialogPtr d = gState->dialog;
    CSetupCheck check;
    if (page == kControlPage) {
        ReadControlPage(d);
        check = ValidateControlSetupPage(gState->control);
    } else {
        CDisplaySetupPage p;
        ReadDisplayPage(d, &p);
        check = ValidateTelescopeDisplayPage(p);
    }
    if (check.item == 0) return 0;
    if (check.alert != kAlertNone) ErrorAlertIndexed2(check.alert, check.rangeText);
    SelectItemText(d, check.item);
    return check.item;
}

void TelescopeSetupDialog(SInt16 page)
{
    if (page > 0) gPage = page > kDisplayPage ? kDisplayPage : page;
    if (gPage < kControlPage || gPage > kDisplayPage) gPage = kControlPage;
    CModalDialog modal(kDialogID, SetupFilter);
    DialogPtr dialog = modal.Dialog();
    if (!dialog) return;
    CTelescopeWordsCopy saved;
    SaveTelescopeWords(&saved);
    WindowPtr window = GetDialogWindow(dialog);

    SetupState state;
    state.dialog = dialog;
    gState = &state;
    InitControlSetupPage(&state.control);
    static const char *const kLabels[3] = {"", "Control Setup", "Telescope Display"};
    static const SInt16 kWidths[3] = {0, 120, 140};
    static const SInt16 kLists[3] = {0, 1001, 1002};
    Rect area = window->portRect;
    InitTabPanel(&state.tabs, window, &area, 2, gPage, kBaseItems, kLabels, kWidths, kLists);
    for (SInt16 item = kItemTabs; item <= kBaseItems; ++item) SetItemProc(dialog, item, EmptyUserItemProc);
    SwitchTo(dialog, gPage);
    modal.Show();

    bool ok = false;
    for (bool done = false; !done;) {
        DialogItemIndex hit = modal.NextItem();
        SetPort(window);
        if (hit == kItemOK) {
            if (ValidateTelescopePage(gPage) == 0) ok = done = true;
        } else if (hit == kItemCancel) {
            done = true;
        } else if (hit == kItemColors) {
            DoColorDialog(1, 12);
            SetPort(window);
            InvalItem(dialog, kItemPreview);
        } else if (hit == kItemTabs) {
            const SInt16 tab = TrackTabClick(&state.tabs);
            if (tab && tab != gPage && ValidateTelescopePage(gPage) == 0) SwitchTo(dialog, tab);
        } else if (gPage == kControlPage) {
            ControlPageHit(dialog, hit);
        } else {
            DisplayPageHit(dialog, hit);
        }
    }
    gState = nullptr;
    modal.Close();
    if (!ok) {
        RestoreTelescopeWords(saved);
        return;
    }
    ApplyTelescopePrefs();
    // A new port, speed or controller takes effect on a live connection at
    // once rather than at the next connect.
    if (TelescopePortSettingsChanged(saved)) ReopenTelescopeConnection();
    UpdateAllCharts(2);
    if (TelPref(TEL_PRECISION) != 0) InvalidateTelescopePanel();
    UpdateTelescopeMenu();
}
