#include "toolbox/mactypes.h"

#include <gtest/gtest.h>

TEST(MacTypes, FourCharCodesMatchClassicLiterals)
{
    EXPECT_EQ(FOUR_CHAR_CODE("NDAT"), UInt32('NDAT'));
    EXPECT_EQ(FOUR_CHAR_CODE("STR#"), 0x53545223u);
}
