// The Messier layer's labels (numbers or famous names, thinned by zoom and
// priority), its identify lister and the layer's switches in the chart options.
#include "chart/layers/messier_layer.h"

#include <string>

#include "catalog/deep_sky_files.h"
#include "catalog/messier_objects.h"
#include "chart/chartcolors.h"
#include "chart/identify.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/projections.h"
#include "toolkit/colortable.h"

namespace {

constexpr SInt16 kLabelColour = kColorMessierObjects;

bool Project(const CSkyChart &c, const CDeepSkyRecord &r, SInt16 &h, SInt16 &v)
{
    int32_t ph, pv;
    if (!ProjectVector(c, Vec16{r.vector[0], r.vector[1], r.vector[2]}, false, ph, pv)) return false;
    if (ph < -32000 || ph > 32000 || pv < -32000 || pv > 32000) return false;
    h = SInt16(ph);
    v = SInt16(pv);
    return true;
}

}  // namespace

void DrawMessierLabels(CSkyChart &c)
{
    if (!c.options) return;
    const UInt32 word = OptionWord(*c.options, OPT_MESSIER);
    if (!(word & 0x60)) return;
    const SInt16 scale = SInt16(c.outputScale ? c.outputScale : 1);
    ChartSetLabelColor(&c, kLabelColour, 0, 1);
    SetLabelTextStyle(kLabelMessier, scale);
    const SInt16 size = GetLabelTextSize(kLabelMessier, scale);
    const SInt32 threshold = GetLabelDensity(kLabelMessier) * 40;
    const SInt32 limit = c.deepSkyLimit / 10;
    CDeepSkyRecord r;
    for (SInt32 n = 1; n <= MESSIER_COUNT; ++n) {
        const SInt32 record = MessierRecord(n);
        SInt16 h, v;
        if (threshold + MessierDescription(n)->priority < c.fieldClass || record < 0 || !GetDeepSkyRecord(record, r) ||
            r.magnitude >= limit || !Project(c, r, h, v))
            continue;
        const std::string text = MessierLabelText(n, word);
        if (!text.empty()) DrawChartLabel(h, v, 1, 1, SInt16(size * 3 / 4), size, text.c_str());
    }
}

void ListMessierNear(CSkyChart &c)
{
    CDeepSkyRecord r;
    for (SInt32 n = 1; n <= MESSIER_COUNT; ++n) {
        const SInt32 record = MessierRecord(n);
        SInt32 d;
        if (record >= 0 && GetDeepSkyRecord(record, r) &&
            StarScreenDistance(c, Vec16{r.vector[0], r.vector[1], r.vector[2]}, d))
            InsertNearCandidate(d, 80, 0, record);
    }
}

void ApplyMessierChoices(CChartOptions &o, bool show, bool images, bool numbers, bool famous)
{
    UInt32 layers = OptionWord(o, OPT_LAYERS);
    layers = show ? (layers | LAYER_MESSIER) : (layers & ~UInt32(LAYER_MESSIER));
    UInt32 word = (show ? 0x1u : 0u) | (images ? 0x2u : 0u) | (numbers ? 0x20u : 0u) | (famous ? 0x40u : 0u);
    if (numbers || famous) {
        word |= 0x10;
        layers |= LAYER_LABELS;
    }
    SetLayerWord(o, layers);
    SetOptionWord(o, OPT_MESSIER, word);
}
