// Shape primitives in the current port and pen, with the pixel boxes the
// chart relies on: squares and discs span h - r .. h + r inclusive (box right
// and bottom h + r + 1), circles the box (h - r, v - r, h + r, v + r).
#pragma once

#include "toolbox/mactypes.h"
#include "toolkit/geometry.h"

void DrawLine(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV);
void DrawLineSegment(const CLineSegment *segment);
void DrawLineRel(SInt16 h, SInt16 v, SInt16 dh, SInt16 dv);
void LineToPoint(Point p);

void PlotPoint(SInt16 h, SInt16 v);
void PlotDot2H(SInt16 h, SInt16 v);    // two pixels across
void PlotSquare2(SInt16 h, SInt16 v);  // a 2 by 2 dot
void PaintDot3(SInt16 h, SInt16 v);    // 3 by 3 centred

void PaintSquare(SInt16 h, SInt16 v, SInt16 r);
void FrameSquare(SInt16 h, SInt16 v, SInt16 r);

void FrameAndClearRect(const Rect *r);
void FrameAndClearRectLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void FrameRectLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void FrameRectOutside(const Rect *r);  // the rectangle grown by 1
void PaintRectLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void EraseRectLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void FrameOvalLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void PaintOvalLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void EraseOvalLTRB(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);

void FrameCircle(SInt16 h, SInt16 v, SInt16 r);
void PaintCircle(SInt16 h, SInt16 v, SInt16 r);
void FrameDisc(SInt16 h, SInt16 v, SInt16 r);
void PaintDisc(SInt16 h, SInt16 v, SInt16 r);
void EraseDisc(SInt16 h, SInt16 v, SInt16 r);
void InvertDisc(SInt16 h, SInt16 v, SInt16 r);
void FrameDiscArc(SInt16 h, SInt16 v, SInt16 r, SInt16 start, SInt16 arc);
void EraseDiscArc(SInt16 h, SInt16 v, SInt16 r, SInt16 start, SInt16 arc);

// Group frame in colour entry 9, with a gap in its top line for a caption.
void DrawGroupFrame(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16 captionStart, SInt16 captionWidth);
void DrawGroupFrameRect(const Rect *r, SInt16 captionStart, SInt16 captionWidth);
// Etched box (entry 9 below state 0, else 0) whose top line leaves a gap of
// captionWidth from left + |state| for the caption, drawn at left + |state| + 5
// on the baseline top + 4.
void DrawLabelledBevelBox(const Rect *r, SInt16 state, SInt16 captionWidth, const char *text);
void DrawEtchedRect(const Rect *r);
// Light top and left edges (entry light), dark bottom and right (entry dark),
// one pixel inside the rectangle (a frame on its edge stays). The Lines form
// leaves the foreground at the dark entry; the others restore it.
void DrawBevelEdgeLines(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16 light, SInt16 dark);
void DrawBevelEdges(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16 light, SInt16 dark);
void DrawBevelEdgesRect(const Rect *r, SInt16 light, SInt16 dark);

void DrawKite(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV);
void DrawArrow(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV);
void DrawTinyNumeral(SInt16 n, SInt16 h, SInt16 v);
// Dashes of two pixels: columns or rows two on, two off, by the direction.
void DrawPatternedLine(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV);
// The pen pattern DrawPatternedLine draws that line with.
struct Pattern;
const Pattern &PatternedLinePattern(SInt16 fromH, SInt16 fromV, SInt16 toH, SInt16 toV);
void DrawPatternedSegment(const CLineSegment *segment);
// The star-colour preview: blue through cyan, white and yellow to red.
void DrawColorRampBar(const Rect *r, SInt16 strength);
