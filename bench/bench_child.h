// Benchmarks whose program start-up owns global state run it in a child: this
// benchmark program started again with only the child's benchmark selected,
// its user folder a fresh temporary one, and the name of a report file in
// the environment variable the child looks for. The child writes its figures
// there and leaves with _Exit.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern char **environ;

// The report's text, empty when the child could not run or failed. The
// temporary folder (with anything else the child wrote) is removed.
inline std::string RunBenchChild(const char *reportVariable, const char *childFilter)
{
    if (!std::getenv("NELVORA_DATA_DIR")) setenv("NELVORA_DATA_DIR", NELVORA_BINARY_DIR "/data", 1);
    char dir[] = "/tmp/nelvora_bench_child_XXXXXX";
    if (!mkdtemp(dir)) return {};
    const std::string report = std::string(dir) + "/report.txt";
    setenv("NELVORA_USER_DIR", dir, 1);
    setenv(reportVariable, report.c_str(), 1);
    char self[] = "/proc/self/exe";
    std::string filter = std::string("--benchmark_filter=") + childFilter;
    char *argv[] = {self, filter.data(), nullptr};
    pid_t pid = 0;
    int status = 0;
    std::string text;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) == 0 && waitpid(pid, &status, 0) == pid &&
        WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (FILE *f = std::fopen(report.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f)) text += line;
            std::fclose(f);
        }
    }
    unsetenv(reportVariable);
    std::filesystem::remove_all(dir);
    return text;
}
