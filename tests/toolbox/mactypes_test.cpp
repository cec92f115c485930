#include "toolbox/mactypes.h"

#include <gtest/gtest.h>

TEST(MacTypes, FourCharCodesMatchClassicLiterals)
{
    EXPECT_EQ(FOUR_CHAR_CODE("NDAT"), UInt32('NDAT'));
    EXPECT_EQ(FOUR_CHAR_CODE("STR#"), 0x53545223u);
}

#include "toolbox/qdglobals.h"

TEST(Random, FollowsTheSeedSequenceAndStaysInRange)
{
    qd.randSeed = 1;
    EXPECT_EQ(Random(), SInt16(16807 & 0xFFFF));
    EXPECT_EQ(qd.randSeed, 16807);
    qd.randSeed = 42;
    SInt32 first = qd.randSeed;
    for (int i = 0; i < 100000; ++i) {
        SInt16 r = Random();
        ASSERT_NE(r, -32768);
        ASSERT_GT(qd.randSeed, 0);
    }
    EXPECT_NE(qd.randSeed, first);
}
