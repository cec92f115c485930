#include "panels/natural_sky_dialog.h"

#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/render.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kNaturalSkyDialogID = 790;
constexpr SInt16 kExplanationsID = 790;

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemApply = 3,
    kItemShow = 4,
    kItemSunGlow = 5,
    kItemMoonGlow = 6,
    kItemHorizonGlow = 7,
    kItemHorizonShadows = 8,
    kItemGroup = 9,
    kItemFirstExplanation = 10,  // explanation n of the list beside item 3 + n
    kItemLastExplanation = 14,
};

enum : UInt32 {
    kSunGlowBit = 0x2,
    kMoonGlowBit = 0x8,
    kHorizonGlowBit = 0x10,
    kHorizonShadowsBit = 0x20,
};

// Redraw reason of every change made here: the charts render at their next update.
constexpr int32_t kRedrawReason = 2;

void DrawGroup(DialogPtr dialog, SInt16 item)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawItemGroupBox(dialog, item, 0, 0);
    SaveRestoreDrawState(0);
}

void DrawExplanation(DialogPtr dialog, SInt16 item)
{
    SaveRestoreDrawState(1);
    // Black text on the dialog's own face.
    SetForeColorIndex(kColorBlack, 1);
    UseGeneva9();
    DrawItemIndString(dialog, item, kExplanationsID, SInt16(item - kItemFirstExplanation + 1), 0);
    SaveRestoreDrawState(0);
}

// The parts of the natural sky take clicks only while it is shown.
void EnableParts(DialogPtr dialog)
{
    const SInt16 state = GetItemValue(dialog, kItemShow) != 0 ? 0 : 255;
    for (SInt16 item = kItemSunGlow; item <= kItemHorizonShadows; item++) HiliteItem(dialog, item, state);
}

void SetItems(DialogPtr dialog, const CChartOptions &options)
{
    const UInt32 layers = OptionWord(options, OPT_LAYERS);
    const UInt32 sky = OptionWord(options, OPT_NATURAL_SKY);
    const UInt32 horizon = OptionWord(options, OPT_HORIZON);
    SetItemBool(dialog, kItemShow, SInt32(layers & LAYER_NATURAL_SKY));
    SetItemBool(dialog, kItemSunGlow, SInt32(sky & kSunGlowBit));
    SetItemBool(dialog, kItemMoonGlow, SInt32(sky & kMoonGlowBit));
    SetItemBool(dialog, kItemHorizonGlow, SInt32(sky & kHorizonGlowBit));
    SetItemBool(dialog, kItemHorizonShadows, SInt32(horizon & kHorizonShadowsBit));
}

UInt32 WithBit(UInt32 word, UInt32 bit, bool on) { return on ? (word | bit) : (word & ~bit); }

}  // namespace

void ReadNaturalSkyItems(DialogPtr dialog, CChartOptions &options)
{
    auto on = [dialog](SInt16 item) { return GetItemValue(dialog, item) != 0; };
    SetLayerWord(options, WithBit(OptionWord(options, OPT_LAYERS), LAYER_NATURAL_SKY, on(kItemShow)));
    UInt32 sky = 0;
    sky = WithBit(sky, kSunGlowBit, on(kItemSunGlow));
    sky = WithBit(sky, kMoonGlowBit, on(kItemMoonGlow));
    sky = WithBit(sky, kHorizonGlowBit, on(kItemHorizonGlow));
    SetOptionWord(options, OPT_NATURAL_SKY, sky);
    SetOptionWord(options, OPT_HORIZON,
                  WithBit(OptionWord(options, OPT_HORIZON), kHorizonShadowsBit, on(kItemHorizonShadows)));
}

void DoNaturalSkyDialog()
{
    CSkyChart *chart = GetFrontChart();
    if (chart == nullptr || chart->options == nullptr) return;
    CChartOptions &options = *chart->options;
    const UInt32 savedLayers = OptionWord(options, OPT_LAYERS);
    const UInt32 savedSky = OptionWord(options, OPT_NATURAL_SKY);
    const UInt32 savedHorizon = OptionWord(options, OPT_HORIZON);

    CModalDialog modal(kNaturalSkyDialogID);
    DialogPtr dialog = modal.Dialog();
    if (dialog == nullptr) return;
    SetItemProc(dialog, kItemGroup, DrawGroup);
    for (SInt16 item = kItemFirstExplanation; item <= kItemLastExplanation; item++)
        SetItemProc(dialog, item, DrawExplanation);
    SetItems(dialog, options);
    EnableParts(dialog);
    modal.Show();

    bool applied = false;
    for (;;) {
        DialogItemIndex hit = modal.NextItem();
        if (hit == kItemOK) {
            ReadNaturalSkyItems(dialog, options);
            UpdateAllCharts(kRedrawReason);
            break;
        }
        if (hit == kItemCancel) {
            SetLayerWord(options, savedLayers);
            SetOptionWord(options, OPT_NATURAL_SKY, savedSky);
            SetOptionWord(options, OPT_HORIZON, savedHorizon);
            if (applied) UpdateAllCharts(kRedrawReason);
            break;
        }
        if (hit == kItemApply) {
            ReadNaturalSkyItems(dialog, options);
            UpdateAllCharts(kRedrawReason);
            applied = true;
        } else if (hit >= kItemShow && hit <= kItemHorizonShadows) {
            ToggleCheckItem(dialog, hit);
            if (hit == kItemShow) EnableParts(dialog);
        }
        // Item 0: an event the filter took, nothing chosen.
    }
}
