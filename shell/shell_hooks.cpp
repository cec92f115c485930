// The shell's hook table.
#include "shell/shell_hooks.h"

namespace {
ShellHooks gHooks{};
}

void SetShellHooks(const ShellHooks &hooks) { gHooks = hooks; }
const ShellHooks &GetShellHooks() { return gHooks; }

void ServePendingUpdates()
{
    if (gHooks.processPendingUpdates) gHooks.processPendingUpdates();
}
