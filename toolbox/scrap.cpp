#include "toolbox/scrap.h"

#include "toolbox/devices.h"
#include "toolbox/fonts_macroman.h"
#include "toolbox/memory.h"

#include "host/display.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

struct Scrap {
    std::map<ResType, std::string> items;
    std::vector<ResType> order;
    ScrapStuff info{};
    SInt16 count = 0;
    bool hostClipboard = true;
    std::string lastExported;  // what we last gave the host, to tell our own text from a new one
};

Scrap &scrap()
{
    static Scrap s;
    return s;
}

host::Display *display() { return GetHostDisplay(); }

void exportText()
{
    Scrap &s = scrap();
    if (!s.hostClipboard || !display()) return;
    auto it = s.items.find('TEXT');
    if (it == s.items.end()) return;
    std::string utf8 = toolbox::MacRomanToUtf8(it->second);
    if (display()->SetClipboardText(utf8)) s.lastExported = utf8;
}

// Takes the host's clipboard text when someone else put it there.
void importText()
{
    Scrap &s = scrap();
    if (!s.hostClipboard || !display()) return;
    std::string utf8;
    if (!display()->GetClipboardText(utf8) || utf8.empty() || utf8 == s.lastExported) return;
    s.lastExported = utf8;
    s.items.clear();
    s.order.clear();
    s.items['TEXT'] = toolbox::Utf8ToMacRoman(utf8);
    s.order.push_back('TEXT');
    ++s.count;
}

}  // namespace

// The clipboard's text: Mac Roman with CR line ends here, UTF-8 with LF
// line ends on the host. A CR LF pair is one line end either way.
std::string toolbox::MacRomanToUtf8(const std::string &mac)
{
    std::string out;
    out.reserve(mac.size());
    for (std::size_t i = 0; i < mac.size(); ++i) {
        UInt8 c = UInt8(mac[i]);
        if (c == 13) {
            out += '\n';
            if (i + 1 < mac.size() && mac[i + 1] == '\n') ++i;
        } else {
            AppendUtf8(out, MacRomanToUnicode(c));
        }
    }
    return out;
}

std::string toolbox::Utf8ToMacRoman(const std::string &utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        uint32_t cp = '?';
        std::size_t len = DecodeUtf8(utf8, i, &cp);
        i += len ? len : 1;
        if (cp == '\r') {
            out += char(13);
            if (i < utf8.size() && utf8[i] == '\n') ++i;
        } else if (cp == '\n') {
            out += char(13);
        } else if (cp < 0x80) {
            out += char(cp);
        } else {
            UInt8 m = UnicodeToMacRoman(cp);
            out += m ? char(m) : '?';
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
    if (length < 0 || (length > 0 && !source)) return paramErr;
    Scrap &s = scrap();
    if (!s.items.count(theType)) s.order.push_back(theType);
    s.items[theType].assign(static_cast<const char *>(source), std::size_t(length));
    if (theType == 'TEXT') exportText();
    return noErr;
}

SInt32 GetScrap(Handle hDest, ResType theType, SInt32 *offset)
{
    Scrap &s = scrap();
    if (theType == 'TEXT') importText();
    auto it = s.items.find(theType);
    if (it == s.items.end()) return noTypeErr;
    if (offset) {
        // The offset of the item inside the scrap: types in the order they came.
        SInt32 off = 0;
        for (ResType t : s.order) {
            if (t == theType) break;
            off += 8 + SInt32((s.items[t].size() + 1) & ~std::size_t(1));
        }
        *offset = off + 8;
    }
    if (hDest) {
        SetHandleSize(hDest, Size(it->second.size()));
        if (MemError() != noErr) return memFullErr;
        if (!it->second.empty()) std::memcpy(*hDest, it->second.data(), it->second.size());
    }
    return SInt32(it->second.size());
}

SInt32 LoadScrap() { return noErr; }
SInt32 UnloadScrap() { return noErr; }

PScrapStuff InfoScrap()
{
    Scrap &s = scrap();
    SInt32 size = 0;
    for (auto &[t, d] : s.items) size += 8 + SInt32((d.size() + 1) & ~std::size_t(1));
    s.info.scrapSize = size;
    s.info.scrapCount = s.count;
    s.info.scrapState = 1;
    return &s.info;
}
