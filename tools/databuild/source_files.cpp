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
    std::error_code ec;
    return fs::is_regular_file(root_ / rel, ec);
}

namespace {

std::vector<UInt8> Inflate(const std::vector<UInt8> &in, const std::string &name)
{
    std::vector<UInt8> out;
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) throw BuildError("cannot inflate " + name);
    zs.next_in = const_cast<Bytef *>(in.data());
    zs.avail_in = uInt(in.size());
    std::vector<UInt8> buf(1 << 16);
    int rc;
    do {
        zs.next_out = buf.data();
        zs.avail_out = uInt(buf.size());
        rc = inflate(&zs, Z_NO_FLUSH);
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
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

void WriteFileAtomic(const fs::path &path, const std::vector<UInt8> &bytes)
{
    fs::create_directories(path.parent_path());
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
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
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
    if (errno || *end) return false;
    *out = v;
    return true;
}

std::string Utf8ToMacRoman(const std::string &s)
{
    // Code points 0x80..0xFF of Mac Roman, in order.
    static const char16_t kMacRoman[128] = {
        0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
        0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
        0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
        0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
        0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
        0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
        0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
        0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
        0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
        0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = UInt8(s[i]);
        char32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (UInt8(s[i + 1]) & 0x3F);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((UInt8(s[i + 1]) & 0x3F) << 6) | (UInt8(s[i + 2]) & 0x3F);
            len = 3;
        } else {
            cp = '?';
            len = (c & 0xF8) == 0xF0 ? 4 : 1;
        }
        i += len;
        if (cp < 0x80) {
            out += char(cp);
            continue;
        }
        char m = '?';
        for (int k = 0; k < 128; ++k)
            if (kMacRoman[k] == cp) {
                m = char(0x80 + k);
                break;
            }
        out += m;
    }
    return out;
}

}  // namespace databuild
