// A chart's time and its links to the other charts.
#include "chart/chart_time.h"
#include "shell/change_notice.h"

#include "shell/preferences.h"
#include "chart/chart_layers.h"
#include "chart/chart_object.h"
#include "chart/chart_target.h"
#include "chart/chart_window.h"
#include "chart/render.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"

namespace {

// Steps chart times, recomputes charts and carries times and centres from the front chart to the
// others. The link word in the document settings decides what is passed on; without settings it
// reads as 0, so nothing is linked. A step is two calls: SetFrontChartTime changes the times, then
// SetFrontChartMode recomputes and re-centres. Loops over the charts stop at the first empty slot,
// so open charts must fill the slots from 0 without gaps.
SInt32 LinkWord() { return gDocumentSettings ? DocumentSettingWord(kDocChartLinks) : 0; }

}  // namespace

int ChartAddTime(CSkyChart &c, SInt32 days, SInt32 seconds)
{
    if (!c.time || !TimeAddIsInRange(*c.time, days, seconds)) return 0;
    TimeAdd(*c.time, days, seconds);
    return 1;
}

void SetFrontChartTime(SInt32 days, SInt32 seconds)
{
    CSkyChart *front = GetFrontChart();
    if (!front) return;
    ChartAddTime(*front, days, seconds);
    if (!(LinkWord() & kLinkChartTimes)) return;
    for (int i = 0; i < MAX_CHARTS; ++i) {
        CSkyChart *c = GetChart(i);
        if (!c) break;
        // Each chart is range-checked on its own, so one at the end of the span can stay put while
        // others move.
        if (c != front) ChartAddTime(*c, days, seconds);
    }
}

int SyncChartTimes(int mode)
{
    CSkyChart *front = GetFrontChart();
    // With no front chart the program's current time is the reference, and in mode 2 it is also
    // what gets overwritten.
    CJulianTime *t = front ? front->time : GetCurrentTime();
    if (!t) return 0;
    int any = 0;
    for (int i = 0; i < MAX_CHARTS; ++i) {
        CSkyChart *c = GetChart(i);
        if (!c) break;
        any = 1;
        if (c == front || !c->time) continue;
        if (c->time->Jday == t->Jday && c->time->Jtime == t->Jtime) continue;
        // Stops at the first chart that differs; later ones are not looked at.
        if (mode == 2) {
            TimeCopyFrom(*t, *c->time);
            return 1;
        }
        TimeCopyFrom(*c->time, *t);
    }
    return any;
}

void ChartApplyStepMode(CSkyChart &c, int mode)
{
    // The recompute comes first because the target's place below is read from the chart's
    // solar-system model.
    ChartRecomputeSky(c);
    if (mode == 1) AddPlanetTrailPoints(c);
    else if (mode == 2) ClearObjectTrails(c);
    // A chart that follows its target is centred on it again.
    SInt32 ra, dec;
    if (ChartIsTracking(c) && ChartGetTargetPosition(c, ra, dec)) SetChartCenterRADec(c, ra, dec);
}

void SetFrontChartMode(SInt32 flags, int mode)
{
    CSkyChart *front = GetFrontChart();
    if (!front) return;
    ChartApplyStepMode(*front, mode);
    // The front chart has re-centred on its target by now, so linked charts receive the new
    // centre. Those stepped below may then move again to targets of their own.
    ChartRedrawIfMany(*front);
    if (!(flags & 1)) return;
    for (int i = 0; i < MAX_CHARTS; ++i) {
        CSkyChart *c = GetChart(i);
        if (!c) break;
        if (c != front) ChartApplyStepMode(*c, mode);
    }
}

void RecomputeFrontChart()
{
    CSkyChart *front = GetFrontChart();
    if (!front) return;
    ChartRecomputeSky(*front);
    if (!(LinkWord() & kLinkChartTimes)) return;
    for (int i = 0; i < MAX_CHARTS; ++i) {
        CSkyChart *c = GetChart(i);
        if (!c) break;
        if (c != front) ChartRecomputeSky(*c);
    }
}

void ChartRedrawIfMany(CSkyChart &c)
{
    if (CountCharts() < 2 || !(LinkWord() & kLinkChartCenters)) return;
    SInt32 ra, dec;
    GetChartCenterRADec(c, ra, dec);
    for (int i = 0; i < MAX_CHARTS; ++i) {
        CSkyChart *other = GetChart(i);
        if (!other) break;
        // ChartSetCenterAndRecompute must not be used here: it calls this function again, and
        // linked charts would re-centre each other without end.
        if (other != &c) ChartSetCenter(*other, ra, dec);
    }
}

void ChartSetCenterAndRecompute(CSkyChart &c, SInt32 ra, SInt32 dec)
{
    // The centre is set before anything that shows it or passes it on.
    SetChartCenterRADec(c, ra, dec);
    SyncScrollBars(c);
    UpdateChartWindow(c);
    DrawChartDataBar(c);
    ChartRedrawIfMany(c);
}

void FrontChartSetCenter(SInt32 ra, SInt32 dec)
{
    if (CSkyChart *c = GetFrontChart()) ChartSetCenterAndRecompute(*c, ra, dec);
}

void RedrawFrontChart()
{
    CSkyChart *c = GetFrontChart();
    if (!c) return;
    UpdateChartWindow(*c);
    DrawChartDataBar(*c);
}

void ToggleChartMenuFlag(SInt32 mask)
{
    if (!gDocumentSettings) return;
    const SInt32 w = LinkWord();
    // Any set bit of the mask clears the whole mask: word 0x1 with mask 0x3 becomes 0, and word 0
    // becomes 0x3.
    SetDocumentSettingWord(kDocChartLinks, (w & mask) ? (w & ~mask) : (w | mask));
    // The Time Panel's clock face shows the link; it is drawn with its panel.
    Announce(ChangeKind::ChartLinks);
}

SInt32 FrontChartOptionBitSet(UInt32 mask)
{
    CSkyChart *c = GetFrontChart();
    // 0xFFFF is non-zero, so callers must tell it apart from 1 and not just test for true.
    if (!c) return 0xFFFF;
    return c->options && (OptionWord(*c->options, OPT_LAYERS) & mask) ? 1 : 0;
}

void SetFrontChartOptionBits(UInt32 mask, bool on)
{
    CSkyChart *c = GetFrontChart();
    if (!c || !c->options) return;
    const UInt32 w = OptionWord(*c->options, OPT_LAYERS);
    // Bits outside the mask keep their state, and the working copy is updated too.
    SetLayerWord(*c->options, on ? (w | mask) : (w & ~mask));
}

void RecomputeAllChartsFrontFirst()
{
    CSkyChart *front = GetFrontChart();
    if (!front) return;
    ChartSelectOptionsRecord(*front);
    // The front chart goes first, with true; the others follow with false and take over its
    // display.
    ChartSyncSharedOptions(*front, true);
    for (int i = 0; i < MAX_CHARTS; ++i) {
        CSkyChart *c = GetChart(i);
        if (!c) break;
        if (c != front) ChartSyncSharedOptions(*c, false);
    }
}
