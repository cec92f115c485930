// The star display options dialog "Star Selection" (DLOG 720).
#include "panels/star_options_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "catalog/data_extensions.h"
#include "catalog/guide_star_catalog.h"
#include "chart/chart_layers.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/label_commands.h"
#include "chart/render.h"
#include "chart/star_images.h"
#include "panels/magnitude_limits_dialog.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/menus.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/shapes.h"
#include "toolkit/slider.h"
#include "toolkit/tabpanel.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 720, kBaseItems = 9, kVersionMenu = 192, kAngleMenu = 193;
constexpr int32_t kRedrawReason = 2;

enum : SInt16 { kOK = 1, kCancel = 2, kDefaults = 3, kMagLimits = 4, kTabs = 5 };
// Page 1 "General".
enum : SInt16 {
    kTycho = 10,
    kSao,
    kBrightSlider,
    kDimSlider,
    kCurveSlider,
    kSample,
    kBoost,
    kPreview1,
    kNothing1,
    kFirstLabel = 19,
    kLastLabel = 26,
    kCatalogGroup = 27,
    kSymbolGroup,
    kLabelGroup,
    kDescription,
    kGeneralPage
};
// Page 2 "Colors and Spectra".
enum : SInt16 {
    kColors = 10,
    kIntensitySlider,
    kRamp,
    kPreview2,
    kSpectral,
    kFirstType = 15,
    kLastType = 22,
    kLuminosity = 23,
    kFirstClass = 24,
    kLastClass = 29,
    kColorGroup = 30,
    kSpectralGroup,
    kLuminosityGroup,
    kSpectralHelp,
    kLuminosityHelp,
    kColorPage
};
// Page 3 "Hubble GSC".
enum : SInt16 {
    kVersionPopUp = 10,
    kAnglePopUp,
    kShowGsc,
    kGscStars,
    kGscNonStars,
    kGscDots,
    kVersionTitle,
    kAngleTitle,
    kSetupGroup,
    kShowGroup,
    kFirstGscHelp = 20,
    kLastGscHelp = 22,
    kGscPage
};

// Star-label kinds of the boxes 19..26, in item order.
constexpr UInt32 kLabelBits[8] = {0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x1000, 0x100};
// Degrees of the display-angle items 1..14.
constexpr int32_t kAngles[15] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 30, 40, 50, 60};
// starOptions bits.
constexpr UInt32 kTychoBit = 0x4, kSaoBit = 0x10, kColorBit = 0x400, kBoostBit = 0x1000, kPreviewBit = 0x2000;

// Working state for the run; all but the page are reloaded with each page.
SInt16 gPage = 1;
bool gPreview = true;
SInt16 gBrightest = 8, gDimmest = 25, gCurve = 220, gIntensity = 128;
SInt16 gVersion = 1, gAngleItem = 5;

// While the dialog is open.
CSkyChart *gChart = nullptr;
DialogPtr gDialog = nullptr;
CTabPanel *gTabs = nullptr;
CSlider gSliders[3];
int gSliderCount = 0;

CChartOptions &Options() { return *gChart->options; }
bool On(SInt16 item) { return GetItemValue(gDialog, item) != 0; }
void SetBit(UInt32 &w, UInt32 bit, bool on) { w = on ? (w | bit) : (w & ~bit); }
void Active(SInt16 item, bool on) { HiliteItem(gDialog, item, on ? 0 : 255); }

// ---- loading and writing pages

void DimDependents()
{
    if (gPage == 2) {
        for (SInt16 i = kFirstType; i <= kLastType; ++i) Active(i, On(kSpectral));
        for (SInt16 i = kFirstClass; i <= kLastClass; ++i) Active(i, On(kLuminosity));
        Active(kPreview2, On(kColors));
        if (gSliderCount > 0) SetSliderEnabledNoRedraw(&gSliders[0], On(kColors) ? 1 : 0);
    } else if (gPage == 3) {
        for (SInt16 i = kGscStars; i <= kGscDots; ++i) Active(i, On(kShowGsc));
    }
}

void LoadPage()
{
    const CChartOptions &o = Options();
    const UInt32 star = OptionWord(o, OPT_STAR_OPTIONS);
    if (gPage == 1) {
        SetItemBool(gDialog, kSao, star & kSaoBit);
        SetItemBool(gDialog, kTycho, !(star & kSaoBit));
        gDimmest = SInt16(std::clamp(OptionInt(o, OPT_STAR_SIZE_FAINT), 0, 31));
        gBrightest = SInt16(std::clamp(OptionInt(o, OPT_STAR_SIZE_BRIGHT), 0, int(gDimmest)));
        gCurve = SInt16(std::clamp(OptionInt(o, OPT_STAR_SIZE_CURVE), 0, 400));
        SetItemBool(gDialog, kBoost, star & kBoostBit);
        SetItemBool(gDialog, kPreview1, star & kPreviewBit);
        gPreview = (star & kPreviewBit) != 0;
        const UInt32 kinds = (OptionWord(o, OPT_LAYERS) & LAYER_LABELS) ? OptionWord(o, OPT_STAR_LABELS) : 0;
        for (SInt16 i = 0; i < 8; ++i) SetItemBool(gDialog, SInt16(kFirstLabel + i), kinds & kLabelBits[i]);
        if (gSliderCount == 3) {
            SetSliderValue(&gSliders[0], SInt16(31 - gBrightest));
            SetSliderValue(&gSliders[1], SInt16(31 - gDimmest));
            SetSliderValue(&gSliders[2], gCurve);
        }
    } else if (gPage == 2) {
        SetItemBool(gDialog, kColors, star & kColorBit);
        SetItemBool(gDialog, kPreview2, star & kPreviewBit);
        gPreview = (star & kPreviewBit) != 0;
        gIntensity = SInt16(std::clamp(OptionInt(o, OPT_STAR_SATURATION), 0, 256));
        if (gSliderCount == 1) SetSliderValue(&gSliders[0], gIntensity);
        const UInt32 spectral = OptionWord(o, OPT_STAR_SPECTRAL_FILTER);
        const UInt32 luminosity = OptionWord(o, OPT_STAR_LUMINOSITY_FILTER);
        SetItemBool(gDialog, kSpectral, spectral & 1);
        for (SInt16 i = kFirstType; i <= kLastType; ++i)
            SetItemBool(gDialog, i, spectral & (1u << (i - kFirstType + 1)));
        SetItemBool(gDialog, kLuminosity, luminosity & 1);
        for (SInt16 i = kFirstClass; i <= kLastClass; ++i)
            SetItemBool(gDialog, i, luminosity & (1u << (i - kFirstClass + 1)));
    } else {
        gVersion = OptionInt(o, OPT_GSC_VERSION) == 3 ? 2 : 1;
        gAngleItem = StarOptionsAngleItem(OptionInt(o, OPT_GSC_ANGLE));
        SetItemBool(gDialog, kShowGsc, OptionWord(o, OPT_LAYERS) & LAYER_GSC);
        const UInt32 gsc = OptionWord(o, OPT_GSC_OPTIONS);
        SetItemBool(gDialog, kGscStars, gsc & 0x2);
        SetItemBool(gDialog, kGscNonStars, gsc & 0x4);
        SetItemBool(gDialog, kGscDots, gsc & 0x8);
    }
    DimDependents();
}

void SetLayerBit(CChartOptions &o, UInt32 bit, bool on)
{
    UInt32 L = OptionWord(o, OPT_LAYERS);
    SetBit(L, bit, on);
    SetLayerWord(o, L);
}

void WritePage()
{
    CChartOptions &o = Options();
    UInt32 star = OptionWord(o, OPT_STAR_OPTIONS);
    if (gPage == 1) {
        SetBit(star, kTychoBit, On(kTycho));
        SetBit(star, kSaoBit, On(kSao));
        SetBit(star, kBoostBit, On(kBoost));
        SetBit(star, kPreviewBit, On(kPreview1));
        SetOptionWord(o, OPT_STAR_OPTIONS, star);
        SetOptionWord(o, OPT_STAR_SIZE_FAINT, UInt32(gDimmest));
        SetOptionWord(o, OPT_STAR_SIZE_BRIGHT, UInt32(gBrightest));
        SetOptionWord(o, OPT_STAR_SIZE_CURVE, UInt32(gCurve));
        UInt32 kinds = 0;
        for (SInt16 i = 0; i < 8; ++i)
            if (On(SInt16(kFirstLabel + i))) kinds |= kLabelBits[i];
        if (OptionWord(o, OPT_LAYERS) & LAYER_LABELS) {
            SetOptionWord(o, OPT_STAR_LABELS, kinds + 1);
        } else if (kinds) {
            // With the labels layer off the chosen star labels become the only ones shown.
            if (gChart->target) ClearAllLabels(o, *gChart->target);
            SetOptionWord(o, OPT_STAR_LABELS, kinds + 1);
            SetLayerBit(o, LAYER_LABELS, true);
        }
    } else if (gPage == 2) {
        UInt32 spectral = On(kSpectral) ? 1 : 0, luminosity = On(kLuminosity) ? 1 : 0;
        for (SInt16 i = kFirstType; i <= kLastType; ++i)
            if (On(i)) spectral |= 1u << (i - kFirstType + 1);
        for (SInt16 i = kFirstClass; i <= kLastClass; ++i)
            if (On(i)) luminosity |= 1u << (i - kFirstClass + 1);
        SetOptionWord(o, OPT_STAR_SPECTRAL_FILTER, spectral);
        SetOptionWord(o, OPT_STAR_LUMINOSITY_FILTER, luminosity);
        SetBit(star, kPreviewBit, On(kPreview2));
        SetBit(star, kColorBit, On(kColors));
        SetOptionWord(o, OPT_STAR_OPTIONS, star);
        SetOptionWord(o, OPT_STAR_SATURATION, UInt32(gIntensity));
    } else {
        SetOptionWord(o, OPT_GSC_VERSION, UInt32(5 - gVersion));
        SetOptionWord(o, OPT_GSC_ANGLE, UInt32(StarOptionsAngleTenths(gAngleItem)));
        SetLayerBit(o, LAYER_GSC, On(kShowGsc));
        UInt32 gsc = On(kShowGsc) ? 1 : 0;
        if (On(kGscStars)) gsc |= 0x2;
        if (On(kGscNonStars)) gsc |= 0x4;
        if (On(kGscDots)) gsc |= 0x8;
        SetOptionWord(o, OPT_GSC_OPTIONS, gsc);
    }
}

void Preview()
{
    if (!gPreview) return;
    WritePage();
    UpdateAllCharts(kRedrawReason);
}

// ---- drawing

void DrawTextLines(SInt16 item, SInt16 listID, SInt16 index, SInt16 colour, bool geneva9)
{
    SaveRestoreDrawState(1);
    if (geneva9) UseGeneva9();
    else UseGeneva10();
    SetForeColorIndex(colour, 1);
    DrawItemIndString(gDialog, item, listID, index, 0);
    SaveRestoreDrawState(0);
}

void DrawSampleStrip(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    ForeColor(blackColor);
    PaintRect(&r);
    ClipRect(&r);
    SetStarColor(0, STAR_COLOUR_WHITE);
    for (int i = 0; i < 15; ++i) {
        const double s = StarSizeCurve(gCurve, i / 14.0);
        const int index = std::clamp(int(gBrightest + std::lround((gDimmest - gBrightest) * s)), 0, 31);
        DrawStarPixels(r.left + 15 + 20 * i, r.top + 20, int16_t(index));
    }
    Rect all = d->portRect;
    ClipRect(&all);
    SaveRestoreDrawState(0);
}

void DrawSliderItem(DialogPtr, SInt16 item)
{
    if (gPage == 1 && gSliderCount == 3 && item >= kBrightSlider && item <= kCurveSlider)
        DrawSlider(&gSliders[item - kBrightSlider]);
    if (gPage == 2 && gSliderCount == 1 && item == kIntensitySlider) DrawSlider(&gSliders[0]);
}

void DrawGeneralPage(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseSystemFont12();
    DrawGroupCaption(d, kCatalogGroup, 0, "Star Catalogs");
    DrawGroupCaption(d, kSymbolGroup, 0, "Star Symbols");
    DrawGroupCaption(d, kLabelGroup, 0, "Star Labels");
    Rect a, b, c;
    GetDialogItemRect(d, kBrightSlider, &a);
    GetDialogItemRect(d, kDimSlider, &b);
    GetDialogItemRect(d, kCurveSlider, &c);
    UseGeneva9();
    DrawCStringJustified(a.left, SInt16(a.bottom + 12), 1, "Brightest");
    DrawCStringJustified(a.left, SInt16(a.bottom + 22), 1, "Star");
    DrawCStringJustified(b.right, SInt16(b.bottom + 12), -1, "Dimmest");
    DrawCStringJustified(b.right, SInt16(b.bottom + 22), -1, "Star");
    UseGeneva10();
    TextFace(bold);
    DrawCStringCentered(SInt16((c.left + c.right) / 2), SInt16(c.bottom + 12), "Intensity");
    SaveRestoreDrawState(0);
    Rect t;
    GetDialogItemRect(d, kDescription, &t);
    EraseRect(&t);
    DrawTextLines(kDescription, 181, On(kTycho) ? 1 : 2, 60, true);
}

void DrawRamp(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    FrameRect(&r);
    Rect inner = r;
    InsetRect(&inner, 1, 1);
    DrawColorRampBar(&inner, gIntensity);
    ForeColor(blackColor);
    for (SInt16 k = 0, x = SInt16(r.left + 2); x < r.right; ++k, x = SInt16(x + 9)) {
        MoveTo(x, SInt16(r.top - 1));
        LineTo(x, SInt16(r.top - (k % 5 == 0 ? 3 : 1)));
    }
    UseGeneva9();
    static const char *const kLetters[8] = {"O", "B", "A", "F", "G", "K", "M", "C"};
    for (int i = 0; i < 8; ++i) DrawCStringCentered(SInt16(r.left + 26 + 45 * i), SInt16(r.top - 5), kLetters[i]);
    SaveRestoreDrawState(0);
}

void DrawColorPage(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    for (SInt16 group : {kColorGroup, kSpectralGroup, kLuminosityGroup}) {
        // The group's check box stands in its top edge as the caption.
        const SInt16 box = group == kColorGroup ? kColors : group == kSpectralGroup ? kSpectral : kLuminosity;
        Rect g, c;
        GetDialogItemRect(d, group, &g);
        GetDialogItemRect(d, box, &c);
        DrawItemGroupBox(d, group, SInt16(c.left - g.left - 2), SInt16(c.right - c.left + 4));
    }
    Rect s;
    GetDialogItemRect(d, kIntensitySlider, &s);
    ForeColor(blackColor);
    UseGeneva9();
    DrawCStringCentered(SInt16(s.left - 30), SInt16(s.bottom - 6), "Less Color");
    DrawCStringCentered(SInt16(s.right + 30), SInt16(s.bottom - 6), "More Color");
    UseGeneva10();
    TextFace(bold);
    DrawCStringCentered(SInt16((s.left + s.right) / 2), SInt16(s.bottom + 11), "Color Intensity");
    SaveRestoreDrawState(0);
    DrawTextLines(kSpectralHelp, 182, 1, 60, false);
    DrawTextLines(kLuminosityHelp, 182, 2, 60, false);
}

bool VersionReachable(SInt16 choice) { return GSCSourceAvailable(choice == 2 ? 3 : 4); }

void DrawVersionPopUp(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    DrawPopUpButton(&r, 1, 0);
    Str255 name = {};
    if (MenuHandle m = GetMenu(kVersionMenu)) GetMenuItemText(m, gVersion, name);
    name[name[0] + 1] = 0;
    UseSystemFont12();
    if (!VersionReachable(gVersion)) SetForeColorIndex(kColorGray47, 1);
    DrawCStringAt(SInt16(r.left + 15), SInt16(r.top + 14), reinterpret_cast<const char *>(name + 1));
    SaveRestoreDrawState(0);
}

void DrawAnglePopUp(DialogPtr d, SInt16 item)
{
    SaveRestoreDrawState(1);
    DrawPopUpItem(d, item, kAngleMenu, gAngleItem);
    SaveRestoreDrawState(0);
}

void DrawGscPage(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseSystemFont12();
    DrawGroupCaption(d, kSetupGroup, 0, "Hubble Setup");
    Rect g, c;
    GetDialogItemRect(d, kShowGroup, &g);
    GetDialogItemRect(d, kShowGsc, &c);
    DrawItemGroupBox(d, kShowGroup, SInt16(c.left - g.left - 2), SInt16(c.right - c.left + 4));
    SaveRestoreDrawState(0);
    for (SInt16 i = kFirstGscHelp; i <= kLastGscHelp; ++i)
        DrawTextLines(i, 184, SInt16(i - kFirstGscHelp + 1), 60, false);
}

// ---- sliders

void SizeMoved(GrafPtr, SInt16)
{
    if (gSliderCount != 3) return;
    gBrightest = SInt16(std::clamp(31 - GetSliderValue(&gSliders[0]), 0, int(gDimmest)));
    gDimmest = SInt16(std::clamp(31 - GetSliderValue(&gSliders[1]), int(gBrightest), 31));
    gCurve = GetSliderValue(&gSliders[2]);
    DrawSampleStrip(gDialog, kSample);
    Preview();
}

void IntensityMoved(GrafPtr, SInt16 value)
{
    gIntensity = value;
    DrawRamp(gDialog, kRamp);
    Preview();
}

void MakeSliders()
{
    gSliderCount = 0;
    WindowPtr w = GetDialogWindow(gDialog);
    auto make = [w](SInt16 item, SInt16 orientation, SInt16 maximum) {
        Rect r;
        GetDialogItemRect(gDialog, item, &r);
        CSlider *s = &gSliders[gSliderCount++];
        InitSlider(s, w, &r, orientation, 0, maximum, 0);
        SetSliderEnabledNoRedraw(s, 1);
        SetItemProc(gDialog, item, DrawSliderItem);
    };
    if (gPage == 1) {
        make(kBrightSlider, kSliderVertical, 31);
        make(kDimSlider, kSliderVertical, 31);
        make(kCurveSlider, kSliderHorizontal, 400);
    } else if (gPage == 2) {
        make(kIntensitySlider, kSliderHorizontal, 256);
    }
}

void InstallPage()
{
    MakeSliders();
    if (gPage == 1) {
        SetItemProc(gDialog, kSample, DrawSampleStrip);
        SetItemProc(gDialog, kNothing1, EmptyUserItemProc);
        for (SInt16 i = kCatalogGroup; i <= kDescription; ++i) SetItemProc(gDialog, i, EmptyUserItemProc);
        SetItemProc(gDialog, kGeneralPage, DrawGeneralPage);
    } else if (gPage == 2) {
        SetItemProc(gDialog, kRamp, DrawRamp);
        for (SInt16 i = kColorGroup; i <= kLuminosityHelp; ++i) SetItemProc(gDialog, i, EmptyUserItemProc);
        SetItemProc(gDialog, kColorPage, DrawColorPage);
    } else {
        SetItemProc(gDialog, kVersionPopUp, DrawVersionPopUp);
        SetItemProc(gDialog, kAnglePopUp, DrawAnglePopUp);
        for (SInt16 i = kSetupGroup; i <= kLastGscHelp; ++i) SetItemProc(gDialog, i, EmptyUserItemProc);
        SetItemProc(gDialog, kGscPage, DrawGscPage);
    }
    LoadPage();
}

void SwitchTo(SInt16 page)
{
    if (SwitchTabItems(gTabs, page) == 0) return;
    gPage = page;
    InstallPage();
    WindowPtr w = GetDialogWindow(gDialog);
    InvalWindowRect(w, &w->portRect);
}

Point gClick{};  // where the last mouse-down of the dialog was, global

Boolean StarOptionsFilter(DialogPtr dialog, EventRecord *event, DialogItemIndex *item)
{
    if (event && event->what == mouseDown) gClick = event->where;
    if (gTabs && DrawTabDialogUpdate(gTabs, dialog, event)) return true;
    return StandardDialogFilterProc(dialog, event, item);
}

// The enabled tab under the click that hit the tab strip, 0 for the current
// one or none (the click's own place: the mouse may have moved on since).
SInt16 TabAtClick(CTabPanel *tabs)
{
    Point p = gClick;
    GlobalToLocal(&p);
    for (SInt16 i = 1; i <= tabs->count; ++i) {
        Rect t;
        GetTabRect(tabs, i, &t);
        if (IsTabEnabled(tabs, i) && PtInRect(p, &t)) return i == tabs->current ? 0 : i;
    }
    return 0;
}

void UseDefaults()
{
    if (gPage == 1) {
        ResetRadioGroup(gDialog, kTycho, kTycho, kSao);
        gDimmest = 27, gBrightest = 14, gCurve = 204;
        SetItemValue(gDialog, kBoost, 1);
        SetItemValue(gDialog, kPreview1, 1);
        gPreview = true;
        if (gSliderCount == 3) {
            SetSliderValueAndRedraw(&gSliders[0], SInt16(31 - gBrightest));
            SetSliderValueAndRedraw(&gSliders[1], SInt16(31 - gDimmest));
            SetSliderValueAndRedraw(&gSliders[2], gCurve);
        }
        InvalItem(gDialog, kSample);
        InvalItem(gDialog, kGeneralPage);
    } else if (gPage == 2) {
        SetItemValue(gDialog, kColors, 1);
        gIntensity = 128;
        if (gSliderCount == 1) SetSliderValueAndRedraw(&gSliders[0], gIntensity);
        SetItemValue(gDialog, kSpectral, 0);
        SetItemValue(gDialog, kLuminosity, 0);
        DimDependents();
        InvalItem(gDialog, kRamp);
    } else {
        SetItemValue(gDialog, kGscStars, 1);
        SetItemValue(gDialog, kGscNonStars, 0);
        SetItemValue(gDialog, kGscDots, 0);
        gAngleItem = 5;
        InvalItem(gDialog, kAnglePopUp);
    }
    Preview();
}

void PageItem(SInt16 hit)
{
    WindowPtr w = GetDialogWindow(gDialog);
    if (gPage == 1) {
        if (hit == kTycho || hit == kSao) {
            ResetRadioGroup(gDialog, hit, kTycho, kSao);
            InvalItem(gDialog, kGeneralPage);
        } else if (hit == kPreview1) {
            gPreview = ToggleCheckItem(gDialog, hit) != 0;
        } else if (hit == kBoost || (hit >= kFirstLabel && hit <= kLastLabel)) {
            ToggleCheckItem(gDialog, hit);
        } else if (hit >= kBrightSlider && hit <= kCurveSlider && gSliderCount == 3) {
            TrackSlider(&gSliders[hit - kBrightSlider], w, SizeMoved);
            // A size slider dragged past the other one stops at it.
            SetSliderValueAndRedraw(&gSliders[0], SInt16(31 - gBrightest));
            SetSliderValueAndRedraw(&gSliders[1], SInt16(31 - gDimmest));
        }
    } else if (gPage == 2) {
        if (hit == kIntensitySlider && gSliderCount == 1) {
            TrackSlider(&gSliders[0], w, IntensityMoved);
        } else if (hit == kColors || hit == kSpectral || hit == kLuminosity) {
            ToggleCheckItem(gDialog, hit);
            DimDependents();
            InvalItem(gDialog, kIntensitySlider);
            InvalItem(gDialog, hit == kLuminosity ? kLuminosityHelp : kSpectralHelp);
        } else if (hit == kPreview2) {
            gPreview = ToggleCheckItem(gDialog, hit) != 0;
        } else if ((hit >= kFirstType && hit <= kLastType) || (hit >= kFirstClass && hit <= kLastClass)) {
            ToggleCheckItem(gDialog, hit);
        }
    } else {
        if (hit == kVersionPopUp) {
            if (MenuHandle m = GetMenu(kVersionMenu)) {
                // The full catalogue from the CD or its installed folder, HC13 only installed.
                if (GSCSourceAvailable(4)) EnableItem(m, 1);
                else DisableItem(m, 1);
                if (DataExtensions().hc13Flag) EnableItem(m, 2);
                else DisableItem(m, 2);
            }
            const SInt16 choice = PopUpMenuAtItem(gDialog, kVersionPopUp, kVersionMenu, gVersion);
            if (choice > 0) gVersion = choice;
            InvalItem(gDialog, kVersionPopUp);
        } else if (hit == kAnglePopUp) {
            const SInt16 choice = PopUpMenuAtItem(gDialog, kAnglePopUp, kAngleMenu, gAngleItem);
            if (choice > 0) gAngleItem = choice;
            InvalItem(gDialog, kAnglePopUp);
        } else if (hit == kShowGsc) {
            ToggleCheckItem(gDialog, hit);
            DimDependents();
        } else if (hit >= kGscStars && hit <= kGscDots) {
            ToggleCheckItem(gDialog, hit);
        }
    }
}

}  // namespace

int16_t StarOptionsAngleItem(int32_t tenths)
{
    for (int16_t i = 1; i <= 14; ++i)
        if (kAngles[i] * 10 == tenths) return i;
    return 5;
}

int32_t StarOptionsAngleTenths(int16_t item) { return kAngles[item >= 1 && item <= 14 ? item : 5] * 10; }

void DoStarOptionsDialog(int16_t page)
{
    CSkyChart *c = GetFrontChart();
    if (!c || !c->options) return;
    CChartOptions &o = *c->options;
    // Cancel puts the options back as they were, except the limits, which the
    // Magnitude Limits dialog opened from here may have changed on its own OK.
    const CChartOptions saved = o;
    const CChartTarget savedTarget = c->target ? *c->target : CChartTarget{};
    const UInt32 gscWas = OptionWord(o, OPT_LAYERS) & LAYER_GSC;
    const SInt32 versionWas = OptionInt(o, OPT_GSC_VERSION);

    CModalDialog modal(kDialogID, StarOptionsFilter);
    DialogPtr dialog = modal.Dialog();
    if (!dialog) return;
    WindowPtr window = GetDialogWindow(dialog);
    static const char *const kLabels[4] = {"", "General", "Colors and Spectra", "Hubble GSC"};
    static const SInt16 kWidths[4] = {0, 85, 140, 100};
    static const SInt16 kLists[4] = {0, 721, 722, 723};
    if (page >= 1) gPage = SInt16(std::min<int16_t>(page, 3));
    if (gPage == 3 && !GSCAvailable()) gPage = 1;
    CTabPanel tabs{};
    Rect area = window->portRect;
    InitTabPanel(&tabs, window, &area, 3, gPage, kBaseItems, kLabels, kWidths, kLists);
    SetTabEnabled(&tabs, 3, GSCAvailable());
    gTabs = &tabs;
    gChart = c;
    gDialog = dialog;
    for (SInt16 item = kTabs; item <= kBaseItems; ++item) SetItemProc(dialog, item, EmptyUserItemProc);
    const SInt16 first = gPage;
    gPage = 0;
    if (SwitchTabItems(&tabs, first)) {
        gPage = first;
        InstallPage();
    }
    modal.Show();

    bool ok = false;
    for (bool done = gPage == 0; !done;) {
        DialogItemIndex hit = modal.NextItem();
        SetPort(window);
        if (hit == kOK) {
            WritePage();
            ok = done = true;
        } else if (hit == kCancel) {
            done = true;
        } else if (hit == kTabs) {
            WritePage();
            const SInt16 tab = TabAtClick(&tabs);
            if (tab && tab != gPage) SwitchTo(tab);
        } else if (hit == kDefaults) {
            UseDefaults();
        } else if (hit == kMagLimits) {
            OpenMagnitudeLimits(1);
            SetPort(window);
        } else if (hit > kBaseItems) {
            PageItem(hit);
        }
    }
    if (ok) {
        SetLayerBit(o, LAYER_STARS, true);
        SetOptionWord(o, OPT_STAR_LABELS_SAVED, OptionWord(o, OPT_STAR_LABELS));
        const UInt32 gscNow = OptionWord(o, OPT_LAYERS) & LAYER_GSC;
        if (gscNow != gscWas || (gscNow && OptionInt(o, OPT_GSC_VERSION) != versionWas)) AdjustStarLimitForGsc(o);
    } else {
        CChartOptions back = saved;
        for (int offset : {int(OPT_STAR_LIMITS), int(OPT_DEEPSKY_LIMITS)})
            for (int k = 0; k < 12; k += 4) SetOptionWord(back, offset + k, OptionWord(o, offset + k));
        o = back;
        if (c->target) *c->target = savedTarget;
    }
    gSliderCount = 0;
    gTabs = nullptr;
    gDialog = nullptr;
    gChart = nullptr;
    modal.Close();
    UpdateAllCharts(kRedrawReason);
}
