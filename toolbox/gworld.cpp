// Offscreen graphics worlds: ports whose 32-bit pixels live in memory of their
// own, and the lookup that lets CopyBits accept any port's pixel map as a BitMap.
#include "toolbox/devices.h"
#include "toolbox/quickdraw_internal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

namespace {

// Every pixel map a port owns, so that a PixMap handed to CopyBits in the guise
// of a BitMap (as classic code does) is recognised for what it is.
std::map<const PixMap *, GrafPtr> gPixMaps;

constexpr int32_t kMaxSide = 16384;

void SetupWorldPixMap(GrafPtr world, const Rect &bounds)
{
    PortPrivate *p = world->priv;
    int32_t w = int32_t(bounds.right) - bounds.left, h = int32_t(bounds.bottom) - bounds.top;
    PixMap &pm = *p->pixMapStorage;
    pm.baseAddr = reinterpret_cast<Ptr>(p->pixels.data());
    pm.rowBytes = w * 4;
    pm.bounds = bounds;
    pm.pixelType = 16;
    pm.pixelSize = 32;
    pm.cmpCount = 3;
    pm.cmpSize = 8;
    pm.hRes = pm.vRes = 72 << 16;
    (void)h;
}

}  // namespace

void RegisterPortPixMap(GrafPtr port)
{
    if (port && port->portPixMap) gPixMaps[*port->portPixMap] = port;
}

void UnregisterPortPixMap(GrafPtr port)
{
    if (port && port->portPixMap) gPixMaps.erase(*port->portPixMap);
}

OSErr NewGWorld(GWorldPtr *world, SInt16 pixelDepth, const Rect *boundsRect, CTabHandle, GDHandle, GWorldFlags)
{
    if (!world || !boundsRect) return paramErr;
    *world = nullptr;
    int32_t w = int32_t(boundsRect->right) - boundsRect->left, h = int32_t(boundsRect->bottom) - boundsRect->top;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return paramErr;
    if (pixelDepth != 0 && pixelDepth != 32 && pixelDepth != 1 && pixelDepth != 2 && pixelDepth != 4 &&
        pixelDepth != 8 && pixelDepth != 16)
        return paramErr;
    EnsureGraf();
    GrafPtr saved = qd.thePort;
    auto *port = new (std::nothrow) GrafPort{};
    if (!port) return memFullErr;
    OpenCPort(port);
    qd.thePort = saved;
    PortPrivate *p = port->priv;
    try {
        p->pixels.assign(size_t(w) * size_t(h), 0xFFFFFFu);
    } catch (const std::bad_alloc &) {
        CloseCPort(port);
        delete port;
        return memFullErr;
    }
    p->isGWorld = true;
    p->isScreen = false;
    // Leave the screen ports' list: a world does not follow the screen.
    extern void ForgetScreenPort(GrafPtr);
    ForgetScreenPort(port);
    SetupWorldPixMap(port, *boundsRect);
    port->portRect = *boundsRect;
    RectRgn(port->visRgn, boundsRect);
    RegisterPortPixMap(port);
    *world = port;
    return noErr;
}

void DisposeGWorld(GWorldPtr world)
{
    if (!world) return;
    UnregisterPortPixMap(world);
    CloseCPort(world);
    delete world;
}

void GetGWorld(CGrafPtr *port, GDHandle *device)
{
    EnsureGraf();
    if (port) *port = qd.thePort;
    if (device) *device = GetGDevice();
}

void SetGWorld(CGrafPtr port, GDHandle device)
{
    SetPort(port);
    if (device) SetGDevice(device);
}

Boolean LockPixels(PixMapHandle pm)
{
    if (!pm || !*pm) return FALSE;
    if (GrafPtr port = PortOfPixMap(pm)) port->priv->pixelsState |= pixelsLocked;
    return TRUE;
}

void UnlockPixels(PixMapHandle pm)
{
    if (GrafPtr port = PortOfPixMap(pm)) port->priv->pixelsState &= ~GWorldFlags(pixelsLocked);
}

GWorldFlags GetPixelsState(PixMapHandle pm)
{
    GrafPtr port = PortOfPixMap(pm);
    return port ? port->priv->pixelsState : 0;
}

void SetPixelsState(PixMapHandle pm, GWorldFlags state)
{
    if (GrafPtr port = PortOfPixMap(pm)) port->priv->pixelsState = state;
}

PixMapHandle GetGWorldPixMap(GWorldPtr world) { return world ? world->portPixMap : nullptr; }

Ptr GetPixBaseAddr(PixMapHandle pm) { return pm && *pm ? (*pm)->baseAddr : nullptr; }

SInt32 GetPixRowBytes(PixMapHandle pm) { return pm && *pm ? (*pm)->rowBytes : 0; }

GWorldFlags UpdateGWorld(GWorldPtr *world, SInt16 pixelDepth, const Rect *boundsRect, CTabHandle cTable,
                         GDHandle device, GWorldFlags flags)
{
    if (!world || !*world) return GWorldFlags(paramErr);
    GWorldPtr old = *world;
    GWorldPtr fresh = nullptr;
    if (NewGWorld(&fresh, pixelDepth, boundsRect, cTable, device, flags) != noErr)
        return GWorldFlags(SInt32(memFullErr));
    // Keep the pixels where the old and new worlds overlap (by pixel position).
    const PixMap &a = **old->portPixMap;
    const PixMap &b = **fresh->portPixMap;
    int32_t w = std::min(PixWidth(a), PixWidth(b)), h = std::min(PixHeight(a), PixHeight(b));
    for (int32_t y = 0; y < h; ++y) std::memcpy(PixelRow(b, y), PixelRow(a, y), size_t(w) * 4);
    if (qd.thePort == old) qd.thePort = fresh;
    DisposeGWorld(old);
    *world = fresh;
    return 0;
}

GrafPtr PortOfPixMap(PixMapHandle pm)
{
    if (!pm || !*pm) return nullptr;
    auto it = gPixMaps.find(*pm);
    return it == gPixMaps.end() ? nullptr : it->second;
}

const PixMap *BitMapPixels(const BitMap *bm, PixMap &scratch)
{
    if (!bm) return nullptr;
    EnsureGraf();
    auto it = gPixMaps.find(reinterpret_cast<const PixMap *>(bm));
    if (it != gPixMaps.end()) return reinterpret_cast<const PixMap *>(bm);
    const PixMap *screen = *ScreenPixMap();
    if (bm == &qd.screenBits || reinterpret_cast<const PixMap *>(bm) == screen) return screen;
    // A plain one-bit bitmap (cursors, icons, classic masks).
    scratch = PixMap{};
    scratch.baseAddr = bm->baseAddr;
    scratch.rowBytes = bm->rowBytes & 0x3FFF;
    scratch.bounds = bm->bounds;
    scratch.pixelSize = 1;
    scratch.cmpCount = 1;
    scratch.cmpSize = 1;
    return &scratch;
}

const BitMap *GetPortBitMapForCopyBits(CGrafPtr port)
{
    if (!port) return nullptr;
    RegisterPortPixMap(port);
    return reinterpret_cast<const BitMap *>(*port->portPixMap);
}
