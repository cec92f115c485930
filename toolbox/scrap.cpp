#include "toolbox/scrap.h"

#include "toolbox/devices.h"
#include "toolbox/memory.h"

#include "host/display.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

// Unicode of Mac Roman 0x80..0xFF.
constexpr UInt16 kHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

struct Scrap {
    std::map<ResType, std::string> items;
    std::vector<ResType> order;
    ScrapStuff info{};
    SInt16 count = 0;
    bool hostClipboard = true;
    std::string lastExported; // what we last gave the host, to tell our own text from a new one
};

Scrap &scrap()
{
    static Scrap s;
    return s;
}

void appendUtf8(std::string &out, UInt32 cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

host::Display *display() { return GetHostDisplay(); }

void exportText()
{
    Scrap &s = scrap();
    if (!s.hostClipboard || !display())
        return;
    auto it = s.items.find('TEXT');
    if (it == s.items.end())
        return;
    std::string utf8 = toolbox::MacRomanToUtf8(it->second);
    if (display()->SetClipboardText(utf8))
        s.lastExported = utf8;
}

// Takes the host's clipboard text when someone else put it there.
void importText()
{
    Scrap &s = scrap();
    if (!s.hostClipboard || !display())
        return;
    std::string utf8;
    if (!display()->GetClipboardText(utf8) || utf8.empty() || utf8 == s.lastExported)
        return;
    s.lastExported = utf8;
    s.items.clear();
    s.order.clear();
    s.items['TEXT'] = toolbox::Utf8ToMacRoman(utf8);
    s.order.push_back('TEXT');
    ++s.count;
}

} // namespace

std::string toolbox::MacRomanToUtf8(const std::string &mac)
{
    std::string out;
    out.reserve(mac.size());
    for (std::size_t i = 0; i < mac.size(); ++i) {
        UInt8 c = UInt8(mac[i]);
        if (c == 13) {
            out += '\n';
            if (i + 1 < mac.size() && mac[i + 1] == '\n')
                ++i; // a CR LF pair is one line end
        } else if (c < 0x80) {
            out += char(c);
        } else {
            appendUtf8(out, kHigh[c - 0x80]);
        }
    }
    return out;
}

std::string toolbox::Utf8ToMacRoman(const std::string &utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        UInt8 c = UInt8(utf8[i]);
        UInt32 cp;
        std::size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            cp = (c & 0x1Fu) << 6 | (UInt8(utf8[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            cp = (c & 0x0Fu) << 12 | (UInt8(utf8[i + 1]) & 0x3Fu) << 6 | (UInt8(utf8[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((c & 0xF8) == 0xF0 && i + 3 < utf8.size()) {
            cp = 0x10000; // outside the Basic plane: nothing in Mac Roman
            len = 4;
        } else {
            cp = '?';
            len = 1;
        }
        i += len;
        if (cp == '\r') {
            out += char(13);
            if (i < utf8.size() && utf8[i] == '\n')
                ++i;
        } else if (cp == '\n') {
            out += char(13);
        } else if (cp < 0x80) {
            out += char(cp);
        } else {
            char m = '?';
            for (int k = 0; k < 128; ++k)
                if (kHigh[k] == cp) {
                    m = char(0x80 + k);
                    break;
                }
            out += m;
        }
    }
    return out;
}

void toolbox::SetScrapUsesHostClipboard(bool on) { scrap().hostClipboard = on; }

SInt32 ZeroScrap()
{
    Scrap &s = scrap();
    s.items.clear();
    s.order.clear();
    ++s.count;
    return noErr;
}

SInt32 PutScrap(SInt32 length, ResType theType, const void *source)
{
    if (length < 0 || (length > 0 && !source))
        return paramErr;
    Scrap &s = scrap();
    if (!s.items.count(theType))
        s.order.push_back(theType);
    s.items[theType].assign(static_cast<const char *>(source), std::size_t(length));
    if (theType == 'TEXT')
        exportText();
    return noErr;
}

SInt32 GetScrap(Handle hDest, ResType theType, SInt32 *offset)
{
    Scrap &s = scrap();
    if (theType == 'TEXT')
        importText();
    auto it = s.items.find(theType);
    if (it == s.items.end())
        return noTypeErr;
    if (offset) {
        // The offset of the item inside the scrap: types in the order they came.
        SInt32 off = 0;
        for (ResType t : s.order) {
            if (t == theType)
                break;
            off += 8 + SInt32((s.items[t].size() + 1) & ~std::size_t(1));
        }
        *offset = off + 8;
    }
    if (hDest) {
        SetHandleSize(hDest, Size(it->second.size()));
        if (MemError() != noErr)
            return memFullErr;
        if (!it->second.empty())
            std::memcpy(*hDest, it->second.data(), it->second.size());
    }
    return SInt32(it->second.size());
}

SInt32 LoadScrap() { return noErr; }
SInt32 UnloadScrap() { return noErr; }

PScrapStuff InfoScrap()
{
    Scrap &s = scrap();
    SInt32 size = 0;
    for (auto &[t, d] : s.items)
        size += 8 + SInt32((d.size() + 1) & ~std::size_t(1));
    s.info.scrapSize = size;
    s.info.scrapCount = s.count;
    s.info.scrapState = 1;
    return &s.info;
}
