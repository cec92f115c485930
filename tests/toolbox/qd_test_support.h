// Helpers for the QuickDraw tests: a white offscreen world made current, and
// pictures of its pixels as text ('#' for any pixel that is not white).
#pragma once

#include "toolbox/gworld.h"

#include <gtest/gtest.h>

#include <string>

class QDWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGraf(&qd.thePort);
        GetGWorld(&savedPort_, &savedDevice_);
        Rect r{0, 0, 64, 64};
        ASSERT_EQ(NewGWorld(&world_, 32, &r, nullptr, nullptr, 0), noErr);
        SetGWorld(world_, nullptr);
        EraseRect(&r);
    }
    void TearDown() override
    {
        SetGWorld(savedPort_, savedDevice_);
        DisposeGWorld(world_);
    }
    uint32_t Pixel(int h, int v) const
    {
        PixMapHandle pm = GetGWorldPixMap(world_);
        const char *row = GetPixBaseAddr(pm) + v * GetPixRowBytes(pm);
        return reinterpret_cast<const uint32_t *>(row)[h] & 0xFFFFFF;
    }
    // The rows top..bottom-1, columns left..right-1 as text, one line per row.
    std::string Picture(int left, int top, int right, int bottom, char on = '#') const
    {
        std::string s;
        for (int v = top; v < bottom; ++v) {
            for (int h = left; h < right; ++h) s += Pixel(h, v) != 0xFFFFFF ? on : '.';
            s += '\n';
        }
        return s;
    }
    int CountInk(int left = 0, int top = 0, int right = 64, int bottom = 64) const
    {
        int n = 0;
        for (int v = top; v < bottom; ++v)
            for (int h = left; h < right; ++h) n += Pixel(h, v) != 0xFFFFFF;
        return n;
    }
    void Clear()
    {
        Rect r{0, 0, 64, 64};
        PenNormal();
        RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&black);
        RGBBackColor(&white);
        EraseRect(&r);
    }

    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};

inline std::string Rows(std::initializer_list<const char *> rows)
{
    std::string s;
    for (const char *r : rows) {
        s += r;
        s += '\n';
    }
    return s;
}
