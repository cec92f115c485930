// The two ways the catalogue readers reach their records: record i of a
// built-in table of the resource file (read in place, checked against the
// table's size), and bytes at an offset of an open catalogue file.
#pragma once

#include <cstddef>

#include "toolbox/mactypes.h"

// Null when the table is missing or too short to hold the record.
const UInt8 *ResourceTableRecord(ResType type, SInt16 id, size_t size, SInt32 i);
// The number of whole records of that size in the table (0 when missing).
SInt32 ResourceTableCount(ResType type, SInt16 id, size_t size);
// Exactly `count` bytes; false when the file is not open or short.
bool ReadCatalogBytes(SInt16 ref, long offset, long count, void *out);
