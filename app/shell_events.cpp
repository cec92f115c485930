// Frame messages: closing the frame is the program's Quit.
#include "app/shell_events.h"

#include "app/main_program.h"
#include "toolbox/devices.h"

void ShellFrameEvent(const host::InputEvent &e)
{
    switch (e.kind) {
    case host::InputEvent::CloseRequest: RUN_FLAG = 0; break;
    case host::InputEvent::Resized: ScreenResized(); break;
    default: break;
    }
}
