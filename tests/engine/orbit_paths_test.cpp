// Orbit paths, group members and the orbit diagram's geometry.

#include "engine/orbit_paths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/orbit_table.h"

TEST(OrbitPaths, DimmingWithDistance)
{
    EXPECT_TRUE(OrbitPathsVisible(2000.0));
    EXPECT_FALSE(OrbitPathsVisible(2000.1));
    EXPECT_EQ(OrbitPathSegmentFactor(1.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(OrbitPathSegmentFactor(1.0, 1.0), 0.8);
    EXPECT_DOUBLE_EQ(OrbitPathSegmentFactor(1.0, 0.1), 1.2);   // pinned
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
    EXPECT_EQ(h, DIAGRAM_SUN_H + 5);   // (D / 2) s / D = s / 2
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
