// Process entry: the Linux shell takes the frame's placement from Nelvora.INI,
// opens the frame (or a headless screen where no window system runs), runs the
// main program, and writes the placement back when the frame goes away.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/linux_shell.h"
#include "app/shell_events.h"
#include "app/main_program.h"
#include "host/headless_display.h"
#include "host/sdl_display.h"
#include "toolbox/devices.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/resources.h"

namespace {

// What the quit path needs after the shut-down: the frame's placement is written back.
host::Display *gFrame = nullptr;
std::string gIniPath;
CFramePlacement gPlacement;

// The quit path from inside a modal dialog (a close request or a termination
// signal while its own loop runs): the same shut-down as after the loop, then
// the process ends.
void QuitNow()
{
    RunShutdown();
    if (gFrame) SaveFrameSettings(*gFrame, gIniPath, gPlacement);
    std::fflush(nullptr);
    std::_Exit(0);
}

// For timing the start: NELVORA_SKIP_PAUSES skips the start-up's pauses (the
// About box's, the catalogue window's, the opening animation); with
// NELVORA_FIRST_CHART_REPORT naming a file, the shell writes there the
// monotonic clock's seconds when the first chart is on the screen, and quits.
void RunProgram()
{
    const char *report = std::getenv("NELVORA_FIRST_CHART_REPORT");
    SetPausesSkipped(std::getenv("NELVORA_SKIP_PAUSES") != nullptr);
    if (!RunStartup())
        return;
    // The first chart is drawn by its first update; the next wait shows it.
    WaitForFirstChartDrawn();
    PumpHostEvents(0);
    SetPausesSkipped(false);
    if (report) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (FILE *f = std::fopen(report, "w")) {
            std::fprintf(f, "%.6f\n", double(now.tv_sec) + now.tv_nsec * 1e-9);
            std::fclose(f);
        }
        RUN_FLAG = 0;
    }
    MainEventLoop();
    RunShutdown();
}

}  // namespace


int main(int, char **)
{
    host::InstallQuitSignals();
    const std::string ini = FrameIniPath();
    // The INI rectangle is checked against the real desktop; without a window
    // system the headless screen takes the common full-HD size.
    int desktopWidth = 1920, desktopHeight = 1080;
    host::SDLDisplay::DesktopSize(desktopWidth, desktopHeight);
    CFramePlacement placement = ReadFrameSettings(ini, desktopWidth, desktopHeight);
    host::FramePlacement frame;
    if (!placement.useDefault) {
        frame.left = placement.left, frame.top = placement.top;
        frame.width = placement.right - placement.left, frame.height = placement.bottom - placement.top;
    } else {
        frame.width = desktopWidth, frame.height = desktopHeight;
        frame.fitWorkArea = true;
    }
    frame.maximized = placement.maximized;
    std::string error;
    std::unique_ptr<host::Display> display = host::SDLDisplay::Open("Nelvora III", frame, error);
    if (!display) {
        std::fprintf(stderr, "Nelvora III: no window system (%s); running on a headless screen\n", error.c_str());
        display = std::make_unique<host::HeadlessDisplay>(frame.width, frame.height);
        display->SetTitle("Nelvora III");
    }
    SetHostDisplay(display.get());
    gFrame = display.get();
    gIniPath = ini;
    gPlacement = placement;
    SetShellQuitNow(QuitNow);
    if (OpenProgramResFile() < 0) {
        std::fprintf(stderr, "Initialization Error: %s\n", StartupErrorText(0));
        return 0;
    }
    RunProgram();
    SaveFrameSettings(*display, ini, placement);
    // Everything is written: the process ends here. Taking down the catalogues,
    // pictures and the display one by one would cost seconds on the way out
    // (a session's end gives a program little more than one).
    std::fflush(nullptr);
    std::_Exit(0);
}
