// Filled areas of sky points (constellation regions, figure areas): one
// polygon built on every projection and painted in the current colours. On
// the discs its outline is its visible points, pinned to 16 bits; on the maps
// the outline is kept beside itself across the seam (each point moved by whole
// widths of its own row), closed along the pole's row when it circles a pole,
// and painted with its copies a row width to either side. The area colour of
// these layers fades into a bright natural sky.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "chart/sky_chart.h"
#include "engine/vectors.h"
#include "toolbox/quickdraw.h"

class SkyPolygon {
public:
    explicit SkyPolygon(CSkyChart &c);
    ~SkyPolygon();
    void Add(const Vec16 &v);
    // Starts a new outline with the storage kept: the pen moves as when this
    // one went away unpainted.
    void Restart();
    // Paints when, on 180 and 270, at least `minVisible` points were visible.
    void Paint(int minVisible);
    int Visible() const { return visible_; }

private:
    struct MapPoint {
        int32_t h, v;   // the point's own pixel
        int32_t width;  // the 360-degree width of its row
        int32_t wraps;  // row widths it is moved by to stay beside the point before
    };
    void PaintMap();

    CSkyChart &c_;
    std::vector<MacPolygon::Vertex> disc_;  // the discs' outline: its visible points
    int visible_ = 0;
    bool painted_ = false;
    std::vector<MapPoint> map_;
    int32_t firstLat_ = 0;
};

// A cap of the sphere holding a set of sky points: its centre, its angular
// radius (radians; pi: no bound) and the length of the shortest of the
// points' 16-bit vectors (0: no points).
struct SkyCap {
    Vec3 centre{1, 0, 0};
    double radius = 3.141592653589793;
    double shortest = 0;
};
// Made in two passes over the same points: Add each, then Widen by each.
class SkyCapBuilder {
public:
    void Add(const Vec16 &v);
    void Widen(const Vec16 &v);
    SkyCap Cap() const;

private:
    Vec3 sum_{0, 0, 0};
    double shortest_ = 0, radius_ = 0;
    bool any_ = false, centred_ = false;
    Vec3 centre_{1, 0, 0};
};
// The least angle (radians) of any point of the cap from the view axis, less
// a hundredth of a radian for rounding; negative when it may hold the axis.
double SkyCapLeastAngle(const CSkyChart &c, const SkyCap &cap);
// True when on 180 every point of the cap projects as hidden
// (ProjectVectorUnculled's 0: its product with the view axis at most
// -200 x 32000); false when it may not, and on the other projections.
bool SkyCapHidden(const CSkyChart &c, const SkyCap &cap);

// Sets the fore colour to area colour `entry`, blended with the sky colour
// when the natural sky is bright (through working entry 96); false when the
// sky is too bright for areas.
bool SetSkyAreaColour(CSkyChart &c, SInt16 entry, SInt32 printKind);

// Pixel geometry kept between renders. The figure, Milky Way and nebula
// layers project and clip thousands of sky points a render; in an unchanged
// view they paint and stroke what they made the last time instead. What they
// keep is valid only for the view values below, all of them compared.

// Every chart value the projections, culling and clipping of these layers
// read, and the pen state their chains are stroked in. A projection that
// comes to read another value of the chart needs it added here.
struct SkyGeometryView {
    int16_t projection = 0, coordinates = 0, j2000 = 0, fieldClass = 0;
    int32_t skale = 0, hcen = 0, vcen = 0, rskale2 = 0, hskale = 0, vskale = 0, skyRadius = 0, width = 0;
    double hFactor = 0, vFactor = 0, obliquitySin = 0, obliquityCos = 0;
    Mat16 matrix{}, precess{};
    Mat3 matrixD{}, horizon{};
    Vec16 centre{};
    std::array<int32_t, 8> radii{};
    int32_t acen360 = 0, bcen360 = 0, mapLeft = 0, mapRight = 0, per360 = 0, mapCentreLon = 0;
    std::array<int16_t, 4> chartRect{};
    uint16_t outputScale = 0, penState = 0;
    int16_t depth = 0;
    bool operator==(const SkyGeometryView &) const = default;
};
SkyGeometryView SkyGeometryViewOf(const CSkyChart &c);

// On by default; off, every render makes its geometry afresh (the tests
// compare the two).
void SetSkyGeometryKept(bool on);
bool SkyGeometryKept();

// The outlines painted and the pen moves made by sky polygons and
// PaintSkyAreaPolygon, in order, to be painted again.
class SkyAreaRecord {
public:
    void Clear();
    size_t Size() const { return ops_.size(); }
    // Paints operations [from, to).
    void Replay(size_t from, size_t to) const;
    void Replay() const { Replay(0, ops_.size()); }

private:
    friend void PaintSkyOutline(const MacPolygon::Vertex *, size_t);
    friend void MoveSkyPen(int32_t, int32_t);
    struct Op {
        uint32_t first = 0, count = 0;  // count 0: a pen move to the vertex at first
    };
    std::vector<Op> ops_;
    std::vector<MacPolygon::Vertex> vertices_;
};

// While a SkyAreaRecording lives, outlines and pen moves go into its record
// instead of the port.
class SkyAreaRecording {
public:
    explicit SkyAreaRecording(SkyAreaRecord &record);
    ~SkyAreaRecording();
    SkyAreaRecording(const SkyAreaRecording &) = delete;
    SkyAreaRecording &operator=(const SkyAreaRecording &) = delete;

private:
    SkyAreaRecord *outer_;
};

// PaintPolyPoints and MoveTo, or into the record being made.
void PaintSkyOutline(const MacPolygon::Vertex *points, size_t count);
void MoveSkyPen(int32_t h, int32_t v);
