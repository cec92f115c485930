// Coordinate entry of the Set Center and View Angle dialog: the fields'
// validation and conversion, and the fields filled from a chart's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../catalog/sky_front_chart.h"
#include "catalog/object_positions.h"
#include "catalog/star_record.h"
#include "chart/view_geometry.h"
#include "panels/center_commands.h"

namespace {

CCoordinateEntry Entry(int system, std::initializer_list<const char *> fields)
{
    std::string f[7];
    int k = 0;
    for (const char *s : fields) f[k++] = s;
    return ValidateCoordinateEntry(system, f);
}

}  // namespace

TEST(CenterCommands, CoordinateEntryValidation)
{
    const struct {
        int system;
        std::initializer_list<const char *> fields;
        bool ok;
        SInt32 lon, lat, angle;
        SInt16 badItem, alert;
    } cases[] = {
        // The Orion Nebula, 05h35m -05 23'.
        {1, {"5", "35", "0", "-5", "23", "0", "12.6"}, true, 83750000, -5383333, 13, 0, 0},
        {1, {"24", "0", "0", "0", "0", "0", "10"}, true, 360000000, 0, 10, 0, 0},
        {1, {"24", "1", "0", "0", "0", "0", "10"}, false, 0, 0, 0, 4, 5},
        {1, {"0", "0", "0", "0", "-30", "0", "10"}, true, 0, -500000, 10, 0, 0},
        {1, {"0", "0", "0", "0", "0", "-10", "10"}, true, 0, -2778, 10, 0, 0},
        {1, {"0", "60", "0", "0", "0", "0", "10"}, false, 0, 0, 0, 5, 5},
        {1, {"0", "0", "61", "0", "0", "0", "10"}, false, 0, 0, 0, 6, 5},
        {1, {"x", "0", "0", "0", "0", "0", "10"}, false, 0, 0, 0, 4, 5},
        {1, {"0", "0", "0", "91", "0", "0", "10"}, false, 0, 0, 0, 7, 5},
        {1, {"0", "0", "0", "90", "30", "0", "10"}, false, 0, 0, 0, 9, 5},
        {1, {"0", "0", "0", "0", "0", "0", "0.4"}, false, 0, 0, 0, 10, 26},
        {1, {"0", "0", "0", "0", "0", "0", "abc"}, false, 0, 0, 0, 10, 5},
        // Other systems in degrees; a negative first coordinate comes round.
        {3, {"-10", "30", "0", "5", "0", "0", "30"}, true, 349500000, 5000000, 30, 0, 0},
        // Azimuth from north in the dialog, from south in the chart.
        {2, {"0", "0", "0", "45", "0", "0", "30"}, true, 180000000, 45000000, 30, 0, 0},
        {2, {"90", "0", "0", "0", "0", "0", "30"}, true, 90000000, 0, 30, 0, 0},
    };
    for (const auto &c : cases) {
        const CCoordinateEntry e = Entry(c.system, c.fields);
        SCOPED_TRACE(std::string(*c.fields.begin()) + " system " + std::to_string(c.system));
        ASSERT_EQ(e.ok, c.ok);
        if (c.ok) {
            EXPECT_NEAR(e.lon, c.lon, 1);
            EXPECT_NEAR(e.lat, c.lat, 1);
            EXPECT_EQ(e.angle, c.angle);
        } else {
            EXPECT_EQ(e.badItem, c.badItem);
            EXPECT_EQ(e.alert, c.alert);
        }
    }
}

TEST(CenterCommands, FieldsFromTheChartCentre)
{
    cattest::SkyFrontChart sky;
    Rect r = {0, 0, 600, 800};
    InitChartView(sky.chart, r);
    sky.chart.chartRect = r;
    SetChartCenterRADec(sky.chart, 83750000, -5383333);
    std::string f[7];
    CoordinateFieldsFromCenter(sky.chart, 1, f);
    EXPECT_EQ(f[0], "5");
    EXPECT_EQ(f[1], "35");
    EXPECT_EQ(f[2], "0.0");
    // Only the degrees carry the sign, "-0" within a degree south; each goes
    // back through the validation to the same centre.
    const struct {
        SInt32 dec;
        const char *d, *m, *s;
    } decs[] = {{-5383333, "-5", "23", "0"},
                {-43587500, "-43", "35", "15"},
                {-500000, "-0", "30", "0"},
                {500000, "0", "30", "0"},
                {0, "0", "0", "0"}};
    for (const auto &k : decs) {
        SCOPED_TRACE(k.dec);
        SetChartCenterRADec(sky.chart, 83750000, k.dec);
        CoordinateFieldsFromCenter(sky.chart, 1, f);
        EXPECT_EQ(f[3], k.d);
        EXPECT_EQ(f[4], k.m);
        EXPECT_EQ(f[5], k.s);
        const CCoordinateEntry e = ValidateCoordinateEntry(1, f);
        ASSERT_TRUE(e.ok);
        EXPECT_NEAR(e.lon, 83750000, 2);
        EXPECT_NEAR(e.lat, k.dec, 300);
    }
}

// The Nearest Stars items centre on the named stars of the built catalogues: each
// item's star lies where that star is (J2000, within a degree, proper motion aside),
// and the stars the catalogues lack give no index (their items are disabled).
TEST(CenterCommands, NearestStarsItemsFindTheirStars)
{
    cattest::RealCatalogues cats;
    REQUIRE_CATALOGUES(cats);
    const struct {
        SInt16 item;
        double ra, dec;  // degrees
    } stars[] = {
        {1, 217.429, -62.680},  // Proxima Centauri
        {2, 219.902, -60.834},  // Alpha Centauri
        {3, 269.452, 4.693},    // Barnard's Star
        {6, 101.287, -16.716},  // Sirius
        {10, 53.233, -9.458},   // Epsilon Eridani
        {14, 316.725, 38.750},  // 61 Cygni
        {15, 114.825, 5.225},   // Procyon
        {20, 26.017, -15.938},  // Tau Ceti
    };
    for (const auto &s : stars) {
        SCOPED_TRACE("item " + std::to_string(s.item));
        const SInt32 index = NearStarMenuItemIndex(s.item);
        ASSERT_GE(index, 0);
        const double *v = index >= HIPP_EXT_BASE ? GetStarCatalogVector(25, 0, index - HIPP_EXT_BASE)
                                                 : GetStarCatalogVector(24, 0, index);
        ASSERT_NE(v, nullptr);
        const double c = v[0] * std::cos(s.dec * M_PI / 180) * std::cos(s.ra * M_PI / 180) +
                         v[1] * std::cos(s.dec * M_PI / 180) * std::sin(s.ra * M_PI / 180) +
                         v[2] * std::sin(s.dec * M_PI / 180);
        EXPECT_GT(c, std::cos(M_PI / 180));
    }
    for (SInt16 item : {4, 7, 9, 13, 18}) EXPECT_EQ(NearStarMenuItemIndex(item), -1) << item;
    EXPECT_EQ(NearStarMenuItemIndex(0), -1);
    EXPECT_EQ(NearStarMenuItemIndex(21), -1);
}

// Centring on an object below the horizon offers the transparent horizon only
// where the opaque horizon would hide it: on the Earth, in horizon coordinates.
TEST(CenterCommands, ObjectBelowAnOpaqueHorizon)
{
    cattest::SkyFrontChart sky;  // San Francisco, latitude +37.8
    const SInt32 south = -80000000, north = 89000000;
    const struct {
        int16_t system;
        int16_t site;
        UInt32 horizon;
        SInt32 dec;
        bool hidden;
    } cases[] = {
        {COORD_ALTAZIMUTH, SITE_SURFACE, kHorizonOpaque, south, true},
        {COORD_ALTAZIMUTH, SITE_SURFACE, kHorizonOpaque, north, false},
        {COORD_ALTAZIMUTH, SITE_SURFACE, kHorizonTransparent, south, false},
        {COORD_ALTAZIMUTH, SITE_SURFACE, kHorizonTranslucent, south, false},
        {COORD_EQUATORIAL, SITE_SURFACE, kHorizonOpaque, south, false},
        {COORD_ALTAZIMUTH, SITE_SOLAR_SYSTEM, kHorizonOpaque, south, false},
    };
    for (const auto &c : cases) {
        sky.chart.viewCoordinates = c.system;
        SiteSetKind(sky.site, c.site);
        SetOptionWord(sky.options, OPT_HORIZON, c.horizon | 0x40);
        EXPECT_EQ(HiddenBelowOpaqueHorizon(sky.chart, 0, c.dec), c.hidden)
            << c.system << " " << c.site << " " << c.horizon << " " << c.dec;
    }
    // Yes: the horizon becomes transparent and its other bits stay.
    SetOptionWord(sky.options, OPT_HORIZON, kHorizonOpaque | 0x40);
    UseTransparentHorizon(sky.chart);
    EXPECT_EQ(OptionWord(sky.options, OPT_HORIZON), kHorizonTransparent | 0x40u);
}

// A Common Asterisms item centres the chart on its asterism and makes it the found object.
TEST(CenterCommands, AsterismItemsCentreTheirAsterism)
{
    cattest::SkyFrontChart sky;
    Rect r = {0, 0, 600, 800};
    InitChartView(sky.chart, r);
    sky.chart.chartRect = r;
    const struct {
        SInt16 item;
        double ra, dec;  // degrees, J2000
    } cases[] = {{2, 185.0, 57.0}, {27, 187.0, -60.0}, {32, 90.0, 12.0}};
    for (const auto &c : cases) {
        CenterOnAsterismMenuItem(c.item);
        EXPECT_EQ(FoundObject().objClass, 64);
        EXPECT_EQ(FoundObject().index, c.item - 1);
        SInt32 ra, dec;
        GetChartCenterRADec(sky.chart, ra, dec);
        EXPECT_NEAR(ra / 1e6, c.ra, 0.5) << c.item;  // the chart is of 2024: precession moves it a little
        EXPECT_NEAR(dec / 1e6, c.dec, 0.5) << c.item;
    }
    ClearFoundObject();
    CenterOnAsterismMenuItem(33);  // past the table: nothing
    EXPECT_EQ(FoundObject().objClass, 0);
}
