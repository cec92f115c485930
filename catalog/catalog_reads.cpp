// Record reads of the catalogue readers.
#include "catalog/catalog_reads.h"

#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

const UInt8 *ResourceTableRecord(ResType type, SInt16 id, size_t size, SInt32 i)
{
    if (i < 0 || size == 0) return nullptr;
    Handle h = GetResource(type, id);
    if (!h || !*h || i >= GetHandleSize(h) / Size(size)) return nullptr;
    return reinterpret_cast<const UInt8 *>(*h) + size_t(i) * size;
}

SInt32 ResourceTableCount(ResType type, SInt16 id, size_t size)
{
    Handle h = GetResource(type, id);
    return h && *h && size ? SInt32(GetHandleSize(h) / Size(size)) : 0;
}

bool ReadCatalogBytes(SInt16 ref, long offset, long count, void *out)
{
    if (!ref || offset < 0) return false;
    if (SetFPos(ref, fsFromStart, offset) != noErr) return false;
    long n = count;
    return FSRead(ref, &n, out) == noErr && n == count;
}
