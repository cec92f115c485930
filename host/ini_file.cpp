#include "host/ini_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <strings.h>
#include <unistd.h>

namespace host {

namespace {

constexpr size_t kMaxFile = 1 << 20;  // settings, not data: anything longer is cut

std::string Trim(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool Same(const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

bool IniFile::Load(const std::string &path)
{
    sections_.clear();
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    std::string text(kMaxFile, '\0');
    f.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(f.gcount()));
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    Section *current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.find('\0') != std::string::npos)
            continue;  // binary junk
        if (line[0] == '[') {
            size_t close = line.find(']');
            if (close == std::string::npos)
                continue;
            std::string name = Trim(line.substr(1, close - 1));
            current = nullptr;
            for (auto &s : sections_)
                if (Same(s.name, name))
                    current = &s;
            if (!current) {
                sections_.push_back(Section{name, {}});
                current = &sections_.back();
            }
            continue;
        }
        size_t eq = line.find('=');
        if (!current || eq == std::string::npos || eq == 0)
            continue;
        std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        bool replaced = false;
        for (auto &e : current->entries)
            if (Same(e.key, key)) {
                e.value = value;
                replaced = true;
            }
        if (!replaced)
            current->entries.push_back(Entry{key, value});
    }
    return true;
}

bool IniFile::Save(const std::string &path) const
{
    std::string text;
    for (const auto &s : sections_) {
        if (!text.empty())
            text += "\n";
        text += "[" + s.name + "]\n";
        for (const auto &e : s.entries)
            text += e.key + "=" + e.value + "\n";
    }
    std::string tmp = path + ".new";
    FILE *f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

const IniFile::Entry *IniFile::Find(const std::string &section, const std::string &key) const
{
    for (const auto &s : sections_)
        if (Same(s.name, section))
            for (const auto &e : s.entries)
                if (Same(e.key, key))
                    return &e;
    return nullptr;
}

bool IniFile::Has(const std::string &section, const std::string &key) const { return Find(section, key) != nullptr; }

std::string IniFile::Get(const std::string &section, const std::string &key, const std::string &fallback) const
{
    const Entry *e = Find(section, key);
    return e ? e->value : fallback;
}

long IniFile::GetInt(const std::string &section, const std::string &key, long fallback) const
{
    const Entry *e = Find(section, key);
    if (!e)
        return fallback;
    const char *s = e->value.c_str();
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (end == s || errno == ERANGE)
        return fallback;
    return v;
}

void IniFile::Set(const std::string &section, const std::string &key, const std::string &value)
{
    // Line breaks would split the entry: they become spaces.
    std::string clean = value;
    for (char &c : clean)
        if (c == '\n' || c == '\r')
            c = ' ';
    for (auto &s : sections_)
        if (Same(s.name, section)) {
            for (auto &e : s.entries)
                if (Same(e.key, key)) {
                    e.value = clean;
                    return;
                }
            s.entries.push_back(Entry{key, clean});
            return;
        }
    sections_.push_back(Section{section, {Entry{key, clean}}});
}

void IniFile::SetInt(const std::string &section, const std::string &key, long value)
{
    Set(section, key, std::to_string(value));
}

}  // namespace host
