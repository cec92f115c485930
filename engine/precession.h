// Precession, obliquity and rotation matrices.
//
// Epochs are Julian dates times 10 in a signed 32-bit integer (tenths of a
// day); J2000.0 is 24515450. Every matrix is kept both as nine doubles and
// as nine 16-bit values scaled by 32000, row-major.
#pragma once

#include <cstdint>

#include "engine/vectors.h"

constexpr int32_t EPOCH_J2000 = 24515450;

// A 3x3 matrix in both forms.
struct CPrecessionMatrix {
    Mat16 m;
    Mat3 d;
};

// Obliquity of the ecliptic of date (Laskar 1986, with a bounded swing
// beyond +-10000 years), microdegrees.
int32_t ObliquityOfDate(double jd);

// IAU 1976 precession from epoch `from` to epoch `to` (tenths of a day):
// v_to = P v_from.
void PrecessionMatrix(int32_t from, int32_t to, Mat16 &outInt, Mat3 &outDouble);
void PrecessionMatrix(int32_t from, int32_t to, CPrecessionMatrix &out);

// The same between two Julian dates given as doubles.
void PrecessionMatrixJD(double fromJD, double toJD, Mat3 &out);

// The matrix times a vector, and (16-bit form) the transposed matrix.
void PrecessVector(const CPrecessionMatrix &m, const Vec3 &v, Vec3 &out);
void PrecessVectorInt(const CPrecessionMatrix &m, const Vec16 &v, Vec16 &out);
void UnprecessVectorInt(const CPrecessionMatrix &m, const Vec16 &v, Vec16 &out);
// Right ascension and declination in microdegrees, precessed in place.
void PrecessRaDec(const CPrecessionMatrix &m, int32_t &ra, int32_t &dec);

// Standard epochs of the precession settings; the lowest set bit decides.
// Bits 0x1 and 0x2 stand for the chart date, passed as chartEpoch (tenths
// of a day; J2000 when the caller has no chart).
int32_t EpochFromFlags(int32_t flags, int32_t chartEpoch = EPOCH_J2000);

// View matrices. Angles in radians unless the name says Micro.
void RotationMatrix(double lon, double lat, Mat16 &outInt, Mat3 &outDouble);
void RotationMatrixFromRadians(double lon, double lat, Mat3 &out);
void RotationMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &outInt, Mat3 &outDouble);
void HorizonViewMatrix(double a, double b, double g, double d, Mat16 &outInt, Mat3 &outDouble);
void HorizonViewMatrixFromMicro(int32_t azimuth, int32_t altitude, int32_t lst, int32_t latitude, Mat16 &outInt,
                                Mat3 &outDouble);
void EclipticViewMatrix(double a, double b, double g, Mat16 &outInt, Mat3 &outDouble);
void EclipticViewMatrixFromMicro(int32_t lon, int32_t lat, int32_t obliquity, Mat16 &outInt, Mat3 &outDouble);

// The shared galactic matrix (north galactic pole at RA 192.85, Dec
// 27.133333 degrees; centre at RA 266.425, Dec -29.0 degrees).
void SetGalacticMatrix();
const Mat3 &GetGalacticMatrix();
// The same matrix under the names other units know it by.
inline const Mat3 &GalacticMatrix() { return GetGalacticMatrix(); }
inline const Mat3 &SetObserverMatrix()
{
    SetGalacticMatrix();
    return GetGalacticMatrix();
}
void GalacticViewMatrix(double a, double b, Mat16 &outInt, Mat3 &outDouble);
void GalacticViewMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &outInt, Mat3 &outDouble);
