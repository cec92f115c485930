// Visibility times against rise, transit and set times found independently
// (tests/fixtures/riseset.tsv, tools/riseset_ref), and worked cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../engine/fixture_table.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/coordinate_systems.h"
#include "chart/chart_visibility.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/solar_system.h"

namespace {

// A chart with its own time, site and solar system, without a window.
struct SkyAt {
    CChartOptions options;
    CChartTarget target;
    CJulianTime time, search;
    CObserverSite site;
    CSkyChart chart;

    SkyAt(int32_t lon, int32_t lat, int16_t zone, int32_t jday, int32_t jtime, bool withSolarSystem = true)
    {
        InitChartSettings(options);
        InitChartSettings2(target);
        InitObserverSite(site);
        SiteSetLonLat(site, lon, lat);
        site.zone = zone;
        InitTimeWithZone(time, jday, jtime, zone, 0);
        search = time;
        chart.options = &options;
        chart.target = &target;
        chart.time = &time;
        chart.searchTime = &search;
        chart.site = &site;
        // The reference's stars are of the date: the chart's epoch follows it.
        SetOptionWord(options, OPT_PRECESSION, OptionWord(options, OPT_PRECESSION) | 0x1);
        UpdateChartPrecession(chart);
        if (withSolarSystem) ChartCreateSolarSystem(chart);
        ChartRecomputeSky(chart);
    }
    ~SkyAt() { ChartFreeSolarSystem(chart); }
};

int BodyOf(const std::string &name)
{
    if (name == "Sun") return 0;
    if (name == "Moon") return BODY_MOON;
    return RISE_SET_STAR;
}

}  // namespace

// Tolerances: stars move with the sky alone, and the search lands within a
// second of the crossing (the times are whole seconds; measured: 0.5 s at
// most). The Sun is followed by two corrections of the hour angle and agrees
// as well (measured 0.5 s; 2 s allowed). The Moon moves half a degree an hour
// and its radius changes by a tenth through the month while both sides take
// the same 50 arcminutes; the two lunar series differ by some arcseconds
// (measured 6.4 s at most; 15 s allowed, a quarter of a minute, the finest
// unit the times are shown in).
TEST(VisibilityTimes, RiseTransitSetAgreeWithIndependentTimes)
{
    const auto rows = LoadFixture("riseset.tsv");
    ASSERT_GE(rows.size(), 19u);
    for (const auto &r : rows) {
        const std::string name = r.text("body");
        const int body = BodyOf(name);
        SkyAt sky(int32_t(r.integer("lon_micro")), int32_t(r.integer("lat_micro")), int16_t(r.integer("zone_min")),
                  int32_t(r.integer("jday")), int32_t(r.integer("jtime")));
        int32_t rise, transit, set;
        if (body == RISE_SET_STAR)
            ComputeRiseSet(sky.chart, body, int32_t(r.integer("ra_micro")), int32_t(r.integer("dec_micro")), rise,
                           transit, set);
        else ComputeRiseSetFor(sky.chart, body, rise, transit, set);
        const double tolerance = body == RISE_SET_STAR ? 1.0 : body == 0 ? 2.0 : 15.0;
        const double expected[3] = {r.num("rise"), r.num("transit"), r.num("set")};
        const int32_t got[3] = {rise, transit, set};
        const char *kinds[3] = {"rise", "transit", "set"};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(name + " " + kinds[k] + " day " + r.text("jday"));
            if (expected[k] < 0) EXPECT_EQ(got[k], -1);
            else EXPECT_NEAR(got[k], expected[k], tolerance);
        }
        // The chart is back at its own time, with its own sky.
        EXPECT_EQ(sky.chart.time, &sky.time);
        EXPECT_EQ(sky.chart.LST, sky.time.LST);
        EXPECT_EQ(sky.chart.solarSystem->time, &sky.time);
    }
}

TEST(VisibilityTimes, BodyStateIsRestoredAfterTheSearch)
{
    SkyAt sky(-122419400, 37774900, -480, 2460325, 28800);
    int32_t ra0, dec0, ra1, dec1;
    ChartBodyRaDec(sky.chart, BODY_MOON, ra0, dec0);
    int32_t rise, transit, set;
    ComputeRiseSetFor(sky.chart, BODY_MOON, rise, transit, set);
    ChartBodyRaDec(sky.chart, BODY_MOON, ra1, dec1);
    EXPECT_EQ(ra0, ra1);
    EXPECT_EQ(dec0, dec1);
    EXPECT_EQ(sky.time.Jday, 2460325);
    EXPECT_EQ(sky.time.Jtime, 28800);
}

TEST(VisibilityTimes, TransitAltitudeCircumpolarAndRisingAzimuth)
{
    SkyAt north(0, 40000000, 0, 2451545, 0, false);
    EXPECT_TRUE(IsCircumpolar(north.chart, 49440000));
    EXPECT_FALSE(IsCircumpolar(north.chart, 49430000));
    EXPECT_EQ(TransitAltitudeTenths(north.chart, 0), 500);         // 90 - 40
    EXPECT_EQ(TransitAltitudeTenths(north.chart, 70000000), 600);  // north of the zenith: 120 folded to 60
    EXPECT_EQ(TransitAltitudeTenths(north.chart, -50566667), 0);   // never rises
    EXPECT_EQ(TransitAltitudeTenths(north.chart, -50566666), -6);  // rises by refraction alone
    EXPECT_EQ(RisingAzimuthDegrees(north.chart, 0), 90);
    EXPECT_EQ(RisingAzimuthDegrees(north.chart, 20000000), 63);  // acos(sin 20 / cos 40)
    EXPECT_EQ(RisingAzimuthDegrees(north.chart, 60000000), -1);  // never sets
    EXPECT_EQ(RisingAzimuthDegrees(north.chart, 89400001), -1);

    SkyAt south(0, -30000000, 0, 2451545, 0, false);
    EXPECT_TRUE(IsCircumpolar(south.chart, -60000000));
    EXPECT_FALSE(IsCircumpolar(south.chart, -59000000));
    EXPECT_EQ(TransitAltitudeTenths(south.chart, -30000000), 900);
    EXPECT_EQ(TransitAltitudeTenths(south.chart, 0), 600);

    SkyAt pole(0, 89500000, 0, 2451545, 0, false);
    EXPECT_EQ(RisingAzimuthDegrees(pole.chart, 0), -1);
}

TEST(VisibilityTimes, HourAngleForAltitude)
{
    // On the equator an object on the celestial equator sets 90 degrees from the meridian.
    EXPECT_NEAR(HourAngleForAltitude(0, 0, 0), 90000000, 1);
    // At the poles there is no hour angle of a given altitude.
    EXPECT_EQ(HourAngleForAltitude(10000000, 90000000, 566667), -1);
    // An object that never reaches the depression.
    EXPECT_EQ(HourAngleForAltitude(-60000000, 40000000, 566667), -1);
    // The refraction depression (34 arcminutes) widens the arc: cos H = -(sin 34') / cos 40.
    const double h = std::acos(-std::sin(34.0 / 60 * M_PI / 180) / std::cos(40 * M_PI / 180)) * 180 / M_PI;
    EXPECT_NEAR(HourAngleForAltitude(0, 40000000, 566667), h * 1e6, 2);
}

TEST(VisibilityTimes, AboveHorizonAndAzimuthConventions)
{
    SkyAt sky(0, 40000000, 0, 2451545, 0, false);
    sky.chart.LST = 30000000;
    ComputeHorizonMatrix(sky.chart);
    int32_t azm, alt;
    // On the meridian south of the zenith: azimuth 0 (south-based), altitude 90 - 40 + dec.
    RADecToAltAz(sky.chart, 30000000, 10000000, azm, alt);
    EXPECT_NEAR(azm, 0, 1);
    EXPECT_NEAR(alt, 60000000, 1);
    // On the equator six hours east of the meridian: rising due east, azimuth 90 degrees.
    RADecToAltAz(sky.chart, 120000000, 0, azm, alt);
    EXPECT_NEAR(azm, 90000000, 1);
    EXPECT_NEAR(alt, 0, 1);
    EXPECT_TRUE(IsAboveHorizon(sky.chart, 30000000, 0));
    EXPECT_FALSE(IsAboveHorizon(sky.chart, 210000000, 0));
    // Back again.
    int32_t ra, dec;
    AltAzToRADec(sky.chart, 45000000, 30000000, ra, dec);
    RADecToAltAz(sky.chart, ra, dec, azm, alt);
    EXPECT_NEAR(azm, 45000000, 2);
    EXPECT_NEAR(alt, 30000000, 2);
}

TEST(VisibilityTimes, MonthOfSunAndMidnightTransit)
{
    SkyAt sky(0, 40000000, 0, 2460390, 0, false);  // 2024 March 20 12h UT
    int32_t ra, dec;
    EclipticToRADec(sky.chart, 0, 0, ra, dec);
    EXPECT_NEAR(MonthOfSunAtLongitude(sky.chart, ra, dec), 3.67, 1e-6);
    EclipticToRADec(sky.chart, 300000000, 0, ra, dec);
    EXPECT_NEAR(MonthOfSunAtLongitude(sky.chart, ra, dec), 1.67, 1e-6);
    // Right ascension 0 h culminates at midnight late in September (the Sun at 12 h).
    const int32_t date = MidnightTransitDate(sky.chart, 0);
    EXPECT_EQ(date / 100, 9);
    EXPECT_NEAR(date % 100, 21, 2);
    // Six hours of right ascension: about 91 days later.
    const int32_t later = MidnightTransitDate(sky.chart, 90000000);
    EXPECT_EQ(later / 100, 12);
    EXPECT_NEAR(later % 100, 21, 2);
}

TEST(VisibilityTimes, OffsetBeyondRightAngle)
{
    const struct {
        int32_t in, out;
    } cases[] = {{0, 0},           {500000, 0},     {-500000, 0},     {600000, -89900},
                 {-600000, 89900}, {91000000, 500}, {-91000000, -500}};
    for (const auto &k : cases) EXPECT_EQ(OffsetBeyondRightAngle(k.in), k.out) << k.in;
}

TEST(VisibilityTimes, StepChartDaysKeepsTheSunsAltitude)
{
    // 2024 March 20, 7 h local at San Francisco: the Sun is rising, and
    // rises a little more than a minute earlier each day.
    const int32_t jday = 2460390, jtime = 25200;
    SkyAt sky(-122419400, 37774900, -480, jday, jtime, true);
    ChartUpdateSunAltAz(sky.chart);
    EXPECT_EQ(StepChartDays(sky.chart, 0), 0);
    const int32_t start = sky.chart.sunAltitude;
    for (int32_t days : {1, 2, -1}) {
        SCOPED_TRACE(days);
        const int32_t seconds = StepChartDays(sky.chart, days);
        // Earlier each day forward, later each day back.
        EXPECT_LT(seconds * days, days * days * 86400);
        EXPECT_NEAR(seconds, days * 86400, 600);
        // The chart keeps its own time and Sun.
        EXPECT_EQ(sky.chart.time, &sky.time);
        EXPECT_EQ(sky.time.Jday, jday);
        EXPECT_EQ(sky.time.Jtime, jtime);
        EXPECT_EQ(sky.chart.sunAltitude, start);
        // At the time found the Sun stands where it stood, within 0.01 degree.
        SkyAt later(-122419400, 37774900, -480, jday, jtime, true);
        TimeAdd(later.time, 0, seconds);
        ChartRecomputeSky(later.chart);
        EXPECT_NEAR(later.chart.sunAltitude, start, 10000);
    }
}

namespace {

int BodyNumber(const std::string &name)
{
    static const char *const names[] = {"Sun",     "Mercury", "Venus",  "",       "Mars",
                                        "Jupiter", "Saturn",  "Uranus", "Neptune"};
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) return i;
    return name == "Moon" ? BODY_MOON : RISE_SET_STAR;
}

std::vector<double> Times(const std::string &list)
{
    std::vector<double> v;
    if (list == "-") return v;
    size_t at = 0;
    while (at <= list.size()) {
        const size_t comma = list.find(',', at);
        v.push_back(std::stod(list.substr(at, comma - at)));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return v;
}

}  // namespace

// Every rise, transit and set of the day against a second independent program
// (tests/fixtures/answers_riseset.tsv, tools/answers_ref): at 69.6 degrees
// north on days when the Moon is up only briefly or not at all, at a southern
// site and at the equator; the Sun, the Moon, planets and stars. Each event
// that happens is found and none is invented; the azimuths and the transit
// altitude are those of the place at each event.
TEST(VisibilityTimes, EveryEventOfTheDayWithItsAzimuthAndAltitude)
{
    const auto rows = LoadFixture("answers_riseset.tsv");
    ASSERT_GE(rows.size(), 30u);
    for (const auto &r : rows) {
        const std::string name = r.text("body");
        const int body = BodyNumber(name);
        SCOPED_TRACE(r.text("site") + " " + name + " day " + r.text("jday"));
        SkyAt sky(int32_t(r.integer("lon_micro")), int32_t(r.integer("lat_micro")), int16_t(r.integer("zone_min")),
                  int32_t(r.integer("jday")), int32_t(r.integer("jtime")));
        CRiseSetDay day;
        if (body == RISE_SET_STAR)
            ComputeRiseSetDay(sky.chart, body, int32_t(r.integer("ra_micro")), int32_t(r.integer("dec_micro")), day);
        else ComputeRiseSetDayFor(sky.chart, body, day);
        const double tolerance = body == BODY_MOON ? 120.0 : 60.0;
        const struct {
            const char *column;
            int count;
            const int32_t *times;
        } kinds[] = {{"rise", day.riseCount, day.rise},
                     {"transit", day.transitCount, day.transit},
                     {"set", day.setCount, day.set}};
        for (const auto &k : kinds) {
            const std::vector<double> expected = Times(r.text(k.column));
            ASSERT_EQ(size_t(k.count), expected.size()) << k.column;
            for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(k.times[i], expected[i], tolerance) << k.column;
        }
        if (day.riseCount) EXPECT_NEAR(day.riseAzimuth / 10.0, r.num("rise_az"), 0.5);
        if (day.setCount) EXPECT_NEAR(day.setAzimuth / 10.0, r.num("set_az"), 0.5);
        if (day.transitCount) EXPECT_NEAR(day.transitAltitude / 10.0, r.num("transit_alt"), 0.1);
        EXPECT_EQ(day.upAllDay || day.downAllDay, day.riseCount + day.setCount == 0);
        // The chart is back at its own time.
        EXPECT_EQ(sky.chart.time, &sky.time);
        EXPECT_EQ(sky.chart.LST, sky.time.LST);
    }
}

// The end of twilight and the start of dawn: the Sun 18 degrees down from
// its own place at each end (tests/fixtures/answers_twilight.tsv).
TEST(VisibilityTimes, TwilightEndsFromTheSunsPlaceAtEachEnd)
{
    const auto rows = LoadFixture("answers_twilight.tsv");
    ASSERT_GE(rows.size(), 5u);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text("site") + " day " + r.text("jday"));
        SkyAt sky(int32_t(r.integer("lon_micro")), int32_t(r.integer("lat_micro")), int16_t(r.integer("zone_min")),
                  int32_t(r.integer("jday")), int32_t(r.integer("jtime")));
        int32_t rise, transit, set;
        ComputeRiseSetFor(sky.chart, 0, rise, transit, set);
        EXPECT_NEAR(SunEveningCrossing(sky.chart, 18000000, set), r.num("end"), 60.0);
        EXPECT_NEAR(SunMorningCrossing(sky.chart, 18000000, rise), r.num("start"), 60.0);
    }
}

// The day's events do not hang on the chart's hour: at Tromsø on 2026 March
// 22 the Moon's rise and set are the same with the chart just after midnight
// and just before the next.
TEST(VisibilityTimes, TheDaysEventsDoNotDependOnTheChartsHour)
{
    CRiseSetDay early, late;
    {
        SkyAt sky(18955300, 69649200, 60, 2461121, 41400, true);  // 00:30 local
        ComputeRiseSetDayFor(sky.chart, BODY_MOON, early);
    }
    {
        SkyAt sky(18955300, 69649200, 60, 2461122, 37800, true);  // 23:30 local
        ComputeRiseSetDayFor(sky.chart, BODY_MOON, late);
    }
    ASSERT_EQ(early.riseCount, 1);
    ASSERT_EQ(early.setCount, 1);
    ASSERT_EQ(late.riseCount, 1);
    ASSERT_EQ(late.setCount, 1);
    EXPECT_NEAR(early.rise[0], late.rise[0], 1);
    EXPECT_NEAR(early.set[0], late.set[0], 1);
    EXPECT_NEAR(early.rise[0], 11948.6, 120);  // the reference's times of that day
    EXPECT_NEAR(early.set[0], 2953.1, 120);
}
