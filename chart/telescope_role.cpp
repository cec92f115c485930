// The telescope role's table.
#include "chart/telescope_role.h"

namespace {
TelescopeRole gRole{};
}

void RegisterTelescopeRole(const TelescopeRole &role) { gRole = role; }
const TelescopeRole &GetTelescopeRole() { return gRole; }

bool TelescopeIsOn() { return gRole.isOn && gRole.isOn(); }
bool TelescopeCanGoTo() { return gRole.canGoTo && gRole.canGoTo(); }
bool TelescopeCanAlign() { return gRole.canAlign && gRole.canAlign(); }
