// Interim view and precession matrices (see interim_matrices.h).
#include "chart/interim_matrices.h"

#include <cmath>

namespace interim {

namespace {

constexpr double kMicroToRad = 1.7453292519943298e-8;
constexpr double kRadToMicro = 57295779.51308232;
constexpr double kPi = 3.14159265358979323846;

Mat3 galactic{};

void ToInt(const Mat3 &m, Mat16 &m16)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m16[i][j] = int16_t(RoundToLong(m[i][j] * 32000.0));
}

}  // namespace

int32_t ObliquityOfDate(double jd)
{
    double U = (jd - 2451545.0) / 3652500.0, e;
    if (U > 1) e = 22.61148 + 0.81195 * (1 - std::cos((U - 1) * 1.6061312134917143));
    else if (U < -1) e = 24.23284 - 0.81195 * (1 - std::cos((U + 1) * 1.6061312134917143));
    else
        e = 23.439291 +
            U * (-4680.93 +
                 U * (-1.55 + U * (1999.25 + U * (-51.38 + U * (-249.67 + U * (-39.05 + U * (7.12 + U * (27.87 + U * (5.79 + U * 2.45))))))))) /
                3600.0;
    return RoundToLong(e * 1000000.0);
}

void PrecessionMatrix(int32_t from, int32_t to, Mat16 &m16, Mat3 &P)
{
    double T = (from - 24515450) / 365250.0, t = (to - from) / 365250.0;
    double as = kPi / 180.0 / 3600.0;
    double zeta = ((2306.2181 + 1.39656 * T - 0.000139 * T * T) * t + (0.30188 - 0.000344 * T) * t * t + 0.017998 * t * t * t) * as;
    double z = ((2306.2181 + 1.39656 * T - 0.000139 * T * T) * t + (1.09468 + 0.000066 * T) * t * t + 0.018203 * t * t * t) * as;
    double th = ((2004.3109 - 0.85330 * T - 0.000217 * T * T) * t - (0.42665 + 0.000217 * T) * t * t - 0.041833 * t * t * t) * as;
    double cz = std::cos(zeta), sz = std::sin(zeta), cZ = std::cos(z), sZ = std::sin(z), ct = std::cos(th), st = std::sin(th);
    P = {{{cz * ct * cZ - sz * sZ, -sz * ct * cZ - cz * sZ, -st * cZ},
          {cz * ct * sZ + sz * cZ, -sz * ct * sZ + cz * cZ, -st * sZ},
          {cz * st, -sz * st, ct}}};
    ToInt(P, m16);
}

static void RotationMatrix(double l, double p, Mat3 &m)
{
    m = {{{std::cos(p) * std::cos(l), std::cos(p) * std::sin(l), std::sin(p)},
          {-std::sin(l), std::cos(l), 0},
          {-std::sin(p) * std::cos(l), -std::sin(p) * std::sin(l), std::cos(p)}}};
}

void RotationMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &m16, Mat3 &m)
{
    RotationMatrix(lon * kMicroToRad, lat * kMicroToRad, m);
    ToInt(m, m16);
    m16[1][2] = 0;
}

void HorizonViewMatrixFromMicro(int32_t azm, int32_t alt, int32_t lst, int32_t lat, Mat16 &m16, Mat3 &m)
{
    double a = azm * kMicroToRad, b = alt * kMicroToRad, g = lst * kMicroToRad, d = (90000000 - lat) * kMicroToRad;
    double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    double cg = std::cos(g), sg = std::sin(g), cd = std::cos(d), sd = std::sin(d);
    double A = cd * cg * ca - sg * sa, B = cg * sa + cd * sg * ca;
    m = {{{sd * cg * sb + A * cb, sd * sg * sb + B * cb, cd * sb - sd * ca * cb},
          {-sg * ca - cd * cg * sa, cg * ca - cd * sg * sa, sd * sa},
          {sd * cg * cb - A * sb, sd * sg * cb - B * sb, cd * cb + sd * ca * sb}}};
    ToInt(m, m16);
}

void EclipticViewMatrixFromMicro(int32_t lon, int32_t lat, int32_t obliquity, Mat16 &m16, Mat3 &m)
{
    double a = lon * kMicroToRad, b = lat * kMicroToRad, g = obliquity * kMicroToRad;
    double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cg = std::cos(g), sg = std::sin(g);
    m = {{{cb * ca, cb * sa * cg - sb * sg, sb * cg + cb * sa * sg},
          {-sa, ca * cg, ca * sg},
          {-sb * ca, -sa * sb * cg - cb * sg, cb * cg - sa * sb * sg}}};
    ToInt(m, m16);
}

void SetGalacticMatrix()
{
    const int32_t poleRa = 192850000, poleDec = 27133333, cenRa = 266425000, cenDec = -29000000;
    double al = -poleRa * kMicroToRad, be = (poleDec - 90000000) * kMicroToRad;
    Mat3 g = {{{std::cos(be) * std::cos(al), std::sin(al), -std::cos(al) * std::sin(be)},
               {-std::cos(be) * std::sin(al), std::cos(al), std::sin(be) * std::sin(al)},
               {std::sin(be), 0, std::cos(be)}}};
    double th = -SeparationMicro(cenRa, cenDec, poleRa, poleDec - 90000000) * kMicroToRad;
    for (auto &row : g) {
        double x = row[0], y = row[1];
        row[0] = x * std::cos(th) - y * std::sin(th);
        row[1] = y * std::cos(th) + x * std::sin(th);
    }
    galactic = g;
}

const Mat3 &GalacticMatrix() { return galactic; }

void GalacticViewMatrixFromMicro(int32_t lon, int32_t lat, Mat16 &m16, Mat3 &m)
{
    Mat3 r;
    RotationMatrix(lon * kMicroToRad, lat * kMicroToRad, r);
    for (int i = 0; i < 3; ++i) m[i] = MatrixApply(galactic, r[i]);
    ToInt(m, m16);
}

}  // namespace interim
