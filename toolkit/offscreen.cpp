/*
 * Reports the size and depth of the screen and owns one offscreen world that its callers share.
 * The depth is cached: ReadScreenDepth refreshes it from the main device, SetCurrentScreenDepth
 * overrides it, and the other depth users here read the cache. The world appears at the first
 * GetSharedOffscreen and lasts until DisposeSharedOffscreen, so callers must not dispose of it.
 */
#include "toolkit/offscreen.h"

#include "toolbox/devices.h"

namespace {

SInt16 gScreenDepth = 32;
GWorldPtr gSharedWorld = nullptr;
SInt16 gSharedDepth = 0;
SInt16 gSharedUser[2] = {0, 0};

}  // namespace

void GetMainScreenRect(Rect *out)
{
    if (out == nullptr) return;
    GDHandle device = GetMainDevice();
    if (device != nullptr && *device != nullptr) *out = (*device)->gdRect;
    else *out = Rect{0, 0, 0, 0};
}

SInt16 GetDeepestScreenDepth()
{
    SInt16 deepest = 0;
    for (GDHandle d = GetDeviceList(); d != nullptr; d = GetNextDevice(d)) {
        // Devices without a pixel map are passed over; if none has one, the result is 0.
        if (*d == nullptr || (*d)->gdPMap == nullptr || *(*d)->gdPMap == nullptr) continue;
        SInt16 depth = (*(*d)->gdPMap)->pixelSize;
        if (depth > deepest) deepest = depth;
    }
    return deepest;
}

SInt16 GetScreenBitsPerPixel()
{
    // The screen is the host display's 32-bit frame.
    GDHandle device = GetMainDevice();
    if (device == nullptr || *device == nullptr || (*device)->gdPMap == nullptr || *(*device)->gdPMap == nullptr)
        return 32;
    return (*(*device)->gdPMap)->pixelSize;
}

SInt32 GetScreenArea()
{
    Rect r;
    GetMainScreenRect(&r);
    // The product needs 32 bits: 1920 by 1080 is already 2073600.
    return SInt32(r.right - r.left) * SInt32(r.bottom - r.top);
}

SInt16 GetCurrentScreenDepth() { return gScreenDepth; }

bool IsOneBitScreen() { return gScreenDepth < 2; }

void SetCurrentScreenDepth(SInt16 depth) { gScreenDepth = depth; }

SInt16 ReadScreenDepth()
{
    gScreenDepth = GetScreenBitsPerPixel();
    return gScreenDepth;
}

Boolean CreateSharedOffscreen()
{
    ReadScreenDepth();
    // No world is made here. One that exists keeps the depth recorded when it was made.
    if (gSharedWorld == nullptr) gSharedDepth = gScreenDepth;
    return true;
}

GWorldPtr GetSharedOffscreen()
{
    // Made on first use: the default chart has a world of its own, and
    // 12 MiB need not be held for dialogs and reports never opened.
    if (gSharedWorld == nullptr) {
        Rect bounds{0, 0, kSharedOffscreenHeight, kSharedOffscreenWidth};
        GWorldPtr world = nullptr;
        // On failure gSharedWorld stays null, so callers must expect null and the next call tries
        // again.
        if (NewGWorld(&world, 0, &bounds, nullptr, nullptr, noNewDevice) != noErr) return nullptr;
        gSharedWorld = world;
        gSharedDepth = gScreenDepth;
    }
    return gSharedWorld;
}

SInt16 GetSharedOffscreenDepth() { return gSharedDepth; }

void DisposeSharedOffscreen()
{
    // Pointers handed out earlier are invalid from here on.
    if (gSharedWorld != nullptr) DisposeGWorld(gSharedWorld);
    gSharedWorld = nullptr;
    gSharedUser[0] = gSharedUser[1] = 0;
}

void SetSharedOffscreenUser(SInt16 code)
{
    gSharedUser[0] = 0;
    gSharedUser[1] = code;
}

SInt16 GetSharedOffscreenUser() { return gSharedUser[1]; }
