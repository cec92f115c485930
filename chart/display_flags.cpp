// The front chart's display flags changed by name, each change announced.
#include "chart/display_flags.h"

#include <algorithm>

#include "catalog/deep_sky_files.h"
#include "catalog/hipparcos.h"
#include "catalog/tycho_stars.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/render.h"
#include "shell/change_notice.h"
#include "toolkit/alerts.h"

void SyncPendingLayers()
{
    if (CChartOptions *o = GetFrontChartDisplayOptions())
        SetOptionWord(*o, OPT_LAYERS_PENDING, OptionWord(*o, OPT_LAYERS));
}

void LayersChanged(uint32_t buttons)
{
    SyncPendingLayers();
    Announce(ChangeKind::Layers, buttons);
}

int32_t LimitToShowStar(int32_t magnitude, int32_t narrow)
{
    if (magnitude <= narrow) return -1;
    return std::clamp<int32_t>(magnitude + (narrow <= 700 ? 100 : 50), 100, 1600);
}

int32_t LimitToShowDeepSky(int32_t magnitude, int32_t narrow)
{
    if (magnitude <= narrow) return -1;
    return std::clamp<int32_t>(magnitude + 50, 200, 1900);
}

void RaiseLimitForObject(int32_t objClass, int32_t index)
{
    CChartOptions *o = GetFrontChartDisplayOptions();
    if (!o) return;
    const bool star = objClass == 24 || objClass == 25 || objClass == 28;
    const bool deepSky = objClass == 80 || objClass == 84;
    if (!star && !deepSky) return;
    int32_t magnitude = 0;
    if (star) {
        const CStarRecord *r = nullptr;
        if (objClass == 24) {
            const CHippStarRecord *h = LoadHippStarRecord(index);
            r = h ? &h->star : nullptr;
        } else {
            r = objClass == 25 ? ReadWH4Record(index) : ReadWS6Record(index);
        }
        if (!r) return;
        magnitude = r->magnitude - 150;
    } else {
        CDeepSkyRecord d;
        if (!(objClass == 80 ? GetDeepSkyRecord(index, d) : ReadDeepSkyExtRecord(index, d))) return;
        magnitude = 10 * int32_t(d.magnitude);
    }
    const int narrowAt = (star ? OPT_STAR_LIMITS : OPT_DEEPSKY_LIMITS) + 4;
    const int32_t narrow = OptionInt(*o, narrowAt);
    const int32_t raised = star ? LimitToShowStar(magnitude, narrow) : LimitToShowDeepSky(magnitude, narrow);
    if (raised >= 0 && YesNoAlertIndexed(49)) SetOptionWord(*o, narrowAt, uint32_t(raised));
    const uint32_t layer = star ? LAYER_STARS : LAYER_DEEP_SKY;
    SetLayerWord(*o, OptionWord(*o, OPT_LAYERS) | layer);
    LayersChanged(layer);
}

void TogglePlanetShowFlag(SInt16 body, Boolean on)
{
    if (body < 0 || body >= 12) return;
    CSkyChart *c = GetFrontChart();
    if (c && c->target) {
        const uint32_t w = TargetWord(*c->target, 4 * body);
        SetTargetWord(*c->target, 4 * body, on ? (w | kBodyShownFlag) : (w & ~kBodyShownFlag));
    }
    Announce(ChangeKind::OrbitFlags, UInt32(body) + 1);
}
