/*
 * Draws raised, pressed and flat buttons, arrows, dials and a step scale straight into the current
 * port, and follows the mouse for a button press. DrawBevelFrame underlies the buttons: it clears
 * the box, draws the edges and leaves the colours in which the caller then draws a title or arrow,
 * so the frame has to come first. Arrows, needles and pointers are short point lists that
 * PolygonShape paints and outlines. Dials are built in layers: box, discs, ticks, labels. Nothing
 * is stored between calls, but the port's pen, font and colours carry over, and many routines
 * leave them changed.
 */
#include "toolkit/bevelbuttons.h"

#include "engine/angles.h"
#include "engine/int_trig.h"
#include "toolbox/controls.h"
#include "toolbox/events.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

// Records the points as a closed polygon, fills it in the current foreground if asked, then
// outlines it. A frameEntry of 0 or more changes the foreground before the outline, and that
// colour stays set for whatever the caller draws next; -1 outlines in the fill colour. At least
// one point is needed, since points[0] is read unconditionally.
void PolygonShape(const Point *points, int n, bool paint, SInt16 frameEntry)
{
    PolyHandle poly = OpenPoly();
    MoveTo(points[0].h, points[0].v);
    for (int i = 1; i < n; i++) LineTo(points[i].h, points[i].v);
    LineTo(points[0].h, points[0].v);
    ClosePoly();
    if (paint) PaintPoly(poly);
    if (frameEntry >= 0) SetForeColorIndex(frameEntry, 1);
    FramePoly(poly);
    // The polygon is a heap object made by OpenPoly, so each call has to dispose of its own.
    KillPoly(poly);
}

// Takes h before v, while Point stores v first; going through here keeps the two from being
// swapped.
Point Pt(SInt32 h, SInt32 v) { return Point{SInt16(v), SInt16(h)}; }

// Takes left, top, right, bottom and reorders them into Rect's top, left, bottom, right.
Rect LTRB(SInt32 l, SInt32 t, SInt32 r, SInt32 b) { return Rect{SInt16(t), SInt16(l), SInt16(b), SInt16(r)}; }

// A raised and a pressed face: its colour, the light and dark edges of size
// class 1 and the outer and inner edges of the larger ones, and the colours
// left for a title drawn next (black on white, or white on the dark face).
struct BevelFace {
    SInt16 back;
    // Each pair goes to DrawBevelEdgesRect in this order, so swapping the two numbers would turn a
    // raised look into a sunken one.
    SInt16 small[2], outer[2], inner[2];
    SInt16 titleFore, titleBack, flag;
};
constexpr BevelFace kRaisedFace{4, {1, 8}, {1, 12}, {2, 6}, 0, 1, 1};
constexpr BevelFace kPressedFace{12, {13, 7}, {14, 6}, {13, 9}, 1, 0, 0};

}  // namespace

void DrawBevelFrame(const Rect *r, SInt16 k, SInt16 state)
{
    if (r == nullptr) return;
    Rect inner = *r;
    InsetRect(&inner, 1, 1);
    // A flat box has no edges and returns before the title colours are set, so a title or arrow
    // drawn next comes out in the same gray as the frame.
    if (state < 0) {
        SetForeBackColorIndex(kColorGray47, kColorGray82, 1);
        FrameAndClearRect(r);
        return;
    }
    const BevelFace &face = state == 0 ? kRaisedFace : kPressedFace;
    SetForeBackColorIndex(kColorBlack, face.back, 1);
    FrameAndClearRect(r);
    // The single bevel covers sizes of 1 and below. Larger sizes draw a second pair of edges one
    // pixel further in, on the inset copy of the rectangle.
    if (k <= 1) {
        DrawBevelEdgesRect(r, face.small[0], face.small[1]);
    } else {
        DrawBevelEdgesRect(r, face.outer[0], face.outer[1]);
        DrawBevelEdgesRect(&inner, face.inner[0], face.inner[1]);
    }
    // Has to be last: the edge drawing works in its own colours, and callers draw their title or
    // arrows without choosing any.
    SetForeBackColorIndex(face.titleFore, face.titleBack, face.flag);
}

void DrawButtonFrame(const Rect *r, SInt16 state) { DrawBevelFrame(r, 2, state); }

// Centres the title on the button's middle column, with the baseline measured up from the bottom
// edge. A null title gives an empty button. The text takes the colours DrawButtonFrame has just
// left, so it follows the state without a test here.
void DrawTitledButton(const Rect *r, SInt16 state, const char *title, SInt16 baselineOffset)
{
    DrawButtonFrame(r, state);
    if (title != nullptr)
        DrawCStringJustified(SInt16((SInt32(r->left) + r->right) / 2), SInt16(r->bottom - baselineOffset), 0, title);
}

// Expects to be called on a mouse-down inside the rectangle, which must be in the current port's
// local coordinates because GetMouse reports in those. The button is shown pressed at once; if the
// mouse is already up, the loop is skipped and the result is true.
Boolean TrackButtonPress(const Rect *r, const char *title, SInt16 baselineOffset)
{
    bool pressed = true;
    DrawTitledButton(r, 1, title, baselineOffset);
    while (Button()) {
        Point p;
        GetMouse(&p);
        bool inside = PtInRect(p, r);
        // Redraws only when the mouse crosses the edge, which avoids flicker while it is held
        // still.
        if (inside != pressed) {
            pressed = inside;
            DrawTitledButton(r, pressed ? 1 : 0, title, baselineOffset);
        }
    }
    // When the mouse was last seen outside, the loop has already drawn the button raised, so only
    // a press that ended inside needs this.
    if (pressed) DrawTitledButton(r, 0, title, baselineOffset);
    return pressed;
}

void DrawPopUpButton(const Rect *r, SInt16 k, SInt16 state)
{
    DrawBevelFrame(r, k, state);
    if (state < 0) return;
    Rect b = *r;
    // The arrow cell is cut from the right end. With right = 100 and size 1 it runs from 84 to
    // 100, the inset makes that 85 to 99, and the arrows centre on column 92.
    b.left = SInt16(r->right - (k == 1 ? 16 : 20));
    InsetRect(&b, 1, 1);
    // Only the raised state gives the arrow cell its own bevel. A pressed button skips it and
    // draws the arrows in the light title colour left by DrawBevelFrame.
    if (state == 0) {
        if (k >= 2) {
            DrawBevelEdgesRect(&b, 2, 9);
            Rect in = b;
            InsetRect(&in, 1, 1);
            DrawBevelEdgesRect(&in, 1, 6);
        } else {
            DrawBevelEdgesRect(&b, 1, 6);
        }
        // The edges just drawn may have changed the foreground, so it is reset before the arrows
        // are filled with it.
        ResetPenAndColors();
    }
    SInt16 ch = SInt16((SInt32(b.left) + b.right) / 2);
    SInt16 cv = SInt16((SInt32(b.top) + b.bottom) / 2);
    if (k >= 2) DrawUpDownArrowsLarge(ch, cv);
    else DrawUpDownArrowsSmall(ch, cv);
}

void DrawArrowsButton(const Rect *r, SInt16 state)
{
    DrawBevelFrame(r, 2, state);
    DrawUpDownArrowsSmall(SInt16((SInt32(r->left) + r->right) / 2), SInt16((SInt32(r->top) + r->bottom) / 2));
}

// Sunken field: a gray frame, a fill of the given colour entry and one bevel inside the frame. It
// leaves a black foreground and keeps the entry as background, so text or an erase that follows
// matches the well.
void DrawInsetWell(const Rect *r, SInt16 entry)
{
    SetForeBackColorIndex(kColorGray47, entry, 1);
    FrameAndClearRect(r);
    Rect in = *r;
    InsetRect(&in, 1, 1);
    DrawBevelEdgesRect(&in, 13, 3);
    SetForeColorIndex(kColorBlack, 1);
}

void DrawInsetWellDefault(const Rect *r) { DrawInsetWell(r, 1); }

void EraseInsetRect(const Rect *r)
{
    Rect in = *r;
    // Two pixels skip the frame line and the bevel edge of DrawInsetWell, so only the contents are
    // cleared, in the current background colour.
    InsetRect(&in, 2, 2);
    EraseRect(&in);
}

void ShowAndHiliteControl(ControlHandle control)
{
    if (control == nullptr) return;
    ShowControl(control);
    HiliteControl(control, 0);
}

// d is +1 for right and -1 for left. With h = 10, v = 20, d = -1, s = 6 the base runs from (10,
// 14) to (10, 26) and the tip is at (4, 20). The first point lies on the base, so the outline is
// still a triangle.
void DrawArrowPolygon(SInt16 h, SInt16 v, SInt16 d, SInt16 s)
{
    const Point p[] = {Pt(h, v), Pt(h, v + s), Pt(h + d * s, v), Pt(h, v - s)};
    PolygonShape(p, 4, true, -1);
}

// Adds an upright bar behind the base, separated by a gap. For s = 5, k is 2: pointing right, the
// bar fills columns h-4 and h-3; pointing left, h+3 and h+4. The extra 1 on the left-pointing side
// makes the pair mirror images, because a rectangle's right edge is not painted.
void DrawArrowWithStem(SInt16 h, SInt16 v, SInt16 d, SInt16 s)
{
    DrawArrowPolygon(h, v, d, s);
    SInt16 k = SInt16(s / 2);
    if (d > 0) PaintRectLTRB(SInt16(h - 2 * k), SInt16(v - s), SInt16(h - k), SInt16(v + s + 1));
    else PaintRectLTRB(SInt16(h + k + 1), SInt16(v - s), SInt16(h + 2 * k + 1), SInt16(v + s + 1));
}

// A filled triangle: base of the given width on row v, apex dv rows away.
static void Triangle(SInt16 h, SInt16 v, SInt16 halfWidth, SInt16 dv)
{
    const Point p[] = {Pt(h - halfWidth, v), Pt(h + halfWidth, v), Pt(h, v + dv)};
    PolygonShape(p, 3, true, -1);
}

void DrawUpArrow(SInt16 h, SInt16 v) { Triangle(h, v, 4, -4); }
void DrawDownArrow(SInt16 h, SInt16 v) { Triangle(h, v, 4, 4); }

// The bases lie one row either side of v, which keeps a gap between the two arrows; the tips reach
// v-5 and v+5.
void DrawUpDownArrowsSmall(SInt16 h, SInt16 v)
{
    DrawUpArrow(h, SInt16(v - 1));
    DrawDownArrow(h, SInt16(v + 1));
}

void DrawUpDownArrowsLarge(SInt16 h, SInt16 v)
{
    Triangle(h, SInt16(v - 1), 5, -5);
    Triangle(h, SInt16(v + 1), 5, 5);
}

SInt16 RotatePoint(SInt16 x, SInt16 y, SInt16 tenths)
{
    return SInt16(DotScaled2(x, IntCosTenths(tenths), SInt16(-y), IntSinTenths(tenths)));
}

// Second coordinate of the same turn, not its inverse. A turned point needs both functions called
// with the same x, y and angle.
SInt16 RotatePointBack(SInt16 x, SInt16 y, SInt16 tenths)
{
    return SInt16(DotScaled2(x, IntSinTenths(tenths), y, IntCosTenths(tenths)));
}

// A line from the centre to the tip (length, 0) and a filled head through
// (back, +-half), all turned by the angle; screen y runs downward.
static void Needle(SInt16 h, SInt16 v, SInt16 a, SInt16 length, SInt16 back, SInt16 half)
{
    // Subtracting the second coordinate makes angles run counterclockwise from the right: 0 points
    // right and 900 straight up.
    Point tip = Pt(h + RotatePoint(length, 0, a), v - RotatePointBack(length, 0, a));
    DrawLine(h, v, tip.h, tip.v);
    const Point p[] = {tip, Pt(h + RotatePoint(back, half, a), v - RotatePointBack(back, half, a)),
                       Pt(h + RotatePoint(back, SInt16(-half), a), v - RotatePointBack(back, SInt16(-half), a))};
    PolygonShape(p, 3, true, -1);
}

// Thousandths of a degree become tenths, so 45000 turns into 450. The tenths must fit in 16 bits.
// The head takes the outer 12 of the 40 pixels.
void DrawDialNeedle(SInt16 h, SInt16 v, SInt32 milli) { Needle(h, v, SInt16(RoundToLong(milli / 100.0)), 40, 28, 6); }

void DrawTriangleMarker(SInt16 h, SInt16 v, SInt16 length, SInt16 tenths)
{
    Needle(h, v, tenths, length, SInt16(length - 6), 3);
}

// The divisor sets the radius inversely, so a larger one gives a point nearer the centre. Integer
// division drops the fraction.
static Point DialPoint(SInt16 h, SInt16 v, SInt32 tenths, SInt32 divisor)
{
    return Pt(h + IntCosTenths(tenths) / divisor, v - IntSinTenths(tenths) / divisor);
}

void DrawDialPointer(SInt16 a, SInt16 h, SInt16 v)
{
    PenNormal();
    SetForeBackColorIndex(kColorBlack, kColorGray47, 1);
    EraseDisc(h, v, 18);
    // An arrowhead with a notch: the tip, two rear corners 135 degrees to either side at two
    // thirds of the tip's distance (1600 / 2400), and the centre between them.
    const Point p[] = {DialPoint(h, v, a, 1600), DialPoint(h, v, a + 1350, 2400), Pt(h, v),
                       DialPoint(h, v, a - 1350, 2400)};
    // Filled black and outlined in entry 1, which stays the foreground, so the tail line opposite
    // the tip is drawn in entry 1 too.
    PolygonShape(p, 4, true, 1);
    Point tail = DialPoint(h, v, a - 1800, 1760);
    DrawLine(h, v, tail.h, tail.v);
}

namespace {

struct DialLabel {
    const char *text;
    SInt16 dh, dv;
    bool axis;
};

void DialBox(SInt16 h, SInt16 v, const Rect &box)
{
    PenNormal();
    SetForeBackColorIndex(kColorBlack, kColorGray67, 1);
    FrameAndClearRect(&box);
    Rect in = box;
    InsetRect(&in, 1, 1);
    DrawBevelEdgesRect(&in, 1, 12);
    InsetRect(&in, 1, 1);
    DrawBevelEdgesRect(&in, 3, 9);
    (void)h;
    (void)v;
}

// The smaller disc is laid over the larger, leaving a ring. The last call sets the colours for the
// ticks and labels that follow, with the same background DialBox cleared to.
void DialFace(SInt16 h, SInt16 v, SInt16 ring, SInt16 inner)
{
    SetForeBackColorIndex(kColorGray47, kColorWhite, 1);
    EraseDisc(h, v, ring);
    FrameDisc(h, v, ring);
    SetForeBackColorIndex(kColorNightBlue, kColorGray47, 1);
    EraseDisc(h, v, inner);
    FrameDisc(h, v, inner);
    SetForeBackColorIndex(kColorNightBlue, kColorGray67, 1);
}

void Tick(SInt16 h, SInt16 v, SInt16 h1, SInt16 v1, SInt16 h2, SInt16 v2)
{
    DrawLine(SInt16(h + h1), SInt16(v + v1), SInt16(h + h2), SInt16(v + v2));
}

}  // namespace

void DrawHourDial(SInt16 h, SInt16 v, SInt16 mode)
{
    DialBox(h, v, LTRB(h - 61, v - 49, h + 61, v + 65));
    DialFace(h, v, mode <= 2 ? 43 : 45, 25);
    // Ticks: 21 to 24 pixels out on the axes, (15, 15) to (17, 17) on the diagonals.
    Tick(h, v, 0, -21, 0, -24);
    Tick(h, v, 0, 21, 0, 24);
    Tick(h, v, -21, 0, -24, 0);
    Tick(h, v, 21, 0, 24, 0);
    for (SInt16 sh : {-1, 1})
        for (SInt16 sv : {-1, 1}) Tick(h, v, SInt16(15 * sh), SInt16(15 * sv), SInt16(17 * sh), SInt16(17 * sv));
    // Hours increase counterclockwise from the top, as do the degrees below, while the compass
    // runs clockwise. Offsets are set by hand for each text, so a changed label needs new ones.
    static const DialLabel kHours[] = {
        {"0", -3, -29, true},   {"6", -37, 4, true},   {"12", -6, 37, true},  {"18", 26, 4, true},
        {"3", -27, -18, false}, {"9", -28, 26, false}, {"15", 21, 26, false}, {"21", 21, -18, false},
    };
    static const DialLabel kCompass[] = {
        {"N", -3, -29, true},    {"E", 30, 4, true},     {"S", -2, 38, true},   {"W", -40, 4, true},
        {"NW", -32, -18, false}, {"NE", 19, -18, false}, {"SE", 19, 26, false}, {"SW", -32, 26, false},
    };
    static const DialLabel kDegrees[] = {
        {"0\xA1", -2, -30, true}, {"90", -40, 4, true},    {"180\xA1", -8, 38, true}, {"270", 27, 4, true},
        {"45", -33, -17, false},  {"135", -36, 25, false}, {"225", 20, 25, false},    {"315", 20, -17, false},
    };
    const DialLabel *labels = mode == 1 ? kHours : (mode == 2 ? kCompass : kDegrees);
    if (mode == 1) {
        UseGeneva10();
        DrawCStringJustified(SInt16(h + 28), SInt16(v - 36), 1, "Hours");
    }
    // The count is fixed, so each of the three tables must hold exactly eight entries.
    for (int i = 0; i < 8; i++) {
        const DialLabel &l = labels[i];
        if (mode == 1) {
            l.axis ? (UseGeneva9(), TextFace(bold)) : UseGeneva9();
        } else if (mode == 2) {
            l.axis ? UseGeneva10Bold() : UseGeneva9();
        } else {
            UseGeneva9();
        }
        DrawCStringJustified(SInt16(h + l.dh), SInt16(v + l.dv), 1, l.text);
    }
}

// Only the right half is marked, from 90 at the top through 0 on the right to -90 at the bottom,
// though the discs are drawn whole.
void DrawDegreeDial(SInt16 h, SInt16 v)
{
    DialBox(h, v, LTRB(h - 49, v - 48, h + 49, v + 63));
    DialFace(h, v, 41, 24);
    Tick(h, v, 0, -22, 0, -24);
    Tick(h, v, 17, -16, 15, -14);
    Tick(h, v, 21, 0, 23, 0);
    Tick(h, v, 17, 16, 15, 14);
    Tick(h, v, 0, 21, 0, 23);
    static const DialLabel kLabels[] = {
        {"0\xA1", 28, 4, true}, {"45", 19, -18, false},     {"90\xA1", -6, -27, true},
        {"-45", 14, 26, false}, {"-90\xA1", -10, 36, true},
    };
    UseGeneva9();
    for (const DialLabel &l : kLabels) DrawCStringJustified(SInt16(h + l.dh), SInt16(v + l.dv), 1, l.text);
}

namespace {

// The scale's four buttons: outer left, outer right, inner left, inner right.
void ScaleButtons(const Rect *r, Rect out[4])
{
    // Each button is 20 wide with one pixel between. From left = 0 they take 0 to 20 and 21 to 41,
    // which is why DrawSliderScale insets its middle field by 42.
    out[0] = LTRB(r->left, r->top, r->left + 20, r->bottom);
    out[1] = LTRB(r->right - 20, r->top, r->right, r->bottom);
    out[2] = LTRB(r->left + 21, r->top, r->left + 41, r->bottom);
    out[3] = LTRB(r->right - 41, r->top, r->right - 21, r->bottom);
}

}  // namespace

void DrawSliderScale(const Rect *r, SInt16 k, SInt16 s, const char *title, SInt16 baselineOffset)
{
    ResetPenAndColors();
    Rect field = *r;
    InsetRect(&field, 42, 0);
    FrameAndClearRect(&field);
    Rect in = field;
    InsetRect(&in, 1, 1);
    // A pressed outer button also darkens the field. Only the inside is erased, so the frame
    // already drawn survives, and the title then uses the colours set here.
    if (s == 2 || s == -2) {
        SetForeBackColorIndex(kColorWhite, kColorGray27, 1);
        EraseRect(&in);
    } else if (s < -2) {
        SetForeBackColorIndex(kColorGray47, kColorWhite, 1);
        EraseRect(&in);
    }
    UseGeneva12Bold();
    // The title precedes the buttons because each DrawBevelFrame replaces the colours chosen for
    // it.
    DrawCStringJustified(SInt16((SInt32(r->left) + r->right) / 2), SInt16(r->bottom - baselineOffset), 0, title);
    Rect b[4];
    ScaleButtons(r, b);
    // The inactive scale has no arrows and returns with the flat button's grays still set.
    if (s < -2) {
        for (const Rect &box : b) DrawBevelFrame(&box, k, -1);
        return;
    }
    // Arrows sit on a fixed row nine below the top, whatever the height of the scale.
    SInt16 top9 = SInt16(r->top + 9);
    // Each arrow directly follows its own frame, whose title colours make it dark on a raised
    // button and light on a pressed one.
    DrawBevelFrame(&b[0], k, s == -2 ? 1 : 0);
    DrawArrowPolygon(SInt16(b[0].right - 9), top9, -1, 6);
    DrawBevelFrame(&b[1], k, s == 2 ? 1 : 0);
    DrawArrowPolygon(SInt16(b[1].left + 7), top9, 1, 6);
    DrawBevelFrame(&b[2], k, s == -1 ? 1 : 0);
    DrawArrowWithStem(SInt16(b[2].right - 11), top9, -1, 5);
    DrawBevelFrame(&b[3], k, s == 1 ? 1 : 0);
    DrawArrowWithStem(SInt16(b[3].left + 9), top9, 1, 5);
    ResetPenAndColors();
}

// Returns the code DrawSliderScale takes as its pressed state, for inner and outer buttons alike.
// The middle field and the one-pixel gaps give 0.
SInt16 HitTestSliderEnds(Point p, const Rect *r)
{
    Rect b[4];
    ScaleButtons(r, b);
    // Same order as ScaleButtons fills its array; the two have to change together.
    static const SInt16 kCodes[4] = {-2, 2, -1, 1};
    for (int i = 0; i < 4; i++)
        if (PtInRect(p, &b[i])) return kCodes[i];
    return 0;
}
