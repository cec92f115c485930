// The operating system's name and release from uname.
#include "host/system_info.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace host {

std::string SystemName()
{
    utsname u;
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

int SystemVersionCode()
{
    utsname u;
    if (uname(&u) != 0) return 0;
    char *end = nullptr;
    const long major = std::strtol(u.release, &end, 10);
    long minor = 0;
    if (end && *end == '.') minor = std::strtol(end + 1, nullptr, 10);
    if (major < 0 || major > 1000 || minor < 0 || minor > 99) return 0;
    return int(major * 100 + minor);
}

}  // namespace host
