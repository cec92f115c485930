#include "host/clock.h"

#include <gtest/gtest.h>

TEST(HostClock, SystemClocksAreSaneAndMonotonic)
{
    HostClockUseSystem();
    int64_t a = HostMonotonicNanoseconds();
    int64_t b = HostMonotonicNanoseconds();
    EXPECT_LE(a, b);
    // Some time after 2020 and before 2200.
    EXPECT_GT(HostUtcSeconds(), int64_t(1577836800));
    EXPECT_LT(HostUtcSeconds(), int64_t(7258118400));
    int64_t utc = HostUtcSeconds();
    int32_t off = HostUtcOffsetSeconds(utc);
    EXPECT_LE(off < 0 ? -off : off, 15 * 3600);
}

TEST(HostClock, ManualClockMovesOnlyWhenTold)
{
    HostClockSetManual(5000000000, 1700000000, 3600);
    EXPECT_TRUE(HostClockIsManual());
    EXPECT_EQ(HostMonotonicNanoseconds(), 5000000000);
    EXPECT_EQ(HostUtcSeconds(), 1700000000);
    EXPECT_EQ(HostLocalSeconds(), 1700003600);
    HostClockAdvance(1500000000);
    EXPECT_EQ(HostMonotonicNanoseconds(), 6500000000);
    EXPECT_EQ(HostUtcSeconds(), 1700000001);
    HostClockAdvance(-1);  // never backwards
    EXPECT_EQ(HostMonotonicNanoseconds(), 6500000000);
    HostClockUseSystem();
    EXPECT_FALSE(HostClockIsManual());
}
