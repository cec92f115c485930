/*
 * Runs the modal dialog in which object colours are edited, five tabs of named items beside a
 * palette of swatches. Picks, defaults and the colour picker change only the working copy in
 * gColorEdit; OK and Apply put it into effect and repaint the windows, Cancel reverts. The item
 * drawing procedures get no context argument, so they find the tab and item through gState, which
 * points at a local of RunColorDialog while it runs. DoColorDialog is the way in that can reopen
 * the dialog where it was last left.
 */
#include "toolkit/colordialog.h"

#include <cstring>

#include "toolbox/color_picker.h"
#include "toolbox/cursors.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/resources.h"
#include "toolbox/windows.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/eventwaits.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/port_scope.h"
#include "toolkit/shapes.h"
#include "toolkit/tabpanel.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kColorDialogID = 620;
constexpr SInt16 kHelpStringsID = 620;
constexpr SInt16 kTabCount = 5;

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemApply = 3,
    kItemNewColor = 4,
    kItemDefaults = 5,
    kItemColors = 6,
    kItemSwatches = 7,
    kItemTabs = 8,
    kItemHelp = 12,
    kBaseItems = 12,
};

struct TabEntries {
    SInt16 first, count;
};
// Slot 0 is a placeholder so that tab numbers start at 1. Each tab covers a run of consecutive
// colour entries, and string list 620 + tab must name them in the same order.
constexpr TabEntries kTabs[kTabCount + 1] = {{0, 0},
                                             {kColorDaySky, 15},
                                             {kColorSunPath, 21},
                                             {kColorEquatorialGrid, 18},
                                             {kColorMilkyWayOutline, 18},
                                             {kColorPlanetNames, 24}};
const char *const kTabLabels[kTabCount + 1] = {"", "General", "Planets", "Grids/Lines", " Deep Sky", "Labels"};
constexpr SInt16 kTabPages[kTabCount + 1] = {0, 621, 622, 623, 624, 625};

constexpr SInt16 kColumnStep = 196;
constexpr SInt16 kRowStep = 22;

struct ColorDialogState {
    DialogPtr dialog = nullptr;
    CTabPanel tabs{};
    SInt16 tab = 1;
    SInt16 item = 1;  // 1-based within the tab
};

ColorDialogState *gState = nullptr;
ColorChangeRedrawProc gRedrawProc = nullptr;
SInt16 gLastTab = 1;
SInt16 gLastItem = 1;

// Returns a reference, so assigning to it edits the working copy. The entry is not range-checked
// and must not be below kFirstObjectColor.
RGBColor &WorkingColor(SInt16 entry) { return gColorEdit.working[size_t(entry - kFirstObjectColor)]; }

SInt16 CurrentEntry(const ColorDialogState &s) { return SInt16(kTabs[s.tab].first + s.item - 1); }

// A third of the count, rounded up: 15 items give 5 rows, and 16 would give 6.
SInt16 RowsPerColumn(SInt16 tab) { return SInt16((kTabs[tab].count + 2) / 3); }

// Where item n (1-based) of the current tab stands in the colour items area.
Rect ItemCell(const ColorDialogState &s, SInt16 n)
{
    Rect area;
    GetDialogItemRect(s.dialog, kItemColors, &area);
    SInt16 rows = RowsPerColumn(s.tab);
    // Items run down a column before moving right. On the first tab, with 5 rows, item 8 is in
    // column 1, row 2, so its cell starts 196 right of and 44 below the area's corner.
    SInt16 column = SInt16((n - 1) / rows), row = SInt16((n - 1) % rows);
    SInt16 left = SInt16(area.left + column * kColumnStep);
    SInt16 top = SInt16(area.top + row * kRowStep);
    return Rect{top, left, SInt16(top + 18), SInt16(left + 190)};
}

Rect SwatchRect(SInt16 n)
{
    // Rows of 32 at an 18-pixel pitch, from a fixed origin in the window rather than the item's
    // rectangle. Swatch 33 is at left 35, top 50. Moving the dialog item means changing these
    // numbers too.
    SInt16 left = SInt16(17 + 18 * (n % 32)), top = SInt16(32 + 18 * (n / 32));
    return Rect{top, left, SInt16(top + 16), SInt16(left + 16)};
}

void DrawOneItem(const ColorDialogState &s, SInt16 n)
{
    Rect cell = ItemCell(s, n);
    Rect sample{cell.top, cell.left, cell.bottom, SInt16(cell.left + 16)};
    RGBColor c = WorkingColor(SInt16(kTabs[s.tab].first + n - 1));
    RGBColor black{0, 0, 0};
    RGBForeColor(&c);
    PaintRect(&sample);
    RGBForeColor(&black);
    FrameRect(&sample);
    Rect label{cell.top, SInt16(cell.left + 20), cell.bottom, cell.right};
    // The selected item is shown pressed. The frame also leaves the text colours for the name, so
    // it must come before the string is drawn.
    DrawBevelFrame(&label, 1, n == s.item ? 1 : 0);
    Str255 name;
    GetIndString(name, SInt16(kHelpStringsID + s.tab), n);
    char text[256];
    // Turns the length-prefixed string into a C string. At most 255 characters plus the terminator
    // fit the 256 bytes.
    std::memcpy(text, name + 1, name[0]);
    text[name[0]] = 0;
    UseGeneva10();
    // Draws only the glyphs, so the button face behind them is not overwritten.
    TextMode(srcOr);
    DrawCStringJustified(SInt16(label.left + 6), SInt16(label.bottom - 5), 1, text);
}

void DrawColorItems(DialogPtr, SInt16)
{
    if (gState == nullptr) return;
    // The 1 here pairs with the 0 at the end; a return added between them would leave the caller's
    // drawing state unrestored.
    SaveRestoreDrawState(1);
    Rect area;
    GetDialogItemRect(gState->dialog, kItemColors, &area);
    ResetPenAndColors();
    // Clears to the current tab's colour so that the area blends into the panel around it.
    SetBackColorIndex(gState->tabs.currentTabColor, 1);
    EraseRect(&area);
    for (SInt16 n = 1; n <= kTabs[gState->tab].count; n++) DrawOneItem(*gState, n);
    SaveRestoreDrawState(0);
}

void DrawSwatches(DialogPtr, SInt16)
{
    if (gState == nullptr) return;
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    Rect area;
    GetDialogItemRect(gState->dialog, kItemSwatches, &area);
    // Clearing the whole area also removes the selection ring around the previously matching
    // swatch.
    EraseRect(&area);
    RGBColor black{0, 0, 0};
    for (SInt16 n = 0; n < kSwatchCount; n++) {
        Rect r = SwatchRect(n);
        RGBColor c = PaletteColor(n);
        RGBForeColor(&c);
        PaintRect(&r);
        RGBForeColor(&black);
        FrameRect(&r);
    }
    // The swatch that matches the current item's colour is shown selected.
    SInt16 match = FindPaletteMatch(&WorkingColor(CurrentEntry(*gState)));
    // Growing the rectangle by 2 and framing it with a 2-pixel pen fills exactly the gap between
    // swatches. It is done after the loop so that no neighbour paints over it. A negative match
    // means the colour is not in the palette and nothing is ringed.
    if (match >= 0) {
        Rect r = SwatchRect(match);
        InsetRect(&r, -2, -2);
        PenSize(2, 2);
        FrameRect(&r);
        PenNormal();
    }
    SaveRestoreDrawState(0);
}

void DrawColorItems(DialogPtr, SInt16);

// The tab panel fills its content area, so the colour items inside it are
// drawn again after it.
void DrawTabs(DialogPtr dialog, SInt16)
{
    if (gState == nullptr) return;
    DrawTabPanel(&gState->tabs);
    DrawColorItems(dialog, kItemColors);
}

void DrawHelp(DialogPtr dialog, SInt16 item)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseGeneva10();
    DrawItemIndString(dialog, item, kHelpStringsID, 1, 0);
    SaveRestoreDrawState(0);
}

// Draws at once instead of waiting for an update event. The two procedures read gState, not s, so
// s has to be the state gState points to.
void RedrawChangingParts(ColorDialogState &s)
{
    CPortScope port(GetDialogWindow(s.dialog));
    DrawColorItems(s.dialog, kItemColors);
    DrawSwatches(s.dialog, kItemSwatches);
}

void ChooseNewColor(ColorDialogState &s)
{
    RGBColor &c = WorkingColor(CurrentEntry(s));
    RGBColor chosen = c;
    const unsigned char empty[1] = {0};
    // The picker writes to a separate copy, so cancelling it leaves the working colour as it was.
    Point where{0, 0};
    if (GetColor(where, empty, &c, &chosen)) c = chosen;
    // The picker runs its own dialog and may leave another port current.
    SetPort(GetDialogWindow(s.dialog));
    RedrawChangingParts(s);
}

// The item of the current tab under a point of the colour items area, 0 for none.
SInt16 ItemAt(const ColorDialogState &s, Point p)
{
    // Tests the same cells that DrawOneItem draws, so clicks and drawing agree. The gaps between
    // cells hit nothing.
    for (SInt16 n = 1; n <= kTabs[s.tab].count; n++) {
        Rect cell = ItemCell(s, n);
        if (PtInRect(p, &cell)) return n;
    }
    return 0;
}

SInt16 SwatchAt(Point p)
{
    for (SInt16 n = 0; n < kSwatchCount; n++) {
        Rect r = SwatchRect(n);
        if (PtInRect(p, &r)) return n;
    }
    // Swatch 0 is a valid answer, so a miss is -1 here and not 0 as in ItemAt.
    return -1;
}

Boolean ColorDialogFilter(DialogPtr dialog, EventRecord *event, DialogItemIndex *item)
{
    return StandardDialogFilterProc(dialog, event, item);
}

SInt16 TabLabelWidth(const char *label)
{
    // Measured in bold, with 24 pixels added for the space around the label.
    UseGeneva10();
    TextFace(bold);
    SInt16 w = CStringWidth(label);
    TextFace(normal);
    return SInt16(w + 24);
}

}  // namespace

SInt16 ColorTabFirstEntry(SInt16 tab) { return tab >= 1 && tab <= kTabCount ? kTabs[tab].first : 0; }

SInt16 ColorTabEntryCount(SInt16 tab) { return tab >= 1 && tab <= kTabCount ? kTabs[tab].count : 0; }

void SetColorChangeRedrawProc(ColorChangeRedrawProc proc) { gRedrawProc = proc; }

void RedrawAllWindowsAfterColorChange()
{
    if (gRedrawProc != nullptr) gRedrawProc();
    // Visible windows are only marked as needing an update; their contents are redrawn when their
    // update events are handled.
    for (WindowPtr w = GetWindowList(); w != nullptr; w = GetNextWindow(w)) {
        if (!IsWindowVisible(w)) continue;
        Rect r;
        GetWindowPortBounds(w, &r);
        InvalWindowRect(w, &r);
    }
}

SInt16 RunColorDialog(SInt16 tab, SInt16 item)
{
    if (tab < 1 || tab > kTabCount) tab = 1;
    if (item < 1 || item > kTabs[tab].count) item = 1;
    CModalDialog modal(kColorDialogID, ColorDialogFilter);
    DialogPtr dialog = modal.Dialog();
    // Without a dialog the remembered tab and item stay untouched.
    if (dialog == nullptr) return tab;
    ColorDialogState state;
    state.dialog = dialog;
    state.tab = tab;
    state.item = item;
    // The previous pointer is kept and put back at the end, so a nested call would not lose the
    // outer dialog's state.
    ColorDialogState *outer = gState;
    gState = &state;

    Rect tabArea;
    GetDialogItemRect(dialog, kItemTabs, &tabArea);
    SInt16 widths[kTabCount + 1] = {0};
    for (SInt16 i = 1; i <= kTabCount; i++) widths[i] = TabLabelWidth(kTabLabels[i]);
    InitTabPanel(&state.tabs, GetDialogWindow(dialog), &tabArea, kTabCount, tab, kBaseItems, kTabLabels, widths,
                 kTabPages);
    SwitchTabItems(&state.tabs, tab);
    SetItemProc(dialog, kItemColors, DrawColorItems);
    SetItemProc(dialog, kItemSwatches, DrawSwatches);
    SetItemProc(dialog, kItemTabs, DrawTabs);
    SetItemProc(dialog, kItemHelp, DrawHelp);
    // The working copy must be filled before the window is shown, because the drawing procedures
    // read their colours from it.
    BeginColorEdit();
    modal.Show();

    bool applied = false;
    for (;;) {
        DialogItemIndex hit = modal.NextItem();
        SetPort(GetDialogWindow(dialog));
        // OK and Cancel are tested before the switch because a break inside it would leave only
        // the switch, not the loop.
        if (hit == kItemOK) {
            ApplyColorEdit();
            RedrawAllWindowsAfterColorChange();
            break;
        }
        if (hit == kItemCancel) {
            RevertColorEdit();
            // After an Apply the other windows already show the edited colours and must be
            // repainted; without one, nothing outside the dialog has changed.
            if (applied) RedrawAllWindowsAfterColorChange();
            break;
        }
        switch (hit) {
        case kItemApply:
            ApplyColorEdit();
            RedrawAllWindowsAfterColorChange();
            applied = true;
            break;
        case kItemNewColor: ChooseNewColor(state); break;
        case kItemDefaults:
            // Goes into the working copy only, so Cancel can still discard it.
            SetDefaultObjectColors(gColorEdit.working.data());
            RedrawChangingParts(state);
            break;
        case kItemColors: {
            // Taken before the redraw, so the time spent drawing counts toward the wait for a
            // second click, which opens the picker.
            UInt32 clickTick = TickCount();
            Point p;
            GetMouse(&p);
            SInt16 n = ItemAt(state, p);
            if (n == 0) break;
            state.item = n;
            RedrawChangingParts(state);
            if (WaitForSecondClick(clickTick)) ChooseNewColor(state);
            break;
        }
        case kItemSwatches: {
            Point p;
            GetMouse(&p);
            SInt16 n = SwatchAt(p);
            if (n < 0) break;
            WorkingColor(CurrentEntry(state)) = PaletteColor(n);
            RedrawChangingParts(state);
            break;
        }
        case kItemTabs: {
            SInt16 newTab = TrackTabClickSwitch(&state.tabs);
            if (newTab != 0) {
                state.tab = newTab;
                // The old item number may not exist on the new tab, for instance 24 on Labels
                // against 15 on General.
                state.item = 1;
                RedrawChangingParts(state);
            }
            break;
        }
        default:  // item 0: an event the filter took, nothing chosen
            break;
        }
    }
    // Kept after Cancel as well as OK, so DoColorDialog reopens at the same place either way.
    gLastTab = state.tab;
    gLastItem = state.item;
    modal.Close();
    // The state is a local variable, so gState must let go of it before returning, but only after
    // Close, in case closing still calls a drawing procedure.
    gState = outer;
    return gLastTab;
}

SInt16 DoColorDialog(SInt16 tab, SInt16 item)
{
    // A tab below 1 asks for the last place used, and the item passed with it is ignored. Tabs
    // above the range are left to RunColorDialog, which falls back to 1.
    if (tab < 1) {
        tab = gLastTab;
        item = gLastItem;
    }
    return RunColorDialog(tab, item);
}
