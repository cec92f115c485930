// The Define Orbit dialog.
#include "panels/define_orbit_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/orbit_diagram.h"
#include "engine/calendar.h"
#include "engine/julian_time.h"
#include "engine/orbit_table.h"
#include "panels/current_objects_dialog.h"
#include "toolbox/controls.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/resources.h"
#include "toolkit/alerts.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/drawstate.h"
#include "toolkit/numberformat.h"
#include "toolkit/parsing.h"
#include "toolkit/port_scope.h"
#include "toolkit/shapes.h"
#include "toolkit/slider.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

// Edits one orbit record in a dialog with text fields, six sliders and a turning sketch. Loading
// turns the record into text and slider positions; OK parses the text back, checks it and writes
// the record. The sketch is drawn from the slider values, so typed numbers reach it through
// ReadTypedField and dragged ones through SliderChanged, which also rewrites the text. The chosen
// description decides whether the size is a semi-major axis, a perihelion distance or a mean
// motion. File-level variables carry the state to callbacks that receive no dialog, so DefineOrbit
// must set them before tracking or drawing starts.
constexpr SInt16 kDialogID = 900, kDescriptionMenuID = 170, kHelpID = 900;
constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;
constexpr double kGaussK = 0.017202099;  // the Gaussian constant, radians per day

// These are the dialog's item numbers, and their order matters. Items 3 to 14 are the text fields
// in the order ReadFields and WriteFields use, and items 5 to 10 line up with sliders 22 to 27, so
// index arithmetic converts one to the other.
enum : SInt16 {
    kOK = 1,
    kCancel,
    kName,
    kDesignation,
    kSize,
    kEccentricity,
    kInclination,
    kNode,
    kPerihelion,
    kMeanAnomaly,
    kYear,
    kMonth,
    kDay,
    kEquinox,
    kDescriptionPopUp,
    kSketch,
    kLongitudeBar,
    kLatitudeBar,
    kZoomOut,
    kZoomIn,
    kSketchArea,
    kFirstSlider,  // 22 to 27: size, eccentricity, inclination, node, perihelion, mean anomaly
    kLastSlider = kFirstSlider + 5,
    kSizeHelp,
    kEccentricityHelp,
    kDefaultFrame,
    kSizeBox,
    kOrientationBox,
    kDateBox,
    kEquinoxBox,
    kDescriptionLabel,
    kNameLabel,
    kDesignationLabel,
    kSizeGroup,
    kOrientationGroup,
};

struct CSliderSpec {
    SInt16 minimum, maximum, initial;
};
// Sliders hold whole numbers in scaled units: hundredths for the size and eccentricity,
// thousandths for a mean motion, tenths of a degree for angles. A size of 1500 is thus 15 au or
// 1.5 degrees a day.
constexpr CSliderSpec kSliderSpecs[6] = {{10, 1500, 200}, {0, 300, 100},  {0, 1800, 300},
                                         {0, 3600, 100},  {0, 3600, 600}, {0, 3600, 1200}};

// What persists for the run.
int gDescription = kDescribeSemiMajorAxis;
// The sketch reads these values and not the text fields, so it shows the orbit at slider
// resolution.
SInt16 gSliderValues[6] = {200, 100, 300, 100, 600, 1200};
SInt16 gViewLongitude = 450, gViewLatitude = 300;  // tenths of a degree
// TrackZoom keeps this between 1 and 100. The sketch reports 160 divided by it as the view
// distance, so 25 reads as 6.4 au.
double gZoom = 25.0;

CSlider gSliders[6];
// Set only while DefineOrbit runs; the slider and scroll bar callbacks find the dialog through it.
DialogPtr gDialog = nullptr;
// Index of the slider being dragged, needed because SliderChanged receives only a port and a
// value.
int gTracking = 0;

// Clamping happens in floating point, before the cast, so a large typed value cannot overflow the
// 16-bit result. A size of 17.834 au becomes 1783 and then stops at 1500, while the text field
// keeps what was typed.
SInt16 RoundToSlider(double value, int k)
{
    const double v = std::round(value);  // halves away from zero
    const CSliderSpec &s = kSliderSpecs[k];
    return SInt16(v < s.minimum ? s.minimum : v > s.maximum ? s.maximum : v);
}

bool ReadWhole(const std::string &text, SInt32 &out) { return ParseLong(text.c_str(), &out) != 0; }

// Mean motion is stored in radians per day but shown in degrees per day, hence the division.
double SizeValue(const COrbitRecord &r, int description)
{
    if (description == kDescribeSemiMajorAxis) return r.a;
    if (description == kDescribePerihelion) return r.q;
    return r.n / kDegreesToRadians;
}

// The limits of a typed size, by description.
bool SizeInRange(double size, int description)
{
    if (description == kDescribeSemiMajorAxis) return size >= 0.01 && size <= 100;
    if (description == kDescribePerihelion) return size >= 0.004 && size <= 100;
    return size >= 0.001 && size <= 10;
}

// A closed orbit accepts one full turn either way, which StoreDefineOrbitFields later folds into 0
// to 360. An open orbit does not repeat, so it gets a wider range and no folding.
bool MeanAnomalyInRange(double m, double e) { return e < 1.0 ? m >= -360 && m <= 360 : m >= -2000 && m <= 2000; }

// Record angles are in radians. An inclination of 0.3905 is 22.374 degrees and becomes slider
// value 224; a perihelion distance of 0.845133 becomes 85. The angle list must keep the order of
// sliders 2 to 5.
void SetSlidersFromRecord(const COrbitRecord &r, int description)
{
    const double size = SizeValue(r, description);
    gSliderValues[0] = RoundToSlider(description == kDescribeMeanMotion ? size * 1000 : size * 100, 0);
    gSliderValues[1] = RoundToSlider(r.e * 100, 1);
    const double angles[4] = {r.i, r.node, r.peri, r.meanAnomaly};
    for (int k = 0; k < 4; ++k) gSliderValues[2 + k] = RoundToSlider(angles[k] / kDegreesToRadians * 10, 2 + k);
}

CDefineOrbitFields ReadFields(DialogPtr d)
{
    CDefineOrbitFields f;
    // The order must match the item numbers from kName to kEquinox, since the loop pairs them by
    // position. WriteFields relies on the same order.
    std::string *texts[12] = {&f.name,       &f.designation, &f.size, &f.eccentricity, &f.inclination, &f.node,
                              &f.perihelion, &f.meanAnomaly, &f.year, &f.month,        &f.day,         &f.equinox};
    for (SInt16 k = 0; k < 12; ++k) *texts[k] = GetItemString(d, SInt16(kName + k));
    return f;
}

void WriteFields(DialogPtr d, const CDefineOrbitFields &f)
{
    const std::string *texts[12] = {&f.name,        &f.designation, &f.size,       &f.eccentricity,
                                    &f.inclination, &f.node,        &f.perihelion, &f.meanAnomaly,
                                    &f.year,        &f.month,       &f.day,        &f.equinox};
    for (SInt16 k = 0; k < 12; ++k) SetItemTextC(d, SInt16(kName + k), texts[k]->c_str());
}

// ---- the sketch ----

void DrawSketch(DialogPtr d, SInt16)
{
    Rect r;
    GetDialogItemRect(d, kSketch, &r);
    SaveRestoreDrawState(1);
    // The old clip is saved in a region of its own because the orbit may extend past the sketch
    // rectangle. It is restored and the region disposed at the end, so an early return in between
    // would leak it and leave the clip narrowed.
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&r);
    ResetPenAndColors();
    SetForeColorIndex(kColorBlack, 1);
    PaintRect(&r);
    // A zero size leaves only the background and captions; in the mean motion case it would divide
    // by zero below.
    if (gSliderValues[0] != 0) {
        COrbitDiagram diagram;
        diagram.angle1 = gViewLongitude;
        diagram.angle2 = gViewLatitude;
        diagram.scale = 2 * gZoom;
        const double e = gSliderValues[1] * 0.01;
        if (gDescription == kDescribePerihelion) {
            diagram.q = gSliderValues[0] * 0.01;
        } else {
            double a = gSliderValues[0] * 0.01;
            // Kepler's third law gives the axis from the daily motion. A slider value of 986 is
            // 0.986 degrees a day, which comes out at about 1 au.
            if (gDescription == kDescribeMeanMotion)
                a = std::pow(kGaussK / (gSliderValues[0] * 0.001 * kDegreesToRadians), 2.0 / 3.0);
            // For a hyperbola 1 - e is negative, so the absolute value keeps the distance
            // positive: an axis of 2 with e = 1.5 gives 1 au.
            diagram.q = std::fabs((1 - e) * a);
        }
        diagram.e = e;
        diagram.i = gSliderValues[2] * 0.1;
        diagram.node = gSliderValues[3] * 0.1;
        diagram.peri = gSliderValues[4] * 0.1;
        // When the orbit is described by its perihelion, the date entered is the perihelion
        // passage itself, where the mean anomaly is zero. Slider 5 keeps its old value but is
        // ignored.
        diagram.meanAnomaly = gDescription == kDescribePerihelion ? 0 : gSliderValues[5] * 0.1;
        DrawOrbitDiagram(diagram);
    }
    const double e = gSliderValues[1] * 0.01;
    UseGeneva9();
    SetForeColorIndex(kColorSkyBlue, 1);
    const SInt16 v = SInt16(r.top + 280 - 28);
    DrawCStringAt(SInt16(r.left + 10 - 4), v, "Grid Mesh: 2 au");
    DrawCStringAt(SInt16(r.left + 100 - 4), v, ("View Distance: " + RealDecimalsText(160 / gZoom, 2) + " au").c_str());
    // The slider moves e in steps of 0.01, so only the value 100 falls inside the narrow parabola
    // band.
    const char *shape = e < 0.99999 ? "    Ellipse" : e > 1.00001 ? "    Hyperbola" : "    Parabola";
    DrawCStringAt(SInt16(r.left + 240 - 4), v, ("Eccentricity: " + RealDecimalsText(e, 5) + shape).c_str());
    SetClip(clip);
    DisposeRgn(clip);
    SaveRestoreDrawState(0);
}

// Draws at once instead of invalidating, because the tracking loops hold control while the mouse
// is down and the picture has to follow.
void RedrawSketch()
{
    if (gDialog) DrawSketch(gDialog, kSketch);
}

void DrawZoomButton(DialogPtr d, SInt16 item, bool pressed)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawTitledButton(&r, pressed ? 1 : 0, item == kZoomOut ? "-" : "+", 5);
    SaveRestoreDrawState(0);
}

void DrawZoomButtons(DialogPtr d, SInt16)
{
    DrawZoomButton(d, kZoomOut, false);
    DrawZoomButton(d, kZoomIn, false);
}

// Zooms for as long as the button is held. The body runs before the mouse is tested, so even the
// quickest click makes one step: from 25, zooming in gives 25.5. Each later step has a larger
// factor, growing by 0.02 until it reaches about 1.12, and the result is held between 1 and 100.
void TrackZoom(DialogPtr d, SInt16 item)
{
    double step = 1.02;
    int steps = 0;
    DrawZoomButton(d, item, true);
    do {
        gZoom = item == kZoomOut ? gZoom / step : gZoom * step;
        gZoom = gZoom < 1.0 ? 1.0 : gZoom > 100.0 ? 100.0 : gZoom;
        if (step < 1.12) step += 0.02;
        RedrawSketch();
        // A short pause for the first few steps lets a click make one small step.
        if (steps < 5) {
            // The pauses shrink from five ticks to one over the first five steps and end early
            // when the mouse is released.
            const UInt32 until = TickCount() + UInt32(5 - steps);
            while (TickCount() < until && StillDown()) {}
        }
        ++steps;
    } while (StillDown());
    DrawZoomButton(d, item, false);
}

// ---- the sliders ----

void DrawSliderItem(DialogPtr, SInt16 item)
{
    const int k = item - kFirstSlider;
    if (k >= 0 && k < 6) DrawSlider(&gSliders[k]);
}

// Replaces the field's text with the slider's value, so any finer typed digits are lost once the
// slider moves. For k from 2 to 5 the item is counted from kInclination: k = 4 with value 600
// writes 60 degrees into item 9.
void WriteSliderField(int k)
{
    const double v = gSliderValues[k];
    if (k == 0)
        SetItemTextC(gDialog, kSize,
                     RealDecimalsText(gDescription == kDescribeMeanMotion ? v * 0.001 : v * 0.01, 3).c_str());
    else if (k == 1) SetItemTextC(gDialog, kEccentricity, RealDecimalsText(v * 0.01, 3).c_str());
    else SetItemTextC(gDialog, SInt16(kInclination + k - 2), RealDecimalsText(v * 0.1, 2).c_str());
}

// Called by TrackSlider while the mouse is down. DefineOrbit sets gTracking first; a stale index
// would change the wrong element.
void SliderChanged(GrafPtr, SInt16 value)
{
    gSliderValues[gTracking] = value;
    WriteSliderField(gTracking);
    RedrawSketch();
}

// A typed change in fields 5 to 10 moves its slider while it reads as a
// number within the field's range.
void ReadTypedField(DialogPtr d, SInt16 item)
{
    double value;
    if (item < kSize || item > kMeanAnomaly || !ParseReal(GetItemString(d, item).c_str(), &value)) return;
    int k = item - kSize;
    double slider;
    if (item == kSize) {
        // The sign of a size is dropped here just as it is on OK, so a leading minus is harmless.
        value = std::fabs(value);
        if (!SizeInRange(value, gDescription)) return;
        slider = gDescription == kDescribeMeanMotion ? value * 1000 : value * 100;
    } else if (item == kEccentricity) {
        if (value < 0 || value > 10) return;
        slider = value * 100;
    } else {
        const double e = gSliderValues[1] * 0.01;
        // The allowed mean anomaly depends on the eccentricity, taken from its slider and so
        // rounded to hundredths.
        const bool ok = item == kInclination   ? value >= 0 && value <= 180
                        : item == kMeanAnomaly ? value > -2000 && MeanAnomalyInRange(value, e)
                                               : value >= 0 && value <= 360;
        if (!ok) return;
        slider = value * 10;
    }
    gSliderValues[k] = RoundToSlider(slider, k);
    // The value is stored before either redraw, because the sketch reads gSliderValues and not the
    // slider.
    SetSliderValueAndRedraw(&gSliders[k], gSliderValues[k]);
    RedrawSketch();
}

// ---- groups and captions ----

void DrawSizeGroup(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseGeneva10Bold();
    DrawGroupCaption(d, kSizeBox, 0, "Orbit Size and Shape ");
    Rect r;
    GetDialogItemRect(d, kSize, &r);
    UseGeneva10();
    SetForeColorIndex(kColorNavy, 1);
    static const char *const kLabels[4] = {"", "Semi-Major Axis", "Perihelion", "Mean Motion"};
    // The label changes with the description, so the old words must be erased before a shorter
    // label is drawn over them. gDescription runs from 1 to 3, which is why entry 0 of the labels
    // is empty.
    EraseRectLTRB(444, r.top, SInt16(r.left - 4), r.bottom);
    DrawCStringAt(444, SInt16(r.bottom - 4), kLabels[gDescription]);
    GetDialogItemRect(d, kEccentricity, &r);
    DrawCStringAt(444, SInt16(r.bottom - 4), "Eccentricity");
    UseGeneva9();
    Rect help;
    GetDialogItemRect(d, kSizeHelp, &help);
    EraseRect(&help);
    // The help strings are numbered like the descriptions, 1 to 3, with 4 kept for the
    // eccentricity.
    DrawItemIndString(d, kSizeHelp, kHelpID, SInt16(gDescription), 0);
    DrawItemIndString(d, kEccentricityHelp, kHelpID, 4, 0);
    SaveRestoreDrawState(0);
    DrawSlider(&gSliders[0]);
    DrawSlider(&gSliders[1]);
}

void DrawOrientationGroup(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseGeneva10Bold();
    DrawGroupCaption(d, kOrientationBox, 0, "Orbit Orientation ");
    DrawGroupCaption(d, kEquinoxBox, 0, "Equinox ");
    const bool perihelion = gDescription == kDescribePerihelion;
    DrawGroupCaption(d, kDateBox, 0, perihelion ? "Date of Perihelion " : "Position in the Orbit ");
    UseGeneva10();
    SetForeColorIndex(kColorNavy, 1);
    static const char *const kLabels[3] = {"Inclination to the Ecliptic Plane (0\xA1-180\xA1)",
                                           "Longitude of the Ascending Node (0\xA1-360\xA1)",
                                           "Argument of Perihelion (0\xA1-360\xA1)"};
    for (int k = 0; k < 4; ++k) {
        Rect s;
        GetDialogItemRect(d, SInt16(kFirstSlider + 2 + k), &s);
        // Clears the strip above each slider, since the mean anomaly caption differs between
        // descriptions and would otherwise overprint.
        EraseRectLTRB(s.left, SInt16(s.top - 13), SInt16(s.right), SInt16(s.top - 1));
        const char *text = k < 3 ? kLabels[k] : perihelion ? "Mean Anomaly = 0\xA1 " : "Mean Anomaly (0\xA1-360\xA1)";
        DrawCStringAt(s.left, SInt16(s.top - 3), text);
    }
    Rect r;
    static const char *const kDateLabels[3] = {"Year", "Month", "Day"};
    for (int k = 0; k < 3; ++k) {
        GetDialogItemRect(d, SInt16(kYear + k), &r);
        DrawCStringAt(r.left, SInt16(r.top - 3), kDateLabels[k]);
    }
    GetDialogItemRect(d, kEquinox, &r);
    DrawCStringAt(444, SInt16(r.bottom - 4), "Equinox Year");
    if (perihelion) {
        GetDialogItemRect(d, kMeanAnomaly, &r);
        InsetRect(&r, -3, -3);
        EraseRect(&r);
    }
    SaveRestoreDrawState(0);
    for (int k = 2; k < 6; ++k) DrawSlider(&gSliders[k]);
}

// Brings the dialog in line with gDescription, so call it after every change of that variable. The
// mean anomaly has no meaning as input when the date is the perihelion passage, so its field is
// hidden and its slider disabled. The groups, pop-up and sketch are only invalidated here; their
// item procedures paint them at the next update.
void ShowDescription(DialogPtr d)
{
    const bool perihelion = gDescription == kDescribePerihelion;
    if (perihelion) HideDialogItem(d, kMeanAnomaly);
    else ShowDialogItem(d, kMeanAnomaly);
    SetSliderEnabled(&gSliders[5], perihelion ? 0 : 1);
    InvalItem(d, kSizeGroup);
    InvalItem(d, kOrientationGroup);
    InvalItem(d, kDescriptionPopUp);
    InvalItem(d, kSketch);
}

void DrawDescriptionPopUp(DialogPtr d, SInt16 item)
{
    DrawPopUpItem(d, item, kDescriptionMenuID, SInt16(gDescription));
}

// ---- the view scroll bars ----

ControlHandle Bar(DialogPtr d, SInt16 item) { return reinterpret_cast<ControlHandle>(GetItemHandle(d, item)); }

// Arrows move the view half a degree and page areas five degrees. Longitude wraps, so 3595 plus 5
// becomes 0 and 0 minus 5 becomes 3595; latitude stops at 90 degrees either way.
void StepBar(ControlHandle c, SInt16 part)
{
    if (!c) return;
    const bool longitude = c == Bar(gDialog, kLongitudeBar);
    SInt16 step = part == inUpButton     ? -5
                  : part == inDownButton ? 5
                  : part == inPageUp     ? -50
                  : part == inPageDown   ? 50
                                         : 0;
    // The thumb, or a pointer that has left the pressed part, gives no step.
    if (step == 0) return;
    SInt32 v = GetControlValue(c) + step;
    if (longitude) {
        if (v >= 3600) v -= 3600;
        if (v < 0) v += 3600;
        // Snaps to half degrees, so a view starting at 452 goes to 455 and not 457.
        v -= v % 5;
    } else {
        v = v < -900 ? -900 : v > 900 ? 900 : v;
    }
    SetControlValue(c, SInt16(v));
    if (longitude) gViewLongitude = SInt16(v);
    else gViewLatitude = SInt16(-v);
    RedrawSketch();
}

// The thumb being dragged: the view follows it and the sketch turns.
void ThumbMoved(ControlHandle c)
{
    // Only the view is rounded during the drag; moving the control here would fight the mouse.
    // TrackBar snaps the thumb itself after release.
    if (c == Bar(gDialog, kLongitudeBar)) gViewLongitude = SInt16(GetControlValue(c) - GetControlValue(c) % 5);
    else gViewLatitude = SInt16(-GetControlValue(c));
    RedrawSketch();
}

void BarAction(ControlHandle c, SInt16 part)
{
    if (part == inThumb) ThumbMoved(c);
    else StepBar(c, part);
}

// Handles a click in either view scroll bar and tells the filter whether it was one. The port is
// switched first because GlobalToLocal converts to the current port's coordinates.
bool TrackBar(DialogPtr d, Point where)
{
    CPortScope port(GetDialogWindow(d));
    Point local = where;
    GlobalToLocal(&local);
    ControlHandle c = nullptr;
    const SInt16 part = FindControl(local, GetDialogWindow(d), &c);
    const bool ours = c && (c == Bar(d, kLongitudeBar) || c == Bar(d, kLatitudeBar));
    if (ours) {
        if (part == inThumb) {
            TrackControl(c, local, BarAction);
            if (c == Bar(d, kLongitudeBar)) SetControlValue(c, SInt16(GetControlValue(c) - GetControlValue(c) % 5));
            // Applies the final thumb position, which the last tracking callback may not have
            // seen.
            ThumbMoved(c);
        } else if (part) {
            TrackControl(c, local, BarAction);
        }
    }
    return ours;
}

// Set by the filter on a digit or a point and cleared by DefineOrbit before each wait. Other keys,
// such as Delete, leave the sliders where they are until the next digit.
bool gTyped = false;

// Notes number keys without consuming them, so the standard filter still handles typing. Clicks on
// the view bars are tracked here and then reported as item 0, which matches no branch in
// DefineOrbit's loop.
Boolean DefineOrbitFilter(DialogPtr d, EventRecord *event, DialogItemIndex *item)
{
    if (event && (event->what == keyDown || event->what == autoKey)) {
        const char c = char(event->message & charCodeMask);
        if ((c >= '0' && c <= '9') || c == '.') gTyped = true;
    }
    if (event && event->what == mouseDown) {
        WindowPtr w = nullptr;
        if (FindWindow(event->where, &w) == inContent && w == GetDialogWindow(d) && TrackBar(d, event->where)) {
            *item = 0;
            return true;
        }
    }
    return StandardDialogFilterProc(d, event, item);
}

// Builds the starting orbit for a new object. Angles are in radians, and the form marks the
// perihelion distance as the given size. The constants are recomputed last, after the elements
// they depend on are filled in.
COrbitRecord MakeTemplate()
{
    COrbitRecord r{};
    std::strcpy(r.name, "Untitled");
    std::memset(r.designation, ' ', 13);
    r.type = ORBIT_COMET;
    r.kind = ORBIT_ELLIPTIC;
    r.form = kDescribePerihelion;
    r.q = 0.845133;
    r.a = 1.0;
    r.n = 0.3;
    r.e = 0.98;
    r.i = 0.3905;
    r.node = 1.2;
    r.peri = 1.7496;
    r.meanAnomaly = 0;
    r.epoch = r.T = 2451751.6744;
    r.equinox = 2450539;
    SetOrbitDisplayDefaults(r);
    RecomputeOrbitConstants(r);
    return r;
}

}  // namespace

CDefineOrbitFields LoadDefineOrbitFields(const COrbitRecord &r, int description)
{
    CDefineOrbitFields f;
    // The length is bounded because a name that fills its array may have no terminating zero; the
    // designation is read the same way.
    f.name = std::string(r.name, strnlen(r.name, sizeof r.name));
    f.designation = std::string(r.designation, strnlen(r.designation, sizeof r.designation));
    f.size = RealDecimalsText(SizeValue(r, description), 6);
    f.eccentricity = RealDecimalsText(r.e, 6);
    f.inclination = RealDecimalsText(r.i / kDegreesToRadians, 4);
    f.node = RealDecimalsText(r.node / kDegreesToRadians, 4);
    f.perihelion = RealDecimalsText(r.peri / kDegreesToRadians, 4);
    f.meanAnomaly = RealDecimalsText(r.meanAnomaly / kDegreesToRadians, 4);
    CJulianTime t;
    TimeSetJulianDate(t, r.epoch);
    CCalendarDate date;
    TimeToCalendar(t, date);
    f.year = std::to_string(date.year);
    f.month = std::to_string(date.month);
    // The time of day becomes a fraction of the day, so 43200 seconds on the 26th reads 26.5.
    // Three decimals are steps of 86.4 seconds, so pressing OK on untouched fields can still shift
    // the epoch slightly.
    f.day = RealDecimalsText(date.day + date.seconds / 86400.0, 3);
    CJulianTime equinox;
    TimeSet(equinox, r.equinox, 43200);
    f.equinox = std::to_string(TimeGetYear(equinox));
    return f;
}

// Checks every field before touching the record, so a fault leaves the record as it was. The fault
// names the item to select and the message to show; item 0 means success. Keep new checks above
// the first write.
CDefineOrbitFault StoreDefineOrbitFields(const CDefineOrbitFields &f, int description, COrbitRecord &r)
{
    auto fault = [](SInt16 item, SInt16 message) { return CDefineOrbitFault{item, message}; };
    double size, e, incl, node, peri, m = 0, day;
    SInt32 year, month = 0, equinoxYear;
    if (!ParseReal(f.size.c_str(), &size)) return fault(kSize, 1);
    size = std::fabs(size);
    if (!SizeInRange(size, description))
        return fault(kSize, SInt16(description == kDescribeSemiMajorAxis ? 70
                                   : description == kDescribePerihelion  ? 71
                                                                         : 72));
    if (!ParseReal(f.eccentricity.c_str(), &e)) return fault(kEccentricity, 1);
    if (e < 0 || e > 10) return fault(kEccentricity, 76);
    // With a semi-major axis given, the perihelion distance is (1 - e) times a, which collapses to
    // zero for a parabola and cannot describe one.
    if (description == kDescribeSemiMajorAxis && std::fabs(1 - e) < 0.00001) return fault(kEccentricity, 74);
    // A mean motion is accepted only for a closed orbit.
    if (description == kDescribeMeanMotion && e >= 0.99999) return fault(kEccentricity, 75);
    if (!ParseReal(f.inclination.c_str(), &incl)) return fault(kInclination, 1);
    if (incl < 0 || incl > 180) return fault(kInclination, 77);
    if (!ParseReal(f.node.c_str(), &node)) return fault(kNode, 1);
    if (node < 0 || node > 360) return fault(kNode, 78);
    if (!ParseReal(f.perihelion.c_str(), &peri)) return fault(kPerihelion, 1);
    if (peri < 0 || peri > 360) return fault(kPerihelion, 78);
    if (description != kDescribePerihelion) {
        if (!ParseReal(f.meanAnomaly.c_str(), &m)) return fault(kMeanAnomaly, 1);
        // A parabola (e = 1) takes the wide range of the open orbits.
        if (!MeanAnomalyInRange(m, e)) return fault(kMeanAnomaly, SInt16(e < 1 ? 80 : 81));
    }
    if (!ReadWhole(f.year, year)) return fault(kYear, 1);
    if (year < -8001 || year > 12001) return fault(kYear, 11);
    // The first character that is not a space decides between a month number and a month name. An
    // all-blank field yields a space and is tried as a name, while an empty one yields zero.
    const char first =
        f.month.empty()
            ? 0
            : f.month[f.month.find_first_not_of(' ') == std::string::npos ? 0 : f.month.find_first_not_of(' ')];
    if (first >= '0' && first <= '9') {
        if (!ReadWhole(f.month, month) || month < 1 || month > 12) return fault(kMonth, 12);
    } else {
        month = MonthFromName(f.month.c_str());
        if (month < 1) return fault(kMonth, 12);
    }
    if (!ParseReal(f.day.c_str(), &day)) return fault(kDay, 1);
    // Splits the day into a whole day and a fraction: 26.5 is day 26 and, further down, 43200
    // seconds. The range test comes before the cast to an integer.
    const double whole = std::floor(day);
    if (whole < 1 || whole > 31) return fault(kDay, 13);
    if (!IsValidDayOfMonth(year, month, SInt32(whole))) return fault(kDay, 10);
    if (!ReadWhole(f.equinox, equinoxYear)) return fault(kEquinox, 1);
    if (equinoxYear < 0 || equinoxYear > 3000) return fault(kEquinox, 82);

    std::memset(r.name, 0, sizeof r.name);
    // Longer names are cut at 27 bytes and designations at 13; the clearing before each copy
    // removes the tail of an older, longer text.
    std::memcpy(r.name, f.name.data(), std::min<size_t>(f.name.size(), 27));
    std::memset(r.designation, 0, sizeof r.designation);
    std::memcpy(r.designation, f.designation.data(), std::min<size_t>(f.designation.size(), 13));
    if (e < 1) {
        // Folds a closed orbit's anomaly into 0 up to but not including 360: -90 becomes 270 and
        // 360 becomes 0.
        if (m < 0) m += 360;
        if (m >= 360) m -= 360;
    }
    r.e = e;
    r.i = incl * kDegreesToRadians;
    r.node = node * kDegreesToRadians;
    r.peri = peri * kDegreesToRadians;
    r.meanAnomaly = m * kDegreesToRadians;
    if (description == kDescribeSemiMajorAxis) r.a = size;
    if (description == kDescribePerihelion) r.q = size;
    if (description == kDescribeMeanMotion) r.n = size * kDegreesToRadians;
    // The form records which of the three sizes was given, and DefineOrbit picks the same
    // description from it when the record is opened again.
    r.form = uint8_t(description);
    CJulianTime t;
    TimeSetCalendar(t, year, month, SInt32(whole), SInt32((day - whole) * 86400.0));
    // Epoch and perihelion time both take the entered date, whichever description is used.
    r.epoch = r.T = TimeGetJulianDate(t);
    CJulianTime equinox;
    TimeSetCalendar(equinox, equinoxYear, 1, 1, 0);
    SInt32 jday, jtime;
    TimeGet(equinox, jday, jtime);
    // Only the day number of 1 January is kept, which is enough to show the equinox year again.
    r.equinox = jday;
    // The element forms' computation marks its record as an asteroid; a
    // comet described by its semi-major axis stays a comet.
    const uint8_t type = r.type;
    RecomputeOrbitConstants(r);
    r.type = type;
    return {};
}

// Built on the first call and handed out by reference, so accepted edits become the starting
// values for the next new orbit.
COrbitRecord &NewOrbitTemplate()
{
    static COrbitRecord t = MakeTemplate();
    return t;
}

// Returns true only when OK passed every check; on Cancel, or if the dialog cannot be opened, the
// record is unchanged. Sliders are set from the record before they are initialised, and the fields
// are filled before the window is shown.
bool DefineOrbit(COrbitRecord &r)
{
    CModalDialog modal(kDialogID, DefineOrbitFilter);
    DialogPtr d = modal.Dialog();
    if (!d) return false;
    WindowPtr window = GetDialogWindow(d);
    gDialog = d;
    // A record whose form is not 1 to 3 is opened by its semi-major axis.
    gDescription = r.form >= 1 && r.form <= 3 ? int(r.form) : int(kDescribeSemiMajorAxis);
    SetSlidersFromRecord(r, gDescription);
    for (int k = 0; k < 6; ++k) {
        Rect s;
        GetDialogItemRect(d, SInt16(kFirstSlider + k), &s);
        InitSlider(&gSliders[k], window, &s, kSliderHorizontal, kSliderSpecs[k].minimum, kSliderSpecs[k].maximum,
                   gSliderValues[k]);
        SetSliderFillColor(&gSliders[k], 31);
        SetSliderEnabledNoRedraw(&gSliders[k], 1);
        SetItemProc(d, SInt16(kFirstSlider + k), DrawSliderItem);
    }
    // These items get an empty procedure because the group and sketch-area procedures do their
    // drawing.
    for (SInt16 item : {kSizeHelp, kEccentricityHelp, kDefaultFrame, kSizeBox, kOrientationBox, kDateBox, kEquinoxBox,
                        kZoomOut, kZoomIn})
        SetItemProc(d, item, EmptyUserItemProc);
    SetItemProc(d, kSketch, DrawSketch);
    SetItemProc(d, kSketchArea, DrawZoomButtons);
    SetItemProc(d, kSizeGroup, DrawSizeGroup);
    SetItemProc(d, kOrientationGroup, DrawOrientationGroup);
    SetItemProc(d, kDescriptionPopUp, DrawDescriptionPopUp);
    if (ControlHandle c = Bar(d, kLongitudeBar)) SetControlValue(c, gViewLongitude);
    if (ControlHandle c = Bar(d, kLatitudeBar)) SetControlValue(c, SInt16(-gViewLatitude));
    WriteFields(d, LoadDefineOrbitFields(r, gDescription));
    ShowDescription(d);
    modal.Show();
    SelectItemText(d, kName);
    bool ok = false;
    for (;;) {
        gTyped = false;
        const SInt16 hit = modal.NextItem();
        // The port may have changed while events were handled, and the drawing below needs the
        // dialog's window.
        SetPort(window);
        if (gTyped) ReadTypedField(d, hit);
        if (hit == kCancel) break;
        if (hit == kOK) {
            const CDefineOrbitFault fault = StoreDefineOrbitFields(ReadFields(d), gDescription, r);
            if (fault.item == 0) {
                ok = true;
                break;
            }
            // After a fault the loop goes on with the typed text intact and the offending field
            // selected. The port is set again because the alert has its own window.
            ErrorAlertIndexed(fault.message);
            SetPort(window);
            SelectItemText(d, fault.item);
        } else if (hit == kDescriptionPopUp) {
            const SInt16 choice = PopUpMenuAtItem(d, kDescriptionPopUp, kDescriptionMenuID, SInt16(gDescription));
            if (choice >= 1 && choice <= 3) {
                gDescription = choice;
                ShowDescription(d);
            }
        } else if (hit >= kFirstSlider && hit <= kLastSlider) {
            gTracking = hit - kFirstSlider;
            // Skips the mean anomaly slider while the perihelion description has it disabled.
            if (gSliders[gTracking].enabled) TrackSlider(&gSliders[gTracking], window, SliderChanged);
        } else if (hit == kZoomOut || hit == kZoomIn) {
            TrackZoom(d, hit);
        }
    }
    // Cleared before the window closes, so a late RedrawSketch does nothing.
    gDialog = nullptr;
    modal.Close();
    return ok;
}

// Edits the shared template and copies it into a free record. If no record is free, nothing is
// added, but the template keeps the accepted values.
void NewUntitledOrbit()
{
    COrbitRecord &t = NewOrbitTemplate();
    if (!DefineOrbit(t)) return;
    COrbitRecord *slot = GetFreeOrbitRecord();
    if (!slot) return;
    *slot = t;
    // The template's path and list state must not be carried into the new record; its path is
    // built below.
    slot->pointCount = 0;
    slot->listHandle = 0;
    slot->excluded = 0;
    const int count = CountOrbitRecords();
    // The new record is taken to be the last one, so with five records the path is built for index
    // 4. Charts are refreshed only after that.
    BuildOrbitPath(count - 1);
    RefreshChartsAfterOrbitChange(true);
}
