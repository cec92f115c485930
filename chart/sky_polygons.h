// Filled areas of sky points (constellation regions, figure areas): one
// polygon built through the chart's polygon primitives on every projection
// and painted in the current colours, with its copy across the seam of the
// maps. The area colour of these layers fades into a bright natural sky.
#pragma once

#include <vector>

#include "chart/sky_chart.h"

class SkyPolygon {
public:
    explicit SkyPolygon(CSkyChart &c);
    ~SkyPolygon();
    void Add(const Vec16 &v);
    // Paints when, on 180 and 270, more than `minVisible` - 1 points were visible.
    void Paint(int minVisible);
    int Visible() const { return visible_; }

private:
    CSkyChart &c_;
    void *poly_ = nullptr;
    int visible_ = 0;
    int points_ = 0;
    int wraps_ = 0;
    std::vector<Vec16> kept_;  // the 450 map repaints its copy from the points
};

// Sets the fore colour to area colour `entry`, blended with the sky colour
// when the natural sky is bright (through working entry 96); false when the
// sky is too bright for areas.
bool SetSkyAreaColour(CSkyChart &c, SInt16 entry, SInt32 printKind);
