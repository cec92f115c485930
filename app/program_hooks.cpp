// The program's start-up registrations: each folder's own start routine, in
// order, then those of the program itself.
#include "app/program_hooks.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "app/main_program.h"
#include "app/menus.h"
#include "app/setting_file_info.h"
#include "app/settings_commands.h"
#include "catalog/catalog_start.h"
#include "chart/chart_hooks.h"
#include "chart/chart_start.h"
#include "chart/telescope_role.h"
#include "engine/orbit_table.h"
#include "panels/label_dialogs.h"
#include "panels/panels_start.h"
#include "reports/reports_start.h"
#include "shell/report_hooks.h"
#include "shell/shell_hooks.h"
#include "telescope/telescope_env.h"
#include "telescope/telescope_start.h"
#include "toolbox/dialogs.h"
#include "toolkit/eventwaits.h"

namespace {

// What the program itself hands the floors below: its update dispatcher, the
// shell's window activation and menus, the orbit menus, the file dialog of
// the telescope's log and its menus.
void StartProgram()
{
    // Windows behind a modal dialog or a toolkit loop repaint through the
    // program's own update dispatcher.
    ASI_SetUpdateProc(DoUpdateWindow);
    SetUpdateDispatcher([](GrafPort *w) { DoUpdateWindow(w); });

    ShellHooks shell = GetShellHooks();  // the telescope has put in its own entry
    shell.adjustControlMenu = AdjustControlMenu;
    shell.activateWindow = DoActivateWindow;
    shell.processPendingUpdates = ProcessPendingUpdates;
    SetShellHooks(shell);

    COrbitTableHooks orbits = GetOrbitTableHooks();
    orbits.rebuildMenus = RebuildOrbitMenus;
    SetOrbitTableHooks(orbits);

    // What telescope control needs of the program above it: the file dialog
    // of its traffic log and the menu bar.
    TelescopeProgramRole telescope;
    telescope.chooseLogFile = [](FSSpec *spec) -> Boolean {
        return PutSettingsFile("Save Buffer as:", "Buffer.txt", spec);
    };
    telescope.applyMenuState = ApplyTelescopeMenuState;
    RegisterTelescopeProgramRole(telescope);
    NewSettingFileInfoWindow();
}

}  // namespace

void InstallProgramHooks()
{
    StartCatalog();
    StartChart();
    StartPanels();
    StartReports();
    StartTelescope();
    StartProgram();
}

namespace {

// The entries of a table of function pointers left empty, as "name entry N"
// (N counted from 1 in the order of declaration).
template <class Table>
void AddEmptyEntries(const char *name, const Table &table, std::vector<std::string> &out)
{
    using Entry = void (*)();
    if constexpr (!std::is_empty_v<Table>) {
        static_assert(std::is_trivially_copyable_v<Table> && sizeof(Table) % sizeof(Entry) == 0,
                      "a hook table holds function pointers only");
        Entry entries[sizeof(Table) / sizeof(Entry)];
        std::memcpy(entries, &table, sizeof table);
        for (size_t i = 0; i < sizeof(Table) / sizeof(Entry); ++i)
            if (!entries[i]) out.push_back(std::string(name) + " entry " + std::to_string(i + 1));
    }
}

}  // namespace

std::vector<std::string> EmptyProgramHooks()
{
    std::vector<std::string> empty;
    AddEmptyEntries("TelescopeRole", GetTelescopeRole(), empty);
    AddEmptyEntries("TimeControlRole", GetTimeControlRole(), empty);
    AddEmptyEntries("PanelsRole", GetPanelsRole(), empty);
    AddEmptyEntries("ShellHooks", GetShellHooks(), empty);
    AddEmptyEntries("COrbitTableHooks", GetOrbitTableHooks(), empty);
    AddEmptyEntries("LabelCommandHooks", GetLabelCommandHooks(), empty);
    AddEmptyEntries("TelescopeProgramRole", GetTelescopeProgramRole(), empty);
    AddEmptyEntries("CPanelReportHooks", gPanelReports, empty);
    return empty;
}

bool CheckProgramHooks()
{
    const std::vector<std::string> empty = EmptyProgramHooks();
    for (const std::string &e : empty) std::fprintf(stderr, "nelvora: start-up left %s empty\n", e.c_str());
    return empty.empty();
}
