// Interim numeric base for the chart: the few angle, vector and matrix routines the
// chart math needs, kept in their own namespace until the engine's numeric units
// land on main. Delete this file and its .cpp then; callers use the same names.
#pragma once

#include <array>
#include <cstdint>

using Vec16 = std::array<int16_t, 3>;  // 16-bit unit vector, length 32000
using Vec3 = std::array<double, 3>;    // double unit vector
using Mat16 = std::array<std::array<int16_t, 3>, 3>;
using Mat3 = std::array<std::array<double, 3>, 3>;

namespace interim {

constexpr int32_t VECTOR_SCALE = 32000;

int32_t RoundToLong(double x);
int32_t PinLong(int32_t v, int32_t lo, int32_t hi);
int16_t PinShort(int16_t v, int16_t lo, int16_t hi);
uint16_t IntSqrt(int32_t n);
int32_t IntHypot2(int32_t x, int32_t y);
double Hypot2(double x, double y);
double Hypot3(double x, double y, double z);
double SinMicro(int32_t a);
double CosMicro(int32_t a);
double SinDegrees(double d);
int32_t IntSinMilli(int32_t a);
int32_t IntCosMilli(int32_t a);
int32_t IntAtanRatio(int32_t r);
int32_t IntAtan2Milli(int32_t x, int32_t y);
int32_t NormalizeMicro360(int32_t &a);
int32_t NormalizeMicro180(int32_t &a);
Vec16 IntVectorFromMilli(int32_t lon, int32_t lat);
void IntVectorToMilli(const Vec16 &v, int32_t &lon, int32_t &lat);
Vec3 VectorFromRadians(double lon, double lat);
Vec3 VectorFromMicro(int32_t lon, int32_t lat);
void VectorToRadians(const Vec3 &v, double &lon, double &lat);
void VectorToMicro(const Vec3 &v, int32_t &lon, int32_t &lat);
Vec16 VectorToIntVector(const Vec3 &v);
double MakeUnitVector(double x, double y, double z, Vec3 &out);
void IntMatrixMultiply(const Mat16 &a, const Mat16 &b, Mat16 &p);
void MatrixMultiply(const Mat3 &a, const Mat3 &b, Mat3 &p);
Vec3 MatrixApply(const Mat3 &m, const Vec3 &v);
Vec3 MatrixTransposeApply(const Mat3 &m, const Vec3 &v);
Vec16 IntMatrixApply(const Mat16 &m, const Vec16 &v);
Vec16 IntMatrixTransposeApply(const Mat16 &m, const Vec16 &v);
int32_t SeparationMicro(int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2);
// 8-byte packed catalogue vector: three i16 and a refinement word.
Vec3 UnpackVector8(const int16_t raw[3], uint16_t refinement);

// Precession, obliquity and view matrices.
int32_t ObliquityOfDate(double jd);
void PrecessionMatrix(int32_t from, int32_t to, Mat16 &m16, Mat3 &m);
void RotationMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &m16, Mat3 &m);
void HorizonViewMatrixFromMicro(int32_t azm, int32_t alt, int32_t lst, int32_t lat, Mat16 &m16, Mat3 &m);
void EclipticViewMatrixFromMicro(int32_t lon, int32_t lat, int32_t obliquity, Mat16 &m16, Mat3 &m);
void SetGalacticMatrix();
const Mat3 &GalacticMatrix();
void GalacticViewMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &m16, Mat3 &m);

}  // namespace interim
