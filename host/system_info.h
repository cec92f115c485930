// The operating system the program runs on, as the About box names it.
#pragma once

#include <string>

namespace host {

// "Linux 6.1.0-18-amd64": the kernel's name and release ("Linux" alone when
// they cannot be had).
std::string SystemName();
// The release as major x 100 + minor (601 for 6.1), 0 when unknown.
int SystemVersionCode();

}  // namespace host
