#include "shell/preferences.h"
#include "engine/calendar.h"
#include "engine/julian_time.h"
#include "toolkit/formatprefs.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

const std::map<SInt16, SInt32> kPreferenceDefaults = {
    {0, 1},  {4, 1},  {16, 1}, {24, 1}, {28, 1}, {32, 1},  {36, 1},  {40, 1100}, {48, 4000}, {56, 6},      {64, 10},
    {68, 6}, {80, 1}, {84, 1}, {88, 1}, {96, 1}, {120, 1}, {124, 1}, {140, 4},   {144, 1},   {160, 0x601}, {200, 3},
};

const std::map<SInt16, SInt32> kDocumentDefaults = {
    {4, 4},      {12, 4},        {16, 20}, {20, 4},     {40, 31},    {44, 2},   {48, 27212221}, {52, 1},     {96, 1990},
    {100, 2004}, {104, 5000000}, {116, 2}, {120, 2000}, {124, 2005}, {128, 1},  {132, 1},       {136, 7200}, {144, 34},
    {148, 785},  {160, 3},       {164, 3}, {168, 2},    {172, 7},    {200, 12}, {208, 6},       {212, -1},
};

template <typename Record>
void ExpectExactly(const Record &r, const std::map<SInt16, SInt32> &want)
{
    for (SInt16 offset = 0; offset < 256; offset += 4) {
        auto it = want.find(offset);
        EXPECT_EQ(GetSettingsWord(r.words, offset), it == want.end() ? 0 : it->second) << "offset " << offset;
    }
}

}  // namespace

TEST(Preferences, DefaultsAndNothingElse)
{
    CPreferences p;
    p.words.fill(-7);
    InitPreferences(p);
    ExpectExactly(p, kPreferenceDefaults);
    EXPECT_EQ(p.words[kPrefSettingsFlags / 4], kSettingsSaveBanner | kSettingsMaximizeChart | kSettingsPanelPositions);
}

TEST(DocumentSettings, DefaultsLeaveEveryPanelHidden)
{
    CDocumentSettings d;
    d.words.fill(99);
    InitDocumentSettings(d);
    ExpectExactly(d, kDocumentDefaults);
    for (int panel = 1; panel <= 9; ++panel)
        EXPECT_EQ(GetSettingsWord(d.words, SInt16(kDocPanelFlags + 4 * (panel - 1))) & kPanelShown, 0) << panel;
}

TEST(Preferences, GlobalRecordsStartWithTheDefaults)
{
    ASSERT_NE(gPreferences, nullptr);
    ASSERT_NE(gDocumentSettings, nullptr);
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 1100);
    EXPECT_EQ(DocumentSettingWord(kDocCurrentAsteroidGroup), -1);
    // offsets that are not those of a word read 0 and are not written
    EXPECT_EQ(PreferenceWord(2), 0);
    EXPECT_EQ(PreferenceWord(256), 0);
    EXPECT_EQ(PreferenceWord(-4), 0);
    CPreferences before = *gPreferences;
    SetPreferenceWord(256, 5);
    SetPreferenceWord(41, 5);
    EXPECT_EQ(gPreferences->words, before.words);
    SetDocumentSettingWord(kDocChartLinks, kLinkChartTimes);
    EXPECT_EQ(DocumentSettingWord(kDocChartLinks), kLinkChartTimes);
    InitDocumentSettings();
    EXPECT_EQ(DocumentSettingWord(kDocChartLinks), 0);
    CPreferences *saved = gPreferences;
    gPreferences = nullptr;
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 0);
    SetPreferenceWord(kPrefZoomFactor, 3);  // no record: nothing happens
    gPreferences = saved;
}

// The engine's calendar follows the calendar word of the global preferences.
TEST(Preferences, CalendarWordDrivesTheEngine)
{
    CPreferences julian;
    InitPreferences(julian);
    julian.words[kPrefCalendar / 4] = 2;
    julian.words[kPrefClock / 4] = 2;
    CPreferences *saved = gPreferences;
    SetGlobalPreferences(&julian);
    EXPECT_EQ(CalendarPreference(), 2);
    EXPECT_EQ(gFormatPrefs.timeFormat, 2);
    CJulianTime t;
    TimeSetCalendar(t, 1582, 10, 15, 0);
    EXPECT_EQ(t.Jday, 2299170);
    SetGlobalPreferences(saved);
    EXPECT_EQ(gFormatPrefs.timeFormat, 1);
    EXPECT_EQ(CalendarPreference(), 1);
    TimeSetCalendar(t, 1582, 10, 15, 0);
    EXPECT_EQ(t.Jday, 2299160);
}

// The defaults also reset the formatter's copy of the time and date words.
TEST(Preferences, DefaultsRefreshTheFormatter)
{
    CPreferences saved = *gPreferences;
    SetPreferenceWord(kPrefClock, 2);
    SetPreferenceWord(kPrefDateOrder, 5);
    SetPreferenceWord(kPrefYearNumbering, 1);
    LoadDateTimePrefs();
    EXPECT_EQ(gFormatPrefs.timeFormat, 2);
    EXPECT_EQ(gFormatPrefs.dateOrder, 5);
    InitPreferences(*gPreferences);
    EXPECT_EQ(gFormatPrefs.timeFormat, 1);
    EXPECT_EQ(gFormatPrefs.dateOrder, 1);
    EXPECT_EQ(gFormatPrefs.astronomicalYears, 0);
    *gPreferences = saved;
    LoadDateTimePrefs();
}

TEST(SettingsBlocks, LittleEndianWritesAndBothByteOrdersRead)
{
    CPreferences p;
    InitPreferences(p);
    p.words[15] = 0x12345678;  // a word no one names is kept
    p.words[63] = -2;
    std::vector<UInt8> bytes(SETTINGS_RECORD_BYTES);
    WritePreferencesBlock(p, bytes.data());
    EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.begin() + 4), (std::vector<UInt8>{1, 0, 0, 0}));
    EXPECT_EQ(std::vector<UInt8>(bytes.begin() + 40, bytes.begin() + 44), (std::vector<UInt8>{0x4C, 0x04, 0, 0}));
    EXPECT_EQ(std::vector<UInt8>(bytes.begin() + 60, bytes.begin() + 64), (std::vector<UInt8>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(std::vector<UInt8>(bytes.begin() + 252, bytes.end()), (std::vector<UInt8>{0xFE, 0xFF, 0xFF, 0xFF}));
    CPreferences back;
    ASSERT_TRUE(ReadPreferencesBlock(back, bytes.data(), bytes.size(), -32));
    EXPECT_EQ(back.words, p.words);
    // the same words as a Macintosh document holds them
    std::vector<UInt8> big(bytes.size());
    for (size_t i = 0; i < big.size(); i += 4)
        for (int k = 0; k < 4; ++k) big[i + k] = bytes[i + 3 - k];
    for (SInt32 version : {30, 32}) {
        CPreferences mac;
        ASSERT_TRUE(ReadPreferencesBlock(mac, big.data(), big.size(), version));
        EXPECT_EQ(mac.words, p.words) << version;
    }
    // a short block is refused and leaves the record alone
    CPreferences kept;
    InitPreferences(kept);
    EXPECT_FALSE(ReadPreferencesBlock(kept, bytes.data(), 255, -32));
    EXPECT_FALSE(ReadPreferencesBlock(kept, nullptr, 256, -32));
    EXPECT_EQ(kept.words[0], 1);
    EXPECT_EQ(kept.words[15], 0);

    CDocumentSettings d;
    InitDocumentSettings(d);
    WriteDocumentSettingsBlock(d, bytes.data());
    EXPECT_EQ(std::vector<UInt8>(bytes.begin() + 212, bytes.begin() + 216),
              (std::vector<UInt8>{0xFF, 0xFF, 0xFF, 0xFF}));
    CDocumentSettings e;
    ASSERT_TRUE(ReadDocumentSettingsBlock(e, bytes.data(), bytes.size(), -32));
    EXPECT_EQ(e.words, d.words);
    EXPECT_FALSE(ReadDocumentSettingsBlock(e, bytes.data(), 100, 32));
}
