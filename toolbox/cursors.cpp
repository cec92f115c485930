// Cursors: 16 x 16 one-bit images with masks, shown by the host display.
#include "toolbox/cursors.h"

#include "host/display.h"
#include "toolbox/devices.h"
#include "toolbox/quickdraw_internal.h"
#include "toolbox/record_bytes.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

#include <array>
#include <cstring>
#include <map>
#include <set>

namespace {

Cursor gCurrent{};
int gHideLevel = 0;  // 0 shown, negative hidden
bool gObscured = false;
// Cursor resources already turned into this machine's order, with what they
// became (see the same care in pictures.cpp).
std::map<Handle, Cursor> gNativeCursors;

// The system's own cursors for ids 1..4 when the resource file has none.
Cursor MakeCursor(const std::array<UInt16, 16> &data, const std::array<UInt16, 16> &mask, SInt16 v, SInt16 h)
{
    Cursor c{};
    for (int i = 0; i < 16; ++i) {
        c.data[i] = data[size_t(i)];
        c.mask[i] = mask[size_t(i)];
    }
    c.hotSpot = Point{v, h};
    return c;
}

const Cursor &SystemCursor(SInt16 id)
{
    static const Cursor iBeam = MakeCursor({0x0C60, 0x0280, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100,
                                            0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0280, 0x0C60},
                                           {0x0C60, 0x0280, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100,
                                            0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0280, 0x0C60},
                                           11, 7);
    static const Cursor cross = MakeCursor(
        {0x0400, 0x0400, 0x0400, 0x0400, 0x0400, 0xFFE0, 0x0400, 0x0400, 0x0400, 0x0400, 0x0400, 0, 0, 0, 0, 0},
        {0x0400, 0x0400, 0x0400, 0x0400, 0x0400, 0xFFE0, 0x0400, 0x0400, 0x0400, 0x0400, 0x0400, 0, 0, 0, 0, 0}, 5, 5);
    static const Cursor plus = MakeCursor(
        {0, 0x0E00, 0x0E00, 0x0E00, 0x0E00, 0xFFE0, 0xFFE0, 0xFFE0, 0x0E00, 0x0E00, 0x0E00, 0x0E00, 0, 0, 0, 0},
        {0x1F00, 0x1F00, 0x1F00, 0x1F00, 0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0, 0x1F00, 0x1F00, 0x1F00, 0x1F00, 0, 0,
         0},
        6, 6);
    // A watch: strap, round face, hands at ten past.
    static const Cursor watch = MakeCursor({0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x4080, 0x8440, 0x8460, 0x9C60, 0x8040,
                                            0x8040, 0x4080, 0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00},
                                           {0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x7F80, 0xFFC0, 0xFFE0, 0xFFE0, 0xFFC0,
                                            0xFFC0, 0x7F80, 0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00},
                                           7, 7);
    switch (id) {
    case iBeamCursor: return iBeam;
    case crossCursor: return cross;
    case plusCursor: return plus;
    default: return watch;
    }
}

void Show()
{
    host::Display *d = GetHostDisplay();
    if (d) d->SetCursorVisible(gHideLevel >= 0 && !gObscured);
}

}  // namespace

void InitCursor()
{
    EnsureGraf();
    gHideLevel = 0;
    gObscured = false;
    SetCursor(&qd.arrow);
}

void SetCursor(const Cursor *c)
{
    if (!c) return;
    gCurrent = *c;
    // data and mask: black where both are set, white where only the mask is,
    // black (the screen inverted, as near as the host can show) where only the data is.
    uint32_t argb[256];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool d = (c->data[y] >> (15 - x)) & 1, m = (c->mask[y] >> (15 - x)) & 1;
            argb[y * 16 + x] = m ? (d ? 0xFF000000u : 0xFFFFFFFFu) : (d ? 0xFF000000u : 0x00000000u);
        }
    if (host::Display *d = GetHostDisplay())
        d->SetCursorImage(argb, 16, 16, std::clamp<int>(c->hotSpot.h, 0, 15), std::clamp<int>(c->hotSpot.v, 0, 15));
}

CursHandle GetCursor(SInt16 cursorID)
{
    Handle h = GetResource('CURS', cursorID);
    if (h && *h && GetHandleSize(h) >= 68) {
        auto known = gNativeCursors.find(h);
        if (known == gNativeCursors.end() || std::memcmp(*h, &known->second, sizeof(Cursor)) != 0) {
            // Big-endian on disk: data, mask, hot spot (v, h).
            const UInt8 *b = reinterpret_cast<const UInt8 *>(*h);
            Cursor c{};
            for (int i = 0; i < 16; ++i) {
                c.data[i] = GetBE16(b + 2 * i);
                c.mask[i] = GetBE16(b + 32 + 2 * i);
            }
            c.hotSpot.v = GetBES16(b + 64);
            c.hotSpot.h = GetBES16(b + 66);
            std::memcpy(*h, &c, sizeof c);
            gNativeCursors[h] = c;
        }
        return reinterpret_cast<CursHandle>(h);
    }
    if (cursorID >= iBeamCursor && cursorID <= watchCursor) {
        static std::map<SInt16, std::pair<Cursor, Cursor *>> system;
        auto &slot = system[cursorID];
        slot.first = SystemCursor(cursorID);
        slot.second = &slot.first;
        return &slot.second;
    }
    return nullptr;
}

void HideCursor()
{
    --gHideLevel;
    Show();
}

void ShowCursor()
{
    if (gHideLevel < 0) ++gHideLevel;
    Show();
}

void ObscureCursor()
{
    gObscured = true;
    Show();
}

void CursorMouseMoved()
{
    if (gObscured) {
        gObscured = false;
        Show();
    }
}

const Cursor &CurrentCursor() { return gCurrent; }
bool CursorIsVisible() { return gHideLevel >= 0 && !gObscured; }
