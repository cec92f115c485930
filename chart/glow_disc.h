// Soft glows written straight into the chart's offscreen pixels: a disc that
// fades from a colour to the sky colour, drawn as sparse dotted circles so that
// a wide halo stays cheap.
#pragma once

#include <cstdint>

#include "chart/sky_chart.h"

// The ramp of 257 colours from the centre colour (entry 0) to the edge colour
// (entry 256); gamma above 0.5 is linear, lower values bend the ramp.
void BuildGlowRamp(const RGBColor &edge, const RGBColor &centre, double gamma);
RGBColor GlowRampColor(int i);
uint32_t GlowRampPixel(int i);
// A glow from radius r0 out to r1 around (h, v) in the colour, fading to the
// chart's sky colour. Only the inner 2-pixel disc unless the chart draws
// direct colour pixels on the screen.
void DrawGlowDisc(CSkyChart &c, int32_t h, int32_t v, int32_t r0, int32_t r1, const RGBColor &colour, double gamma);
// True when a render may write 32-bit pixels into the chart's offscreen: a
// screen render (not printing or exporting) into a direct-colour world.
bool ChartDrawsDirectPixels(const CSkyChart &c);
