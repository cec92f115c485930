// The chart object without windows: the fallbacks while no chart is open, the
// time span, shared options, printing sub-charts, targets and body queries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "shell/preferences.h"
#include "app/startup.h"
#include "chart/chart_bodies.h"
#include "chart/chart_object.h"
#include "chart/chart_target.h"
#include "chart/chart_time.h"
#include "chart_fixture.h"
#include "engine/body_tables.h"
#include "engine/julian_time.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"

TEST(ChartObject, NoChartOpenGivesDefaultsAndNulls)
{
    InitDefaultTime();
    InitDefaultLocation();
    // The null results below hold only with no chart open, so a chart left over from an earlier
    // test stops this one here.
    ASSERT_EQ(CountCharts(), 0);
    EXPECT_NE(GetCurrentTime(), nullptr);
    EXPECT_NE(GetCurrentLocation(), nullptr);
    EXPECT_EQ(GetFrontChart(), nullptr);
    EXPECT_EQ(GetFrontChartHorizonProfile(), nullptr);
    EXPECT_EQ(GetFrontChartEphemeris(), nullptr);
    EXPECT_EQ(GetFrontChartDisplayOptions(), nullptr);
    EXPECT_EQ(GetFrontChartLockRecord(), nullptr);
    // The buffer starts non-empty to show that a failed GetChartName still writes an empty string.
    char name[64] = "x";
    EXPECT_FALSE(GetChartName(0, name));
    EXPECT_EQ(name[0], 0);
    int32_t kind, index, id;
    EXPECT_FALSE(GetFrontChartTarget(kind, index, id));
}

TEST(ChartObject, AddTimeStaysInsideTheSupportedSpan)
{
    auto t = MakeTestChart();
    CJulianTime time;
    InitTimeWithZone(time, LAST_JULIAN_DAY, 80000, -480, 0);
    t->chart.time = &time;
    // 80000 + 7000 = 87000 seconds runs past the 86400 of a day, into the day after
    // LAST_JULIAN_DAY. The call returns 0 and must leave day and seconds as they were, not clamp
    // them.
    EXPECT_EQ(ChartAddTime(t->chart, 0, 7000), 0);  // past the last day
    SInt32 day, secs;
    TimeGet(time, day, secs);
    EXPECT_EQ(day, LAST_JULIAN_DAY);
    EXPECT_EQ(secs, 80000);
    // 80000 - 86500 = -6500 seconds, so one day is borrowed: 86400 - 6500 = 79900 on the day
    // before.
    EXPECT_EQ(ChartAddTime(t->chart, 0, -86400 - 100), 1);
    TimeGet(time, day, secs);
    EXPECT_EQ(day, LAST_JULIAN_DAY - 1);
    EXPECT_EQ(secs, 79900);
    InitTimeWithZone(time, FIRST_JULIAN_DAY, 10, -480, 0);
    EXPECT_EQ(ChartAddTime(t->chart, -1, 0), 0);
    // Seconds may span several days: 86400 * 2 carries as two days on top of the three, and the 10
    // seconds stay.
    EXPECT_EQ(ChartAddTime(t->chart, 3, 86400 * 2), 1);
    TimeGet(time, day, secs);
    EXPECT_EQ(day, FIRST_JULIAN_DAY + 5);
    EXPECT_EQ(secs, 10);
    // The local time was declared after t and is destroyed before it, so the chart must drop the
    // pointer first.
    t->chart.time = nullptr;
}

TEST(ChartObject, OneDisplayForAllChartsHandsTheFrontChartsOptionsOn)
{
    CPreferences prefs;
    InitPreferences(prefs);
    CChartOptions global, own;
    InitChartSettings(global);
    InitChartSettings(own);
    // Both globals are about to point at locals of this test; they are put back at the end so that
    // later tests don't follow dangling pointers.
    CPreferences *savedPrefs = gPreferences;
    CChartOptions *savedGlobal = gGlobalChartOptions;
    gPreferences = &prefs;
    gGlobalChartOptions = &global;
    CSkyChart c;
    c.ownOptions = &own;
    SetOptionWord(own, OPT_LAYERS, 0x4);
    SetPreferenceWord(12, 1);
    // With preference word 12 set, the chart's own layers (0x4) are copied into the global record
    // before the chart switches to it.
    ChartSyncSharedOptions(c, true);
    EXPECT_EQ(c.options, &global);
    EXPECT_EQ(OptionWord(global, OPT_LAYERS), 0x4u);
    // Turned off: the chart gets its own copy of the shared record.
    SetOptionWord(global, OPT_LAYERS, 0x15);
    SetPreferenceWord(12, 0);
    ChartSyncSharedOptions(c, true);
    EXPECT_EQ(c.options, &own);
    EXPECT_EQ(OptionWord(own, OPT_LAYERS), 0x15u);
    c.ownOptions = nullptr;
    gPreferences = savedPrefs;
    gGlobalChartOptions = savedGlobal;
}

TEST(ChartObject, PrintingSubChartSharesAndFreesNothing)
{
    auto t = MakeTestChart();
    CSkyChart &parent = t->chart;
    CJulianTime time;
    InitTimeJ2000(time);
    parent.time = &time;
    ZoomToField(parent, 30);
    CSkyChart sub;
    // Rect runs top, left, bottom, right, so the width is 424 - 4 = 420, the viewWidth expected
    // below.
    ChartConstructSubChart(sub, Rect{40, 4, 360, 424}, parent, -1);
    EXPECT_EQ(sub.viewSkale, parent.viewSkale);
    EXPECT_EQ(sub.viewRacen, parent.viewRacen);
    EXPECT_EQ(sub.time, &time);
    EXPECT_EQ(sub.options, parent.options);
    EXPECT_EQ(sub.outputScale, 4);
    EXPECT_EQ(sub.viewWidth, 420);
    // Time and options are borrowed from the parent, so freeing the sub-chart's records must leave
    // the parent's pointers in place.
    ChartFreeRecords(sub);
    EXPECT_EQ(parent.time, &time);
    EXPECT_EQ(parent.options, &t->options);
    parent.time = nullptr;
}

TEST(ChartTarget, BodyTargetShowsTheBodyAndOrbitTargetFollowsItsName)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    // Cleared first, so that a set bit 0 afterwards can only come from ChartSetTarget.
    SetTargetWord(t->target, 4 * 5, 0);
    ChartSetTarget(c, 1, 0, 5);
    EXPECT_EQ(TargetWord(t->target, 4 * 5) & 1, 1u);
    // Choosing a target does not start tracking; that is switched on separately.
    EXPECT_FALSE(ChartIsTracking(c));
    ChartSetTracking(c, true);
    EXPECT_TRUE(ChartIsTracking(c));

    // A comet in slot 7 of the orbit table; the table is rebuilt with it in slot 9.
    COrbitRecord *slot7 = GetOrbitRecord(7), *slot9 = GetOrbitRecord(9);
    // GetOrbitRecord gives pointers into the shared table, so both slots are copied here and
    // restored at the end.
    const COrbitRecord saved7 = *slot7, saved9 = *slot9;
    std::memset(slot7, 0, sizeof *slot7);
    std::strcpy(slot7->name, "C/1995 O1 Hale-Bopp");
    slot7->type = ORBIT_COMET;
    ChartSetTarget(c, 6, 0, 7);
    int32_t kind, index, id;
    ChartGetTarget(c, kind, index, id);
    EXPECT_EQ(kind, 6);
    EXPECT_EQ(id, 7);
    *slot9 = *slot7;
    // Once slot 7 is emptied the name stands only in slot 9, so the stored id 7 is stale and
    // revalidation has to find the comet by name.
    std::memset(slot7, 0, sizeof *slot7);
    ChartRevalidateTarget(c);
    ChartGetTarget(c, kind, index, id);
    EXPECT_EQ(kind, 6);
    EXPECT_EQ(id, 9);
    // Deleted: the chart falls back to the Sun.
    std::memset(slot9, 0, sizeof *slot9);
    ChartRevalidateTarget(c);
    ChartGetTarget(c, kind, index, id);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(id, 0);
    *slot7 = saved7;
    *slot9 = saved9;
}

TEST(ChartBodies, PhaseAngleAndMagnitudeOfVenusAtQuadrature)
{
    // Venus 0.723 AU from the Sun at right angles to the Earth's direction.
    CSolarSystem ss{};
    VectorSetXYZ(ss.observer, 1, 0, 0);
    VectorSetXYZ(ss.ephemeris.bodies[2], 0, 0.723, 0);
    // Sun, Earth and Venus form a right triangle with the right angle at the Sun; d, about 1.234
    // AU, is its hypotenuse, the distance from Earth to Venus.
    const double d = std::sqrt(1 + 0.723 * 0.723);
    ss.bodies[2].direction.radius = d;
    const int32_t phase = BodyPhaseAngle(ss, 2);
    // Phase angles are in tenths of a degree: 54.1 degrees is 541, and 1800 below is 180 degrees.
    EXPECT_EQ(phase, 541);  // atan(1 / 0.723)
    const double i = 54.1;
    // The distance term is 5 * log10(0.892), about -0.25, and the phase terms add about 0.65, so
    // Venus comes out roughly 0.40 fainter than its absMagnitude.
    const double expected = 5 * std::log10(0.723 * d) + planetInfoTable[2].absMagnitude + 0.0009 * i + 0.00024 * i * i -
                            0.00000065 * i * i * i;
    // BodyMagnitude counts in hundredths of a magnitude; the tolerance leaves room for rounding to
    // a whole number.
    EXPECT_NEAR(BodyMagnitude(ss, 2), expected * 100, 0.6);
    EXPECT_DOUBLE_EQ(IlluminatedFraction(0), 1.0);
    EXPECT_NEAR(IlluminatedFraction(1800), 0.0, 1e-12);
    // The Sun from 1 AU.
    ss.bodies[0].direction.radius = 1.0;
    EXPECT_EQ(BodyMagnitude(ss, 0), -2670);
    EXPECT_EQ(BodyPhaseAngle(ss, 0), 0);
}
