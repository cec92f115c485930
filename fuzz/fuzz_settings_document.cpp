// Settings documents, in either byte order ("WN32" little-endian, "MN32" and
// "MN30" big-endian): read through the real reader into the running program
// (started once on a headless screen: its chart windows, panels, orbit
// table, labels, label styles, user locations and telescope settings), then
// the telescope settings put to use and the state saved again, as the
// program does after opening a document. Alerts are answered with Return.
// Needs NELVORA_DATA_DIR naming the built data folder (./nelvora.sh fuzz
// sets it).
#include "fuzz/fuzz_support.h"
#include "fuzz/answering_display.h"

#include "app/main_program.h"
#include "app/settings_document.h"
#include "chart/chart_object.h"
#include "chart/user_labels.h"
#include "engine/orbit_table.h"
#include "host/headless_display.h"
#include "shell/preferences.h"
#include "telescope/encoders.h"
#include "telescope/telescope_records.h"
#include "toolbox/devices.h"
#include "toolbox/files.h"
#include "toolbox/osutils.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sanitizer/lsan_interface.h>

namespace {

using fuzz::AnsweringDisplay;

void StartOnce()
{
    const char *data = std::getenv("NELVORA_DATA_DIR");
    if (!data || !*data) {
        std::fprintf(stderr, "fuzz_settings_document: set NELVORA_DATA_DIR to the built data folder\n");
        std::abort();
    }
    fuzz::ScratchFolder();  // also the user folder
    SetHostDisplay(new AnsweringDisplay);
    SetPausesSkipped(true);
    if (OpenProgramResFile() < 0 || !RunStartup()) {
        std::fprintf(stderr, "fuzz_settings_document: the program did not start (data folder %s)\n", data);
        std::abort();
    }
}

}  // namespace

// Leaks are looked for after each input (libFuzzer's check); the program's
// own state is still open when the process ends and is not torn down.
extern "C" const char *__lsan_default_options() { return "leak_check_at_exit=0"; }
// A document's label styles may name any face; what fontconfig keeps of
// such a lookup is its own cache, not ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The start-up's windows, menus and records live for the whole run: they are
// made before the inputs, outside the leak check.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    __lsan_disable();
    StartOnce();
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::WriteScratchFile("fuzz.nlr", data, size);
    const Str255 name = {8, 'f', 'u', 'z', 'z', '.', 'n', 'l', 'r'};
    FSSpec spec{};
    FSMakeFSSpec(kUserVRefNum, 0, name, &spec);
    SInt16 ref = 0;
    if (FSpOpenDF(&spec, fsRdPerm, &ref) != noErr) std::abort();
    SInt32 result = ReadSettingsDocument(ref, true, spec.name);
    FSClose(ref);
    if (result == 0) {
        // The telescope settings at work: the ratio command and a position.
        char command[64];
        (void)FormatEncoderRatios(gTelCon->Acoder, gTelCon->Bcoder, command);
        SInt32 ra = 0, dec = 0;
        gTelCon->An = 1000;
        gTelCon->Bn = -2000;
        (void)EncoderPosition(gTelCon, 3600, &ra, &dec);
        // Saving what was read writes a document that reads back.
        std::vector<UInt8> again;
        (void)BuildSettingsDocument(kSettingsWithTime, again);
    }
    // The next input starts from the program's defaults and one chart.
    CloseAllChartsAtQuit();
    InitPreferences(*gPreferences);
    InitDocumentSettings();
    InitTelescopeControl(gTelCon);
    ClearUserLabels();
    ResetSettingsDocumentState();
    NewChartWindow(nullptr, "Sky Chart", 5, 19, 1, true);
    return 0;
}
