// The chart's places against an independent computation in the same model
// (tests/fixtures/chart_places.tsv, tools/chart_places_ref): the program starts
// on a headless screen with its default options, and for three sites and three
// instants (1900, 2025, 2100) the chart's own routines give the right
// ascension and declination at the chart epoch and the altitude and azimuth of
// bright stars of the built catalogue and of the Sun, the Moon, Mars and
// Jupiter, first at the default epoch J2000.0 and then with automatic
// precession to the date.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../engine/fixture_table.h"
#include "app/main_program.h"
#include "catalog/hipparcos.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/render.h"
#include "chart/coordinate_systems.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/solar_system.h"
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/resources.h"
#include "tests/support/program_start.h"

namespace {

host::HeadlessDisplay *gDisplay = nullptr;

class ChartPlaces : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The program's own defaults: a user folder of its own.
        gDisplay = StartProgramHeadless(1920, 1080, "places");
        ASSERT_NE(gDisplay, nullptr);
        for (int i = 0; i < 20; ++i) MainEventLoopOnce();
    }
};

// The rows of one site and instant.
struct Sky {
    int32_t lon, lat, jday, jtime;
    std::vector<FixtureRow> rows;
};

std::vector<Sky> Skies()
{
    std::vector<Sky> skies;
    for (const auto &r : LoadFixture("chart_places.tsv")) {
        const Sky key = {int32_t(r.integer("lon_micro")),
                         int32_t(r.integer("lat_micro")),
                         int32_t(r.integer("jday")),
                         int32_t(r.integer("jtime")),
                         {}};
        if (skies.empty() || skies.back().lon != key.lon || skies.back().lat != key.lat ||
            skies.back().jday != key.jday || skies.back().jtime != key.jtime)
            skies.push_back(key);
        skies.back().rows.push_back(r);
    }
    return skies;
}

int BodyNumber(const std::string &name)
{
    if (name == "Sun") return 0;
    if (name == "Mars") return 4;
    if (name == "Jupiter") return 5;
    if (name == "Moon") return BODY_MOON;
    return -1;
}

// The chart at a place and time: the time set as a new date is, one
// recompute, and a redraw through the program's own update.
void ShowSky(CSkyChart &c, const Sky &s)
{
    SiteSetLonLat(*c.site, s.lon, s.lat);
    TimeSet(*c.time, s.jday, s.jtime);
    ChartRecomputeSky(c);
    UpdateAllCharts(2);
    for (int i = 0; i < 5; ++i) MainEventLoopOnce();
}

// Right ascension and declination at the chart epoch, microdegrees.
bool ChartPlace(CSkyChart &c, const FixtureRow &r, int32_t &ra, int32_t &dec)
{
    const int body = BodyNumber(r.text("body"));
    if (body >= 0) return ChartBodyRaDec(c, body, ra, dec);
    const SInt32 i = HipparcosNumberToIndex(SInt32(r.integer("hip")));
    const CHippStarRecord *s = i >= 0 && i < HippBrightCount() ? LoadHippStarRecord(i) : nullptr;
    if (!s) return false;
    StarRecordToRaDec(c, s->star, ra, dec);
    return true;
}

struct Worst {
    double stars = 0, planets = 0, moon = 0;
    void Take(const std::string &body, double arcsec)
    {
        double &w = body == "Moon" ? moon : (BodyNumber(body) >= 0 ? planets : stars);
        w = std::fmax(w, arcsec);
    }
};

}  // namespace

// Tolerances: 2" for stars and planets, 5" for the Moon (the chart's truncated
// lunar series against the full one).
TEST_F(ChartPlaces, StarsAndBodiesInOneFrameAtAnyChartEpoch)
{
    const std::vector<Sky> skies = Skies();
    ASSERT_EQ(skies.size(), 9u);
    CSkyChart *c = GetFrontChart();
    ASSERT_NE(c, nullptr);
    ASSERT_GT(HippBrightCount(), 0) << "the bright star table is not built (run ./nelvora.sh build)";
    // The program's defaults: a fixed epoch J2000.0.
    const uint32_t word = OptionWord(*c->options, OPT_PRECESSION);
    ASSERT_EQ(word & 0x1, 0u);
    ASSERT_EQ(OptionInt(*c->options, OPT_EPOCH), J2000_EPOCH_TENTHS);
    const CObserverSite site = *c->site;
    const CJulianTime time = *c->time;
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic precession" : "epoch J2000.0");
        SetOptionWord(*c->options, OPT_PRECESSION, automatic ? word | 0x1 : word);
        Worst radec, altaz;
        for (const Sky &s : skies) {
            ShowSky(*c, s);
            const double jd = s.jday + s.jtime / 86400.0;
            EXPECT_EQ(OptionInt(*c->options, OPT_EPOCH), automatic ? RoundToLong(jd * 10) : J2000_EPOCH_TENTHS);
            for (const FixtureRow &r : s.rows) {
                const std::string body = r.text("body");
                SCOPED_TRACE(body + " at " + std::to_string(s.lon) + ", " + std::to_string(s.lat) + " on " +
                             std::to_string(s.jday));
                int32_t ra, dec, azm, alt;
                ASSERT_TRUE(ChartPlace(*c, r, ra, dec));
                const double tolerance = body == "Moon" ? 5.0 : 2.0;
                const double e = SeparationArcsec(ra * 1e-6, dec * 1e-6, r.num(automatic ? "ra_date" : "ra_j2000"),
                                                  r.num(automatic ? "dec_date" : "dec_j2000"));
                EXPECT_LT(e, tolerance) << "right ascension and declination";
                radec.Take(body, e);
                RADecToAltAz(*c, ra, dec, azm, alt);
                const double a = SeparationArcsec(180.0 - azm * 1e-6, alt * 1e-6, r.num("az"), r.num("alt"));
                EXPECT_LT(a, tolerance) << "altitude and azimuth";
                altaz.Take(body, a);
            }
        }
        std::printf("%s: worst RA/Dec stars %.2f\", planets and Sun %.2f\", Moon %.2f\"; "
                    "alt/az stars %.2f\", planets and Sun %.2f\", Moon %.2f\"\n",
                    automatic ? "automatic precession" : "epoch J2000.0", radec.stars, radec.planets, radec.moon,
                    altaz.stars, altaz.planets, altaz.moon);
    }
    SetOptionWord(*c->options, OPT_PRECESSION, word);
    SetOptionWord(*c->options, OPT_EPOCH, uint32_t(J2000_EPOCH_TENTHS));
    *c->site = site;
    *c->time = time;
    ChartRecomputeSky(*c);
}

// Drawn where they belong: a star of the catalogue (through the J2000 set) and
// Mars (through the chart-epoch set) fall on the centre of a one-degree
// altazimuth chart centred on their reference altitude and azimuth.
TEST_F(ChartPlaces, AltazimuthChartDrawsStarsAndBodiesAtTheirPlaces)
{
    const std::vector<Sky> skies = Skies();
    ASSERT_EQ(skies.size(), 9u);
    CSkyChart *c = GetFrontChart();
    ASSERT_NE(c, nullptr);
    ASSERT_GT(HippBrightCount(), 0);
    const CObserverSite site = *c->site;
    const CJulianTime time = *c->time;
    const int16_t system = c->viewCoordinates;
    for (const Sky &s : {skies[0], skies[8]}) {
        for (const FixtureRow &r : s.rows) {
            const std::string body = r.text("body");
            if (body != "Arcturus" && body != "Sirius" && body != "Mars") continue;
            SCOPED_TRACE(body + " on " + std::to_string(s.jday));
            ShowSky(*c, s);
            SetCoordSystem(*c, COORD_ALTAZIMUTH);
            ZoomToField(*c, 1.0);
            SetChartCenterInSystem(*c, RoundToLong((180.0 - r.num("az")) * 1e6), RoundToLong(r.num("alt") * 1e6));
            UpdateAllCharts(2);
            for (int i = 0; i < 5; ++i) MainEventLoopOnce();
            int32_t h = 0, v = 0;
            if (BodyNumber(body) >= 0) {
                Vec3 d;
                ASSERT_TRUE(ChartBodyDirection(*c, BodyNumber(body), d));
                SelectChartCoordinateSet(*c, false);
                ASSERT_EQ(ProjectDirection(*c, d, h, v), 1);
            } else {
                const CHippStarRecord *star = LoadHippStarRecord(HipparcosNumberToIndex(SInt32(r.integer("hip"))));
                ASSERT_NE(star, nullptr);
                SelectChartCoordinateSet(*c, true);
                ASSERT_EQ(ProjectStarRecord(*c, star->star, h, v), 1);
            }
            // One pixel is about 1.6" at this field.
            EXPECT_NEAR(h, c->viewHcen, 2);
            EXPECT_NEAR(v, c->viewVcen, 2);
        }
    }
    SetCoordSystem(*c, system);
    *c->site = site;
    *c->time = time;
    ChartRecomputeSky(*c);
}
