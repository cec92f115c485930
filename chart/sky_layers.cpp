// The table of sky layers and its two walks, the render's and identify's.
#include "chart/sky_layers.h"

#include <array>

#include "catalog/guide_star_catalog.h"
#include "chart/layers/deep_sky_layer.h"
#include "chart/layers/gsc_layer.h"
#include "chart/layers/hipparcos_stars.h"
#include "chart/layers/messier_layer.h"
#include "chart/layers/sao_stars.h"
#include "chart/layers/tycho_layers.h"
#include "chart/layers/user_data_layer.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_interaction.h"
#include "chart/chart_layers.h"
#include "chart/identify.h"
#include "chart/orbit_objects.h"
#include "chart/planet_globes.h"
#include "chart/projections.h"
#include "chart/user_labels.h"
#include "engine/observer_site.h"
#include "toolbox/osutils.h"

namespace {

// Holds the chart's layers as table rows and walks them in two orders, one for drawing and one for
// finding objects near a point. DrawSkyLayerPass goes through the table once for the draws of a
// pass and again for its labels, selecting each row's coordinate set just before calling it.
// ListSkyLayerObjects follows kPickOrder, sorted at compile time, and turns the click vector to
// J2000 once on the way. Both read the layer bits from the options and share RowShown, so an
// object row that is switched off is neither drawn nor listed. Without options every word reads as
// 0, which turns off the rows that need a bit.
uint32_t Word(const CSkyChart &c, int offset) { return c.options ? OptionWord(*c.options, offset) : 0; }

bool OnSurface(const CSkyChart &c) { return c.site && SiteIsOnSurface(*c.site); }

// The target record holds one 32-bit word per body, hence the factor 4; the rows below use body 0
// for the Sun and 10 for the Moon.
bool BodyShown(const CSkyChart &c, int body) { return c.target && (TargetWord(*c.target, 4 * body) & 0x1); }

// The body's place on the chart, with the selected coordinate set's matrices.
bool BodyOnChart(const CSkyChart &c, int body, SInt32 &h, SInt32 &v)
{
    SInt32 ra, dec;
    // A body without a position counts as not on the chart, and h and v are then left unset, so
    // callers must test the result first.
    if (!ChartBodyRaDec(c, body, ra, dec)) return false;
    return ProjectDirection(c, VectorFromMicro(ra, dec), h, v) != 0;
}

// The natural sky's glows on a wide screen chart whose horizon is not hidden.
bool NaturalGlows(const CSkyChart &c)
{
    // fieldClass is in tenths of a degree, so the field must be wider than 2 degrees. The horizon
    // glow's row raises this to 4.
    return c.naturalSkyActive && c.fieldClass > 20 && c.outputKind == 1 && !(Word(c, OPT_HORIZON) & 0x2);
}

using P = SkyLayerPass;

// Within a pass, a row's place decides what covers what, so moving a row changes the picture. Each
// `bits` value is an any-of test; a row that needs a second bit as well has to check it in
// `shown`.
constexpr std::array kSkyLayers = {
    // ---- under everything ----------------------------------------------------
    CSkyLayer{
        .name = "horizon glow",
        .pass = P::Background,
        .shown = [](const CSkyChart &c,
                    uint32_t) { return NaturalGlows(c) && (Word(c, OPT_NATURAL_SKY) & 0x10) && c.fieldClass > 40; },
        .draw = DrawHorizonGlow},
    CSkyLayer{.name = "Sun glow",
              .pass = P::Background,
              .bits = LAYER_PLANETS,
              .shown = [](const CSkyChart &c,
                          uint32_t) { return NaturalGlows(c) && BodyShown(c, 0) && (Word(c, OPT_NATURAL_SKY) & 0x2); },
              .draw =
                  [](CSkyChart &c) {
                      // The row leaves j2000 false, so the body is projected with the chart-epoch
                      // matrices that the walk selected just before this call.
                      SInt32 h, v;
                      if (BodyOnChart(c, 0, h, v)) DrawSunGlow(c, h, v);
                  }},
    CSkyLayer{.name = "constellation areas",
              .pass = P::Background,
              .bits = LAYER_CONST_BOUNDARIES,
              .shown = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_CONST_AREA) & 0x4) != 0; },
              .j2000 = true,
              .draw = DrawConstellationRegionFills},
    CSkyLayer{.name = "Milky Way band",
              .pass = P::Background,
              .bits = LAYER_MILKY_WAY,
              .j2000 = true,
              .draw = DrawMilkyWayRegion},
    CSkyLayer{.name = "Moon glow",
              .pass = P::Background,
              .bits = LAYER_PLANETS,
              .shown =
                  [](const CSkyChart &c, uint32_t) {
                      // Unlike the Sun's glow, this does not ask for naturalSkyActive or a minimum
                      // field, but the observer must be on the surface.
                      return OnSurface(c) && c.outputKind == 1 && (Word(c, OPT_NATURAL_SKY) & 0x8) && BodyShown(c, 10);
                  },
              .draw =
                  [](CSkyChart &c) {
                      SInt32 h, v;
                      if (!BodyOnChart(c, 10, h, v)) return;
                      SInt32 r = RoundToLong(BodyApparentRadiusPixels(c, 10, 1.0));
                      // A Moon smaller than 5 pixels still gets a glow of that base size.
                      if (r < 5) r = 5;
                      // From a radius of 256 pixels up, the Moon gets no glow at all.
                      if (r < 256) DrawMoonGlow(c, h, v, r);
                  }},
    CSkyLayer{.name = "constellation figure areas",
              .pass = P::Background,
              .bits = LAYER_CONST_FIGURES,
              .j2000 = true,
              .draw = DrawFigureAreasLayer},

    // ---- the layers proper ---------------------------------------------------------
    CSkyLayer{.name = "Messier pictures",
              .pass = P::Sky,
              .bits = LAYER_MESSIER,
              .shown = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_MESSIER) & 0x2) != 0; },
              .j2000 = true,
              .draw = DrawMessierImages},
    CSkyLayer{.name = "Milky Way", .pass = P::Sky, .bits = LAYER_MILKY_WAY, .j2000 = true, .draw = DrawMilkyWayOutline},
    CSkyLayer{.name = "constellation boundaries",
              .pass = P::Sky,
              .bits = LAYER_CONST_BOUNDARIES,
              .shown = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_CONST_AREA) & 0x2) != 0; },
              .j2000 = true,
              .draw = DrawConstellationBoundaries},
    CSkyLayer{.name = "zodiacal and circumpolar regions",
              .pass = P::Sky,
              .bits = LAYER_CONST_BOUNDARIES,
              .shown = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_SECOND_BOUNDARIES) & 0x1) != 0; },
              .j2000 = true,
              .draw = DrawZodiacCircumpolarRegions},
    CSkyLayer{.name = "user labels",
              .pass = P::Sky,
              .bits = LAYER_LABELS,
              .shown = [](const CSkyChart &c, uint32_t) { return Word(c, OPT_USER_LABELS) != 0; },
              .j2000 = true,
              .draw = DrawUserLabels},
    CSkyLayer{.name = "coordinate grids",
              .pass = P::Sky,
              .bits = LAYER_GRIDS,
              .draw = [](CSkyChart &c) { DrawChartGrids(c, 0); }},
    CSkyLayer{.name = "reference lines", .pass = P::Sky, .bits = LAYER_REFERENCE_LINES, .draw = DrawReferenceLines},
    CSkyLayer{.name = "AU mesh",
              .pass = P::Sky,
              .bits = LAYER_GRIDS,
              .shown = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_AU_MESH) & 0x1) != 0; },
              .draw = DrawAUMesh},
    // Drawn and listed only without the deep-sky layer, which holds them;
    // their numbers are drawn with either.
    CSkyLayer{.name = "Messier objects",
              .pass = P::Sky,
              .bits = LAYER_MESSIER,
              .shown = [](const CSkyChart &, uint32_t layers) { return !(layers & LAYER_DEEP_SKY); },
              .j2000 = true,
              .draw = DrawMessierOnlyLayer,
              .labelled = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_MESSIER) & 0x10) != 0; },
              .labels = DrawMessierLabels,
              .pickOrder = 6,
              .list = [](CSkyChart &c, bool) { ListMessierNear(c); }},
    CSkyLayer{.name = "deep sky",
              .pass = P::Sky,
              .bits = LAYER_DEEP_SKY,
              .j2000 = true,
              .draw = [](CSkyChart &c) { DrawDeepSkyLayer(c, c.deepSkyLimit); },
              .labelled = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_DEEPSKY_LABELS) & 0x1) != 0; },
              .labels = DrawDeepSkyLabels,
              .pickOrder = 6,
              .list =
                  [](CSkyChart &c, bool) {
                      // Listing uses the same limit as drawing, so identify and the picture go by
                      // one magnitude setting. The Messier row shares this pick order, but its
                      // `shown` refuses whenever the deep-sky bit is set, so the two never list
                      // together.
                      ListDeepSkyObjects(c, c.deepSkyLimit);
                      ListDeepSkyExtObjects(c, c.deepSkyLimit);
                  }},
    CSkyLayer{.name = "constellation figures",
              .pass = P::Sky,
              .bits = LAYER_CONST_FIGURES,
              .j2000 = true,
              .draw = DrawConstellationFigures},
    CSkyLayer{.name = "constellation lines",
              .pass = P::Sky,
              .bits = LAYER_CONST_LINES,
              .j2000 = true,
              .draw = DrawConstellationLines},
    // A click names the constellation it falls in after every object within
    // the click radius.
    CSkyLayer{.name = "constellation names",
              .pass = P::Sky,
              .j2000 = true,
              .labelled = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_CONST_LABELS) & 0x1) != 0; },
              .labels = DrawConstellationLabels,
              .pickOrder = 7,
              .list =
                  [](CSkyChart &c, bool click) {
                      // The row has neither bits nor `shown`, so a click names the constellation
                      // even when the names are not drawn.
                      if (!click) return;
                      // The row is a J2000 one, so the click vector has already been turned when
                      // it is looked up here.
                      const int k = ConstellationOfVector(c.clickVector);
                      // Entering it at the full click radius places it behind closer objects, and
                      // the last pick order places it behind those at an equal distance. A
                      // negative k means no constellation was found.
                      if (k >= 0) InsertNearCandidate(IDENTIFY_CLICK_RADIUS, 60, 0, k);
                  }},
    // The star catalogues, faintest first so that the brighter stars cover
    // them; identify offers them brightest first.
    CSkyLayer{.name = "Guide Star Catalog",
              .pass = P::Sky,
              .bits = LAYER_STARS,
              .shown = [](const CSkyChart &, uint32_t layers) { return (layers & LAYER_GSC) && GSCAvailable(); },
              .j2000 = true,
              .draw = [](CSkyChart &c) { DrawGscLayer(c, c.starLimit); },
              .pickOrder = 4,
              .list = [](CSkyChart &c, bool) { ListGscStarsNear(c, c.starLimit); }},
    CSkyLayer{.name = "Tycho stars",
              .pass = P::Sky,
              .bits = LAYER_STARS,
              .j2000 = true,
              .draw =
                  [](CSkyChart &c) {
                      // Both catalogues are drawn in this one row, so the second lies over the
                      // first where their stars coincide.
                      PlotWS6Stars(c, c.starLimit);
                      PlotWTS2Stars(c, c.starLimit);
                  },
              .pickOrder = 3,
              .list =
                  [](CSkyChart &c, bool) {
                      FindWS6StarNear(c, c.starLimit);
                      FindWTS2StarNear(c, c.starLimit);
                  }},
    CSkyLayer{.name = "SAO stars",
              .pass = P::Sky,
              .bits = LAYER_STARS,
              .j2000 = true,
              .draw = [](CSkyChart &c) { PlotWS2Stars(c, c.starLimit); },
              .pickOrder = 2,
              .list = [](CSkyChart &c, bool) { FindWS2StarNear(c, c.starLimit); }},
    CSkyLayer{.name = "Hipparcos stars",
              .pass = P::Sky,
              .bits = LAYER_STARS,
              .j2000 = true,
              .draw = [](CSkyChart &c) { DrawHippStars(c, c.starLimit); },
              .labelled = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_STAR_LABELS) & 0x1) != 0; },
              .labels = [](CSkyChart &c) { DrawStarLabels(c, c.starLimit); },
              .pickOrder = 1,
              .list =
                  [](CSkyChart &c, bool) {
                      // The lowest pick order among the J2000 rows puts these stars ahead of the
                      // other catalogues when distances are equal.
                      ListBrightStarsNear(c, c.starLimit);
                      ListFaintStarsNear(c, c.starLimit);
                  }},
    CSkyLayer{.name = "variable stars",
              .pass = P::Sky,
              .bits = LAYER_VARIABLES,
              .shown = [](const CSkyChart &, uint32_t layers) { return (layers & LAYER_STARS) != 0; },
              .j2000 = true,
              .draw = [](CSkyChart &c) { PlotVariableStars(c, c.starLimit); }},
    CSkyLayer{.name = "double stars",
              .pass = P::Sky,
              .bits = LAYER_DOUBLES,
              .shown = [](const CSkyChart &, uint32_t layers) { return (layers & LAYER_STARS) != 0; },
              .j2000 = true,
              .draw = [](CSkyChart &c) { DrawDoubleStars(c, c.starLimit); }},
    CSkyLayer{.name = "observing list",
              .pass = P::Sky,
              .shown = [](const CSkyChart &c, uint32_t) { return Word(c, OPT_OBSERVING_LIST) != 0; },
              .j2000 = true,
              .draw = [](CSkyChart &c) { DrawObservingListSymbols(c, c.starLimit); }},
    CSkyLayer{.name = "user data",
              .pass = P::Sky,
              .shown = [](const CSkyChart &c, uint32_t) { return Word(c, OPT_USER_DATA) != 0; },
              .j2000 = true,
              .draw = DrawUserDataObjects,
              .pickOrder = 5,
              .list = [](CSkyChart &c, bool) { ListUserDataObjects(c); }},
    CSkyLayer{.name = "picture frames",
              .pass = P::Sky,
              .shown = [](const CSkyChart &c, uint32_t) { return Word(c, OPT_PICTURE_FRAMES) != 0; },
              .j2000 = true,
              .draw = DrawPictureFrames},
    CSkyLayer{.name = "reference points",
              .pass = P::Sky,
              .j2000 = true,
              .labelled = [](const CSkyChart &c, uint32_t) { return (Word(c, OPT_REFERENCE_POINTS) & 0x1) != 0; },
              .labels = [](CSkyChart &c) { DrawReferencePoints(c, 0); }},

    // ---- over the layers -----------------------------------------------------------
    CSkyLayer{.name = "trails",
              .pass = P::Overlay,
              .shown = [](const CSkyChart &c, uint32_t) { return c.solarSystem != nullptr; },
              .draw =
                  [](CSkyChart &c) {
                      // Drop lines go first so that the trails lie over them.
                      DrawTrailDropLinesAll(c);
                      DrawTrails(c);
                  }},
    CSkyLayer{.name = "coordinate grids over the trails",
              .pass = P::Overlay,
              .bits = LAYER_GRIDS,
              .shown = [](const CSkyChart &c, uint32_t) { return OnSurface(c); },
              .draw = [](CSkyChart &c) { DrawChartGrids(c, 1); }},
    CSkyLayer{
        .name = "reference points over the trails",
        .pass = P::Overlay,
        .bits = LAYER_LABELS,
        .shown = [](const CSkyChart &c, uint32_t) { return OnSurface(c) && (Word(c, OPT_REFERENCE_POINTS) & 0x1); },
        .draw = [](CSkyChart &c) { DrawReferencePoints(c, 1); }},
    // Planets and moons (bit 0x1) and orbit objects (0x2) share their paths
    // and their drawing; each is listed by its own bit.
    CSkyLayer{.name = "solar system",
              .pass = P::Overlay,
              .bits = LAYER_PLANETS | LAYER_ORBIT_OBJECTS,
              .shown = [](const CSkyChart &c, uint32_t) { return c.solarSystem != nullptr; },
              .draw =
                  [](CSkyChart &c) {
                      // Paths are drawn before the bodies, so a planet covers its own orbit line.
                      DrawPlanetOrbitPaths(c);
                      DrawOrbitPaths(c);
                      DrawPlanets(c);
                  },
              .pickOrder = 0,
              .list =
                  [](CSkyChart &c, bool click) {
                      // The row is shown when either bit is set, so the lister has to test each
                      // one itself. With orbit objects alone switched on, no planets or moons are
                      // offered.
                      const uint32_t layers = Word(c, OPT_LAYERS);
                      if (layers & LAYER_PLANETS) {
                          ChartListBodiesNear(c);
                          ListMoonsNearPoint(c);
                      }
                      if (layers & LAYER_ORBIT_OBJECTS) {
                          ListOrbitObjectsOnScreen(c);
                          // Group members are named for a click and left out of other searches.
                          if (click) ListGroupMembersNearPoint(c);
                      }
                  }},
};

constexpr size_t kRows = kSkyLayers.size();

// The rows with a lister in identify's order: the chart's epoch before
// J2000, then by pick order, then in table order.
constexpr auto kPickOrder = [] {
    // An insertion sort run by the compiler over the rows that have a lister. With the present
    // table it gives the solar system, Hipparcos, SAO, Tycho, the Guide Star Catalog, user data,
    // Messier, deep sky and constellation names.
    std::array<uint8_t, kRows> order{};
    size_t n = 0;
    auto before = [](const CSkyLayer &a, const CSkyLayer &b) {
        // The coordinate set outranks pickOrder, so the walk needs a single change of set. A J2000
        // row with pick order 0 would still follow every chart-epoch row.
        return a.j2000 != b.j2000 ? !a.j2000 : a.pickOrder < b.pickOrder;
    };
    for (size_t i = 0; i < kRows; ++i) {
        if (!kSkyLayers[i].list) continue;
        size_t at = n++;
        // The comparison is strict, so rows of equal rank keep their table order: Messier objects
        // stay before deep sky at 6.
        while (at > 0 && before(kSkyLayers[i], kSkyLayers[order[at - 1]])) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = uint8_t(i);
    }
    // The unused tail is filled with kRows as an end mark. Left at zero, it would name row 0,
    // which has no lister, and the walk would call a null pointer.
    for (size_t i = n; i < kRows; ++i) order[i] = uint8_t(kRows);
    return order;
}();

// The bound covers the end mark kRows as well as the indices, since both are stored in the same
// bytes.
static_assert(kRows < 255, "row indices are bytes");

// The table reads in the order of the render: a row's pass is never earlier
// than the pass of the row above it.
constexpr bool PassesInRenderOrder()
{
    // This compares the enumerators' values, so SkyLayerPass must declare its passes in render
    // order. A row put in the wrong section stops the build.
    for (size_t i = 1; i < kRows; ++i)
        if (kSkyLayers[i].pass < kSkyLayers[i - 1].pass) return false;
    return true;
}
static_assert(PassesInRenderOrder(), "rows are listed in the order of the render");

// One matching bit is enough: the solar system row passes with planets or orbit objects alone. A
// row with bits 0 passes for any layers.
bool RowBits(const CSkyLayer &row, uint32_t layers) { return !row.bits || (layers & row.bits); }

// Whether a row's bits and `shown` let it draw and list.
bool RowShown(const CSkyLayer &row, const CSkyChart &c, uint32_t layers)
{
    // The bits are tested first, so `shown` runs only for a row whose layer is on. It must cope
    // with a missing target or site, as the helpers above do.
    return RowBits(row, layers) && (!row.shown || row.shown(c, layers));
}

}  // namespace

void DrawSkyLayerPass(CSkyChart &c, SkyLayerPass pass)
{
    const uint32_t layers = Word(c, OPT_LAYERS);
    for (const CSkyLayer &row : kSkyLayers) {
        // `shown` is asked before the coordinate set is selected, so it must not depend on the
        // active matrices.
        if (row.pass != pass || !row.draw || !RowShown(row, c, layers)) continue;
        // Selected anew for each row, because neighbouring rows can differ and a draw projects
        // with whatever set is active. The last row's set stays selected on return.
        SelectChartCoordinateSet(c, row.j2000);
        row.draw(c);
    }
    // This gates the `labels` functions only. Rows that write text in their `draw`, such as the
    // user labels, carry the labels bit in `bits` instead.
    if (!(layers & LAYER_LABELS)) return;
    // A second walk, so that no object drawn later in the pass can cover a label.
    for (const CSkyLayer &row : kSkyLayers) {
        // RowBits instead of RowShown: the Messier numbers must appear with the deep-sky layer on,
        // when that row's `shown` is false.
        if (row.pass != pass || !row.labels || !RowBits(row, layers)) continue;
        if (row.labelled && !row.labelled(c, layers)) continue;
        SelectChartCoordinateSet(c, row.j2000);
        row.labels(c);
    }
}

void ListSkyLayerObjects(CSkyChart &c, bool click)
{
    const uint32_t layers = Word(c, OPT_LAYERS);
    ClearIdentifyCandidates();
    // The click vector arrives in the chart's epoch, so the matching set is selected before the
    // first lister runs.
    SelectChartCoordinateSet(c, false);
    bool inJ2000 = false;
    auto turnToJ2000 = [&] {
        // Turns the stored vector in place, so a second call would precess it twice; inJ2000
        // guards against that.
        c.clickVector = UnprecessVectorInt(c, c.clickVector);
        SelectChartCoordinateSet(c, true);
        inJ2000 = true;
    };
    for (uint8_t i : kPickOrder) {
        // The first end mark closes the list, as nothing but end marks follows it.
        if (i >= kRows) break;
        const CSkyLayer &row = kSkyLayers[i];
        // Done even if this row turns out to be hidden, so the vector's state does not depend on
        // which layers are on.
        if (row.j2000 && !inJ2000) turnToJ2000();
        // `list` needs no null test, since kPickOrder holds only rows that have one.
        if (RowShown(row, c, layers)) row.list(c, click);
    }
    // Callers get the vector and the coordinate set in J2000 even if the table had no J2000 row
    // with a lister.
    if (!inJ2000) turnToJ2000();
}
