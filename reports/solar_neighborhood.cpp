// "The Solar Neighborhood". Stars are placed at their Hipparcos distances
// along their J2000 directions; the view turns about the celestial pole.
#include "reports/solar_neighborhood.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalog/bright_star_records.h"
#include "catalog/catalog_reads.h"
#include "catalog/hipparcos.h"
#include "catalog/hr_index.h"
#include "catalog/near_stars.h"
#include "catalog/object_names.h"
#include "chart/chart_object.h"
#include "chart/star_images.h"
#include "chart/center_on_object.h"
#include "reports/space_view.h"
#include "shell/preferences.h"
#include "shell/print_pages.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/windows.h"
#include "toolbox/controls.h"
#include "toolbox/menus.h"
#include "toolbox/quickdraw.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/offscreen.h"
#include "toolkit/port_scope.h"
#include "toolkit/shapes.h"
#include "toolkit/slider.h"
#include "toolkit/textdrawing.h"

namespace {

constexpr double kLightYearsToParsecs = 0.3067484662576687;
constexpr SInt16 kColumn = 180;

struct CNeighborhood {
    SInt32 longitude = 60000, latitude = 30000;
    SInt16 sliderValue = 20;
    bool brightOnly = false, names = false, plane = true;
    int whiteSky = 0;
    SInt32 selected = -1;
};
CNeighborhood gView;

ControlHandle gVScroll, gHScroll, gBright, gPlane, gNames, gCenter;
CSlider gSlider;
bool gSliderMade = false;

const Rect kInfoBox = {314, 5, 390, 175};

double ViewDistance() { return SliderValueToLightYears(gView.sliderValue) * kLightYearsToParsecs; }

Rect MapArea(WindowPtr w) { return SpaceViewArea(w, kColumn); }

CSpaceView MakeView(const Rect &area)
{
    CSpaceView v;
    SetSpaceViewAngles(v, gView.longitude, gView.latitude);
    v.distance = ViewDistance();
    v.centreH = SInt16((area.left + area.right) / 2);
    v.centreV = SInt16((area.top + area.bottom) / 2);
    return v;
}

// A bright-table star's place in parsecs, false without a parallax.
bool StarPlace(const CHippStarRecord &r, SInt32 index, Vec3 *p)
{
    if (r.star.parallax <= 0) return false;
    const double *dir = GetHippStarVector(index);
    if (!dir) return false;
    const double d = 40000.0 / r.star.parallax;
    *p = {dir[0] * d, dir[1] * d, dir[2] * d};
    return true;
}

double MagnitudeLimit() { return gView.brightOnly ? 4.0 : 99.0; }

bool Drawn(const CHippStarRecord &r)
{
    return r.star.parallax > 0 && (r.star.magnitude / 100.0 - 1.5) <= MagnitudeLimit();
}

void DrawAxes(const CSpaceView &v, double step)
{
    static const char *const kLabels[] = {"+X: ", "-X: ", "+Y: ", "-Y: ", "+Z: ", "-Z: "};
    TextFont(geneva);
    TextSize(9);
    const bool parsecs = PreferenceWord(kPrefStarDistanceUnits) != 0;
    char label[48];
    for (int k = 0; k < 6; ++k) {
        const int axis = k / 2, sign = k % 2 ? -1 : 1;
        if (parsecs) std::snprintf(label, sizeof label, "%s%.0f pc", kLabels[k], step * 10);
        else std::snprintf(label, sizeof label, "%s%.1f ly", kLabels[k], step * 32.6);
        SetForeColorIndex(kColorSkyBlue, 1);
        // The label goes on in its own colour once the axis is drawn.
        DrawSpaceAxis(v, step, axis, sign, axis == 2 ? 0 : -1, nullptr, nullptr);
        SetForeColorIndex(gView.whiteSky ? kColorRed : kColorYellow, 1);
        for (int i = 10; i >= 0; --i) {
            Vec3 p = {0, 0, 0};
            p[size_t(axis)] = sign * i * step;
            SInt16 h, vv;
            if (ProjectSpacePoint(v, p, &h, &vv, nullptr)) {
                DrawCStringAt(SInt16(h + 5), SInt16(vv + 5), label);
                break;
            }
        }
    }
}

void DrawNames(const CSpaceView &v)
{
    TextFont(geneva);
    TextSize(9);
    SetForeColorIndex(kColorCyan, 1);
    const double D = v.distance;
    for (SInt32 i = 0, n = ResourceTableCount(FOUR_CHAR_CODE("NDAT"), 617, STAR_NAME_RECORD_SIZE); i < n; ++i) {
        const UInt8 *bytes = ResourceTableRecord(FOUR_CHAR_CODE("NDAT"), 617, STAR_NAME_RECORD_SIZE, i);
        if (!bytes) break;
        const CStarNameRecord name = DecodeStarNameRecord(bytes);
        if (name.importance < 4) continue;
        const SInt32 index = HRToHipparcosIndex(name.hr);
        if (index <= 0) continue;
        const CHippStarRecord *r = LoadHippStarRecord(index);
        Vec3 p;
        SInt16 h, vv;
        if (!r || !Drawn(*r) || !StarPlace(*r, index, &p) || !ProjectSpacePoint(v, p, &h, &vv, nullptr)) continue;
        if (40000.0 / r->star.parallax <= D * 0.05) continue;  // names of stars right by the Sun crowd it
        DrawCStringAt(SInt16(h + 5), SInt16(vv - 2), name.name);
    }
    // The nearest stars, named from the near-star table.
    const CNearStarEntry *table = NearStarTable();
    for (int k = 0; k < 21; ++k) {
        // Without the number index no near star can be found at all.
        if (!HipparcosFilesOpen()) break;
        const SInt32 index = HipparcosNumberToIndex(SInt32(table[k].hip));
        if (index < 0 || index >= HippBrightCount()) continue;
        const CHippStarRecord *r = LoadHippStarRecord(index);
        Vec3 p;
        SInt16 h, vv;
        if (!r || !Drawn(*r) || !StarPlace(*r, index, &p) || !ProjectSpacePoint(v, p, &h, &vv, nullptr)) continue;
        const double d = 40000.0 / r->star.parallax;
        if (d <= D * 0.1 || d >= D * 0.6) continue;
        if (table[k].hip == 70890) {
            DrawLine(h, vv, SInt16(h - 4), SInt16(vv + 4));
            DrawCStringJustified(SInt16(h - 5), SInt16(vv + 5 + 9), -1, table[k].name);
        } else {
            DrawLine(h, vv, SInt16(h + 4), SInt16(vv - 4));
            DrawCStringAt(SInt16(h + 5), SInt16(vv - 5), table[k].name);
        }
    }
    TextSize(10);
    DrawCStringAt(SInt16(v.centreH + 5), SInt16(v.centreV - 3), "Sun");
}

void DrawSelectedStarLines(const CSpaceView &v)
{
    if (gView.selected < 0) return;
    const CHippStarRecord *r = LoadHippStarRecord(gView.selected);
    Vec3 p;
    SInt16 h, vv;
    if (!r || !StarPlace(*r, gView.selected, &p) || !ProjectSpacePoint(v, p, &h, &vv, nullptr)) return;
    SetForeColorIndex(p[2] <= 0 ? kColorMagenta : kColorGreen, 1);
    DrawLine(v.centreH, v.centreV, h, vv);
    SInt16 fh, fv;
    if (ProjectSpacePoint(v, Vec3{p[0], p[1], 0}, &fh, &fv, nullptr)) {
        DrawPatternedLine(h, vv, fh, fv);
        DrawPatternedLine(v.centreH, v.centreV, fh, fv);
    }
}

void DrawNeighborhoodMap(const Rect &area, void *)
{
    const CSpaceView v = MakeView(area);
    if (gView.whiteSky) {
        ResetPenAndColors();
        FrameAndClearRect(&area);
        SetStarColor(0, STAR_COLOUR_BLACK);
    } else {
        ResetPenAndColorsInverse();
        EraseRect(&area);
        SetStarColor(0, STAR_COLOUR_WHITE);
    }
    const double step = v.distance / 24;
    if (gView.plane) {
        SetForeColorIndex(gView.whiteSky ? kColorGray67 : kColorGray27, 1);
        DrawSpaceGrid(v, step, 1, nullptr);
        DrawAxes(v, step);
    }
    const bool tables =
        HippBrightCount() > 0 && ResourceTableCount(FOUR_CHAR_CODE("NDAT"), 617, STAR_NAME_RECORD_SIZE) > 0;
    if (tables) {
        const double limit = MagnitudeLimit();
        for (SInt32 i = 0, n = HippBrightCount(); i < n; ++i) {
            const CHippStarRecord *r = LoadHippStarRecord(i);
            if (!r || r->star.parallax <= 0) continue;
            const double mag = r->star.magnitude / 100.0 - 1.5;
            if (mag > limit) continue;
            Vec3 p;
            SInt16 h, vv;
            double depth;
            if (!StarPlace(*r, i, &p) || !ProjectSpacePoint(v, p, &h, &vv, &depth)) continue;
            DrawStarPixels(h, vv,
                           NeighborhoodStarImage(mag, v.distance - depth, 40000.0 / r->star.parallax, gView.whiteSky));
        }
        if (gView.names) DrawNames(v);
        DrawSelectedStarLines(v);
    }
    SetForeColorIndex(kColorYellow, 1);
    DrawStarPixels(v.centreH, v.centreV, 16);
    // The view-distance readout.
    TextFont(geneva);
    TextSize(12);
    if (gView.whiteSky) ResetPenAndColors();
    else ResetPenAndColorsInverse();
    EraseRectLTRB(SInt16(v.centreH - 115), SInt16(area.top + 5), SInt16(v.centreH + 115), SInt16(area.top + 20));
    char text[96];
    std::snprintf(text, sizeof text, "View Distance:  %.1f light-years,  %.1f parsecs", v.distance * 3.26, v.distance);
    DrawCStringAt(SInt16(v.centreH - 140), SInt16(area.top + 16), text);
}

void RenderNeighborhoodMap(WindowPtr w) { RenderSpaceView(w, MapArea(w), DrawNeighborhoodMap); }

void DrawNeighborhoodStarInfo()
{
    DrawInsetWell(&kInfoBox, 6);
    TextFont(geneva);
    TextSize(9);
    TextFace(0);
    const SInt16 x = SInt16(kInfoBox.left + 5), y = kInfoBox.top;
    SetForeBackColorIndex(kColorBlack, kColorGray67, 1);
    DrawCStringAt(x, SInt16(y + 12), "Name:");
    DrawCStringAt(x, SInt16(y + 24), "Magnitude:");
    DrawCStringAt(x, SInt16(y + 48), "Spectrum:");
    DrawCStringAt(x, SInt16(y + 60), "Distance:");
    SetForeBackColorIndex(kColorDeepNavy, kColorGray67, 1);
    const SInt16 vx = SInt16(x + 56);
    if (gView.selected < 0) {
        DrawCStringAt(vx, SInt16(y + 12), "Sun");
        DrawCStringAt(vx, SInt16(y + 24), "-26.7 (apparent)");
        DrawCStringAt(vx, SInt16(y + 36), "  4.8 (absolute)");
        DrawCStringAt(vx, SInt16(y + 48), "G2");
        return;
    }
    const CHippStarRecord *r = LoadHippStarRecord(gView.selected);
    if (!r) return;
    char name[64] = {};
    GetHipparcosStarName(name, gView.selected);
    const CHippDetailRecord *detail = GetHippDataRecord(gView.selected);
    const char *first = nullptr, *second = nullptr;
    const SInt16 found = detail ? GetNearStarNames(&first, &second, UInt32(detail->hip)) : 0;
    // The near-star names stand in the name line (the catalogue name when
    // there is none); stars without a Hipparcos number have no other name.
    if (found == 2) {
        const std::string both = std::string(first) + ", " + second;
        DrawCStringAt(vx, SInt16(y + 12), both.c_str());
    } else if (found == 1) {
        DrawCStringAt(vx, SInt16(y + 12), first);
    } else if (!(detail && detail->hip >= 119001 && detail->hip <= 119019)) {
        DrawCStringAt(vx, SInt16(y + 12), name);
    }
    const double v = r->star.magnitude / 100.0 - 1.5;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f (apparent)", v);
    DrawCStringAt(vx, SInt16(y + 24), text);
    if (r->star.parallax > 0) {
        const double d = 40000.0 / r->star.parallax;
        std::snprintf(text, sizeof text, "%.1f (absolute)", v - 5 * std::log10(d / 10));
        DrawCStringAt(vx, SInt16(y + 36), text);
        if (d <= 50) std::snprintf(text, sizeof text, "%.1f ly, %.1f pc", d * 3.26, d);
        else std::snprintf(text, sizeof text, "%.0f ly, %.0f pc", d * 3.26, d);
        DrawCStringAt(vx, SInt16(y + 60), text);
    }
    if (r->star.spectralCode) {
        if (const char *type = GetSpectralTypeName(r->star.spectralCode)) DrawCStringAt(vx, SInt16(y + 48), type);
    }
}

void DrawDistanceScale()
{
    DrawSlider(&gSlider);
    TextFont(geneva);
    TextSize(10);
    TextFace(0);
    static const SInt16 kHeights[] = {15, 35, 50, 70, 95, 125, 150, 175, 195};
    static const char *const kYears[] = {"20 light-years",   "40 light-years",   "60 light-years",
                                         "100 light-years",  "200 light-years",  "500 light-years",
                                         "1000 light-years", "2000 light-years", "4000 light-years"};
    static const char *const kParsecs[] = {"6.1 pc", "12.3 pc", "18.4 pc", "31 pc",  "62 pc",
                                           "153 pc", "307 pc",  "615 pc",  "1227 pc"};
    const Rect &s = gSlider.rect;
    for (int k = 0; k < 9; ++k) {
        const SInt16 y = SInt16(s.bottom - kHeights[k]);
        SetForeColorIndex(kColorBlack, 1);
        DrawLine(SInt16(s.left - 5 - 4), y, SInt16(s.left - 5), y);
        DrawLine(SInt16(s.left + 19), y, SInt16(s.left + 19 + 4), y);
        SetForeBackColorIndex(kColorDeepNavy, kColorGray67, 1);
        DrawCStringJustified(SInt16(s.left - 13), SInt16(y + 3), -1, kYears[k]);
        DrawCStringAt(SInt16(s.left + 27), SInt16(y + 3), kParsecs[k]);
    }
}

void EnsureControls(WindowPtr w)
{
    if (gVScroll) return;
    const Rect none = {0, 0, 16, 16};
    gVScroll = NewTitledControl(w, none, "", SInt16(gView.longitude / 100), 0, 3600, scrollBarProc);
    gHScroll = NewTitledControl(w, none, "", SInt16(-gView.latitude / 100), -900, 900, scrollBarProc);
    gBright = NewTitledControl(w, Rect{250, 20, 266, 160}, "Bright Stars Only", gView.brightOnly, 0, 1, 1);
    gPlane = NewTitledControl(w, Rect{270, 20, 286, 160}, "Equatorial Plane", gView.plane, 0, 1, 1);
    gNames = NewTitledControl(w, Rect{290, 20, 306, 160}, "Star Names", gView.names, 0, 1, 1);
    gCenter = NewTitledControl(w, Rect{398, 35, 418, 145}, "Center in Chart", 0, 0, 1, 0);
    const Rect slider = {16, 100, 224, 118};
    InitSlider(&gSlider, w, &slider, kSliderVertical, 0, 180, gView.sliderValue);
    SetSliderEnabledNoRedraw(&gSlider, 1);
    gSliderMade = true;
}

const CSpaceViewEye kEye{
    &gVScroll, &gHScroll, &gSlider, &gView.longitude, &gView.latitude, &gView.sliderValue, RenderNeighborhoodMap};

// The star under a click: the nearest drawn star within 5 pixels, else the Sun.
void PickNeighborhoodStar(WindowPtr w, Point local)
{
    const Rect area = MapArea(w);
    const CSpaceView v = MakeView(area);
    auto squared = [&](SInt16 h, SInt16 vv) {
        const SInt32 dh = h - local.h, dv = vv - local.v;
        return dh * dh + dv * dv;
    };
    SInt32 best = squared(v.centreH, v.centreV), chosen = -1;
    for (SInt32 i = 0, n = HippBrightCount(); i < n; ++i) {
        const CHippStarRecord *r = LoadHippStarRecord(i);
        Vec3 p;
        SInt16 h, vv;
        if (!r || !Drawn(*r) || !StarPlace(*r, i, &p) || !ProjectSpacePoint(v, p, &h, &vv, nullptr)) continue;
        const SInt32 d = squared(h, vv);
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    gView.selected = best >= 25 ? -1 : chosen;
    DrawNeighborhoodStarInfo();
    RenderNeighborhoodMap(w);
}

void CenterOnSelection()
{
    CSkyChart *chart = GetFrontChart();
    WindowPtr window = GetFrontChartWindow();
    if (!chart || !window) return;
    SelectWindow(window);
    if (gView.selected < 0) {
        CenterOnListedObject(1);
        return;
    }
    SetFoundObject(24, 0, gView.selected, 1, 1);
    CenterOnFoundObject(*chart);
}

void DrawNeighborhoodWindow()
{
    WindowPtr w = gNeighborhoodWindow;
    SetPort(w);
    EnsureControls(w);
    const Rect &s = gSlider.rect;
    DrawSpaceViewFrame(w, gVScroll, gHScroll, MapArea(w), DrawDistanceScale,
                       Rect{SInt16(s.top - 8), SInt16(s.left - 95), SInt16(s.top + 212), SInt16(s.left + 75)},
                       "Distance from Sun",
                       Rect{SInt16(s.bottom + 16), SInt16(s.left - 95), SInt16(s.bottom + 84), SInt16(s.left + 75)});
    RenderNeighborhoodMap(w);
    DrawNeighborhoodStarInfo();
}

void ClickNeighborhoodWindow(Point local)
{
    WindowPtr w = gNeighborhoodWindow;
    if (TrackSpaceViewEye(kEye, w, local)) return;
    ControlHandle control = nullptr;
    const SInt16 part = FindControl(local, w, &control);
    if (part && control) {
        if (!TrackControl(control, local, nullptr)) return;
        if (control == gCenter) {
            CenterOnSelection();
            return;
        }
        if (control == gBright) gView.brightOnly = !gView.brightOnly;
        else if (control == gPlane) gView.plane = !gView.plane;
        else if (control == gNames) gView.names = !gView.names;
        SetControlValue(gBright, gView.brightOnly);
        SetControlValue(gPlane, gView.plane);
        SetControlValue(gNames, gView.names);
        RenderNeighborhoodMap(w);
        return;
    }
    const Rect area = MapArea(w);
    if (PtInRect(local, &area)) PickNeighborhoodStar(w, local);
}

}  // namespace

// Departs: the six controls and the slider are dimmed while the window is
// behind another, as every other tool window's controls are, instead of being
// lit on both activate and deactivate.
void ActivateNeighborhoodControls(int active)
{
    if (!gVScroll) return;
    const SInt16 state = active ? 0 : 255;
    for (ControlHandle c : {gVScroll, gHScroll, gBright, gPlane, gNames, gCenter}) HiliteControl(c, state);
    if (gSliderMade) SetSliderEnabled(&gSlider, active ? 1 : 0);
}

SInt16 AdjustNeighborhoodCursor(Point where)
{
    WindowPtr w = gNeighborhoodWindow;
    if (!w || !IsWindowVisible(w) || !PointInWindowRgn(where, w)) return 0;
    CPortScope port(w);
    Point local = where;
    GlobalToLocal(&local);
    const Rect area = MapArea(w);
    const bool inside = PtInRect(local, &area);
    return inside ? 1 : 0;
}

SInt16 NeighborhoodStarImage(double v, double e, double r, int whiteSky)
{
    const double k = 1.5 * v + 4 * std::log10(e) - 2 * std::log10(r) - 2 / r - whiteSky - 2;
    static const struct {
        double above;
        SInt16 index;
    } kSteps[] = {{14, 30},  {11, 29},   {9, 28},    {8, 27},    {7, 26},    {6.3, 25}, {5.6, 24},
                  {4.9, 23}, {4.2, 22},  {3.5, 21},  {2.8, 20},  {2.1, 19},  {1.4, 18}, {0.7, 17},
                  {0, 16},   {-0.7, 15}, {-1.4, 14}, {-2.1, 13}, {-2.8, 12}, {-3.5, 11}};
    for (const auto &s : kSteps)
        if (k > s.above) return s.index;
    return 10;
}

void DrawNeighborhoodMapInto(const Rect &area) { DrawNeighborhoodMap(area, nullptr); }

// The map recorded on a white sky and enlarged to the page.
void PrintNeighborhood(GrafPtr port, const Rect &page, SInt16 scale)
{
    if (!gNeighborhoodWindow) return;
    gView.whiteSky = 1;
    PrintSpaceView(gNeighborhoodWindow, MapArea(gNeighborhoodWindow), port, page, scale, DrawNeighborhoodMap);
    gView.whiteSky = 0;
}

void RegisterNeighborhoodWindow()
{
    Rect screen;
    GetMainScreenRect(&screen);
    const SInt16 width = SInt16(screen.right - screen.left - 4), height = SInt16(screen.bottom - screen.top - 4);
    const Rect bounds = {SInt16(GetMBarHeight() + 20), 4, SInt16(0.8 * (height < 780 ? height : 780)),
                         SInt16(0.8 * (width < 1200 ? width : 1200))};
    SetToolWindowRoutines(&gNeighborhoodWindow, DrawNeighborhoodWindow, ClickNeighborhoodWindow, nullptr, &bounds);
    SetToolWindowActivate(&gNeighborhoodWindow, ActivateNeighborhoodControls);
    SetToolWindowCommand(&gNeighborhoodWindow, kReportsMenuID, 17, true, "Print Solar Neighborhood...");
    SetPrintPageRoutine(&gNeighborhoodWindow, kPrintKindNeighborhood, PrintNeighborhood);
}
