// The variable-star and double-star chart layers.
#include "catalog/variable_double_layers.h"

#include <algorithm>
#include <vector>

#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "catalog/double_star_record.h"
#include "catalog/variable_star_record.h"
#include "chart/chartcolors.h"
#include "chart/object_symbols.h"
#include "chart/projections.h"
#include "toolbox/files.h"

namespace {

struct CRecordFile {
    SInt16 ref = 0;
    SInt32 count = 0;
};
CRecordFile gGcvs, gDoubles;

bool Open(CRecordFile &f, const char *path, size_t size)
{
    if (f.ref) FSClose(f.ref);
    f = {};
    SInt16 ref = OpenCatalogFile(path);
    if (!ref) return false;
    long eof = 0;
    if (GetEOF(ref, &eof) != noErr || eof <= 0 || eof % long(size) != 0) {
        FSClose(ref);
        return false;
    }
    f.ref = ref;
    f.count = SInt32(eof / long(size));
    return true;
}

// Every record of the file in blocks of 2,048, to `each` (bytes).
template <typename Each>
void WalkFile(const CRecordFile &f, size_t size, Each each)
{
    constexpr SInt32 kBlock = 2048;
    std::vector<UInt8> block(size * kBlock);
    for (SInt32 n = 0; n < f.count;) {
        const SInt32 k = std::min(kBlock, f.count - n);
        if (!ReadCatalogBytes(f.ref, long(n) * long(size), long(k) * long(size), block.data())) return;
        for (SInt32 i = 0; i < k; ++i) each(block.data() + size_t(i) * size);
        n += k;
    }
}

bool ProjectOnChart(const CSkyChart &c, const CPackedDirection &p, SInt16 &h, SInt16 &v)
{
    int32_t ph, pv;
    if (!ProjectPackedVector(c, p, false, ph, pv)) return false;
    if (ph < -32000 || ph > 32000 || pv < -32000 || pv > 32000) return false;
    h = SInt16(ph);
    v = SInt16(pv);
    return true;
}

}  // namespace

SInt16 OpenVariableStarFile() { return Open(gGcvs, "DizIvud:GCVS.bin", GCVS_RECORD_SIZE) ? 1 : 0; }
SInt16 OpenDoubleStarFile() { return Open(gDoubles, "DizIvud:WDBS1.bin", DOUBLE_STAR_RECORD_SIZE) ? 1 : 0; }

void CloseVariableAndDoubleFiles()
{
    for (CRecordFile *f : {&gGcvs, &gDoubles}) {
        if (f->ref) FSClose(f->ref);
        *f = {};
    }
}

SInt32 VariableStarCount() { return gGcvs.count; }
SInt32 DoubleStarCount() { return gDoubles.count; }

void PlotVariableStars(CSkyChart &c, SInt32 limit)
{
    if (!gGcvs.ref || !CatalogBuffer()) return;
    ChartSetObjectColor(&c, 226, 0, 1);
    const SInt16 scale = SInt16(c.outputScale ? c.outputScale : 1);
    WalkFile(gGcvs, GCVS_RECORD_SIZE, [&](const UInt8 *p) {
        const CGcvsRecord r = DecodeGcvsRecord(p);
        const SInt32 m = r.maxMagnitude ? r.maxMagnitude : r.minMagnitude;
        SInt16 h, v;
        if (m <= limit && ProjectOnChart(c, r.position, h, v)) DrawArrowMarkerUp(h, v, m, scale);
    });
}

void DrawDoubleStars(CSkyChart &c, SInt32 limit)
{
    if (!gDoubles.ref || !CatalogBuffer()) return;
    const SInt32 bound = (limit + 200) / 10;
    ChartSetObjectColor(&c, 227, 0, 1);
    const SInt16 scale = SInt16(c.outputScale ? c.outputScale : 1);
    WalkFile(gDoubles, DOUBLE_STAR_RECORD_SIZE, [&](const UInt8 *p) {
        const CDoubleStarRecord r = DecodeDoubleStarRecord(p);
        SInt16 h, v;
        if (r.brighterMagnitude <= bound && ProjectOnChart(c, r.position, h, v))
            DrawArrowMarkerLeft(h, v, 10 * SInt32(r.brighterMagnitude), scale);
    });
}
