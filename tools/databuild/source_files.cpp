/*
 * Loads source files whole into memory, cuts their text into lines, fields and numbers, and writes
 * finished outputs. ReadLines rests on ReadText and that on ReadBytes, so inflation and the errors
 * for missing files apply to all three. File failures end in exceptions, whereas the number
 * parsers return false and leave the caller's value untouched.
 */
#include "source_files.h"

#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace databuild {

namespace fs = std::filesystem;

bool SourceTree::Exists(const std::string &rel) const
{
    // With an error code the check returns false on a failed lookup instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(root_ / rel, ec);
}

namespace {

std::vector<UInt8> Inflate(const std::vector<UInt8> &in, const std::string &name)
{
    std::vector<UInt8> out;
    z_stream zs{};
    // 15 is the largest window; adding 32 makes zlib detect a gzip or zlib header itself.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) throw BuildError("cannot inflate " + name);
    zs.next_in = const_cast<Bytef *>(in.data());
    zs.avail_in = uInt(in.size());
    std::vector<UInt8> buf(1 << 16);
    int rc;
    do {
        zs.next_out = buf.data();
        zs.avail_out = uInt(buf.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        // Truncated data end here too: with no input left, inflate reports Z_BUF_ERROR rather than
        // the end of the stream.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw BuildError("damaged compressed source file " + name);
        }
        out.insert(out.end(), buf.data(), buf.data() + (buf.size() - zs.avail_out));
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    return out;
}

}  // namespace

std::vector<UInt8> SourceTree::ReadBytes(const std::string &rel) const
{
    const fs::path p = root_ / rel;
    std::ifstream f(p, std::ios::binary);
    if (!f) throw BuildError("missing source file " + p.string());
    std::vector<UInt8> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) throw BuildError("cannot read source file " + p.string());
    // gzip data are inflated whatever the file is called (the deep-sky
    // catalogue is compressed under a plain name).
    if (bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) return Inflate(bytes, p.string());
    return bytes;
}

std::string SourceTree::ReadText(const std::string &rel) const
{
    auto b = ReadBytes(rel);
    return std::string(b.begin(), b.end());
}

std::vector<std::string> SourceTree::ReadLines(const std::string &rel) const
{
    std::vector<std::string> lines;
    std::string text = ReadText(rel), cur;
    for (char c : text) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Keeps a last line that lacks a newline; a file ending in a newline gains no extra empty
    // line.
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

void WriteFileAtomic(const fs::path &path, const std::vector<UInt8> &bytes)
{
    fs::create_directories(path.parent_path());
    // Placed beside the target, so the rename stays within one directory. The block below closes
    // the file before that.
    const fs::path tmp = path.string() + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw BuildError("cannot write " + tmp.string() + ": " + std::strerror(errno));
        f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        if (!f) throw BuildError("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

std::vector<std::string> Split(const std::string &s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field is added even when empty: "a||b" gives three fields, and an empty string
    // gives one.
    out.push_back(cur);
    return out;
}

std::string Trim(const std::string &s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

bool ParseInt(const std::string &s0, long *out)
{
    std::string s = Trim(s0);
    if (s.empty()) return false;
    char *end = nullptr;
    // strtol sets errno only on failure, so an old value must be cleared first.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // Overflow sets errno, and leftover text such as the x of "12x" leaves end short of the
    // terminator.
    if (errno || *end) return false;
    *out = v;
    return true;
}

bool ParseDouble(const std::string &s0, double *out)
{
    std::string s = Trim(s0);
    if (s.empty()) return false;
    char *end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // A value too large for a double, such as 1e999, is refused through errno.
    if (errno || *end) return false;
    *out = v;
    return true;
}

}  // namespace databuild
