// The orbit diagram.
#include "chart/orbit_diagram.h"

#include <cmath>

#include "engine/angles.h"
#include "engine/orbit_paths.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/shapes.h"

namespace {

void ForeScaled(SInt16 entry, double factor)
{
    RGBColor colour;
    GetColorEntry(&colour, entry);
    ScaleColorValue(&colour, factor);
    RGBForeColor(&colour);
}

SInt16 Short(int32_t x) { return SInt16(PinLong(x, -32000, 32000)); }

}  // namespace

void DrawDiagramGrid(const Mat3 &rotation, double scale)
{
    for (int family = 0; family < 2; ++family) {
        for (int k = -10; k <= 10; k += 2) {
            int32_t ph = 0, pv = 0;
            bool previous = false;
            for (int j = 0; j <= 20; ++j) {
                const double along = -10 + j;
                const Vec3 p = family == 0 ? Vec3{double(k), along, 0} : Vec3{along, double(k), 0};
                int32_t h, v;
                double depth;
                const bool ok = ProjectDiagramPoint(rotation, scale, p, h, v, depth);
                if (ok && previous) {
                    ForeScaled(9, DiagramGridShade(depth));
                    DrawLine(Short(ph), Short(pv), Short(h), Short(v));
                }
                previous = ok;
                ph = h, pv = v;
            }
        }
    }
    // The x axis, toward the vernal equinox, with its arrow head.
    int32_t h0, v0, h1, v1, h2, v2;
    double depth;
    if (ProjectDiagramPoint(rotation, scale, {0, 0, 0}, h0, v0, depth) &&
        ProjectDiagramPoint(rotation, scale, {10, 0, 0}, h1, v1, depth) &&
        ProjectDiagramPoint(rotation, scale, {10.4, 0, 0}, h2, v2, depth)) {
        ForeScaled(6, 1.0);
        DrawLine(Short(h0), Short(v0), Short(h1), Short(v1));
        DrawArrow(Short(h1), Short(v1), Short(h2), Short(v2));
    }
}

void DrawOrbitDiagram(const COrbitDiagram &d)
{
    const Mat3 rotation = DiagramViewRotation(d.angle1, d.angle2);
    DrawDiagramGrid(rotation, d.scale);
    double from, to;
    DiagramAnomalyRange(d.e, from, to);
    int32_t sh, sv;
    double depth;
    const bool sun = ProjectDiagramPoint(rotation, d.scale, {0, 0, 0}, sh, sv, depth);
    for (double anomaly = from; anomaly <= to + 1e-9; anomaly += 0.5) {
        const double v = std::fabs(anomaly) < 0.25 ? 0 : anomaly;
        const Vec3 p = DiagramOrbitPoint(d.q, d.e, d.i, d.peri, d.node, v);
        int32_t h, vv;
        if (!ProjectDiagramPoint(rotation, d.scale, p, h, vv, depth)) continue;
        // Above the reference plane in the positive drop-line colour, below in the negative.
        const SInt16 entry = p[2] >= 0 ? 138 : 139;
        const double shade = DiagramOrbitShade(depth);
        ForeScaled(entry, shade);
        PlotSquare2(Short(h), Short(vv));
        if (std::fabs(p[0]) < 15 && std::fabs(p[1]) < 15) {
            int32_t fh, fv;
            double footDepth;
            if (ProjectDiagramPoint(rotation, d.scale, {p[0], p[1], 0}, fh, fv, footDepth) &&
                std::abs(fh - h) + std::abs(fv - vv) > 5)
                DrawLine(Short(h), Short(vv), Short(fh), Short(fv));
        }
        if (v == 0 && sun) {
            ForeScaled(entry, shade * 0.8);
            DrawLine(Short(h), Short(vv), Short(sh), Short(sv));
        }
    }
    Vec3 object;
    int32_t oh, ov;
    if (DiagramObjectPoint(d.q, d.e, d.i, d.peri, d.node, d.meanAnomaly, object) &&
        ProjectDiagramPoint(rotation, d.scale, object, oh, ov, depth)) {
        ForeScaled(15, 1.0);
        FrameCircle(Short(oh), Short(ov), 3);
    }
    const int32_t n = DiagramGlowRings(d.scale);
    for (int32_t k = n; k >= 1; --k) {
        ForeScaled(21, DiagramGlowBrightness(k, n));
        FrameCircle(DIAGRAM_SUN_H, DIAGRAM_SUN_V, SInt16(k));
    }
    ForeScaled(21, 1.0);
    PlotPoint(DIAGRAM_SUN_H, DIAGRAM_SUN_V);
    PenNormal();
}
