// Chart interaction and identify.
#include "chart/chart_interaction.h"
#include "chart/chart_hooks.h"
#include "chart/telescope_role.h"
#include "toolkit/popup_menus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/change_notice.h"
#include "shell/preferences.h"
#include "shell/window_kinds.h"
#include "catalog/object_names.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/chart_target.h"
#include "chart/chart_time.h"
#include "chart/chart_window.h"
#include "chart/identify.h"
#include "chart/projections.h"
#include "chart/render.h"
#include "chart/sky_layers.h"
#include "chart/view_geometry.h"
#include "engine/observer_site.h"
#include "toolbox/menus.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolkit/angleformat.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/cursors.h"
#include "toolkit/eventwaits.h"
#include "toolkit/port_scope.h"
#include "toolkit/textdrawing.h"

namespace {

// Turns mouse, wheel and key input on a chart window into changes of centre, scale, coordinate
// system and layers, and into identified objects. A click enters through ChartContentClick, which
// sets the port and local coordinates; ChartWindowClick then tries the controls, the strip
// buttons, the data bar and last the sky. Handlers change the chart record first and redraw from
// it. Scroll-bar tracking reaches its chart through gScroll, which is filled before TrackControl
// runs, and the identify steps share the candidate lists. Preferences are read at each use and
// count as 0 when none are loaded.
SInt32 Pref(SInt16 offset) { return gPreferences ? PreferenceWord(offset) : 0; }
bool DynamicScrolling() { return Pref(kPrefDynamicScrolling) != 0; }

double ZoomFactor()
{
    // Stored in thousandths: 1500 means 1.5. Anything up to 1000 falls back to 1.25, so the factor
    // stays above 1 and zooming in and out keep their directions.
    const SInt32 f = Pref(kPrefZoomFactor);
    return f > 1000 ? f / 1000.0 : 1.25;
}

WindowPtr Win(const CSkyChart &c) { return static_cast<WindowPtr>(c.window); }

// What the scroll-bar action procedures work on while TrackControl runs.
struct ScrollState {
    // Set only while a click on a control is handled; the action procedures do nothing when it is
    // null.
    CSkyChart *chart = nullptr;
    // The field in hundredths of a degree, the unit of the scroll values.
    SInt32 basis = 0;
    // The square of 138 pixels at the lower right of the view where the dial is drawn, in window
    // coordinates.
    Rect dialCorner{};
};
ScrollState gScroll;

int NameCandidates(int n)
{
    // Works on the result list, so the candidates have to be copied there first.
    for (int i = 0; i < n; ++i) {
        CIdentifyCandidate &e = IdentifyResultList()[size_t(i)];
        char name[48] = {};
        GetObjectFullName(e.objClass, e.catalog, e.index, name);
        // The candidate keeps 31 characters of the full name.
        std::memcpy(e.name, name, sizeof e.name - 1);
        e.name[sizeof e.name - 1] = 0;
    }
    return n;
}

void Redraw(CSkyChart &c)
{
    UpdateChartWindow(c);
    DrawChartStrip(c);
    DrawChartDataBar(c);
    SyncScrollBars(c);
}

// Widens the clip to the whole port again after a drag has narrowed it to the chart rectangle.
void PortClip(CSkyChart &c)
{
    Rect port;
    GetWindowPortBounds(Win(c), &port);
    ClipRect(&port);
}

// ---- scroll bars -----------------------------------------------------------

Point HorizontalDialAt(const CSkyChart &c)
{
    // The 69 is half of the corner's 138 pixels, which puts the dial in the middle of its width.
    return Point{SInt16(gScroll.dialCorner.top + 40), SInt16(gScroll.dialCorner.left + 69)};
    (void)c;
}

Point VerticalDialAt(const CSkyChart &c)
{
    return Point{SInt16(gScroll.dialCorner.top + 40), SInt16(gScroll.dialCorner.left + 69)};
    (void)c;
}

void DrawHorizontalReadout(CSkyChart &c, SInt16 value)
{
    const Point at = HorizontalDialAt(c);
    Rect r;
    SetRect(&r, SInt16(at.h - 56), SInt16(at.v + 46), SInt16(at.h + 56), SInt16(at.v + 61));
    EraseRect(&r);
    const bool azm = c.viewCoordinates == COORD_ALTAZIMUTH;
    // The value is in hundredths of a degree and the pointer's angle in tenths, hence the division
    // by 10.
    DrawDialPointer(SInt16(-value / 10 + (azm && HorizonFromSouth() ? 900 : -900)), at.h, at.v);
    TextFont(3);
    TextSize(10);
    TextFace(bold);
    const SInt16 base = SInt16(at.v + 58);
    if (c.viewCoordinates == COORD_EQUATORIAL) {
        SInt16 w = DrawCStringJustified(SInt16(at.h - 50), base, 1, "RA:");
        // 2700 degrees is 180 plus seven whole turns, so this is the longitude that
        // ScrollValueToLongitude gives: value 9000 leaves 2610 degrees, which is 90.
        DrawRAMilliDeg(SInt16(at.h - 46 + w), base, 1, (270000 - value) * 10);
    } else if (azm) {
        SInt16 w = DrawCStringJustified(SInt16(at.h - 50), base, 1, "Azm:");
        // Both branches show 180 degrees minus the chart's longitude; they differ because
        // ScrollValueToLongitude places the zero of the bar differently for the two preferences.
        DrawAzimuthMilliDeg(SInt16(at.h - 46 + w), base, 1, HorizonFromSouth() ? value * 10 : value * 10 + 180000);
    } else {
        SInt16 w = DrawCStringJustified(SInt16(at.h - 50), base, 1, "Lon:");
        DrawAzimuthMilliDeg(SInt16(at.h - 46 + w), base, 1, (270000 - value) * 10);
    }
    TextFace(0);
}

void DrawVerticalReadout(CSkyChart &c, SInt16 value)
{
    const Point at = VerticalDialAt(c);
    Rect r;
    SetRect(&r, SInt16(at.h - 44), SInt16(at.v + 44), SInt16(at.h + 44), SInt16(at.v + 59));
    EraseRect(&r);
    DrawDialPointer(SInt16(900 - value / 10), at.h, at.v);
    static const char *names[5] = {"Dec:", "Dec:", "Alt:", "Lat:", "Lat:"};
    TextFont(3);
    TextSize(10);
    TextFace(bold);
    const SInt16 base = SInt16(at.v + 56);
    // A system outside 1 to 4 takes the first name, so the table is not read past its end.
    const int s = c.viewCoordinates >= 1 && c.viewCoordinates <= 4 ? c.viewCoordinates : 1;
    SInt16 w = DrawCStringJustified(SInt16(at.h - 40), base, 1, names[s]);
    // Value 0 at the top of the bar is +90 degrees, 9000 is 0 and 18000 is -90.
    DrawAltitudeMilliDeg(SInt16(at.h - 36 + w), base, 1, (9000 - value) * 10);
    TextFace(0);
}

void LiveScrollRedraw(CSkyChart &c, bool horizontal)
{
    UpdateChartWindow(c);
    DrawChartDataBar(c);
    // The dial lies inside the view that has just been redrawn, so its face is drawn again; the
    // caller's readout then adds the pointer and the figures.
    const Point at = horizontal ? HorizontalDialAt(c) : VerticalDialAt(c);
    if (horizontal) DrawHourDial(at.h, at.v, c.viewCoordinates);
    else DrawDegreeDial(at.h, at.v);
}

void ApplyScrollValue(CSkyChart &c, bool horizontal, SInt16 value)
{
    SInt32 lon, lat;
    // Both coordinates are read first so that the axis that is not scrolled keeps its place. This
    // only moves the centre; the drawing is left to the caller.
    GetChartCenterInSystem(c, lon, lat);
    if (horizontal) lon = ScrollValueToLongitude(c, value);
    else lat = ScrollValueToLatitude(value);
    SetChartCenterInSystem(c, lon, lat);
}

void ThumbAction(ControlHandle control, bool horizontal)
{
    CSkyChart *c = gScroll.chart;
    if (!c) return;
    const SInt16 value = GetControlValue(control);
    SetControlValue(control, value);
    ApplyScrollValue(*c, horizontal, value);
    if (DynamicScrolling()) LiveScrollRedraw(*c, horizontal);
    if (horizontal) DrawHorizontalReadout(*c, value);
    else DrawVerticalReadout(*c, value);
}

void HorizontalThumbAction(ControlHandle control, SInt16) { ThumbAction(control, true); }
void VerticalThumbAction(ControlHandle control, SInt16) { ThumbAction(control, false); }

void ArrowAction(ControlHandle control, SInt16 part, bool horizontal)
{
    CSkyChart *c = gScroll.chart;
    // Part 0 means the pointer has left the part that was pressed, so the scrolling pauses until
    // it comes back.
    if (!c || !part) return;
    SInt16 page, line;
    ScrollSteps(gScroll.basis, page, line);
    const SInt16 value = GetControlValue(control), lo = GetControlMinimum(control), hi = GetControlMaximum(control);
    const SInt16 next = horizontal ? HorizontalArrowValue(value, lo, hi, part, page, line)
                                   : VerticalArrowValue(value, lo, hi, part, page, line);
    SetControlValue(control, next);
    ApplyScrollValue(*c, horizontal, next);
    if (DynamicScrolling()) LiveScrollRedraw(*c, horizontal);
    else DelayTicks(3);
    if (horizontal) DrawHorizontalReadout(*c, next);
    else DrawVerticalReadout(*c, next);
}

void HorizontalArrowAction(ControlHandle control, SInt16 part) { ArrowAction(control, part, true); }
void VerticalArrowAction(ControlHandle control, SInt16 part) { ArrowAction(control, part, false); }

void ScrollBarClick(CSkyChart &c, ControlHandle control, SInt16 part, Point p)
{
    const bool horizontal = control == static_cast<ControlHandle>(c.hScroll);
    const SInt16 value = GetControlValue(control);
    const Point at = horizontal ? HorizontalDialAt(c) : VerticalDialAt(c);
    if (horizontal) {
        DrawHourDial(at.h, at.v, c.viewCoordinates);
        DrawHorizontalReadout(c, value);
    } else {
        DrawDegreeDial(at.h, at.v);
        DrawVerticalReadout(c, value);
    }
    if (part == inThumb) {
        SetControlAction(control, horizontal ? HorizontalThumbAction : VerticalThumbAction);
        const SInt16 hit = TrackControl(control, p, horizontal ? HorizontalThumbAction : VerticalThumbAction);
        if (hit == 0 && !DynamicScrolling()) {
            InvalWindowRect(Win(c), &gScroll.dialCorner);
            ChartRedrawIfMany(c);
            return;
        }
        // Without live scrolling the thumb's last place is taken now.
        if (!DynamicScrolling()) ApplyScrollValue(c, horizontal, GetControlValue(control));
    } else {
        // The arrow action has applied every step by the time this returns, so no last value has
        // to be taken as for the thumb.
        TrackControl(control, p, horizontal ? HorizontalArrowAction : VerticalArrowAction);
    }
    UpdateChartWindow(c);
    ChartRedrawIfMany(c);
}

// ---- zoom --------------------------------------------------------------------

void RedrawAfterZoom(CSkyChart &c)
{
    UpdateChartWindow(c);
    DrawChartStrip(c);
}

void ZoomButton(CSkyChart &c, bool single, UInt16 modifiers, bool out)
{
    if (c.viewProjection == PROJ_SINUSOIDAL) return;
    // At the end of the scale range the button only beeps, unless the preference that ties the
    // projection to the zoom lets the step be tried all the same.
    if ((out ? AtMaximumScale(c) : AtMinimumScale(c)) && !Pref(kPrefProjectionWithZoom)) {
        SysBeep(1);
        return;
    }
    // A key press takes exactly one step, since there is no mouse button whose release could end a
    // repeat.
    if (single) {
        out ? ZoomOutStep(c) : ZoomInStep(c);
    } else if (modifiers & (shiftKey | optionKey)) {
        out ? ZoomOutFully(c) : ZoomInFully(c);
        RedrawAfterZoom(c);
    } else {
        // At least one step, even for a click already released, then more while the button is
        // held; each step that changes the scale redraws the chart itself.
        do {
            out ? ZoomOutStep(c) : ZoomInStep(c);
        } while (StillDown());
    }
    DrawChartStrip(c);
}

// ---- identify ----------------------------------------------------------------

int FinishClickIdentify()
{
    // Relies on the working list being filled. The copy comes before the naming, which writes into
    // the result list; with no candidate the result list is not touched here.
    const int n = CountCandidatesWithin(IDENTIFY_CLICK_RADIUS);
    if (n > 0) {
        CopyIdentifyCandidates(n);
        NameCandidates(n);
    }
    return n;
}

}  // namespace

int IdentifyAtClick(CSkyChart &c)
{
    // Works from clickPoint, which the caller has to set, and turns it into a sky direction before
    // the layers are listed.
    Vec3 d;
    TransformChartCoordinates(c, c.clickPoint.h, c.clickPoint.v, c.clickVector, d);
    ListSkyLayerObjects(c, true);
    return FinishClickIdentify();
}

int IdentifyObjectAt(CSkyChart &c, Point p, char *name)
{
    // This reads the working list and does not copy to the result list, so asking what lies under
    // a point does not replace the last click's candidates. The name is written only when
    // something was found.
    SetIdentifyPoint(c, p);
    ListSkyLayerObjects(c, false);
    const int n = CountCandidatesWithin(IDENTIFY_CLICK_RADIUS);
    if (n >= 1) {
        // Has to come before the first entry is taken as the answer.
        PreferPlanetOverMoon(IdentifyWorkingList(), n);
        const CIdentifyCandidate &e = IdentifyWorkingList()[0];
        GetObjectFullName(e.objClass, e.catalog, e.index, name);
    }
    return n;
}

int IdentifyKnownObject(SInt32 objClass, SInt32 catalog, SInt32 index)
{
    ClearIdentifyCandidates();
    // A distance of 0 in an emptied list puts the object within the click radius, so it goes
    // through the same steps as a clicked one.
    InsertNearCandidate(0, objClass, catalog, index);
    return FinishClickIdentify();
}

int ChartIdentifyClick(CSkyChart &c, Point p)
{
    c.clickPoint = p;
    const int n = IdentifyAtClick(c);
    // The candidates (IdentifyResultList) go to the Data Panel.
    if (n > 0) Announce(ChangeKind::Identified, UInt32(n));
    return n;
}

// ---- scroll values -------------------------------------------------------------

void ChartListBodiesNear(CSkyChart &c)
{
    // The Earth is one of them only for an observer away from it: from its
    // surface it has no direction to be drawn at.
    const bool offEarth = c.site && !SiteIsOnSurface(*c.site);
    // The loop ends at 9, so the Moon, body 10, is not listed here.
    for (int body = 0; body <= 9; ++body) {
        if (body == 3 && !offEarth) continue;
        SInt32 ra, dec;
        if (!ChartBodyRaDec(c, body, ra, dec)) continue;
        SInt32 d;
        if (PointScreenDistance(c, VectorFromMicro(ra, dec), d)) InsertNearCandidate(d, 1, 0, body);
    }
}

bool HorizonFromSouth() { return Pref(kPrefHorizonFromSouth) != 0; }

SInt32 ScrollValueToLongitude(const CSkyChart &c, SInt32 value)
{
    SInt32 lon;
    // Value 9000 gives -90 degrees, normalised to 270, in this case and 90 in the other one.
    if (c.viewCoordinates == COORD_ALTAZIMUTH && !HorizonFromSouth()) lon = -value * 10000;
    else lon = (18000 - value) * 10000;
    NormalizeMicro360(lon);
    return lon;
}

SInt32 ScrollValueToLatitude(SInt32 value) { return (9000 - value) * 10000; }

void ScrollSteps(SInt32 b, SInt16 &page, SInt16 &line)
{
    if (b > 27000) {
        page = 9000, line = 1000;
        return;
    }
    // Half the field and a twentieth of it: a field of 10 degrees, 1000, gives 500 and 50. The
    // lower pin of 1 keeps the arrows working in the smallest fields, where the division would
    // give 0.
    page = SInt16(PinLong(b / 2, 1, 9000));
    line = SInt16(PinLong(b / 20, 1, 500));
}

SInt16 HorizontalArrowValue(SInt16 value, SInt16 lo, SInt16 hi, SInt16 part, SInt16 page, SInt16 line)
{
    // Held in 32 bits because the whole turn of 36000 does not fit an SInt16.
    SInt32 v = value;
    switch (part) {
    case 20:
        v -= line;
        // An arrow wraps round the circle: with a lowest value of -18000, a step of 500 from
        // -17900 gives -18400 and then 17600. Pages do not wrap but stop at the end of the bar
        // through the pin below.
        if (v < lo) v += 36000;
        break;
    case 21:
        v += line;
        if (v > hi) v -= 36000;
        break;
    case 22:
        if (v > lo) v -= page;
        break;
    case 23:
        if (v < hi) v += page;
        break;
    default: break;
    }
    return SInt16(PinLong(v, lo, hi));
}

SInt16 VerticalArrowValue(SInt16 value, SInt16 lo, SInt16 hi, SInt16 part, SInt16 page, SInt16 line)
{
    SInt32 v = value;
    // Latitude ends at the poles, so neither arrows nor pages wrap here; the pin cuts a step that
    // would pass the end.
    if ((part == 20 || part == 22) && v > lo) v -= part == 20 ? line : page;
    if ((part == 21 || part == 23) && v < hi) v += part == 21 ? line : page;
    return SInt16(PinLong(v, lo, hi));
}

// ---- view changes ------------------------------------------------------------------

void ChartCenterOnPoint(CSkyChart &c, Point p)
{
    SInt32 ra, dec;
    // Read with the view as it stands, before the new centre changes what lies at this point.
    ChartPointToRaDec(c, p.h, p.v, ra, dec);
    SetChartCenterRADec(c, ra, dec);
    SyncScrollBars(c);
    UpdateChartWindow(c);
    DrawChartDataBar(c);
    DrawChartStrip(c);
    ChartRedrawIfMany(c);
}

void ZoomStep(CSkyChart &c, double factor)
{
    // The field across the diagonal as it would be after the step, at most the whole circle.
    double f = GetChartFieldWidth(c, c.viewDiagonal) * factor;
    if (f > 360) f = 360;
    const int16_t before = c.viewProjection;
    int changed = 0;
    if (before == PROJ_SINUSOIDAL) return;
    if (before == PROJ_MAP360) {
        changed = ZoomToField(c, f);
    } else {
        // Going out past 100 degrees returns to the 360 degree map only for a chart that was
        // zoomed in from it. The flag is used up here, so it has to be earned again.
        if (factor > 1 && f > 100 && c.returnToMap) {
            SetChartField(c, PROJ_MAP360);
            c.returnToMap = 0;
            changed = 1;
        }
        // The scale is changed also after the switch to the map; the combined flag makes either
        // change cause the redraw.
        changed |= ZoomBy(c, factor);
    }
    if (!changed) return;
    RedrawAfterZoom(c);
    // Set after the render, which sets the projection again.
    if (before == PROJ_MAP360 && c.viewProjection < PROJ_MAP360) c.returnToMap = 1;
}

void ZoomOutStep(CSkyChart &c) { ZoomStep(c, ZoomFactor()); }
void ZoomInStep(CSkyChart &c) { ZoomStep(c, 1.0 / ZoomFactor()); }

void ChartWheelZoom(CSkyChart &c, Point p, SInt16 notches)
{
    if (notches == 0 || c.viewProjection == PROJ_SINUSOIDAL) return;
    // Away from the user zooms in, as the "+" key; each notch one zoom step.
    const int n = std::clamp<int>(notches, -64, 64);
    // With a zoom factor of 1.25, two notches away from the user give 0.64 and one towards the
    // user gives 1.25.
    const double factor = std::pow(ZoomFactor(), -n);
    if ((factor > 1 ? AtMaximumScale(c) : AtMinimumScale(c)) && !Pref(kPrefProjectionWithZoom)) return;
    // The sky under the pointer stays under it: with the scale multiplied by
    // f, the new centre is the point that lies (1 - f) of the way from the
    // centre to the pointer on the chart as it is now.
    if (c.viewProjection < PROJ_MAP360 && PtInRect(p, &c.chartRect) && PointInSky(c, p)) {
        // At 0.8, k is 0.2: a pointer 100 pixels from the centre moves the centre 20 pixels
        // towards it, and the remaining 80 pixels become 100 at the new scale. Zooming out makes k
        // negative, and the limit of 8 keeps it from going below -7.
        const double k = 1.0 - std::min(factor, 8.0);
        const Point to = {SInt16(c.viewVcen + RoundToLong((p.v - c.viewVcen) * k)),
                          SInt16(c.viewHcen + RoundToLong((p.h - c.viewHcen) * k))};
        // When that point is off the sky the zoom goes ahead about the old centre.
        if (PointInSky(c, to)) {
            SInt32 ra, dec;
            ChartPointToRaDec(c, to.h, to.v, ra, dec);
            SetChartCenterRADec(c, ra, dec);
            SyncScrollBars(c);
        }
    }
    ZoomStep(c, factor);
    DrawChartDataBar(c);
}

namespace {
// Wheel acceleration: notches that follow one another quickly in one
// direction (the wheel spun, or held turning) count for more and more steps.
UInt32 gWheelTick = 0;
// A run counts 1, 2, 4, 8 and then 16 steps for each notch; a pause or a change of direction
// starts again at 1.
int gWheelDirection = 0, gWheelSteps = 1;
constexpr UInt32 kWheelRunTicks = 12;  // a fifth of a second between notches
constexpr int kWheelMostSteps = 16;
}  // namespace

void ChartWheel(WindowPtr w, Point where, SInt16 notches)
{
    CSkyChart *c = ChartFromWindow(w);
    if (!c || notches == 0) return;
    const int direction = notches > 0 ? 1 : -1;
    const UInt32 now = TickCount();
    // The unsigned difference stays right when the tick counter wraps round.
    if (direction == gWheelDirection && now - gWheelTick <= kWheelRunTicks)
        gWheelSteps = std::min(gWheelSteps * 2, kWheelMostSteps);
    else gWheelSteps = 1;
    gWheelDirection = direction;
    notches = SInt16(notches * gWheelSteps);
    {
        // GlobalToLocal converts for the current port, so the chart's window has to be set first.
        CPortScope port(w);
        Point p = where;
        GlobalToLocal(&p);
        ChartWheelZoom(*c, p, notches);
    }
    // Counted from the end of the drawing, so a slow redraw does not break a run.
    gWheelTick = TickCount();
}

void ZoomOutButton(CSkyChart &c, bool single, UInt16 modifiers) { ZoomButton(c, single, modifiers, true); }
void ZoomInButton(CSkyChart &c, bool single, UInt16 modifiers) { ZoomButton(c, single, modifiers, false); }

void ChartScrollByStep(CSkyChart &c, int axis, int steps)
{
    // A field of 20 degrees moves by 1 degree, 1000000 microdegrees; from class 2701 on the step
    // is a fixed 10 degrees.
    const double step = c.fieldClass < 2701 ? c.fieldSize / 20.0 : 10000000.0;
    SInt32 lon, lat;
    GetChartCenterInSystem(c, lon, lat);
    if (axis < 1) {
        // Longitude wraps round the circle while latitude stops at the poles.
        lon = RoundToLong(lon + steps * step);
        NormalizeMicro360(lon);
    } else {
        lat = PinLong(RoundToLong(lat + steps * step), -90000000, 90000000);
    }
    SetChartCenterInSystem(c, lon, lat);
    SyncScrollBars(c);
    Redraw(c);
}

void ChangeCoordSystem(CSkyChart &c, int16_t system)
{
    // Away from a surface there is no horizon to measure from, so the ecliptic takes its place.
    // The redraw is left to the caller.
    if (system == COORD_ALTAZIMUTH && c.site && !SiteIsOnSurface(*c.site)) system = COORD_ECLIPTIC;
    SetCoordSystem(c, system);
    SyncScrollBars(c);
}

SInt32 FieldOfMenuItem(SInt16 item)
{
    static constexpr SInt16 kFields[25] = {0,  1,  2,  3,   4,   5,   6,   8,   10,  15,  20,  30, 45,
                                           60, 75, 90, 120, 150, 180, 210, 240, 270, 360, 450, -1};
    // Item 7 gives 8 degrees and item 10 gives 20; item 24 gives -1, which asks for the dialog,
    // and a menu closed without a choice gives 0.
    return item >= 1 && item <= 24 ? kFields[item] : 0;
}

void FieldButton(CSkyChart &c)
{
    // Menu 400 is drawn by its own definition: a grid of fields, "Set..." last.
    const ChartStripLayout &s = ChartStrip(c);
    const Point at = {s.zoomButton.top, s.zoomButton.left};
    const SInt16 item = PopUpResourceMenuChecked(static_cast<WindowPtr>(c.window), at, 400, 0, nullptr);
    const SInt32 field = FieldOfMenuItem(item);
    if (field == 0) return;
    if (field < 0) {
        if (GetPanelsRole().coordinateDialog) GetPanelsRole().coordinateDialog(1);
        return;
    }
    if (ZoomToField(c, double(field))) {
        UpdateChartWindow(c);
        DrawChartStrip(c);
        SyncScrollBars(c);
    }
}

void CoordSystemButton(CSkyChart &c)
{
    // Menus 401 and 411 list the systems galactic first; 411, for a chart
    // seen from off the Earth's surface, refuses "Altazimuth".
    const bool surface = !c.site || SiteIsOnSurface(*c.site);
    const Rect &button = ChartStrip(c).coordSystem;
    const Point at = {button.top, button.left};
    const SInt16 item =
        PopUpResourceMenu(static_cast<WindowPtr>(c.window), at, surface ? 401 : 411, SInt16(5 - c.viewCoordinates));
    if (!item) return;
    // The menu runs against the system numbers: item 1 is system 4 and item 4 is system 1. The pin
    // keeps the result within 1 to 4.
    ChangeCoordSystem(c, SInt16(PinLong(5 - item, 1, 4)));
    UpdateChartWindow(c);
    DrawChartStrip(c);
    DrawChartDataBar(c);
}

void TelescopeButton(CSkyChart &c)
{
    if (!c.target) return;
    const SInt32 tracking = TargetInt(*c.target, TARGET_TRACKING);
    // Only the sign carries the state: a negative word becomes 1, and zero or more becomes -1.
    SetTargetWord(*c.target, TARGET_TRACKING, UInt32(tracking < 0 ? 1 : -1));
    DrawChartStrip(c);
}

void LayerToggleButton(CSkyChart &c, int button, int bit)
{
    if (!c.options) return;
    const UInt32 mask = UInt32(1) << bit;
    // Only the pending word changes at first, so the button can show its new state while a second
    // click is still possible.
    SetOptionWord(*c.options, OPT_LAYERS_PENDING, OptionWord(*c.options, OPT_LAYERS_PENDING) ^ mask);
    DrawLayerToggleButton(c, button, mask);
    if (IsDoubleClick()) {
        // A double click undoes the toggle and opens the layer's options
        // (the layers whose dialogs exist so far).
        SetOptionWord(*c.options, OPT_LAYERS_PENDING, OptionWord(*c.options, OPT_LAYERS_PENDING) ^ mask);
        DrawLayerToggleButton(c, button, mask);
        if (GetPanelsRole().layerOptions) GetPanelsRole().layerOptions(SInt16(bit));
        return;
    }
    // Taken over only once a double click is ruled out; otherwise opening the options would redraw
    // the charts with the layer switched.
    SetOptionWord(*c.options, OPT_LAYERS, OptionWord(*c.options, OPT_LAYERS_PENDING));
    UpdateAllCharts(2);
}

UInt32 DataBarLayoutAfter(UInt32 f, int d)
{
    // Bits 2 and 4 exclude each other. Adding or subtracting 2 swaps one for the other and keeps
    // the rest, 5 becoming 3 or 3 becoming 5; when the other bit is clear, the button's own bit is
    // toggled.
    if (d > 0) return (f & 4) ? f - 2 : f ^ 2;
    return (f & 2) ? f + 2 : f ^ 4;
}

void DataBarButton(CSkyChart &c, int d)
{
    c.layoutFlags = DataBarLayoutAfter(c.layoutFlags, d);
    ChartRelayoutWindow(c);
    ChartInvalidate(c, 6);
}

void DataBarClick(CSkyChart &c)
{
    if (!WaitForSecondClickInRect(TickCount(), &c.dataBarRect)) return;
    // Inverting twice leaves the pixels as they were, so the bar flashes for 5 ticks.
    InvertRect(&c.dataBarRect);
    DelayTicks(5);
    InvertRect(&c.dataBarRect);
}

void DragChartCenter(CSkyChart &c, Point start)
{
    PenMode(patXor);
    PenPat(&qd.gray);
    ClipRect(&c.chartRect);
    SetCursor450();
    Point last = start;
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        const SInt16 dh = SInt16(now.h - last.h), dv = SInt16(now.v - last.v);
        if (dh || dv) {
            // Against the movement: when the pointer goes 10 pixels right, the point 10 pixels
            // left of the centre becomes the new centre, and the sky follows the pointer.
            Point target = {SInt16(c.viewVcen - dv), SInt16(c.viewHcen - dh)};
            if (PointInSky(c, target)) ChartCenterOnPoint(c, target);
            // Moved on even when the target was off the sky, so a refused movement is dropped and
            // does not add up.
            last = now;
        }
    }
    PenNormal();
    PortClip(c);
    SetChartCursor(SInt16(Pref(kPrefChartCursor)));
}

void DragScrollChart(CSkyChart &c, Point start)
{
    PenMode(patXor);
    PenPat(&qd.gray);
    ClipRect(&c.chartRect);
    RgnHandle update = NewRgn();
    SetCursor460();
    // Drawn in exclusive-or mode, so a second call at the same place erases it. The arms of 800
    // pixels are cut at the chart rectangle by the clip.
    auto crosshair = [&]() {
        MoveTo(SInt16(c.viewHcen - 800), SInt16(c.viewVcen));
        LineTo(SInt16(c.viewHcen + 800), SInt16(c.viewVcen));
        MoveTo(SInt16(c.viewHcen), SInt16(c.viewVcen - 800));
        LineTo(SInt16(c.viewHcen), SInt16(c.viewVcen + 800));
    };
    crosshair();
    Point last = start;
    SInt32 totalH = 0, totalV = 0;
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        const SInt16 dh = SInt16(now.h - last.h), dv = SInt16(now.v - last.v);
        if (!dh && !dv) continue;
        // Erased before the pixels move, or the scroll would carry the cross along with them; then
        // drawn again at the unmoved centre.
        crosshair();
        ScrollRect(&c.chartRect, dh, dv, update);
        crosshair();
        // The chart's centre stays put during the drag, so the whole way is summed and applied
        // once at the end.
        totalH += dh, totalV += dv;
        last = now;
    }
    crosshair();
    PenNormal();
    PortClip(c);
    DisposeRgn(update);
    SetChartCursor(SInt16(Pref(kPrefChartCursor)));
    const Point centre = {SInt16(c.viewVcen - totalV), SInt16(c.viewHcen - totalH)};
    if ((totalH || totalV) && PointInSky(c, centre)) {
        ChartCenterOnPoint(c, centre);
    } else if (totalH || totalV) {
        // The new centre would lie off the sky: the centre stays, and the redraw brings back the
        // picture that the scrolling has shifted.
        SysBeep(1);
        UpdateChartWindow(c);
    }
}

bool TrackRubberBand(CSkyChart &c, Point start, Rect *band)
{
    PenMode(patXor);
    PenPat(&qd.gray);
    ClipRect(&c.chartRect);
    SetRect(band, 0, 0, 0, 0);
    Point last = start;
    bool drawn = false;
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        if (now.h == last.h && now.v == last.v) continue;
        // Framing the same rectangle again erases it; the flag keeps the first pass from erasing a
        // frame that was never drawn.
        if (drawn) FrameRect(band);
        Pt2Rect(start, now, band);
        FrameRect(band);
        drawn = true;
        last = now;
    }
    if (drawn) FrameRect(band);
    PortClip(c);
    PenNormal();
    // Up to 3 pixels across and down together still count as a click, so 2 and 1 do not make a
    // band. The last place decides, so a pointer brought back to its start is a click too.
    return std::abs(last.h - start.h) + std::abs(last.v - start.v) > 3;
}

void ChartSkyClick(CSkyChart &c, Point p, const EventRecord &event)
{
    PenNormal();
    c.clickPoint = p;
    const bool inSky = PointInSky(c, p);
    if (inSky) {
        if (event.modifiers & shiftKey) {
            DragScrollChart(c, p);
            return;
        }
        // Without live scrolling an option drag falls through to the rubber band.
        if (event.modifiers & optionKey) {
            if (DynamicScrolling()) {
                DragChartCenter(c, p);
                return;
            }
        } else {
            KeyMap keys;
            GetKeys(keys);
            // The space bar held: drag the sky as with option.
            if (IsKeyDown(keys, 49) && DynamicScrolling()) {
                DragChartCenter(c, p);
                return;
            }
        }
    }
    Rect band;
    if (TrackRubberBand(c, p, &band)) {
        const SInt32 w = band.right - band.left, h = band.bottom - band.top;
        Point centre = {SInt16((band.top + band.bottom) / 2), SInt16((band.left + band.right) / 2)};
        // A band of 16 pixels or less either way, or one centred off the sky, changes nothing and
        // is not taken as a click either.
        if (PointInSky(c, centre) && w > 16 && h > 16) {
            SInt32 ra, dec;
            // The band's centre is turned into sky coordinates before the zoom changes the scale
            // they are read with.
            ChartPointToRaDec(c, centre.h, centre.v, ra, dec);
            // Diagonal over diagonal: a band of 300 by 400 pixels in a view with a diagonal of
            // 1000 gives 0.5 and halves the field.
            const double factor = Hypot2(w, h) / (c.viewDiagonal > 0 ? c.viewDiagonal : 1);
            const int16_t before = c.viewProjection;
            if (Pref(kPrefProjectionWithZoom) && before >= PROJ_MAP360) {
                ZoomToField(c, GetChartFieldWidth(c, c.viewDiagonal) * factor);
            } else {
                ZoomBy(c, factor);
            }
            ChartSetCenter(c, ra, dec);
            ChartRedrawIfMany(c);
            if (before == PROJ_MAP360 && c.viewProjection < PROJ_MAP360) c.returnToMap = 1;
        }
        return;
    }
    if (!inSky) return;
    if (IsDoubleClick()) {
        if (Pref(kPrefDoubleClickCenter)) ChartCenterOnPoint(c, p);
        // Word 14 of the telescope preferences, bit 1: slew there as well.
        if (GetTelescopeRole().chartDoubleClick) GetTelescopeRole().chartDoubleClick();
        return;
    }
    ChartIdentifyClick(c, p);
}

void ChartWindowClick(CSkyChart &c, Point p, const EventRecord &event)
{
    // Set before the controls are tried, because the dial's place and readouts are taken from it.
    SetRect(&gScroll.dialCorner, SInt16(c.viewRight - 140), SInt16(c.viewBottom - 140), SInt16(c.viewRight - 2),
            SInt16(c.viewBottom - 2));
    PenNormal();
    gScroll.chart = &c;
    gScroll.basis = RoundToLong(c.fieldSize * 0.0001);
    ControlHandle control = nullptr;
    const SInt16 part = FindControl(p, Win(c), &control);
    if (part && control) {
        // The scroll bars answer only while bit 1 of the layout flags is set; a click on another
        // control ends here without effect.
        if ((c.layoutFlags & 1) &&
            (control == static_cast<ControlHandle>(c.hScroll) || control == static_cast<ControlHandle>(c.vScroll)))
            ScrollBarClick(c, control, part, p);
        // Cleared so that no action procedure can reach the chart once this click is over.
        gScroll.chart = nullptr;
        return;
    }
    gScroll.chart = nullptr;
    const ChartStripLayout &s = ChartStrip(c);
    // The layer bit of each button in strip order; the drawing routine counts the buttons from 1.
    static constexpr int kLayerBits[7] = {0, 1, 2, 4, 7, 14, 16};
    if (PtInRect(p, &s.topDataBox)) return DataBarButton(c, +1);
    if (PtInRect(p, &s.bottomDataBox)) return DataBarButton(c, -1);
    for (int i = 0; i < 7; ++i)
        if (PtInRect(p, &s.layerButtons[i])) return LayerToggleButton(c, i + 1, kLayerBits[i]);
    if (PtInRect(p, &s.zoomButton)) return FieldButton(c);
    if (PtInRect(p, &s.zoomOut)) return ZoomOutButton(c, false, event.modifiers);
    if (PtInRect(p, &s.zoomIn)) return ZoomInButton(c, false, event.modifiers);
    if (PtInRect(p, &s.coordSystem)) return CoordSystemButton(c);
    if (PtInRect(p, &s.telescope)) return TelescopeButton(c);
    if (PtInRect(p, &c.dataBarRect)) return DataBarClick(c);
    // Tested last, so a point claimed by a button or the data bar never reaches the sky.
    if (PtInRect(p, &c.chartRect)) ChartSkyClick(c, p, event);
}

void ChartContentClick(WindowPtr w, const EventRecord &event)
{
    CSkyChart *c = ChartFromWindow(w);
    if (!c) return;
    CPortScope port(w);
    Point p = event.where;
    GlobalToLocal(&p);
    ChartWindowClick(*c, p, event);
}

namespace {
void ChartViewPreset(SInt16 item)
{
    if (GetPanelsRole().applyViewPreset) GetPanelsRole().applyViewPreset(item);
}
}  // namespace

void ChartKeyDown(CSkyChart &c, SInt8 key, UInt16 modifiers)
{
    // "+" is a shifted key on most keyboards: it zooms in with Shift held, as "=" does.
    if ((modifiers & (shiftKey | optionKey)) && key != '+') {
        // With Shift or Option held, the left and right arrows step the time back and on, and
        // other keys are dropped here, letter shortcuts included.
        const auto step = GetTimeControlRole().timeStepOnce;
        if (step && key == 28) step(-1);
        else if (step && key == 29) step(+1);
        return;
    }
    switch (key) {
    // Enter is 3 and Escape is 27; the code is passed on so that the time control can tell them
    // apart.
    case 3:
    case 27:
        if (GetTimeControlRole().timeStartStop) GetTimeControlRole().timeStartStop(key);
        break;
    case 28:
    case 29:
    case 30:
    case 31: {
        // The telescope is asked first, and the chart scrolls only when it does not take the key.
        if (GetTelescopeRole().moveByKey && GetTelescopeRole().moveByKey(key)) break;
        // Indexed by key - 28, for left, right, up and down: left adds a step of longitude and
        // right takes one away, up and down do the same for latitude.
        static constexpr int kAxis[4] = {0, 0, 1, 1}, kDirection[4] = {+1, -1, +1, -1};
        ChartScrollByStep(c, kAxis[key - 28], kDirection[key - 28]);
        break;
    }
    case '+':
    case '=': ZoomInButton(c, true, 0); break;
    case '-':
    case '_': ZoomOutButton(c, true, 0); break;
    case 'D':
    case 'd': TogglePanel(GetPanelWindow(2), 2); break;
    case 'L':
    case 'l': TogglePanel(GetPanelWindow(3), 3); break;
    case 'P':
    case 'p': TogglePanel(GetPanelWindow(5), 5); break;
    case 'T':
    case 't': TogglePanel(GetPanelWindow(1), 1); break;
    case 'N':
    case 'n': ChartViewPreset(1); break;
    case 'E':
    case 'e': ChartViewPreset(3); break;
    case 'S':
    case 's': ChartViewPreset(5); break;
    case 'W':
    case 'w': ChartViewPreset(7); break;
    default: break;
    }
}

void FrontChartKeyDown(SInt8 key, UInt16 modifiers, SInt32)
{
    CSkyChart *c = GetFrontChart();
    if (!c) return;
    // The key handlers draw straight into the current port, so it has to be the chart's window for
    // the whole call.
    CPortScope port(Win(*c));
    ChartKeyDown(*c, key, modifiers);
}

void UpdateChartOfWindow(WindowPtr w)
{
    if (CSkyChart *c = ChartFromWindow(w)) HandleChartUpdate(*c);
}

void ChartForWindowRedraw(WindowPtr w, bool active)
{
    if (CSkyChart *c = ChartFromWindow(w)) SetChartActive(*c, active);
}

void ResizeChartOfWindow(WindowPtr w)
{
    if (CSkyChart *c = ChartFromWindow(w)) ChartRelayoutWindow(*c);
}
