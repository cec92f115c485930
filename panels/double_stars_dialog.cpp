// The Double Stars dialog (DLOG 755).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "panels/double_stars_dialog.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/render.h"
#include "toolbox/dialogs.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolbox/textedit.h"
#include "toolkit/alerts.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/parsing.h"
#include "toolkit/shapes.h"
#include "toolkit/slider.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 755, kHelpID = 755;
enum : SInt16 {
    kOK = 1,
    kCancel,
    kApply,
    kMinDiff,
    kMaxDiff,
    kShow,
    kMinSlider,
    kMaxSlider,
    kMinPreview,
    kMaxPreview,
    kMinTitle,
    kMaxTitle,
    kEmpty13,
    kBelow60,
    kEmpty15,
    kDiffCaption,
    kFrames
};
constexpr SInt16 kSeparationRange = 300;  // tenths of an arcsecond

CSlider *gSliders = nullptr;  // minimum, maximum while the dialog is open
DialogPtr gDialog = nullptr;

bool On(DialogPtr d, SInt16 item) { return GetItemValue(d, item) != 0; }

void DrawSliderItem(DialogPtr, SInt16 item)
{
    if (gSliders) DrawSlider(&gSliders[item - kMinSlider]);
}

// A star image of the previews: rings of radius 9, 7, 6 and 5 in colours 9,
// 12, 9 and 6 around a filled disc of radius 4 in colour 1.
void DrawPreviewStar(SInt16 h, SInt16 v)
{
    static constexpr SInt16 kRings[4][2] = {{9, 9}, {7, 12}, {6, 9}, {5, 6}};
    for (const auto &ring : kRings) {
        Rect r;
        SetRect(&r, SInt16(h - ring[0]), SInt16(v - ring[0]), SInt16(h + ring[0] + 1), SInt16(v + ring[0] + 1));
        SetForeColorIndex(ring[1], 1);
        PaintOval(&r);
    }
    Rect core;
    SetRect(&core, SInt16(h - 4), SInt16(v - 4), SInt16(h + 5), SInt16(v + 5));
    SetForeColorIndex(kColorWhite, 1);
    PaintOval(&core);
}

void DrawPreview(DialogPtr d, SInt16 item)
{
    if (!gSliders) return;
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    EraseRect(&r);
    const SInt16 value = GetSliderValue(&gSliders[item - kMinPreview]);
    const SInt16 v = SInt16(r.bottom - 11);
    DrawPreviewStar(SInt16(190 - value / 2), v);
    DrawPreviewStar(SInt16(190 + value / 2), v);
    char text[16];
    if (item == kMaxPreview && value >= kSeparationRange) std::snprintf(text, sizeof text, "%.1f\"+", value / 10.0);
    else std::snprintf(text, sizeof text, "%.1f\"", value / 10.0);
    ResetPenAndColors();
    UseGeneva9();
    Rect box;
    SetRect(&box, 166, r.top, 214, SInt16(r.top + 14));
    FrameAndClearRect(&box);
    DrawCStringCentered(190, SInt16(box.bottom - 3), text);
    SaveRestoreDrawState(0);
}

void DrawScale(const Rect &slider, const CSlider *s)
{
    // A tick every 25 units under the slider, labelled every 50 up to 300, at
    // the thumb's own places for those values.
    const SInt16 left = s ? s->lowPosition : SInt16(slider.left + 9);
    const SInt16 width = s ? SInt16(s->highPosition - s->lowPosition) : SInt16(slider.right - slider.left - 18);
    for (SInt16 u = 0; u <= kSeparationRange; u = SInt16(u + 25)) {
        const SInt16 x = SInt16(left + SInt32(width) * u / kSeparationRange);
        MoveTo(x, SInt16(slider.bottom + 1));
        LineTo(x, SInt16(slider.bottom + (u % 50 == 0 ? 5 : 3)));
        if (u % 50 == 0) {
            char text[8];
            std::snprintf(text, sizeof text, "%d\"", u / 10);
            DrawCStringCentered(x, SInt16(slider.bottom + 14), text);
        }
    }
}

void DrawFrames(DialogPtr d, SInt16 item)
{
    Rect r, a, b;
    GetDialogItemRect(d, item, &r);
    GetDialogItemRect(d, kMinSlider, &a);
    GetDialogItemRect(d, kMaxSlider, &b);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawGroupFrameRect(&r, 0, 0);
    UseGeneva9();
    DrawScale(a, gSliders ? &gSliders[0] : nullptr);
    DrawScale(b, gSliders ? &gSliders[1] : nullptr);
    Rect help;
    SetRect(&help, SInt16(r.left + 8), SInt16(b.bottom + 17), SInt16(r.right - 8), SInt16(r.bottom - 1));
    SetForeColorIndex(kColorNavy, 1);
    Str255 s = {};
    GetIndString(s, kHelpID, 1);
    TETextBox(s + 1, s[0], &help, 0);
    SaveRestoreDrawState(0);
}

void DrawDiffCaption(DialogPtr d, SInt16 item)
{
    Rect r, lo, hi;
    GetDialogItemRect(d, item, &r);
    GetDialogItemRect(d, kMinDiff, &lo);
    GetDialogItemRect(d, kMaxDiff, &hi);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseSystemFont12();
    DrawLabelledBevelBox(&r, 0, SInt16(CStringWidth("Magnitude Difference") + 10), "Magnitude Difference");
    DrawCStringJustified(SInt16(lo.left - 8), SInt16(lo.bottom - 3), -1, "Minimum:");
    DrawCStringJustified(SInt16(hi.left - 8), SInt16(hi.bottom - 3), -1, "Maximum:");
    SaveRestoreDrawState(0);
}

void DimItems(DialogPtr d)
{
    const bool shown = On(d, kShow);
    HiliteItem(d, kBelow60, shown ? 0 : 255);
    if (!gSliders) return;
    for (int i = 0; i < 2; ++i) SetSliderEnabledNoRedraw(&gSliders[i], shown ? 1 : 0);
    InvalItem(d, kMinSlider);
    InvalItem(d, kMaxSlider);
}

void SliderMoved(GrafPtr, SInt16)
{
    if (!gSliders || !gDialog) return;
    DrawPreview(gDialog, kMinPreview);
    DrawPreview(gDialog, kMaxPreview);
}

// Everything but the magnitude differences, which only OK checks and stores.
void Apply(DialogPtr d, CChartOptions &o)
{
    UInt32 L = OptionWord(o, OPT_LAYERS);
    L = On(d, kShow) ? (L | LAYER_DOUBLES) : (L & ~UInt32(LAYER_DOUBLES));
    SetLayerWord(o, L);
    SInt32 lo = GetSliderValue(&gSliders[0]), hi = GetSliderValue(&gSliders[1]);
    if (lo > hi) std::swap(lo, hi);
    SetOptionWord(o, OPT_DOUBLE_SEPARATION, UInt32(lo));
    SetOptionWord(o, OPT_DOUBLE_SEPARATION + 4, UInt32(hi));
    const UInt32 w = OptionWord(o, OPT_DOUBLE_OPTIONS);
    SetOptionWord(o, OPT_DOUBLE_OPTIONS, On(d, kBelow60) ? (w | 0x02) : (w & ~0x02u));
}

bool ParseTenths(const char *text, double top, SInt32 &tenths, int &alert)
{
    double value = 0;
    if (!ParseReal(text, &value) || !std::isfinite(value)) {
        alert = 26;
        return false;
    }
    if (value < 0 || value > top) {
        alert = 4;
        return false;
    }
    tenths = SInt32(std::lround(value * 10));
    return true;
}

}  // namespace

int CheckMagnitudeDifferences(const char *minText, const char *maxText, SInt32 &minTenths, SInt32 &maxTenths,
                              int &badItem)
{
    int alert = 0;
    if (!ParseTenths(minText, 10, minTenths, alert)) {
        badItem = kMinDiff;
        return alert;
    }
    if (!ParseTenths(maxText, 16, maxTenths, alert)) {
        badItem = kMaxDiff;
        return alert;
    }
    if (minTenths > maxTenths) std::swap(minTenths, maxTenths);
    badItem = 0;
    return 0;
}

void DoDoubleStarsDialog()
{
    CSkyChart *c = GetFrontChart();
    if (!c || !c->options) return;
    CChartOptions &o = *c->options;
    const int kSaved[] = {OPT_LAYERS, OPT_LAYERS_PENDING, OPT_DOUBLE_OPTIONS, OPT_DOUBLE_SEPARATION,
                          OPT_DOUBLE_SEPARATION + 4};
    UInt32 saved[5];
    for (int i = 0; i < 5; ++i) saved[i] = OptionWord(o, kSaved[i]);

    CModalDialog modal(kDialogID);
    DialogPtr d = modal.Dialog();
    if (!d) return;
    WindowPtr window = GetDialogWindow(d);
    CSlider sliders[2]{};
    for (int i = 0; i < 2; ++i) {
        Rect r;
        GetDialogItemRect(d, SInt16(kMinSlider + i), &r);
        const SInt32 value = OptionInt(o, OPT_DOUBLE_SEPARATION + 4 * i);
        InitSlider(&sliders[i], window, &r, kSliderHorizontal, 0, kSeparationRange,
                   SInt16(std::clamp<SInt32>(value, 0, kSeparationRange)));
        SetSliderEnabledNoRedraw(&sliders[i], 1);
        SetItemProc(d, SInt16(kMinSlider + i), DrawSliderItem);
    }
    gSliders = sliders;
    gDialog = d;
    SetItemProc(d, kMinPreview, DrawPreview);
    SetItemProc(d, kMaxPreview, DrawPreview);
    SetItemProc(d, kEmpty13, EmptyUserItemProc);
    SetItemProc(d, kEmpty15, EmptyUserItemProc);
    SetItemProc(d, kDiffCaption, DrawDiffCaption);
    SetItemProc(d, kFrames, DrawFrames);
    SetItemBool(d, kShow, OptionWord(o, OPT_LAYERS) & LAYER_DOUBLES);
    SetItemBool(d, kBelow60, OptionWord(o, OPT_DOUBLE_OPTIONS) & 0x02);
    SetItemDouble(d, kMinDiff, std::clamp(OptionInt(o, OPT_DOUBLE_MAG_DIFFERENCE), 0, 100) / 10.0, 1);
    SetItemDouble(d, kMaxDiff, std::clamp(OptionInt(o, OPT_DOUBLE_MAG_DIFFERENCE + 4), 0, 160) / 10.0, 1);
    DimItems(d);
    SelectItemText(d, kMinDiff);
    modal.Show();

    bool ok = false, applied = false;
    for (bool done = false; !done;) {
        DialogItemIndex hit = modal.NextItem();
        SetPort(window);
        switch (hit) {
        case kOK: {
            char lo[32], hi[32];
            GetItemText31(d, kMinDiff, lo);
            GetItemText31(d, kMaxDiff, hi);
            SInt32 a = 0, b = 0;
            int bad = 0;
            if (const int alert = CheckMagnitudeDifferences(lo, hi, a, b, bad)) {
                ErrorAlertIndexed(SInt16(alert));
                SetPort(window);
                SelectItemText(d, SInt16(bad));
                break;
            }
            Apply(d, o);
            SetOptionWord(o, OPT_DOUBLE_MAG_DIFFERENCE, UInt32(a));
            SetOptionWord(o, OPT_DOUBLE_MAG_DIFFERENCE + 4, UInt32(b));
            ok = done = true;
            break;
        }
        case kCancel: done = true; break;
        case kApply:
            Apply(d, o);
            UpdateAllCharts(2);
            applied = true;
            break;
        case kShow:
            ToggleCheckItem(d, kShow);
            DimItems(d);
            break;
        case kBelow60: ToggleCheckItem(d, kBelow60); break;
        case kMinSlider:
        case kMaxSlider:
            TrackSlider(&sliders[hit - kMinSlider], window, SliderMoved);
            InvalItem(d, kMinPreview);
            InvalItem(d, kMaxPreview);
            break;
        default: break;
        }
    }
    if (!ok)
        for (int i = 0; i < 5; ++i) SetOptionWord(o, kSaved[i], saved[i]);
    gSliders = nullptr;
    gDialog = nullptr;
    modal.Close();
    if (ok || applied) UpdateAllCharts(2);
}
