// The stand-alone Earth view: the rotation, the projection of near and far
// points and its inverse.
#include <gtest/gtest.h>

#include <cstdlib>

#include "chart/earth_maps.h"
#include "engine/int_trig.h"
#include "tests/support/white_world.h"

namespace {

using EarthMapProjection = WhiteWorldTest<600, 600>;

TEST_F(EarthMapProjection, CentreOfTheViewProjectsToThePixelCentre)
{
    // A few centres, each point itself at the front.
    const SInt32 centres[][2] = {{0, 0}, {2350, 48850}, {-122420, 37770}, {151200, -33870}, {0, 90000}};
    SetEarthMapScale(120);
    for (const auto &c : centres) {
        SetEarthMapCenter(c[0], c[1]);
        SetEarthMapView(144, 144);
        SInt16 h = 0, v = 0;
        EXPECT_EQ(ProjectEarthPoint(IntVectorFromMilli(c[0], c[1]), h, v), 1) << c[0] << "," << c[1];
        EXPECT_LE(std::abs(h - 144), 1);
        EXPECT_LE(std::abs(v - 144), 1);
        Vec16 r{};
        RotateEarthVector(IntVectorFromMilli(c[0], c[1]), r);
        EXPECT_NEAR(r[0], 32000, 40);
        EXPECT_NEAR(r[1], 0, 40);
        EXPECT_NEAR(r[2], 0, 40);
    }
}

TEST_F(EarthMapProjection, EastIsRightNorthIsUpAndTheLimbIsAtTheScale)
{
    SetEarthMapScale(200);
    SetEarthMapCenter(0, 0);
    SetEarthMapView(300, 300);
    SInt16 h, v;
    EXPECT_EQ(ProjectEarthPoint(IntVectorFromMilli(90000, 0), h, v), 1);  // on the limb, east
    EXPECT_NEAR(h, 500, 2);
    EXPECT_NEAR(v, 300, 1);
    EXPECT_EQ(ProjectEarthPoint(IntVectorFromMilli(0, 30000), h, v), 1);  // sin 30° up
    EXPECT_NEAR(h, 300, 1);
    EXPECT_NEAR(v, 200, 2);
}

TEST_F(EarthMapProjection, FarSidePointsArePushedOntoTheRim)
{
    SetEarthMapScale(150);
    SetEarthMapCenter(0, 0);
    SetEarthMapView(144, 144);
    // Behind the globe, a little east and north of its far centre.
    const SInt32 far[][2] = {{150000, 10000}, {-120000, -40000}, {179000, 60000}};
    for (const auto &p : far) {
        SInt16 h, v;
        EXPECT_EQ(ProjectEarthPoint(IntVectorFromMilli(p[0], p[1]), h, v), 0);
        EXPECT_NEAR(IntHypot2(h - 144, v - 144), 150, 2) << p[0] << "," << p[1];
    }
    // Pushed radially: the direction from the centre is kept.
    SInt16 h, v;
    ProjectEarthPoint(IntVectorFromMilli(170000, 0), h, v);  // behind, 10° from the far centre, east of it
    EXPECT_NEAR(h, 294, 1);
    EXPECT_NEAR(v, 144, 1);
}

TEST_F(EarthMapProjection, InverseGivesThePlaceUnderAPixel)
{
    SetEarthMapScale(400);
    SetEarthMapCenter(2350, 48850);  // Paris
    SetEarthMapView(144, 144);
    SInt32 lon, lat;
    ASSERT_TRUE(EarthMapPointToLonLat(144, 144, 144, 144, lon, lat));
    EXPECT_NEAR(lon, 2350, 150);
    EXPECT_NEAR(lat, 48850, 150);
    // A pixel off the centre goes back to where its place projects.
    ASSERT_TRUE(EarthMapPointToLonLat(200, 100, 144, 144, lon, lat));
    SInt16 h, v;
    EXPECT_EQ(ProjectEarthPoint(IntVectorFromMilli(lon, lat), h, v), 1);
    EXPECT_NEAR(h, 200, 1);
    EXPECT_NEAR(v, 100, 1);
    // The corners of the map lie outside the disc.
    EXPECT_FALSE(EarthMapPointToLonLat(144 + 300, 144 + 300, 144, 144, lon, lat));
}

TEST_F(EarthMapProjection, RankOfNamesByScale)
{
    const struct {
        SInt32 scale;
        int rank;
    } cases[] = {{120, 8},  {359, 8},  {360, 6},  {719, 6},  {720, 4}, {1440, 2},
                 {2399, 2}, {2400, 1}, {3199, 1}, {3200, 0}, {8000, 0}};
    for (const auto &c : cases) EXPECT_EQ(MinRankForScale(c.scale), c.rank) << c.scale;
}

}  // namespace
