// Orbit records as settings documents carry them (192 bytes each, either
// byte order): read into the orbit table, then every record kept is put to
// work, comets and asteroids through Kepler's equation and their paths,
// satellites through SGP4. The first byte picks the byte order and the date.
#include "fuzz/fuzz_support.h"

#include "engine/orbit_kepler.h"
#include "engine/orbit_record.h"
#include "engine/orbit_table.h"
#include "engine/satellites.h"
#include "engine/spherical_vector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const bool bigEndian = data[0] & 1;
    const double jd = 2451545.0 + double(int8_t(data[0]) >> 1) * 97.0;
    ++data;
    --size;
    int32_t count = int32_t(size / ORBIT_RECORD_SIZE);
    if (ReadAscomTable(data, size, bigEndian, count) <= 0) return 0;
    for (int i = 0; i < ORBIT_TABLE_SIZE; ++i) {
        COrbitRecord *r = GetOrbitRecord(i);
        if (!r || GetOrbitType(i) == 0) continue;
        CSphericalVector v{};
        if (GetOrbitType(i) == ORBIT_SATELLITE) {
            (void)SatellitePositionAt(*r, jd, v);
        } else {
            (void)ComputeOrbitPosition(*r, jd, v);
            (void)BuildOrbitPathPoints(*r);
        }
    }
    return 0;
}
