// The house rule on includes: a folder never includes a header of a program
// folder above it. Lower folders reach up only through hook tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// For each folder, the folders whose headers it must not include.
const std::map<std::string, std::set<std::string>> kForbidden = {
    {"host", {"shell", "chart", "catalog", "panels", "reports", "telescope", "app"}},
    {"toolbox", {"shell", "chart", "catalog", "panels", "reports", "telescope", "app"}},
    {"engine", {"shell", "chart", "catalog", "panels", "reports", "telescope", "app"}},
    {"toolkit", {"shell", "chart", "catalog", "panels", "reports", "telescope", "app"}},
    {"shell", {"chart", "catalog", "panels", "reports", "telescope", "app"}},
    {"chart", {"panels", "reports", "telescope", "app"}},
    {"catalog", {"chart", "panels", "reports", "telescope", "app"}},
    {"panels", {"app"}},
};

TEST(LayerIncludes, NoFolderIncludesAProgramFolderAboveIt)
{
    const fs::path root = NELVORA_SOURCE_DIR;
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");
    std::vector<std::string> breaches;
    int files = 0;
    for (const auto &[folder, forbidden] : kForbidden) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto &entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (std::regex_search(line, m, include) && forbidden.count(m[1].str()))
                    breaches.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + ": " + line);
            }
        }
    }
    EXPECT_GT(files, 100);
    std::string all;
    for (const std::string &b : breaches) all += b + "\n";
    EXPECT_TRUE(breaches.empty()) << all;
}

}  // namespace
