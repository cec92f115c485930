// The chart's start-up.
#include "chart/chart_start.h"

#include "chart/object_places.h"
#include "chart/render.h"
#include "chart/user_labels.h"
#include "toolkit/colordialog.h"

// Installs two callbacks: one updates all charts after a colour change, the other supplies an
// object's direction, or false when the object has no record.
void StartChart()
{
    SetColorChangeRedrawProc([] { UpdateAllCharts(5); });
    SetUserLabelDirectionSource([](SInt32 objClass, SInt32 catalog, SInt32 index, Vec3 &direction) {
        const double *v = GetObjectRecordInFront(objClass, catalog, index);
        if (!v) return false;
        direction = Vec3{v[0], v[1], v[2]};
        return true;
    });
}
