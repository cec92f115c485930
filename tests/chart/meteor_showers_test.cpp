#include "chart/meteor_showers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"

TEST(MeteorShowers, ActiveByDurationAcrossMonthAndYearEnds)
{
    const struct {
        int32_t month, day, shower;
    } table[] = {
        {8, 12, 7},   // Perseids at their peak
        {7, 31, 7},   // 12 days before, across the month's end; the strongest of four under way
        {8, 24, 7},   // 12 days after
        {8, 25, 0},   // 13 days after: over
        {12, 31, 1},  // the Quadrantids, across the year's end
        {1, 6, 1},    // 3 days after their peak (half of 6)
        {1, 7, 0},   {3, 1, 0},
    };
    for (const auto &row : table) {
        CCalendarDate d;
        d.year = 2026, d.month = row.month, d.day = row.day;
        int32_t n = -1;
        const int32_t rate = MeteorShowerActiveOn(d, n);
        EXPECT_EQ(n, row.shower) << row.month << "/" << row.day;
        EXPECT_EQ(rate, row.shower ? GetMeteorShower(row.shower).rate : 0);
    }
}

// Every streak begins near the radiant and ends farther from it.
TEST(MeteorShowers, StreaksRunAwayFromTheRadiant)
{
    InitGraf(&qd.thePort);
    int32_t ra, dec;
    GetMeteorRadiant(7, ra, dec);
    EXPECT_EQ(ra, 470);
    EXPECT_EQ(dec, 580);
    const Vec3 radiant = VectorFromRadians(ra * M_PI / 1800, dec * M_PI / 1800);
    for (int i = 0; i < 200; ++i) {
        Vec16 from, to;
        MeteorStreakFrom(7, from, to);
        const double a = std::acos(std::fmin(1.0, VectorDot(IntVectorToVector(from), radiant)));
        const double b = std::acos(std::fmin(1.0, VectorDot(IntVectorToVector(to), radiant)));
        EXPECT_LT(a, 25 * M_PI / 180);
        EXPECT_GT(b, a + 2 * M_PI / 180) << i;
    }
}
