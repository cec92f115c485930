// The Telescope menu (380) and its submenus: Night Vision (194), Coordinate
// Format (197), Send Telescope Data (198) and Select Paddle Rate (199).
#pragma once

#include "toolbox/mactypes.h"

#include <array>

enum : SInt16 {
    kTelescopeMenuID = 380,
    kNightVisionMenuID = 194,
    kPrecisionMenuID = 197,
    kSendDataMenuID = 198,
    kPaddleRateMenuID = 199,
};

enum : SInt16 {
    kTelItemSetup = 1,
    kTelItemEnable = 3,
    kTelItemShowPosition = 5,
    kTelItemShowPanel = 6,
    kTelItemCenter = 7,
    kTelItemNightVision = 9,
    kTelItemFormat = 10,
    kTelItemAlignSelection = 11,
    kTelItemAlignCenter = 12,
    kTelItemGoSelection = 14,
    kTelItemGoCenter = 15,
    kTelItemGoNew = 16,
    kTelItemGoLast = 17,
    kTelItemSendData = 19,
    kTelItemPaddleRate = 20,
    kTelItemTestMode = 22,
};

// Enabled and checked items, indexed by item number (0 unused).
struct CTelescopeMenuState {
    std::array<bool, 23> enabled{};
    std::array<bool, 23> checked{};
    std::array<bool, 7> nightChecked{};
    std::array<bool, 3> formatChecked{};
    std::array<bool, 4> sendEnabled{};
    std::array<bool, 5> rateEnabled{};
    std::array<bool, 5> rateChecked{};
};

void ComputeTelescopeMenu(CTelescopeMenuState *state);
void UpdateTelescopeMenu();
void DoTelescopeMenu(SInt16 item);
void SetNightVision(SInt16 item);
void SetTelescopePrecision(SInt16 item);
void SendTelescopeData(SInt16 item);
void GoToNewPosition();
void SetTelescopeTestMode(SInt16 mode);
// The dim state in force (0 not dimmed).
SInt16 NightVisionDimState();
