// The mythological figures: outlines and filled areas from the figure strokes.
// Without a figure table both layers draw nothing.
#include <array>

#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/constellation_on_chart.h"
#include "chart/sky_polygons.h"
#include "chart/chartcolors.h"
#include "toolkit/colortable.h"

namespace {

constexpr SInt16 kOutlineColour = kColorSkyFigureOutlines, kAreaColour = kColorSkyFigureAreas,
                 kZodiacColour = kColorZodiacalConstellations;
constexpr SInt32 kPrintConstellations = 0x100;

// Walks the strokes of figure i: f(count, areaWord, points, n). False when
// the figure runs outside the table.
template <typename F>
bool ForEachStroke(const CFigureTable &t, int i, F f)
{
    if (i < 0 || i >= kConstellationCount || t.offsets[size_t(i)] < 0) return true;
    size_t k = size_t(t.offsets[size_t(i)]) * 3;
    const size_t n = t.words.size();
    while (k < n && t.words[k] != 0) {
        if (k + 3 > n) return false;
        const SInt16 count = t.words[k];
        const size_t points = size_t(count < 0 ? -count : count);
        if (k + 3 + 3 * points > n) return false;
        f(count, t.words[k + 1], &t.words[k + 3], points);
        k += 3 + 3 * points;
    }
    return true;
}

Vec16 PointAt(const SInt16 *p, size_t j) { return {p[3 * j], p[3 * j + 1], p[3 * j + 2]}; }

void DrawFigureOutline(CSkyChart &c, const CFigureTable &t, int i)
{
    const int16_t mode = ChartLineMode(c);
    ForEachStroke(t, i, [&](SInt16 count, SInt16, const SInt16 *p, size_t n) {
        if (count <= 0) return;
        for (size_t j = 0; j < n; ++j) ChartDrawToPoint(c, PointAt(p, j), j ? mode : int16_t(LINE_MOVE));
    });
}

void PaintFigureAreas(CSkyChart &c, const CFigureTable &t, int i)
{
    // One outline object for every area of the figure: its storage is kept.
    SkyPolygon poly(c);
    bool open = false;
    Vec16 first{};
    ForEachStroke(t, i, [&](SInt16 count, SInt16 area, const SInt16 *p, size_t n) {
        if (count > 0 && area != 0) {
            if (open) {
                poly.Paint(6);
                poly.Restart();
            }
            open = true;
            if (n) first = PointAt(p, 0);
        }
        if (!open) return;
        for (size_t j = 0; j < n; ++j) poly.Add(PointAt(p, j));
        if (count < 0) poly.Add(first);
    });
    if (open) poly.Paint(6);
}

// The cap round every point of figure i's strokes.
SkyCap FigureCapOf(const CFigureTable &t, int i)
{
    SkyCapBuilder b;
    ForEachStroke(t, i, [&](SInt16, SInt16, const SInt16 *p, size_t n) {
        for (size_t j = 0; j < n; ++j) b.Add(PointAt(p, j));
    });
    ForEachStroke(t, i, [&](SInt16, SInt16, const SInt16 *p, size_t n) {
        for (size_t j = 0; j < n; ++j) b.Widen(PointAt(p, j));
    });
    return b.Cap();
}

// What the figure layers' kept geometry was made from: the view, the
// figures' option word, the selection and the table itself (a copy).
class FigureGeometry {
public:
    // True when the kept geometry is good for this chart and table; otherwise
    // takes them as the new key and the caller makes the geometry again.
    bool Fresh(const CSkyChart &c, UInt32 word, const CFigureTable &t)
    {
        const SkyGeometryView view = SkyGeometryViewOf(c);
        std::array<bool, kConstellationCount> selected{};
        for (int i = 0; i < kConstellationCount; ++i) selected[size_t(i)] = ConstellationSelected(c, i);
        const bool sameTable = t.offsets == table_.offsets && t.words == table_.words;
        if (SkyGeometryKept() && valid_ && sameTable && view == view_ && word == word_ && selected == selected_)
            return true;
        valid_ = SkyGeometryKept();
        view_ = view;
        word_ = word;
        selected_ = selected;
        if (!sameTable) {
            table_ = t;
            for (int i = 0; i < kConstellationCount; ++i) caps_[size_t(i)] = FigureCapOf(t, i);
        }
        return false;
    }
    const SkyCap &Cap(int i) const { return caps_[size_t(i)]; }

private:
    bool valid_ = false;
    SkyGeometryView view_;
    UInt32 word_ = 0;
    std::array<bool, kConstellationCount> selected_{};
    CFigureTable table_;
    std::array<SkyCap, kConstellationCount> caps_{};
};

}  // namespace

void DrawConstellationFigures(CSkyChart &c)
{
    if (!c.options || c.fieldClass < 10) return;
    const UInt32 w = OptionWord(*c.options, OPT_CONST_FIGURES);
    const CFigureTable &t = GetFigureTable();
    if (!(w & 0x4) || t.words.empty()) return;
    ChartBeginLineStyle(c, kOutlineColour, kPrintConstellations, w & 0x40, w & 0x20);
    // The outlines' lines as last drawn, the zodiac's drawn again over them.
    static FigureGeometry key;
    static ChartLineRecord all, zodiac;
    const bool fresh = key.Fresh(c, w, t);
    if (!fresh) {
        all.Clear();
        ChartLineRecording recording(all);
        for (int i = 0; i < kConstellationCount; ++i)
            if (ConstellationSelected(c, i)) DrawFigureOutline(c, t, i);
    }
    all.Draw();
    if (w & 0x10) {
        ChartSetObjectColor(&c, kZodiacColour, kPrintConstellations, 1);
        if (!fresh) {
            zodiac.Clear();
            ChartLineRecording recording(zodiac);
            for (int i = 0; i < kConstellationCount; ++i)
                if (IsZodiacalConstellation(i) && ConstellationSelected(c, i)) DrawFigureOutline(c, t, i);
        }
        zodiac.Draw();
    }
    ChartEndLineStyle(c);
}

void DrawFigureAreasLayer(CSkyChart &c)
{
    if (!c.options || c.fieldClass < 40) return;
    const CFigureTable &t = GetFigureTable();
    const UInt32 w = OptionWord(*c.options, OPT_CONST_FIGURES);
    if (!(w & 0x8) || t.words.empty()) return;
    if (!SetSkyAreaColour(c, kAreaColour, kPrintConstellations)) return;
    ChartPenNormal(c, 0);
    static FigureGeometry key;
    static SkyAreaRecord areas;
    if (!key.Fresh(c, w, t)) {
        areas.Clear();
        SkyAreaRecording recording(areas);
        for (int i = 0; i < kConstellationCount; ++i)
            // A figure wholly behind the sky adds no visible point to its areas.
            if (ConstellationSelected(c, i) && !SkyCapHidden(c, key.Cap(i))) PaintFigureAreas(c, t, i);
    }
    areas.Replay();
}
