// Precession, obliquity and rotation matrices.

#include "engine/precession.h"

#include <cmath>

#include "engine/angles.h"

namespace {

constexpr double ARCSEC = 4.84813681109536e-6;
constexpr double MICRO = 1.7453292519943298e-8;  // microdegrees to radians
constexpr double DEG = 0.017453292519943295;

// Flat row-major scratch to the two matrix forms.
void Store(const double d[9], Mat16 &outInt, Mat3 &outDouble)
{
    for (int i = 0; i < 9; ++i) {
        outDouble[i / 3][i % 3] = d[i];
        outInt[i / 3][i % 3] = static_cast<int16_t>(RoundToLong(d[i] * 32000.0));
    }
}

void StoreDouble(const double d[9], Mat3 &out)
{
    for (int i = 0; i < 9; ++i) out[i / 3][i % 3] = d[i];
}

Mat3 gGalactic;
bool gGalacticSet = false;

}  // namespace

int32_t ObliquityOfDate(double jd)
{
    double U = (jd - 2451545.0) / 3652500.0;
    double e;
    if (U > 1.0) {
        e = 22.61148 + 0.81195 * (1.0 - std::cos((U - 1.0) * 1.6061312134917143));
    } else if (U < -1.0) {
        e = 24.23284 - 0.81195 * (1.0 - std::cos((U + 1.0) * 1.6061312134917143));
    } else {
        e = 23.439291 +
            U *
                (-4680.93 +
                 U * (-1.55 +
                      U * (1999.25 +
                           U * (-51.38 +
                                U * (-249.67 + U * (-39.05 + U * (7.12 + U * (27.87 + U * (5.79 + U * 2.45))))))))) /
                3600.0;
    }
    return RoundToLong(e * 1000000.0);
}

void PrecessionMatrixJD(double fromJD, double toJD, Mat3 &out)
{
    double P[9];
    double T = (fromJD - 2451545.0) / 36525.0;
    double t = (toJD - fromJD) / 36525.0;
    double w = 2306.2181 + (1.39656 - 0.000139 * T) * T;
    double zeta = (w + ((0.30188 - 0.000344 * T) + 0.017998 * t) * t) * t * ARCSEC;
    double z = (w + ((1.09468 + 0.000066 * T) + 0.018203 * t) * t) * t * ARCSEC;
    double theta =
        ((2004.3109 + (-0.85330 - 0.000217 * T) * T) + ((-0.42665 - 0.000217 * T) - 0.041833 * t) * t) * t * ARCSEC;
    double cz = std::cos(zeta), sz = std::sin(zeta);
    double cZ = std::cos(z), sZ = std::sin(z);
    double ct = std::cos(theta), st = std::sin(theta);
    P[0] = cz * ct * cZ - sz * sZ;
    P[1] = -sz * ct * cZ - cz * sZ;
    P[2] = -st * cZ;
    P[3] = cz * ct * sZ + sz * cZ;
    P[4] = -sz * ct * sZ + cz * cZ;
    P[5] = -st * sZ;
    P[6] = cz * st;
    P[7] = -sz * st;
    P[8] = ct;
    StoreDouble(P, out);
}

void PrecessionMatrix(int32_t from, int32_t to, Mat16 &outInt, Mat3 &outDouble)
{
    // Epochs are tenths of a day; the angles are taken from their
    // differences so that equal epochs give the identity exactly.
    double T = (from - static_cast<double>(EPOCH_J2000)) / 365250.0;
    double t = (static_cast<double>(to) - from) / 365250.0;
    double from_jd = 2451545.0 + T * 36525.0;
    double to_jd = from_jd + t * 36525.0;
    PrecessionMatrixJD(from_jd, to_jd, outDouble);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) outInt[i][j] = static_cast<int16_t>(RoundToLong(outDouble[i][j] * 32000.0));
}

void PrecessionMatrix(int32_t from, int32_t to, CPrecessionMatrix &out) { PrecessionMatrix(from, to, out.m, out.d); }

void PrecessVector(const CPrecessionMatrix &m, const Vec3 &v, Vec3 &out) { out = MatrixApply(m.d, v); }

void PrecessVectorInt(const CPrecessionMatrix &m, const Vec16 &v, Vec16 &out) { out = IntMatrixApply(m.m, v); }

void UnprecessVectorInt(const CPrecessionMatrix &m, const Vec16 &v, Vec16 &out)
{
    out = IntMatrixTransposeApply(m.m, v);
}

void PrecessRaDec(const CPrecessionMatrix &m, int32_t &ra, int32_t &dec)
{
    Vec3 v = MatrixApply(m.d, VectorFromMicro(ra, dec));
    VectorToMicro(v, ra, dec);
}

int32_t EpochFromFlags(int32_t flags, int32_t chartEpoch)
{
    static constexpr int32_t epochs[] = {24880700, 24515450, 24424140, 24332824, 24150210, 24058900,
                                         23967590, 23784970, 23419730, 23054480, 22689330, 20863080};
    if (flags & 0x3) return chartEpoch;
    for (int bit = 0; bit < 12; ++bit)
        if (flags & (0x4 << bit)) return epochs[bit];
    return EPOCH_J2000;
}

void RotationMatrixFromRadians(double lon, double lat, Mat3 &out)
{
    double M[9];
    double cl = std::cos(lon), sl = std::sin(lon), cp = std::cos(lat), sp = std::sin(lat);
    M[0] = cp * cl;
    M[1] = cp * sl;
    M[2] = sp;
    M[3] = -sl;
    M[4] = cl;
    M[5] = 0.0;
    M[6] = -sp * cl;
    M[7] = -sp * sl;
    M[8] = cp;
    StoreDouble(M, out);
}

void RotationMatrix(double lon, double lat, Mat16 &outInt, Mat3 &outDouble)
{
    RotationMatrixFromRadians(lon, lat, outDouble);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) outInt[i][j] = static_cast<int16_t>(RoundToLong(outDouble[i][j] * 32000.0));
    outInt[1][2] = 0;
}

void RotationMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &outInt, Mat3 &outDouble)
{
    RotationMatrix(lon * MICRO, lat * MICRO, outInt, outDouble);
}

void HorizonViewMatrix(double a, double b, double g, double d, Mat16 &outInt, Mat3 &outDouble)
{
    double M[9];
    double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    double cg = std::cos(g), sg = std::sin(g), cd = std::cos(d), sd = std::sin(d);
    double A = cd * cg * ca - sg * sa;
    double B = cg * sa + cd * sg * ca;
    M[0] = sd * cg * sb + A * cb;
    M[1] = sd * sg * sb + B * cb;
    M[2] = cd * sb - sd * ca * cb;
    M[3] = -sg * ca - cd * cg * sa;
    M[4] = cg * ca - cd * sg * sa;
    M[5] = sd * sa;
    M[6] = sd * cg * cb - A * sb;
    M[7] = sd * sg * cb - B * sb;
    M[8] = cd * cb + sd * ca * sb;
    Store(M, outInt, outDouble);
}

void HorizonViewMatrixFromMicro(int32_t azimuth, int32_t altitude, int32_t lst, int32_t latitude, Mat16 &outInt,
                                Mat3 &outDouble)
{
    HorizonViewMatrix(azimuth * MICRO, altitude * MICRO, lst * MICRO, (90000000 - latitude) * MICRO, outInt, outDouble);
}

void EclipticViewMatrix(double a, double b, double g, Mat16 &outInt, Mat3 &outDouble)
{
    double M[9];
    double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    double cg = std::cos(g), sg = std::sin(g);
    M[0] = cb * ca;
    M[1] = cb * sa * cg - sb * sg;
    M[2] = sb * cg + cb * sa * sg;
    M[3] = -sa;
    M[4] = ca * cg;
    M[5] = ca * sg;
    M[6] = -sb * ca;
    M[7] = -sa * sb * cg - cb * sg;
    M[8] = cb * cg - sa * sb * sg;
    Store(M, outInt, outDouble);
}

void EclipticViewMatrixFromMicro(int32_t lon, int32_t lat, int32_t obliquity, Mat16 &outInt, Mat3 &outDouble)
{
    EclipticViewMatrix(lon * MICRO, lat * MICRO, obliquity * MICRO, outInt, outDouble);
}

void SetGalacticMatrix()
{
    const int32_t poleRa = 192850000, poleDec = 27133333;
    const int32_t centreRa = 266425000, centreDec = -29000000;
    double a = -poleRa * MICRO;
    double b = (poleDec - 90000000) * MICRO;
    Mat3 &G = gGalactic;
    G[0] = {std::cos(b) * std::cos(a), std::sin(a), -std::cos(a) * std::sin(b)};
    G[1] = {-std::cos(b) * std::sin(a), std::cos(a), std::sin(b) * std::sin(a)};
    G[2] = {std::sin(b), 0.0, std::cos(b)};
    double theta = -SeparationMicro(centreRa, centreDec, poleRa, poleDec - 90000000) * MICRO;
    double ct = std::cos(theta), st = std::sin(theta);
    for (auto &row : G) {
        double x = row[0], y = row[1];
        row[0] = x * ct - y * st;
        row[1] = y * ct + x * st;
    }
    gGalacticSet = true;
}

const Mat3 &GetGalacticMatrix()
{
    if (!gGalacticSet) SetGalacticMatrix();
    return gGalactic;
}

void GalacticViewMatrix(double a, double b, Mat16 &outInt, Mat3 &outDouble)
{
    Mat3 M;
    RotationMatrixFromRadians(a, b, M);
    const Mat3 &G = GetGalacticMatrix();
    for (int r = 0; r < 3; ++r) outDouble[r] = MatrixApply(G, M[r]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) outInt[i][j] = static_cast<int16_t>(RoundToLong(outDouble[i][j] * 32000.0));
}

void GalacticViewMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &outInt, Mat3 &outDouble)
{
    GalacticViewMatrix(lon * MICRO, lat * MICRO, outInt, outDouble);
}
