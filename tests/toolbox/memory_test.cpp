#include "toolbox/memory.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(MemoryManager, HandleKeepsItsMasterPointerAndContentsAcrossResizes)
{
    Handle h = NewHandle(16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 16);
    std::memcpy(*h, "0123456789abcdef", 16);
    Handle same = h;
    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(h, same);
    EXPECT_EQ(GetHandleSize(h), 1 << 20);
    EXPECT_EQ(std::memcmp(*h, "0123456789abcdef", 16), 0);
    SetHandleSize(h, 4);
    EXPECT_EQ(GetHandleSize(h), 4);
    EXPECT_EQ(std::memcmp(*h, "0123", 4), 0);
    SetHandleSize(h, 0);
    EXPECT_EQ(GetHandleSize(h), 0);
    EXPECT_NE(*h, nullptr);
    DisposeHandle(h);
    EXPECT_EQ(MemError(), noErr);
}

TEST(MemoryManager, ClearedBlocksAndPointers)
{
    Handle h = NewHandleClear(100);
    ASSERT_NE(h, nullptr);
    for (int i = 0; i < 100; ++i) ASSERT_EQ((*h)[i], 0);
    DisposeHandle(h);

    Ptr p = NewPtrClear(33);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetPtrSize(p), 33);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    for (int i = 0; i < 33; ++i) ASSERT_EQ(p[i], 0);
    DisposePtr(p);
    EXPECT_EQ(MemError(), noErr);
}

TEST(MemoryManager, LockedHandleDoesNotMove)
{
    Handle h = NewHandle(64);
    HLock(h);
    EXPECT_EQ(HGetState(h) & kHandleLockedMask, kHandleLockedMask);
    char *where = *h;
    SetHandleSize(h, 1 << 16);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(GetHandleSize(h), 64);
    SetHandleSize(h, 32);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(*h, where);
    SInt8 state = HGetState(h);
    HUnlock(h);
    EXPECT_EQ(HGetState(h) & kHandleLockedMask, 0);
    HSetState(h, state);
    EXPECT_NE(HGetState(h) & kHandleLockedMask, 0);
    HUnlock(h);
    SetHandleSize(h, 1 << 16);
    EXPECT_EQ(MemError(), noErr);
    DisposeHandle(h);
}

TEST(MemoryManager, BadRequestsFailWithAnError)
{
    EXPECT_EQ(NewHandle(-1), nullptr);
    EXPECT_EQ(MemError(), paramErr);
    EXPECT_EQ(NewPtr(Size(1) << 40), nullptr);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(GetHandleSize(nullptr), 0);
    EXPECT_EQ(MemError(), nilHandleErr);
    DisposeHandle(nullptr);
    EXPECT_EQ(MemError(), nilHandleErr);
    Handle h = NewHandle(8);
    SetHandleSize(h, -5);
    EXPECT_EQ(MemError(), paramErr);
    EXPECT_EQ(GetHandleSize(h), 8);
    // A resource's handle is not the caller's to dispose of.
    HSetRBit(h);
    DisposeHandle(h);
    EXPECT_EQ(MemError(), memWZErr);
    HClrRBit(h);
    DisposeHandle(h);
    EXPECT_EQ(MemError(), noErr);
}

TEST(MemoryManager, CopiesAndAppends)
{
    char buf[] = "abcdefgh";
    BlockMove(buf, buf + 2, 5);  // overlapping
    EXPECT_STREQ(buf, "ababcdeh");

    Handle h = nullptr;
    ASSERT_EQ(PtrToHand("xyz", &h, 3), noErr);
    ASSERT_EQ(PtrAndHand("12", h, 2), noErr);
    EXPECT_EQ(GetHandleSize(h), 5);
    EXPECT_EQ(std::memcmp(*h, "xyz12", 5), 0);
    // Appending a handle's own bytes, which move as it grows.
    ASSERT_EQ(PtrAndHand(*h, h, 5), noErr);
    EXPECT_EQ(std::memcmp(*h, "xyz12xyz12", 10), 0);
    Handle copy = h;
    ASSERT_EQ(HandToHand(&copy), noErr);
    EXPECT_NE(copy, h);
    ASSERT_EQ(HandAndHand(h, copy), noErr);
    EXPECT_EQ(GetHandleSize(copy), 20);
    ASSERT_EQ(HandAndHand(h, h), noErr);
    EXPECT_EQ(std::memcmp(*h, "xyz12xyz12xyz12xyz12", 20), 0);
    DisposeHandle(copy);
    DisposeHandle(h);

    Handle e = NewEmptyHandle();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(*e, nullptr);
    EXPECT_EQ(GetHandleSize(e), 0);
    ReallocateHandle(e, 10);
    EXPECT_EQ(GetHandleSize(e), 10);
    EmptyHandle(e);
    EXPECT_EQ(*e, nullptr);
    DisposeHandle(e);
    MaxApplZone();
    MoreMasters();
    EXPECT_EQ(MemError(), noErr);
}
