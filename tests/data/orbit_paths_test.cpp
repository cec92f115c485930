// Planet orbit paths from the engine's series.
#include "data_product.h"

#include <gtest/gtest.h>

#include <cmath>

namespace databuild {
std::vector<std::array<double, 3>> PlanetOrbitPath(int planet);
}

TEST(OrbitPaths, ClosedOrbitsAtTheirDistances)
{
    const double a[10] = {0, 0.387, 0.723, 1.0, 1.524, 5.203, 9.537, 19.19, 30.07, 39.48};
    for (int p = 1; p <= 9; ++p) {
        const auto pts = databuild::PlanetOrbitPath(p);
        ASSERT_EQ(pts.size(), 180u);
        double rmin = 1e9, rmax = 0, step = 0;
        for (size_t k = 0; k < pts.size(); ++k) {
            const auto &q = pts[k], &n = pts[(k + 1) % pts.size()];
            const double r = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
            rmin = std::min(rmin, r);
            rmax = std::max(rmax, r);
            step = std::max(step, std::hypot(n[0] - q[0], n[1] - q[1], n[2] - q[2]));
        }
        EXPECT_NEAR((rmin + rmax) / 2, a[p], a[p] * 0.03) << p;
        // The path closes: no gap much wider than one step of the orbit.
        EXPECT_LT(step, 2 * M_PI * a[p] / 180 * 1.6) << p;
    }
    // The Earth's orbit lies in the ecliptic of J2000.
    for (auto &q : databuild::PlanetOrbitPath(3)) EXPECT_LT(std::fabs(q[2]), 1e-3);
}
