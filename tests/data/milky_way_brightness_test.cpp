// The inner Milky Way traced from a brightness map: synthetic maps with
// bright areas at known places, one across right ascension 0.
#include "milky_way_brightness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace databuild;

namespace {

// A 720 x 360 map, black but for the areas given (RA from, RA to, Dec from, Dec to).
RgbImage MapWith(const std::vector<std::array<double, 4>> &areas)
{
    RgbImage m;
    m.width = 720;
    m.height = 360;
    m.pixels.assign(size_t(m.width) * m.height * 3, 0);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            double ra = kMapRaAtLeftEdge - (x + 0.5) * 360.0 / m.width;
            ra -= 360 * std::floor(ra / 360);
            const double dec = 90 - (y + 0.5) * 180.0 / m.height;
            for (const auto &a : areas) {
                const bool inRa = a[0] <= a[1] ? (ra >= a[0] && ra <= a[1]) : (ra >= a[0] || ra <= a[1]);
                if (inRa && dec >= a[2] && dec <= a[3])
                    for (int k = 0; k < 3; ++k) m.pixels[(size_t(y) * m.width + x) * 3 + k] = 200;
            }
        }
    return m;
}

struct Extent {
    double raMin = 1e9, raMax = -1e9, decMin = 1e9, decMax = -1e9;
};

// Right ascension measured from `zero` so that an area across 0 stays whole.
Extent ExtentOf(const std::vector<Vec3> &p, double zero)
{
    Extent e;
    for (const Vec3 &v : p) {
        double ra = std::atan2(v[1], v[0]) * 180 / M_PI - zero;
        ra -= 360 * std::floor((ra + 180) / 360);
        const double dec = std::asin(v[2]) * 180 / M_PI;
        e.raMin = std::min(e.raMin, ra), e.raMax = std::max(e.raMax, ra);
        e.decMin = std::min(e.decMin, dec), e.decMax = std::max(e.decMax, dec);
    }
    return e;
}

}  // namespace

TEST(MilkyWayBrightness, EachBrightAreaBecomesOnePolygonInItsPlace)
{
    // A band in Sagittarius, an area in Cassiopeia across right ascension 0,
    // a speck too small to keep, and a cloud far from the galactic equator.
    const auto polygons = InnerBandFromBrightness(
        MapWith({{250, 290, -35, -15}, {350, 12, 55, 68}, {100, 100.6, 10, 10.6}, {75, 88, -72, -66}}));
    ASSERT_EQ(polygons.size(), 2u);
    bool band = false, across = false;
    for (const auto &p : polygons) {
        EXPECT_GE(p.size(), 4u);
        const Extent near270 = ExtentOf(p, 270), near0 = ExtentOf(p, 0);
        if (std::fabs(near270.raMin) < 30) {
            band = true;
            // The blur and the level move the edge by under a degree.
            EXPECT_NEAR(near270.raMin, -20, 1.5);
            EXPECT_NEAR(near270.raMax, 20, 1.5);
            EXPECT_NEAR(near270.decMin, -35, 1.5);
            EXPECT_NEAR(near270.decMax, -15, 1.5);
        } else {
            across = true;
            EXPECT_NEAR(near0.raMin, -10, 1.5);
            EXPECT_NEAR(near0.raMax, 12, 1.5);
            EXPECT_NEAR(near0.decMin, 55, 1.5);
            EXPECT_NEAR(near0.decMax, 68, 1.5);
        }
    }
    EXPECT_TRUE(band);
    EXPECT_TRUE(across);
}

TEST(MilkyWayBrightness, ADarkMapTracesNothing)
{
    EXPECT_TRUE(InnerBandFromBrightness(MapWith({})).empty());
    EXPECT_TRUE(InnerBandFromBrightness(RgbImage{}).empty());
}
