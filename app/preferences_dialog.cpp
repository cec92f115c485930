// The Preferences dialog.
#include "app/preferences_dialog.h"

#include <array>
#include <cstring>

#include "shell/preferences.h"
#include "app/settings_commands.h"
#include "app/startup.h"
#include "shell/tool_windows.h"
#include "chart/chart_object.h"
#include "chart/chart_time.h"
#include "chart/render.h"
#include "engine/angles.h"
#include "toolbox/cursors.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolbox/windows.h"
#include "toolkit/alerts.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/formatprefs.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/tabpanel.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kPrefsDialogID = 580;
constexpr SInt16 kChartLabelsID = 580;    // STR#: the Chart page's field labels
constexpr SInt16 kSettingsTextsID = 582;  // STR#: the Settings page's explanations
constexpr SInt16 kPageCount = 5;
constexpr SInt16 kBaseItems = 7;

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemSave = 3,
    kItemDefaults = 4,
    kItemTabs = 5,
};

const char *const kPageLabels[kPageCount + 1] = {"", "Chart", "Settings", "Time", "Angle", "Units"};
constexpr SInt16 kPageWidths[kPageCount + 1] = {0, 70, 80, 70, 70, 70};
constexpr SInt16 kPageLists[kPageCount + 1] = {0, 581, 582, 583, 584, 585};

// The tab strip's whole area: the row of tabs (item 5) and the frame around
// the pages, with the dialog's own buttons along its bottom.
constexpr Rect kTabArea = {8, 8, 384, 512};

// Chart page.
enum : SInt16 {
    kItemZoom = 8,
    kItemTrailPoints = 9,
    kItemUpdateTime = 10,
    kItemFirstSwitch = 11,  // the ten words at offsets 0 to 36
    kItemFirstFieldLabel = 21,
    kItemCursorPicker = 24,
    kItemChartControlBox = 25,
    kItemSkyCursorBox = 26,
};
constexpr SInt16 kChartSwitchCount = 10;
constexpr SInt16 kCursorCount = 8;
constexpr SInt16 kCursorCell = 32;

// Settings page: the flags in the order of their check boxes.
constexpr SInt16 kItemFirstFlag = 8;
constexpr SInt16 kItemFirstExplanation = 15;
constexpr std::array<SInt32, 7> kSettingsPageFlags = {
    kSettingsSaveBanner,    kSettingsSaveBeforeOpen, kSettingsSaveAtQuit,   kSettingsColorsFromStartup,
    kSettingsMaximizeChart, kSettingsPanelPositions, kSettingsConfirmClose,
};

// A row of radio buttons that sets one preference word: item first + j stands
// for values[j].
struct RadioGroup {
    SInt16 page;
    SInt16 first;
    SInt16 count;
    SInt16 offset;
    std::array<SInt32, 6> values;
};

constexpr std::array<RadioGroup, 15> kRadioGroups = {{
    {kPrefsPageTime, 8, 2, kPrefClock, {1, 2}},
    {kPrefsPageTime, 10, 2, kPrefSecondsInTimes, {1, 0}},
    {kPrefsPageTime, 12, 6, kPrefDateOrder, {1, 2, 3, 4, 5, 6}},
    {kPrefsPageTime, 18, 2, kPrefCalendar, {1, 2}},
    {kPrefsPageTime, 20, 2, kPrefYearNumbering, {0, 1}},
    {kPrefsPageAngle, 8, 3, kPrefRAFormat, {1, 0, 4}},
    {kPrefsPageAngle, 11, 3, kPrefDecFormat, {1, 0, 4}},
    {kPrefsPageAngle, 14, 3, kPrefAzAltFormat, {1, 0, 4}},
    {kPrefsPageAngle, 17, 3, kPrefEclipticFormat, {1, 0, 4}},
    {kPrefsPageAngle, 20, 3, kPrefGalacticFormat, {1, 0, 4}},
    {kPrefsPageAngle, 23, 3, kPrefOtherAngleFormat, {1, 0, 4}},
    {kPrefsPageUnits, 8, 3, kPrefMoonDistanceUnits, {0, 1, 2}},
    {kPrefsPageUnits, 11, 2, kPrefStarDistanceUnits, {0, 1}},
    {kPrefsPageUnits, 13, 3, kPrefTemperatureUnits, {0, 1, 2}},
    {kPrefsPageUnits, 16, 2, kPrefVelocityUnits, {0, 1}},
}};

// The captioned boxes of each page.
struct CaptionBox {
    SInt16 page;
    SInt16 item;
    const char *caption;
};

constexpr std::array<CaptionBox, 17> kCaptionBoxes = {{
    {kPrefsPageChart, kItemChartControlBox, "Chart Control"},
    {kPrefsPageChart, kItemSkyCursorBox, "Sky Cursor"},
    {kPrefsPageTime, 22, "Clock"},
    {kPrefsPageTime, 23, "Time"},
    {kPrefsPageTime, 24, "Date"},
    {kPrefsPageTime, 25, "Calendar"},
    {kPrefsPageTime, 26, "Years"},
    {kPrefsPageAngle, 26, "Right Ascension"},
    {kPrefsPageAngle, 27, "Declination"},
    {kPrefsPageAngle, 28, "Azimuth and Altitude"},
    {kPrefsPageAngle, 29, "Ecliptic Angles"},
    {kPrefsPageAngle, 30, "Galactic Angles"},
    {kPrefsPageAngle, 31, "Other Angles"},
    {kPrefsPageUnits, 18, "Moon Distances"},
    {kPrefsPageUnits, 19, "Star Distances"},
    {kPrefsPageUnits, 20, "Temperature"},
    {kPrefsPageUnits, 21, "Velocity"},
}};

struct PrefsDialogState {
    DialogPtr dialog = nullptr;
    CTabPanel tabs{};
    CPreferences work{};
    SInt16 page = kPrefsPageChart;
};

// The open dialog, for its item drawing procedures.
PrefsDialogState *gState = nullptr;
// The page shown when the dialog last closed.
SInt16 gPrefsPage = kPrefsPageChart;

SInt32 &Word(CPreferences &p, SInt16 offset) { return p.words[size_t(offset / 4)]; }

// ---- drawing ----

void DrawCaptionBox(DialogPtr dialog, DialogItemIndex item)
{
    if (gState == nullptr) return;
    for (const CaptionBox &box : kCaptionBoxes) {
        if (box.page != gState->page || box.item != item) continue;
        SaveRestoreDrawState(1);
        UseSystemFont12();
        SetForeBackColorIndex(kColorBlack, gState->tabs.currentTabColor, 1);
        DrawGroupCaption(dialog, item, 8, box.caption);
        SaveRestoreDrawState(0);
    }
}

void DrawFieldLabel(DialogPtr dialog, DialogItemIndex item)
{
    Str255 text;
    text[0] = 0;
    GetIndString(text, kChartLabelsID, SInt16(item - kItemFirstFieldLabel + 1));
    char label[256];
    std::memcpy(label, text + 1, text[0]);
    label[text[0]] = 0;
    SaveRestoreDrawState(1);
    UseSystemFont12();
    SetForeColorIndex(kColorBlack, 1);
    DrawCStringAtItemLeft(dialog, item, label, 5);
    SaveRestoreDrawState(0);
}

void DrawExplanation(DialogPtr dialog, DialogItemIndex item)
{
    if (gState == nullptr) return;
    SaveRestoreDrawState(1);
    UseGeneva9();
    SetForeBackColorIndex(kColorNavy, gState->tabs.currentTabColor, 1);
    DrawItemIndString(dialog, item, kSettingsTextsID, SInt16(item - kItemFirstExplanation + 1), teJustLeft);
    SaveRestoreDrawState(0);
}

// The picker's cells stand inside the item inset by 2 and 8 pixels.
Rect CursorCellsArea(DialogPtr dialog)
{
    Rect r;
    GetDialogItemRect(dialog, kItemCursorPicker, &r);
    InsetRect(&r, 2, 8);
    return r;
}

Rect CursorCell(const Rect &area, SInt16 n)
{
    const SInt16 left = SInt16(area.left + (n % 4) * kCursorCell);
    const SInt16 top = SInt16(area.top + (n / 4) * kCursorCell);
    return Rect{top, left, SInt16(top + kCursorCell), SInt16(left + kCursorCell)};
}

// Cursor n of the preference is CURS 400 + n (400 itself for 0).
void DrawCursorPicture(SInt16 n, const Rect &cell)
{
    CursHandle cursor = GetCursor(SInt16(400 + n));
    if (cursor == nullptr || *cursor == nullptr) return;
    const Cursor &c = **cursor;
    const SInt16 left = SInt16(cell.left + (kCursorCell - 16) / 2);
    const SInt16 top = SInt16(cell.top + (kCursorCell - 16) / 2);
    for (SInt16 y = 0; y < 16; y++) {
        for (SInt16 x = 0; x < 16; x++) {
            const UInt16 bit = UInt16(0x8000 >> x);
            const bool black = (c.data[y] & bit) != 0;
            const bool masked = (c.mask[y] & bit) != 0;
            if (!black && !masked) continue;
            SetForeColorIndex(black ? kColorBlack : kColorWhite, black ? 1 : 0);
            Rect dot{SInt16(top + y), SInt16(left + x), SInt16(top + y + 1), SInt16(left + x + 1)};
            PaintRect(&dot);
        }
    }
}

void DrawCursorPicker(DialogPtr dialog, DialogItemIndex)
{
    if (gState == nullptr) return;
    SaveRestoreDrawState(1);
    const Rect area = CursorCellsArea(dialog);
    const SInt32 chosen = Word(gState->work, kPrefChartCursor);
    for (SInt16 n = 0; n < kCursorCount; n++) {
        Rect cell = CursorCell(area, n);
        // The chosen cursor stands on the dialog's highlight colour.
        SetForeColorIndex(n == chosen ? kColorPaleSkyBlue : kColorWhite, 0);
        PaintRect(&cell);
        SetForeColorIndex(n == chosen ? kColorBlack : kColorGray60, 1);
        if (n == chosen) PenSize(2, 2);
        FrameRect(&cell);
        PenNormal();
        DrawCursorPicture(n, cell);
    }
    SaveRestoreDrawState(0);
}

// The cursor cell under a point of the dialog, -1 for none.
SInt16 CursorAt(DialogPtr dialog, Point p)
{
    const Rect area = CursorCellsArea(dialog);
    for (SInt16 n = 0; n < kCursorCount; n++) {
        Rect cell = CursorCell(area, n);
        if (PtInRect(p, &cell)) return n;
    }
    return -1;
}

// The tab strip paints the pages' background, so an update draws it first and
// then the items on top; an update inside a page would otherwise leave the
// items on the bare window colour.
Boolean PrefsDialogFilter(DialogPtr dialog, EventRecord *event, DialogItemIndex *item)
{
    if (gState != nullptr && DrawTabDialogUpdate(&gState->tabs, dialog, event)) return true;
    return StandardDialogFilterProc(dialog, event, item);
}

// ---- pages ----

void InstallPageProcs(PrefsDialogState &s)
{
    DialogPtr d = s.dialog;
    switch (s.page) {
    case kPrefsPageChart:
        for (SInt16 i = 0; i < 3; i++) SetItemProc(d, SInt16(kItemFirstFieldLabel + i), DrawFieldLabel);
        SetItemProc(d, kItemCursorPicker, DrawCursorPicker);
        break;
    case kPrefsPageSettings:
        for (SInt16 i = 0; i < SInt16(kSettingsPageFlags.size()); i++)
            SetItemProc(d, SInt16(kItemFirstExplanation + i), DrawExplanation);
        break;
    default: break;
    }
    for (const CaptionBox &box : kCaptionBoxes)
        if (box.page == s.page) SetItemProc(d, box.item, DrawCaptionBox);
}

void FillPage(PrefsDialogState &s)
{
    DialogPtr d = s.dialog;
    CPreferences &w = s.work;
    switch (s.page) {
    case kPrefsPageChart:
        SetItemDouble(d, kItemZoom, Word(w, kPrefZoomFactor) / 1000.0, 2);
        SetItemLong(d, kItemTrailPoints, Word(w, kPrefMaxTrailPoints));
        SetItemLong(d, kItemUpdateTime, Word(w, kPrefAutoUpdateTime));
        for (SInt16 i = 0; i < kChartSwitchCount; i++) SetItemBool(d, SInt16(kItemFirstSwitch + i), w.words[size_t(i)]);
        SelectItemText(d, kItemZoom);
        break;
    case kPrefsPageSettings:
        for (size_t i = 0; i < kSettingsPageFlags.size(); i++)
            SetItemBool(d, SInt16(kItemFirstFlag + i), Word(w, kPrefSettingsFlags) & kSettingsPageFlags[i]);
        break;
    default: break;
    }
    for (const RadioGroup &g : kRadioGroups) {
        if (g.page != s.page) continue;
        const SInt16 last = SInt16(g.first + g.count - 1);
        // A value no button stands for (a damaged document) leaves none chosen.
        for (SInt16 item = g.first; item <= last; item++) SetItemValue(d, item, 0);
        for (SInt16 j = 0; j < g.count; j++)
            if (g.values[size_t(j)] == Word(w, g.offset)) ResetRadioGroup(d, SInt16(g.first + j), g.first, last);
    }
}

// Reads the Chart page's three fields in order; the first bad one is named
// with its alert and its item returned. 0 when all are good.
SInt16 CheckChartFields(DialogPtr d, double &zoom, SInt32 &trail, SInt32 &update)
{
    struct Field {
        SInt16 item;
        double low, high;
    };
    const Field fields[3] = {{kItemZoom, 1.001, 3.01}, {kItemTrailPoints, 4000, 20000}, {kItemUpdateTime, 1, 120}};
    for (const Field &f : fields) {
        double value = 0;
        bool number;
        if (f.item == kItemZoom) {
            number = GetItemDouble(d, f.item, &value) != 0;
        } else {
            SInt32 n = 0;
            number = GetItemLong(d, f.item, &n) != 0;
            value = n;
        }
        if (!number) {
            ErrorAlertIndexed(5);  // "This value is not valid."
            return f.item;
        }
        if (value < f.low || value > f.high) {
            ErrorAlertIndexed(4);  // "This value is out of range."
            return f.item;
        }
        if (f.item == kItemZoom) zoom = value;
        else if (f.item == kItemTrailPoints) trail = SInt32(value);
        else update = SInt32(value);
    }
    return 0;
}

// The current page back into the working copy. Only the Chart page can fail:
// its bad field's item is returned and the copy is left as it was.
SInt16 ReadPage(PrefsDialogState &s)
{
    DialogPtr d = s.dialog;
    CPreferences &w = s.work;
    switch (s.page) {
    case kPrefsPageChart: {
        double zoom = 0;
        SInt32 trail = 0, update = 0;
        if (SInt16 bad = CheckChartFields(d, zoom, trail, update)) return bad;
        Word(w, kPrefZoomFactor) = RoundToLong(zoom * 1000.0);
        Word(w, kPrefMaxTrailPoints) = trail;
        Word(w, kPrefAutoUpdateTime) = update;
        Word(w, kPrefAutoUpdateCopy) = update;
        Word(w, kPrefWord64) = 10;
        for (SInt16 i = 0; i < kChartSwitchCount; i++)
            w.words[size_t(i)] = GetItemValue(d, SInt16(kItemFirstSwitch + i)) != 0 ? 1 : 0;
        break;
    }
    case kPrefsPageSettings:
        for (size_t i = 0; i < kSettingsPageFlags.size(); i++)
            StoreItemFlag(d, SInt16(kItemFirstFlag + i), w.words.data(), kPrefSettingsFlags / 4, kSettingsPageFlags[i]);
        break;
    default: break;
    }
    for (const RadioGroup &g : kRadioGroups) {
        if (g.page != s.page) continue;
        for (SInt16 j = 0; j < g.count; j++)
            if (GetItemValue(d, SInt16(g.first + j)) != 0) Word(w, g.offset) = g.values[size_t(j)];
    }
    return 0;
}

// Page items come and go with the page; the tab strip repaints the page's
// background and the update draws the new items on it.
bool ShowPage(PrefsDialogState &s, SInt16 page)
{
    if (SwitchTabItems(&s.tabs, page) == 0) return false;
    s.page = page;
    InstallPageProcs(s);
    FillPage(s);
    Rect area = kTabArea;
    InvalWindowRect(GetDialogWindow(s.dialog), &area);
    return true;
}

void RefillPage(PrefsDialogState &s)
{
    FillPage(s);
    Rect area = kTabArea;
    InvalWindowRect(GetDialogWindow(s.dialog), &area);
}

void ClickPage(PrefsDialogState &s, SInt16 item)
{
    DialogPtr d = s.dialog;
    if (s.page == kPrefsPageChart && item == kItemCursorPicker) {
        Point p;
        GetMouse(&p);
        const SInt16 n = CursorAt(d, p);
        if (n >= 0) {
            Word(s.work, kPrefChartCursor) = n;
            DrawCursorPicker(d, item);
        }
        return;
    }
    const SInt16 type = SInt16(toolbox::DialogItemType(d, item) & 0x7F);
    if (type == ctrlItem + chkCtrl) {
        ToggleCheckItem(d, item);
        return;
    }
    if (type == ctrlItem + radCtrl) {
        for (const RadioGroup &g : kRadioGroups)
            if (g.page == s.page && item >= g.first && item < g.first + g.count)
                ResetRadioGroup(d, item, g.first, SInt16(g.first + g.count - 1));
    }
}

// Switching the shared-options preference hands the front chart's display to
// every chart (RecomputeAllChartsFrontFirst), then every chart recomputes, the
// front one first.
void RecomputeChartsAfterSharedOptionsChange()
{
    RecomputeAllChartsFrontFirst();
    CSkyChart *front = GetFrontChart();
    if (front != nullptr) ChartRecomputeSky(*front);
    for (int i = 0; i < MAX_CHARTS; i++) {
        CSkyChart *c = GetChart(i);
        if (c == nullptr) break;
        if (c != front) ChartRecomputeSky(*c);
    }
}

void InvalidateToolWindow(WindowPtr w)
{
    if (w == nullptr) return;
    Rect r;
    GetWindowPortBounds(w, &r);
    InvalWindowRect(w, &r);
}

// What follows an accepted dialog: the formatters, the Time Panel, the charts
// and the Chart Status window catch up with the new preferences.
void AfterPreferencesChanged(SInt32 oldCommonChartDisplay)
{
    LoadDateTimePrefs();
    InvalidateToolWindow(gTimePanel);
    if (PreferenceWord(kPrefCommonChartDisplay) != oldCommonChartDisplay) RecomputeChartsAfterSharedOptionsChange();
    UpdateAllCharts(2);
    InvalidateToolWindow(gChartStatus);
}

}  // namespace

SInt16 PreferencesDialogPage() { return gPrefsPage; }

SInt16 DoPreferencesDialog()
{
    if (gPreferences == nullptr) return 0;
    CModalDialog modal(kPrefsDialogID, PrefsDialogFilter);
    DialogPtr dialog = modal.Dialog();
    if (dialog == nullptr) return 0;
    PrefsDialogState state;
    state.dialog = dialog;
    state.work = *gPreferences;
    const SInt32 oldCommon = PreferenceWord(kPrefCommonChartDisplay);
    PrefsDialogState *outer = gState;
    gState = &state;

    WindowPtr window = GetDialogWindow(dialog);
    Rect area = kTabArea;
    InitTabPanel(&state.tabs, window, &area, kPageCount, gPrefsPage, kBaseItems, kPageLabels, kPageWidths, kPageLists);
    // The filter draws the strip before the items; drawn as item 5 it would
    // paint over the buttons before it.
    SetItemProc(dialog, kItemTabs, EmptyUserItemProc);
    if (!ShowPage(state, gPrefsPage)) ShowPage(state, kPrefsPageChart);
    modal.Show();

    SInt16 closedBy = 0;
    while (closedBy == 0) {
        DialogItemIndex hit = modal.NextItem();
        SetPort(window);
        switch (hit) {
        case kItemOK:
        case kItemSave:
            if (SInt16 bad = ReadPage(state)) {
                SetPort(window);
                SelectItemText(dialog, bad);
                break;
            }
            closedBy = hit;
            break;
        case kItemCancel: closedBy = hit; break;
        case kItemDefaults:
            InitPreferences(state.work);
            RefillPage(state);
            break;
        case kItemTabs: {
            const SInt16 page = TrackTabClick(&state.tabs);
            if (page == 0) break;
            if (SInt16 bad = ReadPage(state)) {
                SetPort(window);
                SelectItemText(dialog, bad);
                break;
            }
            const SInt16 before = state.page;
            if (!ShowPage(state, page)) ShowPage(state, before);
            break;
        }
        case 0:  // an event the filter took
            break;
        default:
            if (hit > kBaseItems) ClickPage(state, hit);
            break;
        }
    }
    gPrefsPage = state.page;
    modal.Close();
    gState = outer;

    if (closedBy == kItemOK || closedBy == kItemSave) {
        *gPreferences = state.work;
        // The preferences are in force either way; the user hears when they
        // could not be kept on disk.
        if (closedBy == kItemSave && !SavePreferences()) ErrorAlertIndexed(46);  // "Unable to save settings file."
        AfterPreferencesChanged(oldCommon);
    }
    return closedBy;
}
