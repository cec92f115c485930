// Planet series: evaluation of the abridged VSOP87D tables (generated into
// planet_series_tables.cpp) and of Pluto's 40-term series.

#include "engine/planet_series.h"

#include <cmath>

#include "engine/precession.h"
#include "engine/vectors.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double DEG = 0.017453292519943295;

double NormalizeRad(double x)
{
    x = std::fmod(x, TWO_PI);
    if (x < 0.0) x += TWO_PI;
    return x;
}

// Thresholds of |t| above which the powers 5, 4 and 3 are taken.
struct CPowerCut {
    double t5;
    double t4;
    double t3;
};

double Evaluate(double t, const CPlanetTerm *table, int s, const CPowerCut &cut)
{
    if (s < 0 || s + 5 >= static_cast<int>(PLANET_SERIES_COUNTS.size())) return 0.0;
    auto sum = [&](int k) {
        return SumCosineTerms(PLANET_SERIES_COUNTS[s + k], table + PLANET_SERIES_FIRST[s + k], t);
    };
    double a = std::fabs(t);
    double v = 0.0;
    if (a > cut.t5) v = sum(5);
    if (a > cut.t4) v = sum(4) + t * v;
    else v = 0.0;
    if (a > cut.t3) v = sum(3) + t * v;
    else v = 0.0;
    v = sum(2) + t * v;
    v = sum(1) + t * v;
    v = sum(0) + t * v;
    return v * 1e-8;
}

constexpr CPowerCut INNER_CUT = {2.0, 0.8, 0.2};
constexpr CPowerCut JUPITER_CUT = {1.0, 0.5, 0.12};
constexpr CPowerCut SATURN_CUT = {0.6, 0.2, 0.08};
constexpr CPowerCut URANUS_CUT = {1e300, 0.6, 0.2};
constexpr CPowerCut NEPTUNE_CUT = {1e300, 0.8, 0.4};

// Pluto: multipliers of J, S, P and amplitudes (longitude and latitude in
// 1e-6 degree, radius in 1e-7 AU), sine then cosine.
struct CPlutoTerm {
    int8_t j, s, p;
    int32_t lonSin, lonCos, latSin, latCos, radSin, radCos;
};

constexpr std::array<CPlutoTerm, 40> PLUTO_TERMS = {{
    {0, 0, 1, -19798886, 19848454, -5453098, -14974876, 66867334, 68955876},
    {0, 0, 2, 897499, -4955707, 3527363, 1672673, -11826086, -333765},
    {0, 0, 3, 610820, 1210521, -1050939, 327763, 1593657, -1439953},
    {0, 0, 4, -341639, -189719, 178691, -291925, -18948, 482443},
    {0, 0, 5, 129027, -34863, 18763, 100448, -66634, -85576},
    {0, 0, 6, -38215, 31061, -30594, -25838, 30841, -5765},
    {0, 1, -1, 20349, -9886, 4965, 11263, -6140, 22254},
    {0, 1, 0, -4045, -4904, 310, -132, 4434, 4443},
    {0, 1, 1, -5885, -3238, 2036, -947, -1518, 641},
    {0, 1, 2, -3812, 3011, -2, -674, -5, 792},
    {0, 1, 3, -601, 3468, -329, -563, 518, 518},
    {0, 2, -2, 1237, 463, -64, 39, -13, -221},
    {0, 2, -1, 1086, -911, -94, 210, 837, -494},
    {0, 2, 0, 595, -1229, -8, -160, -281, 616},
    {1, -1, 0, 2484, -485, -177, 259, 260, -395},
    {1, -1, 1, 839, -1414, 17, 234, -191, -396},
    {1, 0, -3, -964, 1059, 582, -285, -3218, 370},
    {1, 0, -2, -2303, -1038, -298, 692, 8019, -7869},
    {1, 0, -1, 7049, 747, 157, 201, 105, 45637},
    {1, 0, 0, 1179, -358, 304, 825, 8623, 8444},
    {1, 0, 1, 393, -63, -124, -29, -896, -801},
    {1, 0, 2, 111, -268, 15, 8, 208, -122},
    {1, 0, 3, -52, -154, 7, 15, -133, 65},
    {1, 0, 4, -78, -30, 2, 2, -16, 1},
    {1, 1, -3, -34, -26, 4, 2, -22, 7},
    {1, 1, -2, -43, 1, 3, 0, -8, 16},
    {1, 1, -1, -15, 21, 1, -1, 2, 9},
    {1, 1, 0, -1, 15, 0, -2, 12, 5},
    {2, 0, -6, 8, 3, -2, -3, 9, 5},
    {2, 0, -4, 6, -13, -8, 2, 14, 10},
    {2, 0, -3, 10, 22, 10, -7, -65, 12},
    {2, 0, -2, -57, -32, 0, 21, 126, -233},
    {2, 0, -1, 157, -46, 8, 5, 270, 1068},
    {2, 0, 0, 12, -18, 13, 16, 254, 155},
    {2, 0, 1, -4, 8, -2, -3, -26, -2},
    {2, 0, 2, -5, 0, 0, 0, 7, 0},
    {2, 0, 3, 3, 4, 0, 1, -11, 4},
    {3, 0, -2, -1, -1, 0, 1, 4, -14},
    {3, 0, -1, 6, -3, 0, 0, 18, 35},
    {3, 0, 0, -1, -2, 0, 1, 13, 3},
}};

}  // namespace

double SumCosineTerms(int n, const CPlanetTerm *terms, double t)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += terms[i].A * std::cos(terms[i].B + terms[i].F * t);
    return s;
}

double EvaluatePlanetSeries(double t, const CPlanetTerm *table, int s) { return Evaluate(t, table, s, INNER_CUT); }
double EvaluateJupiterSeries(double t, const CPlanetTerm *table, int s) { return Evaluate(t, table, s, JUPITER_CUT); }
double EvaluateSaturnSeries(double t, const CPlanetTerm *table, int s) { return Evaluate(t, table, s, SATURN_CUT); }
double EvaluateUranusSeries(double t, const CPlanetTerm *table, int s) { return Evaluate(t, table, s, URANUS_CUT); }
double EvaluateNeptuneSeries(double t, const CPlanetTerm *table, int s) { return Evaluate(t, table, s, NEPTUNE_CUT); }

bool PlanetLBR(int p, double t, double &L, double &B, double &R)
{
    if (p < 1 || p > 8) return false;
    using Evaluator = double (*)(double, const CPlanetTerm *, int);
    static constexpr std::array<Evaluator, 8> evaluators = {
        EvaluatePlanetSeries,  EvaluatePlanetSeries, EvaluatePlanetSeries, EvaluatePlanetSeries,
        EvaluateJupiterSeries, EvaluateSaturnSeries, EvaluateUranusSeries, EvaluateNeptuneSeries};
    const CPlanetTermTables &tables = PLANET_TERM_TABLES[p - 1];
    Evaluator evaluate = evaluators[p - 1];
    int s = (p - 1) * 18;
    L = NormalizeRad(evaluate(t, tables.L, s));
    B = evaluate(t, tables.B, s + 6);
    R = evaluate(t, tables.R, s + 12);
    return true;
}

void PlutoLBRJ2000(double days, double &L, double &B, double &R)
{
    double T = days / 36525.0;
    double J = (34.35 + 3034.9057 * T) * DEG;
    double S = (50.08 + 1222.1138 * T) * DEG;
    double P = (238.96 + 144.96 * T) * DEG;
    double sumL = 0.0, sumB = 0.0, sumR = 0.0;
    for (const CPlutoTerm &term : PLUTO_TERMS) {
        double a = term.j * J + term.s * S + term.p * P;
        double sa = std::sin(a), ca = std::cos(a);
        sumL += term.lonSin * sa + term.lonCos * ca;
        sumB += term.latSin * sa + term.latCos * ca;
        sumR += term.radSin * sa + term.radCos * ca;
    }
    L = NormalizeRad((238.956785 + 144.96 * T + sumL * 1e-6) * DEG);
    B = (-3.908202 + sumB * 1e-6) * DEG;
    R = 40.7247248 + sumR * 1e-7;
}

void PlutoLBR(double days, double &L, double &B, double &R)
{
    // The series is referred to the J2000 ecliptic. Used as ecliptic of date
    // it would put Pluto some 21' wrong by 2025, so it goes through the
    // equator: J2000 ecliptic -> J2000 equator -> equator of date ->
    // ecliptic of date.
    PlutoLBRJ2000(days, L, B, R);
    Vec3 v = VectorFromRadians(L, B);
    RotateVectorX(v, -ObliquityOfDate(2451545.0) * 1e-6);
    Mat3 P;
    double jdTT = 2451545.0 + days;
    PrecessionMatrixJD(2451545.0, jdTT, P);
    v = MatrixApply(P, v);
    RotateVectorX(v, ObliquityOfDate(jdTT) * 1e-6);
    VectorToRadians(v, L, B);
}
