// Moon and planetary moons.

#include "engine/moon.h"

#include <cmath>

#include "engine/angles.h"
#include "engine/delta_t.h"
#include "engine/solar_system.h"
#include "engine/vectors.h"

namespace {

constexpr double DEG = 0.017453292519943295;

double L360(double x)
{
    NormalizeDegrees360(x);
    return x;
}

double SinD(double d) { return std::sin(d * DEG); }
double CosD(double d) { return std::cos(d * DEG); }

template <size_t N>
double SumMain(const std::array<CMoonMainTerm, N> &terms, double T, bool cosine)
{
    double T2 = T * T;
    bool quartic = std::fabs(T) > 1.0;
    double s = 0.0;
    for (const CMoonMainTerm &t : terms) {
        double arg = t.phi0 + t.phi1 * T + t.phi2 * 1e-4 * T2;
        if (quartic) arg += t.phi3 * 1e-6 * T2 * T + t.phi4 * 1e-8 * T2 * T2;
        s += t.amplitude * (cosine ? CosD(arg) : SinD(arg));
    }
    return s;
}

template <size_t N>
double SumExtra(const std::array<CMoonExtraTerm, N> &terms, double T, bool cosine)
{
    double s = 0.0;
    for (const CMoonExtraTerm &t : terms) {
        double arg = t.phi0 + t.phi1 * T;
        s += t.amplitude * (cosine ? CosD(arg) : SinD(arg));
    }
    return s;
}

// Constant group + T x T group [+ 1e-4 T^2 x T^2 group beyond one century].
template <size_t A, size_t B, size_t C>
double SumGroups(const std::array<CMoonExtraTerm, A> &c0, const std::array<CMoonExtraTerm, B> &c1,
                 const std::array<CMoonExtraTerm, C> &c2, double T, bool cosine)
{
    double s = SumExtra(c0, T, cosine) + T * SumExtra(c1, T, cosine);
    if (std::fabs(T) > 1.0) s += 1e-4 * T * T * SumExtra(c2, T, cosine);
    return s;
}

// A moon's unit vector, then its distance: x, y, z and the longitude and
// latitude that go with them.
void StoreMoon(CSphericalVector &v, const Vec3 &u, double km)
{
    v.radius = km;
    VectorSetFromUnit(v, u);
    VectorXYZToLonLat(v);
}

Vec3 UnitAt(double lonDeg, double latRad) { return VectorFromRadians(lonDeg * DEG, latRad); }

void RotateX(Vec3 &v, double a) { RotateVectorX(v, a); }
void RotateY(Vec3 &v, double a) { RotateVectorY(v, a); }
void RotateZ(Vec3 &v, double a) { RotateVectorZ(v, a); }

double Tau(double planetDistance) { return planetDistance * LIGHT_DAYS_PER_AU; }

void MarsMoon(CSphericalVector &v, double l0, double n, double latRad, double km, double planetDistance, double jd)
{
    double t = jd - 2441266.5 - Tau(planetDistance);
    Vec3 u = UnitAt(L360(l0 + n * t), latRad);
    RotateY(u, 37.114);
    RotateZ(u, -317.681);
    RotateX(u, 23.439);
    StoreMoon(v, u, km);
}

// Uranus, Neptune and Pluto: circles in the planet's equator.
struct CCircularMoon {
    int index;
    double epoch, l0, n;
    char axis1;
    double r1, r2, r3;  // rotations: axis1 r1, Z r2, X r3
    double km;
};

void CircularMoon(CSphericalVector *moons, const CCircularMoon &m, double planetDistance, double jd)
{
    double t = jd - m.epoch - Tau(planetDistance);
    double lambda = L360(m.l0 + m.n * t);
    Vec3 u = {CosD(lambda), SinD(lambda), 0.0};
    if (m.axis1 == 'Y') RotateY(u, m.r1);
    else RotateX(u, m.r1);
    RotateZ(u, m.r2);
    RotateX(u, m.r3);
    StoreMoon(moons[m.index], u, m.km);
}

constexpr CCircularMoon TITANIA = {40, 2444239.5, 49.066, 41.3514246, 'Y', 105.1, -257.43, 23.439, 435910};
constexpr CCircularMoon OBERON = {41, 2444239.5, -52.46, 26.7394888, 'Y', 105.1, -257.43, 23.439, 583520};
constexpr CCircularMoon MIRANDA = {42, 2444239.5, -13.639, 254.6906576, 'Y', 105.1, -257.43, 23.439, 129390};
constexpr CCircularMoon ARIEL = {38, 2444239.5, 177.595, 142.8356579, 'Y', 105.1, -257.43, 23.439, 191020};
constexpr CCircularMoon UMBRIEL = {39, 2444239.5, 130.943, 86.8688878, 'Y', 105.1, -257.43, 23.439, 266300};
constexpr CCircularMoon TRITON = {55, 2433282.5, 200.913, 61.2588532, 'Y', 46.54, -299.36, 23.439, 354760};
constexpr CCircularMoon CHARON = {63, 2445000.5, 78.6, 56.3625, 'X', -94.3, -223.7, 23.439, 19600};

// Saturn's inner group: from the orbit plane to the ecliptic.
void SaturnInnerFrame(Vec3 &u, double p, double node, double incl)
{
    RotateZ(u, -(p - node));
    RotateX(u, -incl);
    RotateZ(u, -(node - 168.83 + 41.53));
    RotateX(u, -6.46);
    RotateZ(u, -128.4);
    RotateX(u, 23.439);
}

void SaturnOuterFrame(Vec3 &u)
{
    RotateX(u, -28.075);
    RotateZ(u, -169.508);
}

struct CSaturnTime {
    double t, Y, W;
};

CSaturnTime SaturnTime(double planetDistance, double jd)
{
    double tau = Tau(planetDistance);
    CSaturnTime s;
    s.t = jd - 2411093.0 - tau;
    s.Y = s.t / 365.25;
    s.W = L360(5.0616 * ((jd - tau - 2433282.423) / 365.25 + 83.94));
    return s;
}

}  // namespace

double MoonLongitude(double T)
{
    double T2 = T * T;
    double mean = 218.31665 + 481267.88134 * T - 0.0013268 * T2 + 1.856e-6 * T2 * T - 1.534e-8 * T2 * T2;
    double v = mean + SumMain(MOON_LONGITUDE_MAIN, T, false) +
               0.001 * SumGroups(MOON_LONGITUDE_CONSTANT, MOON_LONGITUDE_T, MOON_LONGITUDE_T2, T, false);
    return L360(v);
}

double MoonLatitude(double T)
{
    return SumMain(MOON_LATITUDE_MAIN, T, false) +
           0.001 * SumGroups(MOON_LATITUDE_CONSTANT, MOON_LATITUDE_T, MOON_LATITUDE_T2, T, false);
}

double MoonDistanceKm(double T)
{
    return 385000.57 + SumMain(MOON_DISTANCE_MAIN, T, true) +
           SumGroups(MOON_DISTANCE_CONSTANT, MOON_DISTANCE_T, MOON_DISTANCE_T2, T, true);
}

void ComputeMoonPosition(CSphericalVector &out, double T)
{
    VectorSetPolar(out, MoonLongitude(T) * DEG, MoonLatitude(T) * DEG, MoonDistanceKm(T));
    VectorPolarToXYZ(out);
}

void ComputePhobos(CSphericalVector *moons, double planetDistance, double jd)
{
    MarsMoon(moons[2], 232.41, 1128.844556, 0.019198621771937627, 9379.0, planetDistance, jd);
}

void ComputeDeimos(CSphericalVector *moons, double planetDistance, double jd)
{
    MarsMoon(moons[3], 28.96, 285.161888, 0.031241393610698498, 23461.0, planetDistance, jd);
}

void ComputeGalileanMoons(CSphericalVector *moons, double planetDistance, double jd)
{
    double tau = Tau(planetDistance);
    double t = jd - 2443000.5 - tau;
    double P = 1.3966626 * (jd - tau - 2433282.423) / 36525.0;
    double l1 = 106.0795 + P + L360(203.488955432 * t);
    double l2 = 175.7294 + P + L360(101.37472455 * t);
    double l3 = 120.5543 + P + L360(50.31760911 * t);
    double l4 = 84.4487 + P + L360(21.571071314 * t);
    double pi1 = 58.3329 + L360(0.16103936 * t);
    double pi2 = 132.8959 + L360(0.04647985 * t);
    double pi3 = 187.2887 + L360(0.0071274 * t);
    double pi4 = 335.3418 + L360(0.00183998 * t);
    double w1 = 311.0793 - L360(0.1327943 * t);
    double w2 = 100.5099 - L360(0.03263047 * t);
    double w3 = 119.1688 - L360(0.00717704 * t);
    double w4 = 322.5729 - L360(0.00175934 * t);
    double Phi = 191.8132 + L360(0.17390023 * t);
    double psi = 316.5182 - L360(2.08e-6 * t) + P;
    double G = 30.2376 + L360(0.0830925701 * t);
    const double twoPi = 26.9399;  // 2 x the longitude of Jupiter's perihelion

    double s1 = 0.4726 * SinD(2 * (l1 - l2)) + 0.0348 * SinD(pi3 - pi4) - 0.0176 * SinD(pi1 + pi3 - twoPi - 2 * G) +
                0.0066 * SinD(l2 - 2 * l3 + pi4) + 0.0045 * SinD(l1 - pi3) + 0.0045 * SinD(l2 - 2 * l3 + pi2) +
                0.0108 * SinD(l2 - 2 * l3 + pi3) + 0.0076 * SinD(Phi);
    double s2 = 1.0648 * SinD(2 * (l2 - l3)) + 0.0238 * SinD(l1 - 2 * l2 + pi4) + 0.0425 * SinD(l1 - 2 * l2 + pi3) +
                0.0358 * SinD(l2 - pi3) + 0.0198 * SinD(l2 - pi4) - 0.0184 * SinD(Phi) + 0.013 * SinD(pi3 - pi4) -
                0.0114 * SinD(l2 - l3) + 0.0108 * SinD(l2 - pi2) - 0.0106 * SinD(G) + 0.0087 * SinD(l2 - 2 * l3 + pi2) -
                0.0077 * SinD(2 * psi - 2 * pi1) + 0.0052 * SinD(2 * (l1 - l2));
    double s3 = 0.16477 * SinD(l3 - pi3) + 0.09062 * SinD(l3 - pi4) - 0.06907 * SinD(l2 - l3) +
                0.03786 * SinD(pi3 - pi4) + 0.01844 * SinD(2 * (l3 - l4)) - 0.0134 * SinD(G) +
                0.00703 * SinD(l2 - 2 * l3 + pi3) - 0.0067 * SinD(2 * psi - twoPi) - 0.0054 * SinD(l3 - l4);
    double s4 = 0.84109 * SinD(l4 - pi4) + 0.03429 * SinD(pi4 - pi3) - 0.03305 * SinD(2 * psi - twoPi) -
                0.03211 * SinD(G) - 0.0186 * SinD(l4 - pi3) + 0.01182 * SinD(psi - w4) +
                0.00622 * SinD(l4 + pi4 - twoPi - 2 * G) + 0.00385 * SinD(2 * (l4 - pi4));
    double L1 = l1 + s1, L2 = l2 + s2, L3 = l3 + s3, L4 = l4 + s4;

    double B[4];
    B[0] = std::atan(0.0006502 * SinD(L1 - w1) + 0.0001835 * SinD(L1 - w2) + 0.0000329 * SinD(L1 - w3) -
                     0.0000311 * SinD(L1 - psi));
    B[1] = std::atan(0.0081275 * SinD(L2 - w2) + 0.0004512 * SinD(L2 - w3) - 0.0003286 * SinD(L2 - psi) +
                     0.0001164 * SinD(L2 - w4));
    B[2] = std::atan(0.0032364 * SinD(L3 - w3) - 0.0016911 * SinD(L3 - psi) + 0.0006849 * SinD(L3 - w4) -
                     0.0002806 * SinD(L3 - w2));
    B[3] = std::atan(0.0044148 * SinD(L4 - w4) - 0.0076579 * SinD(L4 - psi) - 0.0005106 * SinD(L4 - w3));

    double r[4];
    r[0] = 422313.0 * (1 - 0.0041339 * CosD(2 * (l1 - l2)) - 0.0000395 * CosD(l1 - pi3));
    // Departs: the main term of Europa's radius vector is + 0.0093847, as the
    // theory has it; with the sign flipped Europa sat up to 0.25 radii off.
    r[1] = 671943.0 * (1 + 0.0093847 * CosD(l1 - l2) - 0.0003114 * CosD(l2 - pi3) - 0.0001738 * CosD(l2 - pi4) -
                       0.0000941 * CosD(l2 - pi2) + 0.0000553 * CosD(l2 - l3));
    r[2] = 1071807.0 * (1 - 0.0014377 * CosD(l3 - pi3) - 0.0007904 * CosD(l3 - pi4) + 0.0006342 * CosD(l2 - l3) -
                        0.0001758 * CosD(2 * (l3 - l4)));
    r[3] = 1885184.0 * (1 - 0.0073391 * CosD(l4 - pi4) + 0.0000974 * CosD(l3 - l4) + 0.000162 * CosD(l4 - pi3) -
                        0.0000541 * CosD(l4 + pi4 - twoPi - 2 * G));

    // Departs: the frame of date. The longitudes carry the precession since
    // 1950 (P, and psi with it), so Jupiter's equator on its orbit (I) and
    // the orbit's node and inclination on the ecliptic (Omega, i) are taken
    // of the date too, not frozen at 1950; frozen, the moons sat about a
    // degree off Jupiter's ecliptic of date.
    const double T = (jd - tau - 2451545.0) / 36525.0;
    const double T50 = (jd - tau - 2433282.5) / 36525.0;
    const double I = 3.120262 + 0.0006 * T50;
    const double node = 100.464441 + T * (1.0209550 + T * (0.00040117 + T * 0.000000569));
    const double incl = 1.303270 + T * (-0.0054966 + T * (0.00000465 - T * 0.000000004));
    const double Ls[4] = {L1, L2, L3, L4};
    for (int i = 0; i < 4; ++i) {
        Vec3 u = UnitAt(Ls[i] - psi, B[i]);
        RotateX(u, -I);
        RotateZ(u, -(psi - node));
        RotateX(u, -incl);
        RotateZ(u, -node);
        StoreMoon(moons[4 + i], u, r[i]);
    }
}

void ComputeJupiterOuterMoons(CSphericalVector *moons, double planetDistance, double jd)
{
    struct COuter {
        int index;
        double l0, n, lat, a, e;
    };
    static constexpr COuter outer[] = {
        {9, 120.0, 1.436746, 27.63, 11480000, 0.15798},    {10, 200.0, 1.38647, 24.77, 11737000, 6.4e-6},
        {11, 145.0, 0.489796, 145.0, 23500000, 1.2094e-5}, {12, 212.0, 0.474934, 153.0, 23700000, 8.594e-6},
        {13, 55.0, 1.388782, 29.02, 11720000, 3.344e-6},   {14, 29.0, 0.5202312, 164.0, 22600000, 6.462e-6},
    };
    double t = jd - 2451545.0 - Tau(planetDistance);
    for (const COuter &m : outer) {
        double lambda = L360(m.l0 + m.n * t);
        Vec3 u = UnitAt(lambda, m.lat * DEG);
        RotateY(u, 25.51);
        RotateZ(u, -268.05);
        RotateX(u, 23.439);
        StoreMoon(moons[m.index], u, m.a * (1.0 - m.e * CosD(lambda)));
    }
}

void ComputeSaturnMoons(CSphericalVector *moons, double planetDistance, double jd)
{
    CSaturnTime s = SaturnTime(planetDistance, jd);
    // Tethys.
    {
        double lambda = L360(2.0751 * SinD(s.W) + 190.6970690278 * s.t + 284.9982);
        double p = L360(72.29 * s.Y + 97.0);
        double node = L360(111.41 - 72.24754 * s.Y);
        Vec3 u = UnitAt(L360(lambda + 50.0 - p), 0.0);
        SaturnInnerFrame(u, p, node, 1.112);
        StoreMoon(moons[22], u, 294811.0);
    }
    // Dione.
    {
        double lambda = L360(131.534920026 * s.t + 255.118);
        double p = L360(30.8381 * s.Y + 173.6);
        double node = L360(228.0 - 30.6197 * s.Y);
        Vec3 u = UnitAt(lambda - p, 0.0);
        SaturnInnerFrame(u, p, node, 0.0289);
        StoreMoon(moons[23], u, 377604.0);
    }
    // Rhea and Titan.
    {
        Vec3 u = UnitAt(L360(79.69004007 * s.t + 359.473) + 190.0, 0.0);
        SaturnOuterFrame(u);
        StoreMoon(moons[24], u, 527183.0);
        Vec3 w = UnitAt(L360(22.57697385 * s.t + 3.5), 0.0);
        SaturnOuterFrame(w);
        StoreMoon(moons[25], w, 1221863.0);
    }
}

void ComputeSaturnMoonsB(CSphericalVector *moons, double planetDistance, double jd)
{
    CSaturnTime s = SaturnTime(planetDistance, jd);
    // Mimas.
    {
        double lambda = L360(381.994516 * s.t + 128.839) - (21.708 * SinD(s.W) + 0.357 * SinD(3.0 * s.W));
        double p = L360(365.56 * s.Y + 107.0);
        double node = L360(49.4 - 365.025 * s.Y);
        double M = L360(lambda - p);
        double u0 = SolveMimasKepler(M, 0.01986) + 30.0;
        Vec3 u = UnitAt(u0, 0.0);
        SaturnInnerFrame(u, p, node, 1.57);
        StoreMoon(moons[20], u, 185757.0 - 3689.0 * CosD(u0));
    }
    // Enceladus.
    {
        double lambda = L360(262.7319052 * s.t + 200.155);
        double p = L360(123.42 * s.Y + 312.7);
        double node = L360(145.0 - 152.75 * s.Y);
        Vec3 u = UnitAt(lambda - p, 0.0);
        SaturnInnerFrame(u, p, node, 0.036);
        StoreMoon(moons[21], u, 237763.0);
    }
    // Hyperion and Iapetus.
    {
        Vec3 u = UnitAt(L360(16.9199514 * s.t + 176.748) + 3.0, 0.0);
        SaturnOuterFrame(u);
        StoreMoon(moons[26], u, 1481100.0);
        Vec3 w = UnitAt(L360(4.53795711 * s.t + 761.985) + 8.0, 0.0);
        SaturnOuterFrame(w);
        StoreMoon(moons[27], w, 3561300.0);
    }
}

void ComputeTitania(CSphericalVector *moons, double d, double jd) { CircularMoon(moons, TITANIA, d, jd); }
void ComputeOberon(CSphericalVector *moons, double d, double jd) { CircularMoon(moons, OBERON, d, jd); }
void ComputeMiranda(CSphericalVector *moons, double d, double jd) { CircularMoon(moons, MIRANDA, d, jd); }
void ComputeAriel(CSphericalVector *moons, double d, double jd) { CircularMoon(moons, ARIEL, d, jd); }
void ComputeUmbriel(CSphericalVector *moons, double d, double jd) { CircularMoon(moons, UMBRIEL, d, jd); }
void ComputeTriton(CSphericalVector *moons, double d, double jd) { CircularMoon(moons, TRITON, d, jd); }
void ComputeCharon(CSphericalVector *moons, double d, double jd) { CircularMoon(moons, CHARON, d, jd); }

double SolveMimasKepler(double M, double e)
{
    if (M < 0.0) M += 360.0;
    bool mirrored = M > 180.0;
    if (mirrored) M = 360.0 - M;
    double E = M;
    for (int i = 0; i < 10; ++i) {
        double next = M + e * 57.29578 * SinD(E);
        double change = std::fabs(next - E);
        E = next;
        if (change < 0.01) break;
    }
    return mirrored ? 360.0 - E : E;
}

void ComputePlanetMoons(CPlanetEphemeris &eph)
{
    ComputeEarthMoon(eph);
    const CSphericalVector &earth = eph.bodies[3];

    // Departs: the theories run on TT (they are of dynamical time), and each
    // planet's light time is from its actual distance to the Earth, not a
    // fixed 5.2 or 9.5 AU (at Jupiter a tenth of a day apart, which is 20
    // degrees of Io's orbit).
    double jd = 2451545.0 + EphemerisDaysSinceJ2000(eph);
    auto distance = [&](int planet, double fallback) {
        const CSphericalVector &p = eph.bodies[size_t(planet)];
        if (p.x == 0.0 && p.y == 0.0 && p.z == 0.0) return fallback;
        return std::sqrt((p.x - earth.x) * (p.x - earth.x) + (p.y - earth.y) * (p.y - earth.y) +
                         (p.z - earth.z) * (p.z - earth.z));
    };
    CSphericalVector *m = eph.moons.data();
    ComputePhobos(m, 1.0, jd);
    ComputeDeimos(m, 1.0, jd);
    const double jupiter = distance(5, 5.2), saturn = distance(6, 9.5);
    ComputeGalileanMoons(m, jupiter, jd);
    ComputeJupiterOuterMoons(m, jupiter, jd);
    ComputeSaturnMoons(m, saturn, jd);
    ComputeSaturnMoonsB(m, saturn, jd);
    ComputeTitania(m, 19.0, jd);
    ComputeOberon(m, 19.0, jd);
    ComputeMiranda(m, 19.0, jd);
    ComputeAriel(m, 19.0, jd);
    ComputeUmbriel(m, 19.0, jd);
    ComputeTriton(m, 30.0, jd);
    ComputeCharon(m, 40.0, jd);
}

void ComputeEarthMoon(CPlanetEphemeris &eph)
{
    double T = EphemerisDaysSinceJ2000(eph) / 36525.0;
    ComputeMoonPosition(eph.moons[1], T);
    PlaceEarthMoon(eph);
}

void PlaceEarthMoon(CPlanetEphemeris &eph)
{
    CSphericalVector &moon = eph.bodies[10];
    const CSphericalVector &earth = eph.bodies[3];
    VectorSetXYZ(moon, earth.x + eph.moons[1].x * AU_PER_KM, earth.y + eph.moons[1].y * AU_PER_KM,
                 earth.z + eph.moons[1].z * AU_PER_KM);
    VectorXYZToPolar(moon);
}
