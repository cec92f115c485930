// The Planet Display dialog.
#include "panels/planet_options_dialog.h"

#include <array>
#include <cmath>

#include "chart/display_flags.h"
#include "shell/change_notice.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chart_target.h"
#include "chart/label_commands.h"
#include "chart/render.h"
#include "engine/body_tables.h"
#include "engine/solar_system.h"
#include "panels/planet_panel.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolkit/alerts.h"
#include "toolkit/colordialog.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/parsing.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 700, kHelpID = 700;

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemColors = 3,
    kItemApply = 4,
    kItemDateLabels = 10,
    kItemDropLines = 11,
    kItemFirstShown = 14,  // the Sun's on/off box; the Moon's is 24
    kItemList = 25,
    kItemShowName = 26,
    kItemShowOrbit = 29,
    kItemShowPhase = 32,
    kItemSurface = 33,
    kItemRings = 34,
    kItemMajorMoons = 35,
    kItemMoonOrbits = 38,
    kItemShadowCone = 39,
    kItemHeliocentric = 40,
    kItemEquatorial = 41,
    kItemFirstHelp = 46,
    kItemPathsCaption = 50,
    kItemBodyCaption = 51,
    kItemOptionsCaption = 52,
    // A user item whose draw routine paints all the captions; Fill invalidates it to refresh them.
    kItemCaptions = 53,
};

// Target record words (byte offsets).
int SwitchWord(int body) { return TARGET_BODY_FLAGS + 4 * body; }
// The scales are stored in hundredths, so 250 stands for 2.5x.
int PlanetScaleWord(int body) { return TARGET_ENLARGEMENT + 4 * body; }
int MoonScaleWord(int body) { return TARGET_MOON_ENLARGEMENT + 4 * body; }
int LabelSpacingWord(int body) { return TARGET_LABEL_SPACING + 4 * body; }
int DropSpacingWord(int body) { return TARGET_DROP_SPACING + 4 * body; }
constexpr int kPathStorageWord = TARGET_PATH_STORAGE;
// Set for equatorial and clear for heliocentric: the two radio buttons show this one bit.
constexpr UInt32 kEquatorialPoints = 0x2;
// The same bit that PlanetOptionBit gives for item 37.
constexpr UInt32 kMoonNamesBit = 0x40000;

SInt16 gBody = 3;  // the body last shown, kept between openings
// Must be set, with a target, before Target() is called, and so before a page is filled or stored.
CSkyChart *gChart = nullptr;

// Boxes that each stand for one bit in the shown body's switch word. The on/off boxes are not
// among them, as they cover all the bodies at once.
constexpr SInt16 kOptionItems[] = {
    kItemDateLabels, kItemDropLines, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};

double Pin(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

// A field: not a number 1, a number outside lo..hi (or not whole, for the
// spacings) the range text.
SInt16 CheckField(const char *text, double lo, double hi, bool whole, SInt16 rangeText, double *value)
{
    if (!ParseReal(text, value) || !std::isfinite(*value)) return 1;
    // A spacing of 12.5 is refused here although it lies in range, because spacings are stored as
    // whole numbers.
    if (*value < lo || *value > hi || (whole && *value != std::floor(*value))) return rangeText;
    return 0;
}

// Rows are 20 pixels apart and 18 high: body 3 runs from y 78 to 96. Drawing and clicking both use
// this rectangle, so a change here moves them together.
Rect ListRow(SInt16 body) { return Rect{SInt16(20 * body + 18), 42, SInt16(20 * body + 36), 175}; }

CChartTarget &Target() { return *gChart->target; }

void DrawListRow(SInt16 body)
{
    const Rect r = ListRow(body);
    if (body == gBody) SetForeBackColorIndex(kColorWhite, kColorGray27, 0);
    else SetForeBackColorIndex(kColorBlack, kColorWhite, 1);
    EraseRect(&r);
    UseGeneva12();
    DrawCStringAt(SInt16(r.left + 2), SInt16(r.bottom - 5), GetSolarSystemBodyName(body));
    ResetPenAndColors();
}

void DrawList(DialogPtr d, SInt16 item)
{
    // The call with 1 saves the drawing state and the one with 0 gives it back, so they must stay
    // paired.
    SaveRestoreDrawState(1);
    Rect r;
    GetDialogItemRect(d, item, &r);
    DrawInsetWellDefault(&r);
    for (SInt16 b = 0; b < kPlanetOptionBodies; ++b) DrawListRow(b);
    SaveRestoreDrawState(0);
}

void DrawCaptions(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseSystemFont12();
    Rect r;
    GetDialogItemRect(d, kItemPathsCaption, &r);
    DrawCStringAt(SInt16(r.left + 4), SInt16(r.bottom - 2), "Paths and Trails");
    GetDialogItemRect(d, kItemOptionsCaption, &r);
    DrawCStringAt(SInt16(r.left + 4), SInt16(r.bottom - 2), "Display Options ");
    GetDialogItemRect(d, kItemBodyCaption, &r);
    // The name changes with the body, so the old one is wiped first; a shorter name would leave
    // part of it showing.
    EraseRect(&r);
    DrawCStringJustified(SInt16(r.right - 4), SInt16(r.bottom - 2), -1, GetSolarSystemBodyName(gBody));
    UseGeneva9();
    DrawCStringAt(5, 12, "on/off");
    // A hidden scale field's place is framed.
    SetForeColorIndex(kColorGray47, 1);
    for (SInt16 item : {kPlanetItemPlanetScale, kPlanetItemMoonScale}) {
        const bool shown = item == kPlanetItemPlanetScale ? PlanetScaleFieldShown(gBody) : MoonScaleFieldShown(gBody);
        if (shown) continue;
        GetDialogItemRect(d, item, &r);
        FrameRect(&r);
    }
    SetForeColorIndex(kColorNavy, 1);
    // Items 46 to 49 take strings 1 to 4 of the help list.
    for (SInt16 k = 0; k < 4; ++k) DrawItemIndString(d, SInt16(kItemFirstHelp + k), kHelpID, SInt16(k + 1), 0);
    SaveRestoreDrawState(0);
}

// Shows the page of gBody from the target record. It changes no words of the target, so it can be
// called whenever gBody changes, but edits not yet stored are lost.
void Fill(DialogPtr d)
{
    const SInt16 b = gBody;
    const CChartTarget &t = Target();
    const UInt32 word = TargetWord(t, SwitchWord(b));
    for (SInt16 item : kOptionItems) {
        bool on = (word & PlanetOptionBit(item)) != 0;
        // Rings and moons mean nothing for the Moon and the inner bodies
        // (the Earth's item 34 is its city labels).
        if ((b == 10 || b < 4) && item >= kItemRings && item <= kItemMoonOrbits && !(b == 3 && item == kItemRings))
            on = false;
        // Store rebuilds the word from the boxes, so a bit shown as off here is also cleared in
        // the target at the next Store.
        SetItemValue(d, item, on);
        HiliteItem(d, item, PlanetOptionDimmed(b, item) ? 255 : 0);
    }
    const bool equatorial = (TargetWord(t, kPathStorageWord) & kEquatorialPoints) != 0;
    SetItemValue(d, kItemHeliocentric, !equatorial);
    SetItemValue(d, kItemEquatorial, equatorial);
    for (SInt16 k = 0; k < kPlanetOptionBodies; ++k)
        SetItemValue(d, SInt16(kItemFirstShown + k), (TargetWord(t, SwitchWord(k)) & 0x1) != 0);
    // These are Pascal strings, with the length in front: 13 for "Region Labels" and 11 for the
    // others. The length stands in a literal of its own because a hex escape runs on through hex
    // digits and would swallow the C of "City".
    SetItemTitle(d, kItemRings,
                 reinterpret_cast<ConstStr255Param>(b == 4   ? "\x0D"
                                                               "Region Labels"
                                                    : b == 3 ? "\x0B"
                                                               "City Labels"
                                                             : "\x0B"
                                                               "Ring System"));
    // The values are pinned to the ranges that ReadPlanetOptionTexts accepts, so a shown field
    // left untouched passes Store even if the stored word was out of range.
    SetItemDouble(d, kPlanetItemPlanetScale, PlanetScaleShown(TargetInt(t, PlanetScaleWord(b))), 2);
    SetItemDouble(d, kPlanetItemMoonScale, MoonScaleShown(b, TargetInt(t, MoonScaleWord(b))), 2);
    SetItemLong(d, kPlanetItemLabelSpacing, SInt32(Pin(TargetInt(t, LabelSpacingWord(b)), 1, 200)));
    SetItemLong(d, kPlanetItemDropSpacing, SInt32(Pin(TargetInt(t, DropSpacingWord(b)), 0, 200)));
    if (PlanetScaleFieldShown(b)) ShowDialogItem(d, kPlanetItemPlanetScale);
    else HideDialogItem(d, kPlanetItemPlanetScale);
    if (MoonScaleFieldShown(b)) ShowDialogItem(d, kPlanetItemMoonScale);
    else HideDialogItem(d, kPlanetItemMoonScale);
    // The body's name and the frames of hidden fields depend on gBody, so the captions are drawn
    // again.
    InvalItem(d, kItemCaptions);
}

// Validates the current body's fields and stores the page; false (the alert
// shown and the field selected) when a field is bad.
bool Store(DialogPtr d)
{
    const SInt16 b = gBody;
    CChartTarget &t = Target();
    char label[32], drop[32], planet[32], moon[32];
    GetItemTextN(d, kPlanetItemLabelSpacing, label, sizeof label);
    GetItemTextN(d, kPlanetItemDropSpacing, drop, sizeof drop);
    GetItemTextN(d, kPlanetItemPlanetScale, planet, sizeof planet);
    GetItemTextN(d, kPlanetItemMoonScale, moon, sizeof moon);
    CPlanetOptionValues v;
    // The stored scales go in first because a hidden field is not read: its word is then written
    // back unchanged.
    v.planetScale = TargetInt(t, PlanetScaleWord(b));
    v.moonScale = TargetInt(t, MoonScaleWord(b));
    SInt16 bad = 0;
    // All the fields are checked before the first word is written, so a bad one leaves the target
    // as it was.
    if (const SInt16 text = ReadPlanetOptionTexts(b, CPlanetOptionTexts{label, drop, planet, moon}, &v, &bad)) {
        ErrorAlertIndexed(text);
        SelectItemText(d, bad);
        return false;
    }
    SetTargetWord(t, PlanetScaleWord(b), UInt32(v.planetScale));
    SetTargetWord(t, MoonScaleWord(b), UInt32(v.moonScale));
    SetTargetWord(t, LabelSpacingWord(b), UInt32(v.labelSpacing));
    SetTargetWord(t, DropSpacingWord(b), UInt32(v.dropSpacing));
    // Only this one bit is carried over; the rest of the word is rebuilt from the boxes. That
    // drops the body's on/off bit as well, which the last loop puts back, so that loop must stay
    // after this store.
    UInt32 word = TargetWord(t, SwitchWord(b)) & 0x2;  // the symbol is the Planet Panel's
    for (SInt16 item : kOptionItems)
        if (GetItemValue(d, item)) word |= PlanetOptionBit(item);
    SetTargetWord(t, SwitchWord(b), word);
    // Only the equatorial bit is replaced; the word's other bits are kept.
    UInt32 storage = TargetWord(t, kPathStorageWord) & ~kEquatorialPoints;
    if (GetItemValue(d, kItemEquatorial)) storage |= kEquatorialPoints;
    SetTargetWord(t, kPathStorageWord, storage);
    // The on/off boxes of all the bodies are stored on each call, not just the one for the shown
    // body.
    for (SInt16 k = 0; k < kPlanetOptionBodies; ++k) {
        const UInt32 w = TargetWord(t, SwitchWord(k));
        SetTargetWord(t, SwitchWord(k), GetItemValue(d, SInt16(kItemFirstShown + k)) ? (w | 0x1) : (w & ~0x1u));
    }
    return true;
}

// Turns the page to the body clicked on. A click on the current row or between rows does nothing.
void ListClick(DialogPtr d)
{
    Point p;
    GetMouse(&p);
    for (SInt16 b = 0; b < kPlanetOptionBodies; ++b) {
        const Rect r = ListRow(b);
        if (!PtInRect(p, &r) || b == gBody) continue;
        // The page being left is written to the target first; with a bad field the dialog stays on
        // that body.
        if (!Store(d)) return;
        const SInt16 old = gBody;
        // Store writes to gBody's words while the row drawing and Fill read them, so the change
        // has to come between the two.
        gBody = b;
        SaveRestoreDrawState(1);
        DrawListRow(old);
        DrawListRow(b);
        SaveRestoreDrawState(0);
        Fill(d);
        return;
    }
}

// The words Cancel gives back: the switch words, the two scales, the two
// spacings of every body, and the path storage word.
struct SavedWords {
    // Five groups of 12 words and the path storage word make 61.
    std::array<UInt32, 12 * 5 + 1> words{};
    static int Offset(int i)
    {
        // The first group starts at offset 0 and the others at 400, 480, 560 and 640, with 4 bytes
        // to a word. Index 15 is the fourth word of the second group, at 412.
        // DoPlanetOptionsDialog relies on the first group: it reads words[b] as the switch word of
        // body b.
        return i == 60 ? kPathStorageWord : (i / 12 == 0 ? 0 : 320 + 80 * (i / 12)) + 4 * (i % 12);
    }
    void Save(const CChartTarget &t)
    {
        for (int i = 0; i < int(words.size()); ++i) words[size_t(i)] = TargetWord(t, Offset(i));
    }
    void Restore(CChartTarget &t) const
    {
        for (int i = 0; i < int(words.size()); ++i) SetTargetWord(t, Offset(i), words[size_t(i)]);
    }
};

}  // namespace

// Returns 0 with *out filled, or the alert text's number with *badItem naming the field. Fields
// are tried in table order and the first bad one ends the search. On entry *out must hold the
// current scales, which are kept for fields that are not shown.
SInt16 ReadPlanetOptionTexts(SInt16 body, const CPlanetOptionTexts &texts, CPlanetOptionValues *out, SInt16 *badItem)
{
    double v = 0;
    struct Field {
        SInt16 item;
        const char *text;
        bool shown;
    };
    const Field fields[4] = {{kPlanetItemLabelSpacing, texts.labelSpacing, true},
                             {kPlanetItemDropSpacing, texts.dropSpacing, true},
                             {kPlanetItemPlanetScale, texts.planetScale, PlanetScaleFieldShown(body)},
                             {kPlanetItemMoonScale, texts.moonScale, MoonScaleFieldShown(body)}};
    // Work goes on in a copy, so *out stays untouched when a later field fails.
    CPlanetOptionValues read = *out;
    for (const Field &f : fields) {
        if (!f.shown) continue;
        SInt16 text = 0;
        switch (f.item) {
        case kPlanetItemLabelSpacing:
            text = CheckField(f.text, 1, 200, true, 6, &v);
            read.labelSpacing = SInt32(v);
            break;
        case kPlanetItemDropSpacing:
            text = CheckField(f.text, 0, 200, true, 6, &v);
            read.dropSpacing = SInt32(v);
            break;
        case kPlanetItemPlanetScale:
            // The field says 1x to 1000x and shows no more on the next
            // opening: a larger scale is refused here rather than kept.
            text = CheckField(f.text, 1.0, 1000.0, false, 4, &v);
            // Rounding matters: 1.15 * 100 comes out just under 115 in binary, and plain
            // truncation would store 114.
            read.planetScale = SInt32(std::lround(v * 100.0));
            break;
        default:
            // The Earth's Moon may be drawn smaller than life, down to 0.1, which is stored as 10;
            // for the other bodies moons start at 1.0.
            text = CheckField(f.text, body == 3 ? 0.1 : 1.0, 20.0, false, 4, &v);
            read.moonScale = SInt32(std::lround(v * 100.0));
            break;
        }
        if (text) {
            *badItem = f.item;
            return text;
        }
    }
    *out = read;
    return 0;
}

// Turns the stored hundredths back into a factor: 250 gives 2.5, and a word of 0 gives the minimum
// of 1. The limits must match those in ReadPlanetOptionTexts.
double PlanetScaleShown(SInt32 word) { return Pin(word / 100.0, 1.0, 1000.0); }

// The lower limit for body 3 repeats the one in ReadPlanetOptionTexts; if they differed, a value
// shown by Fill could be refused by Store.
double MoonScaleShown(SInt16 body, SInt32 word) { return Pin(word / 100.0, body == 3 ? 0.1 : 1.0, 20.0); }

bool PlanetScaleFieldShown(SInt16 body) { return body != 0 && body != 10; }

// Bodies 3 to 9 have the field; the Sun, the two inner planets and the Moon do not.
bool MoonScaleFieldShown(SInt16 body) { return body >= 3 && body <= 9; }

// Decides only the dimming. Fill chooses separately whether a box is ticked, so a dimmed box can
// still show a stored bit: for body 9, items 34 and 36 are dimmed but keep their ticks.
bool PlanetOptionDimmed(SInt16 body, SInt16 item)
{
    switch (body) {
    case 0:
        return (item >= kItemSurface && item <= kItemShadowCone) || item == kItemShowPhase || item == kItemShowOrbit;
    case 1:
    case 2: return item >= kItemSurface && item <= kItemShadowCone;
    case 3: return item >= kItemMajorMoons && item <= kItemMoonOrbits;
    case 4:
    case 9: return item == kItemRings || item == 36;
    case 7: return item == kItemSurface;
    case 10: return item >= kItemRings && item <= kItemMoonOrbits;
    default: return false;
    }
}

// Each option item has one bit of its own in the switch word. An item without one gives 0, which
// adds nothing when Store combines the bits.
UInt32 PlanetOptionBit(SInt16 item)
{
    switch (item) {
    case kItemDateLabels: return 1048576;
    case kItemDropLines: return 2097152;
    case 26: return 4;       // Show Name
    case 27: return 32;      // Show Path
    case 28: return 16;      // Show Trail
    case 29: return 64;      // Show Orbit
    case 30: return 256;     // Show Grid
    case 31: return 512;     // Show Axis
    case 32: return 4096;    // Show Phase
    case 33: return 8192;    // Surface Image
    case 34: return 16384;   // Ring System, Region or City Labels
    case 35: return 65536;   // Major Moons
    case 36: return 131072;  // Minor Moons
    case 37: return 262144;  // Moon Names
    case 38: return 524288;  // Moon Orbits
    case 39: return 32768;   // Shadow Cone
    default: return 0;
    }
}

// Edits the front chart's target directly: turning a page, Apply and OK all store into it. Cancel
// works by writing back the words saved at the start.
void DoPlanetOptionsDialog()
{
    CSkyChart *c = GetFrontChart();
    if (!c || !c->options || !c->target) return;
    gChart = c;
    SavedWords saved;
    // Must come before any Store, since these are the words that Cancel restores.
    saved.Save(*c->target);
    SInt32 kind, index, id;
    ChartGetTarget(*c, kind, index, id);
    // A chart that is tracking one of the listed bodies opens the dialog on that body; otherwise
    // the body from the last opening is used.
    if (kind == 1 && id >= 0 && id < kPlanetOptionBodies && ChartIsTracking(*c)) gBody = SInt16(id);
    if (gBody < 0 || gBody >= kPlanetOptionBodies) gBody = 3;

    CModalDialog modal(kDialogID);
    DialogPtr dialog = modal.Dialog();
    if (!dialog) return;
    WindowPtr window = GetDialogWindow(dialog);
    static constexpr SInt16 kQuietItems[] = {
        9, 12, 13, 46, 47, 48, 49, kItemPathsCaption, kItemBodyCaption, kItemOptionsCaption};
    for (SInt16 item : kQuietItems) SetItemProc(dialog, item, EmptyUserItemProc);
    SetItemProc(dialog, kItemList, DrawList);
    SetItemProc(dialog, kItemCaptions, DrawCaptions);
    Fill(dialog);
    SelectItemText(dialog, kPlanetItemLabelSpacing);
    modal.Show();
    bool ok = false, applied = false;
    for (bool done = false; !done;) {
        DialogItemIndex hit = modal.NextItem();
        // ListClick reads the mouse in the current port's coordinates, so the port has to be the
        // dialog's before an item is handled.
        SetPort(window);
        switch (hit) {
        case kItemOK:
            // A bad field leaves done false, so the dialog stays open with that field selected.
            if (Store(dialog)) ok = done = true;
            break;
        case kItemCancel: done = true; break;
        case kItemApply:
            // The charts are redrawn with the stored page, but the saved words stay as they were
            // at opening, so Cancel also takes back what was applied.
            if (!Store(dialog)) break;
            ChartRecomputeSky(*c);
            UpdateAllCharts(2);
            applied = true;
            break;
        case kItemColors: DoColorDialog(2, gBody); break;
        case kItemList: ListClick(dialog); break;
        case kItemHeliocentric:
        case kItemEquatorial: ResetRadioGroup(dialog, hit, kItemHeliocentric, kItemEquatorial); break;
        default:
            // The plain check boxes: items 10 and 11, 14 to 24, and 26 to 39. They change only on
            // screen until the next Store.
            if ((hit >= kItemDateLabels && hit <= kItemDropLines) || (hit >= kItemFirstShown && hit < kItemList) ||
                (hit >= kItemShowName && hit <= kItemShadowCone))
                ToggleCheckItem(dialog, hit);
            break;
        }
    }
    modal.Close();
    CChartTarget &t = *c->target;
    if (ok) {
        // A name newly asked for shows only with the labels layer on.
        bool names = false;
        for (int b = 0; b < kPlanetOptionBodies; ++b) {
            // now & ~was leaves only the bits turned on since the dialog opened: 0x1 before and
            // 0x40001 now give 0x40000. The comparison is with the opening state, so a name
            // switched on through Apply counts too.
            const UInt32 was = saved.words[size_t(b)], now = TargetWord(t, SwitchWord(b));
            names |= ((now & ~was) & (kPlanetLabel | kMoonNamesBit)) != 0;
        }
        if (names) {
            SetLayerWord(*c->options, OptionWord(*c->options, OPT_LAYERS) | LAYER_LABELS);
            // The label counts are worked out after the layer has been turned on in the options
            // and before the change is announced.
            UpdateLabelCounts(*c->options, t);
            LayersChanged(LAYER_LABELS);
        } else {
            Announce(ChangeKind::Layers);  // the menus follow
        }
        ChartRecomputeSky(*c);
        UpdateAllCharts(2);
    } else {
        // Pages stored while moving through the list are taken back as well, even if Apply was not
        // used.
        saved.Restore(t);
        ChartRecomputeSky(*c);
        // Without Apply this dialog has not redrawn the charts with the edits, so there is nothing
        // to put right on screen.
        if (applied) UpdateAllCharts(2);
    }
    Announce(ChangeKind::OrbitFlags);
    gChart = nullptr;
}
