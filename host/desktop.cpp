/*
 * Hands a document or address to xdg-open and reports whether it could be started. Cheap checks
 * come first: a non-empty argument, an existing file unless it is a URL, and xdg-open on the PATH.
 * A forked middle process then spawns the viewer and passes success back through its exit status.
 */
#include "host/desktop.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace host {

namespace {

bool OnPath(const char *program)
{
    const char *path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    size_t pos = 0;
    while (pos <= dirs.size()) {
        size_t end = dirs.find(':', pos);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(pos, end - pos) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        // Steps past the colon; after the last entry pos becomes size + 1, which ends the loop.
        pos = end + 1;
    }
    return false;
}

}  // namespace

bool OpenWithDesktop(const std::string &pathOrUrl)
{
    bool isUrl = pathOrUrl.find("://") != std::string::npos;
    struct stat st;
    if (pathOrUrl.empty() || (!isUrl && stat(pathOrUrl.c_str(), &st) != 0)) return false;
    if (!OnPath("xdg-open")) return false;
    // The viewer outlives us and must not hold our terminal: start it through a
    // short-lived middle process so that it is not left for us to collect.
    pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        // A new session has no controlling terminal, so the terminal's hangup or Ctrl-C does not
        // reach the viewer.
        setsid();
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        pid_t viewer = 0;
        char *argv[] = {const_cast<char *>("xdg-open"), const_cast<char *>(pathOrUrl.c_str()), nullptr};
        int rc = posix_spawnp(&viewer, "xdg-open", nullptr, nullptr, argv, environ);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    if (waitpid(middle, &status, 0) != middle) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace host
