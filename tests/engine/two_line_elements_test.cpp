// The two-line element reader: a table of real and damaged lines, the
// import of whole files into the orbit table, and the positions of
// imported satellites against the SGP4 reference rows.

#include "engine/two_line_elements.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>

#include "engine/orbit_table.h"
#include "engine/satellites.h"
#include "engine/spherical_vector.h"
#include "tests/engine/fixture_table.h"

namespace {

const std::string kLine1 = "1 06251U 62025E   06176.82412014  .00008885  00000-0  12808-3 0  3985";
const std::string kLine2 = "2 06251  58.0579  54.0425 0030035 139.1568 221.1854 15.56387291  6774";

// `text` written at 1-based column `col`, the checksum made right again.
std::string Put(std::string line, int col, const std::string &text)
{
    line.replace(static_cast<size_t>(col - 1), text.size(), text);
    line[68] = static_cast<char>('0' + TwoLineChecksum(line));
    return line;
}

}  // namespace

TEST(TwoLineElements, RealSetReadsEveryField)
{
    ASSERT_EQ(TwoLineChecksum(kLine1), 5);
    ASSERT_EQ(TwoLineChecksum(kLine2), 4);
    COrbitRecord r{};
    ASSERT_EQ(ParseTwoLineElements("DELTA 1 DEB          ", kLine1, kLine2, r), TLE_OK);
    EXPECT_STREQ(r.name, "DELTA 1 DEB");
    EXPECT_STREQ(r.designation, "06251U");
    EXPECT_EQ(r.info64, 6);
    EXPECT_DOUBLE_EQ(r.T, 176.82412014);
    EXPECT_NEAR(r.epoch, 2453736.5 + 175.82412014, 1e-9);  // 2006 January 1 0h + day - 1
    EXPECT_DOUBLE_EQ(r.n, 15.56387291);
    EXPECT_DOUBLE_EQ(r.e, 0.0030035);
    EXPECT_DOUBLE_EQ(r.factor, 0.12808e-3);
    EXPECT_NEAR(r.i, 58.0579 * M_PI / 180, 1e-12);
    EXPECT_NEAR(r.meanAnomaly, 221.1854 * M_PI / 180, 1e-12);
    EXPECT_EQ(r.equinox, 677);  // revolution number, columns 64-68
}

TEST(TwoLineElements, DamagedAndEdgeLines)
{
    struct Case {
        const char *what;
        std::string line1, line2;
        int code;
        double bstar;  // checked when the set is good
        int year;
    };
    std::string badSum1 = kLine1;
    badSum1[20] = '7';  // a digit changed, checksum left
    std::string badSum2 = kLine2;
    badSum2[10] = '9';
    const Case cases[] = {
        {"negative B* mantissa, negative exponent", Put(kLine1, 54, "-11606-4"), kLine2, TLE_OK, -0.11606e-4, 2006},
        {"plus sign in column 54", Put(kLine1, 54, "+11606-4"), kLine2, TLE_OK, 0.11606e-4, 2006},
        {"positive exponent", Put(kLine1, 54, " 50000+0"), kLine2, TLE_OK, 0.5, 2006},
        {"B* beyond the limit", Put(kLine1, 54, " 50000+1"), kLine2, TLE_BAD_DRAG, 0, 0},
        {"year 56 is 2056", Put(kLine1, 19, "56"), kLine2, TLE_OK, 0.12808e-3, 2056},
        {"year 57 is 1957", Put(kLine1, 19, "57"), kLine2, TLE_OK, 0.12808e-3, 1957},
        {"day 0", Put(kLine1, 21, "000.00000000"), kLine2, TLE_BAD_EPOCH, 0, 0},
        {"checksum of line 1", badSum1, kLine2, TLE_LINE1_CHECKSUM, 0, 0},
        {"checksum of line 2", kLine1, badSum2, TLE_LINE2_CHECKSUM, 0, 0},
        {"line 1 cut short", kLine1.substr(0, 60), kLine2, TLE_LINE1_FORMAT, 0, 0},
        {"line 2 cut short", kLine1, kLine2.substr(0, 68), TLE_LINE2_FORMAT, 0, 0},
        {"line 2 where line 1 belongs", kLine2, kLine2, TLE_LINE1_FORMAT, 0, 0},
        {"other satellite on line 2", kLine1, Put(kLine2, 3, "06252"), TLE_CATALOGUE_MISMATCH, 0, 0},
        {"high orbit e 0.9899999", kLine1, Put(kLine2, 27, "9899999"), TLE_OK, 0.12808e-3, 2006},
        {"e 0.99 refused", kLine1, Put(kLine2, 27, "9900000"), TLE_BAD_ECCENTRICITY, 0, 0},
        {"letters in e", kLine1, Put(kLine2, 27, "00300A5"), TLE_BAD_ECCENTRICITY, 0, 0},
        {"geostationary mean motion", kLine1, Put(kLine2, 53, " 1.00271234"), TLE_OK, 0.12808e-3, 2006},
        {"mean motion 17.5", kLine1, Put(kLine2, 53, "17.50000000"), TLE_BAD_MEAN_MOTION, 0, 0},
        {"inclination 180.5", kLine1, Put(kLine2, 9, "180.5000"), TLE_BAD_INCLINATION, 0, 0},
        {"node 361", kLine1, Put(kLine2, 18, "361.0000"), TLE_BAD_NODE, 0, 0},
        {"perigee blank", kLine1, Put(kLine2, 35, "        "), TLE_BAD_PERIGEE, 0, 0},
        {"mean anomaly 400", kLine1, Put(kLine2, 44, "400.0000"), TLE_BAD_MEAN_ANOMALY, 0, 0},
    };
    for (const Case &c : cases) {
        COrbitRecord r{};
        InitSatelliteRecord(r);
        int code = ParseTwoLineElements(nullptr, c.line1, c.line2, r);
        EXPECT_EQ(code, c.code) << c.what;
        if (code != TLE_OK) {
            EXPECT_STREQ(r.name, "New Satellite") << c.what << ": a refused set leaves the record alone";
            continue;
        }
        EXPECT_STREQ(r.name, "06251") << c.what;  // bare form: named by its number
        EXPECT_NEAR(r.factor, c.bstar, 1e-15) << c.what;
        EXPECT_EQ(FullYearOfTwoDigitYear(r.info64), c.year) << c.what;
    }
}

TEST(TwoLineElements, ImportsEachLineEndAndSkipsABadSet)
{
    const std::string bad2 = Put(kLine2, 3, "06251").substr(0, 68) + "0";  // wrong checksum
    for (const char *eol : {"\n", "\r", "\r\n"}) {
        SetDefaultOrbitTable();
        RemoveOrbitsOfType(ORBIT_SATELLITE);
        int before = CountOrbitRecords();
        std::string file = std::string("SAT A") + eol + kLine1 + eol + kLine2 + eol + "SAT B" + eol + kLine1 + eol +
                           bad2 + eol + eol + kLine1 + eol + kLine2;  // bare form, no line end at the end
        CTwoLineImport res = ImportTwoLineElementText(file.data(), file.size());
        EXPECT_EQ(res.added, 2) << "line end " << int(eol[0]);
        EXPECT_EQ(res.refused, 1);
        EXPECT_EQ(res.firstError, TLE_LINE2_CHECKSUM);
        EXPECT_EQ(res.firstErrorLine, 6);
        EXPECT_EQ(CountOrbitRecords(), before + 2);
        EXPECT_GE(FindOrbitByName("SAT A", ORBIT_SATELLITE), 0);
        EXPECT_LT(FindOrbitByName("SAT B", ORBIT_SATELLITE), 0);
        EXPECT_GE(FindOrbitByName("06251", ORBIT_SATELLITE), 0);
        EXPECT_EQ(DescribeTwoLineImport(res),
                  "2 satellites have been added. There appears to be an error in the satellite data on line #6.");
    }
}

TEST(TwoLineElements, FullTableStopsAndSaysHowManyWereAdded)
{
    ClearOrbitTable();
    std::string file;
    for (int k = 0; k < 1000; ++k) file += "SAT " + std::to_string(k) + "\n" + kLine1 + "\n" + kLine2 + "\n";
    auto t0 = std::chrono::steady_clock::now();
    CTwoLineImport res = ImportTwoLineElementText(file.data(), file.size());
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(res.added, ORBIT_TABLE_SIZE);
    EXPECT_TRUE(res.tableFull);
    EXPECT_EQ(CountOrbitRecords(), ORBIT_TABLE_SIZE);
    EXPECT_STREQ(GetOrbitRecord(ORBIT_TABLE_SIZE - 1)->name, "SAT 255");
    EXPECT_EQ(DescribeTwoLineImport(res),
              "256 satellites have been added. The orbit table is full: the rest of the file was not read.");
    EXPECT_LT(ms, 1000.0);  // no pause per set
    SetDefaultOrbitTable();
}

TEST(TwoLineElements, ImportedSatellitesMatchTheSgp4ReferenceRows)
{
    // The engine propagates with the simplified drag form: its rows are the
    // reference wherever the full model would take the simplified form too.
    std::map<std::string, bool> simplified;
    std::string file;
    for (const FixtureRow &row : LoadFixture("sgp4_tle.tsv")) {
        file += "SAT " + row.text("satnum") + "\r\n" + row.text("line1") + "\r\n" + row.text("line2") + "\r\n";
        simplified[row.text("satnum")] = row.integer("isimp") == 1;
    }
    ClearOrbitTable();
    CTwoLineImport res = ImportTwoLineElementText(file.data(), file.size());
    ASSERT_EQ(res.added, 4) << DescribeTwoLineImport(res);
    int compared = 0;
    for (const char *table : {"sgp4_ref.tsv", "sgp4_simplified.tsv"}) {
        for (const FixtureRow &row : LoadFixture(table)) {
            std::string sat = row.text("satnum");
            if (row.integer("e_floor") != 0 || (std::string(table) == "sgp4_ref.tsv" && !simplified[sat])) continue;
            int slot = FindOrbitByName(("SAT " + sat).c_str(), ORBIT_SATELLITE);
            ASSERT_GE(slot, 0) << sat;
            const COrbitRecord &r = *GetOrbitRecord(slot);
            CSphericalVector v{};
            SatellitePositionAt(r, r.epoch + row.num("tsince_min") / 1440.0, v);
            double dx = v.x - row.num("x_km"), dy = v.y - row.num("y_km"), dz = v.z - row.num("z_km");
            EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 0.001)
                << table << " " << sat << " at " << row.text("tsince_min");
            ++compared;
        }
    }
    EXPECT_GT(compared, 80);
    SetDefaultOrbitTable();
}
