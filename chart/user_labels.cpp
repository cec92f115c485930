/*
 * Holds the labels in one locked block of 128 fixed records, draws those in use on a chart and
 * turns them into document bytes and back. InitUserLabels has to run first; until it succeeds,
 * Table gives null and the other operations on the list do nothing. gCount bounds the slots that
 * searching, drawing and saving look at, and a slot below it may still be a hole, marked by an
 * objClass of 0 or less. A new label usually goes through FindUserLabelSlot, which yields either
 * the slot to replace or the one to append at, and then StoreUserLabel.
 */
#include "chart/user_labels.h"

#include <cmath>
#include <cstring>

#include "chart/chart_epoch.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/projections.h"
#include "chart/sky_chart.h"
#include "toolbox/memory.h"
#include "toolbox/quickdraw.h"
#include "toolbox/record_bytes.h"
#include "chart/chartcolors.h"
#include "toolkit/textdrawing.h"

namespace {

Handle gLabels = nullptr;
SInt16 gCount = 0;
UserLabelDirectionSource gSource = nullptr;

CUserLabel *Table() { return gLabels ? reinterpret_cast<CUserLabel *>(*gLabels) : nullptr; }

SInt16 Pin(SInt32 x, SInt16 lo, SInt16 hi) { return SInt16(x < lo ? lo : (x > hi ? hi : x)); }

void Put16(UInt8 *p, SInt16 v) { PutLE16(p, UInt16(v)); }
void Put32(UInt8 *p, SInt32 v) { PutLE32(p, UInt32(v)); }
SInt16 Get16(const UInt8 *p, bool big) { return big ? GetBES16(p) : GetLES16(p); }
SInt32 Get32(const UInt8 *p, bool big) { return big ? GetBES32(p) : GetLES32(p); }

void EmptyLabel(CUserLabel &l) { l = CUserLabel{}; }

// 180e6 microdegrees make pi radians. The x axis points to ra 0, dec 0 and z to the pole, so ra
// 90000000 with dec 0 gives (0, 1, 0).
Vec3 DirectionOf(SInt32 ra, SInt32 dec)
{
    constexpr double kMicroToRad = 3.14159265358979323846 / 180e6;
    const double a = ra * kMicroToRad, d = dec * kMicroToRad;
    return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

// QuickDraw coordinates have 16 bits. A plain cast would wrap 40000 to -25536, on the other side
// of the chart; pinning keeps it at 32767.
SInt16 Clamp16(SInt32 x) { return SInt16(x < -32768 ? -32768 : (x > 32767 ? 32767 : x)); }

}  // namespace

bool InitUserLabels()
{
    if (gLabels) return true;
    gCount = 0;
    gLabels = NewHandleClear(Size(kUserLabelCapacity) * kUserLabelBytes);
    if (!gLabels) return false;
    // UserLabelAt hands out raw pointers into the block, so it must not move.
    HLock(gLabels);
    // Zeroed memory is not yet an empty label: marker and size start at 32 and 10.
    ClearUserLabels();
    return true;
}

bool UserLabelsAvailable() { return gLabels != nullptr; }

void ClearUserLabels()
{
    CUserLabel *t = Table();
    if (!t) return;
    for (int i = 0; i < kUserLabelCapacity; ++i) EmptyLabel(t[i]);
    gCount = 0;
}

void ClearUserLabel(SInt16 i)
{
    // gCount stays as it is, so the labels behind this one keep their slots and a hole remains.
    if (CUserLabel *l = UserLabelAt(i)) EmptyLabel(*l);
}

SInt16 UserLabelCount() { return Table() ? gCount : 0; }

void SetUserLabelCount(SInt16 n)
{
    if (Table()) gCount = Pin(n, 0, kUserLabelCapacity);
}

CUserLabel *UserLabelAt(SInt16 i)
{
    CUserLabel *t = Table();
    if (!t || i < 0 || i >= kUserLabelCapacity) return nullptr;
    return &t[i];
}

SInt16 FindUserLabelSlot(SInt32 objClass, SInt32 index)
{
    const CUserLabel *t = Table();
    SInt16 slot = UserLabelCount();
    for (SInt16 i = 0; t && i < gCount; ++i)
        if (t[i].objClass == objClass && t[i].index == index) {
            slot = i;
            break;
        }
    // With all 128 slots counted and no match the result is 127, a slot already in use, so storing
    // there replaces that label.
    return Pin(slot, 0, kUserLabelCapacity - 1);
}

bool StoreUserLabel(SInt16 slot, const char *text, bool pointer, SInt32 dh, SInt32 dv, SInt32 objClass, SInt32 catalog,
                    SInt32 index, SInt32 ra, SInt32 dec)
{
    CUserLabel *l = UserLabelAt(slot);
    // Slots fill without gaps: with a count of 5, slots 0 to 5 are accepted and 6 is refused.
    if (!l || slot > gCount) return false;
    EmptyLabel(*l);
    // The slot was just cleared, so copying at most 31 bytes leaves the last one as the
    // terminator.
    if (text) std::memcpy(l->text, text, strnlen(text, 31));
    l->flags = pointer ? kUserLabelPointer : 0;
    l->dh = Pin(dh, -kUserLabelMaxDH, kUserLabelMaxDH);
    l->dv = Pin(dv, -kUserLabelMaxDV, kUserLabelMaxDV);
    l->objClass = SInt16(objClass);
    l->catalog = SInt16(catalog);
    l->index = index;
    l->ra = ra;
    l->dec = dec;
    if (slot == gCount) ++gCount;
    return true;
}

void SetUserLabelDirectionSource(UserLabelDirectionSource source) { gSource = source; }

void DrawUserLabels(CSkyChart &chart)
{
    const CUserLabel *t = Table();
    if (!t || gCount == 0) return;
    const bool wasJ2000 = chart.j2000Active != 0;
    ChartSetLabelColor(&chart, kUserLabelColor, 0, 1);
    SetLabelTextStyle(kLabelCustom, SInt16(chart.outputScale));
    const SInt32 z = GetLabelTextSize(kLabelCustom, SInt16(chart.outputScale));
    const SInt32 e = EffectiveOutputScale(SInt16(chart.outputScale));
    for (SInt16 i = 0; i < gCount; ++i) {
        const CUserLabel &l = t[i];
        if (l.objClass <= 0) continue;
        // The coordinate set must match the class before projecting, because positions of classes
        // 20 and above are J2000. The caller's choice is put back after the loop.
        SelectChartCoordinateSet(chart, l.objClass >= 20);
        Vec3 d{};
        if (!gSource || !gSource(l.objClass, l.catalog, l.index, d)) d = DirectionOf(l.ra, l.dec);
        SInt32 H = 0, V = 0;
        if (!ProjectDirection(chart, d, H, V)) continue;
        char text[32];
        std::memcpy(text, l.text, 31);
        text[31] = '\0';
        const SInt32 width = CStringWidth(text);
        // Offsets are kept for output scale 1 and grow with e: at e = 4 a dh of 10 moves the text
        // 40 pixels.
        const SInt32 ch = H + l.dh * e, cv = V + l.dv * e;
        DrawCStringAt(Clamp16(ch - width / 2 - 1), Clamp16(cv + z / 2 + 1), text);
        AddPlacedLabel(Clamp16(ch), Clamp16(cv), Clamp16(width / 2), Clamp16(z / 2));
        if (l.flags & kUserLabelPointer) {
            // The pointer leaves the text box at the corner towards the object and covers nine
            // tenths of the way. With H = 100, ch = 40 and width 20 it runs from 50 to 95, clear
            // of the object itself.
            const SInt32 x = ch < H ? ch + width / 2 : ch - width / 2;
            const SInt32 y = cv < V ? cv + z / 2 : cv - z / 2;
            MoveTo(Clamp16(x), Clamp16(y));
            LineTo(Clamp16(x + SInt32(std::lround(0.9 * (H - x)))), Clamp16(y + SInt32(std::lround(0.9 * (V - y)))));
        }
    }
    SelectChartCoordinateSet(chart, wasJ2000);
}

void PackUserLabel(const CUserLabel &l, UInt8 *p)
{
    // Bytes not set below, the spare ones among them, go out as 0. Marker and size are written as
    // the constants 32 and 10, whatever the label holds.
    std::memset(p, 0, kUserLabelBytes);
    std::memcpy(p, l.text, 31);
    p[32] = 32;
    p[33] = l.flags;
    Put16(p + 34, l.dh);
    Put16(p + 36, l.dv);
    p[38] = 10;
    Put16(p + 48, l.objClass);
    Put16(p + 50, l.catalog);
    Put32(p + 52, l.index);
    Put32(p + 56, l.ra);
    Put32(p + 60, l.dec);
}

void UnpackUserLabel(CUserLabel &l, const UInt8 *p, bool big)
{
    EmptyLabel(l);
    std::memcpy(l.text, p, 31);
    l.text[31] = '\0';
    l.marker = p[32];
    l.flags = p[33];
    // Offsets from a document may lie outside the range StoreUserLabel keeps, so they are pinned
    // again.
    l.dh = Pin(Get16(p + 34, big), -kUserLabelMaxDH, kUserLabelMaxDH);
    l.dv = Pin(Get16(p + 36, big), -kUserLabelMaxDV, kUserLabelMaxDV);
    l.size = p[38];
    l.spare39 = p[39];
    l.spare40 = Get16(p + 40, big);
    l.spare42 = Get16(p + 42, big);
    l.spare44 = Get32(p + 44, big);
    l.objClass = Get16(p + 48, big);
    l.catalog = Get16(p + 50, big);
    l.index = Get32(p + 52, big);
    l.ra = Get32(p + 56, big);
    l.dec = Get32(p + 60, big);
}

SInt32 WriteUserLabels(std::vector<UInt8> &out)
{
    const CUserLabel *t = Table();
    if (!t) return 0;
    // Only labels in use are saved, so that a full list of 128 with a free
    // slot still fits the 127 a document can carry.
    SInt32 written = 0;
    UInt8 record[kUserLabelBytes];
    for (SInt16 i = 0; i < gCount && written < kUserLabelDocumentMax; ++i) {
        // Holes close up on the way: labels in slots 0 and 2 come back from the document in slots
        // 0 and 1.
        if (t[i].objClass <= 0) continue;
        PackUserLabel(t[i], record);
        out.insert(out.end(), record, record + kUserLabelBytes);
        ++written;
    }
    return written;
}

SInt32 ReadUserLabels(const UInt8 *data, size_t size, SInt32 versionCode, SInt32 count)
{
    CUserLabel *t = Table();
    if (!t) return 0;
    if (count == 0) {
        ClearUserLabels();
        return 0;
    }
    if (count < 1 || count > kUserLabelDocumentMax) return 0;
    if (!data || size < size_t(count) * kUserLabelBytes) return -1;  // a damaged block leaves the list as it was
    ClearUserLabels();
    for (SInt32 i = 0; i < count; ++i) UnpackUserLabel(t[i], data + size_t(i) * kUserLabelBytes, versionCode > 0);
    gCount = SInt16(count);
    return count;
}
