#include "toolbox/memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A handle is the address of `data`, the first member, so the record can be
// found from the handle. The record itself never moves.
struct MasterBlock {
    char *data;
    Size size;
    UInt32 magic;
    SInt8 state;
};

constexpr UInt32 kHandleMagic = 0x484E444C;  // 'HNDL'
constexpr UInt32 kPtrMagic = 0x5054524B;     // 'PTRK'
constexpr Size kMaxBlock = Size(1) << 30;

// A pointer block carries its size in front of the caller's bytes; 16 bytes
// keep the caller's memory aligned as malloc's is.
struct alignas(16) PtrHeader {
    Size size;
    UInt32 magic;
};

OSErr gMemErr = noErr;

MasterBlock *Block(Handle h)
{
    if (!h) return nullptr;
    MasterBlock *b = reinterpret_cast<MasterBlock *>(h);
    return b->magic == kHandleMagic ? b : nullptr;
}

bool SizeOK(Size n) { return n >= 0 && n <= kMaxBlock; }

// malloc(0) may give null; a handle of length zero still has a block.
char *Allocate(Size n, bool clear)
{
    size_t bytes = n > 0 ? size_t(n) : 1;
    return static_cast<char *>(clear ? std::calloc(bytes, 1) : std::malloc(bytes));
}

Handle MakeHandle(Size n, bool clear)
{
    if (!SizeOK(n)) {
        gMemErr = n < 0 ? paramErr : memFullErr;
        return nullptr;
    }
    MasterBlock *b = new (std::nothrow) MasterBlock{nullptr, n, kHandleMagic, 0};
    if (!b) {
        gMemErr = memFullErr;
        return nullptr;
    }
    b->data = Allocate(n, clear);
    if (!b->data) {
        delete b;
        gMemErr = memFullErr;
        return nullptr;
    }
    gMemErr = noErr;
    return &b->data;
}

PtrHeader *Header(Ptr p)
{
    if (!p) return nullptr;
    PtrHeader *hd = reinterpret_cast<PtrHeader *>(p) - 1;
    return hd->magic == kPtrMagic ? hd : nullptr;
}

Ptr MakePtr(Size n, bool clear)
{
    if (!SizeOK(n)) {
        gMemErr = n < 0 ? paramErr : memFullErr;
        return nullptr;
    }
    size_t bytes = sizeof(PtrHeader) + size_t(n);
    void *raw = clear ? std::calloc(bytes, 1) : std::malloc(bytes);
    if (!raw) {
        gMemErr = memFullErr;
        return nullptr;
    }
    PtrHeader *hd = static_cast<PtrHeader *>(raw);
    hd->size = n;
    hd->magic = kPtrMagic;
    gMemErr = noErr;
    return reinterpret_cast<Ptr>(hd + 1);
}

}  // namespace

OSErr MemError() { return gMemErr; }

Handle NewHandle(Size byteCount) { return MakeHandle(byteCount, false); }

Handle NewHandleClear(Size byteCount) { return MakeHandle(byteCount, true); }

Handle NewEmptyHandle()
{
    MasterBlock *b = new (std::nothrow) MasterBlock{nullptr, 0, kHandleMagic, 0};
    gMemErr = b ? noErr : memFullErr;
    return b ? &b->data : nullptr;
}

void DisposeHandle(Handle h)
{
    MasterBlock *b = Block(h);
    if (!b) {
        gMemErr = h ? memWZErr : nilHandleErr;
        return;
    }
    if (b->state & kHandleIsResourceMask) {
        // Freeing a resource's handle behind the Resource Manager's back would
        // leave its map pointing at freed memory.
        gMemErr = memWZErr;
        return;
    }
    std::free(b->data);
    b->magic = 0;
    delete b;
    gMemErr = noErr;
}

Size GetHandleSize(Handle h)
{
    MasterBlock *b = Block(h);
    if (!b) {
        gMemErr = nilHandleErr;
        return 0;
    }
    gMemErr = noErr;
    return b->data ? b->size : 0;
}

void SetHandleSize(Handle h, Size newSize)
{
    MasterBlock *b = Block(h);
    if (!b) {
        gMemErr = nilHandleErr;
        return;
    }
    if (!SizeOK(newSize)) {
        gMemErr = newSize < 0 ? paramErr : memFullErr;
        return;
    }
    if (!b->data) {
        // An empty handle has no block to resize.
        gMemErr = nilHandleErr;
        return;
    }
    if (newSize == b->size) {
        gMemErr = noErr;
        return;
    }
    if ((b->state & kHandleLockedMask) && newSize > b->size) {
        gMemErr = memFullErr;
        return;
    }
    if (b->state & kHandleLockedMask) {
        // Shrinking in place: the block keeps its address.
        b->size = newSize;
        gMemErr = noErr;
        return;
    }
    char *p = static_cast<char *>(std::realloc(b->data, newSize > 0 ? size_t(newSize) : 1));
    if (!p) {
        gMemErr = memFullErr;
        return;
    }
    b->data = p;
    b->size = newSize;
    gMemErr = noErr;
}

void EmptyHandle(Handle h)
{
    MasterBlock *b = Block(h);
    if (!b) {
        gMemErr = nilHandleErr;
        return;
    }
    if (b->state & kHandleLockedMask) {
        gMemErr = memWZErr;
        return;
    }
    std::free(b->data);
    b->data = nullptr;
    b->size = 0;
    gMemErr = noErr;
}

void ReallocateHandle(Handle h, Size byteCount)
{
    MasterBlock *b = Block(h);
    if (!b) {
        gMemErr = nilHandleErr;
        return;
    }
    if (!SizeOK(byteCount)) {
        gMemErr = byteCount < 0 ? paramErr : memFullErr;
        return;
    }
    if (b->state & kHandleLockedMask) {
        gMemErr = memWZErr;
        return;
    }
    char *p = Allocate(byteCount, false);
    if (!p) {
        gMemErr = memFullErr;
        return;
    }
    std::free(b->data);
    b->data = p;
    b->size = byteCount;
    gMemErr = noErr;
}

static void ChangeState(Handle h, SInt8 set, SInt8 clear)
{
    MasterBlock *b = Block(h);
    if (!b) {
        gMemErr = nilHandleErr;
        return;
    }
    b->state = SInt8((b->state | set) & ~clear);
    gMemErr = noErr;
}

void HLock(Handle h) { ChangeState(h, kHandleLockedMask, 0); }

void HUnlock(Handle h) { ChangeState(h, 0, kHandleLockedMask); }

void HLockHi(Handle h) { HLock(h); }

void MoveHHi(Handle h) { ChangeState(h, 0, 0); }

void HPurge(Handle h) { ChangeState(h, kHandlePurgeableMask, 0); }

void HNoPurge(Handle h) { ChangeState(h, 0, kHandlePurgeableMask); }

SInt8 HGetState(Handle h)
{
    MasterBlock *b = Block(h);
    if (!b) {
        gMemErr = nilHandleErr;
        return 0;
    }
    gMemErr = noErr;
    return b->state;
}

void HSetState(Handle h, SInt8 flags)
{
    // The resource bit belongs to the Resource Manager; the caller may only
    // restore the lock and purge bits.
    MasterBlock *b = Block(h);
    if (!b) {
        gMemErr = nilHandleErr;
        return;
    }
    SInt8 keep = SInt8(b->state & kHandleIsResourceMask);
    b->state = SInt8((flags & (kHandleLockedMask | kHandlePurgeableMask)) | keep);
    gMemErr = noErr;
}

void HSetRBit(Handle h) { ChangeState(h, kHandleIsResourceMask, 0); }

void HClrRBit(Handle h) { ChangeState(h, 0, kHandleIsResourceMask); }

Ptr NewPtr(Size byteCount) { return MakePtr(byteCount, false); }

Ptr NewPtrClear(Size byteCount) { return MakePtr(byteCount, true); }

void DisposePtr(Ptr p)
{
    PtrHeader *hd = Header(p);
    if (!hd) {
        gMemErr = p ? memWZErr : nilHandleErr;
        return;
    }
    hd->magic = 0;
    std::free(hd);
    gMemErr = noErr;
}

Size GetPtrSize(Ptr p)
{
    PtrHeader *hd = Header(p);
    if (!hd) {
        gMemErr = nilHandleErr;
        return 0;
    }
    gMemErr = noErr;
    return hd->size;
}

void BlockMove(const void *src, void *dst, Size byteCount)
{
    if (byteCount > 0 && src && dst) std::memmove(dst, src, size_t(byteCount));
    gMemErr = noErr;
}

void BlockMoveData(const void *src, void *dst, Size byteCount) { BlockMove(src, dst, byteCount); }

OSErr PtrToHand(const void *src, Handle *dst, Size byteCount)
{
    if (!dst || (!src && byteCount > 0)) return gMemErr = paramErr;
    Handle h = NewHandle(byteCount);
    *dst = h;
    if (!h) return gMemErr;
    if (byteCount > 0) std::memcpy(*h, src, size_t(byteCount));
    return gMemErr = noErr;
}

OSErr HandToHand(Handle *h)
{
    if (!h) return gMemErr = paramErr;
    MasterBlock *b = Block(*h);
    if (!b || !b->data) return gMemErr = nilHandleErr;
    Handle copy = NewHandle(b->size);
    if (!copy) return gMemErr;
    std::memcpy(*copy, b->data, size_t(b->size));
    *h = copy;
    return gMemErr = noErr;
}

OSErr PtrAndHand(const void *src, Handle h, Size byteCount)
{
    MasterBlock *b = Block(h);
    if (!b || !b->data) return gMemErr = nilHandleErr;
    if (byteCount < 0 || (!src && byteCount > 0)) return gMemErr = paramErr;
    Size old = b->size;
    if (byteCount > kMaxBlock - old) return gMemErr = memFullErr;
    // The source may lie inside the block itself, which can move as it grows.
    const char *s = static_cast<const char *>(src);
    bool inside = s && s >= b->data && s < b->data + old;
    Size offset = inside ? Size(s - b->data) : 0;
    SetHandleSize(h, old + byteCount);
    if (gMemErr != noErr) return gMemErr;
    if (byteCount > 0) std::memmove(b->data + old, inside ? b->data + offset : s, size_t(byteCount));
    return gMemErr = noErr;
}

OSErr HandAndHand(Handle src, Handle dst)
{
    MasterBlock *s = Block(src);
    if (!s || !s->data) return gMemErr = nilHandleErr;
    return PtrAndHand(s->data, dst, s->size);
}

void MaxApplZone() { gMemErr = noErr; }

void MoreMasters() { gMemErr = noErr; }

Size FreeMem() { return kMaxBlock; }

Size MaxMem(Size *grow)
{
    if (grow) *grow = 0;
    return kMaxBlock;
}
