// Horizon profiles as settings documents carry them: a point count, then the
// azimuths and the altitudes (16-bit, little-endian), taken by the profile
// through the document hook, then put to work: the altitude at every degree,
// the shadows, and the landscape drawn on a small altazimuth chart.
#include "fuzz/fuzz_support.h"

#include "chart/chart_options.h"
#include "chart/chart_layers.h"
#include "chart/horizon_document.h"
#include "chart/horizon_profile.h"
#include "chart/sky_chart.h"
#include "chart/view_geometry.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5) return 0;
    static CHorizonProfile *profile = [] {
        fuzz::ScratchFolder();
        return new CHorizonProfile();
    }();
    static CChartOptions options{};
    static CChartTarget target{};
    static CSkyChart *chart = [] {
        auto *c = new CSkyChart;
        InitChartSettings(options);
        InitChartSettings2(target);
        c->options = &options;
        c->target = &target;
        InitChartView(*c, Rect{0, 0, 64, 64});
        c->chartRect = c->area;
        c->offscreen = fuzz::SmallWorld();
        c->usesSharedOffscreen = 1;
        return c;
    }();
    chart->horizon = profile;
    // The first byte picks the horizon style bits and the view's altitude.
    const uint8_t style = data[0];
    const int32_t n =
        int32_t(uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 24);
    data += 5;
    size -= 5;
    // As the document reader does: the arrays must be there for the count it
    // claims, whatever that count is.
    if (n < 0 || size / 4 < size_t(n)) return 0;
    std::vector<int16_t> az(size_t(n) + 1), alt(size_t(n) + 1);
    for (int32_t i = 0; i < n; ++i) {
        az[size_t(i)] = int16_t(data[2 * i] | data[2 * i + 1] << 8);
        alt[size_t(i)] = int16_t(data[2 * n + 2 * i] | data[2 * n + 2 * i + 1] << 8);
    }
    const int32_t words[3] = {n, kHorizonCapacity, 0};
    ChartSetHorizonFromDocument(chart, words, az.data(), alt.data(), n);
    for (int32_t a = -3600; a <= 7200; a += 73) (void)HorizonAltitudeAt(*profile, a);
    for (int32_t i = 0; i < profile->pointCount && i < 64; ++i) {
        int32_t sa, sh;
        (void)HorizonShadowPoint(1800 + style, style % 90 * 10, profile->azimuths[i], profile->altitudes[i], sa, sh);
    }
    SetOptionWord(options, OPT_HORIZON, style);
    chart->viewCoordinates = 2;
    SetChartCenterInSystem(*chart, 90000000 + style * 1000000, (style % 60) * 1000000 - 30000000);
    PrepareChartView(*chart);
    fuzz::SmallWorld();
    DrawHorizonBackground(*chart);
    DrawHorizonOverlay(*chart);
    return 0;
}
