// Frame messages of the host that the Toolbox does not turn into events.
#pragma once

#include "host/display.h"

// Frame messages the Toolbox does not turn into events: closing the frame is the
// program's Quit, a new size goes to the screen, a dropped file is handed over
// and nothing is opened.
void ShellFrameEvent(const host::InputEvent &event);
