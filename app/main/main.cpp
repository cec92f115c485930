// Process entry: the Linux shell takes the frame's placement from Nelvora.INI,
// opens the frame (or a headless screen where no window system runs), runs the
// main program, and writes the placement back when the frame goes away.
#include <cstdio>
#include <memory>
#include <string>

#include "app/linux_shell.h"
#include "app/shell_events.h"
#include "app/main_program.h"
#include "host/headless_display.h"
#include "host/sdl_display.h"
#include "toolbox/devices.h"
#include "toolbox/events.h"
#include "toolbox/resources.h"


int main(int, char **)
{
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
    SetHostEventHook(ShellFrameEvent);
    if (OpenProgramResFile() < 0) {
        std::fprintf(stderr, "Initialization Error: %s\n", StartupErrorText(0));
        return 0;
    }
    MacMain();
    SaveFrameSettings(*display, ini, placement);
    return 0;
}
