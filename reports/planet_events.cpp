#include "reports/planet_events.h"

#include <cmath>

namespace {

constexpr double kDeg = M_PI / 180.0;

// One periodic term: (c0 + c1 T + c2 T²) times the sine or cosine of the
// argument `times` x M (arg 0) or of the named argument a..g (arg 1..7); a
// term with times 0 is a constant polynomial.
struct CTerm {
    char fn;  // 's' sine, 'c' cosine, '0' none
    SInt8 times, arg;
    double c0, c1, c2;
};

// Mean-event elements, Meeus (2nd ed., 1998) table 36.A: Mars .. Neptune
// oppositions, then Mercury's and Venus's inferior conjunctions.
constexpr CMeanEvent kMeanEvents[7] = {
    {2452097.382, 779.936104, 181.9573, 48.705244}, {2451870.628, 398.884046, 318.4681, 33.140229},
    {2451870.170, 378.091904, 318.0172, 12.647487}, {2451764.317, 369.656035, 213.6884, 4.333093},
    {2451753.122, 367.486703, 202.6544, 2.194998},  {2451612.023, 115.877477, 63.5867, 114.208874},
    {2451996.706, 583.921361, 82.7311, 215.513058},
};

constexpr CTerm kMars[] = {
    {'0', 0, 0, -0.3088, 0, 0.00002}, {'s', 1, 0, -17.6965, 0.0363, 0.00005}, {'c', 1, 0, 18.3131, 0.0467, -0.00006},
    {'s', 2, 0, -0.2162, -0.0198, 0}, {'c', 2, 0, -4.5028, -0.0019, 0.00007}, {'s', 3, 0, 0.8987, 0.0058, 0},
    {'c', 3, 0, 0.7666, -0.0050, 0},  {'s', 4, 0, -0.3636, -0.0001, 0},       {'c', 4, 0, 0.0402, 0.0032, 0},
    {'s', 5, 0, 0.0737, -0.0008, 0},  {'c', 5, 0, -0.0980, -0.0011, 0},
};
constexpr CTerm kJupiter[] = {
    {'0', 0, 0, -0.1029, 0, -0.00009}, {'s', 1, 0, -1.9658, -0.0056, 0.00007}, {'c', 1, 0, 6.1537, 0.0210, -0.00006},
    {'s', 2, 0, -0.2081, -0.0013, 0},  {'c', 2, 0, -0.1116, -0.0010, 0},       {'s', 3, 0, 0.0074, 0.0001, 0},
    {'c', 3, 0, -0.0097, -0.0001, 0},  {'s', 1, 1, 0, 0.0144, -0.00008},       {'c', 1, 1, 0.3642, -0.0019, -0.00029},
};
constexpr CTerm kSaturn[] = {
    {'0', 0, 0, -0.0209, 0.0006, 0.00023},  {'s', 1, 0, 4.5795, -0.0312, -0.00017},
    {'c', 1, 0, 1.1462, -0.0351, 0.00011},  {'s', 2, 0, 0.0985, -0.0015, 0},
    {'c', 2, 0, 0.0733, -0.0031, 0.00001},  {'s', 3, 0, 0.0025, -0.0001, 0},
    {'c', 3, 0, 0.0050, -0.0002, 0},        {'s', 1, 1, 0, -0.0337, 0.00018},
    {'c', 1, 1, -0.8510, 0.0044, 0.00068},  {'s', 1, 2, 0, -0.0064, 0.00004},
    {'c', 1, 2, 0.2397, -0.0012, -0.00008}, {'s', 1, 3, 0, -0.0010, 0},
    {'c', 1, 3, 0.1245, 0.0006, 0},         {'s', 1, 4, 0, 0.0024, -0.00003},
    {'c', 1, 4, 0.0477, -0.0005, -0.00006},
};
constexpr CTerm kUranus[] = {
    {'0', 0, 0, 0.0844, -0.0006, 0}, {'s', 1, 0, -0.1048, 0.0246, 0}, {'c', 1, 0, -5.1221, 0.0104, 0.00003},
    {'s', 2, 0, -0.1428, 0.0005, 0}, {'c', 2, 0, -0.0148, 0.0013, 0}, {'c', 3, 0, 0.0055, 0, 0},
    {'c', 1, 5, 0.8850, 0, 0},       {'c', 1, 6, 0.2153, 0, 0},
};
constexpr CTerm kNeptune[] = {
    {'0', 0, 0, -0.0140, 0, 0.00001}, {'s', 1, 0, -1.3486, 0.0010, 0.00001},
    {'c', 1, 0, 0.8597, 0.0037, 0},   {'s', 2, 0, -0.0082, -0.0002, 0.00001},
    {'c', 2, 0, 0.0037, -0.0003, 0},  {'c', 1, 5, -0.5964, 0, 0},
    {'c', 1, 7, 0.0728, 0, 0},
};

constexpr CTerm kMercuryEastTime[] = {
    {'0', 0, 0, -21.6101, 0.0002, 0}, {'s', 1, 0, -1.983, -0.0060, 0}, {'c', 1, 0, 1.4151, -0.0072, 0},
    {'s', 2, 0, 0.5528, -0.0005, 0},  {'c', 2, 0, 0.2905, 0.0034, 0},  {'s', 3, 0, -0.1121, 0, 0},
};
constexpr CTerm kMercuryEastAngle[] = {
    {'0', 0, 0, 22.4697, 0, 0},     {'s', 1, 0, -4.2666, 0.0054, 0}, {'c', 1, 0, -1.8537, -0.0137, 0},
    {'s', 2, 0, 0.3598, 0.0008, 0}, {'c', 2, 0, -0.0680, 0.0026, 0},
};
constexpr CTerm kMercuryWestTime[] = {
    {'0', 0, 0, 21.6249, -0.0002, 0}, {'s', 1, 0, 0.1306, 0.0065, 0}, {'c', 1, 0, -2.7661, -0.0011, 0},
    {'s', 2, 0, 0.2438, -0.0024, 0},  {'c', 2, 0, 0.5767, 0.0023, 0}, {'s', 3, 0, 0.1041, 0, 0},
};
constexpr CTerm kMercuryWestAngle[] = {
    {'0', 0, 0, 22.4143, -0.0001, 0}, {'s', 1, 0, 4.3651, -0.0048, 0}, {'c', 1, 0, 2.3787, 0.0121, 0},
    {'s', 2, 0, 0.2674, 0.0022, 0},   {'c', 2, 0, -0.3873, 0.0008, 0}, {'s', 3, 0, -0.0369, 0, 0},
};
constexpr CTerm kVenusEastTime[] = {
    {'0', 0, 0, -70.7600, 0.0002, 0}, {'s', 1, 0, 1.0282, -0.0010, 0}, {'c', 1, 0, 0.2761, -0.0060, 0},
    {'s', 2, 0, -0.0438, -0.0023, 0}, {'c', 2, 0, 0.1660, -0.0037, 0},
};
constexpr CTerm kVenusEastAngle[] = {
    {'0', 0, 0, 46.3173, 0.0001, 0}, {'s', 1, 0, 0.6916, -0.0024, 0}, {'c', 1, 0, 0.6676, -0.0045, 0},
    {'s', 2, 0, 0.0309, -0.0002, 0}, {'c', 2, 0, 0.0036, -0.0001, 0},
};
constexpr CTerm kVenusWestTime[] = {
    {'0', 0, 0, 70.7462, 0, 0},     {'s', 1, 0, 1.1218, -0.0025, 0}, {'c', 1, 0, 0.4538, -0.0066, 0},
    {'s', 2, 0, 0.1320, 0.0020, 0}, {'c', 2, 0, -0.0702, 0.0022, 0},
};
constexpr CTerm kVenusWestAngle[] = {
    {'0', 0, 0, 46.3245, 0, 0}, {'s', 1, 0, -0.5366, -0.0003, 0}, {'c', 1, 0, 0.3097, 0.0016, 0},
    {'s', 2, 0, -0.0163, 0, 0}, {'c', 2, 0, -0.0075, 0.0001, 0},
};

template <size_t N>
double SumTerms(const CTerm (&terms)[N], double M, double T)
{
    // The arguments a .. g of the outer planets' terms, in degrees.
    const double args[8] = {M,
                            82.74 + 40.76 * T,
                            29.86 + 1181.36 * T,
                            14.13 + 590.68 * T,
                            220.02 + 1262.87 * T,
                            207.83 + 8.51 * T,
                            108.84 + 419.96 * T,
                            276.74 + 209.98 * T};
    double sum = 0;
    for (const CTerm &t : terms) {
        const double c = t.c0 + t.c1 * T + t.c2 * T * T;
        const double x = t.times * args[t.arg] * kDeg;
        sum += t.fn == 's' ? c * std::sin(x) : t.fn == 'c' ? c * std::cos(x) : c;
    }
    return sum;
}

// M in degrees and T in centuries of event k.
void EventArguments(const CMeanEvent &e, SInt32 k, double &jde0, double &M, double &T)
{
    jde0 = e.A + e.B * k;
    M = e.M0 + e.M1 * k;
    T = (jde0 - 2451545.0) / 36525.0;
}

SInt32 RoundedCycle(const CMeanEvent &e, SInt32 year)
{
    return SInt32(std::floor((year * 365.2425 + 1721060.0 - e.A) / e.B + 0.5));
}

}  // namespace

double MoonPhaseTime(SInt32 n)
{
    const SInt32 p = ((n % 4) + 4) % 4;
    const double k = (n - p) / 4 + p * 0.25;
    const double T = k * 0.0008085054776246109;  // k / 1236.85
    const double T2 = T * T;
    const double E = 1 - 0.002516 * T - 0.0000074 * T2;
    // Radians.
    const double M = 0.04456524 + 0.507984304 * k - 3.8e-7 * T2;
    const double Mp = 3.51796 + 6.73377583 * k + 0.00018751 * T2 + 2.16e-7 * T2 * T;
    const double F = 2.8049326 + 6.8184865632 * k - 2.852e-5 * T2;
    double jde = 2451550.09765 + 29.530588853 * k + 0.0001337 * T2 - 0.000000150 * T2 * T + 0.00000000073 * T2 * T2;

    // Coefficients for new Moon, full Moon and the quarters; the factor is E to
    // the power given. The quarters' sin(2M' + M) and sin(2M' - M) terms are
    // +0.00027 and -0.00034 as Meeus gives them: with the signs turned the
    // quarters came out up to a minute late or early.
    struct Row {
        double c[3];
        int ePower;
        double arg;
    } const rows[] = {
        {{-0.40720, -0.40614, -0.62801}, 0, Mp},         {{0.17241, 0.17302, 0.17172}, 1, M},
        {{0.01608, 0.01614, 0.00862}, 0, 2 * Mp},        {{0.01039, 0.01043, 0.00804}, 0, 2 * F},
        {{0.00739, 0.00734, 0.00454}, 1, Mp - M},        {{-0.00514, -0.00515, -0.01183}, 1, Mp + M},
        {{0.00208, 0.00209, 0.00204}, 2, 2 * M},         {{-0.00111, -0.00111, -0.00180}, 0, Mp - 2 * F},
        {{-0.00057, -0.00057, -0.00070}, 0, Mp + 2 * F}, {{0.00056, 0.00056, 0.00027}, 0, 2 * Mp + M},
        {{-0.00042, -0.00042, -0.00040}, 0, 3 * Mp},     {{0.00042, 0.00042, 0.00032}, 1, M + 2 * F},
        {{0.00038, 0.00038, 0.00032}, 1, M - 2 * F},     {{-0.00024, -0.00024, -0.00034}, 1, 2 * Mp - M},
    };
    const int column = p == 0 ? 0 : p == 2 ? 1 : 2;
    for (const Row &r : rows) {
        const double f = r.ePower == 0 ? 1 : r.ePower == 1 ? E : E * E;
        jde += r.c[column] * f * std::sin(r.arg);
    }
    if (p == 1 || p == 3) {
        const double W = 0.00306 - 0.00038 * E * std::cos(M) + 0.00026 * std::cos(Mp);
        jde += p == 1 ? W : -W;
    }
    // The planetary arguments A1 .. A14 (degrees), which the phase times
    // left out at first: together they move a phase by up to about a minute.
    static constexpr double kPlanetary[14][3] = {
        {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
        {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
        {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
        {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
        {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
    };
    for (int i = 0; i < 14; ++i) {
        double a = kPlanetary[i][0] + kPlanetary[i][1] * k;
        if (i == 0) a -= 0.009173 * T2;
        jde += kPlanetary[i][2] * std::sin(std::fmod(a, 360.0) * kDeg);
    }
    return jde;
}

SInt32 FirstPhaseOfTable(double jd)
{
    // Lunations since the mean new Moon of 2000 January 6, floored: a
    // truncation here started tables before 2000 one lunation later.
    const double lunations = (jd - 2451550.1) * 0.0338631919931529;  // 1 / 29.530588853
    return SInt32(4 * (std::floor(lunations) - 1));
}

const CMeanEvent &MeanEventOf(SInt16 planet, bool conjunction)
{
    if (conjunction) return kMeanEvents[planet == 1 ? 5 : 6];
    return kMeanEvents[planet >= 4 && planet <= 8 ? planet - 4 : 0];
}

SInt32 FirstOppositionCycle(SInt16 planet, SInt32 year, SInt32 jan1)
{
    const CMeanEvent &e = MeanEventOf(planet, false);
    SInt32 k = RoundedCycle(e, year);
    const double first = std::trunc(e.A + e.B * k);
    if (first > jan1 + 300) --k;
    else if (first < jan1 - 800) ++k;
    return k;
}

double OppositionTime(SInt16 planet, SInt32 k)
{
    const CMeanEvent &e = MeanEventOf(planet, false);
    double jde0, M, T;
    EventArguments(e, k, jde0, M, T);
    switch (planet) {
    case 4: return jde0 + SumTerms(kMars, M, T);
    case 5: return jde0 + SumTerms(kJupiter, M, T);
    case 6: return jde0 + SumTerms(kSaturn, M, T);
    case 7: return jde0 + SumTerms(kUranus, M, T);
    case 8: return jde0 + SumTerms(kNeptune, M, T);
    default: return jde0;
    }
}

SInt32 FirstElongationCycle(SInt16 planet, SInt32 year) { return RoundedCycle(MeanEventOf(planet, true), year); }

void GreatestElongations(SInt16 planet, SInt32 k, CElongation *eastern, CElongation *western)
{
    double jde0, M, T;
    EventArguments(MeanEventOf(planet, true), k, jde0, M, T);
    if (planet == 1) {
        *eastern = {jde0 + SumTerms(kMercuryEastTime, M, T), SumTerms(kMercuryEastAngle, M, T)};
        *western = {jde0 + SumTerms(kMercuryWestTime, M, T), SumTerms(kMercuryWestAngle, M, T)};
    } else {
        *eastern = {jde0 + SumTerms(kVenusEastTime, M, T), SumTerms(kVenusEastAngle, M, T)};
        *western = {jde0 + SumTerms(kVenusWestTime, M, T), SumTerms(kVenusWestAngle, M, T)};
    }
}
