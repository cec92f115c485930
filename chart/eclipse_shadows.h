// The shadows that make eclipses visible on a chart: the Earth's umbra and
// penumbra around the Moon with the Moon's shading in a lunar eclipse, and the
// Moon's shadow on the Earth seen from the Moon.
#pragma once

#include <cstdint>

#include "chart/sky_chart.h"

// Umbra and penumbra radii in pixels at the shadowed body's distance (AU):
// radius of the body casting the shadow in km.
void ShadowRadii(const CSkyChart &c, double casterKm, double distance, int32_t &umbra, int32_t &penumbra);
void DrawEarthShadow(CSkyChart &c, int32_t h, int32_t v, int32_t r);
void DrawLunarEclipse(CSkyChart &c, int32_t h, int32_t v, int32_t r);
void DrawMoonShadowOnEarth(CSkyChart &c);
// Paints, as one polygon in the current pen, the part common to discs A and B
// (flag > 0) or disc A less disc B (flag <= 0); d is the distance between the
// centres. Discs apart, one inside the other and coincident centres all give
// the right region.
void PaintCircleLens(int32_t d, int32_t hA, int32_t vA, int32_t rA, int32_t hB, int32_t vB, int32_t rB, int flag);
