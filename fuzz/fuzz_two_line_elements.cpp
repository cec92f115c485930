// Two-line element files as a user hands them to the Satellite Orbits
// import: the input is the file's text, read into an orbit table that the
// first byte fills part way (so that a full table is met too); the import's
// report is written, and every set taken is propagated and edited as the
// editor does.
#include "fuzz/fuzz_support.h"

#include "engine/orbit_table.h"
#include "engine/satellites.h"
#include "engine/spherical_vector.h"
#include "engine/two_line_elements.h"
#include "panels/satellite_orbits_dialog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    ClearOrbitTable();
    // 0..255 records already in use.
    const int used = data[0];
    for (int i = 0; i < used; ++i) {
        COrbitRecord &r = *GetOrbitRecord(i);
        InitSatelliteRecord(r);
        SetSatelliteDisplayDefaults(r);
    }
    CountOrbitRecords();
    const char *text = reinterpret_cast<const char *>(data + 1);
    const CTwoLineImport result = ImportTwoLineElementText(text, size - 1);
    (void)DescribeTwoLineImport(result);
    for (int k = 0; k < result.added && k < 8; ++k) {
        COrbitRecord *r = GetNthOrbitRecordOfType(used + k, ORBIT_SATELLITE);
        if (!r) break;
        CSphericalVector p;
        (void)SatellitePositionAt(*r, r->epoch + 0.3, p);
        COrbitRecord copy = *r;
        (void)ValidateSatelliteFields(LoadSatelliteFields(*r), copy);
        const CGroundTrack track = SatelliteGroundTrack(copy);
        (void)track;
    }
    return 0;
}
