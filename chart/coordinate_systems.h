// Chart coordinate systems: the rotations between the chart-epoch equatorial system
// and the horizon, ecliptic and galactic systems, and angle-pair conversions.
// Altazimuth longitudes are south-based azimuths counted through the east.
#pragma once

#include "chart/sky_chart.h"

// Vector rotations, 16-bit (rounded) and double forms.
Vec16 HorizonFromEquatorialInt(const CSkyChart &c, const Vec16 &v);
Vec16 EquatorialFromHorizonInt(const CSkyChart &c, const Vec16 &v);
Vec16 EclipticFromEquatorialInt(const CSkyChart &c, const Vec16 &v);
Vec16 EquatorialFromEclipticInt(const CSkyChart &c, const Vec16 &v);
Vec16 GalacticFromEquatorialInt(const Vec16 &v);
Vec16 EquatorialFromGalacticInt(const Vec16 &v);
void HorizonFromEquatorial(const CSkyChart &c, Vec3 &v);
void EquatorialFromHorizon(const CSkyChart &c, Vec3 &v);
void EclipticFromEquatorial(const CSkyChart &c, Vec3 &v);
void EquatorialFromEcliptic(const CSkyChart &c, Vec3 &v);
void GalacticFromEquatorial(Vec3 &v);
void EquatorialFromGalactic(Vec3 &v);
void HorizonFromEquatorialAt(int32_t lst, int32_t lat, const Vec3 &in, Vec3 &out);

// Into system 2, 3 or 4 (1 leaves the direction), and the 16-bit forms both ways.
void ToChartSystem(const CSkyChart &c, int system, Vec3 &direction);
Vec16 ToChartSystemInt(const CSkyChart &c, int system, const Vec16 &v);
Vec16 FromChartSystemInt(const CSkyChart &c, int system, const Vec16 &v);
void FromChartSystem(const CSkyChart &c, int system, Vec3 &direction);

// Angle pairs, microdegrees.
void RADecToAltAz(const CSkyChart &c, int32_t ra, int32_t dec, int32_t &azm, int32_t &alt);
void AltAzToRADec(const CSkyChart &c, int32_t azm, int32_t alt, int32_t &ra, int32_t &dec);
void RADecToEcliptic(const CSkyChart &c, int32_t ra, int32_t dec, int32_t &lon, int32_t &lat);
void EclipticToRADec(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &ra, int32_t &dec);
void RADecToGalactic(const CSkyChart &c, int32_t ra, int32_t dec, int32_t &lon, int32_t &lat);
void GalacticToRADec(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &ra, int32_t &dec);
void ConvertRADecToSystem(const CSkyChart &c, int system, int32_t ra, int32_t dec, int32_t &lon, int32_t &lat);
void GetChartCenterInSystemOf(const CSkyChart &c, int system, int32_t &lon, int32_t &lat);

void UpdateObliquitySinCos(CSkyChart &c);
void ComputeHorizonMatrix(CSkyChart &c);
// The view's sidereal time from the chart's solar system, when it has one.
void TakeSolarSystemLST(CSkyChart &c);

// The visibility questions (rise, transit, set and the like): chart/chart_visibility.h.
