// Observer site: defaults, moves, the journey to a star and back.

#include "engine/observer_site.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vectors.h"

namespace {

int32_t gParallax = 0;

// One star on the x axis (RA 0, Dec 0) with the parallax the test sets.
bool LookupStar(int32_t index, int16_t packed[4], int32_t &parallax)
{
    if (index != 7) return false;
    packed[0] = 32000;
    packed[1] = packed[2] = packed[3] = 0;
    parallax = gParallax;
    return true;
}

}  // namespace

TEST(ObserverSite, DefaultsAndMoves)
{
    CObserverSite site;
    InitObserverSite(site);
    char name[64];
    SiteGetName(site, name);
    EXPECT_STREQ(name, "San Francisco");
    EXPECT_EQ(site.kind, SITE_SURFACE);
    EXPECT_EQ(site.longitude, -122416667);
    EXPECT_EQ(site.latitude, 37766667);
    EXPECT_EQ(site.elevation, 50);
    EXPECT_EQ(site.zone, -480);
    SiteMoveLonLat(site, 10000000, 60000000);
    EXPECT_EQ(site.longitude, 247583333);
    EXPECT_EQ(site.latitude, 90000000);
    // A long name is cut to 63 characters.
    std::string longName(100, 'x');
    SiteSetName(site, longName.c_str());
    SiteGetName(site, name);
    EXPECT_EQ(std::string(name).size(), 63u);
}

TEST(ObserverSite, ViewSetFollowsTheViewBody)
{
    CObserverSite site;
    InitObserverSite(site);
    SiteSetViewDistance(site, 5.0);
    EXPECT_EQ(site.viewDistanceA, 5.0);
    EXPECT_EQ(site.viewDistanceB, 1.0);
    SiteSetViewBodyAndMoon(site, 4, 0);
    SiteSetViewLongitude(site, 1000);
    EXPECT_EQ(site.viewLongitudeB, 1000);
    EXPECT_EQ(site.viewLongitudeA, 120000000);
    int32_t lon, lat;
    double d;
    SiteGetViewParams(site, lon, lat, d);
    EXPECT_EQ(lon, 1000);
    EXPECT_EQ(d, 1.0);
}

TEST(ObserverSite, TravelSteps)
{
    CObserverSite site;
    InitObserverSite(site);
    struct {
        int32_t from, step, direction, to;
    } cases[] = {
        {0, 1000000, 1, 1},                   // a third of 0 is raised to 1
        {199999999, 1000000, 1, 0},           // home again wraps to 0
        {150000, 1000000, 1, 200000},         // near the start: a third
        {199850000, 1000000, -1, 199800000},  // near the end, going back: a third of the rest
        {1000000, 50000000, 1, 11000000},     // the step is capped at 10000000
        {300000, 1000000, -1, 150000},        // back past the start: half the way
        {100000000, 1000000, -1, 99000000},
    };
    for (const auto &c : cases) {
        site.travelProgress = c.from;
        SiteStepTravel(site, c.step, c.direction);
        EXPECT_EQ(site.travelProgress, c.to) << c.from << " " << c.direction;
    }
}

TEST(ObserverSite, JourneyEllipse)
{
    double x, y;
    TransferOrbitPosition(0.0, 0.5, x, y);  // ratio 0: the straight line
    EXPECT_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, -0.5);
    TransferOrbitPosition(0.0, 1.5, x, y);
    EXPECT_DOUBLE_EQ(y, -0.5);
    TransferOrbitPosition(0.4, 0.0, x, y);  // starts at the Sun
    EXPECT_NEAR(x, 0.0, 1e-15);
    EXPECT_NEAR(y, -1.0, 1e-12);
    TransferOrbitPosition(0.4, 1.0, x, y);  // behind the star at q
    EXPECT_NEAR(y, 0.4, 1e-12);
    TransferOrbitPosition(1.0, 0.5, x, y);  // ratio 1: a circle
    EXPECT_NEAR(std::hypot(x, y), 1.0, 1e-12);
}

TEST(ObserverSite, StarViewpoint)
{
    SetStarParallaxLookup(LookupStar);
    CObserverSite site;
    InitObserverSite(site);
    SiteSetKind(site, SITE_STARS);
    SiteSetStarIndex(site, 7);
    site.position[0] = 1.5;
    // No distance for a parallax of 0 or below; no record, no viewpoint.
    for (int32_t p : {0, -40000}) {
        gParallax = p;
        EXPECT_FALSE(SiteComputeStarViewpoint(site)) << p;
        EXPECT_EQ(site.position[0], 1.5);
    }
    SiteSetStarIndex(site, 8);
    gParallax = 40000;
    EXPECT_FALSE(SiteComputeStarViewpoint(site));

    // A star at 10 parsecs: at the start the observer is at the Sun (plus
    // the 100 AU offset), halfway behind the star at 0.4 x 10 pc.
    SiteSetStarIndex(site, 7);
    gParallax = 4000;
    site.travelProgress = 0;
    ASSERT_TRUE(SiteComputeStarViewpoint(site));
    EXPECT_NEAR(SiteGetDistance(site), 100 * 4.848136957929807e-6, 1e-9);
    EXPECT_NEAR(site.starLongitude, 0, 2);
    site.travelProgress = 100000000;
    ASSERT_TRUE(SiteComputeStarViewpoint(site));
    EXPECT_NEAR(site.position[0], 14.0, 1e-3);
    // Looking back at the star from behind it: the opposite direction.
    EXPECT_NEAR(site.starLongitude, 180000000, 2);
    EXPECT_TRUE(SiteIsTravelling(site));
    SetStarParallaxLookup(nullptr);
}
