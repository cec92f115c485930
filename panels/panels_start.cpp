// The panels' start-up.
#include "panels/panels_start.h"

#include "chart/chart_hooks.h"
#include "panels/center_commands.h"
#include "panels/data_panel.h"
#include "panels/display_panel.h"
#include "panels/magnitude_limits_dialog.h"
#include "panels/observing_list.h"
#include "panels/time_panel.h"
#include "panels/user_data_loading.h"
#include "panels/view_presets.h"

void StartPanels()
{
    TimeControlRole time;
    time.timeStepOnce = TimePanelStepOnce;
    time.timeStartStop = TimePanelStartStop;
    time.setAutoClock = SetAutoClock;
    RegisterTimeControlRole(time);

    PanelsRole panels;
    panels.applyViewPreset = ApplyViewPreset;
    panels.coordinateDialog = DoCoordinateDialog;
    panels.layerOptions = DisplayPanelAction;
    panels.observingListPositions = ObservingListPositions;
    panels.openMagnitudeLimits = [](SInt16 mode) { OpenMagnitudeLimits(mode); };
    panels.selection = [](SInt32 &ra, SInt32 &dec) {
        const CDataPanelSelection &s = DataPanelSelection();
        if (s.objClass <= 0) return false;
        ra = s.ra, dec = s.dec;
        return true;
    };
    panels.openUserDataLoading = OpenUserDataLoading;
    panels.showUserDataLoaded = ShowUserDataLoaded;
    panels.closeUserDataLoading = CloseUserDataLoading;
    RegisterPanelsRole(panels);
}
