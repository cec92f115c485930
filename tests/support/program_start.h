// The program started as it starts for a user, on a headless screen and with
// a user folder of its own (no start-up document of the machine's user is
// read), for the test programs that need the real start-up. The start-up's
// windows, menus and global records live for the whole run, as in the
// program: the leak check is switched off for them.
#pragma once

#include <cstdlib>
#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "app/main_program.h"
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/resources.h"

// The display, or null when the resource file or the start-up failed.
inline host::HeadlessDisplay *StartProgramHeadless(int width, int height, const char *name)
{
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();
#endif
    std::string folder = std::string("/tmp/nelvora_") + name + "_XXXXXX";
    if (!mkdtemp(folder.data())) return nullptr;
    setenv("NELVORA_USER_DIR", folder.c_str(), 1);
    auto *display = new host::HeadlessDisplay(width, height);
    SetHostDisplay(display);
    if (OpenProgramResFile() < 0 || !RunStartup()) return nullptr;
    return display;
}
