// The Set Time dialog and the time presets.
#include "panels/set_time_dialog.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "shell/change_notice.h"
#include "shell/preferences.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chart_time.h"
#include "chart/render.h"
#include "chart/chart_visibility.h"
#include "engine/angles.h"
#include "engine/calendar.h"
#include "engine/delta_t.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/resources.h"
#include "toolkit/alerts.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/parsing.h"
#include "toolkit/shapes.h"
#include "toolkit/tabpanel.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

// Runs a tabbed dialog that edits one moment as local time, universal time or a Julian day with
// its time correction, and sets the current time from fixed presets. DoSetTimeDialog keeps a
// working time: FillPage writes it into the fields of the page in front, and ReadPage parses them
// back before a tab change or OK is accepted. The two page readers leave the time as it was when a
// field is bad and return an alert number with the item to select. SetTimeCommand and
// SetTimePreset then apply the result to the front chart, recompute it and announce the change.
constexpr SInt16 kDialogID = 500, kHelpID = 503, kBaseItems = 7;
constexpr SInt32 kTimeCorrectionOffset = 860;  // TT - UT in the target record, seconds

// Page items start at 8, after the seven base items, and the calendar and Julian pages reuse the
// same numbers: 10 is the day on one and the Calculate box on the other. A number above 7
// therefore means nothing without the current tab.
enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemTabs = 3,
    kItemYear = 8,
    kItemMonth = 9,
    kItemDay = 10,
    kItemHour = 11,
    kItemMinute = 12,
    kItemSecond = 13,
    kItemAD = 14,
    kItemBC = 15,
    kItemAM = 16,
    kItemPM = 17,
    kItemDST = 18,
    kItemDateBox = 19,
    kItemTimeBox = 20,
    // Julian day page
    kItemJD = 8,
    kItemCorrection = 9,
    kItemCalculate = 10,
    kItemJDBox = 11,
    kItemCorrectionBox = 12,
    kItemHelp = 13,
    kItemCalculateFrame = 14,
};

SInt16 gLastTab = 1;  // for the run of the program

// Lives on the stack of DoSetTimeDialog. The filter and the drawing procs reach it through gState,
// since their parameters have no room for it, and they must cope with a null pointer.
struct SetTimeState {
    DialogPtr dialog = nullptr;
    CTabPanel tabs{};
    SInt16 tab = 1;
    // The era is 1 for AD, -1 for BC and 0 when years are astronomical and the buttons are off.
    // pmOffset is in minutes, 0 or 720; correction is in seconds, and 0 means that it is
    // calculated.
    SInt32 era = 1, pmOffset = 0, dstMinutes = 0, correction = 0;
    bool calculate = true;
} *gState = nullptr;

// Without preferences every setting reads as 0, which gives AD/BC years, a 24-hour clock and
// numeric months.
SInt32 Pref(SInt16 offset) { return gPreferences ? PreferenceWord(offset) : 0; }
bool AstronomicalYears() { return Pref(92) != 0; }
bool TwelveHour() { return Pref(80) == 1; }

// A whole number: digits with an optional sign, no fraction.
bool WholeNumber(const char *s, SInt32 &out)
{
    double v = 0;
    // The limit of 2e9 lies below the largest SInt32, 2147483647, so the cast cannot overflow. On
    // failure the output keeps its old value, which the month lookup in ReadCalendarPage relies
    // on.
    if (!ParseReal(s, &v) || v != std::floor(v) || std::fabs(v) > 2e9) return false;
    out = SInt32(v);
    return true;
}

// Outer spaces are dropped from the first text alone; the second must come without them.
bool SameTextNoCase(const char *a, const char *b)
{
    while (*a == ' ') ++a;
    size_t n = std::strlen(a);
    while (n > 0 && a[n - 1] == ' ') --n;
    if (n != std::strlen(b)) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(UInt8(a[i])) != std::tolower(UInt8(b[i]))) return false;
    return true;
}

// ---- drawing ----

void DrawBox(DialogPtr d, SInt16 item, const char *caption)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseSystemFont12();
    DrawGroupCaption(d, item, 0, caption);
    SaveRestoreDrawState(0);
}

void DrawCalendarCaption(DialogPtr d, SInt16 item)
{
    // DrawBox restores the drawing state before it returns, so the column headings need a save and
    // restore of their own around the font change.
    DrawBox(d, item, item == kItemDateBox ? "Date " : "Time ");
    SaveRestoreDrawState(1);
    UseGeneva9();
    if (item == kItemDateBox) DrawCStringAt(102, 55, "Year           Month            Day");
    else DrawCStringAt(102, 115, "Hour           Minute        Second");
    SaveRestoreDrawState(0);
}

void DrawJulianCaption(DialogPtr d, SInt16 item)
{
    DrawBox(d, item, item == kItemJDBox ? "Julian Day Number " : "Ephemeris Time Correction ");
    if (item != kItemCorrectionBox) return;
    SaveRestoreDrawState(1);
    UseGeneva9();
    // The unit appears only while the correction field is shown; with Calculate on, that field is
    // hidden and DrawCalculateFrame draws its frame instead.
    if (gState && !gState->calculate) DrawCStringAt(140, 118, "Minutes");
    SetForeColorIndex(kColorNavy, 1);
    DrawItemIndString(d, kItemHelp, kHelpID, 1, 0);
    SaveRestoreDrawState(0);
}

void DrawCalculateFrame(DialogPtr d, SInt16 item)
{
    if (!gState || !gState->calculate) return;
    SaveRestoreDrawState(1);
    Rect r;
    GetDialogItemRect(d, item, &r);
    SetForeColorIndex(kColorGray47, 1);
    FrameRect(&r);
    SaveRestoreDrawState(0);
}

Boolean SetTimeFilter(DialogPtr dialog, EventRecord *event, DialogItemIndex *item)
{
    // Tab panel updates are taken first, and true tells the dialog loop that the event is dealt
    // with. Everything else goes to the standard filter.
    if (gState && DrawTabDialogUpdate(&gState->tabs, dialog, event)) return true;
    return StandardDialogFilterProc(dialog, event, item);
}

// ---- filling and reading ----

void SetRadioPair(DialogPtr d, SInt16 first, bool firstOn)
{
    // Relies on the two buttons having consecutive item numbers, as AD/BC (14, 15) and AM/PM (16,
    // 17) do.
    SetItemValue(d, first, firstOn ? 1 : 0);
    SetItemValue(d, SInt16(first + 1), firstOn ? 0 : 1);
}

// Besides the fields this resets the state behind the buttons (era, pmOffset, dstMinutes,
// calculate), so s.tab must already name the page whose items are in the dialog.
void FillPage(SetTimeState &s, const CJulianTime &t)
{
    DialogPtr d = s.dialog;
    if (s.tab == 3) {
        SetItemDouble(d, kItemJD, TimeGetJulianDate(t), 4);
        // A stored correction wins over the computed one. Seconds become minutes for display: 69
        // shows as 1.15.
        const SInt32 corr = s.correction ? s.correction : DeltaT(t.Jday);
        SetItemDouble(d, kItemCorrection, corr / 60.0, 2);
        s.calculate = s.correction == 0;
        SetItemValue(d, kItemCalculate, s.calculate ? 1 : 0);
        if (s.calculate) HideDialogItem(d, kItemCorrection);
        else ShowDialogItem(d, kItemCorrection);
        SetItemProc(d, kItemJDBox, DrawJulianCaption);
        SetItemProc(d, kItemCorrectionBox, DrawJulianCaption);
        // The help item draws nothing itself; its text is drawn by DrawJulianCaption along with
        // the correction box.
        SetItemProc(d, kItemHelp, EmptyUserItemProc);
        SetItemProc(d, kItemCalculateFrame, DrawCalculateFrame);
        SelectItemText(d, kItemJD);
        return;
    }
    CCalendarDate date;
    if (s.tab == 1) TimeGetLocalCalendar(t, date);
    else TimeToCalendar(t, date);
    if (AstronomicalYears()) {
        // Era 0 makes the click handler ignore the AD and BC buttons, and highlight value 255
        // shows them as inactive.
        s.era = 0;
        SetItemLong(d, kItemYear, date.year);
        HiliteItem(d, kItemAD, 255);
        HiliteItem(d, kItemBC, 255);
    } else {
        s.era = date.year < 1 ? -1 : 1;
        // Astronomical year 0 is 1 BC, so -43 shows as 44 with BC on. ReadCalendarPage turns it
        // back with 1 - 44 = -43.
        SetItemLong(d, kItemYear, date.year < 1 ? 1 - date.year : date.year);
        SetRadioPair(d, kItemAD, s.era > 0);
    }
    // These two date orders show the month by name. ReadCalendarPage accepts a number or a name
    // whatever the order.
    const SInt32 order = Pref(88);
    if (order == 1 || order == 6) SetItemTextC(d, kItemMonth, MonthName(date.month));
    else SetItemLong(d, kItemMonth, date.month);
    SetItemLong(d, kItemDay, date.day);
    SInt32 h, m, sec;
    if (s.tab == 1 && TwelveHour()) {
        s.pmOffset = SplitSecondsOfDay(date.seconds, 1, h, m, sec);
        SetRadioPair(d, kItemAM, s.pmOffset == 0);
    } else {
        SplitSecondsOfDay(date.seconds, 2, h, m, sec);
        s.pmOffset = 0;
        if (s.tab == 1) {
            SetRadioPair(d, kItemAM, true);
            HiliteItem(d, kItemAM, 255);
            HiliteItem(d, kItemPM, 255);
        }
    }
    SetItemLong(d, kItemHour, h);
    SetItemLong(d, kItemMinute, m);
    SetItemLong(d, kItemSecond, sec);
    if (s.tab == 1) {
        // The check box has two states, so any offset other than 60 minutes counts as none.
        s.dstMinutes = t.dstMinutes == 60 ? 60 : 0;
        SetItemValue(d, kItemDST, s.dstMinutes ? 1 : 0);
    }
    SetItemProc(d, kItemDateBox, DrawCalendarCaption);
    SetItemProc(d, kItemTimeBox, DrawCalendarCaption);
    SelectItemText(d, kItemYear);
}

// 0 when the page's fields went into t, else the item to select (its alert shown).
SInt16 ReadPage(SetTimeState &s, CJulianTime &t)
{
    DialogPtr d = s.dialog;
    SInt16 item = 0, text = 0;
    if (s.tab == 3) {
        char jd[64], minutes[64];
        GetItemTextN(d, kItemJD, jd, sizeof jd);
        GetItemTextN(d, kItemCorrection, minutes, sizeof minutes);
        text = ReadJulianDayPage(jd, minutes, GetItemValue(d, kItemCalculate) != 0, t, s.correction, item);
    } else {
        char f[6][64];
        // The six text fields must keep consecutive item numbers in the order year, month, day,
        // hour, minute, second.
        for (SInt16 i = 0; i < 6; ++i) GetItemTextN(d, SInt16(kItemYear + i), f[i], sizeof f[i]);
        CSetTimeFields fields;
        fields.year = f[0], fields.month = f[1], fields.day = f[2];
        fields.hour = f[3], fields.minute = f[4], fields.second = f[5];
        fields.era = s.era;
        fields.pmOffset = s.pmOffset;
        fields.dstMinutes = s.dstMinutes;
        // The universal time page uses 24 hours whatever the preference says.
        fields.twelveHour = s.tab == 1 && TwelveHour();
        text = ReadCalendarPage(s.tab, fields, t, item);
    }
    if (!text) return 0;
    ErrorAlertIndexed(text);
    return item;
}

void ShowPage(SetTimeState &s, SInt16 tab, const CJulianTime &t)
{
    // The new page's items must be in place before FillPage writes to them. If the switch returns
    // 0, the state and the remembered tab stay as they were.
    if (SwitchTabItems(&s.tabs, tab) == 0) return;
    s.tab = tab;
    gLastTab = tab;
    FillPage(s, t);
    InvalWindowRect(GetDialogWindow(s.dialog), &GetDialogWindow(s.dialog)->portRect);
}

}  // namespace

// Each field's item is stored before its checks, so an early return already names the field to
// select. The time is assigned only after the last check.
SInt16 ReadCalendarPage(int tab, const CSetTimeFields &f, CJulianTime &t, SInt16 &item)
{
    SInt32 year, month = 0, day, hour, minute, second;
    item = kItemYear;
    if (!WholeNumber(f.year, year)) return 1;
    // The abs call lets a BC year be typed with or without a minus sign. With era 1 or 0 the year
    // is used as typed.
    if (f.era < 0) year = 1 - std::abs(year);
    if (year < -8001 || year > 12001) return 11;
    item = kItemMonth;
    if (WholeNumber(f.month, month)) {
        if (month < 1 || month > 12) return 12;
    } else {
        // Month is still 0 here because the number failed to parse, and the loop stops at the
        // first name that matches.
        for (SInt32 m = 1; m <= 12 && !month; ++m)
            if (SameTextNoCase(f.month, MonthName(m))) month = m;
        if (!month) return 12;
    }
    item = kItemDay;
    if (!WholeNumber(f.day, day)) return 1;
    if (day < 1 || day > 31) return 13;
    // Catches days that fit 1 to 31 but not this month and year, such as 30 February, with an
    // alert of its own.
    if (!IsValidDayOfMonth(year, month, day)) return 10;
    item = kItemHour;
    if (!WholeNumber(f.hour, hour)) return 1;
    if (hour < 0 || hour > (f.twelveHour ? 12 : 23)) return 16;
    item = kItemMinute;
    if (!WholeNumber(f.minute, minute)) return 1;
    if (minute < 0 || minute > 59) return 17;
    item = kItemSecond;
    if (!WholeNumber(f.second, second)) return 1;
    if (second < 0 || second > 59) return 18;
    // The remainder makes 12 count as 0: 12 AM gives 0, 12 PM gives 720 / 60 + 0 = 12, and 3 PM
    // gives 15.
    if (f.twelveHour) hour = f.pmOffset / 60 + hour % 12;
    CCalendarDate date;
    InitCalendarDateYMDS(date, year, month, day, (hour * 60 + minute) * 60 + second);
    // Starting from a copy keeps what the page does not show, such as the daylight saving offset
    // on the universal time page.
    CJulianTime result = t;
    if (tab == 1) {
        result.dstMinutes = f.dstMinutes;
        TimeFromLocalCalendar(result, date);
    } else {
        TimeFromCalendar(result, date);
    }
    // The span the charts can step through, as the year's range says.
    item = kItemYear;
    if (result.Jday < FIRST_JULIAN_DAY || result.Jday > LAST_JULIAN_DAY) return 11;
    item = 0;
    t = result;
    return 0;
}

SInt16 ReadJulianDayPage(const char *jd, const char *minutes, bool calculate, CJulianTime &t, SInt32 &correction,
                         SInt16 &item)
{
    double value = 0;
    item = kItemJD;
    if (!ParseReal(jd, &value)) return 1;
    // Both limits are whole days, so a fraction after the last day is already out of range.
    if (value < FIRST_JULIAN_DAY || value > LAST_JULIAN_DAY) return 19;
    SInt32 newCorrection = 0;
    if (!calculate) {
        double m = 0;
        item = kItemCorrection;
        if (!ParseReal(minutes, &m)) return 1;
        // The limit of 28800 minutes is 20 days either way.
        if (m < -28800 || m > 28800) return 20;
        newCorrection = RoundToLong(m * 60);
    }
    const double whole = std::trunc(value);
    // The fraction of the day becomes seconds: 2451545.25 gives day 2451545 and 21600.
    TimeSet(t, SInt32(whole), RoundToLong((value - whole) * 86400));
    correction = newCorrection;
    item = 0;
    return 0;
}

// Works on copies, so the caller's time and correction change only when OK is accepted. False
// means cancelled or that the dialog could not be opened.
bool DoSetTimeDialog(CJulianTime &t, SInt32 &correction)
{
    CModalDialog modal(kDialogID, SetTimeFilter);
    DialogPtr dialog = modal.Dialog();
    if (!dialog) return false;
    SetTimeState state;
    state.dialog = dialog;
    state.correction = correction;
    SetTimeState *outer = gState;
    // Set before the panel and pages are built, because the filter and drawing procs read it. The
    // previous pointer is put back at the end, since this one refers to a local.
    gState = &state;
    WindowPtr window = GetDialogWindow(dialog);
    static const char *const kLabels[4] = {"", "Local Mean Time", "Universal Time", "Julian Day"};
    static const SInt16 kWidths[4] = {0, 125, 115, 90};
    static const SInt16 kLists[4] = {0, 501, 502, 503};
    Rect area = window->portRect;
    InitTabPanel(&state.tabs, window, &area, 3, gLastTab, kBaseItems, kLabels, kWidths, kLists);
    for (SInt16 item = 3; item <= 6; ++item) SetItemProc(dialog, item, EmptyUserItemProc);
    SetItemProc(dialog, 7, EmptyUserItemProc);
    CJulianTime work = t;
    ShowPage(state, gLastTab < 1 || gLastTab > 3 ? 1 : gLastTab, work);
    modal.Show();
    bool ok = false;
    for (bool done = false; !done;) {
        DialogItemIndex hit = modal.NextItem();
        SetPort(window);
        if (hit == kItemOK) {
            // A bad field keeps the dialog open with that field selected; its alert has already
            // been shown by ReadPage.
            if (SInt16 bad = ReadPage(state, work)) SelectItemText(dialog, bad);
            else ok = done = true;
        } else if (hit == kItemCancel) {
            done = true;
        } else if (hit == kItemTabs) {
            const SInt16 tab = TrackTabClick(&state.tabs);
            if (tab == 0) continue;
            // The page being left must be valid, because the next page is filled from the time it
            // yields.
            if (SInt16 bad = ReadPage(state, work)) {
                SelectItemText(dialog, bad);
                continue;
            }
            ShowPage(state, tab, work);
        } else if (state.tab != 3 && (hit == kItemAD || hit == kItemBC) && state.era != 0) {
            // The tab test guarding this branch matters because item 14 is also the Calculate
            // frame on the Julian page.
            state.era = hit == kItemAD ? 1 : -1;
            SetRadioPair(dialog, kItemAD, state.era > 0);
        } else if (state.tab == 1 && (hit == kItemAM || hit == kItemPM) && TwelveHour()) {
            state.pmOffset = hit == kItemPM ? 720 : 0;
            SetRadioPair(dialog, kItemAM, state.pmOffset == 0);
        } else if (state.tab == 1 && hit == kItemDST) {
            state.dstMinutes = ToggleCheckItem(dialog, kItemDST) ? 60 : 0;
        } else if (state.tab == 3 && hit == kItemCalculate) {
            state.calculate = ToggleCheckItem(dialog, kItemCalculate) != 0;
            if (state.calculate) HideDialogItem(dialog, kItemCorrection);
            else ShowDialogItem(dialog, kItemCorrection);
            // Redraws the window so that the frame and the Minutes label follow the check box.
            InvalWindowRect(window, &window->portRect);
        }
    }
    if (ok) {
        t = work;
        correction = state.correction;
    }
    modal.Close();
    gState = outer;
    return ok;
}

int SetTimeCommand()
{
    CSkyChart *c = GetFrontChart();
    CJulianTime *current = GetCurrentTime();
    if (!c || !current || !c->target) return 0;
    CJulianTime t = *current;
    SInt32 correction = TargetInt(*c->target, kTimeCorrectionOffset);
    // Time and correction are still local copies here, so cancelling leaves the chart untouched.
    if (!DoSetTimeDialog(t, correction)) return 0;
    *current = t;
    SetTargetWord(*c->target, kTimeCorrectionOffset, UInt32(correction));
    RecomputeFrontChartTwice();
    UpdateAllCharts(4);
    Announce(ChangeKind::Time);
    Announce(ChangeKind::TimeOrPlaceSet);
    return 1;
}

bool SetTimePreset(SInt16 code)
{
    CSkyChart *c = GetFrontChart();
    CJulianTime *t = GetCurrentTime();
    if (!c || !t || !c->site) return false;
    // Today's local date of the current time, at a local time of day.
    auto setLocal = [&](SInt32 seconds) {
        // Goes to local midnight first and then adds the seconds, so 86400 can carry into the next
        // day. It reads and changes the current time in place.
        CCalendarDate d;
        TimeGetLocalCalendar(*t, d);
        d.seconds = 0;
        TimeFromLocalCalendar(*t, d);
        TimeAdd(*t, 0, seconds);
    };
    // A negative value means that the event does not happen that day. The times are computed only
    // for the codes that use them.
    SInt32 rise = -1, transit = -1, set = -1;
    if (code == 1 || code == 2 || code == 4 || code == 5) ComputeRiseSetFor(*c, 0, rise, transit, set);
    switch (code) {
    case 1:
    case 5: {
        const SInt32 when = code == 1 ? set : rise;
        // With no rising or setting the alert is shown and the time stays unchanged.
        if (when < 0) {
            ErrorAlertIndexed(28);
            return false;
        }
        setLocal(when);
        break;
    }
    case 2:
    case 4: {
        // Departs: the Sun 18 degrees down, found from its own place at that
        // moment, not from the noon declination's hour angles (minutes late).
        const SInt32 when = code == 2 ? SunEveningCrossing(*c, 18000000, set) : SunMorningCrossing(*c, 18000000, rise);
        if (when == kNoCrossing) {
            ErrorAlertIndexed(28);
            return false;
        }
        setLocal(when);
        break;
    }
    // The midnight that ends today's local date, a full day after its start.
    case 3: setLocal(86400); break;
    case 6: setLocal(43200); break;
    case 7:
        // Jtime counts from noon, as Julian days do, so 43200 is midnight universal time. Before
        // that point the latest midnight lies in the previous Julian day: day 2451545 at 21600
        // goes to day 2451544 at 43200.
        if (t->Jtime < 43200) TimeSet(*t, t->Jday - 1, 43200);
        else TimeSet(*t, t->Jday, 43200);
        break;
    // An unknown code returns before anything is recomputed or announced.
    default: return false;
    }
    RecomputeFrontChart();
    UpdateAllCharts(4);
    Announce(ChangeKind::Time);
    return true;
}
