// The panels' start-up.
#include "panels/panels_start.h"

#include "chart/chart_hooks.h"
#include "chart/object_places.h"
#include "engine/orbit_table.h"
#include "panels/asteroid_groups.h"
#include "panels/center_commands.h"
#include "panels/data_panel.h"
#include "panels/display_panel.h"
#include "panels/label_dialogs.h"
#include "panels/magnitude_limits_dialog.h"
#include "panels/observing_list.h"
#include "panels/time_panel.h"
#include "panels/user_data_loading.h"
#include "panels/view_presets.h"
#include "shell/preferences.h"
#include "toolkit/colortable.h"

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

    LabelCommandHooks labels;
    labels.objectRaDec = [](SInt32 objClass, SInt32 catalog, SInt32 index, SInt32 &ra, SInt32 &dec) {
        return GetObjectRaDec(objClass, catalog, index, ra, dec) != 0;
    };
    labels.storeLabelCount = [](SInt16 count) { SetDocumentSettingWord(kDocUserLabelCount, count); };
    labels.dataPanelObject = GetDataPanelObject;
    SetLabelCommandHooks(labels);

    // The orbit table's counts and colours as the orbit dialogs keep them;
    // its menus are the program's own (app/).
    COrbitTableHooks orbits = GetOrbitTableHooks();
    orbits.storeCount = [](int16_t count) {
        if (gDocumentSettings) SetDocumentSettingWord(kDocOrbitCount, count);
    };
    orbits.storeCurrentGroup = [](int16_t index) {
        if (gDocumentSettings) SetDocumentSettingWord(kDocCurrentAsteroidGroup, index);
    };
    orbits.objectColor = [](int entry, uint16_t rgb[3]) {
        if (entry < 0 || entry > 239) return false;
        RGBColor c;
        GetColorEntry(&c, SInt16(entry));
        rgb[0] = c.red, rgb[1] = c.green, rgb[2] = c.blue;
        return true;
    };
    orbits.classifyAsteroidGroup = ClassifyAsteroidTableEntry;
    SetOrbitTableHooks(orbits);
}
