// Precession, obliquity and rotation matrices.
//
// Epochs are Julian dates times 10 in a signed 32-bit integer (tenths of a
// day); J2000.0 is 24515450. Every matrix is kept both as nine doubles and
// as nine 16-bit values scaled by 32000, row-major.
#pragma once

#include <cstdint>

constexpr int32_t EPOCH_J2000 = 24515450;

// A 3x3 matrix in both forms.
struct CPrecessionMatrix {
    int16_t m[9];
    double d[9];
};

// Obliquity of the ecliptic of date (Laskar 1986, with a bounded swing
// beyond +-10000 years), microdegrees.
int32_t ObliquityOfDate(double jd);

// IAU 1976 precession from epoch `from` to epoch `to` (tenths of a day):
// v_to = P v_from.
void PrecessionMatrix(int32_t from, int32_t to, int16_t outInt[9], double outDouble[9]);
void PrecessionMatrix(int32_t from, int32_t to, CPrecessionMatrix& out);

// The same between two Julian dates given as doubles.
void PrecessionMatrixJD(double fromJD, double toJD, double out[9]);

// The matrix times a vector, and (16-bit form) the transposed matrix.
void PrecessVector(const CPrecessionMatrix& m, const double v[3], double out[3]);
void PrecessVectorInt(const CPrecessionMatrix& m, const int16_t v[3], int16_t out[3]);
void UnprecessVectorInt(const CPrecessionMatrix& m, const int16_t v[3], int16_t out[3]);
// Right ascension and declination in microdegrees, precessed in place.
void PrecessRaDec(const CPrecessionMatrix& m, int32_t& ra, int32_t& dec);

// Standard epochs of the precession settings; the lowest set bit decides.
// Bits 0x1 and 0x2 stand for the chart date, passed as chartEpoch (tenths
// of a day; J2000 when the caller has no chart).
int32_t EpochFromFlags(int32_t flags, int32_t chartEpoch = EPOCH_J2000);

// View matrices. Angles in radians unless the name says Micro.
void RotationMatrix(double lon, double lat, int16_t outInt[9], double outDouble[9]);
void RotationMatrixFromRadians(double lon, double lat, double out[9]);
void RotationMatrixFromMicro(int32_t lon, int32_t lat, int16_t outInt[9], double outDouble[9]);
void HorizonViewMatrix(double a, double b, double g, double d, int16_t outInt[9], double outDouble[9]);
void HorizonViewMatrixFromMicro(int32_t azimuth, int32_t altitude, int32_t lst, int32_t latitude,
                                int16_t outInt[9], double outDouble[9]);
void EclipticViewMatrix(double a, double b, double g, int16_t outInt[9], double outDouble[9]);
void EclipticViewMatrixFromMicro(int32_t lon, int32_t lat, int32_t obliquity, int16_t outInt[9],
                                 double outDouble[9]);

// The shared galactic matrix (north galactic pole at RA 192.85, Dec
// 27.133333 degrees; centre at RA 266.425, Dec -29.0 degrees).
void SetGalacticMatrix();
const double* GetGalacticMatrix();
void GalacticViewMatrix(double a, double b, int16_t outInt[9], double outDouble[9]);
void GalacticViewMatrixFromMicro(int32_t lon, int32_t lat, int16_t outInt[9], double outDouble[9]);
