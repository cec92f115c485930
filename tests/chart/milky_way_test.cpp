#include "chart/milky_way.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void Put(std::vector<uint8_t> &out, int16_t a, int16_t b, int16_t c)
{
    for (int16_t w : {a, b, c}) {
        out.push_back(uint8_t(uint16_t(w) & 0xFF));
        out.push_back(uint8_t(uint16_t(w) >> 8));
    }
}

Vec3 Dir(double lonDeg, double latDeg) { return VectorFromRadians(lonDeg * M_PI / 180, latDeg * M_PI / 180); }

}  // namespace

TEST(MilkyWay, BandTableWithFurtherVertices)
{
    std::vector<uint8_t> t;
    Put(t, 3, 6, 0);  // three vertices, then two more
    Put(t, 32000, 0, 0);
    Put(t, 0, 32000, 0);
    Put(t, 0, 0, 32000);
    Put(t, -2, 0, 0);
    Put(t, -32000, 0, 0);
    Put(t, 0, -32000, 0);
    Put(t, 3, 5, 0);  // a second polygon cut short by the table's end
    Put(t, 1, 2, 3);
    auto polys = ParseMilkyWayPolygons(t.data(), t.size());
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0].size(), 5u);
    EXPECT_EQ(polys[0][4][1], -32000);
    EXPECT_TRUE(ParseMilkyWayPolygons(nullptr, 0).empty());
}

// A band crossing the limb: what remains lies on the visible side, and where
// it runs along the limb its steps are short, so no chord crosses the disc.
TEST(MilkyWay, ClipAtTheLimbLeavesNoChord)
{
    const Vec3 centre = Dir(0, 0);
    // A wide strip from longitude -60 to 150 (well behind the limb at 90).
    std::vector<Vec3> strip;
    for (int lon = -60; lon <= 150; lon += 15) strip.push_back(Dir(lon, -10));
    for (int lon = 150; lon >= -60; lon -= 15) strip.push_back(Dir(lon, 10));
    const auto clipped = ClipPolygonToHemisphere(strip, centre);
    ASSERT_GE(clipped.size(), 4u);
    int onLimb = 0;
    for (size_t i = 0; i < clipped.size(); ++i) {
        const Vec3 &a = clipped[i], &b = clipped[(i + 1) % clipped.size()];
        EXPECT_GE(VectorDot(a, centre), -1e-9);
        if (std::fabs(VectorDot(a, centre)) < 1e-6 && std::fabs(VectorDot(b, centre)) < 1e-6) {
            ++onLimb;
            // Along the limb no step is longer than 3 degrees (its pixel chord
            // then stays within a hair of the rim).
            EXPECT_LE(std::acos(std::fmin(1.0, VectorDot(a, b))), 3.01 * M_PI / 180);
        }
    }
    EXPECT_GT(onLimb, 0);
    // Wholly hidden: nothing; wholly visible: unchanged.
    std::vector<Vec3> hidden = {Dir(170, 0), Dir(190, 0), Dir(180, 10)};
    EXPECT_TRUE(ClipPolygonToHemisphere(hidden, centre).empty());
    std::vector<Vec3> seen = {Dir(-10, 0), Dir(10, 0), Dir(0, 10)};
    EXPECT_EQ(ClipPolygonToHemisphere(seen, centre).size(), 3u);
}
