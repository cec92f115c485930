// Scrap Manager: the desk scrap, one item per type. Text ('TEXT') is also the
// host's clipboard: Mac Roman with CR inside, UTF-8 with LF outside.
#pragma once

#include "toolbox/mactypes.h"

#include <string>

enum : OSErr {
    noScrapErr = -100,
    noTypeErr = -102,
};

struct ScrapStuff {
    SInt32 scrapSize;
    Handle scrapHandle;
    SInt16 scrapCount;
    SInt16 scrapState;
    StringPtr scrapName;
};
using PScrapStuff = ScrapStuff *;

SInt32 ZeroScrap();
SInt32 PutScrap(SInt32 length, ResType theType, const void *source);
// Copies the item of the type into hDest (resized to fit; may be null to ask
// only the length). Returns the length, or noTypeErr when there is none.
SInt32 GetScrap(Handle hDest, ResType theType, SInt32 *offset);
SInt32 LoadScrap();
SInt32 UnloadScrap();
PScrapStuff InfoScrap();

namespace toolbox {
// Text conversions between the program's Mac Roman with CR line ends and the
// outside world's UTF-8 with LF.
std::string MacRomanToUtf8(const std::string &mac);
std::string Utf8ToMacRoman(const std::string &utf8);
// Whether the scrap takes its text from and gives it to the host clipboard
// (off in tests that must not touch the desktop's clipboard).
void SetScrapUsesHostClipboard(bool on);
}  // namespace toolbox
