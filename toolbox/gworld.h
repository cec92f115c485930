// Offscreen graphics worlds: ports with pixel memory of their own, 32 bits deep,
// rows in order from the top, row bytes as GetPixRowBytes reports them.
#pragma once

#include "toolbox/quickdraw.h"

struct GDevice;
using GDPtr = GDevice *;
using GDHandle = GDevice **;
using CTabHandle = Handle;

using GWorldFlags = UInt32;
enum : GWorldFlags {
    pixPurgeBit = 0,
    noNewDeviceBit = 1,
    useTempMemBit = 2,
    keepLocalBit = 3,
    pixelsPurgeable = 1 << pixPurgeBit,
    noNewDevice = 1 << noNewDeviceBit,
    useTempMem = 1 << useTempMemBit,
    keepLocal = 1 << keepLocalBit,
    pixelsLocked = 1u << 7,
};

// Depth 0 means the screen's (32); 32 is the only depth made. The world's portRect
// and pixel map bounds are boundsRect. Fails with paramErr for an empty or huge
// rectangle and memFullErr when the memory cannot be had.
OSErr NewGWorld(GWorldPtr *world, SInt16 pixelDepth, const Rect *boundsRect, CTabHandle cTable, GDHandle device,
                GWorldFlags flags);
void DisposeGWorld(GWorldPtr world);
void GetGWorld(CGrafPtr *port, GDHandle *device);
void SetGWorld(CGrafPtr port, GDHandle device);
Boolean LockPixels(PixMapHandle pm);
void UnlockPixels(PixMapHandle pm);
GWorldFlags GetPixelsState(PixMapHandle pm);
void SetPixelsState(PixMapHandle pm, GWorldFlags state);
PixMapHandle GetGWorldPixMap(GWorldPtr world);
Ptr GetPixBaseAddr(PixMapHandle pm);
SInt32 GetPixRowBytes(PixMapHandle pm);
// Resizes or re-bounds a world; the pixels are kept where the old and new rectangles overlap.
GWorldFlags UpdateGWorld(GWorldPtr *world, SInt16 pixelDepth, const Rect *boundsRect, CTabHandle cTable,
                         GDHandle device, GWorldFlags flags);
