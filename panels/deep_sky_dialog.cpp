// The Deep Sky Objects dialog.
#include "panels/deep_sky_dialog.h"

#include "chart/chart_hooks.h"
#include "chart/chart_options.h"
#include "panels/grid_dialogs.h"
#include "toolbox/dialogs.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

// Runs dialog 770, which edits the chart's deep-sky option words through on/off items. One table
// ties items 7 to 35 to their option bits, and both directions use it: the opening callback sets
// the items from the words, and ReadItems rebuilds the words from the items. The Show item stands
// outside the table because it drives a layer bit as well as a visibility bit. DimItems keeps the
// dependent items in step with Show and Labels, and the draw procedures paint the frames, caption
// and help line.
constexpr SInt16 kDialogID = 770, kShow = 6, kLabels = 25, kSetLimits = 5, kFrames = 36, kCaption = 38, kHelpLine = 39;

// One row gives a dialog item, the option word it belongs to and its mask in that word. A new item
// needs only a row here to be loaded and read, but the dimming ranges in DimItems are separate.
struct Item {
    SInt16 item;
    int offset;
    uint32_t bit;
};
// Items 7..35 and the option bit each one sets.
constexpr Item kItems[] = {
    {7, OPT_DEEPSKY_VISIBILITY, 1u << 1},   {8, OPT_DEEPSKY_VISIBILITY, 1u << 2},
    {9, OPT_DEEPSKY_VISIBILITY, 1u << 3},   {10, OPT_DEEPSKY_VISIBILITY, 1u << 4},
    {11, OPT_DEEPSKY_VISIBILITY, 1u << 5},  {12, OPT_DEEPSKY_VISIBILITY, 1u << 6},
    {13, OPT_DEEPSKY_VISIBILITY, 1u << 7},  {14, OPT_DEEPSKY_VISIBILITY, 1u << 8},
    {15, OPT_DEEPSKY_VISIBILITY, 1u << 9},  {16, OPT_DEEPSKY_VISIBILITY, 1u << 12},
    {17, OPT_DEEPSKY_VISIBILITY, 1u << 13}, {18, OPT_DEEPSKY_VISIBILITY, 1u << 14},
    {19, OPT_DEEPSKY_VISIBILITY, 1u << 15}, {20, OPT_DEEPSKY_VISIBILITY, 1u << 16},
    {21, OPT_DEEPSKY_VISIBILITY, 1u << 17}, {22, OPT_DEEPSKY_VISIBILITY, 1u << 18},
    {23, OPT_DEEPSKY_VISIBILITY, 1u << 19}, {24, OPT_DEEPSKY_VISIBILITY, 1u << 27},
    {kLabels, OPT_DEEPSKY_LABELS, 1u << 0}, {26, OPT_DEEPSKY_LABELS, 1u << 1},
    {27, OPT_DEEPSKY_LABELS, 1u << 3},      {28, OPT_DEEPSKY_LABELS, 1u << 8},
    {29, OPT_DEEPSKY_LABELS, 1u << 9},      {30, OPT_DEEPSKY_DRAWING, 1u << 1},
    {31, OPT_DEEPSKY_DRAWING, 1u << 2},     {32, OPT_DEEPSKY_DRAWING, 1u << 5},
    {33, OPT_DEEPSKY_DRAWING, 1u << 6},     {34, OPT_DEEPSKY_DRAWING, 1u << 9},
    {35, OPT_DEEPSKY_DRAWING, 1u << 10},
};

bool On(DialogPtr d, SInt16 item) { return GetItemValue(d, item) != 0; }
// 255 is the Toolbox's inactive highlight state and 0 the normal one.
void Dim(DialogPtr d, SInt16 item, bool active) { HiliteItem(d, item, active ? 0 : 255); }
uint32_t WithBit(uint32_t w, uint32_t bit, bool on) { return on ? (w | bit) : (w & ~bit); }

void DrawFrames(DialogPtr, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    Rect types = {38, 12, 246, 588}, display = {252, 12, 372, 588};
    DrawGroupFrameRect(&types, 0, 0);
    DrawGroupFrameRect(&display, 0, 0);
    SaveRestoreDrawState(0);
}

// "Display Options" over the drawing boxes and the help line below the groups.
void DrawCaptionAndHelp(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseSystemFont12();
    Rect r;
    GetDialogItemRect(d, kCaption, &r);
    DrawCStringAt(SInt16(r.left + 4), SInt16(r.bottom - 2), "Display Options");
    UseGeneva9();
    SetForeColorIndex(kColorNavy, 1);
    DrawItemIndString(d, kHelpLine, kDialogID, 1, 0);
    SaveRestoreDrawState(0);
}

// Items 7 to 25, Labels included, follow Show. Items 26 to 29 need both Show and Labels, so the
// second loop must not be folded into the first. The drawing items 30 to 35 stay active even with
// Show off.
void DimItems(DialogPtr d)
{
    const bool shown = On(d, kShow);
    for (SInt16 i = 7; i <= kLabels; ++i) Dim(d, i, shown);
    for (SInt16 i = 26; i <= 29; ++i) Dim(d, i, shown && On(d, kLabels));
    Dim(d, kSetLimits, GetPanelsRole().openMagnitudeLimits != nullptr);
}

void ReadItems(DialogPtr d, CChartOptions &o, uint32_t openedLayers)
{
    for (int offset : {OPT_DEEPSKY_VISIBILITY, OPT_DEEPSKY_LABELS, OPT_DEEPSKY_DRAWING}) {
        // Starting from the current word preserves bits that no item owns.
        uint32_t w = OptionWord(o, offset);
        for (const Item &k : kItems)
            if (k.offset == offset) w = WithBit(w, k.bit, On(d, k.item));
        if (offset == OPT_DEEPSKY_VISIBILITY) w = WithBit(w, 1, On(d, kShow));
        SetOptionWord(o, offset, w);
    }
    uint32_t L = WithBit(OptionWord(o, OPT_LAYERS), LAYER_DEEP_SKY, On(d, kShow));
    // Checking Labels forces the shared label layer on. Unchecking it puts back the state in
    // openedLayers instead of clearing it: if the bit was set there it stays set, so other labels
    // are not lost.
    L = On(d, kLabels) ? (L | LAYER_LABELS) : WithBit(L, LAYER_LABELS, openedLayers & LAYER_LABELS);
    SetLayerWord(o, L);
}

}  // namespace

void DoDeepSkyDialog()
{
    RunChartOptionsDialog(
        kDialogID, 4, 5,
        [](DialogPtr d, const CChartOptions &o) {
            SetItemProc(d, kFrames, DrawFrames);
            SetItemProc(d, kCaption, DrawCaptionAndHelp);
            SetItemProc(d, kHelpLine, DrawCaptionAndHelp);
            // Show is loaded from the layer word, not from bit 0 of the visibility word, though
            // ReadItems writes both.
            SetItemBool(d, kShow, OptionWord(o, OPT_LAYERS) & LAYER_DEEP_SKY);
            for (const Item &k : kItems) SetItemBool(d, k.item, OptionWord(o, k.offset) & k.bit);
        },
        DimItems, ReadItems, {OPT_LAYERS, OPT_DEEPSKY_VISIBILITY, OPT_DEEPSKY_DRAWING, OPT_DEEPSKY_LABELS},
        [](DialogPtr, SInt16 hit) {
            if (hit != kSetLimits) return false;
            // "Set Magnitude Limits...": the Magnitude Limits dialog on its deep-sky page.
            if (GetPanelsRole().openMagnitudeLimits) GetPanelsRole().openMagnitudeLimits(2);
            return true;
        });
}
