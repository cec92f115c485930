#include "tests/telescope/telescope_fixture.h"

#include "telescope/telescope_panel.h"

#include <string>

namespace {

// The readouts in both precisions and both arrangements; the azimuth reads
// from the north (the chart counts it from the south).
TEST(TelescopePanel, ReadoutTexts)
{
    const SInt32 ra = 83825000;   // 5h 35m 18s
    const SInt32 dec = -5391111;  // -5 23' 28"
    const SInt32 azmFromSouth = 100000000, alt = 3783333;
    CTelescopeReadout low = TelescopeReadoutTexts(ra, dec, true, azmFromSouth, alt, false, false);
    EXPECT_STREQ(low.first, " 5h 35.3m");
    EXPECT_STREQ(low.second, "- 5\xA1 23'");
    EXPECT_STREQ(low.small1, "80\xA1 00'");
    EXPECT_STREQ(low.small2, "+ 3\xA1 47'");
    CTelescopeReadout high = TelescopeReadoutTexts(ra, dec, true, azmFromSouth, alt, true, true);
    EXPECT_STREQ(high.first, "80\xA1 00' 00\"");
    EXPECT_STREQ(high.small1, " 5h 35m 18.0s");
    EXPECT_STREQ(high.small2, "- 5\xA1 23' 28\"");
    // Without a chart there is no azimuth or altitude to show.
    CTelescopeReadout none = TelescopeReadoutTexts(-15000000, 0, false, 0, 0, false, false);
    EXPECT_STREQ(none.first, "23h 00.0m") << "negative right ascensions are turned into the day";
    EXPECT_STREQ(none.small1, "");
}

TEST(TelescopePanel, HeightGrowsInTestMode)
{
    EXPECT_EQ(TelescopePanelHeight(false, 17), 118);
    EXPECT_EQ(TelescopePanelHeight(true, 1), 206);
    EXPECT_EQ(TelescopePanelHeight(true, 17), 266);
    EXPECT_EQ(TelescopePanelHeight(true, 25), 206);
}

}  // namespace
