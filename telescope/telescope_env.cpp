#include "telescope/telescope_env.h"

#include "toolbox/events.h"
#include "toolkit/alerts.h"

#include <cstring>

namespace {

TelescopeProgramRole gProgramRole;

bool KeyHeld(UInt16 key, UInt16 other)
{
    KeyMap keys;
    GetKeys(keys);
    return IsKeyDown(keys, key) || IsKeyDown(keys, other);
}

}  // namespace

void RegisterTelescopeProgramRole(const TelescopeProgramRole &role) { gProgramRole = role; }
const TelescopeProgramRole &GetTelescopeProgramRole() { return gProgramRole; }

void TelMessageAlert(const char *text)
{
    Str255 p;
    const size_t n = text ? strnlen(text, 255) : 0;
    p[0] = UInt8(n);
    if (n > 0) std::memcpy(p + 1, text, n);
    ErrorAlertText(p);
}

Boolean TelShiftOrOptionDown() { return KeyHeld(kShiftKeyCode, kOptionKeyCode); }
Boolean TelOptionDown() { return KeyHeld(kOptionKeyCode, kOptionKeyCode); }
