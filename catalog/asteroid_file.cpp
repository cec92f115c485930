// The asteroid element file WA60.bin.

#include "catalog/asteroid_file.h"

#include <cctype>

#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "toolbox/files.h"

namespace {

SInt16 gWA60 = 0;
SInt32 gWA60Count = 0;

std::string NameOf(const CAsteroidRecord &r)
{
    std::string name(r.name, sizeof r.name);
    size_t end = name.find_last_not_of(" \0", std::string::npos, 2);
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

bool BeginsWithIgnoringCase(const std::string &text, const std::string &prefix)
{
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

template <typename Match>
SInt32 Scan(CAsteroidRecord &out, Match match)
{
    for (SInt32 n = 0; n < gWA60Count; ++n) {
        CAsteroidRecord r;
        if (!ReadWA60Record(n, r)) return -1;  // a read error ends the search
        if (match(r)) {
            out = r;
            return n;
        }
    }
    return -1;
}

}  // namespace

SInt16 OpenWA60File()
{
    if (gWA60) return 1;
    gWA60 = OpenCatalogFile("DizIvud:WA60.bin");
    if (!gWA60) return 0;
    long eof = 0;
    gWA60Count = GetEOF(gWA60, &eof) == noErr ? SInt32(eof / long(ASTEROID_RECORD_SIZE)) : 0;
    return 1;
}

SInt16 IsWA60Open() { return gWA60 ? 1 : 0; }

void CloseWA60File()
{
    if (gWA60) FSClose(gWA60);
    gWA60 = 0;
    gWA60Count = 0;
}

SInt32 WA60RecordCount() { return gWA60 ? gWA60Count : 0; }

bool ReadWA60Record(SInt32 n, CAsteroidRecord &out)
{
    UInt8 bytes[ASTEROID_RECORD_SIZE];
    if (!gWA60 || n < 0 || n >= gWA60Count ||
        !ReadCatalogBytes(gWA60, long(n) * long(ASTEROID_RECORD_SIZE), long(ASTEROID_RECORD_SIZE), bytes))
        return false;
    out = DecodeAsteroidRecord(bytes);
    return true;
}

SInt32 FindAsteroidByName(const std::string &name, CAsteroidRecord &out)
{
    return Scan(out, [&name](const CAsteroidRecord &r) { return BeginsWithIgnoringCase(NameOf(r), name); });
}

SInt32 FindAsteroidByNumber(UInt32 number, CAsteroidRecord &out)
{
    return Scan(out, [number](const CAsteroidRecord &r) { return r.number == number; });
}

SInt32 FindAsteroid(const std::string &text, CAsteroidRecord &out)
{
    size_t b = text.find_first_not_of(' ');
    std::string t = b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(' ') - b + 1);
    bool digits = !t.empty() && t.size() <= 9;
    for (char c : t) digits = digits && c >= '0' && c <= '9';
    if (digits) return FindAsteroidByNumber(UInt32(std::stoul(t)), out);
    return FindAsteroidByName(t, out);
}

std::string AsteroidRecordTitle(const CAsteroidRecord &r)
{
    return r.number ? "(" + std::to_string(r.number) + ") " + NameOf(r) : NameOf(r);
}
