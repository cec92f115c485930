// rescomp -o OUT.RSR <resources-dir> [<tables-dir>]
//
// Compiles every *.rdef file under the resources folder (subfolders too) and
// every <TYPE>_<id>.bin file of the tables folder into one resource file.
// The output is replaced only when its contents change, and never left half
// written.
#include "definitions.h"
#include "resfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// stat follows symbolic links, so a link to a folder counts as one. If stat fails for any reason,
// the answer is false.
bool IsFolder(const std::string &p)
{
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The size test must come first: without it the unsigned subtraction would wrap for a string
// shorter than the tail.
bool EndsWith(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Appends matching paths in sorted order at each level, so the result does not depend on the order
// readdir gives. A folder that cannot be opened adds nothing.
void ListFiles(const std::string &folder, bool recurse, const std::string &suffix, std::vector<std::string> *out)
{
    DIR *d = opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    // Closed before the recursion below, so only one folder handle is open at a time however deep
    // the tree is.
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string &n : names) {
        std::string p = folder + "/" + n;
        if (IsFolder(p)) {
            if (recurse) ListFiles(p, true, suffix, out);
        } else if (EndsWith(n, suffix)) {
            out->push_back(p);
        }
    }
}

// "NDAT_603.bin" -> type 'NDAT', id 603. The type is what precedes the last
// '_', one to four characters, padded with spaces.
bool TableName(const std::string &file, uint32_t *type, int16_t *id)
{
    // Cuts off ".bin" without checking for it; main passes only names that ListFiles matched
    // against that suffix, so the size is at least 4.
    std::string base = file.substr(0, file.size() - 4);
    size_t us = base.rfind('_');
    // The position of the underscore is also the length of the type. "NDAT_603" gives us = 4 and a
    // base size of 8, which passes; "NDAT_" fails because no digits follow.
    if (us == std::string::npos || us == 0 || us > 4 || us + 1 >= base.size()) return false;
    std::string t = base.substr(0, us);
    std::string num = base.substr(us + 1);
    char *end = nullptr;
    long v = std::strtol(num.c_str(), &end, 10);
    // A stop before the terminator means trailing characters, as in "12a". Numbers too big for
    // long are clamped by strtol and then fail the range test.
    if (*end != '\0' || v < -32768 || v > 32767) return false;
    while (t.size() < 4) t += ' ';
    *type = 0;
    // The first character ends up in the highest byte. Without the cast, a byte of 0x80 or more
    // could be sign-extended and overwrite the characters already packed.
    for (char c : t) *type = (*type << 8) | static_cast<unsigned char>(c);
    *id = int16_t(v);
    return true;
}

bool ReadBytes(const std::string &path, std::vector<uint8_t> *out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Leaves an identical file untouched, so its modification time stays the same. Otherwise writes a
// temporary file beside the target and renames it over the old one, so a failed write leaves the
// old output in place.
bool WriteIfChanged(const std::string &path, const std::vector<uint8_t> &bytes, std::string *error)
{
    std::vector<uint8_t> old;
    if (ReadBytes(path, &old) && old == bytes) return true;
    std::string temp = path + ".tmp" + std::to_string(getpid());
    FILE *f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        *error = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The call stands before "&& ok" here and below so that it runs even after an earlier failure;
    // otherwise the file could stay open.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: rescomp -o OUT.RSR <resources-dir> [<tables-dir>]\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string output;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A final -o with no value falls through to the next test and ends in the usage message.
        if (a == "-o" && i + 1 < argc) output = argv[++i];
        else if (!a.empty() && a[0] == '-') return Usage();
        else folders.push_back(a);
    }
    if (output.empty() || folders.empty() || folders.size() > 2) return Usage();
    if (!IsFolder(folders[0])) {
        std::fprintf(stderr, "rescomp: %s is not a folder\n", folders[0].c_str());
        return 1;
    }

    std::vector<Resource> resources;
    std::string error;
    std::vector<std::string> definitions;
    ListFiles(folders[0], true, ".rdef", &definitions);
    for (const std::string &path : definitions) {
        if (!CompileDefinitionFile(path, &resources, &error)) {
            std::fprintf(stderr, "rescomp: %s\n", error.c_str());
            return 1;
        }
    }
    // The tables folder is made by the data builder; before it has run
    // there are simply no tables.
    if (folders.size() == 2 && IsFolder(folders[1])) {
        std::vector<std::string> tables;
        ListFiles(folders[1], false, ".bin", &tables);
        for (const std::string &path : tables) {
            // ListFiles joins folder and name with '/', so rfind finds one here.
            std::string leaf = path.substr(path.rfind('/') + 1);
            Resource r{};
            if (!TableName(leaf, &r.type, &r.id)) {
                std::fprintf(stderr, "rescomp: %s: a table file is named <TYPE>_<id>.bin\n", path.c_str());
                return 1;
            }
            if (!ReadBytes(path, &r.data)) {
                std::fprintf(stderr, "rescomp: %s: cannot read\n", path.c_str());
                return 1;
            }
            r.where = path;
            resources.push_back(std::move(r));
        }
    }

    // Covers definitions and tables together, since both went into the same list. emplace keeps
    // the first entry, so the message can name the earlier place as well as the later one.
    std::map<std::pair<uint32_t, int16_t>, std::string> seen;
    for (const Resource &r : resources) {
        auto [it, fresh] = seen.emplace(std::make_pair(r.type, r.id), r.where);
        if (!fresh) {
            std::fprintf(stderr, "rescomp: %s: %s %d is already defined at %s\n", r.where.c_str(),
                         TypeText(r.type).c_str(), int(r.id), it->second.c_str());
            return 1;
        }
    }

    std::vector<uint8_t> file;
    // The order matters: when building fails, the output file is not touched.
    if (!BuildResourceFile(resources, &file, &error) || !WriteIfChanged(output, file, &error)) {
        std::fprintf(stderr, "rescomp: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
