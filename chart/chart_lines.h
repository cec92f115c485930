// Chart line primitives: the chart's pen, and chains of sky directions turned
// into MoveTo and LineTo calls that survive the projections' traps (points
// behind the visible sky, the seam of the two maps, and the port's 16-bit
// coordinates when the chart is zoomed far in).
//
// Every chain starts with a move (mode 0, draw 0 or connect 0); the previous
// point of each family of primitives is held program-wide and is valid only
// within one chain. Chains are drawn one at a time into the current port.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/sky_chart.h"
#include "toolbox/quickdraw.h"

// Line modes of ChartDrawToPoint and ChartDrawLineDouble.
enum : int16_t { LINE_MOVE = 0, LINE_SOLID = 1, LINE_PATTERNED = 2 };

// Trail styles of ChartPlotTrailPoint.
enum : int16_t { TRAIL_DOTS = 0x10, TRAIL_LINES = 0x20 };

// PenSize of width and height times the chart's effective output scale (the
// scale less one above 2).
void ChartPenSize(CSkyChart &c, int16_t width, int16_t height);
// special 0: PenNormal and pen state 1 (solid); otherwise pen state 2
// (patterned) and the pen is left as it is.
void ChartPenNormal(CSkyChart &c, int16_t special);

// The common set-up of a chart line layer: object colour `colour` (printing
// keeps it by `printKind`), the pen 2x2 times the output scale when thick, and
// the chart's line mode patterned when dashed (fore the line colour, back the
// sky's entry 95, pattern copy). ChartEndLineStyle returns to solid and a
// normal pen. ChartLineMode is the mode GridLineTo-style chains draw in.
void ChartBeginLineStyle(CSkyChart &c, int16_t colour, int32_t printKind, bool dashed, bool thick);
void ChartEndLineStyle(CSkyChart &c);
int16_t ChartLineMode(const CSkyChart &c);

// Move, or draw a clipped line, to a 16-bit sky vector. On 180 and 270 a point
// off the visible sky breaks the chain: nothing is drawn to it, and nothing is
// drawn from it to the next point, which starts a new piece.
void ChartMoveToPoint(CSkyChart &c, const Vec16 &v);
void ChartLineToPoint(CSkyChart &c, const Vec16 &v);
// The clipping form used by grids and reference lines (mode LINE_MOVE,
// LINE_SOLID or LINE_PATTERNED; the maps draw patterned lines plain).
void ChartDrawToPoint(CSkyChart &c, const Vec16 &v, int16_t mode);
// The same for double unit vectors (the maps go through ChartDrawToPoint).
void ChartDrawLineDouble(CSkyChart &c, const Vec3 &d, int16_t mode);

// Polygon building on 180 and 270: 1 when the point is on the visible side
// (and then the pen moves or draws to it), 0 otherwise and on the maps.
int16_t ChartLineToVisible(CSkyChart &c, int16_t draw, const Vec16 &v);

// Polygon building on the 360 map, from pixel points: 0, or the direction in
// which the segment crossed the seam, -1 to the left and +1 to the right (the
// line is then drawn one map width beyond the edge it left by, and the pen
// moves to the true point).
int16_t ChartLineToWrapped(CSkyChart &c, int16_t draw, Point p);
int16_t ChartLineToWrappedXY(CSkyChart &c, int32_t h, int32_t v, int16_t draw);
// Draws only segments that do not cross the seam; returns the crossing as above.
int16_t ChartLineToNoWrap(CSkyChart &c, int32_t h, int32_t v, int16_t draw);

// Polygon building on the 450 map, with the 360-degree width of the point's
// own row; the result as ChartLineToWrapped. The copy form draws the point
// shifted by copy times that width.
int16_t ChartLineToSinusoidal(CSkyChart &c, int16_t draw, const Vec16 &v);
int16_t ChartLineToSinusoidalCopy(CSkyChart &c, int16_t draw, int16_t copy, const Vec16 &v);

// While a ChartLineBatch lives, the chart line primitives above that draw
// (ChartMoveToPoint, ChartLineToPoint, ChartDrawToPoint, ChartDrawLineDouble
// and ChartDrawChain) collect their lines, and each unbroken chain of them is
// drawn with one PolyLineTo: the same pixels and the same pen at the end, with
// the port's set-up paid once a chain rather than once a line. Nothing else
// may draw into the port, nor the colour change, while lines are collected:
// Flush draws them first (the chart's own pen calls here do that themselves).
// Batches nest; the outermost one draws at its end.
class ChartLineBatch {
public:
    ChartLineBatch();
    ~ChartLineBatch();
    ChartLineBatch(const ChartLineBatch &) = delete;
    ChartLineBatch &operator=(const ChartLineBatch &) = delete;
    static void Flush();
};

// A whole chain: a move to the first point and ChartDrawToPoint in `mode` to
// each next one, collected as one batch.
void ChartDrawChain(CSkyChart &c, const Vec16 *points, size_t count, int16_t mode);

// One point of a trail: style TRAIL_DOTS paints a dot, TRAIL_LINES draws the
// connecting line (connect 0 starts a trail). Records the chart's last trail
// point. Returns 1.
int16_t ChartPlotTrailPoint(CSkyChart &c, const Vec16 &v, int16_t connect, int16_t style);

// The lines of chart line batches as they would have been drawn: each
// unbroken chain with its pattern (null: the pen's own), and the pen's moves,
// in order. A layer that keeps its geometry between renders draws its chains
// once into a record and the record on every render.
class ChartLineRecord {
public:
    void Clear();
    size_t Size() const { return ops_.size(); }
    // Draws operations [from, to) as the batch would have.
    void Draw(size_t from, size_t to) const;
    void Draw() const { Draw(0, ops_.size()); }

private:
    friend class ChartLineRecording;
    friend struct ChartLineRecordAccess;
    struct Op {
        const Pattern *pattern = nullptr;
        uint32_t first = 0, count = 0;  // count 1: a pen move
    };
    std::vector<Op> ops_;
    std::vector<Point> points_;
};

// While a ChartLineRecording lives, the chart line primitives collect their
// lines as in a ChartLineBatch (nesting batches is allowed), and what a batch
// would draw goes into the record instead of the port: at each
// ChartLineBatch::Flush and at the recording's end.
class ChartLineRecording {
public:
    explicit ChartLineRecording(ChartLineRecord &record);
    ~ChartLineRecording();
    ChartLineRecording(const ChartLineRecording &) = delete;
    ChartLineRecording &operator=(const ChartLineRecording &) = delete;

private:
    ChartLineRecord *outer_;
};
