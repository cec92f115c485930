// The Control menu's time and place commands.
#include "panels/time_place_commands.h"

#include "shell/window_kinds.h"
#include "chart/chart_object.h"
#include "engine/observer_site.h"
#include "panels/location_panel.h"
#include "panels/observe_from_dialog.h"
#include "panels/set_location_dialog.h"
#include "panels/set_time_dialog.h"
#include "panels/time_panel.h"

namespace {

enum : SInt16 {
    kSetTime = 1,
    kSetLocation = 2,
    kObserveFrom = 5,
    kReturnToEarth = 6,
    kTimePanelItem = 8,
    kLocationPanelItem = 10,
};

}  // namespace

void AdjustTimePlaceMenuItems(MenuHandle m, bool charts)
{
    if (!m) return;
    CSkyChart *c = GetFrontChart();
    const bool offEarth = c && c->site && !SiteIsOnSurface(*c->site);
    for (SInt16 item : {kSetTime, kSetLocation, kObserveFrom, kTimePanelItem, kLocationPanelItem})
        if (charts) EnableItem(m, item);
    if (charts && offEarth) EnableItem(m, kReturnToEarth);
}

bool DoTimePlaceMenuCommand(SInt16 item)
{
    switch (item) {
    case kSetTime: SetTimeCommand(); return true;
    case kSetLocation: SetLocationCommand(); return true;
    case kObserveFrom: ObserveFromCommand(); return true;
    case kReturnToEarth: ReturnToEarth(); return true;
    case kTimePanelItem: TogglePanel(GetPanelWindow(1), 1); return true;
    case kLocationPanelItem: TogglePanel(GetPanelWindow(3), 3); return true;
    default: return false;
    }
}
