// A white world of W x H pixels with a test chart covering the whole of it,
// for the tests that draw chart layers and look at the pixels.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "chart_fixture.h"
#include "tests/support/white_world.h"

template <int W, int H>
class ChartWorldTest : public WhiteWorldTest<W, H> {
protected:
    void SetUp() override
    {
        WhiteWorldTest<W, H>::SetUp();
        if (this->HasFatalFailure()) return;
        Rect r{0, 0, H, W};
        t_ = MakeTestChart(r);
        t_->chart.chartRect = r;
    }
    CSkyChart &c() { return t_->chart; }
    // The inked pixels, row by row.
    std::vector<std::pair<int, int>> InkPixels() const
    {
        std::vector<std::pair<int, int>> out;
        for (int v = 0; v < H; ++v)
            for (int h = 0; h < W; ++h)
                if (this->Ink(h, v)) out.push_back({h, v});
        return out;
    }
    std::unique_ptr<TestChart> t_;
};
