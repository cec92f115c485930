// Planet series and Delta-T against the reference ephemeris.

#include "engine/planet_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/delta_t.h"
#include "tests/engine/fixture_table.h"

namespace {

const char *const PLANET_NAMES[] = {"", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};

}  // namespace

TEST(PlanetSeries, TablesKeepTheFirstTermsAndCounts)
{
    // Earth L0 and L1 lead with the values of the abridged series, one
    // decimal beyond the printed integers.
    const CPlanetTermTables &earth = PLANET_TERM_TABLES[2];
    EXPECT_DOUBLE_EQ(earth.L[PLANET_SERIES_FIRST[36]].A, 175347045.7);
    EXPECT_DOUBLE_EQ(earth.L[PLANET_SERIES_FIRST[37]].A, 628331966747.5);
    // Series counts of one row of the count table (Saturn R) and an empty one.
    const int saturnR[6] = {44, 38, 32, 28, 23, 18};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(PLANET_SERIES_COUNTS[5 * 18 + 12 + k], saturnR[k]);
    EXPECT_EQ(PLANET_SERIES_COUNTS[7 * 18 + 6 + 4], 1);  // Neptune B4
    EXPECT_EQ(PLANET_SERIES_COUNTS[2 * 18 + 6 + 2], 0);  // Earth B2
}

TEST(PlanetSeries, EarthAtJ2000)
{
    double L, B, R;
    ASSERT_TRUE(PlanetLBR(3, 0.0, L, B, R));
    EXPECT_NEAR(L * 180.0 / M_PI, 100.3778, 0.0005);
    EXPECT_NEAR(R, 0.98333, 0.00002);
    EXPECT_FALSE(PlanetLBR(9, 0.0, L, B, R));
}

TEST(PlanetSeries, HeliocentricAgainstReference)
{
    // Arcseconds of direction and AU of radius allowed per body, 1800-2400.
    std::map<std::string, double> limit = {{"Mercury", 3}, {"Venus", 3},  {"Earth", 3},  {"Mars", 3},
                                           {"Jupiter", 3}, {"Saturn", 3}, {"Uranus", 8}, {"Neptune", 8}};
    std::map<std::string, double> worst, worstR;
    int compared = 0;
    for (const FixtureRow &row : LoadFixture("planets_helio.tsv")) {
        const std::string &body = row.text("body");
        double days = (row.integer("jday") - 2451545.0) + row.integer("jtime_tt") / 86400.0;
        double L, B, R;
        if (body == "Pluto") {
            // The Pluto series is fitted for 1885-2099 only.
            double year = 2000.0 + days / 365.25;
            if (year < 1885.0 || year > 2099.0) continue;
            PlutoLBRJ2000(days, L, B, R);
            double sepJ2000 =
                SeparationArcsec(L * 180 / M_PI, B * 180 / M_PI, row.num("L_J2000_deg"), row.num("B_J2000_deg"));
            EXPECT_LT(sepJ2000, 15.0) << "Pluto (J2000 frame) at JD " << row.text("jd_tt");
            PlutoLBR(days, L, B, R);
            limit[body] = 15.0;
        } else {
            int p = 0;
            for (int i = 1; i <= 8; ++i)
                if (body == PLANET_NAMES[i]) p = i;
            ASSERT_GT(p, 0) << body;
            ASSERT_TRUE(PlanetLBR(p, days / 365250.0, L, B, R));
        }
        double sep = SeparationArcsec(L * 180 / M_PI, B * 180 / M_PI, row.num("L_deg"), row.num("B_deg"));
        double dR = std::fabs(R - row.num("R_au"));
        EXPECT_LT(sep, limit[body]) << body << " at JD " << row.text("jd_tt");
        // Uranus's radius: the truncated R series alone is 1.6e-4 AU off the
        // full series at 2210, which is itself 4e-5 from the reference.
        double limitR = body == "Uranus" || body == "Neptune" ? 2.2e-4 : 2e-4;
        if (body != "Pluto") {
            EXPECT_LT(dR, limitR) << body << " at JD " << row.text("jd_tt");
        }
        worst[body] = std::max(worst[body], sep);
        worstR[body] = std::max(worstR[body], dR);
        ++compared;
    }
    EXPECT_GT(compared, 100);
    for (const auto &[body, w] : worst)
        std::printf("  heliocentric %-8s worst %.3f\" |dR| %.2e AU\n", body.c_str(), w, worstR[body]);
}

TEST(DeltaT, TableParabolasAndCorrection)
{
    struct {
        int32_t jday;
        int32_t seconds;
    } cases[] = {
        {2451545, 67},                   // between the 2000 and 1990 entries
        {2455199, 80},                   // after 2010: held at 80 s
        {2455198, 80},  {2305448, 141},  // the table's last entry, 1600
        {2305447, 141},                  // the second parabola just before
    };
    for (const auto &c : cases) EXPECT_EQ(DeltaT(c.jday), c.seconds) << c.jday;
    // 2067314 lies on the first parabola (before 948).
    double T = (2067314 - 2451545.0) / 36525.0;
    EXPECT_EQ(DeltaT(2067314), static_cast<int32_t>(std::lround(2715.6 + 573.36 * T + 46.5 * T * T)));

    EXPECT_DOUBLE_EQ(DaysSinceJ2000TT(2451545, 43200, -32), 0.5 - 32.0 / 86400.0);
    EXPECT_DOUBLE_EQ(DaysSinceJ2000TT(2451545, 43200, 0), 0.5 + 67.0 / 86400.0);
}
