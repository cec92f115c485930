// The Guide Star Catalog on small synthetic zone files and region tables
// written by the test (no public copy of the catalogue reaches this machine):
// the zone table, the runs of the two file forms (the last region of a zone
// to the file's end, the first region of an HC13 zone from record 0), the
// record readers to the last record of a file and on a file cut mid-record,
// the availability rules, the magnitude window, the lister and the layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "catalog/data_extensions.h"
#include "catalog/guide_star_catalog.h"
#include "chart/layers/gsc_layer.h"
#include "chart/info/object_info.h"
#include "catalog/object_names.h"
#include "toolbox/record_bytes.h"
#include "chart/chart_options.h"
#include "chart/identify.h"
#include "chart/projections.h"
#include "chart/render.h"
#include "chart/view_geometry.h"
#include "engine/packed_vector.h"
#include <cmath>
#include <cstring>
#include "tests/catalog/sky_front_chart.h"
#include "tests/catalog/temp_data_folder.h"
#include "tests/chart/chart_fixture.h"
#include "toolbox/gworld.h"
#include "toolbox/qdglobals.h"

namespace {

Vec3 RaDec(double ra, double dec)
{
    const double r = ra * M_PI / 180, d = dec * M_PI / 180;
    return Vec3{std::cos(d) * std::cos(r), std::cos(d) * std::sin(r), std::sin(d)};
}

Vec16 Centre(double ra, double dec)
{
    const Vec3 u = RaDec(ra, dec);
    return Vec16{SInt16(std::lround(u[0] * 32000)), SInt16(std::lround(u[1] * 32000)),
                 SInt16(std::lround(u[2] * 32000))};
}

// A 10-byte record: number, the 7-byte packed vector, the magnitude byte
// doubling as the vector's refinement byte.
void PutGsc(std::vector<UInt8> &file, SInt16 number, double ra, double dec, UInt8 magnitude)
{
    const Vec16 p = Centre(ra, dec);
    UInt8 r[GSC_RECORD_SIZE] = {};
    PutLE16(r, UInt16(number));
    PutLE16(r + 2, UInt16(p[0]));
    PutLE16(r + 4, UInt16(p[1]));
    PutLE16(r + 6, UInt16(p[2]));
    // The refinement's bits and the magnitude share the byte: keep the
    // magnitude (the place moves by under an eighth of a unit).
    r[8] = magnitude;
    file.insert(file.end(), r, r + GSC_RECORD_SIZE);
}

void PutHC13(std::vector<UInt8> &file, double ra, double dec, SInt16 word)
{
    const Vec16 p = Centre(ra, dec);
    UInt8 r[HC13_RECORD_SIZE];
    PutBE16(r, UInt16(p[0]));
    PutBE16(r + 2, UInt16(p[1]));
    PutBE16(r + 4, UInt16(p[2]));
    PutBE16(r + 6, UInt16(word));
    file.insert(file.end(), r, r + HC13_RECORD_SIZE);
}

class GuideStarCatalog : public TempDataFolder {
protected:
    GuideStarCatalog() : TempDataFolder("gsc") {}

    void SetUp() override
    {
        TempDataFolder::SetUp();
        std::filesystem::create_directories(dir / "HGSC");
        std::filesystem::create_directories(dir / "HC13");
        Put("HGSC/HUBZONES", {});
        Put("HC13/HUBZONES", {});
        // Zone N0000 (regions 1..593): region 1 holds records 0..2 near RA 10,
        // Dec 2; region 2 records 3..4; regions 3..592 nothing; region 593,
        // the zone's last, the rest of the file (2 records).
        std::vector<UInt8> n0000;
        PutGsc(n0000, 1, 10.00, 2.00, 140);   // 12.0 magnitude, a star
        PutGsc(n0000, -2, 10.01, 2.00, 140);  // a non-stellar object
        PutGsc(n0000, 3, 10.02, 2.00, 200);   // 18.0, too faint for any window
        PutGsc(n0000, 4, 20.00, 3.00, 150);
        PutGsc(n0000, 5, 20.01, 3.00, 150);
        PutGsc(n0000, 6, 350.00, 6.00, 150);
        PutGsc(n0000, 7, 350.01, 6.00, 151);
        Put("HGSC/N0000.GSC", n0000);
        // Zone N0730 in the compact form: its first region (594) holds 2 records.
        std::vector<UInt8> n0730;
        PutHC13(n0730, 30.0, 10.0, 145);
        PutHC13(n0730, 30.01, 10.0, 146);
        PutHC13(n0730, 31.0, 10.0, 147);
        Put("HC13/N0730.H13", n0730);

        CGscTables t;
        t.centres.assign(size_t(GSC_REGIONS), Vec16{0, 0, -32000});
        t.centres[0] = Centre(10.0, 2.0);
        t.centres[1] = Centre(20.0, 3.0);
        t.centres[592] = Centre(350.0, 6.0);
        t.centres[593] = Centre(30.0, 10.0);
        t.centres[594] = Centre(31.0, 10.0);
        t.first.assign(size_t(GSC_TABLE_ENTRIES), 0);
        t.first[1] = 3;
        for (int r = 3; r <= 593; ++r) t.first[size_t(r - 1)] = 5;
        t.ends13.assign(size_t(GSC_TABLE_ENTRIES), 0);
        // The end of the previous zone's last region is smaller than region
        // 594's end: the run must still start at record 0.
        t.ends13[593] = 1;
        t.ends13[594] = 2;
        t.ends13[595] = 3;
        for (int r = 596; r <= 1177; ++r) t.ends13[size_t(r)] = 3;
        SetGscTables(t);
        ProbeDataFolders();
    }
    void TearDown() override
    {
        SetGscTables({});
        ProbeDataFolders();
        TempDataFolder::TearDown();
    }
    void Put(const std::string &name, const std::vector<UInt8> &bytes)
    {
        std::ofstream f(dir / name, std::ios::binary);
        f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// A chart of a few degrees on the first region, drawing the catalogue.
struct GscChart {
    std::unique_ptr<TestChart> t = MakeTestChart(Rect{0, 0, 480, 640});
    CSkyChart &c = t->chart;
    GscChart(double field = 2.0)
    {
        CChartOptions &o = t->options;
        SetLayerWord(o, LAYER_STARS | LAYER_GSC);
        SetOptionWord(o, OPT_STAR_LIMITS, 1500);
        SetOptionWord(o, OPT_STAR_LIMITS + 4, 1500);
        SetOptionWord(o, OPT_GSC_VERSION, 4);
        SetOptionWord(o, OPT_GSC_OPTIONS, 0x3);
        SetOptionWord(o, OPT_GSC_ANGLE, 50);
        SetChartField(c, PROJ_ORTHOGRAPHIC);
        SetChartCenterRADec(c, 10000000, 2000000);
        ZoomToField(c, field);
        PrepareChartView(c);
        c.fieldClass = int16_t(std::lround(GetChartFieldWidth(c, c.viewDiagonal) * 10));
        UpdateProperMotionFactor(c, 2451545.0);
    }
    // The identify point on the place (ra, dec) and the candidates offered there.
    std::vector<CIdentifyCandidate> ListAt(double ra, double dec, int32_t limit = 1500)
    {
        CStarRecord s;
        s.position = PackVector8(RaDec(ra, dec));
        int32_t h, v;
        EXPECT_EQ(ProjectStarRecord(c, s, h, v), 1);
        SetIdentifyPoint(c, Point{int16_t(v), int16_t(h)});
        ClearIdentifyCandidates();
        ListGscStarsNear(c, limit);
        std::vector<CIdentifyCandidate> out;
        for (const CIdentifyCandidate &k : IdentifyWorkingList())
            if (k.objClass) out.push_back(k);
        return out;
    }
};

}  // namespace

TEST(GscZones, EveryRegionLiesInExactlyOneZone)
{
    int zone = -1;
    EXPECT_FALSE(GscZoneOfRegion(0, zone));
    EXPECT_FALSE(GscZoneOfRegion(GSC_REGIONS + 1, zone));
    ASSERT_TRUE(GscZoneOfRegion(1, zone));
    EXPECT_EQ(zone, 0);
    ASSERT_TRUE(GscZoneOfRegion(593, zone));
    EXPECT_EQ(zone, 0);
    ASSERT_TRUE(GscZoneOfRegion(594, zone));
    EXPECT_EQ(zone, 1);
    ASSERT_TRUE(GscZoneOfRegion(GSC_REGIONS, zone));
    EXPECT_EQ(zone, 23);
    EXPECT_STREQ(GscZone(23).name, "S8230");
    EXPECT_EQ(GscZone(23).firstRegion, 9490);
    for (int z = 1; z < GSC_ZONES; ++z) EXPECT_EQ(GscZone(z).firstRegion, GscZone(z - 1).lastRegion + 1) << z;
}

TEST_F(GuideStarCatalog, AvailableOnlyWithAFolderAndTheTables)
{
    EXPECT_TRUE(GSCAvailable());
    EXPECT_TRUE(GSCSourceAvailable(4));
    EXPECT_TRUE(GSCSourceAvailable(3));
    EXPECT_FALSE(GSCSourceAvailable(2));
    SetGscTables({});
    EXPECT_FALSE(GSCAvailable());
    EXPECT_FALSE(GSCSourceAvailable(4));
    std::filesystem::remove(dir / "HGSC" / "HUBZONES");
    std::filesystem::remove(dir / "HC13" / "HUBZONES");
    ProbeDataFolders();
    EXPECT_EQ(DataExtensions().hgscFlag, 0);
    EXPECT_EQ(DataExtensions().hc13Flag, 0);
}

TEST_F(GuideStarCatalog, RunsOfBothFormsAndTheLastRecordOfAFile)
{
    SInt32 first = -1, count = -1;
    ASSERT_TRUE(GscRegionRun(1, 7, first, count));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 3);
    ASSERT_TRUE(GscRegionRun(300, 7, first, count));
    EXPECT_EQ(count, 0);
    // The last region of the zone runs to the end of its file.
    ASSERT_TRUE(GscRegionRun(593, 7, first, count));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(count, 2);
    // A 10-byte record is read whole at the very end of the file.
    const UInt8 *last = ReadGscRecord(593, 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(GscRecordNumber(last), 7);
    EXPECT_EQ(GscMagnitudeByte(last), 151);
    EXPECT_EQ(ReadGscRecord(593, 2), nullptr);
    EXPECT_EQ(ReadGscRecord(1, -1), nullptr);
    EXPECT_EQ(ReadGscRecord(0, 0), nullptr);
    // The first region of an HC13 zone starts at record 0.
    ASSERT_TRUE(HC13RegionRun(594, 3, first, count));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(HC13RegionRun(595, 3, first, count));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(count, 1);
    const UInt8 *compact = ReadHC13Record(594, 1);
    ASSERT_NE(compact, nullptr);
    SInt16 words[4];
    std::memcpy(words, compact, sizeof words);
    EXPECT_EQ(words[3], 146);
    const double *u = GetHC13StarVector(595, 0);
    ASSERT_NE(u, nullptr);
    EXPECT_NEAR(std::atan2(u[1], u[0]) * 180 / M_PI, 31.0, 0.01);
}

TEST_F(GuideStarCatalog, DirectionsNamesAndPositions)
{
    const double *u = GetGscStarVector(1, 0);
    ASSERT_NE(u, nullptr);
    EXPECT_NEAR(std::atan2(u[1], u[0]) * 180 / M_PI, 10.0, 0.01);
    EXPECT_NEAR(std::asin(u[2]) * 180 / M_PI, 2.0, 0.01);
    SInt32 ra = 0, dec = 0;
    GetGscRaDecOfDate(nullptr, ReadGscRecord(1, 0), ra, dec);
    EXPECT_NEAR(ra, 10000000, 20000);
    EXPECT_NEAR(dec, 2000000, 20000);
    char name[48];
    GetObjectName(30, 1, 1, name);
    EXPECT_STREQ(name, "Hubble 1, 2");  // the record's own number, its sign dropped
    GetObjectName(30, 1, 99, name);
    EXPECT_STREQ(name, "Hubble 1, 99");
}

TEST_F(GuideStarCatalog, AFileCutMidRecordReadsItsWholeRecordsOnly)
{
    std::vector<UInt8> cut;
    PutGsc(cut, 1, 10.00, 2.00, 140);
    PutGsc(cut, -2, 10.01, 2.00, 140);
    cut.resize(cut.size() + 5, 0x7F);
    Put("HGSC/N0000.GSC", cut);
    ASSERT_NE(ReadGscRecord(1, 1), nullptr);
    EXPECT_EQ(ReadGscRecord(1, 2), nullptr);
    // Region 2 starts beyond the shortened file: refused, not read.
    EXPECT_EQ(ReadGscRecord(2, 0), nullptr);
    GscChart chart;
    EXPECT_EQ(chart.ListAt(10.0, 2.0).size(), 1u);
}

TEST_F(GuideStarCatalog, MagnitudeWindowFollowsTheFaintStarChoice)
{
    GscChart chart;
    int lower = 0, upper = 0;
    // Tycho chosen: nothing below 11.50, then stars fainter than 11.0.
    SetOptionWord(chart.t->options, OPT_STAR_OPTIONS, 0x3404);
    EXPECT_FALSE(GscMagnitudeWindow(chart.c, 1149, lower, upper));
    ASSERT_TRUE(GscMagnitudeWindow(chart.c, 1150, lower, upper));
    EXPECT_EQ(lower, 130);
    EXPECT_EQ(upper, 135);
    SetOptionWord(chart.t->options, OPT_STAR_OPTIONS, 0x3410);
    ASSERT_TRUE(GscMagnitudeWindow(chart.c, 950, lower, upper));
    EXPECT_EQ(lower, 110);
    // Wider than the display angle, another projection or a star filter: none.
    SetOptionWord(chart.t->options, OPT_GSC_ANGLE, chart.c.fieldClass - 1);
    EXPECT_FALSE(GscMagnitudeWindow(chart.c, 1500, lower, upper));
    SetOptionWord(chart.t->options, OPT_GSC_ANGLE, 50);
    SetOptionWord(chart.t->options, OPT_STAR_SPECTRAL_FILTER, 1);
    EXPECT_FALSE(GscMagnitudeWindow(chart.c, 1500, lower, upper));
    SetOptionWord(chart.t->options, OPT_STAR_SPECTRAL_FILTER, 0);
    chart.c.viewProjection = PROJ_MAP360;
    EXPECT_FALSE(GscMagnitudeWindow(chart.c, 1500, lower, upper));
}

TEST_F(GuideStarCatalog, ListerOffersStarsAndNonStarsByTheirSwitches)
{
    GscChart chart;
    auto listed = chart.ListAt(10.0, 2.0);
    ASSERT_EQ(listed.size(), 1u);  // the non-stellar object is left out
    EXPECT_EQ(listed[0].objClass, 30);
    EXPECT_EQ(listed[0].catalog, 1);
    EXPECT_EQ(listed[0].index, 0);
    SetOptionWord(chart.t->options, OPT_GSC_OPTIONS, 0x7);
    listed = chart.ListAt(10.0, 2.0);
    ASSERT_EQ(listed.size(), 2u);
    SetOptionWord(chart.t->options, OPT_GSC_OPTIONS, 0x5);
    listed = chart.ListAt(10.0, 2.0);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].index, 1);
    // The compact files: class 33, every record of the window.
    SetOptionWord(chart.t->options, OPT_GSC_VERSION, 3);
    SetChartCenterRADec(chart.c, 30000000, 10000000);
    PrepareChartView(chart.c);
    listed = chart.ListAt(30.0, 10.0);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].objClass, 33);
    EXPECT_EQ(listed[0].catalog, 594);
}

TEST_F(GuideStarCatalog, LayerDrawsTheRegionsOnTheChartOnly)
{
    InitGraf(&qd.thePort);
    GWorldPtr world = nullptr;
    Rect r{0, 0, 1536, 2048};
    ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
    GscChart chart;
    chart.c.chartRect = chart.c.area;
    chart.c.offscreen = world;
    chart.c.usesSharedOffscreen = 1;
    auto render = [&](UInt32 layers) {
        SetLayerWord(chart.t->options, layers);
        RenderChartOffscreen(chart.c);
        const uint32_t *px = reinterpret_cast<const uint32_t *>(GetPixBaseAddr(GetGWorldPixMap(world)));
        const int stride = GetPixRowBytes(GetGWorldPixMap(world)) / 4;
        return std::vector<uint32_t>(px, px + size_t(stride) * 480);
    };
    const std::vector<uint32_t> without = render(LAYER_STARS);
    const std::vector<uint32_t> with = render(LAYER_STARS | LAYER_GSC);
    size_t changed = 0;
    for (size_t i = 0; i < with.size(); ++i) changed += (with[i] & 0xFFFFFF) != (without[i] & 0xFFFFFF);
    EXPECT_GT(changed, 0u);
    // Without the catalogue's folders the same chart draws nothing more.
    std::filesystem::remove(dir / "HGSC" / "HUBZONES");
    std::filesystem::remove(dir / "HC13" / "HUBZONES");
    ProbeDataFolders();
    EXPECT_EQ(render(LAYER_STARS | LAYER_GSC), without);
    DisposeGWorld(world);
}

// The Data Panel's page of a star of either form: region and number, stellar
// or not, magnitude and position.
TEST_F(GuideStarCatalog, InformationPagesOfBothForms)
{
    cattest::SkyFrontChart sky(2451545);
    const struct {
        SInt32 objClass, region, index;
        const char *title, *magnitude;
    } cases[] = {
        {30, 1, 0, "Hubble Star:Region  1Star  1 (stellar)          0", "12.0"},
        {30, 1, 1, "Hubble Star:Region  1Star  2 (non-stellar)          1", "12.0"},
        {33, 594, 1, "Hubble Star:Region  594Star  2", "12.6"},
        {32, 594, 0, "Hubble Star:Region  594Star  1", "12.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        const CInfoPage p = BuildObjectInfoPage(c.objClass, c.region, c.index, 1, 0, 60);
        EXPECT_EQ(p.LineText(0), c.title);
        EXPECT_EQ(p.ValueOf("Magnitude:"), c.magnitude);
        EXPECT_NE(p.ValueOf("Right Ascension:"), "");
    }
    EXPECT_TRUE(BuildObjectInfoPage(30, 1, 9, 1, 0, 60).Empty());  // past the region
}
