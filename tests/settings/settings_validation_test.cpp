// Numbers a settings document carries outside the range their users take:
// the document still opens, each such number at its default (or pinned, or
// brought within one turn), everything else as saved.
#include "settings_program.h"

#include "app/settings_validation.h"

namespace {

// Offsets in a kind-2 document with one chart and no records: the chart
// window block follows the header.
constexpr size_t kChart = kSettingsHeaderSize;
constexpr size_t kOptions = kChart + kChartWindowRecordSize;

}  // namespace

TEST_F(SettingsTest, ABadNumberOpensAtItsDefault)
{
    CSkyChart &f = MakeChart("Chart", 0);
    SetOptionWord(*f.options, OPT_STAR_LIMITS, 650);
    SetOptionWord(*f.options, OPT_DEEPSKY_LIMITS + 4, 1100);
    SetOptionWord(*f.options, 12, 0x1000);
    SetPreferenceWord(kPrefZoomFactor, 1500);
    std::vector<UInt8> doc = Save(kSettingsWithTime);
    CloseAllCharts();

    std::vector<UInt8> bad = doc;
    PutLE32At(bad, kOptions + OPT_STAR_LIMITS + 4, 0x7FFFFFFF);  // once overflowed the renderer
    PutLE32At(bad, kOptions + OPT_DEEPSKY_LIMITS, -5);
    PutLE32At(bad, kOptions + OPT_STAR_SATURATION, 100000);
    PutLE32At(bad, kOptions + OPT_EPOCH, INT32_MIN);
    PutLE32At(bad, kHdrPreferences + kPrefAutoUpdateTime, 0);
    PutLE32At(bad, kHdrPreferences + kPrefChartCursor, 99);
    bad[kChart + 240] = 0x7B;  // projection 123
    bad[kChart + 241] = 0;
    PutLE32At(bad, kChart + 148, 95000000);            // site latitude past the pole
    PutLE32At(bad, kChart + 156, 100000);              // zone, minutes
    PutLE32At(bad, kChart + 244 + 4 * 1, 0);           // view scale: divides
    PutLE32At(bad, kChart + 244 + 4 * 10, 725000000);  // right ascension of the centre: two turns and 5 degrees

    ASSERT_EQ(Read(bad, true), 0);
    ASSERT_EQ(Charts().size(), 1u);
    EXPECT_TRUE(screen->alerts.empty());
    const CSkyChart &r = *Charts().front();
    EXPECT_EQ(OptionInt(*r.options, OPT_STAR_LIMITS), 650) << "a good neighbour is kept";
    EXPECT_EQ(OptionInt(*r.options, OPT_STAR_LIMITS + 4), 880);
    EXPECT_EQ(OptionInt(*r.options, OPT_DEEPSKY_LIMITS), 840);
    EXPECT_EQ(OptionInt(*r.options, OPT_DEEPSKY_LIMITS + 4), 1100);
    EXPECT_EQ(OptionInt(*r.options, OPT_STAR_SATURATION), 128);
    EXPECT_EQ(OptionInt(*r.options, OPT_EPOCH), J2000_EPOCH_TENTHS);
    EXPECT_EQ(OptionWord(*r.options, 12), 0x1000u) << "flag words are taken as they are";
    EXPECT_EQ(PreferenceWord(kPrefAutoUpdateTime), 6);
    EXPECT_EQ(PreferenceWord(kPrefChartCursor), 0);
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 1500);
    EXPECT_EQ(r.viewProjection, PROJ_ORTHOGRAPHIC);
    EXPECT_EQ(r.site->latitude, 90000000);
    EXPECT_EQ(r.site->zone, 0);
    EXPECT_EQ(r.time->zoneMinutes, 0);
    EXPECT_EQ(r.viewSkale, CSkyChart{}.viewSkale);
    EXPECT_EQ(r.viewRacen, 5000000);
    EXPECT_EQ(r.site->longitude, -122000000) << "the rest as saved";
    EXPECT_EQ(r.skale450, 33333);

    // The same numbers in a document of the Macintosh versions.
    CloseAllCharts();
    std::vector<UInt8> big = doc;
    std::memcpy(big.data(), "MN32", 4);
    SwapSettingsHeader(kSettingsVersionMN32, big.data());
    SwapChartWindowRecord(kSettingsVersionMN32, big.data() + kChart);
    PutLE32At(big, kOptions + OPT_STAR_LIMITS, 0x7FFFFFFF);
    SwapLongs(kSettingsVersionMN32, big.data() + kOptions, 232);
    SwapLongs(kSettingsVersionMN32, big.data() + kOptions + 1024, 256);
    ASSERT_EQ(Read(big, false), 0);
    ASSERT_EQ(Charts().size(), 1u);
    EXPECT_EQ(OptionInt(*Charts().front()->options, OPT_STAR_LIMITS), 600);
    EXPECT_EQ(OptionInt(*Charts().front()->options, OPT_DEEPSKY_LIMITS + 4), 1100);
}
