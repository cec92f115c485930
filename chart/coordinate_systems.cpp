// Chart coordinate systems and conversions.
#include "chart/coordinate_systems.h"

#include <cmath>

#include "chart/chart_epoch.h"
#include "engine/julian_time.h"
#include "engine/solar_system.h"


namespace {

constexpr double kMicroToRad = 1.7453292519943298e-8;
constexpr double kRadToMicro = 57295779.51308232;

Vec16 Round16(const Vec3 &v)
{
    return {int16_t(RoundToLong(v[0])), int16_t(RoundToLong(v[1])), int16_t(RoundToLong(v[2]))};
}

Vec3 Widen(const Vec16 &v) { return {double(v[0]), double(v[1]), double(v[2])}; }

// Rotate a pair through a double-vector rotation.
template <typename F>
void ConvertPair(int32_t a, int32_t b, int32_t &c, int32_t &d, F rotate)
{
    Vec3 v = VectorFromRadians(a * kMicroToRad, b * kMicroToRad);
    rotate(v);
    double lon, lat;
    VectorToRadians(v, lon, lat);
    lat = std::asin(std::fmax(-1.0, std::fmin(1.0, v[2])));
    c = RoundToLong(lon * kRadToMicro);
    d = RoundToLong(lat * kRadToMicro);
    if (c >= 360000000) c -= 360000000;
}

}  // namespace

void HorizonFromEquatorial(const CSkyChart &c, Vec3 &v) { v = MatrixApply(c.horizonMatrix, v); }
void EquatorialFromHorizon(const CSkyChart &c, Vec3 &v) { v = MatrixTransposeApply(c.horizonMatrix, v); }

void EclipticFromEquatorial(const CSkyChart &c, Vec3 &v)
{
    double y = v[1], z = v[2];
    v[1] = y * c.obliquityCos + z * c.obliquitySin;
    v[2] = z * c.obliquityCos - y * c.obliquitySin;
}

void EquatorialFromEcliptic(const CSkyChart &c, Vec3 &v)
{
    double y = v[1], z = v[2];
    v[1] = y * c.obliquityCos - z * c.obliquitySin;
    v[2] = z * c.obliquityCos + y * c.obliquitySin;
}

void GalacticFromEquatorial(Vec3 &v) { v = MatrixTransposeApply(GalacticMatrix(), v); }
void EquatorialFromGalactic(Vec3 &v) { v = MatrixApply(GalacticMatrix(), v); }

Vec16 HorizonFromEquatorialInt(const CSkyChart &c, const Vec16 &v)
{
    return Round16(MatrixApply(c.horizonMatrix, Widen(v)));
}
Vec16 EquatorialFromHorizonInt(const CSkyChart &c, const Vec16 &v)
{
    return Round16(MatrixTransposeApply(c.horizonMatrix, Widen(v)));
}
Vec16 EclipticFromEquatorialInt(const CSkyChart &c, const Vec16 &v)
{
    Vec3 w = Widen(v);
    EclipticFromEquatorial(c, w);
    return Round16(w);
}
Vec16 EquatorialFromEclipticInt(const CSkyChart &c, const Vec16 &v)
{
    Vec3 w = Widen(v);
    EquatorialFromEcliptic(c, w);
    return Round16(w);
}
Vec16 GalacticFromEquatorialInt(const Vec16 &v) { return Round16(MatrixTransposeApply(GalacticMatrix(), Widen(v))); }
Vec16 EquatorialFromGalacticInt(const Vec16 &v) { return Round16(MatrixApply(GalacticMatrix(), Widen(v))); }

namespace {

// The horizon matrix for a latitude and sidereal time.
Mat3 HorizonMatrixAt(int32_t lst, int32_t lat)
{
    const double ct = CosMicro(lst), st = SinMicro(lst), cp = CosMicro(lat), sp = SinMicro(lat);
    return {{{ct * sp, st * sp, -cp}, {-st, ct, 0}, {ct * cp, st * cp, sp}}};
}

}  // namespace

void HorizonFromEquatorialAt(int32_t lst, int32_t lat, const Vec3 &in, Vec3 &out)
{
    out = MatrixApply(HorizonMatrixAt(lst, lat), in);
}

void ToChartSystem(const CSkyChart &c, int system, Vec3 &d)
{
    switch (system) {
    case COORD_ALTAZIMUTH: HorizonFromEquatorial(c, d); break;
    case COORD_ECLIPTIC: EclipticFromEquatorial(c, d); break;
    case COORD_GALACTIC: GalacticFromEquatorial(d); break;
    default: break;
    }
}

void FromChartSystem(const CSkyChart &c, int system, Vec3 &d)
{
    switch (system) {
    case COORD_ALTAZIMUTH: EquatorialFromHorizon(c, d); break;
    case COORD_ECLIPTIC: EquatorialFromEcliptic(c, d); break;
    case COORD_GALACTIC: EquatorialFromGalactic(d); break;
    default: break;
    }
}

Vec16 ToChartSystemInt(const CSkyChart &c, int system, const Vec16 &v)
{
    switch (system) {
    case COORD_ALTAZIMUTH: return HorizonFromEquatorialInt(c, v);
    case COORD_ECLIPTIC: return EclipticFromEquatorialInt(c, v);
    case COORD_GALACTIC: return GalacticFromEquatorialInt(v);
    default: return v;
    }
}

Vec16 FromChartSystemInt(const CSkyChart &c, int system, const Vec16 &v)
{
    switch (system) {
    case COORD_ALTAZIMUTH: return EquatorialFromHorizonInt(c, v);
    case COORD_ECLIPTIC: return EquatorialFromEclipticInt(c, v);
    case COORD_GALACTIC: return EquatorialFromGalacticInt(v);
    default: return v;
    }
}

void RADecToAltAz(const CSkyChart &c, int32_t ra, int32_t dec, int32_t &azm, int32_t &alt)
{
    ConvertPair(ra, dec, azm, alt, [&](Vec3 &v) { HorizonFromEquatorial(c, v); });
}
void AltAzToRADec(const CSkyChart &c, int32_t azm, int32_t alt, int32_t &ra, int32_t &dec)
{
    ConvertPair(azm, alt, ra, dec, [&](Vec3 &v) { EquatorialFromHorizon(c, v); });
}
void RADecToEcliptic(const CSkyChart &c, int32_t ra, int32_t dec, int32_t &lon, int32_t &lat)
{
    ConvertPair(ra, dec, lon, lat, [&](Vec3 &v) { EclipticFromEquatorial(c, v); });
}
void EclipticToRADec(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &ra, int32_t &dec)
{
    ConvertPair(lon, lat, ra, dec, [&](Vec3 &v) { EquatorialFromEcliptic(c, v); });
}
void RADecToGalactic(const CSkyChart &, int32_t ra, int32_t dec, int32_t &lon, int32_t &lat)
{
    ConvertPair(ra, dec, lon, lat, [&](Vec3 &v) { GalacticFromEquatorial(v); });
}
void GalacticToRADec(const CSkyChart &, int32_t lon, int32_t lat, int32_t &ra, int32_t &dec)
{
    ConvertPair(lon, lat, ra, dec, [&](Vec3 &v) { EquatorialFromGalactic(v); });
}

void ConvertRADecToSystem(const CSkyChart &c, int system, int32_t ra, int32_t dec, int32_t &lon, int32_t &lat)
{
    switch (system) {
    case COORD_ALTAZIMUTH: RADecToAltAz(c, ra, dec, lon, lat); break;
    case COORD_ECLIPTIC: RADecToEcliptic(c, ra, dec, lon, lat); break;
    case COORD_GALACTIC: RADecToGalactic(c, ra, dec, lon, lat); break;
    default:
        lon = ra;
        lat = dec;
        break;
    }
}

void GetChartCenterInSystemOf(const CSkyChart &c, int system, int32_t &lon, int32_t &lat)
{
    ConvertRADecToSystem(c, system, c.viewRacen, c.viewDecen, lon, lat);
}

void UpdateObliquitySinCos(CSkyChart &c)
{
    c.obliquityCos = CosMicro(c.obliquity);
    c.obliquitySin = SinMicro(c.obliquity);
}

void ComputeHorizonMatrix(CSkyChart &c)
{
    // The sidereal time and latitude turn the equator of date: chart-epoch
    // directions are precessed to the date first.
    UpdateChartDateMatrix(c);
    MatrixMultiply(HorizonMatrixAt(c.LST, c.viewLatitude), c.epochToDate, c.horizonMatrix);
}

void TakeSolarSystemLST(CSkyChart &c)
{
    if (c.solarSystem && c.solarSystem->time) c.LST = c.solarSystem->time->LST;
}
