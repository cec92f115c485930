// The Observing List's objects on the chart: a circle about each.
#include "chart/chart_hooks.h"
#include "chart/chart_layers.h"
#include "chart/chartcolors.h"
#include "chart/projections.h"
#include "chart/sky_chart.h"
#include "engine/vectors.h"
#include "toolkit/colortable.h"
#include "toolkit/shapes.h"

#include <array>

namespace {

constexpr int kMaxEntries = 256;
constexpr int16_t kWidestField = 1200;  // tenths of a degree
constexpr SInt16 kObservingColour = kColorPictureFrame;
constexpr SInt32 kPrintKind = 128;
constexpr SInt16 kRadius = 24;

}  // namespace

void DrawObservingListSymbols(CSkyChart &c, int32_t)
{
    const PanelsRole &hooks = GetPanelsRole();
    if (!hooks.observingListPositions || c.fieldClass > kWidestField) return;
    std::array<SInt32, kMaxEntries> ra{}, dec{};
    const int n = hooks.observingListPositions(ra.data(), dec.data(), kMaxEntries);
    if (n <= 0) return;
    ChartSetObjectColor(&c, kObservingColour, kPrintKind, 1);
    for (int i = 0; i < n && i < kMaxEntries; ++i) {
        int32_t h = 0, v = 0;
        if (!ProjectDirection(c, VectorFromMicro(ra[size_t(i)], dec[size_t(i)]), h, v)) continue;
        FrameDisc(SInt16(h), SInt16(v), kRadius);
    }
}
