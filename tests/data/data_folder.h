// Access to the built data folder for the tests on the real output; a test
// skips with a message when the data have not been built.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline std::string DataFolder()
{
    const char *d = std::getenv("NELVORA_DATA_DIR");
    return d && *d ? d : std::string(NELVORA_BINARY_DIR) + "/data";
}

// The whole file, or an empty vector when it does not exist.
inline std::vector<uint8_t> ReadDataFile(const std::string &rel)
{
    std::ifstream f(DataFolder() + "/" + rel, std::ios::binary);
    if (!f) return {};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

#define REQUIRE_DATA_FILE(var, rel)                     \
    const std::vector<uint8_t> var = ReadDataFile(rel); \
    if (var.empty())                                    \
    GTEST_SKIP() << "data file " << rel << " not built in " << DataFolder() << " (run ./nelvora.sh build)"
