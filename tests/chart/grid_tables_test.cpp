// The grids' and reference lines' tables of cosines and sines: every value a
// line takes from a table has the same bits as the direct computation
// (VectorFromRadians of the same angle), so the pixels cannot change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "chart/grids.h"
#include "chart/reference_lines.h"
#include "engine/vectors.h"

namespace {

constexpr double kDeg = M_PI / 180;

bool SameBits(const Vec3 &a, const Vec3 &b) { return std::memcmp(a.data(), b.data(), sizeof(Vec3)) == 0; }

std::string Show(const Vec3 &v)
{
    char text[96];
    std::snprintf(text, sizeof text, "%a %a %a", v[0], v[1], v[2]);
    return text;
}

// Every point of the lattice the table grids are drawn on (all five spacings,
// their patches, bands and numbers), and points off it, which are computed.
TEST(GridTables, LatticeTableGivesTheComputedBitsEverywhere)
{
    int checked = 0, wrong = 0;
    std::string first;
    auto check = [&](int32_t lon, int32_t lat) {
        const Vec3 want = VectorFromRadians(lon * 1e-3 * kDeg, lat * 1e-3 * kDeg), got = GridUnitVector(lon, lat);
        ++checked;
        if (SameBits(want, got)) return;
        if (wrong++ == 0)
            first = std::to_string(lon) + "," + std::to_string(lat) + ": " + Show(got) + " want " + Show(want);
    };
    for (int32_t lat = -90000; lat <= 90000; lat += 500)
        for (int32_t lon = 0; lon <= 360000; lon += 625) check(lon, lat);
    const int32_t off[][2] = {{333, 1234}, {-625, 0}, {360625, 500}, {0, 90500}, {625, -90500}, {1250, 250}};
    for (const auto &p : off) check(p[0], p[1]);
    EXPECT_EQ(checked, 361 * 577 + 6);
    EXPECT_EQ(wrong, 0) << first;
}

// The scaled grid computes each of its parallels' and meridians' angles once:
// pairs built from any angle give VectorFromRadians' bits, at every spacing
// the narrow fields pick and at starts off the spacing.
TEST(GridTables, AnglePairsGiveTheComputedBits)
{
    int wrong = 0;
    std::string first;
    for (double field : {19.0, 11.0, 6.0, 2.5, 1.0, 0.3, 0.05, 0.01, 0.002})
        for (double centreLat : {0.0, 37.3, -61.0, 84.9})
            for (double start : {-180.0, -7.3, 0.0, 123.456, 359.9}) {
                const double S = PickLatitudeSpacing(field), L = PickLongitudeSpacing(S, centreLat);
                for (int k = 0; k <= 12; ++k) {
                    const double lon = start + k * L, lat = centreLat - 6 * S + k * S;
                    const Vec3 want = VectorFromRadians(lon * kDeg, lat * kDeg);
                    const Vec3 got = UnitVectorFromTrig(LongitudeTrig(lon), LatitudeTrig(lat));
                    if (!SameBits(want, got) && wrong++ == 0)
                        first =
                            std::to_string(lon) + "," + std::to_string(lat) + ": " + Show(got) + " want " + Show(want);
                }
            }
    EXPECT_EQ(wrong, 0) << first;
}

// The circles every 2 and 5 degrees at the latitudes the lines are drawn at
// (equators, the precession path, the horizon and the refracted horizon), and
// the meridian from the south point over the zenith to the north point.
TEST(GridTables, ReferenceLineVerticesGiveTheComputedBits)
{
    for (int step : {2, 5}) {
        const auto &lons = CircleLongitudes(step);
        ASSERT_EQ(lons.size(), size_t(360 / step + 1)) << step;
        for (double lat : {0.0, 66.561, -66.561, -0.567})
            for (size_t k = 0; k < lons.size(); ++k) {
                const double lon = int(k) * double(step);
                const Vec3 want = VectorFromRadians(lon * kDeg, lat * kDeg);
                const Vec3 got = UnitVectorFromTrig(lons[k], LatitudeTrig(lat));
                ASSERT_TRUE(SameBits(want, got)) << step << " " << lat << " " << k << ": " << Show(got);
            }
    }
    const auto &meridian = MeridianVertices();
    for (int a = 0; a <= 180; a += 2) {
        const double lon = a <= 90 ? 0 : 180, lat = a <= 90 ? a : 180 - a;
        const Vec3 want = VectorFromRadians(lon * kDeg, lat * kDeg);
        ASSERT_TRUE(SameBits(want, meridian[size_t(a / 2)])) << a << ": " << Show(meridian[size_t(a / 2)]);
    }
}

}  // namespace
