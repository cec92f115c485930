// Comets and asteroids taken from the built-in catalogues, as the comets and
// asteroids dialog adds them, land where an independent computation puts
// them (tests/fixtures/orbit_places.tsv, tools/orbit_places_ref): each
// table record of the fixture is converted into an orbit record, added to
// the orbit table and placed by the chart at three instants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "../engine/fixture_table.h"
#include "app/main_program.h"
#include "chart/chart_bodies.h"
#include "chart/chart_object.h"
#include "chart/render.h"
#include "engine/julian_time.h"
#include "engine/orbit_table.h"
#include "tests/support/program_start.h"

namespace {

// The record of the table the fixture row was made from.
bool RecordOfRow(const FixtureRow &r, COrbitRecord &out)
{
    auto f = [&r](int k) { return int32_t(r.integer("f" + std::to_string(k))); };
    if (r.text("kind") == "asteroid") {
        CAsteroidElementRecord a{};
        std::strncpy(a.name, r.text("name").c_str(), 16);
        a.a = f(1), a.e = f(2), a.incl = f(3), a.node = f(4), a.peri = f(5), a.meanAnomaly = f(6), a.epochMJD = f(7);
        return AsteroidToOrbitRecord(out, a, false);
    }
    CCometElementRecord c{};
    std::strncpy(c.name, r.text("name").c_str(), 27);
    c.q = f(1), c.e = f(2), c.incl = f(3), c.node = f(4), c.peri = f(5);
    c.perihelionDay = f(6), c.month = int16_t(f(7)), c.year = int16_t(f(8));
    return CometToOrbitRecord(out, c, false);
}

}  // namespace

TEST(OrbitPlaces, CatalogueCometsAndAsteroidsWhereTheReferencePutsThem)
{
    if (!GetFrontChart()) ASSERT_NE(StartProgramHeadless(1280, 900, "orbit_places"), nullptr);
    CSkyChart *c = GetFrontChart();
    ASSERT_NE(c, nullptr);
    const CJulianTime time = *c->time;
    double worst = 0;
    int rows = 0;
    for (const FixtureRow &row : LoadFixture("orbit_places.tsv")) {
        SCOPED_TRACE(row.text("name") + " on " + row.text("jday"));
        ClearOrbitTable();
        COrbitRecord r{};
        ASSERT_TRUE(RecordOfRow(row, r));
        *GetOrbitRecord(0) = r;
        RefreshOrbitTable();
        TimeSet(*c->time, int32_t(row.integer("jday")), int32_t(row.integer("jtime")));
        ChartRecomputeSky(*c);
        int32_t ra = 0, dec = 0;
        ASSERT_TRUE(ChartOrbitObjectRaDec(*c, 0, ra, dec));
        const double e = SeparationArcsec(ra * 1e-6, dec * 1e-6, row.num("ra_j2000"), row.num("dec_j2000"));
        // Within 30" (the goal is 1'): the chart observes from a place on the
        // Earth (parallax) with its abridged Earth; the reference is geocentric.
        EXPECT_LT(e, 30.0);
        worst = std::fmax(worst, e);
        ++rows;
    }
    EXPECT_EQ(rows, 12);
    std::printf("catalogue comets and asteroids: worst %.2f\" from the reference\n", worst);
    SetDefaultOrbitTable();
    *c->time = time;
    ChartRecomputeSky(*c);
}
