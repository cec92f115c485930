// The zone-sorted star files of the data folder (WS6.bin and WTS2.bin with
// their zone tables, WS7.bin beside WS6.bin): opened with their tables
// checked against the file, every zone group walked through the shared
// buffer, single records read at the ends, the HD search and the spectral
// codes. The first byte picks the file (bit 0) and whether the zone table is
// the input's own bytes or made from them to fit the file (bit 1); the next
// two bytes say how many bytes of the rest are the star file, the rest after
// the table going to WS7.bin.
#include "fuzz/fuzz_support.h"

#include "catalog/data_extensions.h"
#include "catalog/star_record.h"
#include "catalog/tycho_record.h"
#include "catalog/tycho_stars.h"
#include "catalog/zone_cells.h"
#include "catalog/zone_file.h"

#include <algorithm>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        unsetenv("NELVORA_DATA_DIR");
        mkdir((fuzz::ScratchFolder() + "/DizIvud").c_str(), 0755);
        AllocateCatalogBuffer();
        return true;
    }();
    (void)ready;
    if (size < 3) return 0;
    const bool tycho2 = data[0] & 1, madeTable = data[0] & 2;
    const uint8_t *p = data + 3;
    size_t n = size - 3;
    const size_t starBytes = std::min(n, size_t(data[1] | data[2] << 8) * 20);
    std::vector<UInt8> table(ZONE_TABLE_FILE_SIZE, 0);
    if (madeTable) {
        // Cell c holds (byte c of the input) % 8 records, the last entry the total.
        CZoneTable t{};
        UInt32 total = 0;
        const UInt32 records = UInt32(starBytes / 20);
        for (int c = 0; c < ZONE_CELLS; ++c) {
            t[size_t(c)] = std::min(total, records);
            total += size_t(c) < n ? p[c] % 8 : 0;
        }
        t[ZONE_CELLS] = records;
        EncodeZoneTable(t, table.data());
    } else {
        std::copy(p, p + std::min(n, table.size()), table.begin());
        const size_t used = std::min(n, table.size());
        p += used, n -= used;
    }
    const size_t stars = std::min(n, starBytes);
    const char *name = tycho2 ? "WTS2.bin" : "WS6.bin";
    fuzz::WriteScratchFile((std::string("DizIvud/") + name).c_str(), p, stars);
    fuzz::WriteScratchFile(("DizIvud/" + ZoneTableFileName(name)).c_str(), table.data(), table.size());
    fuzz::WriteScratchFile("DizIvud/WS7.bin", p + stars, n - stars);

    // The reader every layer and lister of these files walks with.
    CZoneFile f;
    UInt32 sum = 0;
    if (OpenZoneFile(f, name, STAR_RECORD_SIZE)) {
        WalkZoneFile(
            f, [](const Vec16 &) { return true; }, [&](SInt32 i, const UInt8 *r) { sum += UInt32(i) + r[8]; });
        UInt8 one[STAR_RECORD_SIZE];
        for (SInt32 i : {SInt32(-1), SInt32(0), f.count - 1, f.count}) (void)ReadZoneFileRecord(f, i, one);
        for (int c = 0; c < ZONE_CELLS; c += 17) {
            SInt32 first = 0;
            const SInt32 count = ZoneFileRange(f, c, 4, &first);
            (void)ReadZoneFileBlock(f, first, count);
        }
    }
    CloseZoneFile(f);
    // The Tycho files as the program opens them, with their single-record readers.
    if (tycho2) {
        if (OpenWTS2File()) {
            const SInt32 count = Tycho2Count();
            for (SInt32 i : {SInt32(0), count / 2, count - 1, count})
                if (const CTycho2StarRecord *r = ReadWTS2Record(i)) sum += UInt32(Tycho2AsStarRecord(*r).magnitude);
        }
    } else if (OpenTychoFiles()) {
        const SInt32 count = TychoCount();
        for (SInt32 i : {SInt32(0), count / 2, count - 1, count}) {
            (void)ReadWS6Record(i);
            (void)ReadWS7Record(i);
            sum += UInt32(TychoSpectralCode(i));
        }
        (void)FindWS7ByHd(48915);
    }
    CloseTychoFiles();
    // -1 (never in practice) keeps the sum alive without a finding.
    return sum == UInt32(0xFFFFFFFF) ? -1 : 0;
}
