#include "reports/conjunction_search.h"

#include <algorithm>
#include <cmath>

#include "engine/julian_time.h"
#include "engine/solar_system.h"
#include "engine/vectors.h"

double SeparationOfVectors(const double (*v)[3], int n)
{
    if (n < 2) return 0;
    if (n == 2) {
        const double dx = v[0][0] - v[1][0], dy = v[0][1] - v[1][1], dz = v[0][2] - v[1][2];
        return ChordToAngle(std::sqrt(dx * dx + dy * dy + dz * dz)) * 180.0 / M_PI;
    }
    double c[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) c[k] += v[i][k] / n;
    double d = 0;
    for (int i = 0; i < n; ++i) {
        const double dx = v[i][0] - c[0], dy = v[i][1] - c[1], dz = v[i][2] - c[2];
        d += std::sqrt(dx * dx + dy * dy + dz * dz) / n;
    }
    return 2 * ChordToAngle(d) * 180.0 / M_PI;
}

double SeparationOfChosen(const CSolarSystem &ss, const bool chosen[12])
{
    double v[12][3];
    int n = 0;
    for (int i = 0; i < 12; ++i)
        if (chosen[i]) {
            const CSphericalVector &d = ss.bodies[size_t(i)].direction;
            v[n][0] = d.x;
            v[n][1] = d.y;
            v[n][2] = d.z;
            ++n;
        }
    return SeparationOfVectors(v, n);
}

SInt32 ConjunctionSearchMinutes(SInt32 firstYear, SInt32 lastYear)
{
    CJulianTime from, to;
    InitTime(from);
    InitTime(to);
    TimeSetCalendar(from, std::min(firstYear, lastYear), 1, 1, 0);
    TimeSetCalendar(to, std::max(firstYear, lastYear) + 1, 1, 1, 0);
    return (to.Jday - from.Jday) * 1440 + (to.Jtime - from.Jtime) / 60;
}
