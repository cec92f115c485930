#include "panels/magnitude_limits_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "catalog/guide_star_catalog.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/render.h"
#include "toolbox/quickdraw.h"
#include "shell/shell_hooks.h"
#include "toolkit/alerts.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/slider.h"
#include "toolkit/textdrawing.h"

namespace {

constexpr SInt16 kDialogID = 610, kPageMenuID = 218, kHelpListID = 200;
constexpr int32_t kRedrawReason = 2;
enum : SInt16 {
    kItemOK = 1,
    kItemCancel,
    kItemPreset1,
    kItemPreset2,
    kItemPreset3,
    kItemDefaults,
    kItemGraph,
    kItemNarrow,
    kItemWide,
    kItemAngle,
    kItemNarrowBox,
    kItemWideBox,
    kItemDefaultFrame,
    kItemPage,
    kItemAngleHelp,
    kItemPageHelp,
    kItemPreview,
    kItemPanel
};

// Working values in tenths (limits) and whole degrees (angles): star wide,
// narrow, angle, then the same for deep-sky objects.
int32_t gWork[6];
SInt16 gBase = 0;  // 0 the Stars page, 20 the Deep Sky Objects page
bool gPreview = true;
CSlider *gSliders = nullptr;  // narrow, wide, angle while the dialog is open

// The options words of the working values, in the same order.
constexpr int kOffsets[6] = {OPT_STAR_LIMITS,    OPT_STAR_LIMITS + 4,    OPT_STAR_LIMITS + 8,
                             OPT_DEEPSKY_LIMITS, OPT_DEEPSKY_LIMITS + 4, OPT_DEEPSKY_LIMITS + 8};

// Presets: angle, narrow, wide per button, Stars page then Deep Sky Objects.
constexpr int32_t kPresets[2][4][3] = {{{5, 156, 68}, {8, 122, 64}, {10, 92, 60}, {20, 86, 56}},
                                       {{5, 170, 90}, {10, 140, 80}, {15, 125, 70}, {20, 120, 80}}};

int PageIndex() { return gBase ? 3 : 0; }
// The slider span of a page: the ranges of the step commands (1.0..16.0 for
// stars, 2.0..19.0 for deep-sky objects) in tenths above the page's base.
SInt16 PageSpan() { return gBase ? 170 : 160; }

void ReadSliders()
{
    const int p = PageIndex();
    gWork[p + 2] = GetSliderValue(&gSliders[2]);
    gWork[p + 1] = GetSliderValue(&gSliders[0]) + gBase;
    gWork[p] = GetSliderValue(&gSliders[1]) + gBase;
}

void SetPage(DialogPtr dialog, SInt16 base)
{
    gBase = base;
    // Departs: the catalogue's name was misspelt ("Hipparchos").
    static const char *const kTitles[2][3] = {{"GSC Limits", "Tycho Limits", "Hipparcos Limits"},
                                              {"PGC Limits", "NGC Limits", "Messier Limits"}};
    for (SInt16 i = 0; i < 3; ++i) {
        const char *title = kTitles[base ? 1 : 0][i];
        Str255 t;
        t[0] = UInt8(std::strlen(title));
        std::memcpy(t + 1, title, t[0]);
        SetItemTitle(dialog, SInt16(kItemPreset1 + i), t);
    }
    // The star page's first preset serves the Guide Star Catalog: dimmed without it.
    HiliteItem(dialog, kItemPreset1, base == 0 && !GSCAvailable() ? 255 : 0);
    const int p = PageIndex();
    const SInt16 span = PageSpan();
    for (int i = 0; i < 2; ++i) {
        Rect r = gSliders[i].rect;
        InitSlider(&gSliders[i], gSliders[i].window, &r, kSliderVertical, 0, span, 0);
        SetSliderEnabledNoRedraw(&gSliders[i], 1);
    }
    SetSliderValue(&gSliders[2], SInt16(gWork[p + 2]));
    SetSliderValue(&gSliders[0], SInt16(std::clamp<int32_t>(gWork[p + 1] - base, 0, span)));
    SetSliderValue(&gSliders[1], SInt16(std::clamp<int32_t>(gWork[p] - base, 0, span)));
}

void WriteWork(CChartOptions &o, const int32_t *loaded, const int32_t *saved)
{
    // A value the user left alone keeps its stored hundredths.
    for (int i = 0; i < 6; ++i)
        SetOptionWord(o, kOffsets[i], uint32_t(gWork[i] == loaded[i] ? saved[i] : gWork[i] * 10));
}

int32_t gLoaded[6], gSaved[6];

void Preview()
{
    CChartOptions *o = GetFrontChartDisplayOptions();
    if (!o || !gPreview) return;
    ReadSliders();
    WriteWork(*o, gLoaded, gSaved);
    UpdateAllCharts(kRedrawReason);
}

SInt16 LevelV(const Rect &graph, SInt16 value) { return SInt16(graph.top + 14 + PageSpan() - value); }

// The limit curve: flat at the narrow level from the left edge to the break
// at the angle, then straight to the wide level at the right edge; the region
// above it painted in colour 63, the region below it in the pattern
// 8800220088002200 of white on colour 17, the curve in white.
void DrawGraph(DialogPtr dialog, SInt16)
{
    if (!gSliders) return;
    Rect r;
    GetDialogItemRect(dialog, kItemGraph, &r);
    const SInt16 narrow = LevelV(r, GetSliderValue(&gSliders[0])), wide = LevelV(r, GetSliderValue(&gSliders[1]));
    const SInt16 x = SInt16(std::min<int>(r.left + 4 * GetSliderValue(&gSliders[2]), r.right - 1));
    const SInt16 right = SInt16(r.right - 1), bottom = SInt16(r.bottom - 1);
    SaveRestoreDrawState(1);
    PenNormal();
    PolyHandle above = OpenPoly();
    MoveTo(r.left, r.top);
    LineTo(right, r.top);
    LineTo(right, wide);
    LineTo(x, narrow);
    LineTo(r.left, narrow);
    LineTo(r.left, r.top);
    ClosePoly();
    PolyHandle below = OpenPoly();
    MoveTo(r.left, narrow);
    LineTo(x, narrow);
    LineTo(right, wide);
    LineTo(right, bottom);
    LineTo(r.left, bottom);
    LineTo(r.left, narrow);
    ClosePoly();
    SetForeColorIndex(kColorNightBlue, 1);
    PaintPoly(above);
    static const Pattern kPattern = {{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}};
    ForeColor(whiteColor);
    SetBackColorIndex(kColorBlue, 1);
    FillPoly(below, &kPattern);
    KillPoly(above);
    KillPoly(below);
    ForeColor(whiteColor);
    MoveTo(r.left, narrow);
    LineTo(x, narrow);
    LineTo(right, wide);
    ResetPenAndColors();
    FrameRect(&r);
    SaveRestoreDrawState(0);
}

// A magnitude scale beside a vertical slider, one pixel per slider unit:
// 2-pixel ticks every 2 units, 5 every 10, 7 with a label every 20; the
// faintest end of the Stars page reads "all". side: -1 left of the slider, 1 right.
void DrawMagnitudeScale(const Rect &slider, const Rect &graph, int side)
{
    const SInt16 span = PageSpan();
    const SInt16 edge = side < 0 ? SInt16(slider.left - 2) : SInt16(slider.right + 1);
    for (SInt16 u = 0; u <= span; u = SInt16(u + 2)) {
        const SInt16 y = LevelV(graph, u);
        // The Stars page's faint end reads "all"; the deep-sky end (19.0) is
        // too near the 18 to carry a label of its own.
        const bool labelled = u % 20 == 0 || (u == span && !gBase);
        const SInt16 length = labelled || u == span ? 7 : (u % 10 == 0 ? 5 : 2);
        MoveTo(edge, y);
        LineTo(SInt16(edge + side * (length - 1)), y);
        if (!labelled) continue;
        char text[8];
        if (u == span && !gBase) std::snprintf(text, sizeof text, "all");
        else std::snprintf(text, sizeof text, "%d", (gBase + u) / 10);
        DrawCStringJustified(SInt16(edge + side * 9), SInt16(y + 3), SInt16(side < 0 ? -1 : 1), text);
    }
}

// The angle scale under the horizontal slider: a 3-pixel tick per degree, 4
// pixels apart from 14 pixels right of its left edge; 5 pixels every 5
// degrees, 6 with a centred label every 10.
void DrawAngleScale(const Rect &slider)
{
    for (SInt16 degree = 0; degree <= 60; ++degree) {
        const SInt16 x = SInt16(slider.left + 14 + 4 * degree);
        const SInt16 length = degree % 10 == 0 ? 6 : degree % 5 == 0 ? 5 : 3;
        MoveTo(x, SInt16(slider.bottom + 1));
        LineTo(x, SInt16(slider.bottom + length));
        if (degree % 10) continue;
        char text[8];
        std::snprintf(text, sizeof text, "%d", degree);
        DrawCStringCentered(x, SInt16(slider.bottom + 16), text);
    }
}

void DrawValueBox(DialogPtr dialog, SInt16 item)
{
    if (!gSliders) return;
    Rect r;
    GetDialogItemRect(dialog, item, &r);
    EraseRect(&r);
    FrameRect(&r);
    const SInt16 v = GetSliderValue(&gSliders[item == kItemNarrowBox ? 0 : 1]);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", (gBase + v) / 10.0);
    SaveRestoreDrawState(1);
    TextFont(geneva);
    TextSize(10);
    DrawCStringCentered(SInt16((r.left + r.right) / 2), SInt16(r.bottom - 3), text);
    SaveRestoreDrawState(0);
}

void DrawSliderItem(DialogPtr, SInt16 item)
{
    if (gSliders) DrawSlider(&gSliders[item - kItemNarrow]);
}

// The angle's value box, left of the horizontal slider.
void DrawAngleValue(DialogPtr dialog)
{
    if (!gSliders) return;
    Rect a;
    GetDialogItemRect(dialog, kItemAngle, &a);
    SaveRestoreDrawState(1);
    TextFont(geneva);
    TextSize(10);
    Rect box{SInt16(a.top + 2), SInt16(a.left - 39), SInt16(a.top + 16), SInt16(a.left - 7)};
    EraseRect(&box);
    FrameRect(&box);
    char text[16];
    std::snprintf(text, sizeof text, "%d\xA1", GetSliderValue(&gSliders[2]));
    DrawCStringCentered(SInt16((box.left + box.right) / 2), SInt16(box.bottom - 3), text);
    SaveRestoreDrawState(0);
}

void DrawPanel(DialogPtr dialog, SInt16)
{
    if (!gSliders) return;
    Rect g, a;
    GetDialogItemRect(dialog, kItemGraph, &g);
    GetDialogItemRect(dialog, kItemAngle, &a);
    SaveRestoreDrawState(1);
    TextFont(geneva);
    TextSize(10);
    TextFace(bold);
    DrawCStringCentered(SInt16((g.left + g.right) / 2), SInt16(g.bottom + 48), "View Angle \xA1");
    TextFace(normal);
    TextSize(9);
    DrawCStringJustified(SInt16(g.left - 14), SInt16(g.top - 5), 1, "Narrow Field");
    DrawCStringJustified(SInt16(g.right + 14), SInt16(g.top - 5), -1, "Wide Field");
    Rect n, w;
    GetDialogItemRect(dialog, kItemNarrow, &n);
    GetDialogItemRect(dialog, kItemWide, &w);
    DrawMagnitudeScale(n, g, -1);
    DrawMagnitudeScale(w, g, 1);
    DrawAngleScale(a);
    SaveRestoreDrawState(0);
    DrawAngleValue(dialog);
}

void DrawHelp(DialogPtr dialog, SInt16 item)
{
    SaveRestoreDrawState(1);
    TextFont(geneva);
    TextSize(10);
    DrawItemIndString(dialog, item, kHelpListID, item == kItemPageHelp ? (gBase ? 2 : 1) : 3, 0);
    SaveRestoreDrawState(0);
}

void DrawPage(DialogPtr dialog, SInt16 item) { DrawPopUpItem(dialog, item, kPageMenuID, gBase ? 2 : 1); }

void RedrawValues(DialogPtr dialog)
{
    for (SInt16 item = kItemGraph; item <= kItemWideBox; ++item) InvalItem(dialog, item);
    InvalItem(dialog, kItemPanel);
}

// While a slider is dragged: the graph and the three read-outs follow it, and
// with Preview on the charts are redrawn with the new limits at once.
void SliderMoved(GrafPtr port, SInt16)
{
    DialogPtr dialog = GetDialogFromWindow(reinterpret_cast<WindowPtr>(port));
    if (!dialog || !gSliders) return;
    // The slider leaves its own colours set; the boxes are drawn as on an update.
    ResetPenAndColors();
    DrawGraph(dialog, kItemGraph);
    DrawValueBox(dialog, kItemNarrowBox);
    DrawValueBox(dialog, kItemWideBox);
    DrawAngleValue(dialog);
    if (!gPreview || !GetFrontChartDisplayOptions()) return;
    Preview();
    ServePendingUpdates();
    SetPort(GetDialogWindow(dialog));
}

bool RunDialog()
{
    CModalDialog modal(kDialogID);
    DialogPtr dialog = modal.Dialog();
    if (!dialog) return false;
    CSlider sliders[3]{};
    const SInt16 items[3] = {kItemNarrow, kItemWide, kItemAngle};
    const SInt16 values[3] = {85, 50, 40};
    for (int i = 0; i < 3; ++i) {
        Rect r;
        GetDialogItemRect(dialog, items[i], &r);
        InitSlider(&sliders[i], GetDialogWindow(dialog), &r, i == 2 ? kSliderHorizontal : kSliderVertical, 0,
                   i == 2 ? 60 : 160, values[i]);
        SetSliderEnabledNoRedraw(&sliders[i], 1);
        SetItemProc(dialog, items[i], DrawSliderItem);
    }
    gSliders = sliders;
    SetPage(dialog, gBase);
    SetItemProc(dialog, kItemDefaultFrame, EmptyUserItemProc);
    SetItemProc(dialog, kItemPanel, DrawPanel);
    SetItemProc(dialog, kItemGraph, DrawGraph);
    SetItemProc(dialog, kItemNarrowBox, DrawValueBox);
    SetItemProc(dialog, kItemWideBox, DrawValueBox);
    SetItemProc(dialog, kItemAngleHelp, DrawHelp);
    SetItemProc(dialog, kItemPageHelp, DrawHelp);
    SetItemProc(dialog, kItemPage, DrawPage);
    SetItemValue(dialog, kItemPreview, gPreview ? 1 : 0);
    modal.Show();

    DialogItemIndex hit = 0;
    for (;;) {
        hit = modal.NextItem();
        if (hit == kItemOK || hit == kItemCancel) break;
        switch (hit) {
        case kItemPreset1:
        case kItemPreset2:
        case kItemPreset3:
        case kItemDefaults: {
            const int32_t *p = kPresets[gBase ? 1 : 0][hit - kItemPreset1];
            SetSliderValue(&gSliders[2], SInt16(p[0]));
            SetSliderValue(&gSliders[0], SInt16(std::clamp<int32_t>(p[1] - gBase, 0, PageSpan())));
            SetSliderValue(&gSliders[1], SInt16(std::clamp<int32_t>(p[2] - gBase, 0, PageSpan())));
            RedrawValues(dialog);
            Preview();
            break;
        }
        case kItemPage: {
            const SInt16 choice = PopUpMenuAtItem(dialog, kItemPage, kPageMenuID, gBase ? 2 : 1);
            if (choice > 0) {
                ReadSliders();
                SetPage(dialog, choice == 2 ? 20 : 0);
                EraseItem(dialog, kItemNarrow);
                EraseItem(dialog, kItemWide);
                RedrawValues(dialog);
                InvalItem(dialog, kItemPageHelp);
                for (SInt16 i = kItemPreset1; i <= kItemPreset3; ++i) InvalItem(dialog, i);
            }
            InvalItem(dialog, kItemPage);
            break;
        }
        case kItemPreview:
            gPreview = ToggleCheckItem(dialog, kItemPreview) != 0;
            Preview();
            break;
        case kItemNarrow:
        case kItemWide:
        case kItemAngle:
            TrackSlider(&gSliders[hit - kItemNarrow], GetDialogWindow(dialog), SliderMoved);
            RedrawValues(dialog);
            Preview();
            break;
        default: break;
        }
    }
    if (hit == kItemOK) ReadSliders();
    gSliders = nullptr;
    modal.Close();
    return hit == kItemOK;
}

}  // namespace

void OpenMagnitudeLimits(int16_t mode)
{
    CChartOptions *o = GetFrontChartDisplayOptions();
    if (!o) return;
    for (int i = 0; i < 6; ++i) {
        gSaved[i] = OptionInt(*o, kOffsets[i]);
        gLoaded[i] = gWork[i] = gSaved[i] / 10;
    }
    if (mode == 1) gBase = 0;
    if (mode == 2) gBase = 20;
    const bool ok = RunDialog();
    if (ok) {
        WriteWork(*o, gLoaded, gSaved);
    } else {
        for (int i = 0; i < 6; ++i) SetOptionWord(*o, kOffsets[i], uint32_t(gSaved[i]));
    }
    UpdateAllCharts(kRedrawReason);
}
