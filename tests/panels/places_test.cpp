// Places: the city table and its conversions, the user locations and their
// settings-document block, the Set Location and Observing Location fields,
// the Location Panel's map, and the sky seen from Mars.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "../catalog/sky_front_chart.h"
#include "catalog/city_table.h"
#include "toolbox/record_bytes.h"
#include "chart/earth_maps.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"
#include "engine/solar_system.h"
#include "engine/vectors.h"
#include "panels/location_panel.h"
#include "panels/observe_from_dialog.h"
#include "panels/set_location_dialog.h"
#include "toolbox/resources.h"

namespace {

TEST(CityTable, DdmmAndZoneConversions)
{
    const struct {
        SInt16 ddmm;
        SInt32 milli;
    } angles[] = {{-149, -1817}, {5111, 51183}, {-12225, -122417}, {3746, 37767}, {0, 0}, {30, 500}, {-9955, -99917}};
    for (const auto &a : angles) {
        SInt32 m = 0;
        DdmmToMilliDegrees(a.ddmm, m);
        EXPECT_EQ(m, a.milli) << a.ddmm;
    }
    const struct {
        SInt16 field;
        SInt32 minutes;
    } zones[] = {{-350, -210}, {550, 330}, {575, 345}, {1275, 765}, {-800, -480}, {1400, 840}, {-1200, -720}};
    for (const auto &z : zones) {
        EXPECT_EQ(ZoneFieldToMinutes(z.field), z.minutes) << z.field;
        EXPECT_EQ(ZoneMinutesToField(z.minutes), z.field) << z.minutes;  // kept exactly both ways
    }
    EXPECT_EQ(MicroDegreesToDdmm(37766667), 3746);
    EXPECT_EQ(MicroDegreesToDdmm(-122416667), -12225);
    EXPECT_EQ(MicroDegreesToDdmm(9999000), 1000);  // 59.94 minutes carry into the degrees
}

// The built-in table from the program's resource file, when the build made it.
class CityTableData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ref_ = OpenProgramResFile();
        if (ref_ < 0 || GetCityCount() == 0) GTEST_SKIP() << "no city table in the data folder";
    }
    void TearDown() override
    {
        if (ref_ >= 0) CloseResFile(ref_);
    }
    SInt16 ref_ = -1;
};

int FindCity(const char *prefix, int group)
{
    const int first = CityGroupFirst(group), count = CityGroupCount(group);
    for (int i = first; i < first + count; ++i)
        if (std::strncmp(GetCityRecord(i)->name, prefix, std::strlen(prefix)) == 0) return i;
    return -1;
}

TEST_F(CityTableData, LookupsByGroupAndPlace)
{
    EXPECT_GT(CityGroupCount(1), 0);
    EXPECT_EQ(CityGroupCount(9), 0);  // the separators
    EXPECT_EQ(CityGroupCount(11), 0);
    EXPECT_EQ(CityGroupCount(USER_LOCATION_GROUP), 0);
    EXPECT_STREQ(CityGroupName(3), "Europe");
    EXPECT_STREQ(CityGroupName(12), "Special Locations");
    EXPECT_EQ(GetCityRecord(-1), nullptr);
    EXPECT_EQ(GetCityRecord(GetCityCount()), nullptr);
    // Paris, in Europe.
    const int paris = FindCity("Paris", 3);
    ASSERT_GE(paris, 0);
    SInt32 lon, lat, elevation, zone;
    char name[48];
    ASSERT_TRUE(GetCityData(paris, lon, lat, elevation, zone, name));
    EXPECT_NEAR(lon, 2350, 20);
    EXPECT_NEAR(lat, 48850, 20);
    EXPECT_EQ(zone, 60);
    EXPECT_EQ(std::string(name).substr(0, 5), "Paris");
    // Every record lies on the globe and its name ends within the record.
    for (int i = 0; i < GetCityCount(); ++i) {
        const CLocationRecord &r = *GetCityRecord(i);
        ASSERT_NE(std::memchr(r.name, 0, 48), nullptr) << i;
        SInt32 a, b;
        DdmmToMilliDegrees(r.longitude, a);
        DdmmToMilliDegrees(r.latitude, b);
        EXPECT_LE(std::abs(a), 180000) << r.name;
        EXPECT_LE(std::abs(b), 90000) << r.name;
    }
}

TEST_F(CityTableData, FindPlaceAtPrefersTheTableThenUserLocations)
{
    const int paris = FindCity("Paris", 3);
    ASSERT_GE(paris, 0);
    SInt32 lon, lat;
    DdmmToMilliDegrees(GetCityRecord(paris)->longitude, lon);
    DdmmToMilliDegrees(GetCityRecord(paris)->latitude, lat);
    SetEarthMapScale(8000);
    SetEarthMapCenter(lon, lat);
    SetEarthMapView(144, 144);
    int index = -1;
    // At the largest scale every city counts: Paris lies under the centre.
    ASSERT_EQ(FindPlaceAt(Point{144, 144}, 0, index), 1);
    EXPECT_EQ(std::string(GetCityRecord(index)->name).substr(0, 5), "Paris");
    EXPECT_EQ(FindPlaceAt(Point{144, 150}, 0, index), 0);  // six pixels off: city-block distance 6
    // A user location is found only where no city is: one in the South
    // Atlantic, far from every city.
    InitUserLocations();
    const int slot = AddUserLocation("Ocean", -30000000, -40000000, 0, -120);
    ASSERT_GE(slot, 0);
    SetEarthMapCenter(-30000, -40000);
    SetEarthMapView(144, 144);
    EXPECT_EQ(FindPlaceAt(Point{144, 144}, 0, index), 2);
    EXPECT_EQ(index, slot);
    InitUserLocations();
}

TEST(UserLocations, DefaultsAndAddingUntilTheListIsFull)
{
    InitUserLocations();
    EXPECT_STREQ(UserLocation(7).name, "Stonehenge");
    EXPECT_EQ(UserLocation(7).longitude, -149);
    EXPECT_EQ(UserLocation(7).labelDv, 6);
    EXPECT_TRUE(UserLocationInUse(9));
    EXPECT_FALSE(UserLocationInUse(10));
    EXPECT_STREQ(UserLocation(13).name, "City #13 ");
    SInt32 lon, lat, elevation, zone;
    char name[48];
    ASSERT_TRUE(GetUserLocationData(0, lon, lat, elevation, zone, name));
    EXPECT_EQ(lon, -120700);
    EXPECT_EQ(zone, -480);
    EXPECT_STREQ(name, "Blue Canyon");

    // The first free slot takes a new place; 37°46' N, 5:45 hours east.
    EXPECT_EQ(AddUserLocation("Dark Site", -122416667, 37766667, 1200, 345), 10);
    EXPECT_EQ(UserLocation(10).longitude, -12225);
    EXPECT_EQ(UserLocation(10).latitude, 3746);
    EXPECT_EQ(UserLocation(10).zone, 575);
    EXPECT_EQ(UserLocation(10).rank, 1);
    for (int slot = 11; slot < USER_LOCATION_COUNT; ++slot) EXPECT_EQ(AddUserLocation("More", 0, 0, 0, 0), slot);
    // Full: the list says so and the last slot is not overwritten.
    const CLocationRecord last = UserLocation(19);
    EXPECT_EQ(AddUserLocation("One too many", 0, 0, 0, 0), -1);
    EXPECT_EQ(std::memcmp(&last, &UserLocation(19), sizeof last), 0);
    DeleteUserLocation(12);
    EXPECT_EQ(AddUserLocation("Again", 0, 0, 0, 0), 12);
    InitUserLocations();
}

TEST(UserLocations, SettingsBlockRoundTripAndRefusalOfBadRecords)
{
    InitUserLocations();
    ASSERT_EQ(AddUserLocation("Round Trip, Somewhere", 151200000, -33870000, 58, 600), 10);
    std::array<UInt8, 960> block{};
    GetUserLocationsBlock(block.data());
    // Little-endian fields: slot 7's longitude -149.
    EXPECT_EQ(GetLES16(block.data() + 7 * 60 + 48), -149);
    InitUserLocations();
    EXPECT_FALSE(UserLocationInUse(10));
    EXPECT_EQ(SetUserLocationsBlock(block.data()), 0);
    EXPECT_STREQ(UserLocation(10).name, "Round Trip, Somewhere");
    EXPECT_EQ(UserLocation(10).latitude, -3352);
    EXPECT_EQ(UserLocation(10).zone, 1000);

    // Damage four records; each is dropped and its slot keeps what it held,
    // the others are taken (minutes above 59 are no damage: the default
    // "Star Hill Inn" stands at 35 77).
    std::array<UInt8, 960> bad = block;
    std::memset(bad.data() + 0 * 60, 'A', 48);                  // no terminating NUL
    PutLE16(bad.data() + 1 * 60 + 50, UInt16(9100));            // latitude 91°
    PutLE16(bad.data() + 2 * 60 + 48, UInt16(SInt16(-18030)));  // longitude beyond 180°
    PutLE16(bad.data() + 3 * 60 + 50, UInt16(SInt16(-9001)));   // 90°01' south
    std::strcpy(reinterpret_cast<char *>(bad.data() + 5 * 60), "Renamed");
    InitUserLocations();
    EXPECT_EQ(SetUserLocationsBlock(bad.data()), 4);
    EXPECT_STREQ(UserLocation(0).name, "Blue Canyon");
    EXPECT_EQ(UserLocation(1).latitude, 2303);
    EXPECT_EQ(UserLocation(2).longitude, -12130);
    EXPECT_EQ(UserLocation(3).latitude, 1730);
    EXPECT_STREQ(UserLocation(5).name, "Renamed");
    EXPECT_STREQ(UserLocation(10).name, "Round Trip, Somewhere");
    // Slots 16 to 19 are never in the block.
    EXPECT_STREQ(UserLocation(16).name, "City #16 ");
    InitUserLocations();
}

struct LocationCase {
    const char *lonD, *lonM, *ew, *latD, *latM, *ns, *elev, *zone;
    SInt16 text, item;
};

TEST(SetLocationFields, ValidationAndResults)
{
    const LocationCase cases[] = {
        {"122", "25", "W", "37", "46.0", "N", "50", "-8", 0, 0},
        {"x", "0", "E", "0", "0", "N", "0", "0", 1, 5},
        {"181", "0", "E", "0", "0", "N", "0", "0", 24, 5},
        {"180", "0", "E", "0", "0", "N", "0", "0", 0, 0},
        {"180", "0.1", "E", "0", "0", "N", "0", "0", 24, 5},
        {"10", "60.0", "E", "0", "0", "N", "0", "0", 0, 0},
        {"10", "60.1", "E", "0", "0", "N", "0", "0", 26, 6},
        {"10", "0", "Q", "0", "0", "N", "0", "0", 31, 7},
        {"10", "0", "east", "91", "0", "N", "0", "0", 25, 8},
        {"10", "0", "E", "90", "0.5", "N", "0", "0", 25, 8},
        {"10", "0", "E", "10", "0", "up", "0", "0", 32, 10},
        {"10", "0", "E", "10", "0", "s", "-501", "0", 33, 11},
        {"10", "0", "E", "10", "0", "s", "10000", "0", 0, 0},
        {"10", "0", "E", "10", "0", "s", "0", "12.75", 0, 0},  // +12:45
        {"10", "0", "E", "10", "0", "s", "0", "14", 0, 0},
        {"10", "0", "E", "10", "0", "s", "0", "14.5", 27, 12},
        {"10", "0", "E", "10", "0", "s", "0", "-12", 0, 0},
        {"10", "0", "E", "10", "0", "s", "0", "-12.5", 27, 12},
    };
    for (const LocationCase &c : cases) {
        CLocationFields f;
        f.lonDegrees = c.lonD, f.lonMinutes = c.lonM, f.eastWest = c.ew;
        f.latDegrees = c.latD, f.latMinutes = c.latM, f.northSouth = c.ns, f.elevation = c.elev, f.zone = c.zone;
        SInt32 lon, lat, elev, zone;
        SInt16 item = -1;
        EXPECT_EQ(CheckLocationFields(f, lon, lat, elev, zone, item), c.text)
            << c.lonD << " " << c.latD << " " << c.zone;
        EXPECT_EQ(item, c.item) << c.lonD << " " << c.latD << " " << c.zone;
    }
    CLocationFields f;
    f.lonDegrees = "122", f.lonMinutes = "25", f.eastWest = "w", f.latDegrees = "-37", f.latMinutes = "46.0";
    f.northSouth = "N", f.elevation = "50.4", f.zone = "5.75";
    SInt32 lon, lat, elev, zone;
    SInt16 item;
    ASSERT_EQ(CheckLocationFields(f, lon, lat, elev, zone, item), 0);
    EXPECT_EQ(lon, -122416667);
    EXPECT_EQ(lat, 37766667);  // the sign of the degrees is dropped
    EXPECT_EQ(elev, 50);
    EXPECT_EQ(zone, 345);
    // Every zone reads back exactly from the way it is shown.
    for (SInt32 minutes : {-720, -570, -210, 0, 330, 345, 525, 765, 780, 840}) {
        char text[16];
        FormatZoneHours(minutes, text);
        f.zone = text;
        ASSERT_EQ(CheckLocationFields(f, lon, lat, elev, zone, item), 0) << text;
        EXPECT_EQ(zone, minutes) << text;
    }
}

TEST(LocationPanelMap, ClicksGiveThePlaceUnderThem)
{
    const struct {
        SInt16 h, v;
        double lon, lat;
    } cases[] = {
        {116, 112, 0, 0}, {2, 112, -165.48, 0}, {247, 112, -169.84, 0}, {116, 42, 0, 89.36}, {116, 185, 0, -90}};
    for (const auto &c : cases) {
        SInt32 lon, lat;
        LocationMapPointToLonLat(c.h, c.v, lon, lat);
        EXPECT_NEAR(lon / 1e6, c.lon, 0.01) << c.h;
        EXPECT_NEAR(lat / 1e6, c.lat, 0.01) << c.v;
    }
}

TEST(ObserveFrom, FieldsBodiesAndRelativePositions)
{
    double d;
    SInt32 lon, lat;
    SInt16 item;
    EXPECT_EQ(CheckObserveFields(false, "4.0", "0", "0", d, lon, lat, item), 0);
    EXPECT_EQ(CheckObserveFields(false, "4.001", "0", "0", d, lon, lat, item), 4);
    EXPECT_EQ(item, 5);
    EXPECT_EQ(CheckObserveFields(true, "400", "0", "0", d, lon, lat, item), 0);
    EXPECT_EQ(CheckObserveFields(true, "far", "0", "0", d, lon, lat, item), 5);
    EXPECT_EQ(CheckObserveFields(true, "1", "361", "0", d, lon, lat, item), 78);
    EXPECT_EQ(item, 6);
    EXPECT_EQ(CheckObserveFields(true, "1", "360", "-90.5", d, lon, lat, item), 79);
    EXPECT_EQ(item, 7);
    ASSERT_EQ(CheckObserveFields(true, "1.5", "45.5", "-10.25", d, lon, lat, item), 0);
    EXPECT_EQ(lon, 45500000);
    EXPECT_EQ(lat, -10250000);

    EXPECT_EQ(RelativePositionOf(10, 61), 2);
    EXPECT_EQ(RelativePositionOf(10, -61), 3);
    EXPECT_EQ(RelativePositionOf(180, 0), 6);
    EXPECT_EQ(RelativePositionOf(45, 0), 7);
    EXPECT_EQ(RelativePositionOf(45.001, 0), 4);
    EXPECT_EQ(RelativePositionOf(270, 0), 5);

    EXPECT_EQ(ObserveBodyFromItem(1), -1);
    EXPECT_EQ(ObserveBodyFromItem(2), 10);
    EXPECT_EQ(ObserveBodyFromItem(7), 4);
    CObserverSite site;
    InitObserverSite(site);
    site.viewBody = 4;
    EXPECT_EQ(ObserveItemFromSite(site), 1);  // on the Earth: the Sun, whatever the view body
    SiteSetKind(site, SITE_SOLAR_SYSTEM);
    EXPECT_EQ(ObserveItemFromSite(site), 7);
    site.viewBody = 10;
    EXPECT_EQ(ObserveItemFromSite(site), 2);
}

double Separation(const CSolarSystem &ss, int a, int b)
{
    double ra1, dec1, ra2, dec2;
    GetBodyRaDecRadians(ss, a, ra1, dec1);
    GetBodyRaDecRadians(ss, b, ra2, dec2);
    const double c = std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    return std::acos(std::clamp(c, -1.0, 1.0)) * 180 / M_PI;
}

TEST(ObserveFrom, FromMarsTheEarthStandsNearTheSun)
{
    CObserverSite site;
    InitObserverSite(site);
    SiteSetKind(site, SITE_SOLAR_SYSTEM);
    site.viewBody = 4;  // Mars, as the dialog stores it
    site.viewMoon = 0;
    site.viewDistanceB = 0.01;
    site.viewLongitudeB = 60000000;
    site.viewLatitudeB = 20000000;
    CJulianTime time;
    InitTimeWithZone(time, 2451546, 0, 0, 0);
    CSolarSystem ss;
    ASSERT_TRUE(InitSolarSystem(ss, &site, &time, nullptr));
    SolarSystemRecomputeAll(ss);
    EXPECT_EQ(SolarSystemGetObserverBody(ss), 4);
    // The Earth stands where the two planets' places put it: its elongation
    // from the Sun as seen from Mars, from the heliocentric vectors.
    const double *e = GetBodyHelioXYZ(ss, 3), *m = GetBodyHelioXYZ(ss, 4);
    const double toSun[3] = {-m[0], -m[1], -m[2]}, toEarth[3] = {e[0] - m[0], e[1] - m[1], e[2] - m[2]};
    const double dot = toSun[0] * toEarth[0] + toSun[1] * toEarth[1] + toSun[2] * toEarth[2];
    const double elongation =
        std::acos(dot / std::sqrt(toSun[0] * toSun[0] + toSun[1] * toSun[1] + toSun[2] * toSun[2]) /
                  std::sqrt(toEarth[0] * toEarth[0] + toEarth[1] * toEarth[1] + toEarth[2] * toEarth[2])) *
        180 / M_PI;
    EXPECT_NEAR(Separation(ss, 3, 0), elongation, 0.5);
    // An inner planet seen from Mars never strays beyond about 48° of the Sun.
    EXPECT_LT(Separation(ss, 3, 0), 48);
    FreeSolarSystem(ss);
}

// Away from the Earth the chart turns to the Sun; at San Francisco's midnight
// that direction lies below the horizon. Coming back restores the view the
// chart had on the Earth, whether it left by the panel or by Observe from.
TEST(ReturnToEarth, BringsBackTheLastEarthView)
{
    cattest::SkyFrontChart sky;
    CSkyChart &c = sky.chart;
    InitChartView(c, Rect{0, 0, 400, 600});
    SetCoordSystem(c, COORD_ALTAZIMUTH);
    SetChartCenterInSystem(c, 200000000, 30000000);
    ZoomToField(c, 60);
    ChartRecomputeViewAndSky(c);
    const double field = GetChartFieldWidth(c, c.viewWidth);
    for (int leave : {SITE_SOLAR_SYSTEM, SITE_STARS}) {
        SCOPED_TRACE(leave);
        SetObserverMode(SInt16(leave));
        ASSERT_FALSE(SiteIsOnSurface(sky.site));
        ReturnToEarth();
        EXPECT_TRUE(SiteIsOnSurface(sky.site));
        EXPECT_EQ(c.viewCoordinates, COORD_ALTAZIMUTH);
        int32_t az = 0, alt = 0;
        GetChartCenterInSystem(c, az, alt);
        EXPECT_NEAR(az * 1e-6, 200.0, 0.01);
        EXPECT_NEAR(alt * 1e-6, 30.0, 0.01);
        EXPECT_NEAR(GetChartFieldWidth(c, c.viewWidth), field, field * 0.02);
    }
    // Only the view on the Earth is kept: a second return changes nothing.
    SetChartCenterInSystem(c, 90000000, 45000000);
    ReturnToEarth();
    int32_t az = 0, alt = 0;
    GetChartCenterInSystem(c, az, alt);
    EXPECT_NEAR(alt * 1e-6, 45.0, 0.01);
}

}  // namespace
