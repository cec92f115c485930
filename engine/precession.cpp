// Precession, obliquity and rotation matrices.

#include "engine/precession.h"

#include <cmath>

namespace {

constexpr double ARCSEC = 4.84813681109536e-6;
constexpr double MICRO = 1.7453292519943298e-8;  // microdegrees to radians
constexpr double DEG = 0.017453292519943295;

int32_t RoundHalfAway(double x)
{
    return x > 0.0 ? static_cast<int32_t>(x + 0.5) : static_cast<int32_t>(x - 0.5);
}

void ToInt(const double d[9], int16_t out[9])
{
    for (int i = 0; i < 9; ++i)
        out[i] = static_cast<int16_t>(RoundHalfAway(d[i] * 32000.0));
}

double gGalactic[9];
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
            U * (-4680.93 +
                 U * (-1.55 +
                      U * (1999.25 +
                           U * (-51.38 + U * (-249.67 + U * (-39.05 + U * (7.12 + U * (27.87 + U * (5.79 + U * 2.45))))))))) /
                3600.0;
    }
    return RoundHalfAway(e * 1000000.0);
}

void PrecessionMatrixJD(double fromJD, double toJD, double P[9])
{
    double T = (fromJD - 2451545.0) / 36525.0;
    double t = (toJD - fromJD) / 36525.0;
    double w = 2306.2181 + (1.39656 - 0.000139 * T) * T;
    double zeta = (w + ((0.30188 - 0.000344 * T) + 0.017998 * t) * t) * t * ARCSEC;
    double z = (w + ((1.09468 + 0.000066 * T) + 0.018203 * t) * t) * t * ARCSEC;
    double theta = ((2004.3109 + (-0.85330 - 0.000217 * T) * T) + ((-0.42665 - 0.000217 * T) - 0.041833 * t) * t) * t * ARCSEC;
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
}

void PrecessionMatrix(int32_t from, int32_t to, int16_t outInt[9], double outDouble[9])
{
    // Epochs are tenths of a day; the angles are taken from their
    // differences so that equal epochs give the identity exactly.
    double T = (from - static_cast<double>(EPOCH_J2000)) / 365250.0;
    double t = (static_cast<double>(to) - from) / 365250.0;
    double from_jd = 2451545.0 + T * 36525.0;
    double to_jd = from_jd + t * 36525.0;
    PrecessionMatrixJD(from_jd, to_jd, outDouble);
    ToInt(outDouble, outInt);
}

void PrecessionMatrix(int32_t from, int32_t to, CPrecessionMatrix& out)
{
    PrecessionMatrix(from, to, out.m, out.d);
}

void PrecessVector(const CPrecessionMatrix& m, const double v[3], double out[3])
{
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = m.d[3 * i] * v[0] + m.d[3 * i + 1] * v[1] + m.d[3 * i + 2] * v[2];
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

void PrecessVectorInt(const CPrecessionMatrix& m, const int16_t v[3], int16_t out[3])
{
    int16_t r[3];
    for (int i = 0; i < 3; ++i) {
        double s = static_cast<double>(m.m[3 * i]) * v[0] + static_cast<double>(m.m[3 * i + 1]) * v[1] +
                   static_cast<double>(m.m[3 * i + 2]) * v[2];
        r[i] = static_cast<int16_t>(RoundHalfAway(s / 32000.0));
    }
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

void UnprecessVectorInt(const CPrecessionMatrix& m, const int16_t v[3], int16_t out[3])
{
    int16_t r[3];
    for (int i = 0; i < 3; ++i) {
        double s = static_cast<double>(m.m[i]) * v[0] + static_cast<double>(m.m[3 + i]) * v[1] +
                   static_cast<double>(m.m[6 + i]) * v[2];
        r[i] = static_cast<int16_t>(RoundHalfAway(s / 32000.0));
    }
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

void PrecessRaDec(const CPrecessionMatrix& m, int32_t& ra, int32_t& dec)
{
    double a = ra * MICRO, d = dec * MICRO;
    double v[3] = {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
    PrecessVector(m, v, v);
    // Truncated toward zero, as every vector-to-microdegree conversion is.
    double lon = std::atan2(v[1], v[0]);
    double lat = std::atan2(v[2], std::hypot(v[0], v[1]));
    int32_t r = static_cast<int32_t>(lon * 57295779.51308232);
    if (r < 0)
        r += 360000000;
    ra = r;
    dec = static_cast<int32_t>(lat * 57295779.51308232);
}

int32_t EpochFromFlags(int32_t flags, int32_t chartEpoch)
{
    static constexpr int32_t epochs[] = {24880700, 24515450, 24424140, 24332824, 24150210, 24058900,
                                         23967590, 23784970, 23419730, 23054480, 22689330, 20863080};
    if (flags & 0x3)
        return chartEpoch;
    for (int bit = 0; bit < 12; ++bit)
        if (flags & (0x4 << bit))
            return epochs[bit];
    return EPOCH_J2000;
}

void RotationMatrixFromRadians(double lon, double lat, double M[9])
{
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
}

void RotationMatrix(double lon, double lat, int16_t outInt[9], double outDouble[9])
{
    RotationMatrixFromRadians(lon, lat, outDouble);
    ToInt(outDouble, outInt);
    outInt[5] = 0;
}

void RotationMatrixFromMicro(int32_t lon, int32_t lat, int16_t outInt[9], double outDouble[9])
{
    RotationMatrix(lon * MICRO, lat * MICRO, outInt, outDouble);
}

void HorizonViewMatrix(double a, double b, double g, double d, int16_t outInt[9], double M[9])
{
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
    ToInt(M, outInt);
}

void HorizonViewMatrixFromMicro(int32_t azimuth, int32_t altitude, int32_t lst, int32_t latitude,
                                int16_t outInt[9], double outDouble[9])
{
    HorizonViewMatrix(azimuth * MICRO, altitude * MICRO, lst * MICRO, (90000000 - latitude) * MICRO, outInt,
                      outDouble);
}

void EclipticViewMatrix(double a, double b, double g, int16_t outInt[9], double M[9])
{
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
    ToInt(M, outInt);
}

void EclipticViewMatrixFromMicro(int32_t lon, int32_t lat, int32_t obliquity, int16_t outInt[9],
                                 double outDouble[9])
{
    EclipticViewMatrix(lon * MICRO, lat * MICRO, obliquity * MICRO, outInt, outDouble);
}

void SetGalacticMatrix()
{
    const int32_t poleRa = 192850000, poleDec = 27133333;
    const int32_t centreRa = 266425000, centreDec = -29000000;
    double a = -poleRa * MICRO;
    double b = (poleDec - 90000000) * MICRO;
    double* G = gGalactic;
    G[0] = std::cos(b) * std::cos(a);
    G[1] = std::sin(a);
    G[2] = -std::cos(a) * std::sin(b);
    G[3] = -std::cos(b) * std::sin(a);
    G[4] = std::cos(a);
    G[5] = std::sin(b) * std::sin(a);
    G[6] = std::sin(b);
    G[7] = 0.0;
    G[8] = std::cos(b);
    // Separation of the galactic centre from (pole RA, pole Dec - 90).
    double l1 = centreRa * MICRO, b1 = centreDec * MICRO;
    double l2 = poleRa * MICRO, b2 = (poleDec - 90000000) * MICRO;
    double u[3] = {std::cos(b1) * std::cos(l1), std::cos(b1) * std::sin(l1), std::sin(b1)};
    double v[3] = {std::cos(b2) * std::cos(l2), std::cos(b2) * std::sin(l2), std::sin(b2)};
    double chord = std::sqrt((u[0] - v[0]) * (u[0] - v[0]) + (u[1] - v[1]) * (u[1] - v[1]) + (u[2] - v[2]) * (u[2] - v[2]));
    int32_t sepMicro = RoundHalfAway(2.0 * std::asin(chord / 2.0) * 57295779.51308232);
    double theta = -sepMicro * MICRO;
    double ct = std::cos(theta), st = std::sin(theta);
    for (int r = 0; r < 3; ++r) {
        double x = G[3 * r], y = G[3 * r + 1];
        G[3 * r] = x * ct - y * st;
        G[3 * r + 1] = y * ct + x * st;
    }
    gGalacticSet = true;
}

const double* GetGalacticMatrix()
{
    if (!gGalacticSet)
        SetGalacticMatrix();
    return gGalactic;
}

void GalacticViewMatrix(double a, double b, int16_t outInt[9], double outDouble[9])
{
    double M[9];
    RotationMatrixFromRadians(a, b, M);
    const double* G = GetGalacticMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            outDouble[3 * r + c] = G[3 * c] * M[3 * r] + G[3 * c + 1] * M[3 * r + 1] + G[3 * c + 2] * M[3 * r + 2];
    ToInt(outDouble, outInt);
}

void GalacticViewMatrixFromMicro(int32_t lon, int32_t lat, int16_t outInt[9], double outDouble[9])
{
    GalacticViewMatrix(lon * MICRO, lat * MICRO, outInt, outDouble);
}
