// A white 32-bit offscreen world made the current port for as long as it
// lives, with lookups of what was drawn in it: for tests that draw through
// the program's own routines and look at the pixels.
#pragma once

#include <cstdint>

#include "toolbox/gworld.h"
#include "toolbox/quickdraw.h"

class ScratchWorld {
public:
    ScratchWorld(SInt16 width, SInt16 height)
    {
        GetPort(&saved_);
        const Rect r{0, 0, height, width};
        if (NewGWorld(&world_, 32, &r, nullptr, nullptr, 0) != noErr) world_ = nullptr;
        if (!world_) return;
        SetPort(Port());
        PenNormal();
        ForeColor(blackColor);
        BackColor(whiteColor);
        EraseRect(&r);
    }
    ~ScratchWorld()
    {
        SetPort(saved_);
        if (world_) DisposeGWorld(world_);
    }
    ScratchWorld(const ScratchWorld &) = delete;
    ScratchWorld &operator=(const ScratchWorld &) = delete;

    bool Made() const { return world_ != nullptr; }
    GrafPtr Port() const { return reinterpret_cast<GrafPtr>(world_); }
    GWorldPtr World() const { return world_; }
    uint32_t Pixel(int h, int v) const
    {
        PixMapHandle pm = GetGWorldPixMap(world_);
        return reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] & 0xFFFFFF;
    }
    bool Ink(int h, int v) const { return Pixel(h, v) != 0xFFFFFF; }
    // Puts the port that was current back (the world stays for lookups).
    void Restore() const { SetPort(saved_); }

private:
    GrafPtr saved_ = nullptr;
    GWorldPtr world_ = nullptr;
};
