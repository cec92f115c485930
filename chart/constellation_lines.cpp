// The constellation stick figures, their names, and the flashes that show a
// located constellation or asterism.
#include <cstring>

#include "catalog/hipparcos.h"
#include "catalog/hr_index.h"
#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/constellation_on_chart.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/projections.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"
#include "chart/chartcolors.h"
#include "toolkit/colortable.h"
#include "toolkit/eventwaits.h"
#include "toolkit/shapes.h"

namespace {

constexpr SInt16 kLineColour = kColorConstellationLines, kZodiacColour = kColorZodiacalConstellations,
                 kLabelColour = kColorConstellationNames;
// Kind masks for the print rules: the bits of the print options that let these objects keep their
// colours on paper.
constexpr SInt32 kPrintConstellations = 0x100, kPrintLabels = 0x80;

// Bits of the OPT_CONST_LINES word; the next set belongs to OPT_CONST_LABELS. The values overlap
// (0x4 is kExtended in one and kMeaning in the other), so each must be tested against its own
// word.
enum : UInt32 { kExtended = 0x4, kMarkZodiac = 0x8, kThick = 0x10, kDashed = 0x20 };
enum : UInt32 { kName = 0x2, kMeaning = 0x4, kAbbreviation = 0x8, kGenitive = 0x10 };

// One pattern as chains through its stars. A star without a record breaks
// the chain like a star off the sky: the next one starts a new piece.
void DrawPattern(CSkyChart &c, int i, int16_t mode)
{
    const bool extended = (OptionWord(*c.options, OPT_CONST_LINES) & kExtended) != 0;
    int words = 0;
    // A constellation without an extended pattern falls back to the standard one, and the second
    // call then sets the word count anew.
    const SInt16 *p = extended ? GetConstellationPattern(i, true, words) : nullptr;
    if (!p) p = GetConstellationPattern(i, false, words);
    if (!p) return;
    // Starts true so that the first star found is a move even when its entry is positive.
    bool broken = true;
    // A 0 ends the list early, and a negative entry lifts the pen before its star. The list 5, 9,
    // -12, 14 draws 5 to 9 and 12 to 14; for 5, 9, 12, 14 with no record for 9, only 12 to 14 is
    // drawn.
    for (int k = 0; k < words && p[k] != 0; ++k) {
        Vec16 v;
        if (!ConstellationStarVector(c, p[k] < 0 ? -p[k] : p[k], v)) {
            broken = true;
            continue;
        }
        ChartDrawToPoint(c, v, (p[k] < 0 || broken) ? LINE_MOVE : mode);
        broken = false;
    }
}

}  // namespace

void DrawConstellationLines(CSkyChart &c)
{
    if (!c.options || c.fieldClass < 5) return;
    const UInt32 w = OptionWord(*c.options, OPT_CONST_LINES);
    ChartBeginLineStyle(c, kLineColour, kPrintConstellations, w & kDashed, w & kThick);
    {
        // The inner block ends this batch before the zodiac's colour is set, so lines of the two
        // colours never share one.
        ChartLineBatch batch;
        for (int i = 0; i < kConstellationCount; ++i)
            if (ConstellationSelected(c, i)) DrawPattern(c, i, ChartLineMode(c));
    }
    // The zodiacal patterns are drawn a second time over the first pass. Only the colour changes;
    // the dash and thickness choices of the style begun above still hold.
    if (w & kMarkZodiac) {
        ChartSetObjectColor(&c, kZodiacColour, kPrintConstellations, 1);
        ChartLineBatch batch;
        for (int i = 0; i < kConstellationCount; ++i)
            if (IsZodiacalConstellation(i) && ConstellationSelected(c, i)) DrawPattern(c, i, ChartLineMode(c));
    }
    ChartEndLineStyle(c);
}

void DrawConstellationLabels(CSkyChart &c)
{
    if (!c.options || c.fieldClass < 10) return;
    const UInt32 w = OptionWord(*c.options, OPT_CONST_LABELS);
    const SInt16 scale = SInt16(c.outputScale);
    ChartSetLabelColor(&c, kLabelColour, kPrintLabels, 1);
    SetLabelTextStyle(kLabelConstellations, scale);
    const SInt32 z = GetLabelTextSize(kLabelConstellations, scale);
    // The smallest area that still gets a label. Density 60 at field class 90 gives 40 * 90 / 200
    // = 18; density 100 gives 0.
    const SInt32 threshold = (100 - GetLabelDensity(kLabelConstellations)) * SInt32(c.fieldClass) / 200;
    const bool sinusoidal = c.viewProjection == PROJ_SINUSOIDAL;
    for (int i = 0; i < kConstellationCount; ++i) {
        const CConstellationRecord *r = GetConstellationRecord(i);
        if (!r || !ConstellationSelected(c, i) || r->area < threshold) continue;
        SInt32 h, v;
        if (!ProjectVector(c, GetConstellationCenterVector(i), false, h, v)) continue;
        // A copy, so that the short form can be cut off without changing the record. Lengths
        // outside 1 to 27 leave the text uncut.
        char meaning[28];
        std::memcpy(meaning, r->meaning, sizeof meaning);
        if (r->shortMeaningLength >= 1 && r->shortMeaningLength < SInt16(sizeof meaning))
            meaning[r->shortMeaningLength] = 0;
        // The table's order is the order of the lines, top to bottom; onMaps marks the parts also
        // shown in the sinusoidal projection.
        const struct {
            UInt32 bit;
            const char *text;
            bool onMaps;
        } parts[] = {{kName, r->latin, true},
                     {kMeaning, meaning, false},
                     {kAbbreviation, r->abbreviation, true},
                     {kGenitive, r->genitive, false}};
        SInt32 line = 0;
        for (const auto &part : parts) {
            if (!(w & part.bit) || (sinusoidal && !part.onMaps) || !part.text[0]) continue;
            // Lines are one and a half text sizes apart: 0, 18 and 36 below v for size 12.
            // Multiplying before halving keeps rounding from adding up.
            const SInt32 baseline = v + line * 3 * z / 2;
            // Checked before the narrowing to 16 bits, which would wrap a far point back into
            // view. A line dropped here still counts, so those after it keep their places, while a
            // part skipped above leaves no gap.
            if (h > -32000 && h < 32000 && baseline > -32000 && baseline < 32000)
                DrawLabelIfFree(SInt16(h), SInt16(baseline), 0, part.text, SInt16(z));
            ++line;
        }
    }
}

void FlashConstellationLines(CSkyChart &c, int32_t index)
{
    if (!c.options || !c.window || c.fieldClass < 20 || index < 0 || index >= kConstellationCount) return;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(static_cast<WindowPtr>(c.window));
    ClipRect(&c.chartRect);
    const UInt32 w = OptionWord(*c.options, OPT_CONST_LINES);
    // The last pass uses the normal line colour, so the pattern is not left in a flash colour.
    static constexpr SInt16 kColours[8] = {18, 19, 20, kLineColour, 18, 19, 20, kLineColour};
    // Remembered because the flash draws in the J2000 set; the chart's own choice is put back at
    // the end.
    const bool wasJ2000 = c.j2000Active != 0;
    SelectChartCoordinateSet(c, true);
    for (int pass = 0; pass < 8; ++pass) {
        ChartBeginLineStyle(c, kColours[pass], kPrintConstellations, w & kDashed, w & kThick);
        {
            ChartLineBatch batch;
            DrawPattern(c, index, ChartLineMode(c));
        }
        // Seven waits of 8 ticks, just under a second in all, with none after the last pass.
        if (pass < 7) DelayTicks(8);
    }
    ChartEndLineStyle(c);
    SelectChartCoordinateSet(c, wasJ2000);
    SetPort(saved);
}

void FlashAsterism(CSkyChart &c, int32_t index)
{
    const CAsterismRecord *r = GetAsterismRecord(index);
    if (!r || !c.window) return;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(static_cast<WindowPtr>(c.window));
    ClipRect(&c.chartRect);
    PenNormal();
    // Exclusive-or drawing makes every second pass erase the one before. The pass count must stay
    // even, or the circles remain on the chart.
    PenMode(patXor);
    ForeColor(whiteColor);
    const bool wasJ2000 = c.j2000Active != 0;
    SelectChartCoordinateSet(c, true);
    for (int pass = 0; pass < 8; ++pass) {
        for (int k = 0; k < 9 && r->stars[k] != 0; ++k) {
            // The stored number is one below the one looked up: an entry of 10 is looked up as 11.
            // A star without a positive index or a record just gets no circle.
            const SInt32 i = HRToHipparcosIndex(r->stars[k] + 1);
            const CHippStarRecord *star = i > 0 ? LoadHippStarRecord(i) : nullptr;
            SInt32 h, v;
            if (star && ProjectStarRecord(c, star->star, h, v) && h > -32000 && h < 32000 && v > -32000 && v < 32000)
                FrameCircle(SInt16(h), SInt16(v), 6);
        }
        if (pass < 7) DelayTicks(12);
    }
    // Must come before the saved port returns, since the pen mode belongs to the chart window's
    // port and would otherwise stay exclusive-or there.
    PenNormal();
    SelectChartCoordinateSet(c, wasJ2000);
    SetPort(saved);
}
