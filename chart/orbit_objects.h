// The orbit table on a chart: comets with their comae and tails, asteroids,
// asteroid-group members, Earth satellites and spacecraft; the orbits of
// comets and asteroids as polylines; their identify candidates.
#pragma once

#include <cstdint>

#include "chart/sky_chart.h"

// The orbit-object pass of the solar-system layer.
void DrawOrbitObjects(CSkyChart &c);
// Head, tail or symbol of comet record i at (h, v): the tail's length in
// pixels, 2 when drawn as a symbol, 0 when nothing was drawn.
int32_t DrawComet(CSkyChart &c, int i, int32_t h, int32_t v);
// A comet's coma of radius R at (h, v) and its tail to (fh, fv), spread in
// tenths of a degree, brightening what lies below (also the tail preview of
// the display options dialog).
void DrawCometHeadAndTail(int32_t h, int32_t v, int32_t fh, int32_t fv, int32_t R, int32_t spread);
void DrawOrbitPaths(CSkyChart &c);
void DrawAsteroidGroupMembers(CSkyChart &c, int record);
void ListGroupMembersNearPoint(CSkyChart &c);
void ListOrbitObjectsOnScreen(CSkyChart &c);
