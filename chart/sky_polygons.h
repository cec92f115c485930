// Filled areas of sky points (constellation regions, figure areas): one
// polygon built on every projection and painted in the current colours. On
// the discs its outline is its visible points, pinned to 16 bits; on the maps
// the outline is kept beside itself across the seam (each point moved by whole
// widths of its own row), closed along the pole's row when it circles a pole,
// and painted with its copies a row width to either side. The area colour of
// these layers fades into a bright natural sky.
#pragma once

#include <vector>

#include "chart/sky_chart.h"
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

// Sets the fore colour to area colour `entry`, blended with the sky colour
// when the natural sky is bright (through working entry 96); false when the
// sky is too bright for areas.
bool SetSkyAreaColour(CSkyChart &c, SInt16 entry, SInt32 printKind);
