// The engine's precession and view matrices, as the chart uses them.
#pragma once

#include "engine/angles.h"
#include "engine/int_trig.h"
#include "engine/precession.h"
#include "engine/vectors.h"

// The shared galactic matrix G (columns: the galactic axes in equatorial components).
inline const Mat3 &GalacticMatrix() { return GetGalacticMatrix(); }
