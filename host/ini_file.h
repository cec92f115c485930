// INI files: sections of key=value lines, as the frame's settings are kept.
// Sections and keys are matched without regard to case. A missing or damaged
// file reads as empty (damaged lines are skipped); saving writes a new file
// beside the old one and puts it in place only when it is complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class IniFile {
public:
    // False when the file cannot be read; what could be read is kept either way.
    bool Load(const std::string &path);
    // The same from the file's text (at most 1 MB of it is taken).
    void LoadText(std::string text);
    bool Save(const std::string &path) const;

    bool Has(const std::string &section, const std::string &key) const;
    std::string Get(const std::string &section, const std::string &key, const std::string &fallback = "") const;
    // The leading decimal integer of the value (sign allowed), else the fallback.
    long GetInt(const std::string &section, const std::string &key, long fallback) const;
    void Set(const std::string &section, const std::string &key, const std::string &value);
    void SetInt(const std::string &section, const std::string &key, long value);

private:
    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    // Sections and entries keep the file's order for saving; one open-addressed
    // table finds both by name (without regard to case), so that a large file
    // loads in linear time. A slot names a section (owner 0) or an entry of
    // section owner - 1; owner ~0 marks a free slot.
    struct Slot {
        uint64_t hash = 0;
        uint32_t owner = ~0u;
        uint32_t index = 0;
    };
    std::vector<Section> sections_;
    std::vector<Slot> slots_;
    size_t used_ = 0;
    void Clear();
    // The slot of a name, or the free slot where it would go.
    size_t Probe(uint32_t owner, std::string_view name, uint64_t hash) const;
    const std::string &NameAt(const Slot &slot) const;
    void Grow();
    const Entry *Find(const std::string &section, const std::string &key) const;
    size_t SectionNamed(std::string_view name);  // made when new
    void Put(size_t section, std::string_view key, std::string_view value);
};

}  // namespace host
