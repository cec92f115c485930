// The comets and asteroids dialogs' rules: the asteroid groups' tests and
// their row maps, the rows and information texts, Find Asteroid's reading
// of a text, the Define Orbit fields' checks and storing, and the table
// copy that every orbit dialog's Cancel puts back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/catalog/temp_data_folder.h"
#include "catalog/asteroid_file.h"
#include "engine/julian_time.h"
#include "engine/orbit_table.h"
#include "panels/asteroid_groups.h"
#include "panels/current_objects_dialog.h"
#include "panels/define_orbit_dialog.h"
#include "panels/orbit_display_dialog.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

// An asteroid record from a, e, i (degrees) and L split over the three angles.
CAsteroidElementRecord Asteroid(double a, double e, double i = 5, double L = 0, int number = 0, double diameter = 0)
{
    CAsteroidElementRecord r{};
    std::strcpy(r.name, "Test");
    r.a = int32_t(std::llround(a * 1e7));
    r.e = int32_t(std::llround(e * 1e8));
    r.incl = int32_t(std::llround(i * 1e6));
    r.node = int32_t(std::llround(L * 1e6));
    r.number = int16_t(uint16_t(number));
    r.diameter = int16_t(std::lround(diameter * 10));
    return r;
}

std::vector<uint8_t> AsteroidTable(const std::vector<CAsteroidElementRecord> &records)
{
    std::vector<uint8_t> bytes(records.size() * ASTEROID_ELEMENT_RECORD_SIZE);
    for (size_t k = 0; k < records.size(); ++k)
        EncodeAsteroidElementRecord(records[k], bytes.data() + k * ASTEROID_ELEMENT_RECORD_SIZE);
    return bytes;
}

}  // namespace

TEST(AsteroidGroups, MembershipTestsAtTheirBoundaries)
{
    struct Case {
        int group;
        CAsteroidElementRecord r;
        bool member;
        const char *why;
    };
    const Case cases[] = {
        {0, Asteroid(2.6, 0.2), true, "q = 2.08"},
        {0, Asteroid(2.0, 0.0), false, "q exactly 2.0"},
        {9, Asteroid(1.0, 0.1), false, "a = 1.0 is not an Aten"},
        {10, Asteroid(1.0, 0.1), true, "a = 1.0 with q = 0.9 is an Apollo"},
        {12, Asteroid(2.0, 0.25, 5, 0, 20000), false, "numbered above 14788"},
        {12, Asteroid(2.0, 0.25, 5, 0, 1200), true, "q = 1.5, Q = 2.5"},
        {1, Asteroid(2.7, 0.1, 5, 0, 500), true, "number 500"},
        {1, Asteroid(2.7, 0.1, 5, 0, 501), false, "number 501"},
        {2, Asteroid(2.7, 0.1, 5, 0, 0, 100), true, "100 km"},
        {15, Asteroid(5.1031, 0.05, 10, 50), true, "inside the band, L = 50"},
        {15, Asteroid(5.103, 0.05, 10, 100), false, "5.103 lies below 5.203 - 0.1 as doubles"},
        {16, Asteroid(5.2, 0.05, 10, 50), false, "L = 50 is East only"},
        {15, Asteroid(5.2, 0.05, 10, 170), false, "L = 170 is West only"},
        {16, Asteroid(5.2, 0.05, 10, 170), true, "L = 170"},
        {16, Asteroid(5.2, 0.05, 10, 300), true, "L = 300"},
        {15, Asteroid(5.2, 0.05, 17, 100), false, "inclined beyond 16 degrees"},
        {21, Asteroid(40, 0.1), true, "q = 36"},
        {3, Asteroid(2.6, 0.2), true, "a separator takes the main-belt test"},
        {25, Asteroid(2.0, 0.0), false, "so does a comet group"},
    };
    for (const Case &c : cases) EXPECT_EQ(ClassifyAsteroidGroup(c.group, c.r), c.member) << c.group << ": " << c.why;
    // Both Trojan boundaries belong to exactly one side.
    for (double L : {0.0, 49.999, 50.0, 100.0, 169.999, 170.0, 359.9}) {
        const CAsteroidElementRecord r = Asteroid(5.2, 0.05, 10, L);
        EXPECT_NE(ClassifyAsteroidGroup(15, r), ClassifyAsteroidGroup(16, r)) << L;
    }
}

TEST(AsteroidGroups, EveryGroupMapsItsRowsByCounting)
{
    // Out of number order: the 500 largest numbers are not the first records.
    const std::vector<uint8_t> table =
        AsteroidTable({Asteroid(2.7, 0.1, 5, 0, 7000), Asteroid(2.7, 0.1, 5, 0, 3), Asteroid(5.2, 0.05, 10, 100, 9000),
                       Asteroid(2.7, 0.1, 5, 0, 12)});
    SetAsteroidElementTable(table.data(), table.size());
    EXPECT_EQ(CatalogueGroupRecords(1), (std::vector<int>{1, 3}));
    EXPECT_EQ(CatalogueGroupRecords(15), (std::vector<int>{2}));
    EXPECT_TRUE(CatalogueGroupRecords(16).empty());
    EXPECT_TRUE(ClassifyAsteroidTableEntry(1, 3));
    EXPECT_FALSE(ClassifyAsteroidTableEntry(1, 4));  // outside the table
    // The orbit table's group records collect their members through the hook.
    COrbitTableHooks hooks{};
    hooks.classifyAsteroidGroup = ClassifyAsteroidTableEntry;
    SetOrbitTableHooks(hooks);
    EXPECT_EQ(CollectAsteroidGroupMembers(1, nullptr), 2);
    SetOrbitTableHooks(COrbitTableHooks{});
    EXPECT_EQ(CatalogueRowText(1, 1), "Test             a=2.70  au  e=0.100");
    const CObjectInfoLines info = CatalogueObjectInfo(1, 1);
    EXPECT_EQ(info.left[0], "Asteroid:  Test");
    EXPECT_EQ(info.right[0], "Asteroid Number: 3");
    EXPECT_EQ(info.left[1], "Semi-major axis: 2.700 au");
    EXPECT_EQ(info.right[1], "Eccentricity:   0.1000");
    SetAsteroidElementTable(nullptr, 0);
    EXPECT_TRUE(CatalogueGroupRecords(1).empty());  // no table: empty lists
}

TEST(AsteroidGroups, CurrentRowsAndInformation)
{
    SetDefaultOrbitTable();
    const COrbitRecord &halley = *GetOrbitRecord(3);
    EXPECT_EQ(CurrentObjectRowText(halley), "Comet: Halley   1986 III");
    const CObjectInfoLines info = CurrentObjectInfo(halley, "");
    EXPECT_EQ(info.left[1], "Perihelion distance: 0.5871 au");
    EXPECT_EQ(info.left[2].rfind("Inclination:   162.2", 0), 0u) << info.left[2];
    EXPECT_EQ(CurrentObjectRowText(*GetOrbitRecord(6)), "Asteroid: Ceres");
    EXPECT_EQ(CurrentObjectRowText(*GetOrbitRecord(12)), "");  // satellites are not listed
    COrbitRecord group{};
    std::strcpy(group.name, "Hildas");
    group.type = ORBIT_GROUP;
    group.info68 = 12;
    const CObjectInfoLines g = CurrentObjectInfo(group, "Asteroids that orbit with a 3:2 resonance with Jupiter.");
    EXPECT_EQ(CurrentObjectRowText(group), "Asteroid Group:  Hildas");
    EXPECT_EQ(g.left[1], "12 asteroids in this group");
}

class FindAsteroidText : public TempDataFolder {
protected:
    FindAsteroidText() : TempDataFolder("find_asteroid") {}
    void TearDown() override
    {
        CloseWA60File();
        TempDataFolder::TearDown();
    }
};

TEST_F(FindAsteroidText, DigitsAreNumbersShortNamesFindNothing)
{
    std::vector<UInt8> bytes(3 * ASTEROID_RECORD_SIZE);
    const std::pair<const char *, UInt16> rows[] = {{"Ceres", 1}, {"15000 Abc", 0}, {"Apollo", 15000}};
    for (size_t i = 0; i < 3; ++i) {
        CAsteroidRecord r;
        std::memcpy(r.name, rows[i].first, std::strlen(rows[i].first));
        r.number = rows[i].second;
        r.semiMajorAxis = 27000000;
        EncodeAsteroidRecord(r, bytes.data() + i * ASTEROID_RECORD_SIZE);
    }
    Write("WA60.bin", bytes);
    CloseWA60File();
    CAsteroidElementRecord out;
    EXPECT_EQ(FindAsteroidForText("ab", out), -1);      // fewer than 3 characters
    EXPECT_EQ(FindAsteroidForText("15000", out), 2);    // a number, beyond the old 14999 limit
    EXPECT_EQ(FindAsteroidForText("15000 A", out), 1);  // a name
    EXPECT_EQ(FindAsteroidForText("1", out), 0);        // one digit is still a number
    ASSERT_EQ(FindAsteroidForText("  ceres ", out), 0);
    EXPECT_STREQ(out.name, "Ceres           ");
    EXPECT_EQ(out.a, 27000000);
}

namespace {

CDefineOrbitFields Fields(const char *size, const char *e, const char *m = "10", const char *day = "24.75",
                          const char *month = "7")
{
    CDefineOrbitFields f;
    f.name = "Test Comet";
    f.designation = "C/2026 X1";
    f.size = size;
    f.eccentricity = e;
    f.inclination = "30";
    f.node = "100";
    f.perihelion = "200";
    f.meanAnomaly = m;
    f.year = "2026";
    f.month = month;
    f.day = day;
    f.equinox = "2000";
    return f;
}

}  // namespace

TEST(DefineOrbit, EveryFieldIsCheckedAndTheFirstFaultNamesItsField)
{
    struct Case {
        int description;
        CDefineOrbitFields f;
        SInt16 item, message;
    };
    const Case cases[] = {
        {1, Fields("2.5", "0.3"), 0, 0},
        {1, Fields("abc", "0.3"), 5, 1},
        {1, Fields("0.009", "0.3"), 5, 70},
        {2, Fields("0.003", "0.3"), 5, 71},
        {3, Fields("11", "0.3"), 5, 72},
        {1, Fields("2.5", "10.5"), 6, 76},
        {1, Fields("2.5", "1.000005"), 6, 74},
        {1, Fields("2.5", "1.0001"), 0, 0},  // a hyperbola
        {3, Fields("0.5", "0.99999"), 6, 75},
        {1, Fields("2.5", "0.3", "361"), 10, 80},
        {1, Fields("2.5", "1.5", "-2001"), 10, 81},
        {1, Fields("2.5", "1.5", "-1500"), 0, 0},
        {2, Fields("0.5", "1.0", "99999"), 0, 0},  // the mean anomaly is not read for a perihelion date
        {1, Fields("2.5", "0.3", "10", "24.75", "13"), 12, 12},
        {1, Fields("2.5", "0.3", "10", "24.75", "Smarch"), 12, 12},
        {1, Fields("2.5", "0.3", "10", "32", "7"), 13, 13},
        {1, Fields("2.5", "0.3", "10", "30.5", "2"), 13, 10},
    };
    for (const Case &c : cases) {
        COrbitRecord r = *GetOrbitRecord(0);
        const CDefineOrbitFault fault = StoreDefineOrbitFields(c.f, c.description, r);
        EXPECT_EQ(fault.item, c.item) << c.f.size << " " << c.f.eccentricity << " " << c.f.meanAnomaly << " "
                                      << c.f.month;
        EXPECT_EQ(fault.message, c.message) << c.f.size << " " << c.f.eccentricity;
    }
    CDefineOrbitFields f = Fields("2.5", "0.3");
    f.year = "12002";
    COrbitRecord r{};
    EXPECT_EQ(StoreDefineOrbitFields(f, 1, r).message, 11);
    f = Fields("2.5", "0.3");
    f.equinox = "3001";
    EXPECT_EQ(StoreDefineOrbitFields(f, 1, r).message, 82);
    f.inclination = "181";
    EXPECT_EQ(StoreDefineOrbitFields(f, 1, r).item, 7);
    EXPECT_EQ(r.e, 0.0);  // refused fields leave the record alone
}

TEST(DefineOrbit, StoresTheElementsOfTheDescription)
{
    SetDefaultOrbitTable();
    COrbitRecord r = *GetOrbitRecord(0);
    ASSERT_EQ(StoreDefineOrbitFields(Fields("2.5", "0.5", "-30", "24.75", "July"), 1, r).item, 0);
    EXPECT_EQ(r.form, 1);
    EXPECT_DOUBLE_EQ(r.a, 2.5);
    EXPECT_NEAR(r.meanAnomaly, 330 * kDeg, 1e-12);  // brought into [0, 360) for an ellipse
    EXPECT_NEAR(r.i, 30 * kDeg, 1e-12);
    CJulianTime t;
    TimeSetCalendar(t, 2026, 7, 24, 18 * 3600);
    EXPECT_NEAR(r.epoch, TimeGetJulianDate(t), 1e-6);  // day 24.75 is 18:00 of the 24th
    EXPECT_EQ(r.equinox, 2451544);                     // the day number of 2000 January 1, 0 h
    EXPECT_STREQ(r.name, "Test Comet");
    EXPECT_EQ(r.type, ORBIT_COMET);  // the type stays
    ASSERT_EQ(StoreDefineOrbitFields(Fields("2.5", "1.5", "-30"), 1, r).item, 0);
    EXPECT_NEAR(r.meanAnomaly, -30 * kDeg, 1e-12);  // a hyperbola keeps its sign
    ASSERT_EQ(StoreDefineOrbitFields(Fields("0.6", "0.98", "45"), 2, r).item, 0);
    EXPECT_DOUBLE_EQ(r.q, 0.6);
    EXPECT_DOUBLE_EQ(r.T, r.epoch);  // a perihelion date is both
    EXPECT_EQ(r.meanAnomaly, 0.0);
    ASSERT_EQ(StoreDefineOrbitFields(Fields("0.5", "0.2"), 3, r).item, 0);
    EXPECT_NEAR(r.n, 0.5 * kDeg, 1e-15);
    // What the fields show reads back to the same record.
    const CDefineOrbitFields shown = LoadDefineOrbitFields(r, 3);
    EXPECT_EQ(shown.size, "0.500000");
    EXPECT_EQ(shown.equinox, "2000");
    EXPECT_EQ(shown.month, "7");
    EXPECT_EQ(shown.day, "24.750");
    COrbitRecord again = r;
    ASSERT_EQ(StoreDefineOrbitFields(shown, 3, again).item, 0);
    EXPECT_NEAR(again.epoch, r.epoch, 1e-6);
    EXPECT_NEAR(again.peri, r.peri, 1e-6);
}

TEST(OrbitTableCopy, CancelPutsBackExactlyWhatWasThere)
{
    SetDefaultOrbitTable();
    const int count = CountOrbitRecords();
    std::vector<uint8_t> before(size_t(count) * ORBIT_RECORD_SIZE);
    WriteAscomTable(before.data(), before.size());
    int points = 0;
    GetOrbitPath(3, points);
    auto copy = std::make_unique<COrbitTableCopy>();
    CopyOrbitTable(*copy);
    ExcludeOrbitsOfType(ORBIT_COMET | ORBIT_ASTEROID | ORBIT_GROUP);
    AddAsteroidGroup(14);
    RefreshOrbitTable();
    ASSERT_NE(CountOrbitRecords(), count);
    RestoreOrbitTable(*copy);
    ASSERT_EQ(CountOrbitRecords(), count);
    std::vector<uint8_t> after(before.size());
    WriteAscomTable(after.data(), after.size());
    EXPECT_EQ(before, after);
    int restored = 0;
    GetOrbitPath(3, restored);
    EXPECT_EQ(restored, points);
    EXPECT_GT(points, 0);
}

TEST(OrbitDisplayOptions, PagesSidesSpacingsAndTailPreview)
{
    struct PageCase {
        SInt16 requested, last, page;
    };
    const PageCase pages[] = {{1, 2, 2}, {1, 5, 1}, {5, 3, 5}, {5, 6, 6}, {3, 1, 1}, {6, 2, 6}, {0, 2, 2}, {9, 0, 1}};
    for (const PageCase &c : pages)
        EXPECT_EQ(OrbitDisplayPageFor(c.requested, c.last), c.page) << c.requested << " " << c.last;
    EXPECT_EQ(OrbitTypeOfDisplayPage(3), ORBIT_GROUP);
    EXPECT_EQ(OrbitTypeOfDisplayPage(4), 0);  // the separator

    struct SpacingCase {
        const char *labels, *drops;
        SInt16 field, message;
    };
    const SpacingCase spacings[] = {
        {"20", "10", 0, 0}, {"1", "0", 0, 0},   {"200", "200", 0, 0}, {"0", "10", 6, 6},   {"201", "10", 6, 6},
        {"x", "10", 6, 1},  {"20", "-1", 7, 6}, {"20", "abc", 7, 1},  {"2.5", "10", 6, 1},
    };
    for (const SpacingCase &c : spacings) {
        SInt32 labels = -1, drops = -1;
        SInt16 message = -1;
        EXPECT_EQ(CheckOrbitSpacings(c.labels, c.drops, labels, drops, message), c.field) << c.labels << " " << c.drops;
        EXPECT_EQ(message, c.message) << c.labels << " " << c.drops;
    }
    EXPECT_EQ(TailPreviewLength(50), 110);  // 0.50 AU
    EXPECT_EQ(TailPreviewHeadSize(110), 11);
    EXPECT_EQ(TailPreviewLength(0), 0);  // drawn as a cross
    EXPECT_EQ(TailPreviewHeadSize(TailPreviewLength(100)), 22);
    EXPECT_EQ(TailPreviewHeadSize(5), 1);
}
