// The house rule on includes: a folder includes headers only of its own
// folder and the folders below it; the folders of one floor (panels/,
// reports/, telescope/) do not include each other; host/ is included only by
// the Toolbox, app/'s Linux shell and the telescope's serial glue. Lower
// folders reach up only through the role interfaces they declare.
#include <gtest/gtest.h>

#include <algorithm>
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
    {"host", {"toolbox", "engine", "toolkit", "shell", "catalog", "chart", "panels", "reports", "telescope", "app"}},
    {"toolbox", {"engine", "toolkit", "shell", "catalog", "chart", "panels", "reports", "telescope", "app"}},
    {"engine", {"host", "toolkit", "shell", "catalog", "chart", "panels", "reports", "telescope", "app"}},
    {"toolkit", {"host", "shell", "catalog", "chart", "panels", "reports", "telescope", "app"}},
    {"shell", {"host", "catalog", "chart", "panels", "reports", "telescope", "app"}},
    {"catalog", {"host", "chart", "panels", "reports", "telescope", "app"}},
    {"chart", {"host", "panels", "reports", "telescope", "app"}},
    {"panels", {"host", "reports", "telescope", "app"}},
    {"reports", {"host", "panels", "telescope", "app"}},
    {"telescope", {"host", "panels", "reports", "app"}},
    {"app", {}},
};

// Files allowed one include their folder's row forbids: the telescope's
// serial glue opens the host's serial ports.
const std::set<std::pair<std::string, std::string>> kAllowed = {
    {"telescope/serial_driver.cpp", "host"},
    {"telescope/serial_driver.h", "host"},
};

// Every breach of the rule under root, as "file:line: text".
std::vector<std::string> Breaches(const fs::path &root, const std::map<std::string, std::set<std::string>> &rules,
                                  int *files)
{
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");
    std::vector<std::string> breaches;
    for (const auto &[folder, forbidden] : rules) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto &entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            if (files) ++*files;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[1].str();
                if (!forbidden.count(target) || kAllowed.count({rel, target})) continue;
                breaches.push_back(rel + ":" + std::to_string(n) + ": " + line);
            }
        }
    }
    return breaches;
}

TEST(LayerIncludes, NoFolderIncludesAFolderAboveItOrBesideIt)
{
    const fs::path root = NELVORA_SOURCE_DIR;
    for (const auto &[folder, forbidden] : kForbidden) ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
    int files = 0;
    const std::vector<std::string> breaches = Breaches(root, kForbidden, &files);
    EXPECT_GT(files, 100);
    std::string all;
    for (const std::string &b : breaches) all += b + "\n";
    EXPECT_TRUE(breaches.empty()) << all;
}

// The scan itself: a small tree with one breach of each kind, and the
// includes the rule allows.
TEST(LayerIncludes, TheScanFindsUpwardSidewaysAndHostIncludes)
{
    const fs::path root = fs::temp_directory_path() /
                          ("layer_includes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    const auto write = [&](const std::string &file, const std::string &text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("engine/a.cpp", "#include \"toolbox/x.h\"\n#include \"engine/b.h\"\n#include \"chart/up.h\"\n");
    write("shell/b.cpp", "#include <vector>\n  #  include \"host/clock.h\"\n");
    write("reports/c.cpp", "#include \"chart/chart.h\"\n#include \"telescope/side.h\"\n");
    write("telescope/serial_driver.cpp", "#include \"host/serial_port.h\"\n");
    write("telescope/other.cpp", "#include \"host/serial_port.h\"\n");
    write("app/d.cpp", "#include \"host/paths.h\"\n#include \"panels/p.h\"\n");
    int files = 0;
    const std::vector<std::string> found = Breaches(root, kForbidden, &files);
    fs::remove_all(root);
    EXPECT_EQ(files, 6);
    const std::vector<std::string> expected = {
        "engine/a.cpp:3: #include \"chart/up.h\"",
        "reports/c.cpp:2: #include \"telescope/side.h\"",
        "shell/b.cpp:2:   #  include \"host/clock.h\"",
        "telescope/other.cpp:1: #include \"host/serial_port.h\"",
    };
    std::vector<std::string> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
}

}  // namespace
