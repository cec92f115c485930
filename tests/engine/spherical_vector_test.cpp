#include "engine/spherical_vector.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SphericalVector, PolarAndRectangularHalves)
{
    CSphericalVector v;
    EXPECT_EQ(v.radius, 1);
    EXPECT_EQ(v.x, 1);
    VectorSetPolar(v, 3.0 * M_PI / 2, -M_PI / 6, 2.0);
    VectorPolarToXYZ(v);
    EXPECT_NEAR(v.x, 0, 1e-15);
    EXPECT_NEAR(v.y, -std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(v.z, -1, 1e-15);
    VectorSetPolar(v, 0, 0, 0);
    VectorXYZToPolar(v);
    EXPECT_NEAR(v.longitude, 3.0 * M_PI / 2, 1e-15);
    EXPECT_NEAR(v.latitude, -M_PI / 6, 1e-15);
    EXPECT_NEAR(v.radius, 2.0, 1e-15);
    VectorSetXYZ(v, 1, -1e-300, 0);
    VectorXYZToLonLat(v);
    EXPECT_GE(v.longitude, 0);
    EXPECT_LT(v.longitude, 2 * M_PI);
    EXPECT_NEAR(v.radius, 2.0, 1e-15);  // the radius is left alone
    VectorSetXYZ(v, 0, 3, 4);
    EXPECT_DOUBLE_EQ(VectorComputeRadius(v), 5);
    VectorNormalize(v);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
    v.radius = 0;
    VectorNormalize(v);
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 0);
    v.radius = 3;
    VectorSetFromUnit(v, {0, 1, 0});
    EXPECT_EQ(v.y, 3);
    Vec3 polar{1, 0.5, 4};
    VectorCopyPolar(v, polar);
    EXPECT_EQ(v.radius, 4);
    CSphericalVector w;
    VectorSetXYZ(w, 1, 2, 3);
    VectorCopyXYZ(v, w);
    VectorAddXYZ(v, w);
    VectorSubtractXYZ(v, w);
    VectorSubtractXYZ(v, w);
    Vec3 out;
    VectorGetXYZ(v, out);
    EXPECT_EQ(out, (Vec3{0, 0, 0}));
}

TEST(SphericalVector, ObliquityRotations)
{
    const double eps = 23.4392911;
    CSphericalVector v;
    VectorSetXYZ(v, 0.2, 0.6, -0.3);
    CSphericalVector w = v;
    VectorRotateX(w, eps);
    // the ecliptic pole goes to the equatorial direction of RA 270, Dec 90 - eps
    CSphericalVector pole;
    VectorSetXYZ(pole, 0, 0, 1);
    VectorRotateX(pole, eps);
    VectorXYZToPolar(pole);
    EXPECT_NEAR(pole.longitude * 180 / M_PI, 270, 1e-12);
    EXPECT_NEAR(pole.latitude * 180 / M_PI, 90 - eps, 1e-12);
    Vec3 out;
    VectorRotateXOut(v, eps, out);
    EXPECT_EQ(out, (Vec3{w.x, w.y, w.z}));
    EXPECT_EQ(v.y, 0.6);  // unchanged
    VectorRotateXInverse(w, eps);
    EXPECT_NEAR(w.x, v.x, 1e-15);
    EXPECT_NEAR(w.y, v.y, 1e-15);
    EXPECT_NEAR(w.z, v.z, 1e-15);
}
