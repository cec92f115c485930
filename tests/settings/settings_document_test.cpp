#include "settings_world.h"

#include "catalog/city_table.h"
#include "engine/orbit_table.h"

#include <dirent.h>

#include <algorithm>
#include <ctime>
#include <functional>

namespace {

std::vector<UInt8> Record(size_t size, UInt8 seed)
{
    std::vector<UInt8> r(size);
    for (size_t i = 0; i < size; ++i) r[i] = UInt8(seed + i);
    return r;
}

// Big-endian writers for documents made as the Macintosh versions made them.
void BE32(std::vector<UInt8> &b, size_t at, SInt32 v)
{
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = UInt8(UInt32(v) >> (24 - 8 * i));
}
void BE16(std::vector<UInt8> &b, size_t at, SInt16 v)
{
    b[at] = UInt8(UInt16(v) >> 8);
    b[at + 1] = UInt8(v);
}
void BEDouble(std::vector<UInt8> &b, size_t at, double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i) b[at + size_t(i)] = UInt8(bits >> (56 - 8 * i));
}

}  // namespace

TEST_F(SettingsTest, SettingsAndTimeDocumentReadsBackToTheSameState)
{
    FakeChart &front = MakeChart("Front", 0);
    MakeChart("Middle", 1);
    MakeChart("Back", 2);
    SetPreferenceWord(kPrefZoomFactor, 1500);
    SetDocumentSettingWord(kDocTimeStep, 7);
    RGBColor c{1, 2, 3};
    SetColorEntry(150, &c);
    SetSettingsBanner("Messier marathon");
    for (size_t i = 0; i < kLabelStylesSize; ++i) world.labelStyles[i] = UInt8(i * 7);
    for (size_t i = 0; i < kUserLocationsSize; ++i) world.userLocations[i] = UInt8(i * 3);
    world.tables[kOrbitRecordsBlock] = {Record(192, 1), Record(192, 2)};
    world.tables[kObservingListBlock] = {Record(40, 3), Record(40, 4), Record(40, 5)};
    world.tables[kUserLabelsBlock] = {Record(64, 6)};
    world.tables[kTelescopeBlock] = {Record(1024, 7)};  // not in a kind-2 document
    front.origin = Point{70, 35};
    std::vector<UInt8> doc = Save(kSettingsWithTime);

    // What the document must give back.
    std::vector<std::unique_ptr<FakeChart>> saved;
    saved.swap(world.charts);
    SettingsWorld before = {};
    for (int b = 0; b < kSettingsRecordBlockCount; ++b) before.tables[b] = world.tables[b];
    std::memcpy(before.labelStyles, world.labelStyles, kLabelStylesSize);
    std::memcpy(before.userLocations, world.userLocations, kUserLocationsSize);

    InitPreferences(*gPreferences);
    InitDocumentSettings();
    ResetObjectColors();
    SetSettingsBanner(nullptr);
    for (auto &t : world.tables) t.clear();
    std::memset(world.labelStyles, 0, kLabelStylesSize);
    std::memset(world.userLocations, 0, kUserLocationsSize);
    world.panelCalls.clear();

    ASSERT_EQ(Read(doc, true), 0);
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 1500);
    EXPECT_EQ(DocumentSettingWord(kDocTimeStep), 7);
    RGBColor got;
    GetColorEntry(&got, 150);
    EXPECT_EQ(got.red, 1);
    EXPECT_EQ(got.green, 2);
    EXPECT_EQ(got.blue, 3);
    EXPECT_STREQ(GetSettingsBanner(), "Messier marathon");
    EXPECT_EQ(0, std::memcmp(world.labelStyles, before.labelStyles, kLabelStylesSize));
    EXPECT_EQ(0, std::memcmp(world.userLocations, before.userLocations, kUserLocationsSize));
    for (int b = 0; b < kTelescopeBlock; ++b) EXPECT_EQ(world.tables[b], before.tables[b]) << "block " << b;
    EXPECT_TRUE(world.readCounts[kTelescopeBlock].empty());
    EXPECT_TRUE(world.HasPanelCall("show 7"));
    EXPECT_TRUE(world.HasPanelCall("title 7 in.nlr"));
    EXPECT_EQ(CountSettingsDocumentsRead(), 1);

    ASSERT_EQ(world.charts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const FakeChart &want = *saved[i];
        const FakeChart &f = *world.charts[i];
        SCOPED_TRACE(want.chart.chartName);
        EXPECT_STREQ(f.chart.chartName, want.chart.chartName);
        EXPECT_STREQ(f.chart.printTitle, want.chart.printTitle);
        EXPECT_EQ(f.chart.layoutFlags, want.chart.layoutFlags);
        EXPECT_EQ(f.chart.dataBarFields, want.chart.dataBarFields);
        // The scroll bars were shown: the saved rectangle covers them.
        EXPECT_EQ(f.chart.chartRect.top, want.chart.chartRect.top);
        EXPECT_EQ(f.chart.chartRect.left, want.chart.chartRect.left);
        EXPECT_EQ(f.chart.chartRect.bottom, want.chart.chartRect.bottom + 15);
        EXPECT_EQ(f.chart.chartRect.right, want.chart.chartRect.right + 15);
        EXPECT_TRUE(f.placed);
        EXPECT_EQ(f.placedAt.h, want.origin.h);
        EXPECT_EQ(f.placedAt.v, want.origin.v);
        EXPECT_FALSE(f.maximise);
        EXPECT_TRUE(f.shown);
        EXPECT_EQ(f.loaded, 1);
        EXPECT_STREQ(f.site.name, want.site.name);
        EXPECT_EQ(f.site.kind, want.site.kind);
        EXPECT_EQ(f.site.viewWord2, want.site.viewWord2);
        EXPECT_EQ(f.site.longitude, want.site.longitude);
        EXPECT_EQ(f.site.latitude, want.site.latitude);
        EXPECT_EQ(f.site.elevation, want.site.elevation);
        EXPECT_EQ(f.site.zone, want.site.zone);
        EXPECT_EQ(f.site.viewBody, want.site.viewBody);
        EXPECT_EQ(f.site.viewMoon, want.site.viewMoon);
        EXPECT_EQ(f.site.viewLongitudeA, want.site.viewLongitudeA);
        EXPECT_EQ(f.site.viewLatitudeA, want.site.viewLatitudeA);
        EXPECT_EQ(f.site.viewDistanceA, want.site.viewDistanceA);
        EXPECT_EQ(f.site.starIndex, want.site.starIndex);
        EXPECT_EQ(f.site.travelRatio, want.site.travelRatio);
        EXPECT_EQ(f.site.travelProgress, want.site.travelProgress);
        EXPECT_EQ(f.site.viewLongitudeB, want.site.viewLongitudeB);
        EXPECT_EQ(f.site.viewLatitudeB, want.site.viewLatitudeB);
        EXPECT_EQ(f.site.viewDistanceB, want.site.viewDistanceB);
        EXPECT_EQ(f.time.Jday, want.time.Jday);
        EXPECT_EQ(f.time.Jtime, want.time.Jtime);
        EXPECT_EQ(f.time.dstMinutes, want.time.dstMinutes);
        EXPECT_EQ(f.time.zoneMinutes, want.site.zone);
        EXPECT_EQ(f.time.GreenST, want.time.GreenST);
        EXPECT_EQ(f.time.LST, want.time.LST);
        EXPECT_EQ(f.chart.LST, want.time.LST);
        EXPECT_EQ(f.chart.viewCoordinates, want.chart.viewCoordinates);
        EXPECT_EQ(f.chart.suspendedSystem, want.chart.suspendedSystem);
        EXPECT_EQ(f.chart.viewProjection, want.chart.viewProjection);
        EXPECT_EQ(f.chart.lastProjectionBelow360, want.chart.lastProjectionBelow360);
        EXPECT_EQ(f.chart.viewSkale, want.chart.viewSkale);
        EXPECT_EQ(f.chart.skale450, want.chart.skale450);
        EXPECT_EQ(f.chart.viewSkmax, want.chart.viewSkmax);
        EXPECT_EQ(f.chart.viewRacen, want.chart.viewRacen);
        EXPECT_EQ(f.chart.viewDecen, want.chart.viewDecen);
        EXPECT_EQ(f.chart.previousDecen, want.chart.previousDecen);
        EXPECT_EQ(f.chart.viewBcen360, want.chart.viewBcen360);
        EXPECT_EQ(f.chart.mapCentreLat, want.chart.mapCentreLat);
        EXPECT_EQ(f.options.bytes, want.options.bytes);
        EXPECT_EQ(f.target.bytes, want.target.bytes);
        EXPECT_EQ(f.azimuths, want.azimuths);
        EXPECT_EQ(f.altitudes, want.altitudes);
        EXPECT_EQ(f.horizonWords[0], SInt32(want.azimuths.size()));
        EXPECT_EQ(f.horizonWords[2], 5);
    }
}

TEST_F(SettingsTest, EachKindWritesItsBlocks)
{
    world.tables[kOrbitRecordsBlock] = {Record(192, 1), Record(192, 2)};
    world.tables[kObservingListBlock] = {Record(40, 3)};
    world.tables[kUserLabelsBlock] = {Record(64, 6), Record(64, 8)};
    world.tables[kTelescopeBlock] = {Record(1024, 7)};
    // The header's counts start from the document settings.
    SetDocumentSettingWord(kDocOrbitCount, 9);
    SetDocumentSettingWord(kDocObservingCount, 8);
    SetDocumentSettingWord(kDocUserLabelCount, 7);
    struct Case {
        SInt32 kind;
        size_t size;
        SInt32 orbits, observing, labels, telescope;
    } cases[] = {
        {kSettingsWithoutTime, 4096 + 384 + 40 + 128, 2, 1, 2, 0},
        {kSettingsWithTime, 4096 + 384 + 40 + 128, 2, 1, 2, 0},
        {kSettingsTelescope, 4096 + 384 + 40 + 128 + 1024, 2, 1, 2, 1024},
        {kSettingsPreferencesOnly, 4096, 9, 8, 7, 0},  // the header alone, counts as they were
        {kSettingsOrbitsOnly, 4096 + 384, 2, 0, 0, 0},
        {kSettingsObservingListOnly, 4096 + 40, 0, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<UInt8> doc = Save(c.kind);
        ASSERT_EQ(doc.size(), c.size);
        EXPECT_EQ(0, std::memcmp(doc.data(), "WN32", 4));
        EXPECT_EQ(LE32(doc, 4), 0x05301999);
        EXPECT_EQ(LE32(doc, 8), 0);  // no chart window open
        EXPECT_EQ(LE32(doc, 12), c.kind);
        const SInt32 offsets[] = {128, 384, 640, 680, 1520, 2800, 3760};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(LE32(doc, 16 + 4 * size_t(i)), offsets[i]);
        EXPECT_EQ(LE32(doc, 44), c.orbits);
        EXPECT_EQ(LE32(doc, 48), c.observing);
        EXPECT_EQ(LE32(doc, 52), c.labels);
        EXPECT_EQ(LE32(doc, 56), c.telescope);
        EXPECT_EQ(LE32(doc, 128 + kPrefSettingsFlags), 0x601);
    }
}

TEST_F(SettingsTest, OnlyTheEightFrontmostChartsAreSavedAndReopenInTheirOrder)
{
    for (int i = 0; i < 9; ++i) MakeChart(("Chart " + std::to_string(i)).c_str(), i);
    std::vector<UInt8> doc = Save(kSettingsWithTime);
    EXPECT_EQ(LE32(doc, 8), 8);
    // The frontmost chart's block comes last; slot i holds the i-th block's points.
    EXPECT_EQ(LE32(doc, 64), 3 + 7);
    EXPECT_EQ(LE32(doc, 64 + 4 * 7), 3 + 0);
    ASSERT_EQ(Read(doc), 0);
    ASSERT_EQ(world.charts.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::string(world.charts[size_t(i)]->chart.chartName), "Chart " + std::to_string(i));
    EXPECT_EQ(world.closeAllCalls, 1);
}

TEST_F(SettingsTest, BigEndianDocumentOfTheMacintoshVersionsIsConverted)
{
    const SInt32 n = 3;
    std::vector<UInt8> doc(4096 + 40 + 2560 + 4 * n, 0);
    std::memcpy(doc.data(), "MN32", 4);
    BE32(doc, 4, 0x05301999);
    BE32(doc, 8, 1);
    BE32(doc, 12, kSettingsWithTime);
    BE32(doc, 48, 1);  // one observing-list entry
    BE32(doc, 64, n);
    BE32(doc, 128 + kPrefZoomFactor, 2000);
    BE32(doc, 384 + kDocTimeStep, 12);
    BE16(doc, 640 + 4 * 2, 0x0102);        // Location Panel h
    BE16(doc, 680, 0x1234);                // entry 100 red
    BE16(doc, 680 + 6 * 139 + 4, 0x5678);  // entry 239 blue
    BE16(doc, 1520 + 32, 0x0304);          // label style 0, a 16-bit field
    doc[1520] = 'G';                       // its bytes stay as they are
    BE16(doc, 2800 + 60 + 48, 0x0506);     // location 1, a 16-bit field
    std::memcpy(doc.data() + 3760, "From the Mac", 12);
    BE32(doc, 4096 + 20, 0x01020304);  // observing entry, a 32-bit field
    size_t r = 4096 + 40;
    BE32(doc, r + 4, 0x77);
    BE16(doc, r + 8, 300);
    BE16(doc, r + 10, 200);
    std::memcpy(doc.data() + r + 12, "Mac chart", 9);
    std::memcpy(doc.data() + r + 76, "Cupertino", 9);
    BE16(doc, r + 140, SITE_SURFACE);
    BE32(doc, r + 144, -122032000);
    BE32(doc, r + 156, -480);
    BEDouble(doc, r + 176, 1.25);
    BE32(doc, r + 196, 2450000);
    BE32(doc, r + 200, 43200);
    BE32(doc, r + 212, 123456);
    BE16(doc, r + 228, 50);
    BE16(doc, r + 230, 60);
    BE16(doc, r + 232, 550);
    BE16(doc, r + 234, 860);
    BE16(doc, r + 240, 450);
    BE32(doc, r + 248, 987654);
    BE32(doc, r + 288, -33000000);
    BE32(doc, r + 404, 359999999);
    BE32(doc, r + 408, -90000000);
    BEDouble(doc, r + 412, 3.5);
    BE32(doc, r + 512 + 12, 0x00ABCDEF);  // an option word
    doc[r + 512 + 930] = 0x55;            // the option bytes at 928 are bytes
    BE32(doc, r + 1536 + 860, 64);        // a target word
    size_t pts = r + 2560;
    BE16(doc, pts, 100);
    BE16(doc, pts + 2, 200);
    BE16(doc, pts + 4, 300);
    BE16(doc, pts + 6, 5);
    BE16(doc, pts + 8, -6);
    BE16(doc, pts + 10, 7);

    SetPreferenceWord(kPrefSettingsFlags, kSettingsPanelPositions);  // not maximised: placed where saved
    ASSERT_EQ(Read(doc), 0);
    EXPECT_EQ(DocumentSettingWord(kDocTimeStep), 12);
    EXPECT_NE(PreferenceWord(kPrefZoomFactor), 2000);  // preferences not asked for
    RGBColor c;
    GetColorEntry(&c, 100);
    EXPECT_EQ(c.red, 0x1234);
    GetColorEntry(&c, 239);
    EXPECT_EQ(c.blue, 0x5678);
    EXPECT_EQ(world.labelStyles[0], 'G');
    EXPECT_EQ(world.labelStyles[32] | world.labelStyles[33] << 8, 0x0304);
    EXPECT_EQ(world.userLocations[60 + 48] | world.userLocations[60 + 49] << 8, 0x0506);
    EXPECT_STREQ(GetSettingsBanner(), "From the Mac");
    ASSERT_EQ(world.tables[kObservingListBlock].size(), 1u);
    EXPECT_EQ(LE32(world.tables[kObservingListBlock][0], 20), 0x01020304);
    EXPECT_TRUE(world.HasPanelCall("move 3 258,0"));

    ASSERT_EQ(world.charts.size(), 1u);
    const FakeChart &f = *world.charts[0];
    EXPECT_STREQ(f.chart.chartName, "Mac chart");
    EXPECT_EQ(f.chart.dataBarFields, 0x77u);
    EXPECT_EQ(f.placedAt.h, 300);
    EXPECT_EQ(f.placedAt.v, 200);
    EXPECT_EQ(f.chart.chartRect.bottom, 550);
    EXPECT_EQ(f.chart.chartRect.right, 860);
    EXPECT_STREQ(f.site.name, "Cupertino");
    EXPECT_EQ(f.site.longitude, -122032000);
    EXPECT_EQ(f.site.viewDistanceA, 1.25);
    EXPECT_EQ(f.site.viewLongitudeB, 359999999);
    EXPECT_EQ(f.site.viewLatitudeB, -90000000);
    EXPECT_EQ(f.site.viewDistanceB, 3.5);
    EXPECT_EQ(f.time.Jday, 2450000);
    EXPECT_EQ(f.time.Jtime, 43200);
    EXPECT_EQ(f.time.zoneMinutes, -480);
    EXPECT_EQ(f.chart.LST, 123456);
    EXPECT_EQ(f.chart.viewProjection, 450);
    EXPECT_EQ(f.chart.viewSkale, 987654);
    EXPECT_EQ(f.chart.viewDecen, -33000000);
    EXPECT_EQ(OptionWord(f.options, 12), 0x00ABCDEFu);
    EXPECT_EQ(f.options.bytes[930], 0x55);
    EXPECT_EQ(TargetWord(f.target, 860), 64u);
    EXPECT_EQ(f.azimuths, (std::vector<SInt16>{100, 200, 300}));
    EXPECT_EQ(f.altitudes, (std::vector<SInt16>{5, -6, 7}));
}

TEST_F(SettingsTest, OldLayoutDocumentIsConvertedAndResetsTheListedSettings)
{
    std::vector<UInt8> doc(4096 + 2560, 0);
    std::memcpy(doc.data(), "MN30", 4);
    BE32(doc, 4, 0x05301999);
    BE32(doc, 8, 1);
    BE32(doc, 12, 99);  // an old document's kind word means nothing
    BE32(doc, 44, 3);   // nor do its counts: the chart follows the header
    BE32(doc, 48, 2);
    BE32(doc, 384 + 4 * 24, 1111);
    BE32(doc, 384 + 4 * 51, 9);
    BE32(doc, 384 + 4 * 10, 17);  // kept
    size_t r = 4096;
    std::memcpy(doc.data() + r + 12, "Old", 3);
    BE32(doc, r + 196, 2440000);
    BE32(doc, r + 404, 5);
    BE32(doc, r + 408, 6);
    BEDouble(doc, r + 412, 3.0);
    BE32(doc, r + 512 + 64, 5);
    BE32(doc, r + 512 + 408, 0x20);
    BE32(doc, r + 512 + 96, 0x10);
    BE32(doc, r + 1536 + 8, 0x40004);  // a target word with both bits

    ASSERT_EQ(Read(doc), 0);
    EXPECT_EQ(DocumentSettingWord(4 * 24), 1990);
    EXPECT_EQ(DocumentSettingWord(4 * 51), 0);
    EXPECT_EQ(DocumentSettingWord(4 * 43), 7);
    EXPECT_EQ(DocumentSettingWord(4 * 10), 17);
    EXPECT_EQ(world.labelStyleResets, 1);
    EXPECT_TRUE(world.readCounts[kOrbitRecordsBlock].empty());
    ASSERT_EQ(world.charts.size(), 1u);
    const FakeChart &f = *world.charts[0];
    EXPECT_STREQ(f.chart.chartName, "Old");
    EXPECT_EQ(f.time.Jday, 2440000);  // the saved time is kept
    EXPECT_EQ(f.site.viewLongitudeB, 60000000);
    EXPECT_EQ(f.site.viewLatitudeB, 20000000);
    EXPECT_EQ(f.site.viewDistanceB, 1.0);
    EXPECT_EQ(OptionWord(f.options, 64), 100u);
    EXPECT_EQ(OptionWord(f.options, 408), 0x30u);
    EXPECT_EQ(OptionWord(f.options, 96), 0x4u);
    EXPECT_EQ(OptionWord(f.options, 640), 1u);
    EXPECT_EQ(OptionWord(f.options, 644), 1u);
}

TEST_F(SettingsTest, KindsOneAndThreeTakeTheClockTimeKindTwoKeepsTheSavedTime)
{
    for (SInt32 kind : {kSettingsWithoutTime, kSettingsWithTime, kSettingsTelescope}) {
        SCOPED_TRACE(kind);
        world.charts.clear();
        MakeChart("Timed", 0).time.Jday = 2000000;
        ASSERT_EQ(Read(Save(kind)), 0);
        ASSERT_EQ(world.charts.size(), 1u);
        SInt32 today = SInt32(2440588 + std::time(nullptr) / 86400);
        if (kind == kSettingsWithTime) EXPECT_EQ(world.charts[0]->time.Jday, 2000000);
        else EXPECT_NEAR(world.charts[0]->time.Jday, today, 2);
    }
}

TEST_F(SettingsTest, DamagedDocumentChangesNothing)
{
    MakeChart("Saved", 0);
    world.tables[kOrbitRecordsBlock] = {Record(192, 1)};
    world.tables[kObservingListBlock] = {Record(40, 2)};
    const std::vector<UInt8> good = Save(kSettingsWithTime);
    struct Case {
        const char *what;
        std::function<void(std::vector<UInt8> &)> damage;
    } cases[] = {
        {"unknown signature", [](auto &d) { std::memcpy(d.data(), "XN32", 4); }},
        {"wrong magic", [](auto &d) { PutLE32At(d, 4, 0x05301998); }},
        {"shorter than its first bytes", [](auto &d) { d.resize(10); }},
        {"header cut short", [](auto &d) { d.resize(2000); }},
        {"chart block cut short", [](auto &d) { d.pop_back(); }},
        {"too many horizon points", [](auto &d) { PutLE32At(d, 64, 4097); }},
        {"negative horizon points", [](auto &d) { PutLE32At(d, 64, -1); }},
        {"a horizon of one point", [](auto &d) { PutLE32At(d, 64, 1); }},
        {"a horizon of two points", [](auto &d) { PutLE32At(d, 64, 2); }},
        {"too many orbit records", [](auto &d) { PutLE32At(d, 44, 257); }},
        {"negative observing count", [](auto &d) { PutLE32At(d, 48, -3); }},
        {"too many user labels", [](auto &d) { PutLE32At(d, 52, 128); }},
        {"odd telescope size",
         [](auto &d) {
             PutLE32At(d, 12, kSettingsTelescope);
             PutLE32At(d, 56, 1000);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<UInt8> doc = good;
        c.damage(doc);
        world.charts.clear();
        MakeChart("Open", 1);
        world.closeAllCalls = 0;
        world.alerts.clear();
        for (auto &t : world.tables) t.clear();
        world.tables[kObservingListBlock] = {Record(40, 9)};
        SetPreferenceWord(kPrefZoomFactor, 1777);
        SetDocumentSettingWord(kDocTimeStep, 5);
        SetSettingsBanner("keep me");

        SInt32 result = Read(doc, true);
        EXPECT_EQ(result, -1);
        ReportSettingsReadError(result);
        EXPECT_EQ(world.alerts, (std::vector<std::vector<SInt16>>{{kAlertUnableToRead}}));
        EXPECT_TRUE(world.HasPanelCall("hide 7"));
        EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 1777);
        EXPECT_EQ(DocumentSettingWord(kDocTimeStep), 5);
        EXPECT_STREQ(GetSettingsBanner(), "keep me");
        EXPECT_EQ(world.closeAllCalls, 0);
        ASSERT_EQ(world.charts.size(), 1u);
        EXPECT_STREQ(world.charts[0]->chart.chartName, "Open");
        EXPECT_TRUE(world.tables[kOrbitRecordsBlock].empty());
        EXPECT_EQ(world.tables[kObservingListBlock].size(), 1u);
    }
}

TEST_F(SettingsTest, FailedBlockOrChartWindowStopsTheRead)
{
    MakeChart("First", 0);
    MakeChart("Second", 1);
    world.tables[kUserLabelsBlock] = {Record(64, 1)};
    const std::vector<UInt8> doc = Save(kSettingsWithTime);

    // A block that cannot be taken: the open charts stay, what came before is replaced.
    world.failRead[kUserLabelsBlock] = true;
    SetDocumentSettingWord(kDocTimeStep, 99);
    SInt32 result = Read(doc);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(world.closeAllCalls, 0);
    EXPECT_EQ(world.charts.size(), 2u);
    EXPECT_NE(DocumentSettingWord(kDocTimeStep), 99);
    ReportSettingsReadError(result);
    EXPECT_EQ(world.alerts, (std::vector<std::vector<SInt16>>{{kAlertFileError, kAlertMemoryLow}}));
    world.failRead[kUserLabelsBlock] = false;

    // A chart window that cannot be made ends the read.
    world.failNewChart = true;
    EXPECT_EQ(Read(doc), -1);
    EXPECT_EQ(world.closeAllCalls, 1);
    EXPECT_TRUE(world.charts.empty());
}

TEST_F(SettingsTest, ColoursAndLabelStylesComeFromTheFirstDocumentWhenThePreferenceSaysSo)
{
    RGBColor saved{10, 20, 30}, later{40, 50, 60}, got;
    SetColorEntry(120, &saved);
    world.labelStyles[0] = 1;
    const std::vector<UInt8> doc = Save(kSettingsWithTime);
    for (bool onlyStartup : {true, false}) {
        SCOPED_TRACE(onlyStartup);
        ResetSettingsDocumentState();
        SetPreferenceWord(kPrefSettingsFlags, onlyStartup ? 0x100 : 0);
        SetColorEntry(120, &later);
        world.labelStyles[0] = 2;
        ASSERT_EQ(Read(doc), 0);  // the first document read supplies them anyway
        GetColorEntry(&got, 120);
        EXPECT_EQ(got.red, 10);
        EXPECT_EQ(world.labelStyles[0], 1);
        SetColorEntry(120, &later);
        world.labelStyles[0] = 2;
        ASSERT_EQ(Read(doc), 0);
        GetColorEntry(&got, 120);
        EXPECT_EQ(got.red, onlyStartup ? 40 : 10);
        EXPECT_EQ(world.labelStyles[0], onlyStartup ? 2 : 1);
    }
}

TEST_F(SettingsTest, ALoneChartFillsTheFrameWhenThePreferenceSaysSo)
{
    struct Case {
        int charts;
        SInt32 flags;
        bool maximise;
    } cases[] = {{1, 0x200, true}, {1, 0, false}, {2, 0x200, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.charts * 10000 + c.flags);
        world.charts.clear();
        for (int i = 0; i < c.charts; ++i) MakeChart("C", i);
        std::vector<UInt8> doc = Save(kSettingsWithTime);
        SetPreferenceWord(kPrefSettingsFlags, c.flags);
        ASSERT_EQ(Read(doc), 0);
        for (auto &f : world.charts) {
            EXPECT_EQ(f->maximise, c.maximise);
            EXPECT_EQ(f->placed, !c.maximise);
        }
        SetPreferenceWord(kPrefSettingsFlags, 0x601);
    }
}

TEST_F(SettingsTest, SingleBlockKindsReplaceOnlyTheirPart)
{
    world.tables[kOrbitRecordsBlock] = {Record(192, 1)};
    world.tables[kObservingListBlock] = {Record(40, 2)};
    SetPreferenceWord(kPrefZoomFactor, 2500);
    SetDocumentSettingWord(kDocTimeStep, 3);
    const std::vector<UInt8> prefs = Save(kSettingsPreferencesOnly, "p.nlr");
    world.tables[kOrbitRecordsBlock].clear();
    world.tables[kObservingListBlock].clear();
    const std::vector<UInt8> noOrbits = Save(kSettingsOrbitsOnly, "o.nlr");
    const std::vector<UInt8> noEntries = Save(kSettingsObservingListOnly, "l.nlr");
    std::vector<UInt8> unknown = prefs;
    PutLE32At(unknown, 12, 77);

    MakeChart("Open", 0);
    SetPreferenceWord(kPrefZoomFactor, 1100);
    SetDocumentSettingWord(kDocTimeStep, 31);
    world.tables[kOrbitRecordsBlock] = {Record(192, 5)};
    world.tables[kObservingListBlock] = {Record(40, 6)};

    // The preferences document: the preferences only.
    ASSERT_EQ(Read(prefs), 0);
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 2500);
    EXPECT_EQ(DocumentSettingWord(kDocTimeStep), 31);
    EXPECT_TRUE(SettingsPreferencesLoaded());
    EXPECT_TRUE(world.HasPanelCall("hide 7"));
    // No orbit records: the table stays as it was.
    ASSERT_EQ(Read(noOrbits), 0);
    EXPECT_EQ(world.tables[kOrbitRecordsBlock].size(), 1u);
    // No observing-list entries: the list is emptied and its panel shown.
    world.panelCalls.clear();
    ASSERT_EQ(Read(noEntries), 0);
    EXPECT_EQ(world.readCounts[kObservingListBlock], std::vector<SInt32>{0});
    EXPECT_TRUE(world.tables[kObservingListBlock].empty());
    EXPECT_TRUE(world.HasPanelCall("show 8"));
    // A kind we do not know reads nothing and succeeds.
    SetPreferenceWord(kPrefZoomFactor, 1100);
    ASSERT_EQ(Read(unknown), 0);
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 1100);
    EXPECT_EQ(world.closeAllCalls, 0);
    EXPECT_EQ(world.charts.size(), 1u);
    EXPECT_EQ(CountSettingsDocumentsRead(), 0);
}

TEST_F(SettingsTest, PanelsMoveToTheirSavedPlacesOnlyWhenThePreferenceSaysSo)
{
    for (SInt16 p = 1; p <= 9; ++p) world.panelOrigins[p] = Point{SInt16(100 + p), SInt16(10 * p)};
    const std::vector<UInt8> doc = Save(kSettingsWithTime);
    EXPECT_EQ(doc[640 + 4 * 8], 90);  // Telescope panel h, little-endian
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore);
        SetPreferenceWord(kPrefSettingsFlags, restore ? 0x400 : 0);
        world.panelCalls.clear();
        ASSERT_EQ(Read(doc), 0);
        std::vector<std::string> want = {"sizes"};
        if (restore) {
            for (SInt16 p : {1, 2, 3, 4, 5, 8, 9})
                want.push_back("move " + std::to_string(p) + " " + std::to_string(10 * p) + "," +
                               std::to_string(100 + p));
            want.push_back("hide 6");
        }
        for (SInt16 p : {1, 2, 3, 4, 5, 8, 9}) want.push_back("visible " + std::to_string(p));
        want.push_back("hide 7");  // no banner
        EXPECT_EQ(world.panelCalls, want);
    }
}

TEST_F(SettingsTest, AFailedSaveKeepsTheOldFile)
{
    PutFile(user + "/keep.nlr", {'o', 'l', 'd'});
    world.tables[kObservingListBlock] = {Record(40, 1)};
    world.failWrite[kObservingListBlock] = true;
    EXPECT_FALSE(SaveSettingsToFile(kSettingsWithTime, UserSpec("keep.nlr")));
    EXPECT_EQ(world.alerts, (std::vector<std::vector<SInt16>>{{kAlertUnableToSaveSettings}}));
    EXPECT_EQ(FileBytes("keep.nlr"), (std::vector<UInt8>{'o', 'l', 'd'}));
    EXPECT_EQ(CountRecentSettings(), 0);
    // Nothing is left behind beside it.
    int files = 0;
    DIR *dir = opendir(user.c_str());
    while (dirent *e = readdir(dir)) files += e->d_name[0] != '.' || std::strlen(e->d_name) > 2;
    closedir(dir);
    EXPECT_EQ(files, 1);

    // A block that claims more than it wrote is refused the same way.
    world.failWrite[kObservingListBlock] = false;
    SetSettingsRecordBlock(kObservingListBlock, {[](std::vector<UInt8> &out) -> SInt32 {
                                                     out.insert(out.end(), 40, 0);
                                                     return 2;
                                                 },
                                                 nullptr});
    EXPECT_FALSE(SaveSettingsToFile(kSettingsWithTime, UserSpec("keep.nlr")));
    EXPECT_EQ(FileBytes("keep.nlr"), (std::vector<UInt8>{'o', 'l', 'd'}));
}

TEST(SettingsWindowPlacement, WindowsLandOnTheScreen)
{
    const Rect screen{0, 0, 768, 1024};
    struct Case {
        SInt16 h, v;
        bool inDesktop;
        bool moves;
        SInt16 wantH, wantV;
    } cases[] = {
        {0, 0, true, false, 0, 0},                                             // nothing saved
        {500, 300, true, true, 500, 300},                                      // on the desktop
        {1000, 700, false, true, 824, 668},                                    // on the screen, pulled in by its size
        {100, 100, false, true, 100, 100},  {-50, 2000, false, true, 10, 50},  // off every screen
    };
    for (const Case &c : cases) {
        Point where{};
        EXPECT_EQ(ChooseWindowPosition(c.h, c.v, c.inDesktop, screen, 200, 100, &where), c.moves);
        if (c.moves) {
            EXPECT_EQ(where.h, c.wantH) << c.h << "," << c.v;
            EXPECT_EQ(where.v, c.wantV) << c.h << "," << c.v;
        }
    }
}

TEST_F(SettingsTest, OrbitRecordsGoThroughTheOrbitTableInEitherByteOrder)
{
    SetSettingsRecordBlock(kOrbitRecordsBlock, {});  // the orbit table's own block
    ClearOrbitTable();
    for (int i = 0; i < 2; ++i) {
        COrbitRecord &r = *GetOrbitRecord(i);
        r = COrbitRecord{};
        std::snprintf(r.name, sizeof r.name, "Minor %d", i);
        r.type = ORBIT_ASTEROID;
        r.kind = ORBIT_ELLIPTIC;
        r.form = FORM_ASTEROID;
        r.number = SInt16(433 + i);
        r.equinox = 2451545;
        r.flags = ORBIT_SHOWN | ORBIT_NAME;
        r.labelSpacing = 10;
        r.color[0] = 0x1234;
        r.a = 2.5 + i;
        r.e = 0.1;
        r.n = 0.2;
        r.epoch = 2451700.5;
    }
    CountOrbitRecords();
    const std::vector<UInt8> doc = Save(kSettingsOrbitsOnly);
    ASSERT_EQ(doc.size(), 4096u + 2 * 192);
    EXPECT_EQ(LE32(doc, 44), 2);

    // The Macintosh twin of the same document.
    std::vector<UInt8> mac = doc;
    std::memcpy(mac.data(), "MN32", 4);
    SwapSettingsHeader(kSettingsVersionMN32, mac.data());
    for (size_t at = 4096; at < mac.size(); at += 192) SwapOrbitRecord(kSettingsVersionMN32, mac.data() + at);
    EXPECT_EQ(mac[44 + 3], 2);

    for (const std::vector<UInt8> *bytes : {&doc, static_cast<const std::vector<UInt8> *>(&mac)}) {
        ClearOrbitTable();
        ASSERT_EQ(Read(*bytes), 0);
        ASSERT_EQ(CountOrbitRecords(), 2);
        for (int i = 0; i < 2; ++i) {
            const COrbitRecord &r = *GetOrbitRecord(i);
            EXPECT_EQ(std::string(r.name), "Minor " + std::to_string(i));
            EXPECT_EQ(r.number, 433 + i);
            EXPECT_EQ(r.equinox, 2451545);
            EXPECT_EQ(r.flags, ORBIT_SHOWN | ORBIT_NAME);
            EXPECT_EQ(r.color[0], 0x1234);
            EXPECT_EQ(r.a, 2.5 + i);
            EXPECT_EQ(r.epoch, 2451700.5);
        }
    }
    ClearOrbitTable();
}

// The user locations' own block in a document: a location added, saved,
// read back; a damaged record in the document is dropped, the others kept.
TEST_F(SettingsTest, UserLocationsTravelWithTheDocument)
{
    SettingsFixedBlocks fixed;
    fixed.getUserLocations = GetUserLocationsBlock;
    fixed.setUserLocations = [](const UInt8 *block) { SetUserLocationsBlock(block); };
    SetSettingsFixedBlocks(fixed);
    MakeChart("Front", 0);
    InitUserLocations();
    ASSERT_EQ(AddUserLocation("Mauna Kea, Hawaii", -155468000, 19821000, 4205, -600), 10);
    std::vector<UInt8> doc = Save(kSettingsWithTime);
    world.charts.clear();
    InitUserLocations();
    ASSERT_FALSE(UserLocationInUse(10));
    ASSERT_EQ(Read(doc), 0);
    EXPECT_TRUE(UserLocationInUse(10));
    EXPECT_STREQ(UserLocation(10).name, "Mauna Kea, Hawaii");
    EXPECT_EQ(UserLocation(10).longitude, -15528);
    EXPECT_EQ(UserLocation(10).latitude, 1949);
    EXPECT_EQ(UserLocation(10).elevation, 4205);
    EXPECT_EQ(UserLocation(10).zone, -1000);

    // A record whose latitude lies beyond the pole is dropped on reading.
    const size_t at = kHdrUserLocations + 2 * kLocationRecordSize + 50;
    ASSERT_GT(doc.size(), at + 2);
    doc[at] = 0x30, doc[at + 1] = 0x75;  // 30000: 300 degrees
    world.charts.clear();
    InitUserLocations();
    UserLocation(2).elevation = 77;
    ASSERT_EQ(Read(doc), 0);
    EXPECT_EQ(UserLocation(2).elevation, 77);  // kept what it held
    EXPECT_STREQ(UserLocation(10).name, "Mauna Kea, Hawaii");
    InitUserLocations();
}

// A full observing list of 256 entries is saved and read back whole (it was
// saved as an empty list); a count beyond 256 in a document is refused.
TEST_F(SettingsTest, FullObservingListIsSavedWhole)
{
    world.tables[kObservingListBlock].clear();
    for (int i = 0; i < 256; ++i) world.tables[kObservingListBlock].push_back(Record(40, UInt8(i)));
    const std::vector<UInt8> doc = Save(kSettingsObservingListOnly, "full.nlr");
    EXPECT_EQ(LE32(doc, kHdrObservingCount), 256u);
    world.tables[kObservingListBlock].clear();
    ASSERT_EQ(Read(doc), 0);
    ASSERT_EQ(world.tables[kObservingListBlock].size(), 256u);
    EXPECT_EQ(world.tables[kObservingListBlock][255], Record(40, 255));

    std::vector<UInt8> tooMany = doc;
    PutLE32At(tooMany, kHdrObservingCount, 257);
    tooMany.insert(tooMany.end(), 40, 0);
    EXPECT_NE(Read(tooMany), 0);
}

// Horizon counts: only what the chart takes is written, and a count of 0
// (no profile) is read as none, not handed to the chart as a damaged one.
TEST_F(SettingsTest, HorizonCountsAreThoseTheChartTakes)
{
    FakeChart &none = MakeChart("No profile", 0);
    none.horizonWords[0] = 0;
    FakeChart &two = MakeChart("Two points", 1);
    two.azimuths = {0, 1800};
    two.altitudes = {10, 20};
    two.horizonWords[0] = 2;
    FakeChart &three = MakeChart("Three points", 2);
    three.azimuths = {0, 1200, 2400};
    three.altitudes = {10, 20, 30};
    three.horizonWords[0] = 3;
    const std::vector<UInt8> doc = Save(kSettingsWithTime);
    std::vector<SInt32> counts = {LE32(doc, 64), LE32(doc, 68), LE32(doc, 72)};
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<SInt32>{0, 0, 3})) << "two points are no profile the chart would take";

    world.charts.clear();
    world.alerts.clear();
    ASSERT_EQ(Read(doc), 0);
    ASSERT_EQ(world.charts.size(), 3u);
    int sets = 0;
    for (const auto &c : world.charts) {
        if (std::strcmp(c->chart.chartName, "Three points") == 0) {
            EXPECT_EQ(c->horizonSets, 1);
            EXPECT_EQ(c->azimuths, (std::vector<SInt16>{0, 1200, 2400}));
        }
        sets += c->horizonSets;
    }
    EXPECT_EQ(sets, 1) << "charts without a profile keep their own";
    EXPECT_TRUE(world.alerts.empty());
}
