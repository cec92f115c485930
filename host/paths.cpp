#include "host/paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string StripTrailingSlashes(std::string p)
{
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// A relative setting is taken from the current folder, so that every path
// handed out is absolute.
std::string Absolute(const std::string &p)
{
    if (p.empty() || p[0] == '/') return StripTrailingSlashes(p);
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return StripTrailingSlashes(p);
    return StripTrailingSlashes(HostJoinPath(buf, p));
}

bool IsFolder(const std::string &p)
{
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string HostJoinPath(const std::string &folder, const std::string &name)
{
    if (folder.empty()) return name;
    if (name.empty()) return folder;
    std::string out = folder;
    if (out.back() != '/') out += '/';
    size_t i = 0;
    while (i < name.size() && name[i] == '/') ++i;
    out.append(name, i, std::string::npos);
    return out;
}

std::string HostExecutableDir()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return Absolute(".");
    std::string exe(buf, size_t(n));
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return Absolute(".");
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

std::string HostDataDir()
{
    std::string d = Env("NELVORA_DATA_DIR");
    if (!d.empty()) return Absolute(d);
    // A build keeps its data beside the program; an installed program
    // (<prefix>/bin/nelvora) finds them in <prefix>/share/nelvora.
    const std::string exe = HostExecutableDir();
    const std::string beside = HostJoinPath(exe, "data");
    if (IsFolder(beside)) return beside;
    const size_t slash = exe.rfind('/');
    const std::string prefix = slash == std::string::npos || slash == 0 ? std::string("/") : exe.substr(0, slash);
    const std::string installed = HostJoinPath(prefix, "share/nelvora");
    return IsFolder(installed) ? installed : beside;
}

bool HostMakeFolders(const std::string &path)
{
    if (path.empty()) return false;
    if (IsFolder(path)) return true;
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !HostMakeFolders(path.substr(0, slash))) return false;
    if (mkdir(path.c_str(), 0700) == 0) return true;
    return errno == EEXIST && IsFolder(path);
}

std::string HostUserDir(bool create)
{
    std::string d = Env("NELVORA_USER_DIR");
    if (d.empty()) {
        std::string xdg = Env("XDG_CONFIG_HOME");
        // The XDG rules ignore a relative setting.
        if (!xdg.empty() && xdg[0] == '/') {
            d = HostJoinPath(xdg, "nelvora");
        } else {
            std::string home = Env("HOME");
            if (home.empty() || home[0] != '/') return std::string();
            d = HostJoinPath(HostJoinPath(home, ".config"), "nelvora");
        }
    }
    d = Absolute(d);
    if (create && !HostMakeFolders(d)) return std::string();
    return d;
}
