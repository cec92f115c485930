// Rectangle and point arithmetic in the Toolbox's coordinates.
#pragma once

#include "toolbox/mactypes.h"

struct GrafPort;

SInt32 PointDistanceL1(Point a, Point b);
Boolean EqualPoints(Point a, Point b);
// Local to global coordinates of the given port; the current port is kept.
void LocalToGlobalInPort(GrafPort *port, SInt16 *h, SInt16 *v);

SInt16 RectWidth(const Rect *r);
SInt16 RectHeight(const Rect *r);
// Integer square root of width squared plus height squared.
SInt16 RectDiagonal(const Rect *r);
SInt16 RectCenterH(const Rect *r);
SInt16 RectCenterV(const Rect *r);
// Width and height times factor, rounded, keeping the top-left corner.
void ScaleRectSize(Rect *r, double factor);
// Each side pinned into bounds; true when the result is not empty.
Boolean PinRectToRect(Rect *r, const Rect *bounds);
