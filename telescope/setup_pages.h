// The two pages of the Telescope Setup dialog as values: what each page shows
// when it is set up from the preferences, and the checks and stores of its
// OK. The dialog copies these to and from its items.
#pragma once

#include "toolbox/mactypes.h"

#include <array>

// A page check's outcome: item 0 when the page is good, else the item to
// select and the two alert texts (#5 or #4, then the range text).
struct CSetupCheck {
    SInt16 item = 0;
    SInt16 alert = 0;
    SInt16 rangeText = 0;
};

// "Control Setup": items 8 and 9 (ratio texts), pop-ups 14..17, radios 18..21.
struct CControlSetupPage {
    SInt16 controller = 1;
    SInt16 portIndex = 0;
    SInt16 baudItem = 5;
    SInt16 mountItem = 1;
    char ratioA[32] = "";
    char ratioB[32] = "";
    bool ccwA = false;
    bool ccwB = false;
};

// "Telescope Display": items 8..13 (texts), 14..29 (check boxes and radios).
struct CDisplaySetupPage {
    std::array<std::array<char, 32>, 6> fields{};
    std::array<bool, 30> on{};  // by item number, 14..29
    bool slewOnDoubleClickEnabled = true;
};

// Whether the encoder items (8, 9, 18..21) belong on the page.
bool ControlPageShowsEncoders(SInt16 controller);

void InitControlSetupPage(CControlSetupPage *page);
CSetupCheck ValidateControlSetupPage(const CControlSetupPage &page);
void InitTelescopeDisplayPage(SInt16 controller, CDisplaySetupPage *page);
CSetupCheck ValidateTelescopeDisplayPage(const CDisplaySetupPage &page);

// Words 0..31, saved when the dialog opens and put back by Cancel.
using CTelescopeWordsCopy = std::array<SInt32, 32>;
void SaveTelescopeWords(CTelescopeWordsCopy *copy);
void RestoreTelescopeWords(const CTelescopeWordsCopy &copy);
// Whether the port, its speed or the controller differ from the copy: a live
// connection must then be opened again.
bool TelescopePortSettingsChanged(const CTelescopeWordsCopy &before);

// The Port pop-up lists every serial device found, which may be many more
// than two; the port word indexes that list.
constexpr SInt16 kMaxPortIndex = 63;
