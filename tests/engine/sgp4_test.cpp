// SGP4 against the verification cases, propagated with the simplified drag
// form that the engine always uses.

#include "engine/sgp4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "tests/engine/fixture_table.h"

namespace {

// Columns of a two-line element set (1-based, inclusive) as a number.
double Field(const std::string &line, int from, int to) { return std::stod(line.substr(from - 1, to - from + 1)); }

// The drag term: mantissa with an implied decimal point and an exponent.
double Bstar(const std::string &line)
{
    // Columns 54 to 61: six characters of sign and digits, then two of signed exponent. " 66816-4"
    // gives 66816 * 1e-5 = 0.66816, times 10^-4, so 6.6816e-5.
    std::string f = line.substr(53, 8);
    double mantissa = std::stod(f.substr(0, 6)) * 1e-5;
    int exponent = std::stoi(f.substr(6, 2));
    return mantissa * std::pow(10.0, exponent);
}

// Fills the global gSgp4Elements, which Sgp4Propagate reads instead of taking elements as
// arguments, so this has to run before each propagation of another satellite. Angles go in as
// radians.
void LoadElements(const std::string &line1, const std::string &line2)
{
    const double d = M_PI / 180.0;
    gSgp4Elements.meanMotion = Field(line2, 53, 63) * SGP4_MINUTES_PER_REV_FACTOR;
    // The element set prints the eccentricity without its decimal point: "0086731" means
    // 0.0086731.
    gSgp4Elements.eccentricity = std::stod("0." + line2.substr(26, 7));
    gSgp4Elements.bstar = Bstar(line1);
    gSgp4Elements.inclination = Field(line2, 9, 16) * d;
    gSgp4Elements.node = Field(line2, 18, 25) * d;
    gSgp4Elements.argPerigee = Field(line2, 35, 42) * d;
    gSgp4Elements.meanAnomaly = Field(line2, 44, 51) * d;
}

}  // namespace

TEST(Sgp4, NearEarthCasesToAMetre)
{
    std::map<std::string, std::pair<std::string, std::string>> tle;
    for (const FixtureRow &row : LoadFixture("sgp4_tle.tsv"))
        tle[row.text("satnum")] = {row.text("line1"), row.text("line2")};
    // Stops the test at once, since the propagation loop looks up each satellite's lines in this
    // map.
    ASSERT_EQ(tle.size(), 4u);
    std::map<std::string, double> worst;
    int compared = 0;
    for (const FixtureRow &row : LoadFixture("sgp4_simplified.tsv")) {
        if (row.integer("e_floor") != 0) continue;  // the reference floors a decayed eccentricity; this model does not
        const auto &[l1, l2] = tle.at(row.text("satnum"));
        LoadElements(l1, l2);
        double p[3], v[3];
        double r = Sgp4Propagate(row.num("tsince_min"), p, v);
        // A refused propagation returns zeros, so comparing the position would only add misleading
        // failures.
        ASSERT_EQ(Sgp4LastError(), SGP4_OK);
        double dx = p[0] - row.num("x_km"), dy = p[1] - row.num("y_km"), dz = p[2] - row.num("z_km");
        double err = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The error is in kilometres, so 0.001 is the metre of the test's name.
        EXPECT_LT(err, 0.001) << row.text("satnum") << " at " << row.text("tsince_min") << " min";
        EXPECT_NEAR(r, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1e-6);
        // Velocities come out in Earth radii per minute, unlike the positions, which are already
        // in kilometres; this factor makes them km/s.
        const double kms = SGP4_XKMPER / 60.0;
        EXPECT_NEAR(v[0] * kms, row.num("vx_kms"), 1e-6);
        EXPECT_NEAR(v[1] * kms, row.num("vy_kms"), 1e-6);
        EXPECT_NEAR(v[2] * kms, row.num("vz_kms"), 1e-6);
        // The first lookup of a satellite creates its entry as 0.0, so the maximum needs no
        // initial value.
        worst[row.text("satnum")] = std::max(worst[row.text("satnum")], err);
        ++compared;
    }
    // Guards against the e_floor filter or a short fixture leaving too few rows compared.
    EXPECT_GT(compared, 70);
    for (const auto &[sat, w] : worst) std::printf("  SGP4 %-6s worst %.4f m\n", sat.c_str(), w * 1000.0);
}

TEST(Sgp4, RefusesWhatCannotBePropagated)
{
    double p[3], v[3];
    // The values are matched by position, so they must follow the order of the fields in
    // CSgp4Elements.
    CSgp4Elements good = {15.5 * SGP4_MINUTES_PER_REV_FACTOR, 0.001, 1e-4, 0.9, 1.0, 0.5, 0.2};
    struct {
        const char *what;
        void (*spoil)(CSgp4Elements &);
        int code;
    } cases[] = {
        {"retrograde equatorial orbit", [](CSgp4Elements &e) { e.inclination = M_PI; }, SGP4_BAD_ELEMENTS},
        {"eccentricity 1", [](CSgp4Elements &e) { e.eccentricity = 1.0; }, SGP4_BAD_ELEMENTS},
        {"negative eccentricity", [](CSgp4Elements &e) { e.eccentricity = -0.1; }, SGP4_BAD_ELEMENTS},
        {"no mean motion", [](CSgp4Elements &e) { e.meanMotion = 0.0; }, SGP4_BAD_ELEMENTS},
        {"NaN drag", [](CSgp4Elements &e) { e.bstar = NAN; }, SGP4_BAD_ELEMENTS},
        {"drag brings the orbit into the Earth", [](CSgp4Elements &e) { e.bstar = 0.5; }, SGP4_DECAYED},
        {"drag beyond the model's reach", [](CSgp4Elements &e) { e.bstar = 50.0; }, SGP4_DECAYED},
        {"eccentricity driven past 1",
         [](CSgp4Elements &e) {
             // An eccentricity of 0.7 is valid by itself; the negative drag term raises it during
             // propagation, hence SGP4_DECAYED and not SGP4_BAD_ELEMENTS.
             e.eccentricity = 0.7;
             e.bstar = -0.02;
         },
         SGP4_DECAYED},
    };
    for (const auto &c : cases) {
        // Starts from the good set each time, so that one case's damage does not reach the next.
        gSgp4Elements = good;
        c.spoil(gSgp4Elements);
        // 86400 minutes are 60 days, which gives the drag cases time to take effect.
        double r = Sgp4Propagate(86400.0, p, v);
        EXPECT_EQ(Sgp4LastError(), c.code) << c.what;
        EXPECT_EQ(r, 0.0) << c.what;
        EXPECT_EQ(p[0], 0.0) << c.what;
    }
    // A good set must work again after the refusals, with the last error back at SGP4_OK. At 15.5
    // revolutions a day the orbit's radius is roughly 6800 km, above the 6500 asked for.
    gSgp4Elements = good;
    EXPECT_GT(Sgp4Propagate(100.0, p, v), 6500.0);
    EXPECT_EQ(Sgp4LastError(), SGP4_OK);
}
