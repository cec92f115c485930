// The conjunction search's separation measure and the length of its range.
#include <gtest/gtest.h>

#include <cmath>

#include "reports/conjunction_search.h"

namespace {

void OnEquator(double degrees, double *v)
{
    const double a = degrees * M_PI / 180.0;
    v[0] = std::cos(a);
    v[1] = std::sin(a);
    v[2] = 0;
}

}  // namespace

TEST(ConjunctionSearch, TwoBodiesGiveTheirExactAngle)
{
    for (double angle : {0.0, 0.0005, 0.5, 10.0, 90.0, 179.0}) {
        double v[2][3];
        OnEquator(0, v[0]);
        OnEquator(angle, v[1]);
        EXPECT_NEAR(SeparationOfVectors(v, 2), angle, 1e-9) << angle;
    }
}

TEST(ConjunctionSearch, ThreeOrMoreGiveTheirSpread)
{
    double v[3][3];
    for (int i = 0; i < 3; ++i) OnEquator(1.0, v[i]);
    EXPECT_NEAR(SeparationOfVectors(v, 3), 0.0, 1e-9);
    // At 0, 1 and 2 degrees: mean distance from the middle 2/3 degree, doubled.
    for (int i = 0; i < 3; ++i) OnEquator(i, v[i]);
    EXPECT_NEAR(SeparationOfVectors(v, 3), 4.0 / 3.0, 1e-2);  // the middle body adds a little
    EXPECT_EQ(SeparationOfVectors(v, 1), 0.0);
}

TEST(ConjunctionSearch, RangeRunsFromTheFirstJanuaryToTheFirstJanuaryAfterTheLastYear)
{
    struct Case {
        SInt32 first, last, days;
    } const cases[] = {
        {2000, 2000, 366},
        {2023, 2024, 731},        // the leap day of 2024 near the range's end is counted
        {2024, 2023, 731},        // either order
        {1990, 2004, 15 * 365 + 4},
        {1900, 1900, 365},        // no leap day in 1900
        {2001, 3000, 365242},     // a thousand Gregorian years
    };
    for (const Case &c : cases) EXPECT_EQ(ConjunctionSearchMinutes(c.first, c.last), c.days * 1440) << c.first;
}
