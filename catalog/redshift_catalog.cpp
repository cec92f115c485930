// The catalogue is read whole into memory when it fits the block; otherwise
// the view reads it page by page through the shared catalogue buffer.
#include "catalog/redshift_catalog.h"

#include <vector>

#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "toolbox/record_bytes.h"
#include "toolbox/files.h"

namespace {

SInt16 gFile = 0;
// Filled only by a complete load; a failed read empties it again, so empty means not loaded.
std::vector<UInt8> gWhole;

}  // namespace

// Takes the first 16 of the record's 24 bytes; the last 8 are not decoded.
CRedshiftRecord DecodeRedshiftRecord(const UInt8 *p)
{
    return CRedshiftRecord{GetLES32(p), GetLES32(p + 4), GetLES32(p + 8), GetLES32(p + 12)};
}

SInt16 OpenRedshiftCatalog()
{
    if (!gFile) gFile = OpenCatalogFile("DizIvud:wzcat.bin");
    return gFile;
}

void CloseRedshiftCatalog()
{
    if (gFile) FSClose(gFile);
    gFile = 0;
    // The swap releases the memory, which clear() would keep reserved. Pointers from
    // RedshiftRecordBytes end here.
    std::vector<UInt8>().swap(gWhole);
}

SInt32 LoadRedshiftCatalog()
{
    if (!gWhole.empty()) return SInt32(gWhole.size() / REDSHIFT_RECORD_SIZE);
    if (!OpenRedshiftCatalog()) return 0;
    long eof = 0;
    if (GetEOF(gFile, &eof) != noErr || eof < long(REDSHIFT_RECORD_SIZE)) return 0;
    // A partial record at the end is ignored: 50 bytes count as 2 records.
    const long records = eof / long(REDSHIFT_RECORD_SIZE);
    // Too large a file loads nothing but stays open, so ReadRedshiftPage can still serve it.
    if (records > kRedshiftMaxRecords) return 0;
    gWhole.resize(size_t(records) * REDSHIFT_RECORD_SIZE);
    if (!ReadCatalogBytes(gFile, 0, long(gWhole.size()), gWhole.data())) {
        std::vector<UInt8>().swap(gWhole);
        return 0;
    }
    return SInt32(records);
}

const UInt8 *RedshiftRecordBytes(SInt32 i)
{
    // Before a successful load the vector is empty and every index gives null.
    if (i < 0 || size_t(i + 1) * REDSHIFT_RECORD_SIZE > gWhole.size()) return nullptr;
    return gWhole.data() + size_t(i) * REDSHIFT_RECORD_SIZE;
}

// Use the page before anything else fills the shared buffer. A count above its capacity is cut, so
// advance by the returned number, not the requested one.
SInt32 ReadRedshiftPage(SInt32 first, SInt32 count)
{
    UInt8 *buffer = CatalogBuffer();
    if (!OpenRedshiftCatalog() || !buffer || first < 0 || count < 1) return 0;
    const SInt32 capacity = SInt32(CATALOG_BUFFER_SIZE / REDSHIFT_RECORD_SIZE);
    if (count > capacity) count = capacity;
    if (SetFPos(gFile, fsFromStart, long(first) * long(REDSHIFT_RECORD_SIZE)) != noErr) return 0;
    long n = long(count) * long(REDSHIFT_RECORD_SIZE);
    const OSErr err = FSRead(gFile, &n, buffer);
    // FSRead sets n to the bytes it delivered, so reaching the end with some data is no failure:
    // 60 bytes give 2 records.
    if (err != noErr && !(err == eofErr && n > 0)) return 0;
    return SInt32(n / long(REDSHIFT_RECORD_SIZE));
}
