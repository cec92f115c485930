// The kernel release as the shell reads it: /proc holds it as one text line.
#include "app/shell_system.h"

#include <cctype>
#include <fstream>
#include <string>

SInt32 SystemVersionFromRelease(const char *release)
{
    if (release == nullptr) return 0;
    // "major.minor[.patch][-extra]"; anything else gives 0.
    auto number = [&](const char *&p, long &out) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        out = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
            out = out * 10 + (*p - '0');
            if (out > 99999) return false;
        }
        return true;
    };
    const char *p = release;
    long major = 0, minor = 0;
    if (!number(p, major) || *p != '.') return 0;
    ++p;
    if (!number(p, minor)) return 0;
    // The code keeps two digits for the minor number, as the program's own does.
    if (minor > 99) minor = 99;
    return SInt32(major * 100 + minor);
}

SInt32 ShellSystemVersion()
{
    std::ifstream in("/proc/sys/kernel/osrelease");
    std::string line;
    if (!in || !std::getline(in, line)) return 0;
    return SystemVersionFromRelease(line.c_str());
}
