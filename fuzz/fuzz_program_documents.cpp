// The whole program reading a document, as a user meets it: the program is
// started once on a headless screen (resource file, menus, windows, the
// default chart), and each input is a settings document taken the way the
// first byte says: 0 Open Settings (File > Open Settings... and the recent
// list), 1 the start-up document "Startup.nlr", 2 the "Preferences"
// document read at start-up. Every alert it raises is answered with Return.
// Needs NELVORA_DATA_DIR naming the built data folder (./nelvora.sh fuzz
// sets it).
#include "fuzz/fuzz_support.h"
#include "fuzz/answering_display.h"

#include "app/main_program.h"
#include "app/settings_commands.h"
#include "chart/chart_object.h"
#include "host/headless_display.h"
#include "shell/preferences.h"
#include "toolbox/devices.h"
#include "toolbox/files.h"
#include "toolbox/osutils.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sanitizer/lsan_interface.h>

namespace {

using fuzz::AnsweringDisplay;

std::string gUser;

void StartOnce()
{
    const char *data = std::getenv("NELVORA_DATA_DIR");
    if (!data || !*data) {
        std::fprintf(stderr, "fuzz_program_documents: set NELVORA_DATA_DIR to the built data folder\n");
        std::abort();
    }
    gUser = fuzz::ScratchFolder();  // also the user folder
    SetHostDisplay(new AnsweringDisplay);
    SetPausesSkipped(true);
    if (OpenProgramResFile() < 0 || !RunStartup()) {
        std::fprintf(stderr, "fuzz_program_documents: the program did not start (data folder %s)\n", data);
        std::abort();
    }
}

void Remove(const char *name) { std::remove((gUser + "/" + name).c_str()); }

}  // namespace

// Leaks are looked for after each input (libFuzzer's check); the program's
// own state is still open when the process ends and is not torn down, so
// the check at exit would only list it.
extern "C" const char *__lsan_default_options() { return "leak_check_at_exit=0"; }
// A document's label styles may name any face; what fontconfig keeps of
// such a lookup is its own cache, not ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The start-up's windows, menus and records live for the whole run, as in
// the program: they are made before the inputs, outside the leak check.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    __lsan_disable();
    StartOnce();
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const int way = data[0] % 3;
    ++data;
    --size;
    Remove(kStartupSettingsName);
    Remove(kPreferencesFileName);
    switch (way) {
    case 0: {
        fuzz::WriteScratchFile("fuzz.nlr", data, size);
        const Str255 name = {8, 'f', 'u', 'z', 'z', '.', 'n', 'l', 'r'};
        FSSpec spec{};
        FSMakeFSSpec(kUserVRefNum, 0, name, &spec);
        OpenSettingsFile(spec);
        break;
    }
    case 1:
        fuzz::WriteScratchFile(kStartupSettingsName, data, size);
        OpenStartupSettings();
        break;
    default:
        fuzz::WriteScratchFile(kPreferencesFileName, data, size);
        OpenStartupSettings();
        break;
    }
    // Back to one chart for the next input, as after a start without a
    // start-up document.
    InitPreferences(*gPreferences);
    InitDocumentSettings();
    if (CountCharts() == 0) NewChartWindow(nullptr, "Sky Chart", 5, 19, 1, true);
    return 0;
}
