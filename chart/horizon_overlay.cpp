// The horizon layer's overlay: the landscape when it hides what lies below
// it, the horizon-frame lines and the cardinal points.
#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/chart_bodies.h"
#include "chart/horizon_landscape.h"
#include "chart/reference_lines.h"

void DrawHorizonOverlay(CSkyChart &c)
{
    // The horizon belongs to an observer on the Earth's surface only.
    if (!c.options || !ChartSiteIsOnSurface(c)) return;
    const uint32_t L = OptionWord(*c.options, OPT_LAYERS);
    const uint32_t lines = OptionWord(*c.options, OPT_REFERENCE_LINES), horizon = OptionWord(*c.options, OPT_HORIZON);
    const bool labels = (L & LAYER_LABELS) && (OptionWord(*c.options, OPT_REFERENCE_POINTS) & 0x1);
    const bool wasJ2000 = c.j2000Active != 0;
    SelectChartCoordinateSet(c, false);
    DrawHorizonLandscapeOverlay(c);
    const bool frame = (L & LAYER_REFERENCE_LINES) && (lines & 0xE);
    if (c.viewCoordinates == COORD_ALTAZIMUTH) {
        if (frame) DrawHorizonFrameLines(c, labels);
        if (horizon & 0x40) DrawHorizonReferenceLine(c);
        if ((labels && (OptionWord(*c.options, OPT_REFERENCE_POINTS) & 0x2)) || (horizon & 0x80)) DrawCardinalPoints(c);
    } else {
        if (frame && c.fieldClass >= 5) DrawHorizonFrameLines(c, labels);
        if (labels && (OptionWord(*c.options, OPT_REFERENCE_POINTS) & 0x2)) DrawCardinalPoints(c);
    }
    SelectChartCoordinateSet(c, wasJ2000);
}
