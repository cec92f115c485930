// Satellites and spacecraft of the orbit table inside the solar-system model.

#include "engine/satellites.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/orbit_kepler.h"
#include "engine/orbit_table.h"
#include "engine/sgp4.h"
#include "engine/solar_system.h"
#include "engine/spacecraft.h"

namespace {

// The original report's test case (88888), completed as the elements
// import completes a record.
COrbitRecord TestSatellite()
{
    COrbitRecord r{};
    std::strcpy(r.name, "Test");
    r.n = 16.05824518;
    r.e = 0.0086731;
    r.factor = 0.66816e-4;
    r.i = 72.8435;
    r.node = 115.9689;
    r.peri = 52.6988;
    r.meanAnomaly = 110.5714;
    r.info64 = 80;
    r.T = 275.98708465;
    SetSatelliteEpoch(r);
    return r;
}

}  // namespace

TEST(Satellites, ValidityWindow)
{
    COrbitRecord r = TestSatellite();
    EXPECT_EQ(r.type, ORBIT_SATELLITE);
    EXPECT_NEAR(r.epoch, 2444514.48708465, 1e-8);
    EXPECT_EQ(LoadSatelliteElements(r, r.epoch - 0.5), -1);
    EXPECT_EQ(LoadSatelliteElements(r, r.epoch + 60.0), 61);
    EXPECT_EQ(LoadSatelliteElements(r, r.epoch + 60.01), 0);
    EXPECT_EQ(LoadSatelliteElements(r, r.epoch + 2.4), 3);

    CSphericalVector before, at, late, end;
    SatellitePositionAt(r, r.epoch - 3.0, before);
    SatellitePositionAt(r, r.epoch, at);
    EXPECT_EQ(before.x, at.x);  // before the epoch: the epoch's place
    // The report's first row: 2328.97 km, -5995.22 km, 1719.97 km.
    EXPECT_NEAR(at.x, 2328.96975, 1e-3);
    EXPECT_NEAR(at.radius, std::sqrt(at.x * at.x + at.y * at.y + at.z * at.z), 1e-9);
    SatellitePositionAt(r, r.epoch + 70.0, late);
    SatellitePositionAt(r, r.epoch + 60.0, end);
    EXPECT_EQ(late.x, end.x);
    // Speed in km/h: about 7.5 km/s for this orbit.
    double speed = SatellitePositionAt(r, r.epoch, at);
    EXPECT_NEAR(speed / 3600.0, 7.7, 0.3);
}

TEST(Satellites, RecordsDoNotTurnTheBufferTwice)
{
    ClearOrbitTable();
    COrbitRecord r = TestSatellite();
    *GetOrbitRecord(0) = r;
    CountOrbitRecords();
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    TimeSetJulianDate(time, r.epoch + 0.1);
    CSolarSystem ss;
    InitSolarSystem(ss, &site, &time, nullptr);
    CBodyPosition first = ss.orbitObjects[0];
    CSphericalVector entry = ss.ephemeris.orbitObjects[0];
    // A recompute without fresh propagation (flags 0) gives the same place.
    SolarSystemSetTime(ss, 0, 0);
    EXPECT_NEAR(ss.orbitObjects[0].direction.x, first.direction.x, 1e-9);
    EXPECT_NEAR(ss.orbitObjects[0].direction.radius, first.direction.radius, 1e-12);
    EXPECT_EQ(ss.ephemeris.orbitObjects[0].x, entry.x);
    // A low satellite is within 0.001 AU of the observer.
    EXPECT_LT(first.direction.radius, 1e-4);
    EXPECT_EQ(first.state, 1);
    // A retrograde equatorial orbit cannot be propagated: no state.
    GetOrbitRecord(0)->i = M_PI;
    SolarSystemSetTime(ss, ALL_BODIES, ALL_BODIES);
    EXPECT_EQ(ss.orbitObjects[0].state, 0);
    EXPECT_EQ(ss.ephemeris.orbitObjects[0].radius, 0.0);
    FreeSolarSystem(ss);
    ClearOrbitTable();
}

TEST(Spacecraft, LegsBeforeInsideAndAfter)
{
    ClearOrbitTable();
    // One craft, two legs: the first starts at the Earth.
    for (int k = 0; k < 2; ++k) {
        COrbitRecord &r = *GetOrbitRecord(k);
        std::strcpy(r.name, "Probe");
        r.type = ORBIT_SPACECRAFT;
        r.form = FORM_ASTEROID;
        r.number = 1;
        r.magnitude1 = k == 0 ? 3 : 0;
        r.a = 1.3 + k;
        r.e = 0.2;
        r.epoch = 2451545.0;
        r.equinox = 2451545;
        ComputeAsteroidFormConstants(r, false, false);
        r.type = ORBIT_SPACECRAFT;
        r.info64 = k == 0 ? 245154500 : 245164500;  // legs 2451545 .. 2451645 .. 2451745
        r.info68 = k == 0 ? 245164500 : 245174500;
    }
    CountOrbitRecords();
    CObserverSite site;
    InitObserverSite(site);
    CJulianTime time;
    TimeSetJulianDate(time, 2451500.0);
    CSolarSystem ss;
    InitSolarSystem(ss, &site, &time, nullptr);
    int32_t ra, dec;
    // Before launch: waiting at the Earth.
    EXPECT_EQ(ss.orbitObjects[0].state, -1);
    EXPECT_EQ(ss.orbitObjects[1].state, 0);
    EXPECT_TRUE(GetSpacecraftPosition(ss, 1, ra, dec));
    EXPECT_LT(ss.orbitObjects[0].direction.radius, 1e-3);
    // Exactly at the end of the first leg the second is active.
    TimeSetJulianDate(time, 2451645.0);
    SolarSystemSetTime(ss, ALL_BODIES, ALL_BODIES);
    EXPECT_EQ(ss.orbitObjects[0].state, 0);
    EXPECT_EQ(ss.orbitObjects[1].state, 1);
    EXPECT_NEAR(GetOrbitObjectSunDistance(ss, 1), 2.3 * 0.8, 2.3 * 0.41);
    // After the last leg: no state, no position.
    TimeSetJulianDate(time, 2451800.0);
    SolarSystemSetTime(ss, ALL_BODIES, ALL_BODIES);
    EXPECT_EQ(ss.orbitObjects[1].state, 0);
    EXPECT_FALSE(GetSpacecraftPosition(ss, 0, ra, dec));
    EXPECT_EQ(ra, 0);
    FreeSolarSystem(ss);
    ClearOrbitTable();
}
