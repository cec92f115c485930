// Delta-T.

#include "engine/delta_t.h"

#include "engine/angles.h"

const std::array<int32_t, 42> DELTA_T_DECADES = {80, 67, 57, 50, 40, 33, 29, 24, 24, 21, 10, -3,  -6,  -5,
                                                 2,  8,  7,  6,  8,  12, 13, 14, 17, 17, 16, 15,  13,  12,
                                                 11, 11, 10, 9,  10, 16, 26, 37, 48, 62, 85, 124, 132, 141};

int32_t DeltaT(int32_t jday)
{
    double value;
    if (jday < 2067315) {  // before 948
        double T = (jday - 2451545.0) / 36525.0;
        value = 2715.6 + 573.36 * T + 46.5 * T * T;
    } else if (jday < 2305448) {  // before 1600
        double T = (jday - 2451545.0) / 36525.0;
        value = 50.6 + 67.5 * T + 22.5 * T * T;
    } else if (jday > 2455198) {  // after 2010: held, the table ends there
        value = 80.0;
    } else {
        double x = (2455198 - jday) / 3652.5;
        int i = static_cast<int>(x);
        double f = x - i;
        // x reaches 41.0 only at 2305448 itself, where f is 0; the guard
        // keeps the second entry inside the table.
        int j = i + 1 < static_cast<int>(DELTA_T_DECADES.size()) ? i + 1 : i;
        value = DELTA_T_DECADES[i] * (1.0 - f) + DELTA_T_DECADES[j] * f;
    }
    return RoundToLong(value);
}

double DaysSinceJ2000TT(int32_t jday, int32_t jtime, int32_t correction)
{
    int32_t k = correction != 0 ? correction : DeltaT(jday);
    return (jday - 2451545.0) + jtime / 86400.0 + k / 86400.0;
}
