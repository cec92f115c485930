// Resource look-ups as the drawing code makes them: a table by type and id,
// and one string of a long string list, in a file of some two thousand
// resources (about what Nelvora.RSR holds).
#include "toolbox/resources.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A definition file for rescomp: many small tables and one 500-item list.
std::string MakeResourceFile()
{
    char tmpl[] = "/tmp/nelvora_resbench_XXXXXX";
    std::string folder = mkdtemp(tmpl);
    std::ofstream defs(folder + "/bench.rdef");
    for (int i = 0; i < 2000; ++i) defs << "NDAT " << i << "\n    long " << i << "\nend\n";
    defs << "STR# 400\n";
    for (int i = 0; i < 500; ++i) defs << "    \"string number " << i << "\"\n";
    defs << "end\n";
    defs.close();
    std::string out = folder + "/bench.rsr";
    // rescomp is built beside this program: build/bench and build/tools/rescomp.
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return std::string();
    std::string dir(exe, size_t(n));
    dir = dir.substr(0, dir.rfind('/'));
    std::string cmd = dir + "/../tools/rescomp/rescomp -o " + out + " " + folder;
    if (std::system(cmd.c_str()) != 0) return std::string();
    return out;
}

SInt16 OpenBenchFile()
{
    static SInt16 ref = [] {
        std::string path = MakeResourceFile();
        return path.empty() ? SInt16(-1) : OpenResFilePath(path.c_str());
    }();
    return ref;
}

void BM_GetResourceById(benchmark::State &state)
{
    if (OpenBenchFile() < 0) {
        state.SkipWithError("no resource file");
        return;
    }
    SInt16 id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetResource('NDAT', id));
        id = SInt16((id + 7) % 2000);
    }
}
BENCHMARK(BM_GetResourceById);

void BM_GetIndString(benchmark::State &state)
{
    if (OpenBenchFile() < 0) {
        state.SkipWithError("no resource file");
        return;
    }
    Str255 s;
    SInt16 index = 1;
    for (auto _ : state) {
        GetIndString(s, 400, index);
        benchmark::DoNotOptimize(s[0]);
        index = SInt16(index % 500 + 1);
    }
}
BENCHMARK(BM_GetIndString);

}  // namespace
