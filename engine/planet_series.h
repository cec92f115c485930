// Planet series: the abridged VSOP87D evaluation of the eight planets and
// the periodic-term series of Pluto.
#pragma once

#include <array>
#include <cstdint>

// One periodic term: A cos(B + F t). A in 1e-8 rad (L, B) or 1e-8 AU (R),
// B in radians, F in radians per Julian millennium.
struct CPlanetTerm {
    double A;
    double B;
    double F;
};

// A planet's three term tables, each the series of powers 0..5 in a row.
struct CPlanetTermTables {
    const CPlanetTerm *L;
    const CPlanetTerm *B;
    const CPlanetTerm *R;
};

// Series s = (planet - 1) * 18 + 6 * coordinate (L 0, B 1, R 2) + power.
extern const std::array<int16_t, 144> PLANET_SERIES_COUNTS;
extern const std::array<int16_t, 144> PLANET_SERIES_FIRST;
extern const std::array<CPlanetTermTables, 8> PLANET_TERM_TABLES;  // Mercury .. Neptune

// Given n terms and t (Julian millennia); returns the sum of A cos(B + F t).
double SumCosineTerms(int n, const CPlanetTerm *terms, double t);

// One coordinate: the series s .. s+5 combined in Horner form, times 1e-8.
// The evaluators differ only in how close to J2000 they leave out the
// three highest powers (their share is below the truncation error there).
double EvaluatePlanetSeries(double t, const CPlanetTerm *table, int s);  // Mercury .. Mars
double EvaluateJupiterSeries(double t, const CPlanetTerm *table, int s);
double EvaluateSaturnSeries(double t, const CPlanetTerm *table, int s);
double EvaluateUranusSeries(double t, const CPlanetTerm *table, int s);
double EvaluateNeptuneSeries(double t, const CPlanetTerm *table, int s);

// Heliocentric ecliptic longitude (normalised into [0, 2 pi)), latitude
// (radians) and radius (AU) of planet p (1 Mercury .. 8 Neptune), of date,
// at t Julian millennia of TT from J2000.0. Returns false for another p.
bool PlanetLBR(int p, double t, double &L, double &B, double &R);

// Pluto's series as published: heliocentric L, B (radians) and R (AU)
// referred to the mean ecliptic and equinox of J2000.0, days of TT from
// J2000.0. Fitted for 1885 to 2099.
void PlutoLBRJ2000(double days, double &L, double &B, double &R);

// The same turned to the ecliptic and equinox of date, which is what the
// solar-system model works in.
void PlutoLBR(double days, double &L, double &B, double &R);
