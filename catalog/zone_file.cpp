// Zone-sorted catalogue files: open with their checked tables, bounded reads.
#include "catalog/zone_file.h"

#include <string>

#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "toolbox/files.h"

namespace {

// The table beside the file; false with the reason when it is missing or wrong.
bool LoadTable(CZoneFile &f, const char *name)
{
    const std::string tableName = "DizIvud:" + ZoneTableFileName(name);
    const SInt16 ref = OpenCatalogFile(tableName.c_str());
    if (!ref) {
        f.problem = std::string(name) + ": no zone table";
        return false;
    }
    UInt8 bytes[ZONE_TABLE_FILE_SIZE];
    long n = long(ZONE_TABLE_FILE_SIZE);
    const bool ok = FSRead(ref, &n, bytes) == noErr && n == long(ZONE_TABLE_FILE_SIZE);
    FSClose(ref);
    if (!ok) {
        f.problem = std::string(name) + ": zone table short";
        return false;
    }
    f.zones = DecodeZoneTable(bytes);
    const std::string why = CheckZoneTable(f.zones, UInt32(f.count));
    if (!why.empty()) {
        f.problem = std::string(name) + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

bool OpenZoneFile(CZoneFile &f, const char *name, size_t recordSize)
{
    CloseZoneFile(f);
    f.recordSize = recordSize;
    const std::string path = std::string("DizIvud:") + name;
    SInt16 ref = OpenCatalogFile(path.c_str());
    if (!ref) ref = OpenCatalogFileOnCD(path.c_str());
    if (!ref) return false;
    long eof = 0;
    if (GetEOF(ref, &eof) != noErr || eof <= 0 || eof % long(recordSize) != 0) {
        f.problem = std::string(name) + ": length is not whole records";
        FSClose(ref);
        return false;
    }
    f.count = SInt32(eof / long(recordSize));
    if (!LoadTable(f, name)) {
        FSClose(ref);
        f.count = 0;
        return false;
    }
    f.ref = ref;
    f.zonesValid = true;
    return true;
}

void CloseZoneFile(CZoneFile &f)
{
    if (f.ref) FSClose(f.ref);
    f.ref = 0;
    f.count = 0;
    f.zonesValid = false;
    f.problem.clear();
}

SInt32 ZoneFileRange(const CZoneFile &f, SInt32 firstCell, SInt32 cells, SInt32 *firstRecord)
{
    *firstRecord = 0;
    if (!f.zonesValid || firstCell < 0 || cells < 1 || firstCell + cells > ZONE_CELLS) return 0;
    *firstRecord = SInt32(f.zones[size_t(firstCell)]);
    return SInt32(f.zones[size_t(firstCell + cells)] - f.zones[size_t(firstCell)]);
}

SInt32 ReadZoneFileBlock(const CZoneFile &f, SInt32 first, SInt32 count)
{
    UInt8 *buffer = CatalogBuffer();
    if (count < 1 || !buffer || !f.ref || first < 0 || first >= f.count || f.recordSize == 0) return 0;
    const SInt32 capacity = SInt32(CATALOG_BUFFER_SIZE / Size(f.recordSize));
    if (count > capacity) count = capacity;
    if (count > f.count - first) count = f.count - first;
    if (SetFPos(f.ref, fsFromStart, long(first) * long(f.recordSize)) != noErr) return 0;
    long n = long(count) * long(f.recordSize);
    const OSErr err = FSRead(f.ref, &n, buffer);
    if (err != noErr && !(err == eofErr && n > 0)) return 0;
    return SInt32(n / long(f.recordSize));
}

bool ReadZoneFileRecord(const CZoneFile &f, SInt32 n, UInt8 *out)
{
    if (n < 0 || n >= f.count) return false;
    return ReadCatalogBytes(f.ref, long(n) * long(f.recordSize), long(f.recordSize), out);
}

Vec16 ZoneGroupCentre(int band, int hour, int cells)
{
    const SInt32 lon = SInt32((7.5 * cells + 15.0 * hour) * 1000.0);
    const SInt32 lat = (85 - 10 * band) * 1000;
    return IntVectorFromMilli(lon, lat);
}

const UInt8 *ZoneFileBuffer() { return CatalogBuffer(); }
