#include "chart/label_commands.h"

#include "engine/orbit_table.h"

namespace {

// Option words of the label kinds.
enum : int {
    kWStarLabels = 120,
    kWConstellationLabels = 272,
    kWLabelWord = 280,
    kWGridWords = 284,  // four words, systems 1..4
    kWAuMesh = 304,
    kWReferenceStyle = 324,
    kWReferenceSet = 328,
    kWReferencePoints = 336,
    kWDatafileLabels = 372,
    kWUserLabels = 384,
    kWMessier = 408,
    kWDeepskyLabels = 456,
    kWLabelCounts = 640,  // six words: planets, moons' bodies, comets, asteroids, satellites, spacecraft
    kWKeptStarLabels = 736,
};


constexpr uint32_t kPlanetLabel = 0x4;
constexpr uint32_t kMoonLabel = 0x40000;
constexpr uint32_t kGridShown = 0x1, kGridLabels = 0x100, kGridEdge = 0x200, kGridInChart = 0x400;
constexpr int kOrbitTypes[4] = {2, 4, 8, 16};

uint32_t Word(const CChartOptions &o, int at) { return OptionWord(o, at); }
void Set(CChartOptions &o, int at, uint32_t bits) { SetOptionWord(o, at, OptionWord(o, at) | bits); }
void Clear(CChartOptions &o, int at, uint32_t bits) { SetOptionWord(o, at, OptionWord(o, at) & ~bits); }
void Put(CChartOptions &o, int at, uint32_t bits, bool on) { on ? Set(o, at, bits) : Clear(o, at, bits); }
bool Has(const CChartOptions &o, int at, uint32_t bits) { return (Word(o, at) & bits) != 0; }

void SetBodyBits(CChartTarget &t, int first, int last, uint32_t bit, bool on)
{
    for (int b = first; b <= last; ++b) {
        const uint32_t w = TargetWord(t, 4 * b);
        SetTargetWord(t, 4 * b, on ? (w | bit) : (w & ~bit));
    }
}

int CountBodyBits(const CChartTarget &t, int first, int last, uint32_t bit)
{
    int n = 0;
    for (int b = first; b <= last; ++b) n += (TargetWord(t, 4 * b) & bit) != 0;
    return n;
}

bool AnyGridLabels(const CChartOptions &o)
{
    for (int g = 0; g < 4; ++g)
        if (Has(o, kWGridWords + 4 * g, kGridLabels)) return true;
    return false;
}

// Toggled with labels showing, switched on when they were all just cleared.
bool Toggle(CChartOptions &o, int at, uint32_t bit, bool toggle)
{
    const bool on = toggle ? !Has(o, at, bit) : true;
    Put(o, at, bit, on);
    return on;
}

}  // namespace

int CountLabelledPlanets(const CChartTarget &t) { return CountBodyBits(t, 0, 10, kPlanetLabel); }
int CountLabelledMoonBodies(const CChartTarget &t) { return CountBodyBits(t, 3, 9, kMoonLabel); }

void ClearAllLabels(CChartOptions &o, CChartTarget &t)
{
    SetBodyBits(t, 0, 10, kPlanetLabel, false);
    SetBodyBits(t, 3, 9, kMoonLabel, false);
    for (int type : kOrbitTypes) SetOrbitFlag4OfType(type, false);
    SetOptionWord(o, kWKeptStarLabels, Word(o, kWStarLabels));
    SetOptionWord(o, kWStarLabels, 0);
    Clear(o, kWConstellationLabels, 0x1);
    for (int g = 0; g < 4; ++g) Clear(o, kWGridWords + 4 * g, kGridLabels);
    Clear(o, kWLabelWord, 0x4);
    Clear(o, kWAuMesh, 0x8);
    Clear(o, kWReferencePoints, 0x1);
    Clear(o, kWReferenceStyle, 0x2 | 0x1000);
    Clear(o, kWReferenceSet, 0x1 | 0x2 | 0x10 | 0x100 | 0x200);
    Clear(o, kWMessier, 0x10 | 0x20);
    Clear(o, kWDeepskyLabels, 0x1 | 0x2 | 0x8 | 0x100 | 0x200);
    SetOptionWord(o, kWUserLabels, 0);
}

void UpdateLabelCounts(CChartOptions &o, const CChartTarget &t)
{
    SetOptionWord(o, kWLabelCounts, uint32_t(CountLabelledPlanets(t)));
    SetOptionWord(o, kWLabelCounts + 4, uint32_t(CountLabelledMoonBodies(t)));
    for (int i = 0; i < 4; ++i)
        SetOptionWord(o, kWLabelCounts + 8 + 4 * i, uint32_t(CountOrbitsWithFlag4(kOrbitTypes[i])));
    if (Word(o, kWStarLabels) != 0) Set(o, kWStarLabels, 0x1);
    if (AnyGridLabels(o)) Set(o, kWLabelWord, 0x4);
}

bool SetGridNumberLabels(CChartOptions &o, bool on)
{
    bool placed = false;
    for (int g = 0; g < 4; ++g) {
        const int at = kWGridWords + 4 * g;
        if (!Has(o, at, kGridShown)) continue;
        if (!on) {
            Clear(o, at, kGridLabels);
            continue;
        }
        Set(o, at, kGridLabels);
        // Equatorial and ecliptic grids read best at the edge, the others in the chart.
        if (!Has(o, at, kGridEdge | kGridInChart)) Set(o, at, (g == 0 || g == 2) ? kGridEdge : kGridInChart);
        placed = placed || Has(o, at, kGridEdge | kGridInChart);
    }
    Put(o, kWLabelWord, 0x4, on && AnyGridLabels(o));
    if (placed) Set(o, OPT_LAYERS, LAYER_GRIDS);
    return on && AnyGridLabels(o);
}

uint32_t ApplyLabelsMenuItem(CChartOptions &o, CChartTarget &t, int16_t item)
{
    if (item < kLabelsPlanets || item > kLabelsClearAll || item == 13 || item == 16 || item == kLabelsSetFonts)
        return 0;
    if (item == kLabelsClearAll) {
        ClearAllLabels(o, t);
        Clear(o, OPT_LAYERS, LAYER_LABELS);
        return kPanelButtonLabels;
    }
    const bool L = Has(o, OPT_LAYERS, LAYER_LABELS);
    // With the labels layer off, the chosen kind becomes the only one shown.
    if (!L) ClearAllLabels(o, t);
    uint32_t buttons = kPanelButtonLabels;
    bool on = false;
    switch (item) {
    case kLabelsPlanets:
    case kLabelsMoons: {
        const bool planets = item == kLabelsPlanets;
        const int first = planets ? 0 : 3, last = planets ? 10 : 9;
        const uint32_t bit = planets ? kPlanetLabel : kMoonLabel;
        on = !(L && CountBodyBits(t, first, last, bit) > 0);
        SetBodyBits(t, first, last, bit, on);
        if (on) Set(o, OPT_LAYERS, LAYER_PLANETS);
        buttons |= kPanelButtonPlanets;
        break;
    }
    case kLabelsComets:
    case kLabelsAsteroids:
    case kLabelsSatellites:
    case kLabelsSpacecraft: {
        const int type = kOrbitTypes[item - kLabelsComets];
        on = !(L && CountOrbitsWithFlag4(type) > 0);
        SetOrbitFlag4OfType(type, on);
        if (on) Set(o, OPT_LAYERS, LAYER_ORBIT_OBJECTS);
        buttons |= kPanelButtonOrbits;
        break;
    }
    case kLabelsStarNames: {
        const uint32_t w = Word(o, kWStarLabels);
        if (L && (w & ~1u) != 0) {
            SetOptionWord(o, kWKeptStarLabels, w);
            SetOptionWord(o, kWStarLabels, 0);
        } else {
            const uint32_t kept = Word(o, kWKeptStarLabels);
            SetOptionWord(o, kWStarLabels, ((kept & ~1u) != 0 ? kept : 0x2) | 0x1);
            on = true;
            Set(o, OPT_LAYERS, LAYER_STARS);
        }
        buttons |= kPanelButtonStars;
        break;
    }
    case kLabelsConstellations: on = Toggle(o, kWConstellationLabels, 0x1, L); break;
    case kLabelsMessier:
        on = Toggle(o, kWMessier, 0x10, L && Has(o, OPT_LAYERS, LAYER_MESSIER));
        if (on) {
            Set(o, OPT_LAYERS, LAYER_MESSIER);
            Set(o, kWMessier, 0x20 | 0x40 | 0x1);
        }
        buttons |= kPanelButtonMessier;
        break;
    case kLabelsFamousNebulae:
    case kLabelsClusters:
    case kLabelsGalaxies: {
        const uint32_t bit = item == kLabelsFamousNebulae ? 0x2 : (item == kLabelsClusters ? 0x100 : 0x200);
        on = Toggle(o, kWDeepskyLabels, bit, L && Has(o, OPT_LAYERS, LAYER_DEEP_SKY));
        if (on) {
            Set(o, kWDeepskyLabels, 0x1);
            Set(o, OPT_LAYERS, LAYER_DEEP_SKY);
            Set(o, kWMessier, 0x40);
        }
        buttons |= kPanelButtonDeepSky;
        break;
    }
    case kLabelsGridNumbers: {
        const bool showing = Has(o, kWLabelWord, 0x4) && Has(o, OPT_LAYERS, LAYER_GRIDS);
        on = SetGridNumberLabels(o, !L || !showing);
        buttons |= kPanelButtonGrids;
        break;
    }
    case kLabelsReferencePoints: on = Toggle(o, kWReferencePoints, 0x1, true); break;
    default: return 0;
    }
    if (on) Set(o, OPT_LAYERS, LAYER_LABELS);
    return buttons;
}

std::array<bool, kLabelsMenuItems + 1> LabelsMenuChecks(const CChartOptions &o)
{
    std::array<bool, kLabelsMenuItems + 1> c{};
    if (!Has(o, OPT_LAYERS, LAYER_LABELS)) return c;
    for (int i = 0; i < 6; ++i) {
        const uint32_t layer = i < 2 ? LAYER_PLANETS : LAYER_ORBIT_OBJECTS;
        c[size_t(1 + i)] = Word(o, kWLabelCounts + 4 * i) != 0 && Has(o, OPT_LAYERS, layer);
    }
    c[kLabelsStarNames] = Has(o, kWStarLabels, 0x1) && Has(o, OPT_LAYERS, LAYER_STARS);
    c[kLabelsConstellations] = Has(o, kWConstellationLabels, 0x1);
    c[kLabelsMessier] = Has(o, kWMessier, 0x10) && Has(o, OPT_LAYERS, LAYER_MESSIER);
    const bool deep = Has(o, OPT_LAYERS, LAYER_DEEP_SKY);
    c[kLabelsFamousNebulae] = deep && Has(o, kWDeepskyLabels, 0x2);
    c[kLabelsClusters] = deep && Has(o, kWDeepskyLabels, 0x100);
    c[kLabelsGalaxies] = deep && Has(o, kWDeepskyLabels, 0x200);
    c[kLabelsGridNumbers] = Has(o, kWLabelWord, 0x4) && Has(o, OPT_LAYERS, LAYER_GRIDS);
    c[kLabelsReferencePoints] = Has(o, kWReferencePoints, 0x1);
    return c;
}

namespace {

// Star label bits of kinds 10..16 and 18.
constexpr uint32_t kStarKindBits[9] = {0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x1000, 0, 0x100};
uint32_t DeepSkyKindBit(int kind) { return kind == 19 ? 0x2 : (kind == 21 ? 0x100 : (kind == 22 ? 0x200 : 0)); }

}  // namespace

CLabelBoxes LoadLabelBoxes(const CChartOptions &o, const CChartTarget &t)
{
    CLabelBoxes b{};
    if (!Has(o, OPT_LAYERS, LAYER_LABELS)) return b;
    const bool planets = Has(o, OPT_LAYERS, LAYER_PLANETS), orbits = Has(o, OPT_LAYERS, LAYER_ORBIT_OBJECTS);
    const bool stars = Has(o, OPT_LAYERS, LAYER_STARS), deep = Has(o, OPT_LAYERS, LAYER_DEEP_SKY);
    b[1] = planets && CountLabelledPlanets(t) > 0;
    b[2] = planets && CountLabelledMoonBodies(t) > 0;
    for (int k = 3; k <= 5; ++k) b[size_t(k)] = orbits && CountOrbitsWithFlag4(kOrbitTypes[k - 3]) > 0;
    b[6] = Has(o, OPT_LAYERS, LAYER_GRIDS) && AnyGridLabels(o);
    b[7] = Has(o, kWAuMesh, 0x8);
    b[8] = Has(o, kWReferencePoints, 0x1);
    b[9] = Has(o, kWConstellationLabels, 0x1);
    for (int k = 10; k <= 18; ++k)
        if (k != 17) b[size_t(k)] = stars && Has(o, kWStarLabels, kStarKindBits[k - 10]);
    for (int k : {19, 21, 22}) b[size_t(k)] = deep && Has(o, kWDeepskyLabels, DeepSkyKindBit(k));
    b[20] = Has(o, kWMessier, 0x10);
    b[23] = Has(o, kWUserLabels, 0x1);
    b[24] = Has(o, kWDatafileLabels, 0x1);
    return b;
}

uint32_t ApplyLabelBoxes(CChartOptions &o, CChartTarget &t, const CLabelBoxes &b, const CChartOptions &opened,
                         uint32_t density)
{
    uint32_t buttons = kPanelButtonLabels;
    SetOptionWord(o, OPT_LAYERS, Word(opened, OPT_LAYERS));
    // Planets and moons: only a change of state rewrites the body words.
    const int planets = CountLabelledPlanets(t), moons = CountLabelledMoonBodies(t);
    if (b[1] && planets == 0) {
        SetBodyBits(t, 0, 10, kPlanetLabel, true);
        Set(o, OPT_LAYERS, LAYER_PLANETS);
    } else if (!b[1] && planets > 0) {
        SetBodyBits(t, 0, 10, kPlanetLabel, false);
    }
    if (b[2] && moons == 0) {
        SetBodyBits(t, 3, 9, kMoonLabel | 0x10000, true);
        Set(o, OPT_LAYERS, LAYER_PLANETS);
    } else if (!b[2] && moons > 0) {
        SetBodyBits(t, 3, 9, kMoonLabel, false);
    }
    for (int k = 3; k <= 5; ++k) {
        SetOrbitFlag4OfType(kOrbitTypes[k - 3], b[size_t(k)]);
        if (b[size_t(k)]) Set(o, OPT_LAYERS, LAYER_ORBIT_OBJECTS);
    }
    Put(o, kWConstellationLabels, 0x1, b[9]);

    uint32_t starWord = 0;
    for (int k = 10; k <= 18; ++k)
        if (k != 17 && b[size_t(k)]) starWord |= kStarKindBits[k - 10];
    const bool starsBefore = Has(opened, kWStarLabels, 0x1);
    // Bits of the word the dialog has no box for stay as they were.
    uint32_t keep = Word(o, kWStarLabels) & ~(0x1u | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x1000 | 0x100);
    if (starWord) starWord |= 0x1;
    SetOptionWord(o, kWStarLabels, keep | starWord);
    if (starWord && !starsBefore) Set(o, OPT_LAYERS, LAYER_STARS);

    SetGridNumberLabels(o, b[6]);
    if (Has(o, kWLabelWord, 0x4) && !Has(opened, kWLabelWord, 0x4)) Set(o, OPT_LAYERS, LAYER_GRIDS);
    Put(o, kWAuMesh, 0x8, b[7]);
    Put(o, kWReferencePoints, 0x1, b[8]);
    if (b[8] && !Has(opened, kWReferencePoints, 0x1)) Set(o, OPT_LAYERS, LAYER_REFERENCE_LINES);
    Put(o, kWMessier, 0x10, b[20]);
    if (b[20] && !Has(opened, kWMessier, 0x10)) Set(o, OPT_LAYERS, LAYER_MESSIER);
    uint32_t deepWord = 0;
    for (int k : {19, 21, 22})
        if (b[size_t(k)]) deepWord |= DeepSkyKindBit(k);
    Clear(o, kWDeepskyLabels, 0x1 | 0x2 | 0x100 | 0x200);
    if (deepWord) {
        Set(o, kWDeepskyLabels, deepWord | 0x1);
        if (!Has(opened, kWDeepskyLabels, 0x1)) Set(o, OPT_LAYERS, LAYER_DEEP_SKY);
    }
    Put(o, kWUserLabels, 0x1, b[23]);
    Put(o, kWDatafileLabels, 0x1, b[24]);
    SetOptionWord(o, OPT_LABEL_DENSITY, density);
    // A box turned on shows its labels: the labels layer comes on with it.
    for (int k = 1; k <= 24; ++k)
        if (b[size_t(k)]) Set(o, OPT_LAYERS, LAYER_LABELS);
    UpdateLabelCounts(o, t);
    buttons |= kPanelButtonPlanets | kPanelButtonOrbits | kPanelButtonStars | kPanelButtonGrids | kPanelButtonMessier |
               kPanelButtonDeepSky;
    return buttons;
}
