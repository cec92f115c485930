// Points in space seen in perspective from a chosen direction and distance:
// the projection, grids and axes, and the scroll bars and slider that turn
// and move the eye, shared by the Solar Neighborhood and the Redshift views.
#pragma once

#include "engine/vectors.h"
#include "toolkit/slider.h"
#include "toolbox/controls.h"
#include "toolbox/windows.h"
#include "toolbox/mactypes.h"

// The eye: the view matrix (row 0 toward the eye's direction, row 1 right,
// row 2 up), its distance D from the origin and the centre of the picture.
struct CSpaceView {
    Mat3 matrix;
    double distance;
    SInt16 centreH, centreV;
};

// Slider value 0..180 (and above) to light-years, 20 to 4000, in seven segments.
SInt32 SliderValueToLightYears(SInt32 s);
// The view looking from (longitude, latitude) in millidegrees.
void SetSpaceViewAngles(CSpaceView &v, SInt32 longitude, SInt32 latitude);
// Where a point lands: false when it lies at or behind the eye or farther
// than 8000 pixels out; depth along the view direction.
bool ProjectSpacePoint(const CSpaceView &v, const Vec3 &p, SInt16 *h, SInt16 *vv, double *depth);

// The grid in the plane z = 0 (lines at -10..10 steps, every `every` steps,
// points at every step), each point turned by `turn` when given; visible
// neighbours are joined, an invisible point breaks the line.
void DrawSpaceGrid(const CSpaceView &v, double step, int every, const Mat3 *turn);
// One half-axis: the points 0..10 steps joined (squares of 2 pixels at the
// points from step `marksFrom` on; -1 none), with a label at the last visible point
// + (5, 5). Returns false when no point was visible.
bool DrawSpaceAxis(const CSpaceView &v, double step, int axis, int sign, int marksFrom, const Mat3 *turn,
                   const char *label);

// A control of the window with a title given as a C string.
ControlHandle NewTitledControl(WindowPtr w, const Rect &r, const char *title, SInt16 value, SInt16 minimum,
                               SInt16 maximum, SInt16 proc);
// The view's scroll bars along the right and bottom of its area.
void PlaceViewScrollBars(ControlHandle vertical, ControlHandle horizontal, const Rect &area);

// The view angles (millidegrees) from the scroll bars: the vertical one holds
// longitude / 100, the horizontal one minus latitude / 100.
void ReadViewAngles(ControlHandle vertical, ControlHandle horizontal, SInt32 *longitude, SInt32 *latitude);
// An arrow or page step of a view scroll bar (the thumb moves itself).
void StepViewScrollBar(ControlHandle control, SInt16 part, bool wraps);
// The eye of a view window: its scroll bars turn it, its slider moves it,
// and `render` draws the view again after each change.
struct CSpaceViewEye {
    ControlHandle *vertical, *horizontal;
    CSlider *slider;
    SInt32 *longitude, *latitude;  // millidegrees
    SInt16 *sliderValue;
    void (*render)(WindowPtr w);
};
// A click on the eye's scroll bars or slider, tracked with the view drawn as
// it changes; false when the click is on neither.
bool TrackSpaceViewEye(const CSpaceViewEye &eye, WindowPtr w, Point local);

// The window of a view: erased in the panel colour, its controls and grow
// icon, the slider's scale (drawn by `scale`), the labelled boxes around the
// slider and around the check boxes.
void DrawSpaceViewFrame(WindowPtr w, ControlHandle vertical, ControlHandle horizontal, const Rect &area,
                        void (*scale)(), const Rect &distanceBox, const char *distanceCaption, const Rect &showBox);

// The area a view is drawn in: the window right of its controls' column
// (`left`) and above and left of the scroll bars.
Rect SpaceViewArea(WindowPtr w, SInt16 left);
// Draws the view into its area of the window through the shared offscreen
// (`draw` draws at the area's size), then leaves the window's port current
// and unclipped.
void RenderSpaceView(WindowPtr w, const Rect &area, void (*draw)(const Rect &area, void *data));

// A page of a view: `draw` records the view at its area's size (at the
// top-left), and the picture is enlarged to the page (page inset 20s, steps
// of 5% at most 64 times, then 96%, moved by 20s).
void PrintSpaceView(WindowPtr w, const Rect &area, GrafPtr port, const Rect &page, SInt16 scale,
                    void (*draw)(const Rect &area, void *data));

// Scroll-bar steps of the view angles: arrows 5, page areas 20 tenths of a
// degree; the longitude bar wraps (3600 and above minus 3600, below 1 plus 3600).
SInt16 StepViewAngle(SInt16 value, SInt16 minimum, SInt16 maximum, SInt16 part, bool wraps);
