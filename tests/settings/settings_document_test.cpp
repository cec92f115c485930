/*
 * Checks that a settings document carries the program's state to disk and back, and that a
 * document which cannot be read leaves the open state alone. Most tests build state through the
 * fixture, turn it into document bytes with Save or lay the bytes out by hand, disturb or clear
 * the live state, call Read, and compare. That middle step matters: the preferences, colours,
 * panels, tables and charts are shared by the whole program, so without it a check could pass on
 * values that never left memory. Byte offsets are written out as plain numbers, so a change to the
 * layout shows up here as a failure.
 */
#include "settings_program.h"

#include "telescope/telescope_records.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <functional>

namespace {

// Big-endian writers for documents made as the Macintosh versions made them.
void BE32(std::vector<UInt8> &b, size_t at, SInt32 v)
{
    // The value goes through UInt32 before the shift, so a negative number yields its
    // two's-complement bytes: -480 is stored as FF FF FE 20. The caller must have sized the
    // vector, since operator[] does not grow it.
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = UInt8(UInt32(v) >> (24 - 8 * i));
}
void BE16(std::vector<UInt8> &b, size_t at, SInt16 v)
{
    b[at] = UInt8(UInt16(v) >> 8);
    b[at + 1] = UInt8(v);
}
void BEDouble(std::vector<UInt8> &b, size_t at, double d)
{
    // The bits are copied rather than cast, because reading a double through an integer pointer is
    // undefined. 3.5 has the bits 0x400C000000000000, so the bytes 40 0C come first.
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i) b[at + size_t(i)] = UInt8(bits >> (56 - 8 * i));
}

// Takes a snapshot of the label styles now in force, so that a test can compare whole blocks
// before and after a read.
std::vector<UInt8> StyleBytes()
{
    std::vector<UInt8> b(kLabelStylesSize);
    GetLabelStylesBlock(b.data());
    return b;
}

std::vector<SInt16> Horizon(CSkyChart *c, bool altitudes = false)
{
    // The first of the three words is the point count, which gives the length of both arrays. A
    // chart that supplies no profile gives an empty vector, so tests that depend on a profile also
    // check its size.
    SInt32 words[3];
    const SInt16 *az = nullptr, *alt = nullptr;
    if (!ChartGetHorizonForDocument(c, words, &az, &alt)) return {};
    const SInt16 *p = altitudes ? alt : az;
    return std::vector<SInt16>(p, p + words[0]);
}

}  // namespace

TEST_F(SettingsTest, SettingsAndTimeDocumentReadsBackToTheSameState)
{
    // The number passed to MakeChart marks the chart's values, and here it equals the place from
    // the front: the chart made last stands frontmost. The checks below can therefore expect 3 + i
    // horizon points and a star limit of 650 + i for the i-th chart.
    MakeChart("Back", 2);
    MakeChart("Middle", 1);
    MakeChart("Front", 0);
    SetPreferenceWord(kPrefZoomFactor, 1500);
    SetDocumentSettingWord(kDocTimeStep, 7);
    RGBColor c{1, 2, 3};
    SetColorEntry(150, &c);
    SetSettingsBanner("Messier marathon");
    // One bit is flipped so that the block differs from the styles in force before. The styles are
    // then fetched again, so the later comparison is with what the program really holds after the
    // set call.
    std::vector<UInt8> styles = StyleBytes();
    styles[kLabelStyleSize * 3 + 32] ^= 1;  // a size of style 3
    SetLabelStylesBlock(styles.data());
    styles = StyleBytes();
    ASSERT_EQ(AddUserLocation("Mauna Kea, Hawaii", -155468000, 19821000, 4205, -600), 10);
    AddOrbit(0);
    AddOrbit(1);
    AddObservingEntries(3);
    AddLabel("Here", 7);
    const std::vector<UInt8> observing = ObservingBytes(), labels = LabelBytes();
    ASSERT_EQ(observing.size(), 3 * kObservingEntryBytes);
    ASSERT_EQ(labels.size(), size_t(kUserLabelBytes));
    // What the charts must give back, frontmost first.
    struct Saved {
        std::string name, print, site;
        Point origin;
        Rect rect;
        CSkyChart view;
        CObserverSite where;
        CJulianTime when;
        CChartOptions options;
        CChartTarget target;
        std::vector<SInt16> az, alt;
    };
    // Reading a document replaces the open charts, so pointers into them would not outlive it.
    // Everything to be compared is copied by value here, frontmost chart first.
    std::vector<Saved> saved;
    for (CSkyChart *s : Charts())
        saved.push_back({s->chartName, s->printTitle, s->site->name, Origin(s), s->chartRect, CSkyChart{}, *s->site,
                         *s->time, *s->options, *s->target, Horizon(s), Horizon(s, true)});
    // The view values are copied one by one into an otherwise empty chart. A view field added to
    // the document has to be added both here and to the comparisons below, or it goes untested.
    for (size_t i = 0; i < saved.size(); ++i) {
        const CSkyChart &s = *Charts()[i];
        CSkyChart &v = saved[i].view;
        v.viewCoordinates = s.viewCoordinates, v.suspendedSystem = s.suspendedSystem;
        v.viewProjection = s.viewProjection, v.viewSkale = s.viewSkale, v.skale450 = s.skale450;
        v.viewRacen = s.viewRacen, v.viewDecen = s.viewDecen, v.previousDecen = s.previousDecen;
        v.viewBcen360 = s.viewBcen360, v.mapCentreLat = s.mapCentreLat;
    }
    ASSERT_EQ(saved.size(), 3u);
    const std::vector<UInt8> doc = Save(kSettingsWithTime);

    // The state is emptied between saving and reading, so that the tables and the banner found
    // afterwards must have come from the document. The banner is cleared by a call of its own.
    ClearDocumentContents();
    SetSettingsBanner(nullptr);

    // The second argument asks for the preferences as well. Without it a document of this kind
    // leaves them alone, as the Macintosh document test checks with the zoom factor.
    ASSERT_EQ(Read(doc, true), 0);
    EXPECT_TRUE(screen->alerts.empty());
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 1500);
    EXPECT_EQ(DocumentSettingWord(kDocTimeStep), 7);
    RGBColor got;
    GetColorEntry(&got, 150);
    EXPECT_EQ(got.red, 1);
    EXPECT_EQ(got.green, 2);
    EXPECT_EQ(got.blue, 3);
    EXPECT_STREQ(GetSettingsBanner(), "Messier marathon");
    EXPECT_EQ(StyleBytes(), styles);
    EXPECT_STREQ(UserLocation(10).name, "Mauna Kea, Hawaii");
    ASSERT_EQ(CountOrbitRecords(), 2);
    EXPECT_STREQ(GetOrbitRecord(1)->name, "Minor 1");
    EXPECT_EQ(ObservingBytes(), observing);
    EXPECT_EQ(LabelBytes(), labels);
    // The banner shows in its panel, titled with the document's name.
    ASSERT_TRUE(PanelShown(kSettingFileInfoPanel));
    // The title is a Pascal string: its first byte is the length and the characters follow without
    // a terminating zero, so the comparison string is built from both.
    Str255 title;
    GetWTitle(GetPanelWindow(kSettingFileInfoPanel), title);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(title + 1), title[0]), "in.nlr");
    EXPECT_EQ(CountSettingsDocumentsRead(), 1);

    const std::vector<CSkyChart *> charts = Charts();
    ASSERT_EQ(charts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Saved &want = saved[i];
        const CSkyChart &f = *charts[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(f.chartName, want.name);
        EXPECT_EQ(f.printTitle, want.print);
        EXPECT_EQ(f.layoutFlags, 1u);
        EXPECT_EQ(f.dataBarFields, UInt32(0x30 + i));
        EXPECT_TRUE(IsWindowVisible(static_cast<WindowPtr>(f.window)));
        // The window where it stood, its chart the size it was.
        EXPECT_EQ(Origin(charts[i]).h, want.origin.h);
        EXPECT_EQ(Origin(charts[i]).v, want.origin.v);
        // Sizes are compared rather than whole rectangles, because the window's place is already
        // covered by its origin.
        EXPECT_EQ(f.chartRect.bottom - f.chartRect.top, want.rect.bottom - want.rect.top);
        EXPECT_EQ(f.chartRect.right - f.chartRect.left, want.rect.right - want.rect.left);
        const CObserverSite &s = *f.site;
        EXPECT_EQ(std::string(s.name), want.site);
        EXPECT_EQ(s.kind, want.where.kind);
        EXPECT_EQ(s.longitude, want.where.longitude);
        EXPECT_EQ(s.latitude, want.where.latitude);
        EXPECT_EQ(s.elevation, want.where.elevation);
        EXPECT_EQ(s.zone, want.where.zone);
        EXPECT_EQ(s.viewLongitudeB, want.where.viewLongitudeB);
        EXPECT_EQ(s.viewLatitudeB, want.where.viewLatitudeB);
        EXPECT_EQ(s.viewDistanceB, want.where.viewDistanceB);
        EXPECT_EQ(f.time->Jday, want.when.Jday);
        EXPECT_EQ(f.time->Jtime, want.when.Jtime);
        EXPECT_EQ(f.time->dstMinutes, want.when.dstMinutes);
        // The expected value is the site's zone, not the zone of the saved time: after a read the
        // chart's clock runs on the zone of its observer site.
        EXPECT_EQ(f.time->zoneMinutes, want.where.zone);
        EXPECT_EQ(f.viewCoordinates, want.view.viewCoordinates);
        EXPECT_EQ(f.suspendedSystem, want.view.suspendedSystem);
        EXPECT_EQ(f.viewProjection, want.view.viewProjection);
        EXPECT_EQ(f.viewSkale, want.view.viewSkale);
        EXPECT_EQ(f.skale450, want.view.skale450);
        EXPECT_EQ(f.viewRacen, want.view.viewRacen);
        EXPECT_EQ(f.viewDecen, want.view.viewDecen);
        EXPECT_EQ(f.previousDecen, want.view.previousDecen);
        EXPECT_EQ(f.viewBcen360, want.view.viewBcen360);
        EXPECT_EQ(f.mapCentreLat, want.view.mapCentreLat);
        EXPECT_EQ(OptionInt(*f.options, OPT_STAR_LIMITS), SInt32(650 + i));
        EXPECT_EQ(f.options->bytes, want.options.bytes);
        EXPECT_EQ(f.target->bytes, want.target.bytes);
        EXPECT_EQ(Horizon(charts[i]), want.az);
        EXPECT_EQ(Horizon(charts[i], true), want.alt);
        EXPECT_EQ(Horizon(charts[i]).size(), size_t(3 + i));
    }
}

// Saves the same state once for each kind and checks the length and the header. The sizes are
// built from parts: 4096 for the header, 192 for each orbit, 40 for an observing entry, 64 for a
// label and 1024 for the telescope block. With two orbits, one entry and two labels that makes
// 4096 + 384 + 40 + 128.
TEST_F(SettingsTest, EachKindWritesItsBlocks)
{
    AddOrbit(0);
    AddOrbit(1);
    AddObservingEntries(1);
    AddLabel("One", 1);
    AddLabel("Two", 2);
    // The header's counts start from the document settings.
    SetDocumentSettingWord(kDocOrbitCount, 9);
    SetDocumentSettingWord(kDocObservingCount, 8);
    SetDocumentSettingWord(kDocUserLabelCount, 7);
    struct Case {
        SInt32 kind;
        size_t size;
        SInt32 orbits, observing, labels, telescope;
    } cases[] = {
        {kSettingsPreferencesOnly, 4096, 9, 8, 7, 0},  // the header alone, counts as they were
        {kSettingsWithoutTime, 4096 + 384 + 40 + 128, 2, 1, 2, 0},
        {kSettingsWithTime, 4096 + 384 + 40 + 128, 2, 1, 2, 0},
        {kSettingsTelescope, 4096 + 384 + 40 + 128 + 1024, 2, 1, 2, 1024},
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
        // The header holds the offsets of its own blocks, and the gaps give the block sizes: 680
        // to 1520 is 840 bytes, which is 140 colours of 6 bytes, and 2800 to 3760 is 960 bytes,
        // which is 16 locations of 60 bytes.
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
    // Counting down puts chart 0 in front and chart 8 at the back, so chart 8 is the ninth and the
    // one left out.
    for (int i = 8; i >= 0; --i) MakeChart(("Chart " + std::to_string(i)).c_str(), i);
    std::vector<UInt8> doc = Save(kSettingsWithTime);
    EXPECT_EQ(LE32(doc, 8), 8);
    // The frontmost chart's block comes last; slot i holds the i-th block's points.
    EXPECT_EQ(LE32(doc, 64), 3 + 7);
    EXPECT_EQ(LE32(doc, 64 + 4 * 7), 3 + 0);
    // Blocks are written from back to front, so opening them in file order leaves the last one,
    // chart 0, in front again. Slot 0 therefore belongs to chart 7 with 10 points, and slot 7 to
    // chart 0 with 3.
    ASSERT_EQ(Read(doc), 0);
    const std::vector<CSkyChart *> charts = Charts();
    ASSERT_EQ(charts.size(), 8u) << "the open charts were closed first";
    for (int i = 0; i < 8; ++i) EXPECT_EQ(std::string(charts[size_t(i)]->chartName), "Chart " + std::to_string(i));
}

TEST_F(SettingsTest, BigEndianDocumentOfTheMacintoshVersionsIsConverted)
{
    const SInt32 n = 3;
    // The parts follow each other without gaps: the header, one observing entry, one chart block,
    // then the horizon. A chart block is 512 bytes of chart record, 1024 of options and 1024 of
    // target, 2560 in all. Each horizon point takes 4 bytes, two for the azimuth and two for the
    // altitude.
    std::vector<UInt8> doc(4096 + 40 + 2560 + 4 * n, 0);
    // The signature tells the reader the byte order, so each number below must be big-endian. Text
    // is copied unchanged.
    std::memcpy(doc.data(), "MN32", 4);
    BE32(doc, 4, 0x05301999);
    BE32(doc, 8, 1);
    BE32(doc, 12, kSettingsWithTime);
    BE32(doc, 48, 1);  // one observing-list entry
    BE32(doc, 64, n);
    BE32(doc, 128 + kPrefZoomFactor, 2000);
    BE32(doc, 384 + kDocTimeStep, 12);
    BE16(doc, 640 + 4 * 2, 300);           // Location Panel h
    BE16(doc, 640 + 4 * 2 + 2, 200);       // and v
    // Colour entry e lies at 680 + 6 * (e - 100), with red, green and blue as 16-bit values. The
    // blue of entry 239 is at 680 + 834 + 4 = 1518, the last two bytes before the label styles at
    // 1520.
    BE16(doc, 680, 0x1234);                // entry 100 red
    BE16(doc, 680 + 6 * 139 + 4, 0x5678);  // entry 239 blue
    std::vector<UInt8> styles = StyleBytes();
    std::memcpy(doc.data() + 1520, styles.data(), styles.size());
    // The styles were taken in this machine's order, so each record is swapped in place after
    // copying. The untouched vector stays as the expected result.
    for (int i = 0; i < kLabelStyleCount; ++i) SwapLabelStyle(kSettingsVersionMN32, doc.data() + 1520 + 40 * i);
    std::vector<UInt8> places(kUserLocationsSize);
    ASSERT_EQ(AddUserLocation("Cupertino", -122032000, 37323000, 72, -480), 10);
    GetUserLocationsBlock(places.data());
    // The table is emptied once its block has been taken, so that finding Cupertino after the read
    // proves it came from the document. The observing list is treated the same way below.
    InitUserLocations();
    std::memcpy(doc.data() + 2800, places.data(), places.size());
    for (int i = 0; i < kSavedLocationCount; ++i) SwapLocationRecord(kSettingsVersionMN32, doc.data() + 2800 + 60 * i);
    std::memcpy(doc.data() + 3760, "From the Mac", 12);
    AddObservingEntries(1);
    std::vector<UInt8> entry = ObservingBytes();
    ReadObservingListBlock(nullptr, 0, 0);
    SwapObservingListEntry(kSettingsVersionMN32, entry.data());
    std::memcpy(doc.data() + 4096, entry.data(), 40);
    // From here r is the start of the chart block, and the chart's fields are given relative to
    // it.
    size_t r = 4096 + 40;
    BE32(doc, r + 4, 0x77);
    BE16(doc, r + 8, 300);
    BE16(doc, r + 10, 200);
    std::memcpy(doc.data() + r + 12, "Mac chart", 9);
    std::memcpy(doc.data() + r + 76, "Cupertino", 9);
    BE16(doc, r + 140, SITE_SURFACE);
    BE32(doc, r + 144, -122032000);
    BE32(doc, r + 156, -480);
    BE32(doc, r + 196, 2450000);
    BE32(doc, r + 200, 43200);
    BE16(doc, r + 228, 50);
    BE16(doc, r + 230, 60);
    BE16(doc, r + 232, 550);
    BE16(doc, r + 234, 860);
    BE16(doc, r + 240, PROJ_AZIMUTHAL);
    BE32(doc, r + 248, 987654);
    BE32(doc, r + 288, -33000000);
    BE32(doc, r + 404, 359999999);
    BE32(doc, r + 408, -90000000);
    BEDouble(doc, r + 412, 3.5);
    CChartOptions options{};
    InitChartSettings(options);
    // The first 928 bytes of the options are 32-bit words and are turned round one at a time. The
    // last 96 are single bytes and must be copied as they are. The two changes that follow have to
    // come after this fill, or it would overwrite them.
    for (size_t i = 0; i < 928; i += 4) BE32(doc, r + 512 + i, SInt32(OptionWord(options, int(i))));
    std::memcpy(doc.data() + r + 512 + 928, options.bytes.data() + 928, 96);  // bytes stay as they are
    BE32(doc, r + 512 + OPT_STAR_LIMITS, 720);
    // Byte 930 lies in the part that is not swapped. If the reader took it for part of a word, the
    // value would turn up at 929 instead.
    doc[r + 512 + 930] = 0x55;
    BE32(doc, r + 1536 + 860, 64);  // a target word
    // The profile is not stored in pairs: all n azimuths come first, then all n altitudes. With
    // three points the altitudes start 6 bytes in.
    size_t pts = r + 2560;
    BE16(doc, pts, 100);
    BE16(doc, pts + 2, 200);
    BE16(doc, pts + 4, 300);
    BE16(doc, pts + 6, 5);
    BE16(doc, pts + 8, 6);
    BE16(doc, pts + 10, 7);

    SetPreferenceWord(kPrefSettingsFlags, kSettingsPanelPositions);  // not maximised: placed where saved
    ASSERT_EQ(Read(doc), 0);
    EXPECT_TRUE(screen->alerts.empty());
    EXPECT_EQ(DocumentSettingWord(kDocTimeStep), 12);
    // The document's own preference block holds 2000, so this shows that the block is passed over
    // for an ordinary read.
    EXPECT_NE(PreferenceWord(kPrefZoomFactor), 2000);  // preferences not asked for
    RGBColor c;
    GetColorEntry(&c, 100);
    EXPECT_EQ(c.red, 0x1234);
    GetColorEntry(&c, 239);
    EXPECT_EQ(c.blue, 0x5678);
    EXPECT_EQ(StyleBytes(), styles);
    EXPECT_STREQ(UserLocation(10).name, "Cupertino");
    EXPECT_STREQ(GetSettingsBanner(), "From the Mac");
    ASSERT_EQ(ObservingListCount(), 1);
    EXPECT_EQ(ObservingEntryAt(0).objClass, 24);
    EXPECT_EQ(ObservingEntryAt(0).index, 100);
    EXPECT_EQ(Origin(GetPanelWindow(kLocationPanel)).h, 300);
    EXPECT_EQ(Origin(GetPanelWindow(kLocationPanel)).v, 200);

    const std::vector<CSkyChart *> charts = Charts();
    ASSERT_EQ(charts.size(), 1u);
    const CSkyChart &f = *charts[0];
    EXPECT_STREQ(f.chartName, "Mac chart");
    EXPECT_EQ(f.dataBarFields, 0x77u);
    EXPECT_EQ(Origin(charts[0]).h, 300);
    EXPECT_EQ(Origin(charts[0]).v, 200);
    EXPECT_STREQ(f.site->name, "Cupertino");
    EXPECT_EQ(f.site->longitude, -122032000);
    EXPECT_EQ(f.site->viewLongitudeB, 359999999);
    EXPECT_EQ(f.site->viewLatitudeB, -90000000);
    EXPECT_EQ(f.site->viewDistanceB, 3.5);
    EXPECT_EQ(f.time->Jday, 2450000);
    EXPECT_EQ(f.time->Jtime, 43200);
    EXPECT_EQ(f.time->zoneMinutes, -480);
    EXPECT_EQ(f.viewProjection, PROJ_AZIMUTHAL);
    EXPECT_EQ(f.viewSkale, 987654);
    EXPECT_EQ(f.viewDecen, -33000000);
    EXPECT_EQ(OptionInt(*f.options, OPT_STAR_LIMITS), 720);
    EXPECT_EQ(f.options->bytes[930], 0x55);
    EXPECT_EQ(TargetWord(*f.target, 860), 64u);
    EXPECT_EQ(Horizon(charts[0]), (std::vector<SInt16>{100, 200, 300}));
    EXPECT_EQ(Horizon(charts[0], true), (std::vector<SInt16>{5, 6, 7}));
}

TEST_F(SettingsTest, OldLayoutDocumentIsConvertedAndResetsTheListedSettings)
{
    // There is no room here for orbits, entries or horizon points. If the counts set below were
    // believed, the chart would be looked for 3 * 192 + 2 * 40 = 656 bytes too far on.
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
    // The document gets styles that differ from the default ones, and the live styles are reset
    // before the expected copy is taken. Had the document's styles been applied, the comparison
    // after the read would fail.
    std::vector<UInt8> changed = StyleBytes();
    changed[kLabelStyleSize * 3 + 32] ^= 1;
    std::memcpy(doc.data() + 1520, changed.data(), changed.size());
    for (int i = 0; i < kLabelStyleCount; ++i) SwapLabelStyle(kSettingsVersionMN32, doc.data() + 1520 + 40 * i);
    ResetLabelStyles();
    const std::vector<UInt8> defaults = StyleBytes();
    AddOrbit(0);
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
    // Settings words 24, 51 and 43 end at fixed values whatever the document holds, while word 10
    // comes through unchanged. Word 43 was 0 in the document, so its 7 comes from the conversion.
    EXPECT_EQ(DocumentSettingWord(4 * 24), 1990);
    EXPECT_EQ(DocumentSettingWord(4 * 51), 0);
    EXPECT_EQ(DocumentSettingWord(4 * 43), 7);
    EXPECT_EQ(DocumentSettingWord(4 * 10), 17);
    EXPECT_EQ(StyleBytes(), defaults) << "the label styles go back to the program's own";
    EXPECT_EQ(CountOrbitRecords(), 1) << "the orbit table is left as it was";
    const std::vector<CSkyChart *> charts = Charts();
    ASSERT_EQ(charts.size(), 1u);
    const CSkyChart &f = *charts[0];
    EXPECT_STREQ(f.chartName, "Old");
    EXPECT_EQ(f.time->Jday, 2440000);  // the saved time is kept
    // The document's 5, 6 and 3.0 are replaced as well, so for an old document the place the view
    // is taken from does not survive.
    EXPECT_EQ(f.site->viewLongitudeB, 60000000);
    EXPECT_EQ(f.site->viewLatitudeB, 20000000);
    EXPECT_EQ(f.site->viewDistanceB, 1.0);
    // Option words are converted one by one: 5 becomes 100, 0x20 gains the bit 0x10 to become
    // 0x30, and 0x10 becomes 0x4. Words 640 and 644 go from 0 to 1.
    EXPECT_EQ(OptionWord(*f.options, 64), 100u);
    EXPECT_EQ(OptionWord(*f.options, 408), 0x30u);
    EXPECT_EQ(OptionWord(*f.options, 96), 0x4u);
    EXPECT_EQ(OptionWord(*f.options, 640), 1u);
    EXPECT_EQ(OptionWord(*f.options, 644), 1u);
}

TEST_F(SettingsTest, KindsOneAndThreeTakeTheClockTimeKindTwoKeepsTheSavedTime)
{
    for (SInt32 kind : {kSettingsWithoutTime, kSettingsWithTime, kSettingsTelescope}) {
        SCOPED_TRACE(kind);
        // The chart read in the previous pass is still open. Without this it would be saved too,
        // and the count of one chart would fail.
        CloseAllCharts();
        MakeChart("Timed", 0).time->Jday = 2000000;
        ASSERT_EQ(Read(Save(kind)), 0);
        ASSERT_EQ(Charts().size(), 1u);
        // 2440588 is the Julian day number of 1 January 1970, to which the whole days since then
        // are added. The margin of two days below absorbs the time zone and the Julian day's start
        // at noon.
        SInt32 today = SInt32(2440588 + std::time(nullptr) / 86400);
        if (kind == kSettingsWithTime) EXPECT_EQ(Charts()[0]->time->Jday, 2000000);
        else EXPECT_NEAR(Charts()[0]->time->Jday, today, 2);
    }
}

TEST_F(SettingsTest, DamagedDocumentChangesNothing)
{
    MakeChart("Saved", 0);
    AddOrbit(0);
    AddObservingEntries(2);
    const std::vector<UInt8> good = Save(kSettingsWithTime);
    struct Case {
        const char *what;
        // Each damage function works on a fresh copy of the good document, so the cases do not
        // build on one another.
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
             // Among the kinds saved in these tests, the telescope kind is the one with a size
             // other than 0, so the kind is changed along with the size to make the size count.
             PutLE32At(d, 12, kSettingsTelescope);
             PutLE32At(d, 56, 1000);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<UInt8> doc = good;
        c.damage(doc);
        // The live state is set afresh for each case and differs from the document's: no orbits
        // against one, one observing entry against two. A read that took some blocks before
        // failing would show in these counts.
        CloseAllCharts();
        CSkyChart &open = MakeChart("Open", 1);
        ClearOrbitTable();
        ReadObservingListBlock(nullptr, 0, 0);
        AddObservingEntries(1);
        SetPreferenceWord(kPrefZoomFactor, 1777);
        SetDocumentSettingWord(kDocTimeStep, 5);
        SetSettingsBanner("keep me");
        // Each pass reports one error and the check below expects exactly one, so the alert of the
        // previous pass must go first.
        screen->alerts.clear();

        SInt32 result = Read(doc, true);
        // The result tells the reasons apart: 0 is success, -1 a document that fails the checks,
        // and 1 a block that could not be taken. ReportSettingsReadError chooses its text by this
        // number.
        EXPECT_EQ(result, -1);
        ReportSettingsReadError(result);
        EXPECT_EQ(screen->alerts, std::vector<std::string>{"Unable to read settings file."});
        EXPECT_FALSE(PanelShown(kSettingFileInfoPanel));
        EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 1777);
        EXPECT_EQ(DocumentSettingWord(kDocTimeStep), 5);
        EXPECT_STREQ(GetSettingsBanner(), "keep me");
        ASSERT_EQ(Charts().size(), 1u);
        // Comparing the address shows that the same chart is still open, not an equal one made in
        // its place.
        EXPECT_EQ(Charts()[0], &open);
        EXPECT_EQ(CountOrbitRecords(), 0);
        EXPECT_EQ(ObservingListCount(), 1);
    }
}

// Without the telescope's settings record (it could not be had at start-up)
// its block cannot be taken: the read stops before the charts are replaced,
// what came before the block is taken, and the user is told.
TEST_F(SettingsTest, ABlockThatCannotBeTakenStopsTheRead)
{
    MakeChart("First", 0);
    MakeChart("Second", 1);
    const std::vector<UInt8> doc = Save(kSettingsTelescope);
    ASSERT_EQ(LE32(doc, 56), 1024);
    // The pointer is only set aside, not released. It is put back before the first check that
    // follows, because a failing ASSERT leaves the test at once and later tests would find it
    // null.
    CTelescopePrefs *prefs = gTelescopePrefs;
    gTelescopePrefs = nullptr;
    SetDocumentSettingWord(kDocTimeStep, 99);
    CloseAllCharts();
    CSkyChart &open = MakeChart("Open", 2);
    const SInt32 result = Read(doc);
    gTelescopePrefs = prefs;
    EXPECT_EQ(result, 1);
    ASSERT_EQ(Charts().size(), 1u);
    EXPECT_EQ(Charts()[0], &open);
    // The document was saved before 99 was set. A changed value therefore shows that the document
    // settings had been taken before the telescope block stopped the read.
    EXPECT_NE(DocumentSettingWord(kDocTimeStep), 99);
    ReportSettingsReadError(result);
    EXPECT_EQ(screen->alerts,
              std::vector<std::string>{"A file error has occurred.\nThe available program memory is low."});
}

TEST_F(SettingsTest, ColoursAndLabelStylesComeFromTheFirstDocumentWhenThePreferenceSaysSo)
{
    RGBColor saved{10, 20, 30}, later{40, 50, 60}, got;
    SetColorEntry(120, &saved);
    const std::vector<UInt8> styles = StyleBytes();
    std::vector<UInt8> otherStyles = styles;
    otherStyles[kLabelStyleSize * 3 + 32] ^= 1;
    const std::vector<UInt8> doc = Save(kSettingsWithTime);
    for (bool onlyStartup : {true, false}) {
        SCOPED_TRACE(onlyStartup);
        // This makes the next read count as the first again, so that both passes of the loop start
        // alike.
        ResetSettingsDocumentState();
        // The flag set here holds through both reads, since Read without its second argument does
        // not take the preferences from the document. With 0x100 the second read keeps red at 40;
        // without it red returns to 10.
        SetPreferenceWord(kPrefSettingsFlags, onlyStartup ? 0x100 : 0);
        SetColorEntry(120, &later);
        SetLabelStylesBlock(otherStyles.data());
        ASSERT_EQ(Read(doc), 0);  // the first document read supplies them anyway
        GetColorEntry(&got, 120);
        EXPECT_EQ(got.red, 10);
        EXPECT_EQ(StyleBytes(), styles);
        SetColorEntry(120, &later);
        SetLabelStylesBlock(otherStyles.data());
        ASSERT_EQ(Read(doc), 0);
        GetColorEntry(&got, 120);
        EXPECT_EQ(got.red, onlyStartup ? 40 : 10);
        EXPECT_EQ(StyleBytes(), onlyStartup ? otherStyles : styles);
    }
}

TEST_F(SettingsTest, ALoneChartFillsTheFrameWhenThePreferenceSaysSo)
{
    struct Case {
        int charts;
        SInt32 flags;
        bool maximise;
    } cases[] = {{1, 0x200, true}, {1, 0, false}, {2, 0x200, false}};
    Rect frame;
    GetDefaultChartRect(&frame, 1);
    for (const Case &c : cases) {
        // The trace number joins both parts of the case: one chart with flag 0x200 gives 10000 +
        // 512 = 10512.
        SCOPED_TRACE(c.charts * 10000 + c.flags);
        CloseAllCharts();
        for (int i = 0; i < c.charts; ++i) MakeChart("C", i);
        std::vector<UInt8> doc = Save(kSettingsWithTime);
        // The document was saved before this change, so what decides is the preference in force at
        // the time of reading, not the one stored in the document.
        SetPreferenceWord(kPrefSettingsFlags, c.flags);
        ASSERT_EQ(Read(doc), 0);
        const std::vector<CSkyChart *> charts = Charts();
        ASSERT_EQ(charts.size(), size_t(c.charts));
        for (size_t i = 0; i < charts.size(); ++i) {
            Rect port;
            GetWindowPortBounds(static_cast<WindowPtr>(charts[i]->window), &port);
            const bool fills = port.right - port.left == frame.right - frame.left;
            EXPECT_EQ(fills, c.maximise);
            // The chart made last is in front, so the numbers run backwards. With two charts the
            // front one was made as number 1 and stands at 50, and the one behind it at 40.
            if (!c.maximise) EXPECT_EQ(Origin(charts[i]).h, 40 + 10 * (c.charts - 1 - int(i)));
        }
        SetPreferenceWord(kPrefSettingsFlags, 0x601);
    }
}

TEST_F(SettingsTest, SingleBlockKindsReplaceOnlyTheirPart)
{
    AddOrbit(0);
    AddObservingEntries(1);
    SetPreferenceWord(kPrefZoomFactor, 2500);
    SetDocumentSettingWord(kDocTimeStep, 3);
    const std::vector<UInt8> prefs = Save(kSettingsPreferencesOnly, "p.nlr");
    // The tables are emptied before the next two documents are saved, so these carry a count of 0.
    // The reader treats the two differently: no orbits means leave the table, no entries means
    // empty the list.
    ClearOrbitTable();
    ReadObservingListBlock(nullptr, 0, 0);
    const std::vector<UInt8> noOrbits = Save(kSettingsOrbitsOnly, "o.nlr");
    const std::vector<UInt8> noEntries = Save(kSettingsObservingListOnly, "l.nlr");
    std::vector<UInt8> unknown = prefs;
    PutLE32At(unknown, 12, 77);

    CSkyChart &open = MakeChart("Open", 0);
    SetPreferenceWord(kPrefZoomFactor, 1100);
    SetDocumentSettingWord(kDocTimeStep, 31);
    AddOrbit(0);
    AddObservingEntries(1);
    // The panel is opened first so that its closing can be seen: reading the preferences document
    // hides it, there being no banner to show.
    ShowPanel(GetPanelWindow(kSettingFileInfoPanel), kSettingFileInfoPanel);

    // The preferences document: the preferences only.
    ASSERT_EQ(Read(prefs), 0);
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 2500);
    EXPECT_EQ(DocumentSettingWord(kDocTimeStep), 31);
    EXPECT_TRUE(SettingsPreferencesLoaded());
    EXPECT_FALSE(PanelShown(kSettingFileInfoPanel));
    // No orbit records: the table stays as it was.
    ASSERT_EQ(Read(noOrbits), 0);
    EXPECT_EQ(CountOrbitRecords(), 1);
    // No observing-list entries: the list is emptied and its panel shown.
    ASSERT_EQ(Read(noEntries), 0);
    EXPECT_EQ(ObservingListCount(), 0);
    EXPECT_TRUE(PanelShown(kObservingListPanel));
    // A kind we do not know reads nothing and succeeds.
    SetPreferenceWord(kPrefZoomFactor, 1100);
    ASSERT_EQ(Read(unknown), 0);
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 1100);
    ASSERT_EQ(Charts().size(), 1u);
    EXPECT_EQ(Charts()[0], &open);
    // None of these kinds adds to the count, unlike the document with charts in the first test,
    // which raised it to 1.
    EXPECT_EQ(CountSettingsDocumentsRead(), 0);
    EXPECT_TRUE(screen->alerts.empty());
}

TEST_F(SettingsTest, PanelsMoveToTheirSavedPlacesOnlyWhenThePreferenceSaysSo)
{
    const SInt16 restored[] = {kTimePanel,   kDisplayPanel,       kLocationPanel, kPositionPanel,
                               kPlanetPanel, kObservingListPanel, kTelescopePanel};
    // Gives each panel a place of its own, worked out from its number, so that two panels
    // exchanged in the document would be noticed. The shift moves them sideways only, which is why
    // the vertical check below is the same in both passes.
    auto placeAll = [&](int shift) {
        for (SInt16 p : restored)
            MoveWindow(GetPanelWindow(p), SInt16(100 + 20 * p + shift), SInt16(80 + 30 * p), false);
    };
    placeAll(0);
    ShowPanel(GetPanelWindow(kDataPanel), kDataPanel);
    ShowPanel(GetPanelWindow(kPlanetPanel), kPlanetPanel);
    const std::vector<UInt8> doc = Save(kSettingsWithTime);
    // The horizontal place is in the low half of the word. The slot is not the panel number: panel
    // 9 uses slot 8, and its value is 100 + 180 = 280.
    EXPECT_EQ(LE32(doc, 640 + 4 * 8) & 0xFFFF, 100 + 20 * 9);  // Telescope panel h, little-endian
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore);
        SetPreferenceWord(kPrefSettingsFlags, restore ? 0x400 : 0);
        placeAll(7);
        // The pass with restoring closes this panel, so it is opened again for each pass. It stays
        // open when panel places are not to be restored.
        ShowPanel(GetPanelWindow(kDataPanel), kDataPanel);
        ASSERT_EQ(Read(doc), 0);
        for (SInt16 p : restored) {
            SCOPED_TRACE(p);
            EXPECT_EQ(Origin(GetPanelWindow(p)).h, 100 + 20 * p + (restore ? 0 : 7));
            EXPECT_EQ(Origin(GetPanelWindow(p)).v, 80 + 30 * p);
        }
        EXPECT_EQ(PanelShown(kDataPanel), !restore);
        EXPECT_TRUE(PanelShown(kPlanetPanel)) << "a panel that was open stays open";
        EXPECT_FALSE(PanelShown(kSettingFileInfoPanel)) << "no banner";
    }
}

// A document the disk cannot take whole (here: a file size limit) fails,
// and the file it was to replace stays as it was, with nothing beside it.
TEST_F(SettingsTest, AFailedSaveKeepsTheOldFile)
{
    PutFile(user + "/keep.nlr", {'o', 'l', 'd'});
    MakeChart("Big", 0);
    // Writing past the limit sends this signal, which would end the test program. When it is
    // ignored, the write fails with an error that the save can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // The header alone fills 4096 bytes, and this document needs 4096 + 2560 + 12 = 6668, so it
    // cannot be written whole. Only the soft limit is lowered, because an ordinary process could
    // not raise the hard one again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = SaveSettingsToFile(kSettingsWithTime, UserSpec("keep.nlr"));
    // The limit is lifted before anything is checked, so that it cannot disturb later file writes,
    // even when a check fails.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(ok);
    EXPECT_EQ(screen->alerts, std::vector<std::string>{"Unable to save settings file."});
    EXPECT_EQ(FileBytes("keep.nlr"), (std::vector<UInt8>{'o', 'l', 'd'}));
    EXPECT_EQ(CountRecentSettings(), 0);
    // The count leaves out the directory's own entries "." and ".." but takes in longer names that
    // start with a dot, so a hidden temporary file left behind would be found.
    int files = 0;
    DIR *dir = opendir(user.c_str());
    while (dirent *e = readdir(dir)) files += e->d_name[0] != '.' || std::strlen(e->d_name) > 2;
    closedir(dir);
    EXPECT_EQ(files, 1);
}

TEST(SettingsWindowPlacement, WindowsLandOnTheScreen)
{
    // The order is top, left, bottom, right, so the screen is 1024 wide and 768 high. For a window
    // of 200 by 100, the furthest place that still shows it whole is 1024 - 200 = 824 across and
    // 768 - 100 = 668 down.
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
        // When no place is chosen the caller is told not to move the window, and the point then
        // has no meaning to check.
        if (c.moves) {
            EXPECT_EQ(where.h, c.wantH) << c.h << "," << c.v;
            EXPECT_EQ(where.v, c.wantV) << c.h << "," << c.v;
        }
    }
}

TEST_F(SettingsTest, OrbitRecordsGoThroughTheOrbitTableInEitherByteOrder)
{
    AddOrbit(0);
    AddOrbit(1);
    const std::vector<UInt8> doc = Save(kSettingsOrbitsOnly);
    ASSERT_EQ(doc.size(), 4096u + 2 * 192);
    EXPECT_EQ(LE32(doc, 44), 2);

    // The Macintosh twin of the same document.
    std::vector<UInt8> mac = doc;
    std::memcpy(mac.data(), "MN32", 4);
    // The signature is replaced separately because it is text. The rest of the header and the
    // orbit records go through the same swap functions as in the other tests.
    SwapSettingsHeader(kSettingsVersionMN32, mac.data());
    for (size_t at = 4096; at < mac.size(); at += 192) SwapOrbitRecord(kSettingsVersionMN32, mac.data() + at);
    // In big-endian order the low byte of a count comes last, so a count of 2 shows in the fourth
    // byte.
    EXPECT_EQ(mac[44 + 3], 2);

    // The elements of a braced list must share one type. The cast makes the pointer to the
    // changeable copy match the pointer to the const document.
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
}

// The user locations' own block in a document: a location added, saved,
// read back; a damaged record in the document is dropped, the others kept.
TEST_F(SettingsTest, UserLocationsTravelWithTheDocument)
{
    MakeChart("Front", 0);
    ASSERT_EQ(AddUserLocation("Mauna Kea, Hawaii", -155468000, 19821000, 4205, -600), 10);
    std::vector<UInt8> doc = Save(kSettingsWithTime);
    InitUserLocations();
    ASSERT_FALSE(UserLocationInUse(10));
    ASSERT_EQ(Read(doc), 0);
    EXPECT_TRUE(UserLocationInUse(10));
    EXPECT_STREQ(UserLocation(10).name, "Mauna Kea, Hawaii");
    // The table keeps angles as degrees * 100 + minutes, not as the millionths of a degree passed
    // in: 155.468 degrees is 155 degrees 28 minutes, stored as -15528. The zone goes from minutes
    // to hours * 100, so -600 becomes -1000.
    EXPECT_EQ(UserLocation(10).longitude, -15528);
    EXPECT_EQ(UserLocation(10).latitude, 1949);
    EXPECT_EQ(UserLocation(10).elevation, 4205);
    EXPECT_EQ(UserLocation(10).zone, -1000);

    // A record whose latitude lies beyond the pole is dropped on reading.
    const size_t at = kHdrUserLocations + 2 * kLocationRecordSize + 50;
    ASSERT_GT(doc.size(), at + 2);
    doc[at] = 0x30, doc[at + 1] = 0x75;  // 30000: 300 degrees
    InitUserLocations();
    // This marks the record whose counterpart in the document is damaged. If the read wrote
    // anything to it, or cleared it, the 77 would be gone.
    UserLocation(2).elevation = 77;
    ASSERT_EQ(Read(doc), 0);
    EXPECT_EQ(UserLocation(2).elevation, 77);  // kept what it held
    EXPECT_STREQ(UserLocation(10).name, "Mauna Kea, Hawaii");
}

// A full observing list of 256 entries is saved and read back whole (it was
// saved as an empty list); a count beyond 256 in a document is refused.
TEST_F(SettingsTest, FullObservingListIsSavedWhole)
{
    AddObservingEntries(256);
    ASSERT_EQ(ObservingListCount(), 256);
    const std::vector<UInt8> entries = ObservingBytes();
    const std::vector<UInt8> doc = Save(kSettingsObservingListOnly, "full.nlr");
    EXPECT_EQ(LE32(doc, kHdrObservingCount), 256);
    ReadObservingListBlock(nullptr, 0, 0);
    ASSERT_EQ(Read(doc), 0);
    EXPECT_EQ(ObservingBytes(), entries);

    std::vector<UInt8> tooMany = doc;
    PutLE32At(tooMany, kHdrObservingCount, 257);
    // One more entry of 40 zero bytes is added so that the length agrees with the count of 257.
    // The refusal must then come from the count itself.
    tooMany.insert(tooMany.end(), 40, 0);
    EXPECT_NE(Read(tooMany), 0);
}

// A horizon count of 0 stands for no profile: the chart keeps the one it
// was made with, and nothing is said about a damaged profile.
TEST_F(SettingsTest, ADocumentWithoutAHorizonProfileLeavesTheChartItsOwn)
{
    const Rect bounds{60, 40, 460, 640};
    CSkyChart *fresh = NewChartWindow(&bounds, "Fresh", 1, 0, 0, true);
    ASSERT_NE(fresh, nullptr);
    const std::vector<SInt16> own = Horizon(fresh);
    // The comparison at the end would also hold for two empty profiles, so it is first made sure
    // that a new chart has one.
    ASSERT_GE(own.size(), 3u);
    CloseAllCharts();
    MakeChart("Three points", 0);
    std::vector<UInt8> doc = Save(kSettingsWithTime);
    ASSERT_EQ(LE32(doc, 64), 3);
    PutLE32At(doc, 64, 0);
    // The count and the data must agree, so the three points of 4 bytes are cut off and the
    // document ends with the chart block.
    doc.resize(doc.size() - 3 * 4);

    ASSERT_EQ(Read(doc), 0);
    const std::vector<CSkyChart *> charts = Charts();
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(Horizon(charts[0]), own);
    EXPECT_TRUE(screen->alerts.empty());
}
