// A white 32-bit offscreen world to draw labels into, with ink lookups.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/white_world.h"

class LabelWorld : public WhiteWorldTest<400, 300> {
protected:
    // Ink pixels inside [left, right) x [top, bottom).
    int InkIn(int left, int top, int right, int bottom) const
    {
        int n = 0;
        for (int v = top < 0 ? 0 : top; v < bottom && v < kHeight; ++v)
            for (int h = left < 0 ? 0 : left; h < right && h < kWidth; ++h) n += Ink(h, v);
        return n;
    }
    int InkAll() const { return InkIn(0, 0, kWidth, kHeight); }
};
