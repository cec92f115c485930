#include "toolbox/osutils.h"

#include "host/clock.h"

#include <gtest/gtest.h>

TEST(OSUtils, TickCountIsSixtiethsOfTheMonotonicClock)
{
    HostClockSetManual(10 * 1000000000LL, 0, 0);
    EXPECT_EQ(TickCount(), 600u);
    HostClockAdvance(1000000000LL / 60 + 1);
    EXPECT_EQ(TickCount(), 601u);
    // Far into the uptime the arithmetic must not overflow: 9e18 ns.
    HostClockSetManual(9000000000000000000LL, 0, 0);
    EXPECT_EQ(TickCount(), UInt32(UInt64(540000000000ULL)));
    HostClockUseSystem();
    UInt32 a = TickCount();
    UInt32 b = TickCount();
    EXPECT_LE(a, b);
}

TEST(OSUtils, DateTimeIsLocalSecondsSince1904)
{
    struct Case {
        int64_t utc;
        int32_t offset;
        SInt64 mac;
    } cases[] = {
        {0, 0, 2082844800},                     // 1970-01-01
        {0, -8 * 3600, 2082844800 - 8 * 3600},  // local time west of Greenwich
        {946684800, 3600, 3029529600 + 3600},   // 2000-01-01
        {2212122495, 0, 0xFFFFFFFFLL},          // the last second a 32-bit count holds
        {2212122496, 0, 0x100000000LL},         // 2040-02-06 06:28:16
    };
    for (const Case &c : cases) {
        HostClockSetManual(0, c.utc, c.offset);
        SInt64 s64 = 0;
        GetDateTime64(&s64);
        EXPECT_EQ(s64, c.mac) << c.utc;
        UInt32 s32 = 0;
        GetDateTime(&s32);
        EXPECT_EQ(s32, UInt32(UInt64(c.mac))) << c.utc;
    }
    HostClockUseSystem();
}

TEST(OSUtils, DelayWaitsTheTicksAndBeepsAreCounted)
{
    HostClockSetManual(0, 0, 0);
    UInt32 end = 0;
    Delay(30, &end);
    EXPECT_EQ(end, 30u);
    HostClockUseSystem();
    UInt32 start = TickCount();
    Delay(3, &end);
    EXPECT_GE(end - start, 3u);

    UInt32 before = SysBeepCount();
    SysBeep(1);
    EXPECT_EQ(SysBeepCount(), before + 1);
}
