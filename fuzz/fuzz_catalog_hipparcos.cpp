// The Hipparcos catalogue files of the data folder (DizIvud): the input is
// cut into the zone table (WH4.zones), the faint stars (WH4.bin) and their
// details (WH5.bin) at the places its first two bytes give; the files are
// opened, walked by zones and looked up as the chart and Find do.
#include "fuzz/fuzz_support.h"

#include "catalog/data_extensions.h"
#include "catalog/hipparcos.h"
#include "catalog/object_names.h"
#include "catalog/star_record.h"
#include "catalog/zone_cells.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::UseScratchDataFolder();
    if (size < 2) return 0;
    // A whole zone table most of the time, else a short one.
    size_t zones = data[0] < 200 ? ZONE_TABLE_FILE_SIZE : data[0];
    zones = std::min(zones, size - 2);
    size_t faint = std::min<size_t>(size - 2 - zones, size_t(data[1]) * STAR_RECORD_SIZE);
    const uint8_t *p = data + 2;
    fuzz::WriteScratchFile("DizIvud/WH4.zones", p, zones);
    fuzz::WriteScratchFile("DizIvud/WH4.bin", p + zones, faint);
    fuzz::WriteScratchFile("DizIvud/WH5.bin", p + zones + faint, size - 2 - zones - faint);
    if (OpenHipparcosFiles() == 0) return 0;
    const SInt32 faintCount = HippFaintCount();
    for (SInt32 cell = 0; cell < ZONE_TABLE_ENTRIES; cell += 7) {
        SInt32 first = 0;
        SInt32 n = GetWH4ZoneRange(cell, 3, &first);
        (void)ReadWH4Block(first, n);
    }
    char name[256];
    for (SInt32 n = 0; n < std::min<SInt32>(faintCount, 40); ++n) {
        (void)ReadWH4Record(n);
        (void)ReadWH5Record(n);
        GetFaintHippStarName(name, n);
    }
    (void)ReadWH4Record(-1);
    (void)ReadWH4Record(faintCount);
    (void)HipparcosNumberToIndex(1);
    (void)FindHippBySao(308);
    (void)FindHippByHd(8890);
    CloseHipparcosFiles();
    return 0;
}
