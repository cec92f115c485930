// The Messier set: its index, names and label texts, the dialog's option
// words, and the labels and identify on a chart of the built catalogue.
#include "catalog/messier_objects.h"
#include "chart/layers/messier_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "catalog/deep_sky_files.h"
#include "chart/identify.h"
#include "chart/label_placement.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "sky_front_chart.h"
#include "tests/support/white_world.h"

TEST(Messier, FamousNamesAndLabelTexts)
{
    EXPECT_EQ(FindFamousName(2), 0);
    EXPECT_EQ(FindFamousName(1), 1);
    EXPECT_EQ(FindFamousName(104), 27);
    EXPECT_STREQ(FamousMessierName(FindFamousName(42)), "Orion Nebula - M42");
    EXPECT_STREQ(FamousMessierName(0), "");
    EXPECT_STREQ(FamousMessierName(28), "");
    struct Case {
        SInt32 n;
        UInt32 word;
        const char *text;
    } cases[] = {
        {42, 0x60, "Orion Nebula - M42"},
        {43, 0x60, "M43"},
        {43, 0x40, ""},
        {42, 0x20, "M42"},
        {42, 0x10, ""},
        {110, 0x20, "M110"},
    };
    for (const Case &k : cases) EXPECT_EQ(MessierLabelText(k.n, k.word), k.text) << k.n << " " << k.word;
    // The description table is in Messier order with texts that fit 38 characters.
    for (SInt32 n = 1; n <= MESSIER_COUNT; ++n) {
        const CMessierDescription *d = MessierDescription(n);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->number, n);
        EXPECT_LE(std::strlen(d->text), 38u) << n;
    }
    EXPECT_EQ(MessierDescription(0), nullptr);
    EXPECT_EQ(MessierDescription(111), nullptr);
    EXPECT_EQ(MessierDescription(1)->priority, 851);
    EXPECT_EQ(MessierDescription(2)->priority, 451);
}

TEST(Messier, DialogChoicesRebuildTheMessierWord)
{
    struct Case {
        bool show, images, numbers, famous;
        UInt32 word;
        bool layer, labels;
    } cases[] = {
        {true, false, false, false, 0x01, true, false}, {true, true, false, false, 0x03, true, false},
        {true, false, true, false, 0x31, true, true},   {true, false, false, true, 0x51, true, true},
        {false, true, true, true, 0x72, false, true},
    };
    for (const Case &k : cases) {
        CChartOptions o;
        InitChartSettings(o);
        SetOptionWord(o, OPT_MESSIER, 0xFF00);  // other bits are cleared
        SetOptionWord(o, OPT_LAYERS, OptionWord(o, OPT_LAYERS) & ~UInt32(LAYER_LABELS));
        ApplyMessierChoices(o, k.show, k.images, k.numbers, k.famous);
        EXPECT_EQ(OptionWord(o, OPT_MESSIER), k.word);
        EXPECT_EQ((OptionWord(o, OPT_LAYERS) & LAYER_MESSIER) != 0, k.layer);
        EXPECT_EQ((OptionWord(o, OPT_LAYERS) & LAYER_LABELS) != 0, k.labels);
    }
}

namespace {

class MessierChart : public WhiteWorldTest<640, 480> {
protected:
    int InkAll() const
    {
        int n = 0;
        for (int v = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h) n += Ink(h, v);
        return n;
    }
};

// An equatorial chart of the given field (degrees) centred on Messier object n.
void CentreOn(CSkyChart &c, SInt32 n, double fieldDegrees)
{
    Rect r{0, 0, 480, 640};
    InitChartView(c, r);
    c.viewCoordinates = 1;
    c.viewProjection = PROJ_ORTHOGRAPHIC;
    SInt32 ra, dec;
    GetMessierCoordinates(n, ra, dec);
    SetChartCenterRADec(c, ra * 1000, dec * 1000);
    ZoomToField(c, fieldDegrees);
    PrepareChartView(c);
}

}  // namespace

TEST_F(MessierChart, IndexCoordinatesLabelsAndIdentifyOnTheBuiltCatalogue)
{
    cattest::RealCatalogues cats;
    REQUIRE_CATALOGUES(cats);
    EXPECT_EQ(MessierToCatalogIndex(-31), MessierToCatalogIndex(31));
    EXPECT_EQ(MessierToCatalogIndex(390), 0);
    EXPECT_EQ(MessierToCatalogIndex(-390), 0);
    for (SInt32 n : {1, 31, 42, 45, 104, 110}) EXPECT_EQ(FindMessierIndex(MessierToCatalogIndex(n)), n) << n;
    // M31 and M42 at their catalogue places (millidegrees).
    SInt32 ra, dec;
    GetMessierCoordinates(31, ra, dec);
    EXPECT_NEAR(ra, 10685, 100);
    EXPECT_NEAR(dec, 41269, 100);
    GetMessierCoordinates(42, ra, dec);
    EXPECT_NEAR(ra, 83822, 100);
    EXPECT_NEAR(dec, -5391, 100);
    GetMessierCoordinates(0, ra, dec);
    EXPECT_EQ(ra, 0);
    EXPECT_EQ(dec, 0);

    cattest::SkyFrontChart f;
    CSkyChart &c = f.chart;
    CentreOn(c, 42, 4);
    c.deepSkyLimit = 1400;
    SetGWorld(world_, nullptr);
    // Numbers and famous names: M42 by its name, M43 by its number.
    SetOptionWord(f.options, OPT_MESSIER, 0x71);
    ResetPlacedLabels();
    DrawMessierLabels(c);
    EXPECT_EQ(PlacedLabelCount(), 2);
    EXPECT_GT(InkAll(), 0);
    // Neither numbers nor names: nothing.
    Clear();
    SetOptionWord(f.options, OPT_MESSIER, 0x11);
    ResetPlacedLabels();
    DrawMessierLabels(c);
    EXPECT_EQ(PlacedLabelCount(), 0);
    EXPECT_EQ(InkAll(), 0);
    // A limit brighter than M42 (4.0) labels nothing.
    SetOptionWord(f.options, OPT_MESSIER, 0x71);
    c.deepSkyLimit = 300;
    ResetPlacedLabels();
    DrawMessierLabels(c);
    EXPECT_EQ(PlacedLabelCount(), 0);

    // A click on M42's pixel offers it as a deep-sky candidate.
    int32_t h, v;
    CDeepSkyRecord r;
    const SInt32 record = MessierRecord(42);
    ASSERT_TRUE(GetDeepSkyRecord(record, r));
    ASSERT_TRUE(ProjectVector(c, Vec16{r.vector[0], r.vector[1], r.vector[2]}, false, h, v));
    SetIdentifyPoint(c, Point{int16_t(v), int16_t(h)});
    ClearIdentifyCandidates();
    ListMessierNear(c);
    ASSERT_GE(CountCandidatesWithin(2), 1);
    EXPECT_EQ(IdentifyWorkingList()[0].objClass, 80);
    EXPECT_EQ(IdentifyWorkingList()[0].index, record);
}

// The chart walks the built-in table straight from its bytes: the same
// records, in the same number, as read one by one.
TEST(DeepSkyTable, WalkedTableMatchesTheRecordReader)
{
    cattest::RealCatalogues cats;
    REQUIRE_CATALOGUES(cats);
    SInt32 count = -1;
    const UInt8 *table = DeepSkyBuiltInTable(count);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(count, DEEP_SKY_BUILT_IN_COUNT);
    CDeepSkyRecord r;
    EXPECT_FALSE(GetDeepSkyRecord(count, r));
    int differ = 0;
    for (SInt32 n = 0; n < count; ++n) {
        ASSERT_TRUE(GetDeepSkyRecord(n, r));
        const CDeepSkyRecord w = DecodeDeepSkyRecord(table + size_t(n) * DEEP_SKY_RECORD_SIZE, false);
        differ += std::memcmp(w.vector, r.vector, sizeof r.vector) != 0 || w.magnitude != r.magnitude || w.type != r.type ||
                  std::memcmp(w.name, r.name, sizeof r.name) != 0 || w.majorAxis != r.majorAxis ||
                  w.minorAxis != r.minorAxis || w.positionAngle != r.positionAngle || w.textOffset != r.textOffset;
    }
    EXPECT_EQ(differ, 0);
}
