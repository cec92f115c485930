// The orbit editor's perspective diagram of one orbit: the grid of the orbital
// reference plane, the orbit with its drop lines and perihelion line, the
// object at its mean anomaly and the Sun's glow, drawn into the current port
// (the Sun at pixel 209, 156).
#pragma once

#include <cstdint>

#include "engine/vectors.h"

struct COrbitDiagram {
    int32_t angle1 = 0, angle2 = 0;  // view angles, tenths of a degree
    double scale = 10;
    double q = 1, e = 0, i = 0, peri = 0, node = 0;  // AU and degrees
    double meanAnomaly = 0;                          // degrees
};

void DrawDiagramGrid(const Mat3 &rotation, double scale);
void DrawOrbitDiagram(const COrbitDiagram &d);
