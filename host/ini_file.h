// INI files: sections of key=value lines, as the frame's settings are kept.
// Sections and keys are matched without regard to case. A missing or damaged
// file reads as empty (damaged lines are skipped); saving writes a new file
// beside the old one and puts it in place only when it is complete.
#pragma once

#include <string>
#include <vector>

namespace host {

class IniFile {
public:
    // False when the file cannot be read; what could be read is kept either way.
    bool Load(const std::string &path);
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
    std::vector<Section> sections_;
    const Entry *Find(const std::string &section, const std::string &key) const;
};

}  // namespace host
