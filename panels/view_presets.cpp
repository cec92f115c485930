// View-direction presets.
#include "panels/view_presets.h"

#include "chart/object_places.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/chart_time.h"
#include "chart/coordinate_systems.h"
#include "chart/view_geometry.h"
#include "engine/angles.h"
#include "panels/data_panel.h"

namespace {

constexpr SInt32 kDegree = 1000000;

}  // namespace

void ApplyViewPreset(SInt16 item)
{
    CSkyChart *c = GetFrontChart();
    if (!c) return;
    SInt32 ra = 0, dec = 0;
    if (item >= 1 && item <= 12 && item != 9) {
        // The chart's azimuth runs from the south (0) through the east (90).
        SInt32 azm = 0, alt = 0;
        if (item <= 8) azm = (5 - item) * 45 * kDegree;
        else if (item == 10) alt = 90 * kDegree;
        else if (item == 12) alt = -90 * kDegree;
        NormalizeMicro360(azm);
        AltAzToRADec(*c, azm, alt, ra, dec);
    } else if (item == 14) {
        GetChartCenterRADec(*c, ra, dec);
        ra += 180 * kDegree;
        dec = -dec;
    } else if (item == 15) {
        SInt32 objClass, catalog, index;
        if (!GetDataPanelObject(objClass, catalog, index) || objClass < 1) return;
        if (!GetObjectRaDecInView(c->solarSystem, objClass, catalog, index, ra, dec)) return;
        if (objClass >= 20) PrecessRaDec(*c, ra, dec);
    } else {
        return;
    }
    NormalizeMicro360(ra);
    ChartSetCenter(*c, ra, dec);
    ChartRedrawIfMany(*c);
}
