// The solar-system recompute with everything switched on: planets, the Moon,
// the planetary moons, and a full orbit table (206 comets and asteroids and
// 50 satellites, all 256 records).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/orbit_kepler.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"

namespace {

void FillOrbitTable(double epoch)
{
    ClearOrbitTable();
    for (int i = 0; i < ORBIT_TABLE_SIZE; ++i) {
        COrbitRecord &r = *GetOrbitRecord(i);
        std::snprintf(r.name, sizeof r.name, "Object %d", i);
        if (i < 50) {
            r.n = 14.0 + 0.03 * i;
            r.e = 0.001 + 0.0005 * i;
            r.factor = 1e-4;
            r.i = 20.0 + i;
            r.node = 7.0 * i;
            r.peri = 11.0 * i;
            r.meanAnomaly = 13.0 * i;
            r.info64 = 0;
            r.T = 1.0;
            SetSatelliteEpoch(r);
            r.epoch = epoch;
        } else if (i % 3 == 0) {
            r.q = 0.3 + 0.01 * i;
            r.e = i % 2 ? 0.7 : 1.0;
            r.i = 0.01 * i;
            r.node = 0.02 * i;
            r.peri = 0.03 * i;
            r.T = epoch + i;
            r.equinox = 2451545;
            ComputeCometFormConstants(r, false);
        } else {
            r.a = 2.0 + 0.005 * i;
            r.e = 0.001 * (i % 300);
            r.i = 0.01 * i;
            r.node = 0.02 * i;
            r.peri = 0.03 * i;
            r.meanAnomaly = 0.04 * i;
            r.epoch = epoch;
            r.equinox = 2451545;
            ComputeAsteroidFormConstants(r, false, false);
        }
    }
    CountOrbitRecords();
}

struct Model {
    CObserverSite site;
    CJulianTime time;
    CSolarSystem ss;
    Model()
    {
        InitObserverSite(site);
        InitTime(time);
        TimeSetJulianDate(time, 2460676.5);
        FillOrbitTable(2460676.5);
        InitSolarSystem(ss, &site, &time, nullptr);
    }
    ~Model()
    {
        FreeSolarSystem(ss);
        ClearOrbitTable();
    }
};

void BM_SolarSystemSetTime(benchmark::State &state)
{
    Model m;
    for (auto _ : state) {
        TimeAdd(m.time, 0, 60);
        SolarSystemSetTime(m.ss, ALL_BODIES, ALL_BODIES);
        benchmark::DoNotOptimize(m.ss.bodies[0].direction.x);
    }
}
BENCHMARK(BM_SolarSystemSetTime)->Unit(benchmark::kMicrosecond);

// A year of daily recomputes, as the conjunction search and the ephemeris
// table step through time.
void BM_SolarSystemYearOfDays(benchmark::State &state)
{
    Model m;
    for (auto _ : state) {
        TimeSetJulianDate(m.time, 2460676.5);
        for (int d = 0; d < 365; ++d) {
            TimeAdd(m.time, 1, 0);
            SolarSystemSetTime(m.ss, ALL_BODIES, ALL_BODIES);
        }
        benchmark::DoNotOptimize(m.ss.bodies[0].direction.x);
    }
}
BENCHMARK(BM_SolarSystemYearOfDays)->Unit(benchmark::kMillisecond);

// The parts of a recompute on their own, to see where the time goes.
void BM_SolarSystemPart(benchmark::State &state)
{
    Model m;
    int32_t flags = static_cast<int32_t>(state.range(0));
    int32_t moons = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        TimeAdd(m.time, 0, 60);
        SolarSystemSetTime(m.ss, flags, moons);
        benchmark::DoNotOptimize(m.ss.bodies[0].direction.x);
    }
}
// Records only; planets; Moon and moons; comets and asteroids; satellites.
BENCHMARK(BM_SolarSystemPart)
    ->Args({0, 0})
    ->Args({0x3FE, 0})
    ->Args({0, 1})
    ->Args({0x3000, 0})
    ->Args({0x4000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
