#include "host/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace host {

namespace {

constexpr size_t kMaxFile = 1 << 20;  // settings, not data: anything longer is cut

std::string_view Trim(std::string_view s)
{
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string_view::npos ? std::string_view() : s.substr(a, b - a + 1);
}

// Names match without regard to (ASCII) case: the maps hold them folded.
std::string Folded(std::string_view s)
{
    std::string f(s);
    for (char &c : f)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return f;
}

// An entry's map key: its section's number and its folded key.
std::string EntryKey(size_t section, std::string_view key)
{
    std::string k = Folded(key);
    k.push_back('\0');
    k.append(reinterpret_cast<const char *>(&section), sizeof section);
    return k;
}

}  // namespace

bool IniFile::Load(const std::string &path)
{
    sections_.clear();
    sectionIndex_.clear();
    entryIndex_.clear();
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    std::string text(kMaxFile, '\0');
    f.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(f.gcount()));
    LoadText(std::move(text));
    return true;
}

void IniFile::LoadText(std::string text)
{
    sections_.clear();
    sectionIndex_.clear();
    entryIndex_.clear();
    if (text.size() > kMaxFile)
        text.resize(kMaxFile);
    std::string_view all(text);
    if (all.substr(0, 3) == "\xEF\xBB\xBF")
        all.remove_prefix(3);
    // One entry a line at most: the maps never grow while loading.
    entryIndex_.reserve(size_t(std::count(all.begin(), all.end(), '\n')) + 1);
    const size_t none = size_t(-1);
    size_t current = none;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = Trim(all.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.find('\0') != std::string_view::npos)
            continue;  // binary junk
        if (line[0] == '[') {
            size_t close = line.find(']');
            if (close == std::string_view::npos)
                continue;
            current = SectionNamed(Trim(line.substr(1, close - 1)));
            continue;
        }
        size_t eq = line.find('=');
        if (current == none || eq == std::string_view::npos || eq == 0)
            continue;
        Put(current, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
}

size_t IniFile::SectionNamed(std::string_view name)
{
    auto [it, added] = sectionIndex_.try_emplace(Folded(name), sections_.size());
    if (added)
        sections_.push_back(Section{std::string(name), {}});
    return it->second;
}

void IniFile::Put(size_t section, std::string_view key, std::string_view value)
{
    auto &entries = sections_[section].entries;
    auto [it, added] = entryIndex_.try_emplace(EntryKey(section, key), entries.size());
    if (added)
        entries.push_back(Entry{std::string(key), std::string(value)});
    else
        entries[it->second].value = value;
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
    auto s = sectionIndex_.find(Folded(section));
    if (s == sectionIndex_.end())
        return nullptr;
    auto e = entryIndex_.find(EntryKey(s->second, key));
    return e == entryIndex_.end() ? nullptr : &sections_[s->second].entries[e->second];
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
    Put(SectionNamed(section), key, clean);
}

void IniFile::SetInt(const std::string &section, const std::string &key, long value)
{
    Set(section, key, std::to_string(value));
}

}  // namespace host
