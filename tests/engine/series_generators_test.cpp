// The committed coefficient tables are what the generators make of the
// astronomia package. Runs when node and the package cache are at hand
// (tools/gen_series/regenerate.sh fetches the package into the cache).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(SeriesGenerators, RebuildByteForByte)
{
    const char *home = std::getenv("HOME");
    std::filesystem::path cache = std::string(home ? home : "") + "/.cache/nelvora/astronomia";
    if (!std::filesystem::exists(cache / "package/data/vsop87Dearth.js") ||
        std::system("node --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no node or no astronomia package in " << cache;
    std::string command = std::string(NELVORA_SOURCE_DIR) + "/tools/gen_series/regenerate.sh --check '" +
                          cache.string() + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}
