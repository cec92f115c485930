// The numeric base: unit-vector conversions, integer trigonometry, the
// packed catalogue vectors and the calendar conversions. Each benchmark runs over a fixed spread of inputs
// so that runs compare.
#include "engine/angles.h"
#include "engine/int_trig.h"
#include "engine/julian_time.h"
#include "engine/packed_vector.h"
#include "engine/vectors.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Keep this a power of two: the multiplier in Spread and the stride of 7 below reach each index
// exactly once because, being odd, they share no factor with it.
constexpr int kCount = 4096;

// Returns kCount evenly spaced values from lo up to, but not including, hi, in a scrambled order
// that is the same on every run. Needs hi no smaller than lo.
std::vector<SInt32> Spread(SInt32 lo, SInt32 hi)
{
    std::vector<SInt32> v(kCount);
    // In 64 bits, as the product below outgrows 32: 359999999 * 4095 is about 1.47e12.
    int64_t span = int64_t(hi) - lo;
    // The unsigned product wraps, but its low 12 bits survive, so the remainders are a permutation
    // of 0 to 4095. With lo 0 and hi 359999, i = 1 gives remainder 2481 and the value 359999 *
    // 2481 / 4096 = 218056.
    for (int i = 0; i < kCount; ++i) v[i] = SInt32(lo + (span * ((i * 2654435761u) % kCount)) / kCount);
    return v;
}

// Entries with the same index lie at the same fraction of their ranges, so lon[i] with lat[i]
// would put every point on one line across the sky; the stride of 7 breaks that. At i = 1 the
// fractions are 2481/4096 and 983/4096, about 218.1 and -46.8 degrees.
void BM_VectorFromMicro(benchmark::State &state)
{
    auto lon = Spread(0, 359999999), lat = Spread(-90000000, 90000000);
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(VectorFromMicro(lon[i], lat[(i * 7) % kCount]));
    // One iteration makes kCount conversions, so the items rate is per conversion.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VectorFromMicro);

void BM_VectorToMicro(benchmark::State &state)
{
    auto lon = Spread(0, 359999999), lat = Spread(-90000000, 90000000);
    std::vector<Vec3> v(kCount);
    // Built before the timed loop, so that only the way back is measured.
    for (int i = 0; i < kCount; ++i) v[i] = VectorFromMicro(lon[i], lat[(i * 7) % kCount]);
    for (auto _ : state)
        for (const Vec3 &x : v) {
            SInt32 a, b;
            VectorToMicro(x, a, b);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VectorToMicro);

void BM_IntVectorFromMilli(benchmark::State &state)
{
    auto lon = Spread(0, 359999), lat = Spread(-90000, 90000);
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(IntVectorFromMilli(lon[i], lat[(i * 7) % kCount]));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_IntVectorFromMilli);

void BM_IntVectorToMilli(benchmark::State &state)
{
    auto lon = Spread(0, 359999), lat = Spread(-90000, 90000);
    std::vector<Vec16> v(kCount);
    for (int i = 0; i < kCount; ++i) v[i] = IntVectorFromMilli(lon[i], lat[(i * 7) % kCount]);
    for (auto _ : state)
        for (const Vec16 &x : v) {
            SInt32 a, b;
            IntVectorToMilli(x, a, b);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_IntVectorToMilli);

void BM_IntSinCosTenths(benchmark::State &state)
{
    // The whole 16-bit range except its top value, negative angles included.
    auto a = Spread(-32768, 32767);
    for (auto _ : state)
        for (SInt32 x : a) {
            benchmark::DoNotOptimize(IntSinTenths(x));
            benchmark::DoNotOptimize(IntCosTenths(x));
        }
    // Doubled because each input costs a sine and a cosine.
    state.SetItemsProcessed(state.iterations() * kCount * 2);
}
BENCHMARK(BM_IntSinCosTenths);

void BM_IntSinCosMilli(benchmark::State &state)
{
    // Two full turns either side of zero, so angles outside a single turn are timed too.
    auto a = Spread(-720000, 720000);
    for (auto _ : state)
        for (SInt32 x : a) {
            benchmark::DoNotOptimize(IntSinMilli(x));
            benchmark::DoNotOptimize(IntCosMilli(x));
        }
    state.SetItemsProcessed(state.iterations() * kCount * 2);
}
BENCHMARK(BM_IntSinCosMilli);

void BM_IntAtan2Milli(benchmark::State &state)
{
    // Both lists hold 0 at index 2048, and 2048 * 7 % 4096 is 2048 again, so each pass calls the
    // function once with both arguments zero.
    auto x = Spread(-32000, 32000), y = Spread(-32000, 32000);
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(IntAtan2Milli(x[i], y[(i * 7) % kCount]));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_IntAtan2Milli);

void BM_UnpackVector8(benchmark::State &state)
{
    auto lon = Spread(0, 359999999), lat = Spread(-90000000, 90000000);
    std::vector<CPackedVector8> p(kCount);
    // Packing stays outside the timing.
    for (int i = 0; i < kCount; ++i) p[i] = PackVector8(VectorFromMicro(lon[i], lat[(i * 7) % kCount]));
    for (auto _ : state)
        for (const CPackedVector8 &x : p) benchmark::DoNotOptimize(UnpackVector8(x));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_UnpackVector8);

void BM_TimeToCalendar(benchmark::State &state)
{
    auto days = Spread(FIRST_JULIAN_DAY, LAST_JULIAN_DAY), secs = Spread(0, 86399);
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) {
            CJulianTime t;
            t.Jday = days[i];
            t.Jtime = secs[(i * 7) % kCount];
            CCalendarDate d;
            TimeToCalendar(t, d);
            benchmark::DoNotOptimize(d);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TimeToCalendar);

void BM_TimeFromCalendar(benchmark::State &state)
{
    std::vector<CCalendarDate> dates(kCount);
    auto days = Spread(FIRST_JULIAN_DAY, LAST_JULIAN_DAY);
    // The dates come from TimeToCalendar, so the timed loop sees only dates which that conversion
    // produces.
    for (int i = 0; i < kCount; ++i) {
        CJulianTime t;
        t.Jday = days[i];
        TimeToCalendar(t, dates[i]);
    }
    for (auto _ : state)
        for (const CCalendarDate &d : dates) {
            CJulianTime t;
            TimeFromCalendar(t, d);
            benchmark::DoNotOptimize(t);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TimeFromCalendar);

void BM_ComputeSiderealTime(benchmark::State &state)
{
    // Read as Julian days, this runs from 1858 to 2132, a span set apart from the calendar limits
    // used above.
    auto days = Spread(2400000, 2500000), secs = Spread(0, 86399);
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) {
            CJulianTime t;
            t.Jday = days[i];
            t.Jtime = secs[(i * 7) % kCount];
            // The second argument is fixed, so only day and time vary between calls.
            ComputeSiderealTime(t, -122416667);
            benchmark::DoNotOptimize(t);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ComputeSiderealTime);

}  // namespace
