// Interim numeric base for the chart (see interim_numeric.h).
#include "chart/interim_numeric.h"

#include <cmath>

namespace interim {

namespace {

constexpr double kMicroToRad = 1.7453292519943298e-8;
constexpr double kRadToMicro = 57295779.51308232;
constexpr double kPi = 3.14159265358979323846;

struct Tables {
    std::array<uint16_t, 902> sine{};
    std::array<uint16_t, 1002> atan{};
    Tables()
    {
        for (int i = 0; i <= 900; ++i)
            sine[i] = uint16_t(std::lround(32000.0 * std::sin(i * 0.1 * kPi / 180.0)));
        sine[901] = 32000;
        for (int j = 0; j <= 1000; ++j)
            atan[j] = uint16_t(std::lround(1000.0 * std::atan(j / 1000.0) * 180.0 / kPi));
        atan[1001] = 45000;
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

Mat3 galactic{};

void ToInt(const Mat3 &m, Mat16 &m16)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m16[i][j] = int16_t(RoundToLong(m[i][j] * 32000.0));
}

}  // namespace

int32_t RoundToLong(double x)
{
    return x > 0 ? int32_t(x + 0.5) : int32_t(x - 0.5);
}

int32_t PinLong(int32_t v, int32_t lo, int32_t hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

int16_t PinShort(int16_t v, int16_t lo, int16_t hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

uint16_t IntSqrt(int32_t n)
{
    if (n < 1) return 0;
    uint32_t u = uint32_t(n);
    int b = 31;
    while (!(u & (1u << b))) --b;
    int k = b >> 1;
    uint32_t root = 1u << k;
    int64_t rest = int64_t(u) - (int64_t(1) << (2 * k));
    for (int i = k - 1; i >= 0 && rest > 0; --i) {
        int64_t trial = int64_t(((root * 2) | (1u << i))) << i;
        if (rest - trial >= 0) {
            root |= 1u << i;
            rest -= trial;
        }
    }
    return uint16_t(root);
}

int32_t IntHypot2(int32_t x, int32_t y)
{
    return IntSqrt(x * x + y * y);
}

double Hypot2(double x, double y) { return std::sqrt(x * x + y * y); }
double Hypot3(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
double SinMicro(int32_t a) { return std::sin(a * kMicroToRad); }
double CosMicro(int32_t a) { return std::cos(a * kMicroToRad); }
double SinDegrees(double d) { return std::sin(d * kPi / 180.0); }

int32_t IntSinMilli(int32_t a)
{
    int32_t s = 1;
    if (a < 0) {
        a = -a;
        s = -1;
    }
    if (a > 360000) a -= ((a - 1) / 360000) * 360000;
    if (a > 180000) {
        a -= 180000;
        s = -s;
    }
    if (a > 90000) a = 180000 - a;
    const auto &T = tables().sine;
    int32_t i = a / 100, r = a % 100;
    return s * (T[i] + ((T[i + 1] - T[i]) * r + 50) / 100);
}

int32_t IntCosMilli(int32_t a) { return IntSinMilli(a + 90000); }

int32_t IntAtanRatio(int32_t r)
{
    int32_t s = r < 0 ? -1 : 1;
    r = r < 0 ? -r : r;
    const auto &A = tables().atan;
    if (r <= 32000) {
        int32_t i = r >> 5, f = r & 31;
        return s * (A[i] + (((A[i + 1] - A[i]) * f + 16) >> 5));
    }
    int32_t q = (r / 2 + 1024000000) / r;
    int32_t i = q >> 5, f = q & 31;
    return s * (90000 - (A[i] + (((A[i + 1] - A[i]) * f + 16) >> 5)));
}

int32_t IntAtan2Milli(int32_t x, int32_t y)
{
    if (x == 0) return y < 0 ? -90000 : (y > 0 ? 90000 : 0);
    int64_t r = (int64_t(y) * 32000) / x;
    if (r < 0) r = -r;
    if (r > 2000000000) r = 2000000000;
    int32_t angle = IntAtanRatio(int32_t(r));
    if (x < 0) angle = 180000 - angle;
    if (y < 0) angle = -angle;
    return angle;
}

int32_t NormalizeMicro360(int32_t &a)
{
    while (a >= 360000000) a -= 360000000;
    while (a < 0) a += 360000000;
    return a;
}

int32_t NormalizeMicro180(int32_t &a)
{
    a = NormalizeMicro360(a);
    if (a > 180000000) a -= 360000000;
    return a;
}

static int32_t MulScaled32000(int32_t a, int32_t b)
{
    int32_t p = a * b;
    return p > 0 ? (p + 16000) / 32000 : (p - 16000) / 32000;
}

Vec16 IntVectorFromMilli(int32_t lon, int32_t lat)
{
    int32_t cl = IntCosMilli(lat);
    return {int16_t(MulScaled32000(cl, IntCosMilli(lon))), int16_t(MulScaled32000(cl, IntSinMilli(lon))),
            int16_t(IntSinMilli(lat))};
}

void IntVectorToMilli(const Vec16 &v, int32_t &lon, int32_t &lat)
{
    lat = IntAtan2Milli(IntHypot2(v[0], v[1]), v[2]);
    lon = IntAtan2Milli(v[0], v[1]);
    if (lon < 0) lon += 360000;
}

Vec3 VectorFromRadians(double lon, double lat)
{
    double c = std::cos(lat);
    return {c * std::cos(lon), c * std::sin(lon), std::sin(lat)};
}

Vec3 VectorFromMicro(int32_t lon, int32_t lat)
{
    return VectorFromRadians(lon * kMicroToRad, lat * kMicroToRad);
}

void VectorToRadians(const Vec3 &v, double &lon, double &lat)
{
    lat = std::atan2(v[2], std::sqrt(v[0] * v[0] + v[1] * v[1]));
    lon = std::atan2(v[1], v[0]);
    if (lon < 0) lon += 2 * kPi;
    if (lon >= 2 * kPi) lon -= 2 * kPi;
}

void VectorToMicro(const Vec3 &v, int32_t &lon, int32_t &lat)
{
    double l, b;
    VectorToRadians(v, l, b);
    lon = int32_t(l * kRadToMicro);
    if (lon >= 360000000) lon -= 360000000;
    lat = int32_t(b * kRadToMicro);
}

Vec16 VectorToIntVector(const Vec3 &v)
{
    return {int16_t(RoundToLong(v[0] * 32000.0)), int16_t(RoundToLong(v[1] * 32000.0)),
            int16_t(RoundToLong(v[2] * 32000.0))};
}

double MakeUnitVector(double x, double y, double z, Vec3 &out)
{
    double l = Hypot3(x, y, z);
    if (!(l > 0)) {
        out = {1, 0, 0};
        return l;
    }
    out = {x / l, y / l, z / l};
    return l;
}

void IntMatrixMultiply(const Mat16 &a, const Mat16 &b, Mat16 &p)
{
    Mat16 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            int32_t s = 0;
            for (int k = 0; k < 3; ++k) s += a[i][k] * b[k][j];
            r[i][j] = int16_t(RoundToLong(s / 32000.0));
        }
    p = r;
}

void MatrixMultiply(const Mat3 &a, const Mat3 &b, Mat3 &p)
{
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += a[i][k] * b[k][j];
            r[i][j] = s;
        }
    p = r;
}

Vec3 MatrixApply(const Mat3 &m, const Vec3 &v)
{
    Vec3 o;
    for (int i = 0; i < 3; ++i) o[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return o;
}

Vec3 MatrixTransposeApply(const Mat3 &m, const Vec3 &v)
{
    Vec3 o;
    for (int i = 0; i < 3; ++i) o[i] = m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2];
    return o;
}

Vec16 IntMatrixApply(const Mat16 &m, const Vec16 &v)
{
    Vec16 o;
    for (int i = 0; i < 3; ++i)
        o[i] = int16_t(RoundToLong((m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2]) / 32000.0));
    return o;
}

Vec16 IntMatrixTransposeApply(const Mat16 &m, const Vec16 &v)
{
    Vec16 o;
    for (int i = 0; i < 3; ++i)
        o[i] = int16_t(RoundToLong((m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2]) / 32000.0));
    return o;
}

int32_t SeparationMicro(int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2)
{
    Vec3 a = VectorFromMicro(lon1, lat1), b = VectorFromMicro(lon2, lat2);
    double k = Hypot3(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    return RoundToLong(2 * std::asin(k / 2) * kRadToMicro);
}

Vec3 UnpackVector8(const int16_t raw[3], uint16_t refinement)
{
    double c[3];
    for (int i = 0; i < 3; ++i) {
        double f = ((refinement >> (5 * i)) & 31) / 32.0;
        if (raw[i] > 0) c[i] = raw[i] + f;
        else if (raw[i] < 0) c[i] = raw[i] - f;
        else c[i] = (refinement & 0x8000) ? -f : f;
    }
    Vec3 out;
    MakeUnitVector(c[0], c[1], c[2], out);
    return out;
}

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
