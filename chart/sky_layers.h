// The sky layers of a chart, in one table in the order of the render. A row
// names the layer bits that switch it and what else it needs, the pass and
// coordinate set it draws in, its draw, its labels and its lister of the
// objects near the identify point. The render walks the table pass by pass;
// identify walks the same rows in their pick order.
#pragma once

#include <cstdint>
#include <span>

#include "chart/sky_chart.h"

enum class SkyLayerPass : uint8_t {
    Background,  // over the sky's colour, under everything; the horizon's background follows
    Sky,         // the layers proper, then their labels
    Overlay,     // after the layers: trails, the surface's grids and points over them, the solar system
};

struct CSkyLayer {
    const char *name = "";
    SkyLayerPass pass = SkyLayerPass::Sky;
    // The layer bits (options offset 0), any one of which switches the row
    // on; 0 when no bit is needed.
    uint32_t bits = 0;
    // What else the draw and the lister need; null for nothing more.
    bool (*shown)(const CSkyChart &c, uint32_t layers) = nullptr;
    // The coordinate set selected before the row draws or lists: J2000, or
    // the chart's epoch.
    bool j2000 = false;
    void (*draw)(CSkyChart &c) = nullptr;
    // Labels are drawn after every draw of the pass, with the labels bit and
    // the row's bits set (not `shown`) and when `labelled` says so.
    bool (*labelled)(const CSkyChart &c, uint32_t layers) = nullptr;
    void (*labels)(CSkyChart &c) = nullptr;
    // Identify: rows in the chart's epoch offer their objects before those in
    // J2000 (the identify point is turned once between them), each set by
    // increasing pick order. Of two candidates at one distance the first
    // offered stays first.
    int8_t pickOrder = 0;
    void (*list)(CSkyChart &c, bool click) = nullptr;
};

// Every row, in the order of the render.
std::span<const CSkyLayer> SkyLayers();
// Whether a row's bits and `shown` let it draw and list.
bool SkyLayerShown(const CSkyLayer &row, const CSkyChart &c, uint32_t layers);
// Draws the rows of one pass that are shown, in order, then their labels.
void DrawSkyLayerPass(CSkyChart &c, SkyLayerPass pass);
// Clears the identify candidates and has every shown row offer its objects
// near the chart's click vector (chart epoch; it is left in J2000). A click
// also lists what only a click names (the constellation, group members).
void ListSkyLayerObjects(CSkyChart &c, bool click);
