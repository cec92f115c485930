#include "chart/chart_color_scheme.h"

#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"

void SetFrontChartColorScheme(SInt16 scheme)
{
    if (CSkyChart *c = GetFrontChart()) c->colourScheme = UInt16(scheme);
}

void ApplyFrontChartColorScheme()
{
    CSkyChart *c = GetFrontChart();
    if (c == nullptr || c->options == nullptr) return;
    // The pending word: the layers the panels have chosen for the next render.
    c->colourScheme = UInt16(ChartSchemeForLayers(SInt32(OptionWord(*c->options, OPT_LAYERS_PENDING))));
}
