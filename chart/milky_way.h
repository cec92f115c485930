// The Milky Way's band: the polygons of the built tables (inner band NDAT
// 721, outer band 731), filled into the background and outlined as a layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/sky_chart.h"
#include "engine/vectors.h"

// A band table's polygons; a polygon that runs past the table ends it.
std::vector<std::vector<Vec16>> ParseMilkyWayPolygons(const uint8_t *bytes, size_t size);

// The part of a polygon of unit vectors on the visible side of the plane
// through the sphere's centre with normal `centre`; where it leaves and
// re-enters that side the limb is followed in steps of at most 3 degrees,
// so no chord crosses the sky.
std::vector<Vec3> ClipPolygonToHemisphere(const std::vector<Vec3> &polygon, const Vec3 &centre);
// The same into `out` (its storage kept; not `polygon` itself).
void ClipPolygonToHemisphere(const std::vector<Vec3> &polygon, const Vec3 &centre, std::vector<Vec3> &out);

// A polygon of sky points painted in the current colours: on the discs
// clipped at the visible hemisphere (the equal-area disc shows the whole
// sphere); on the maps through the sky polygon, which keeps it beside itself
// across the seam.
void PaintSkyAreaPolygon(CSkyChart &c, const std::vector<Vec16> &polygon);
