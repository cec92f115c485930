// The house rule at link level: a folder's library uses symbols only of its
// own folder and the folders below it; the folders of one floor do not use
// each other; host/ is used only by the Toolbox, app/ and telescope/. Read
// from the built static libraries with nm, so a call that reaches up through
// a declaration written by hand is caught as well as an include.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The floors, lowest first.
const std::map<std::string, int> kFloor = {
    {"host", 0},  {"toolbox", 1}, {"engine", 2},  {"toolkit", 3},   {"shell", 4}, {"catalog", 5},
    {"chart", 6}, {"panels", 7},  {"reports", 7}, {"telescope", 7}, {"app", 8},
};
const std::set<std::string> kHostUsers = {"toolbox", "app", "telescope"};

std::string Run(const std::string &command)
{
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::string Demangled(const std::string &name)
{
    int status = 0;
    char *d = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : name;
    std::free(d);
    return s;
}

struct Library {
    std::set<std::string> defined;  // strong global definitions
    std::set<std::string> used;     // undefined references
};

Library ReadLibrary(const std::string &path)
{
    Library lib;
    std::istringstream in(Run("nm -g --defined-only '" + path + "' 2>/dev/null"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string address, type, name;
        // Weak symbols (inline functions, templates) are defined wherever used.
        if (f >> address >> type >> name && type.size() == 1 && std::string("TDBR").find(type[0]) != std::string::npos)
            lib.defined.insert(name);
    }
    std::istringstream und(Run("nm -u '" + path + "' 2>/dev/null"));
    while (std::getline(und, line)) {
        std::istringstream f(line);
        std::string type, name;
        if (f >> type >> name && type == "U") lib.used.insert(name);
    }
    return lib;
}

// Whether a library of folder user may use a symbol of folder owner.
bool MayUse(const std::string &user, const std::string &owner)
{
    if (owner == "host") return kHostUsers.count(user) != 0;
    return kFloor.at(owner) < kFloor.at(user);
}

TEST(LinkOrder, NoLibraryUsesAFolderAboveItOrBesideIt)
{
    std::map<std::string, Library> libs;
    for (const auto &[folder, floor] : kFloor)
        libs[folder] = ReadLibrary(std::string(NELVORA_BINARY_DIR) + "/" + folder + "/libnelvora_" + folder + ".a");

    std::map<std::string, std::string> owner;  // symbol -> defining folder
    for (const auto &[folder, lib] : libs) {
        EXPECT_FALSE(lib.defined.empty()) << "nm found no symbols in " << folder << "'s library";
        for (const std::string &s : lib.defined) owner.emplace(s, folder);
    }

    std::map<std::pair<std::string, std::string>, std::vector<std::string>> breaches, allowed;
    for (const auto &[user, lib] : libs)
        for (const std::string &s : lib.used) {
            const auto it = owner.find(s);
            if (it == owner.end() || it->second == user) continue;
            auto &bucket = MayUse(user, it->second) ? allowed : breaches;
            bucket[{user, it->second}].push_back(Demangled(s));
        }

    // The scan sees the downward uses every program has.
    EXPECT_TRUE(allowed.count({"app", "chart"}) && allowed.count({"chart", "engine"}) &&
                allowed.count({"toolbox", "host"}));

    std::string all;
    for (const auto &[pair, symbols] : breaches) {
        all += pair.first + "/ uses " + pair.second + "/:\n";
        for (const std::string &s : symbols) all += "    " + s + "\n";
    }
    EXPECT_TRUE(breaches.empty()) << all;
}

}  // namespace
