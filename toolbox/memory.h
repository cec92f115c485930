// The Memory Manager: relocatable blocks (handles) and non-relocatable blocks
// (pointers) on the C++ heap.
//
// A handle points to a master pointer that lives, unmoved, until the handle is
// disposed; the block it points to may move when its size changes, unless the
// handle is locked. Every call sets MemError(). Blocks are limited to 1 GB.
#pragma once

#include "toolbox/mactypes.h"

// Handle state bits, as HGetState returns them.
enum : SInt8 {
    kHandleLockedMask = SInt8(0x80),
    kHandlePurgeableMask = 0x40,
    kHandleIsResourceMask = 0x20,
};

OSErr MemError();

Handle NewHandle(Size byteCount);
Handle NewHandleClear(Size byteCount);
Handle NewEmptyHandle();  // master pointer nil: an empty (purged) handle
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);
// Grows or shrinks the block, keeping its contents (new bytes are not
// cleared). A locked block that would have to move is left alone and
// memFullErr reported, as on the classic system.
void SetHandleSize(Handle h, Size newSize);
void EmptyHandle(Handle h);
void ReallocateHandle(Handle h, Size byteCount);

void HLock(Handle h);
void HUnlock(Handle h);
void HLockHi(Handle h);
void MoveHHi(Handle h);
void HPurge(Handle h);
void HNoPurge(Handle h);
SInt8 HGetState(Handle h);
void HSetState(Handle h, SInt8 flags);
// The resource bit is set by the Resource Manager on the handles it owns;
// DisposeHandle refuses such a handle until DetachResource has cleared it.
void HSetRBit(Handle h);
void HClrRBit(Handle h);

Ptr NewPtr(Size byteCount);
Ptr NewPtrClear(Size byteCount);
void DisposePtr(Ptr p);
Size GetPtrSize(Ptr p);

// Copies that allow overlapping source and destination.
void BlockMove(const void *src, void *dst, Size byteCount);
void BlockMoveData(const void *src, void *dst, Size byteCount);

// New handles made from a copy of memory or of another handle.
OSErr PtrToHand(const void *src, Handle *dst, Size byteCount);
OSErr HandToHand(Handle *h);
OSErr PtrAndHand(const void *src, Handle h, Size byteCount);
OSErr HandAndHand(Handle src, Handle dst);

// One heap, no zones to grow and no master-pointer blocks to preallocate.
void MaxApplZone();
void MoreMasters();
Size FreeMem();
Size MaxMem(Size *grow);
