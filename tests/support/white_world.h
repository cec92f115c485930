// A white 32-bit offscreen world of W x H pixels, the current port while a
// pixel test runs, with lookups of what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "toolbox/gworld.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"

template <int W, int H>
class WhiteWorldTest : public ::testing::Test {
protected:
    static constexpr int kWidth = W, kHeight = H;

    void SetUp() override
    {
        InitGraf(&qd.thePort);
        GetGWorld(&savedPort_, &savedDevice_);
        Rect r{0, 0, kHeight, kWidth};
        ASSERT_EQ(NewGWorld(&world_, 32, &r, nullptr, nullptr, 0), noErr);
        SetGWorld(world_, nullptr);
        Clear();
    }
    void TearDown() override
    {
        SetGWorld(savedPort_, savedDevice_);
        if (world_) DisposeGWorld(world_);
    }
    // White background, black pen, normal pen state.
    void Clear()
    {
        Rect r{0, 0, kHeight, kWidth};
        PenNormal();
        RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&black);
        RGBBackColor(&white);
        EraseRect(&r);
    }
    uint32_t Pixel(int h, int v) const
    {
        PixMapHandle pm = GetGWorldPixMap(world_);
        const char *row = GetPixBaseAddr(pm) + v * GetPixRowBytes(pm);
        return reinterpret_cast<const uint32_t *>(row)[h] & 0xFFFFFF;
    }
    bool Ink(int h, int v) const { return Pixel(h, v) != 0xFFFFFF; }

    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};
