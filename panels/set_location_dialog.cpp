// The Set Location dialog, its globe, and the Select City list.
#include "panels/set_location_dialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/change_notice.h"
#include "catalog/city_table.h"
#include "chart/chart_object.h"
#include "chart/earth_maps.h"
#include "chart/render.h"
#include "engine/angles.h"
#include "engine/calendar.h"
#include "engine/int_trig.h"
#include "engine/observer_site.h"
#include "panels/panel_menus.h"
#include "toolbox/controls.h"
#include "toolbox/cursors.h"
#include "engine/julian_time.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/qdglobals.h"
#include "toolkit/alerts.h"
#include "toolkit/angleformat.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/cursors.h"
#include "toolkit/dialoglist.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/eventwaits.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/parsing.h"
#include "toolkit/port_scope.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

// The help number names a string list, passed to DrawItemIndString, so it can equal the dialog's
// number without clashing.
constexpr SInt16 kDialogID = 510, kCityDialogID = 512, kHelpID = 510, kCitiesMenu = 120;

// Items 4 to 12 must stay consecutive and in this order: ReadLocationFields reads them in a loop
// starting at kItemName, and CheckAngle takes the minutes and the side letter to be the two items
// after the degrees.
enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemListCities = 3,
    kItemName = 4,
    kItemLonDeg = 5,
    kItemLonMin = 6,
    kItemEW = 7,
    kItemLatDeg = 8,
    kItemLatMin = 9,
    kItemNS = 10,
    kItemElevation = 11,
    kItemZone = 12,
    kItemAroundOK = 13,
    kItemGroup = 14,
    kItemMap = 15,
    kItemHBar = 16,
    kItemVBar = 17,
    kItemZoomOut = 18,
    kItemZoomIn = 19,
    kItemStrip = 20,
    kItemScales = 21,
    kItemHelp = 31,
};

enum : SInt16 {
    kCityOK = 1,
    kCityCancel = 2,
    kCityGroup = 3,
    kCityList = 4,
    kCityDelete = 5,
    kCityAdd = 6,
};

// In window coordinates, top, left, bottom, right. The globe's centre below is the middle of this
// rectangle.
const Rect kMapRect = {2, 2, 287, 286};
constexpr SInt16 kGlobeH = 144, kGlobeV = 144, kMinScale = 120, kMaxScale = 8000;

// What the draw procedures, the filter and the scroll action need to know about the open dialog.
// The centre is the point the globe is turned to; the place is the one the fields describe, marked
// with a cross.
struct GlobeState {
    DialogPtr dialog = nullptr;
    SInt32 centreLon = 0, centreLat = 0;  // thousandths of a degree
    SInt32 placeLon = 0, placeLat = 0;
    // The state of the Option key at the last mouse press, recorded by the filter because
    // GlobeClick is handed just the item hit and a point.
    bool option = false;
};

// The globe's radius in pixels, so a larger value is a closer view. The code that changes it
// clamps to kMinScale and kMaxScale before narrowing to 16 bits.
SInt16 gScale = kMinScale;  // lasting
SInt16 gCityGroup = 1;      // lasting
// Points at a local of DoSetLocationDialog while that dialog runs and is null otherwise, so
// callbacks test it before use.
GlobeState *gGlobe = nullptr;

// A whole number, as the degree fields take.
bool WholeNumber(const char *s, SInt32 &out)
{
    // The bound of 1e9 keeps the cast to 32 bits in range. A value with a fraction is refused
    // rather than rounded, and `out` is left alone on failure.
    double v = 0;
    if (!ParseReal(s, &v) || v != std::floor(v) || std::fabs(v) > 1e9) return false;
    out = SInt32(v);
    return true;
}

char FirstLetter(const char *s)
{
    while (*s == ' ') ++s;
    return char(std::toupper(UInt8(*s)));
}

// Whole hours at 15 degrees an hour, rounded to the nearest by adding half a zone to the
// magnitude; the sign goes back on afterwards so that west mirrors east. For -122400: (122400 +
// 7500) / 15000 = 8, giving -8.
SInt32 ZoneOfLongitudeMilli(SInt32 lonMilli)
{
    const SInt32 hours = SInt32((std::abs(lonMilli) + 7500) / 15000);
    return lonMilli < 0 ? -hours : hours;
}

ControlHandle Control(DialogPtr d, SInt16 item) { return reinterpret_cast<ControlHandle>(GetItemHandle(d, item)); }

// The bars count tenths of a degree, so 180 degrees is 1800 and fits a control's 16-bit value.
// Latitude is negated because the vertical bar's value grows downwards while north is at the top.
void SetScrollBarsFromCentre(GlobeState &g)
{
    SetControlValue(Control(g.dialog, kItemHBar), SInt16(g.centreLon / 100));
    SetControlValue(Control(g.dialog, kItemVBar), SInt16(-g.centreLat / 100));
}

// Takes thousandths of a degree. The zone shown is worked out from the longitude alone and is not
// the one in the zone field.
void DrawStrip(SInt32 lon, SInt32 lat)
{
    if (!gGlobe) return;
    Rect r;
    GetDialogItemRect(gGlobe->dialog, kItemStrip, &r);
    r.right = SInt16(r.right - 1);
    r.bottom = SInt16(r.bottom - 1);
    SaveRestoreDrawState(1);
    SetForeBackColorIndex(kColorDeepNavy, kColorWhite, 1);
    FrameAndClearRect(&r);
    UseGeneva10();
    const SInt16 v = SInt16(r.bottom - 4);
    DrawDegreesMinutesJustified(SInt16(r.left + 10), v, 1, lon, 4);
    DrawDegreesMinutesJustified(SInt16(r.left + 95), v, 1, lat, 5);
    char zone[32];
    std::snprintf(zone, sizeof zone, "Zone  %ld ", long(ZoneOfLongitudeMilli(lon)));
    DrawCStringAt(SInt16(r.left + 180), v, zone);
    SaveRestoreDrawState(0);
}

void RedrawGlobe()
{
    // Scrolling, zooming and the item procedure all come through here, so the port is set to the
    // dialog's window instead of relying on the current one.
    if (!gGlobe) return;
    CPortScope port(GetDialogWindow(gGlobe->dialog));
    DrawLocationGlobe(gScale, gGlobe->centreLon, gGlobe->centreLat, gGlobe->placeLon, gGlobe->placeLat);
}

void DrawMapItem(DialogPtr, SInt16) { RedrawGlobe(); }

void DrawZoomButton(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    DrawBevelFrame(&r, 2, 0);
    ResetPenAndColors();
    const SInt16 h = SInt16((r.left + r.right) / 2), v = SInt16((r.top + r.bottom) / 2);
    PaintRectLTRB(SInt16(h - 5), SInt16(v - 1), SInt16(h + 5), SInt16(v + 1));
    // The horizontal stroke serves both buttons; the upright turns the minus into a plus.
    if (item == kItemZoomIn) PaintRectLTRB(SInt16(h - 1), SInt16(v - 5), SInt16(h + 1), SInt16(v + 5));
    SaveRestoreDrawState(0);
}

void DrawScales(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseGeneva9();
    Rect hbar, vbar;
    GetDialogItemRect(d, kItemHBar, &hbar);
    GetDialogItemRect(d, kItemVBar, &vbar);
    static const char *const kLon[7] = {"180", "120", "60", "0", "60", "120", "180"};
    static const char *const kLat[7] = {"90", "60", "30", "0", "30", "60", "90"};
    const SInt16 y = hbar.bottom, x = vbar.right;
    for (int k = 0; k < 7; ++k) {
        // Seven ticks 40 pixels apart put the fourth, zero, at 144. Comparing with that position
        // picks W or E and leaves zero without a letter; the latitude ticks do the same around 26
        // + 3 * 42 = 152.
        const SInt16 tx = SInt16(24 + 40 * k);
        DrawLine(tx, y, tx, SInt16(y + 2));
        char label[8];
        std::snprintf(label, sizeof label, "%s%s", kLon[k], tx < 144 ? "W" : tx > 144 ? "E" : "");
        DrawCStringJustified(tx, SInt16(y + 12), 0, label);
        const SInt16 ty = SInt16(26 + 42 * k);
        DrawLine(x, ty, SInt16(x + 2), ty);
        std::snprintf(label, sizeof label, "%s%s", kLat[k], ty < 152 ? "N" : ty > 152 ? "S" : "");
        DrawCStringJustified(SInt16(x + 19), SInt16(ty + 3), -1, label);
    }
    DrawLine(3, SInt16(y + 14), SInt16(3 + 283), SInt16(y + 14));
    DrawLine(SInt16(x + 22), 3, SInt16(x + 22), SInt16(3 + 299));
    SaveRestoreDrawState(0);
    // The strip's own item procedure is empty, so this is what brings its text back when the
    // window is updated.
    if (gGlobe) DrawStrip(gGlobe->centreLon, gGlobe->centreLat);
}

void DrawGroupBox(DialogPtr d, SInt16 item)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseSystemFont12();
    DrawGroupCaption(d, item, 0, "Location ");
    SaveRestoreDrawState(0);
}

void DrawHelpLine(DialogPtr d, SInt16 item)
{
    SaveRestoreDrawState(1);
    UseGeneva9();
    SetForeColorIndex(kColorNavy, 1);
    DrawItemIndString(d, item, kHelpID, 1, 0);
    SaveRestoreDrawState(0);
}

// Keeps the centre and the scroll bars in step: longitude is brought into the 180-degree range and
// latitude stops at the poles. It does not redraw, so a caller with the window already showing
// must do so.
void SetCentre(GlobeState &g, SInt32 lon, SInt32 lat)
{
    NormalizeMilli180(lon);
    g.centreLon = lon;
    g.centreLat = std::clamp<SInt32>(lat, -90000, 90000);
    SetScrollBarsFromCentre(g);
}

// Runs repeatedly as TrackControl's action procedure while an arrow or page area is held, and once
// directly after a thumb drag. Part 0 means the mouse has slid off the part, so nothing moves.
void ScrollAction(ControlHandle c, SInt16 part)
{
    if (!gGlobe || part == 0) return;
    // After a thumb drag the control already holds its new value. The other parts move by 10 or
    // 100 tenths, which is 1 or 10 degrees.
    if (part != inThumb) {
        const SInt16 step = (part == inUpButton || part == inDownButton) ? 10 : 100;
        const SInt16 dir = (part == inUpButton || part == inPageUp) ? -1 : 1;
        SInt16 v = SInt16(GetControlValue(c) + dir * step);
        // The wrap keeps the turn continuous at the date line: 1795 plus 10 is 1805, which becomes
        // -1795. Latitude has no such wrap, as it ends at the poles.
        const bool lonBar = c == Control(gGlobe->dialog, kItemHBar);
        if (lonBar) {
            // The longitude bar wraps around.
            if (v >= 1800) v = SInt16(v - 3600);
            else if (v <= -1800) v = SInt16(v + 3600);
        }
        SetControlValue(c, v);
    }
    // The centre is read back from both bars, not computed from the step, so whatever value the
    // controls accepted is what the globe shows.
    gGlobe->centreLon = GetControlValue(Control(gGlobe->dialog, kItemHBar)) * 100;
    gGlobe->centreLat = -GetControlValue(Control(gGlobe->dialog, kItemVBar)) * 100;
    RedrawGlobe();
    DrawStrip(gGlobe->centreLon, gGlobe->centreLat);
}

// Places come in thousandths of a degree and the fields take millionths; 180000 * 1000 still fits
// 32 bits. When `d` is the globe's dialog, the call also moves the marked place.
void FillFromPlace(DialogPtr d, SInt32 lonMilli, SInt32 latMilli, SInt32 elevation, SInt32 zone, const char *name)
{
    FillLocationFields(d, lonMilli * 1000, latMilli * 1000, elevation, zone, name);
}

// A click on the globe: turning (Alt), a rubber band to zoom, or a place.
void GlobeClick(GlobeState &g, Point start)
{
    if (g.option) {
        SetCursor450();
        Point last = start;
        while (Button()) {
            Point p;
            GetMouse(&p);
            if (p.h != last.h || p.v != last.v) {
                SInt32 lon, lat;
                // The earth map keeps one scale and centre for all its users, so both are set
                // again before a screen point is converted.
                SetEarthMapScale(gScale);
                SetEarthMapCenter(g.centreLon, g.centreLat);
                // The point that lies opposite the mouse's movement becomes the new centre, which
                // makes the globe follow the hand. Moving 10 pixels right centres what was at 134,
                // 10 pixels left of the middle. If that point is off the globe the centre stays.
                if (EarthMapPointToLonLat(SInt16(kGlobeH - (p.h - last.h)), SInt16(kGlobeV - (p.v - last.v)), kGlobeH,
                                          kGlobeV, lon, lat))
                    SetCentre(g, lon, lat);
                RedrawGlobe();
                last = p;
            }
            EventRecord e;
            // The empty event mask lets this wait give up a tick without taking queued events.
            WaitNextEvent(0, &e, 1, nullptr);
        }
        InitCursor();
        return;
    }
    // Taken before the button is tracked, so the test for a second click counts from the press and
    // not from the release.
    const UInt32 pressTick = TickCount();
    Point end = start;
    Rect band = {start.v, start.h, start.v, start.h};
    // With the exclusive-or pen, framing the same rectangle twice restores what was under it. That
    // is why the old band is framed again before it moves and once more after the release;
    // PenNormal must follow before other drawing.
    PenPat(&qd.gray);
    PenMode(patXor);
    bool shown = false;
    while (Button()) {
        Point p;
        GetMouse(&p);
        if (p.h != end.h || p.v != end.v) {
            if (shown) FrameRect(&band);
            end = p;
            Pt2Rect(start, end, &band);
            FrameRect(&band);
            shown = true;
        }
        EventRecord e;
        WaitNextEvent(0, &e, 1, nullptr);
    }
    if (shown) FrameRect(&band);
    PenNormal();
    const SInt16 w = SInt16(band.right - band.left), h = SInt16(band.bottom - band.top);
    const SInt32 centreH = (band.left + band.right) / 2, centreV = (band.top + band.bottom) / 2;
    SetEarthMapScale(gScale);
    SetEarthMapCenter(g.centreLon, g.centreLat);
    SInt32 lon, lat;
    // A band counts as a zoom when the mouse moved more than 8 pixels in total, both sides are at
    // least 17 and its middle lies on the globe. Anything else falls through and is treated as a
    // click at the starting point.
    if (std::abs(end.h - start.h) + std::abs(end.v - start.v) > 8 && w >= 17 && h >= 17 &&
        EarthMapPointToLonLat(SInt16(centreH), SInt16(centreV), kGlobeH, kGlobeV, lon, lat)) {
        SetCentre(g, lon, lat);
        // 570 is about the map's width plus height, so the scale grows by the ratio of map size to
        // band size. A band of 100 by 90 at scale 120 gives 120 * 570 / 190 = 360.
        gScale = SInt16(std::clamp<SInt32>(RoundToLong(double(gScale) * 570 / (w + h)), kMinScale, kMaxScale));
        RedrawGlobe();
        return;
    }
    // A click beside the globe changes nothing.
    if (!EarthMapPointToLonLat(start.h, start.v, kGlobeH, kGlobeV, lon, lat)) return;
    const bool twice = WaitForSecondClick(pressTick);
    int index = 0;
    const int kind = FindPlaceAt(start, MinRankForScale(gScale), index);
    // Without a city (kind 1) or user location (kind 2) under the click, the spot itself is used:
    // no name, 200 for the elevation and the zone its longitude suggests, turned from hours into
    // minutes.
    SInt32 plon = lon, plat = lat, elevation = 200, zone = ZoneOfLongitudeMilli(lon) * 60;
    char name[48] = {};
    if (kind == 1) GetCityData(index, plon, plat, elevation, zone, name);
    else if (kind == 2) GetUserLocationData(index, plon, plat, elevation, zone, name);
    FillFromPlace(g.dialog, plon, plat, elevation, zone, name);
    // Must follow FillFromPlace, which has just stored the new place in `g`.
    if (twice) SetCentre(g, g.placeLon, g.placeLat);
    RedrawGlobe();
}

// Zooms at least once, even if the button is already up, then repeats with growing speed while it
// is held: the factor climbs from 1.2 to 1.4 and the pause falls from 5 ticks to none. From 120
// the first steps give 144, 180 and 234.
void ZoomClick(SInt16 item)
{
    Rect r;
    GetDialogItemRect(gGlobe->dialog, item, &r);
    double f = 1.2;
    SInt16 wait = 5;
    SaveRestoreDrawState(1);
    DrawBevelFrame(&r, 2, 1);
    SaveRestoreDrawState(0);
    do {
        const double next = item == kItemZoomIn ? gScale * f : gScale / f;
        gScale = SInt16(std::clamp<SInt32>(RoundToLong(next), kMinScale, kMaxScale));
        RedrawGlobe();
        if (wait > 0) DelayTicks(wait--);
        f = std::min(1.4, f + 0.05);
    } while (Button());
    // Draws the button raised again after the pressed frame above.
    DrawZoomButton(gGlobe->dialog, item);
}

// Watches events on their way to the standard filter and consumes none itself; the result is
// whatever the standard filter returns.
Boolean SetLocationFilter(DialogPtr dialog, EventRecord *event, DialogItemIndex *item)
{
    if (event && event->what == mouseDown && gGlobe) gGlobe->option = (event->modifiers & optionKey) != 0;
    if (event && event->what == nullEvent && gGlobe) {
        // The place under the mouse while it rests over the map.
        Point p;
        GetMouse(&p);
        SInt32 lon, lat;
        SetEarthMapScale(gScale);
        SetEarthMapCenter(gGlobe->centreLon, gGlobe->centreLat);
        // Off the map or off the globe the strip keeps its last reading.
        if (PtInRect(p, &kMapRect) && EarthMapPointToLonLat(p.h, p.v, kGlobeH, kGlobeV, lon, lat)) {
            DrawStrip(lon, lat);
        }
    }
    return StandardDialogFilterProc(dialog, event, item);
}

// ---- the city list ----

struct CityListState {
    DialogPtr dialog = nullptr;
    CDialogList *list = nullptr;
    // Runs parallel to the list's rows. It is needed because free user slots are skipped, so a row
    // number is not a slot number: with slots 0 and 3 in use, row 1 is slot 3.
    std::vector<int> rows;  // record or user slot of each row
};
// The state of the open city list, for its filter and draw procedure; null while there is none.
CityListState *gCities = nullptr;

// Rebuilds the rows for the current group, then sets the buttons to match. `selectRow` is clamped
// to the rows present, so callers may pass one past the end; an empty list selects nothing.
void FillCityList(CityListState &s, SInt16 selectRow)
{
    // Drawing is off while the rows are replaced, so the half-built list is not shown.
    ListSetDrawing(s.list, false);
    ListDeleteAllRows(s.list);
    s.rows.clear();
    if (gCityGroup == USER_LOCATION_GROUP) {
        for (int slot = 0; slot < USER_LOCATION_COUNT; ++slot)
            if (UserLocationInUse(slot)) s.rows.push_back(slot);
    } else {
        const int first = CityGroupFirst(gCityGroup), count = CityGroupCount(gCityGroup);
        for (int i = 0; i < count; ++i) s.rows.push_back(first + i);
    }
    ListAddRow(s.list, SInt16(s.rows.size()), 0);
    for (size_t r = 0; r < s.rows.size(); ++r) {
        const CLocationRecord *rec =
            gCityGroup == USER_LOCATION_GROUP ? &UserLocation(s.rows[r]) : GetCityRecord(s.rows[r]);
        // A missing record still gets a blank cell, which keeps the list's rows aligned with
        // `rows`.
        ListSetCellText(s.list, SInt16(r), rec ? rec->name : "");
    }
    ListSetDrawing(s.list, true);
    if (!s.rows.empty()) {
        const SInt16 row = SInt16(std::clamp<int>(selectRow, 0, int(s.rows.size()) - 1));
        ListSelectRow(s.list, row, true);
        ListSetCurrentRow(s.list, row);
        ListAutoScroll(s.list);
    }
    const bool user = gCityGroup == USER_LOCATION_GROUP;
    // A highlight of 255 disables a control. Delete and Add work on user locations alone, and OK
    // needs a row to choose.
    HiliteItem(s.dialog, kCityDelete, user ? 0 : 255);
    HiliteItem(s.dialog, kCityAdd, user ? 0 : 255);
    HiliteItem(s.dialog, kCityOK, s.rows.empty() ? 255 : 0);
    InvalItem(s.dialog, kCityList);
    InvalItem(s.dialog, kCityGroup);
}

void DrawCityGroup(DialogPtr d, SInt16 item) { DrawPopUpItemText(d, item, CityGroupName(gCityGroup)); }

void DrawCityListItem(DialogPtr, SInt16)
{
    if (gCities && gCities->list) ListUpdate(gCities->list);
}

Boolean CityListFilter(DialogPtr dialog, EventRecord *event, DialogItemIndex *item)
{
    if (gCities && event && (event->what == keyDown || event->what == autoKey)) {
        const char c = char(event->message & charCodeMask);
        // Backspace and forward delete act as the Delete button in the user group. In the other
        // groups they pass on to the list's filter like any other key.
        if ((c == 8 || c == 127) && gCityGroup == USER_LOCATION_GROUP) {
            *item = kCityDelete;
            return true;
        }
    }
    return ListDialogFilter(gCities ? gCities->list : nullptr, dialog, event, item);
}

}  // namespace

// ---- validation ----

namespace {

// One angle of the fields: whole degrees, minutes (0 to 60) and the letter
// of its side. The degrees' sign is dropped for the latitude; a longitude
// must be given without one.
SInt16 CheckAngle(const char *degrees, const char *minutes, const char *side, SInt32 maxDegrees, bool absolute,
                  SInt16 rangeText, const char letters[2], SInt16 sideText, SInt16 firstItem, SInt16 &item,
                  SInt32 &micro, bool &negative)
{
    SInt32 deg;
    double min;
    // `item` is set ahead of each test so that a failure names the field to select. The return
    // value is the number of the alert text, 0 when the angle is good.
    item = firstItem;
    if (!WholeNumber(degrees, deg)) return 1;
    if (absolute) deg = std::abs(deg);
    if (deg < 0 || deg > maxDegrees) return rangeText;
    item = SInt16(firstItem + 1);
    if (!ParseReal(minutes, &min)) return 1;
    // Exactly 60 minutes is accepted, so 89 degrees 60 minutes reads as 90.
    if (min < 0 || min > 60) return 26;
    item = firstItem;
    micro = RoundToLong(deg * 1000000.0 + min * 16666.666666666668);
    // Catches minutes that push a permitted degree count over the limit: 180 degrees 30 minutes
    // gives 180500000, above 180000000. The degrees field is the one selected.
    if (micro > maxDegrees * 1000000) return rangeText;
    item = SInt16(firstItem + 2);
    // The first letter decides, in either case, so "west" serves as well as "W". The second of the
    // two letters is the negative side.
    const char c = FirstLetter(side);
    if (c != letters[0] && c != letters[1]) return sideText;
    negative = c == letters[1];
    return 0;
}

}  // namespace

// Returns 0 when every field passes, otherwise an alert text number with `item` naming the field.
// The four results are written after the last check, so a refusal leaves them as they were. Angles
// come out in millionths of a degree, elevation in metres and zone in minutes.
SInt16 CheckLocationFields(const CLocationFields &f, SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone,
                           SInt16 &item)
{
    SInt32 lonMicro, latMicro;
    bool west, south;
    if (SInt16 t = CheckAngle(f.lonDegrees, f.lonMinutes, f.eastWest, 180, false, 24, "EW", 31, kItemLonDeg, item,
                              lonMicro, west))
        return t;
    if (SInt16 t = CheckAngle(f.latDegrees, f.latMinutes, f.northSouth, 90, true, 25, "NS", 32, kItemLatDeg, item,
                              latMicro, south))
        return t;
    double value;
    item = kItemElevation;
    if (!ParseReal(f.elevation, &value)) return 1;
    if (value < -500 || value > 10000) return 33;
    const SInt32 metres = RoundToLong(value);
    item = kItemZone;
    if (!ParseReal(f.zone, &value)) return 1;
    // Real zones run from 12 hours west to 14 east (+12:45 and +13 too).
    if (value < -12 || value > 14) return 27;
    lon = west ? -lonMicro : lonMicro;
    lat = south ? -latMicro : latMicro;
    elevation = metres;
    zone = RoundToLong(value * 60);
    item = 0;
    return 0;
}

// `out` needs room for 16 characters. For example 330 minutes becomes "5.5" and 345, which leaves
// a remainder of 3, becomes "5.75".
void FormatZoneHours(SInt32 minutes, char *out)
{
    // A zone of whole tenths of an hour reads back from one decimal; the
    // 45-minute zones need two.
    std::snprintf(out, 16, minutes % 6 != 0 ? "%.2f" : "%.1f", minutes / 60.0);
}

// Takes millionths of a degree and minutes of zone, the units ReadLocationFields returns.
// Longitude is normalised and latitude clamped before either is split, so the fields hold values
// CheckLocationFields accepts.
void FillLocationFields(DialogPtr d, SInt32 lon, SInt32 lat, SInt32 elevation, SInt32 zone, const char *name)
{
    SetItemTextC(d, kItemName, name ? name : "");
    NormalizeMicro180(lon);
    auto split = [&](SInt32 micro, SInt16 degItem, SInt16 minItem) {
        // The sign is dropped here because the side letter carries it. For -122419400 the fields
        // get 122 degrees, 419400 * 60 / 1000000 = 25.164 minutes and W.
        const SInt64 a = std::llabs(SInt64(micro));
        const SInt32 deg = SInt32(a / 1000000);
        const double minutes = (a % 1000000) * 60 / 1e6;
        SetItemLong(d, degItem, deg);
        SetItemDouble(d, minItem, minutes, 1);
    };
    split(lon, kItemLonDeg, kItemLonMin);
    // Zero gets W, and S for latitude; this does no harm, since negating zero when the fields are
    // read gives zero again.
    SetItemTextC(d, kItemEW, lon > 0 ? "E" : "W");
    lat = std::clamp<SInt32>(lat, -90000000, 90000000);
    split(lat, kItemLatDeg, kItemLatMin);
    SetItemTextC(d, kItemNS, lat > 0 ? "N" : "S");
    SetItemDouble(d, kItemElevation, elevation, 1);
    char zoneText[16];
    FormatZoneHours(zone, zoneText);
    SetItemTextC(d, kItemZone, zoneText);
    SelectItemText(d, kItemName);
    // The marked place follows the fields, in thousandths of a degree. The test on the dialog
    // keeps a call for another dialog from moving this globe's mark.
    if (gGlobe && gGlobe->dialog == d) {
        gGlobe->placeLon = RoundToLong(lon / 1000.0);
        gGlobe->placeLat = RoundToLong(lat / 1000.0);
    }
}

// Shows the alert for the first bad field itself and returns that field's item, or 0 on success.
// `name` may be null; otherwise it must hold 48 characters, and it is written just on success.
SInt16 ReadLocationFields(DialogPtr d, SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone, char *name)
{
    char t[9][64];
    // The texts arrive in item order, which fixes the index of each field below: t[0] is the name,
    // t[8] the zone.
    for (SInt16 i = 0; i < 9; ++i) GetItemTextN(d, SInt16(kItemName + i), t[i], sizeof t[i]);
    CLocationFields f;
    f.name = t[0], f.lonDegrees = t[1], f.lonMinutes = t[2], f.eastWest = t[3];
    f.latDegrees = t[4], f.latMinutes = t[5], f.northSouth = t[6], f.elevation = t[7], f.zone = t[8];
    SInt16 item = 0;
    const SInt16 text = CheckLocationFields(f, lon, lat, elevation, zone, item);
    if (text == 33) ErrorAlertIndexed2(33, 34);
    else if (text) ErrorAlertIndexed(text);
    if (text) return item;
    if (name) {
        GetItemTextN(d, kItemName, name, 48);
        name[47] = 0;
    }
    return 0;
}

// ---- the globe ----

void DrawLocationGlobe(SInt16 scale, SInt32 centreLon, SInt32 centreLat, SInt32 placeLon, SInt32 placeLat)
{
    SaveRestoreDrawState(1);
    RgnHandle saved = NewRgn();
    GetClip(saved);
    ClipRect(&kMapRect);
    SetEarthMapScale(scale);
    SetEarthMapCenter(centreLon, centreLat);
    PenNormal();
    // The map's corners lie about 201 pixels from the globe's centre, so from a radius of around
    // 200 the sea covers the whole rectangle and no disc is needed. Below that, grey shows around
    // the globe.
    if (scale >= 200) {
        SetForeColorIndex(kColorBlue, 1);
        PaintRect(&kMapRect);
    } else {
        SetForeColorIndex(kColorGray13, 1);
        PaintRect(&kMapRect);
        SetForeColorIndex(kColorBlue, 1);
        PaintDisc(kGlobeH, kGlobeV, scale);
    }
    // The bounds are set for this one call and cleared after it, so they do not linger in the
    // shared map settings.
    SetEarthMapBounds(&kMapRect);
    SetEarthMapView(kGlobeH, kGlobeV);
    SetEarthMapBounds(nullptr);
    // The outline, while the globe's rim crosses the map.
    SetForeColorIndex(kColorGray47, 1);
    if (scale < 205) FrameDisc(kGlobeH, kGlobeV, scale);
    // The grid of parallels and meridians on the near side.
    SetForeColorIndex(kColorGray27, 1);
    // The grid tightens as the view closes in: 30 degrees up to scale 400, 10 up to 1000, then 5.
    const SInt32 spacing = scale < 401 ? 30 : scale < 1001 ? 10 : 5;
    // Follows a curve in steps of 5 degrees and draws a segment when both its ends are on the near
    // side and not far outside the map. Otherwise the pen just moves, which breaks the line at the
    // rim instead of joining it across the globe.
    auto trace = [](auto point, int from, int to) {
        bool penDown = false;
        for (int k = from; k <= to; k += 5) {
            SInt16 h, v;
            const bool near = ProjectEarthPoint(point(k), h, v) != 0 && h > -400 && h < 700 && v > -400 && v < 700;
            if (near && penDown) LineTo(h, v);
            else MoveTo(h, v);
            penDown = near;
        }
    };
    for (SInt32 lat = -60; lat <= 60; lat += spacing)
        trace([lat](int lon) { return IntVectorFromMilli(lon * 1000, lat * 1000); }, 0, 360);
    for (SInt32 lon = 0; lon < 360; lon += spacing)
        trace([lon](int lat) { return IntVectorFromMilli(lon * 1000, lat * 1000); }, -90, 90);
    UseGeneva9();
    SetForeColorIndex(kColorWhite, 1);
    DrawCityNames(scale);
    DrawIslandNames(scale);
    if (scale > 2000) {
        SetForeColorIndex(kColorOrchid, 1);
        DrawUserLocationNames();
    }
    SInt16 h, v;
    // A place on the far side does not project, so its mark is left out.
    if (ProjectEarthPoint(IntVectorFromMilli(placeLon, placeLat), h, v)) {
        ResetPenAndColors();
        EraseDisc(h, v, 3);
        DrawLine(SInt16(h - 2), SInt16(v - 2), SInt16(h + 2), SInt16(v + 2));
        DrawLine(SInt16(h - 2), SInt16(v + 2), SInt16(h + 2), SInt16(v - 2));
    }
    SetClip(saved);
    DisposeRgn(saved);
    ResetPenAndColors();
    FrameRect(&kMapRect);
    SaveRestoreDrawState(0);
}

// ---- the dialogs ----

int AddMapLocation(const char *name, SInt32 lon, SInt32 lat, SInt32 elevation, SInt32 zone)
{
    const int slot = AddUserLocation(name, lon, lat, elevation, zone);
    if (slot < 0) NoteAlertCString("The list of user locations is full. Delete a location before adding another.");
    return slot;
}

// Runs on top of the Set Location dialog. Add stores what that dialog's fields hold, and choosing
// a row fills those same fields, so `setLocation` must stay open throughout.
void DoCityListDialog(DialogPtr setLocation)
{
    CModalDialog modal(kCityDialogID, CityListFilter);
    DialogPtr d = modal.Dialog();
    if (!d) return;
    // Add and Delete change the user locations at once; this copy, taken before either can happen,
    // is what Cancel puts back.
    CLocationRecord savedUsers[USER_LOCATION_COUNT];
    for (int i = 0; i < USER_LOCATION_COUNT; ++i) savedUsers[i] = UserLocation(i);
    CityListState state;
    state.dialog = d;
    CityListState *outer = gCities;
    gCities = &state;
    Rect listRect;
    GetDialogItemRect(d, kCityList, &listRect);
    state.list = ListCreate(d, &listRect, 0, 0, 1 /* Geneva */, 10);
    SetItemProc(d, kCityGroup, DrawCityGroup);
    SetItemProc(d, kCityList, DrawCityListItem);
    SetItemProc(d, 7, EmptyUserItemProc);
    // The group outlasts the dialog, so it is checked before use. Items 9 and 11 of the menu are
    // not groups and are refused here and after the pop-up.
    if (gCityGroup < 1 || gCityGroup > USER_LOCATION_GROUP || gCityGroup == 9 || gCityGroup == 11) gCityGroup = 1;
    FillCityList(state, 0);
    modal.Show();
    bool select = false;
    for (bool done = false; !done;) {
        DialogItemIndex hit = modal.NextItem();
        SetPort(GetDialogWindow(d));
        switch (hit) {
        case kCityOK: select = done = !state.rows.empty(); break;
        case kCityCancel:
            for (int i = 0; i < USER_LOCATION_COUNT; ++i) UserLocation(i) = savedUsers[i];
            done = true;
            break;
        case kCityGroup: {
            Rect r;
            GetDialogItemRect(d, kCityGroup, &r);
            const SInt16 item = PopUpPanelMenu(kCitiesMenu, Point{SInt16(r.top + 1), SInt16(r.left + 1)}, gCityGroup);
            if (item >= 1 && item != 9 && item != 11 && item != gCityGroup) {
                gCityGroup = item;
                FillCityList(state, 0);
            }
            break;
        }
        case kCityList:
            // A true result from ListClick closes the dialog with the current row, just as OK
            // does.
            if (ListClick(state.list) && !state.rows.empty()) select = done = true;
            break;
        case kCityDelete: {
            const SInt16 row = ListGetCurrentRow(state.list);
            // The Delete key reaches this case too, so the group and the row are checked again
            // here.
            if (gCityGroup != USER_LOCATION_GROUP || row < 0 || size_t(row) >= state.rows.size()) break;
            DeleteUserLocation(state.rows[size_t(row)]);
            FillCityList(state, SInt16(row > 0 ? row - 1 : 0));
            break;
        }
        case kCityAdd: {
            if (gCityGroup != USER_LOCATION_GROUP) break;
            SInt32 lon, lat, elevation, zone;
            char name[48];
            SetPort(GetDialogWindow(setLocation));
            // A refused field has already produced its alert, so the Add is simply dropped.
            const SInt16 bad = ReadLocationFields(setLocation, lon, lat, elevation, zone, name);
            SetPort(GetDialogWindow(d));
            if (bad) break;
            if (AddMapLocation(name, lon, lat, elevation, zone) >= 0) FillCityList(state, SInt16(state.rows.size()));
            break;
        }
        default: break;
        }
    }
    // This has to come before ListDispose, as the chosen row is still read from the list.
    if (select) {
        const SInt16 row = ListGetCurrentRow(state.list);
        SInt32 lon, lat, elevation, zone;
        char name[48] = {};
        bool ok = false;
        if (row >= 0 && size_t(row) < state.rows.size()) {
            ok = gCityGroup == USER_LOCATION_GROUP
                     ? GetUserLocationData(state.rows[size_t(row)], lon, lat, elevation, zone, name)
                     : GetCityData(state.rows[size_t(row)], lon, lat, elevation, zone, name);
        }
        if (ok && gGlobe) {
            SetPort(GetDialogWindow(setLocation));
            FillFromPlace(setLocation, lon, lat, elevation, zone, name);
            // FillFromPlace has just updated the marked place through gGlobe, so the globe can be
            // centred on it. The whole window is then invalidated to redraw globe, fields and
            // strip together.
            SetCentre(*gGlobe, gGlobe->placeLon, gGlobe->placeLat);
            InvalWindowRect(GetDialogWindow(setLocation), &GetDialogWindow(setLocation)->portRect);
        }
    }
    ListDispose(state.list);
    gCities = outer;
}

// The parameters supply the starting values and are overwritten just when OK passes the checks.
// `name` must have room for 48 characters, because that many are copied back. False means Cancel,
// or that the dialog could not be made.
bool DoSetLocationDialog(SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone, char *name)
{
    CModalDialog modal(kDialogID, SetLocationFilter);
    DialogPtr d = modal.Dialog();
    if (!d) return false;
    WindowPtr window = GetDialogWindow(d);
    GlobeState g;
    g.dialog = d;
    GlobeState *outer = gGlobe;
    // Must come before FillLocationFields, which stores the marked place through this pointer;
    // SetCentre then uses that place.
    gGlobe = &g;
    SetItemProc(d, kItemAroundOK, EmptyUserItemProc);
    SetItemProc(d, kItemGroup, DrawGroupBox);
    SetItemProc(d, kItemMap, DrawMapItem);
    SetItemProc(d, kItemZoomOut, DrawZoomButton);
    SetItemProc(d, kItemZoomIn, DrawZoomButton);
    SetItemProc(d, kItemStrip, EmptyUserItemProc);
    SetItemProc(d, kItemScales, DrawScales);
    SetItemProc(d, kItemHelp, DrawHelpLine);
    FillLocationFields(d, lon, lat, elevation, zone, name);
    SetCentre(g, g.placeLon, g.placeLat);
    modal.Show();
    SelectItemText(d, kItemName);
    bool ok = false;
    for (bool done = false; !done;) {
        DialogItemIndex hit = modal.NextItem();
        // GetMouse reports in the current port's coordinates, so the port has to be set first.
        SetPort(window);
        Point p;
        GetMouse(&p);
        switch (hit) {
        case kItemOK: {
            SInt32 a, b, c, z;
            char n[48];
            if (SInt16 bad = ReadLocationFields(d, a, b, c, z, n)) {
                // The dialog stays open with the refused field selected, ready for correction.
                SelectItemText(d, bad);
                break;
            }
            lon = a, lat = b, elevation = c, zone = z;
            std::memcpy(name, n, 48);
            ok = done = true;
            break;
        }
        case kItemCancel: done = true; break;
        case kItemListCities: DoCityListDialog(d); break;
        case kItemMap: GlobeClick(g, p); break;
        case kItemHBar:
        case kItemVBar: {
            ControlHandle c = Control(d, hit);
            const SInt16 part = TestControl(c, p);
            // The thumb is tracked without an action, and the globe turns once when it is
            // released. Arrows and page areas turn it continuously through ScrollAction.
            if (part == inThumb) {
                TrackControl(c, p, nullptr);
                ScrollAction(c, inThumb);
            } else if (part) {
                TrackControl(c, p, ScrollAction);
            }
            break;
        }
        case kItemZoomOut:
        case kItemZoomIn: ZoomClick(hit); break;
        default: break;
        }
    }
    // `g` is a local, so the pointer goes back to its former value before the window closes and
    // this function returns.
    gGlobe = outer;
    modal.Close();
    return ok;
}

// Edits copies of the current site's values, so Cancel leaves the site untouched.
void SetLocationCommand()
{
    CObserverSite *site = GetCurrentLocation();
    if (!site) return;
    SInt32 lon = site->longitude, lat = site->latitude, elevation = site->elevation, zone = site->zone;
    char name[64];
    SiteGetName(*site, name);
    // Cuts the name to the 48 characters, terminator included, that the dialog works with.
    name[47] = 0;
    if (!DoSetLocationDialog(lon, lat, elevation, zone, name)) return;
    SiteSetLonLatElevation(*site, lon, lat, elevation);
    site->zone = zone;
    SiteSetName(*site, name);
    // The current time keeps its own zone, so it is brought into line before the chart is
    // recomputed. The announcements come after that, when site, time and chart agree.
    if (CJulianTime *t = GetCurrentTime()) t->zoneMinutes = zone;
    RecomputeFrontChartTwice();
    Announce(ChangeKind::Place);
    UpdateAllCharts(5);
    Announce(ChangeKind::TimeOrPlaceSet);
}
