// Reading the public-data source files and writing the outputs.
// A source that is missing or cannot be read raises a BuildError naming the
// file; the product that needs it stops and the others go on.
#pragma once

#include "toolbox/fonts_macroman.h"
#include "toolbox/mactypes.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace databuild {

struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The unpacked packages: every source path is relative to this root
// ("usr/share/stellarium/stars/default/cross-id.dat").
class SourceTree {
public:
    explicit SourceTree(std::filesystem::path root) : root_(std::move(root)) {}
    std::filesystem::path Path(const std::string &rel) const { return root_ / rel; }
    bool Exists(const std::string &rel) const;
    // Whole file; gzip data are inflated. Throws BuildError when missing,
    // unreadable or damaged.
    std::vector<UInt8> ReadBytes(const std::string &rel) const;
    std::string ReadText(const std::string &rel) const;
    std::vector<std::string> ReadLines(const std::string &rel) const;
    const std::filesystem::path &Root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Writes a file through a temporary name, so that an interrupted build never
// leaves a half-written catalogue behind.
void WriteFileAtomic(const std::filesystem::path &path, const std::vector<UInt8> &bytes);

// Splits on a separator character, keeping empty fields.
std::vector<std::string> Split(const std::string &s, char sep);
std::string Trim(const std::string &s);
// Whole-string number parsing; false on anything else.
bool ParseInt(const std::string &s, long *out);
bool ParseDouble(const std::string &s, double *out);

// UTF-8 text to Mac Roman, the program's character set: the Toolbox's own
// Utf8ToMacRoman (characters it lacks become '?').
using ::Utf8ToMacRoman;

}  // namespace databuild
