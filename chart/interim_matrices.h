// Interim view and precession matrices for the chart, in the chart's matrix types,
// kept in their own namespace until the engine's precession unit lands on main.
// Delete this file and its .cpp then; callers keep the same names.
#pragma once

#include <cstdint>

#include "engine/angles.h"
#include "engine/int_trig.h"
#include "engine/vectors.h"

namespace interim {

int32_t ObliquityOfDate(double jd);
void PrecessionMatrix(int32_t from, int32_t to, Mat16 &m16, Mat3 &m);
void RotationMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &m16, Mat3 &m);
void HorizonViewMatrixFromMicro(int32_t azm, int32_t alt, int32_t lst, int32_t lat, Mat16 &m16, Mat3 &m);
void EclipticViewMatrixFromMicro(int32_t lon, int32_t lat, int32_t obliquity, Mat16 &m16, Mat3 &m);
void SetGalacticMatrix();
const Mat3 &GalacticMatrix();
void GalacticViewMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &m16, Mat3 &m);

}  // namespace interim
