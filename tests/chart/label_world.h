// A white 32-bit offscreen world to draw labels into, with ink lookups.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "toolbox/gworld.h"
#include "toolbox/quickdraw.h"

class LabelWorld : public ::testing::Test {
protected:
    static constexpr int kWidth = 400, kHeight = 300;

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
        DisposeGWorld(world_);
    }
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
    // Ink pixels inside [left, right) x [top, bottom).
    int InkIn(int left, int top, int right, int bottom) const
    {
        int n = 0;
        for (int v = top < 0 ? 0 : top; v < bottom && v < kHeight; ++v)
            for (int h = left < 0 ? 0 : left; h < right && h < kWidth; ++h)
                n += Ink(h, v);
        return n;
    }
    int InkAll() const { return InkIn(0, 0, kWidth, kHeight); }

    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};
