// The variable-star and double-star chart layers.
#include "catalog/variable_double_layers.h"

#include <algorithm>
#include <vector>

#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "catalog/double_star_record.h"
#include "catalog/variable_star_record.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/grid_dialogs.h"
#include "chart/object_symbols.h"
#include "chart/projections.h"
#include "toolbox/dialogs.h"
#include "toolbox/files.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolkit/colorindex.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/shapes.h"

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

struct VariableClass {
    int first, last;
    UInt32 bit;
};
constexpr VariableClass kVariableClasses[] = {
    {1, 29, 0x001},   {30, 69, 0x002},  {70, 89, 0x004},  {90, 119, 0x008}, {120, 189, 0x010},
    {200, 212, 0x020}, {44, 44, 0x100}, {34, 36, 0x200}, {46, 48, 0x400},  {37, 38, 0x800},
};

constexpr int kVariableOptions = 160, kVariableMask = 164, kDoubleOptions = 200;

// "Show only below 60°": nothing on a chart wider than 60 degrees.
bool HiddenByWidth(const CSkyChart &c, int offset)
{
    return c.options && (OptionWord(*c.options, offset) & 0x02) && c.fieldClass > 600;
}

}  // namespace

bool VariableClassShown(int typeCode, UInt32 mask)
{
    for (const VariableClass &k : kVariableClasses)
        if ((mask & k.bit) && typeCode >= k.first && typeCode <= k.last) return true;
    return false;
}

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
    if (!gGcvs.ref || !CatalogBuffer() || HiddenByWidth(c, kVariableOptions)) return;
    const UInt32 mask = c.options ? (OptionWord(*c.options, kVariableMask) & 0xFFFF) : 0xFFFF;
    ChartSetObjectColor(&c, 226, 0, 1);
    const SInt16 scale = SInt16(c.outputScale ? c.outputScale : 1);
    WalkFile(gGcvs, GCVS_RECORD_SIZE, [&](const UInt8 *p) {
        const CGcvsRecord r = DecodeGcvsRecord(p);
        const SInt32 m = r.maxMagnitude ? r.maxMagnitude : r.minMagnitude;
        SInt16 h, v;
        if (m <= limit && VariableClassShown(r.typeCode, mask) && ProjectOnChart(c, r.position, h, v)) DrawArrowMarkerUp(h, v, m, scale);
    });
}

void DrawDoubleStars(CSkyChart &c, SInt32 limit)
{
    if (!gDoubles.ref || !CatalogBuffer() || HiddenByWidth(c, kDoubleOptions)) return;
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

namespace {

constexpr SInt16 kShowVariables = 4, kBelow60 = 16, kClassFrame = 23;
constexpr UInt32 kClassBits[10] = {0x001, 0x002, 0x004, 0x008, 0x010, 0x020, 0x100, 0x200, 0x400, 0x800};

bool On(DialogPtr d, SInt16 item) { return GetItemValue(d, item) != 0; }

void DimVariableItems(DialogPtr d)
{
    const bool shown = On(d, kShowVariables);
    for (SInt16 i = 5; i <= 14; ++i) HiliteItem(d, i, shown ? 0 : 255);
    HiliteItem(d, kBelow60, shown ? 0 : 255);
}

void DrawClassFrame(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawGroupFrameRect(&r, 0, 0);
    TextFont(3);
    TextSize(9);
    ForeColor(60);
    for (SInt16 i = 17; i <= 22; ++i) {
        Rect t;
        GetDialogItemRect(d, i, &t);
        Str255 s;
        GetIndString(s, 745, SInt16(i - 16));
        MoveTo(t.left, SInt16(t.bottom - 4));
        DrawString(s);
    }
    SaveRestoreDrawState(0);
}

}  // namespace

void DoVariableStarsDialog()
{
    RunChartOptionsDialog(
        745, 0, 0,
        [](DialogPtr d, const CChartOptions &o) {
            SetItemProc(d, kClassFrame, DrawClassFrame);
            SetItemBool(d, kShowVariables, OptionWord(o, OPT_LAYERS) & LAYER_VARIABLES);
            SetItemBool(d, kBelow60, OptionWord(o, kVariableOptions) & 0x02);
            const UInt32 mask = OptionWord(o, kVariableMask);
            for (SInt16 i = 0; i < 10; ++i) SetItemBool(d, SInt16(5 + i), mask & kClassBits[i]);
        },
        DimVariableItems,
        [](DialogPtr d, CChartOptions &o, uint32_t) {
            UInt32 L = OptionWord(o, OPT_LAYERS);
            L = On(d, kShowVariables) ? (L | LAYER_VARIABLES) : (L & ~UInt32(LAYER_VARIABLES));
            SetLayerWord(o, L);
            UInt32 w = OptionWord(o, kVariableOptions);
            SetOptionWord(o, kVariableOptions, On(d, kBelow60) ? (w | 0x02) : (w & ~0x02u));
            UInt32 mask = 0;
            for (SInt16 i = 0; i < 10; ++i)
                if (On(d, SInt16(5 + i))) mask |= kClassBits[i];
            SetOptionWord(o, kVariableMask, (OptionWord(o, kVariableMask) & 0xFFFF0000u) | mask);
        },
        {OPT_LAYERS, kVariableOptions, kVariableMask});
}
