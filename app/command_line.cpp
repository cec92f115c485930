#include "app/command_line.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

#include "app/settings_commands.h"
#include "toolbox/files.h"

CommandLine ParseCommandLine(int argc, const char *const *argv)
{
    CommandLine out;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i] ? argv[i] : "";
        if (!optionsEnded && a[0] == '-' && a[1] != '\0') {
            if (std::strcmp(a, "--") == 0) {
                optionsEnded = true;
            } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
                out.action = CommandLine::kHelp;
                return out;
            } else if (std::strcmp(a, "--version") == 0) {
                out.action = CommandLine::kVersion;
                return out;
            } else {
                out.action = CommandLine::kError;
                out.error = std::string("unknown option ") + a;
                return out;
            }
            continue;
        }
        if (!out.document.empty()) {
            out.action = CommandLine::kError;
            out.error = "only one settings document can be opened at start";
            return out;
        }
        if (a[0] == '\0') {
            out.action = CommandLine::kError;
            out.error = "empty document name";
            return out;
        }
        out.document = a;
    }
    return out;
}

std::string ProgramVersionText() { return "Nelvora III 3.70 (with Tellurax 3.70), for Linux"; }

std::string CommandLineUsage()
{
    return "Usage: nelvora [OPTION] [FILE.nlr]\n"
           "Nelvora III, a planetarium for the desktop.\n"
           "\n"
           "  FILE.nlr      open this settings document after the start, as File > Open Settings does\n"
           "  -h, --help    print this text and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Environment:\n"
           "  NELVORA_DATA_DIR            the data folder (resource file, catalogues, pictures, help);\n"
           "                              default: data/ beside the program, else ../share/nelvora\n"
           "  NELVORA_USER_DIR            the folder for the INI file, the preferences, Startup.nlr and\n"
           "                              LastSettings.nlr; default: $XDG_CONFIG_HOME/nelvora or\n"
           "                              ~/.config/nelvora\n"
           "  NELVORA_HEADLESS=1          draw on an in-memory screen instead of opening a window\n"
           "                              (for tests; without it and without a display the program stops)\n"
           "  NELVORA_SKIP_PAUSES         (any value) skip the start-up's pauses\n"
           "  NELVORA_FIRST_CHART_REPORT=FILE\n"
           "                              write the monotonic clock's seconds to FILE once the first\n"
           "                              chart is on the screen, then quit\n"
           "  NELVORA_COM1, NELVORA_COM2  the serial devices of the telescope's Port 1 and Port 2\n"
           "                              (default /dev/ttyS0 and /dev/ttyS1)\n"
           "  DISPLAY                     the X display to open\n"
           "\n"
           "To start with a chart of your own, save it with File > Save Settings under the name\n"
           "Startup.nlr in the user folder. Help > Nelvora III User Guide tells more.\n";
}

bool HeadlessScreenRequested()
{
    const char *v = std::getenv("NELVORA_HEADLESS");
    if (!v) return false;
    return std::strcmp(v, "1") == 0 || strcasecmp(v, "yes") == 0 || strcasecmp(v, "true") == 0;
}

bool OpenCommandLineDocument(const std::string &path)
{
    std::string full = path;
    if (!full.empty() && full[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) full = std::string(cwd) + "/" + full;
    }
    FSSpec spec{};
    if (FSSpecFromHostPath(full, &spec) != noErr) spec = FSSpec{};
    // A name the File Manager cannot take still goes through the reader's
    // failure path, so the user sees the same alert as for any unreadable file.
    return OpenSettingsFile(spec);
}
