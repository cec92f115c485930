// The official constellation boundaries (outlines and filled regions), the
// zodiacal band and the circumpolar circle.
#include <cmath>
#include <vector>

#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/constellation_on_chart.h"
#include "chart/coordinate_systems.h"
#include "chart/projections.h"
#include "chart/sky_polygons.h"
#include "engine/observer_site.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"

namespace {

constexpr SInt16 kBoundaryColour = kColorConstellationBoundaries, kAreaColour = kColorConstellationAreas,
                 kZodiacColour = kColorZodiacalRegion, kCircumpolarColour = kColorCircumpolarRegion;
constexpr SInt32 kPrintConstellations = 0x100;
constexpr int kSerpens = 75;

// Whether any of the constellation can be on the chart: its own extent (a
// cap around its points) against the chart's reach for boundaries. Long
// constellations (Hydra, Eridanus) reach far from their centre.
bool ChainInReach(const CSkyChart &c, const CBoundaryChain &chain)
{
    if (c.viewProjection == PROJ_MAP360 || c.viewProjection == PROJ_SINUSOIDAL) return true;
    const double halfChord = std::sqrt(double(c.radii.boundary)) / 32000.0;
    if (halfChord >= 1.0) return true;
    const double reach = 2 * std::asin(halfChord);
    const Vec3 centre = IntVectorToVector(*c.activeCentre);
    const double d = std::acos(std::fmax(-1.0, std::fmin(1.0, VectorDot(centre, chain.centre) / VectorLength(centre))));
    return d <= reach + chain.radius;
}

void DrawBoundaries(CSkyChart &c, bool fill)
{
    if (!c.options || c.fieldClass < 5) return;
    const UInt32 w = OptionWord(*c.options, OPT_CONST_AREA);
    const bool regions = fill && c.fieldClass >= 20;
    if (fill) {
        if (!SetSkyAreaColour(c, kAreaColour, kPrintConstellations)) return;
        PenNormal();
        c.penState = 1;
    } else {
        ChartBeginLineStyle(c, kBoundaryColour, kPrintConstellations, w & 0x8, false);
    }
    // Shared edges are drawn once.
    const std::vector<CBoundaryEdge> &edges = BoundaryEdges();
    ChartLineBatch batch;
    std::vector<bool> drawn(edges.size(), false);
    // Record 88 is the second part of the divided constellation (Serpens'
    // tail): drawn and filled with its first part, or its region is a hole.
    for (int i = 0; i < kConstellationRecords; ++i) {
        const CBoundaryChain *chain = GetBoundaryChain(i);
        const int selection = i == kConstellationRecords - 1 ? kSerpens : i;
        if (!chain || !ConstellationSelected(c, selection) || !ChainInReach(c, *chain)) continue;
        if (regions) {
            SkyPolygon poly(c);
            for (const Vec16 &p : chain->points) poly.Add(p);
            poly.Paint(21);
        } else {
            const int16_t mode = ChartLineMode(c);
            for (int e : chain->edges) {
                if (drawn[size_t(e)]) continue;
                drawn[size_t(e)] = true;
                const std::vector<Vec16> &p = edges[size_t(e)].points;
                ChartDrawChain(c, p.data(), p.size(), mode);
            }
        }
    }
    ChartEndLineStyle(c);
}

// A circle of constant latitude (degrees) of the ecliptic (system 3) or the
// equator (system 1) of the chart's epoch, vertices every 2 degrees.
void DrawLatitudeCircle(CSkyChart &c, int system, double latitude)
{
    const int16_t mode = ChartLineMode(c);
    ChartLineBatch batch;
    for (int lon = 0; lon <= 360; lon += 2) {
        Vec3 d = VectorFromRadians(lon * M_PI / 180, latitude * M_PI / 180);
        FromChartSystem(c, system, d);
        ChartDrawLineDouble(c, d, lon == 0 ? int16_t(LINE_MOVE) : mode);
    }
}

}  // namespace

void DrawConstellationBoundaries(CSkyChart &c) { DrawBoundaries(c, false); }

void DrawConstellationRegionFills(CSkyChart &c) { DrawBoundaries(c, true); }

void DrawZodiacCircumpolarRegions(CSkyChart &c)
{
    if (!c.options) return;
    const UInt32 w = OptionWord(*c.options, OPT_SECOND_BOUNDARIES);
    const bool dashed = (w & 0x100) != 0;
    // Circles of the chart's own epoch.
    const bool wasJ2000 = c.j2000Active != 0;
    SelectChartCoordinateSet(c, false);
    if (w & 0x2) {
        ChartBeginLineStyle(c, kZodiacColour, kPrintConstellations, dashed, true);
        DrawLatitudeCircle(c, COORD_ECLIPTIC, 10);
        DrawLatitudeCircle(c, COORD_ECLIPTIC, -10);
        ChartEndLineStyle(c);
    }
    if (w & 0x8) {
        const double lat = c.viewLatitude * 1e-6;
        const double dec = lat >= 0 ? 90 - lat : -(90 - std::fabs(lat));
        if (std::fabs(dec) <= 89.6) {
            ChartBeginLineStyle(c, kCircumpolarColour, kPrintConstellations, dashed, true);
            DrawLatitudeCircle(c, COORD_EQUATORIAL, dec);
            ChartEndLineStyle(c);
        }
    }
    SelectChartCoordinateSet(c, wasJ2000);
}
