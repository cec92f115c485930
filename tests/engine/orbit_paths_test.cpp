// Orbit paths, group members and the orbit diagram's geometry.

#include "engine/orbit_paths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"

#include <cstdio>
#include <vector>

TEST(OrbitPaths, DimmingWithDistance)
{
    EXPECT_TRUE(OrbitPathsVisible(2000.0));
    EXPECT_FALSE(OrbitPathsVisible(2000.1));
    EXPECT_EQ(OrbitPathSegmentFactor(1.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(OrbitPathSegmentFactor(1.0, 1.0), 0.8);
    EXPECT_DOUBLE_EQ(OrbitPathSegmentFactor(1.0, 0.1), 1.2);  // pinned
    EXPECT_DOUBLE_EQ(OrbitPathSegmentFactor(1.0, 100.0), 0.2);
    EXPECT_DOUBLE_EQ(OrbitPathSegmentFactor(1000.0, 1000.0), 0.8 * 0.75);  // beyond 500 AU
    EXPECT_FALSE(GroupMemberCountIsValid(0));
    EXPECT_TRUE(GroupMemberCountIsValid(80000));
    EXPECT_FALSE(GroupMemberCountIsValid(80001));
}

TEST(OrbitPaths, ShownCounts)
{
    SetDefaultOrbitTable();
    int32_t counts[4];
    CountShownOrbitsByKind(0x2, counts);
    EXPECT_EQ(counts[0], 6);
    EXPECT_EQ(counts[1], 6);
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(counts[3], 0);
    CountShownOrbitsByKind(0x1, counts);
    EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 0);
    ClearOrbitTable();
}

TEST(OrbitDiagram, Projection)
{
    Mat3 rot = DiagramViewRotation(0, 0);  // row 0 is the x axis: depth = x
    int32_t h, v;
    double depth;
    ASSERT_TRUE(ProjectDiagramPoint(rot, 10.0, {0.0, 0.0, 0.0}, h, v, depth));
    EXPECT_EQ(h, DIAGRAM_SUN_H);
    EXPECT_EQ(v, DIAGRAM_SUN_V);
    ASSERT_TRUE(ProjectDiagramPoint(rot, 10.0, {0.0, 1.0, 1.0}, h, v, depth));
    EXPECT_EQ(h, DIAGRAM_SUN_H + 5);  // (D / 2) s / D = s / 2
    EXPECT_EQ(v, DIAGRAM_SUN_V - 5);
    EXPECT_FALSE(ProjectDiagramPoint(rot, 10.0, {50.0, 0.0, 0.0}, h, v, depth));  // at D / 2
    double from, to;
    DiagramAnomalyRange(2.0, from, to);
    EXPECT_NEAR(to, 179.9 - 60.0, 1e-9);
    EXPECT_EQ(from, -to);
    Vec3 p = DiagramOrbitPoint(1.0, 0.5, 0.0, 0.0, 0.0, 0.1);  // within 0.25 of 0: perihelion
    EXPECT_DOUBLE_EQ(p[0], 1.0);
    Vec3 o;
    EXPECT_FALSE(DiagramObjectPoint(1.0, 1.0, 0, 0, 0, 30.0, o));
    EXPECT_FALSE(DiagramObjectPoint(1.0, 0.5, 0, 0, 0, 0.0, o));
    ASSERT_TRUE(DiagramObjectPoint(1.0, 0.5, 0, 0, 0, 180.0, o));
    EXPECT_NEAR(o[0], -3.0, 1e-9);  // aphelion of q = 1, e = 0.5
    EXPECT_EQ(DiagramGlowRings(10.0), 10);
    EXPECT_DOUBLE_EQ(DiagramGlowBrightness(0, 10), 1.0);
    EXPECT_DOUBLE_EQ(DiagramGlowBrightness(10, 10), 0.0);
}

namespace {

std::vector<uint8_t> TwoAsteroids()
{
    std::vector<uint8_t> bytes(2 * ASTEROID_ELEMENT_RECORD_SIZE);
    for (int k = 0; k < 2; ++k) {
        CAsteroidElementRecord a{};
        std::snprintf(a.name, sizeof a.name, "Member %d", k);
        a.number = static_cast<int16_t>(100 + k);
        a.a = k == 0 ? 25000000 : 52000000;  // 2.5 AU (main belt), 5.2 AU (a Trojan's distance)
        a.e = 5000000;
        a.incl = 3000000;
        a.meanAnomaly = 40000000 * (k + 1);
        EncodeAsteroidElementRecord(a, bytes.data() + k * ASTEROID_ELEMENT_RECORD_SIZE);
    }
    return bytes;
}

}  // namespace

TEST(AsteroidGroups, MembersAndTheirDirections)
{
    std::vector<uint8_t> table = TwoAsteroids();
    SetAsteroidElementTable(table.data(), table.size());
    COrbitTableHooks hooks{};
    // Group 0 takes the asteroids inside 3 AU.
    hooks.classifyAsteroidGroup = [](int group, int index) {
        CAsteroidElementRecord a;
        return group == 0 && GetAsteroidElementRecord(index, a) && a.a < 30000000;
    };
    SetOrbitTableHooks(hooks);
    ClearOrbitTable();
    EXPECT_EQ(AddAsteroidGroup(3), nullptr);  // a separator is no group
    COrbitRecord *group = AddAsteroidGroup(0);
    ASSERT_NE(group, nullptr);
    EXPECT_STREQ(group->name, "Main Belt");
    EXPECT_EQ(group->type, ORBIT_GROUP);
    EXPECT_EQ(AddAsteroidGroup(0), nullptr);  // already there
    EXPECT_EQ(CollectAsteroidGroupMembers(0, nullptr), 1);
    RefreshOrbitTable();
    int32_t count;
    const int16_t *members = GetGroupMembers(0, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(members[0], 0);
    EXPECT_EQ(GetOrbitRecord(0)->info68, 1);
    EXPECT_EQ(GetOrbitRecord(0)->memberWord, 7);
    EXPECT_EQ(GetCurrentAsteroidGroup(), 0);

    // A member's direction is the one ComputeAsteroidPosition gives.
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    InitTime(time);
    CSolarSystem ss;
    InitSolarSystem(ss, &site, &time, nullptr);
    Vec3 d;
    double p[3];
    ASSERT_TRUE(GroupMemberDirection(ss, 1, TimeGetJulianDate(time), d));
    ASSERT_TRUE(ComputeAsteroidPosition(ss, 5, 1, p));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(d[k], p[k], 1e-12);
    EXPECT_NEAR(std::hypot(d[0], std::hypot(d[1], d[2])), 1.0, 1e-12);
    EXPECT_FALSE(GroupMemberDirection(ss, 2, 2451545.0, d));
    FreeSolarSystem(ss);
    SetOrbitTableHooks(COrbitTableHooks{});
    SetAsteroidElementTable(nullptr, 0);
    ClearOrbitTable();
}
