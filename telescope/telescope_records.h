// The telescope's two records: the preferences the user sets up (saved in
// telescope-configuration documents) and the live control state, plus the
// controller table behind the Setup dialog's controller pop-up.
#pragma once

#include "toolbox/mactypes.h"

#include <array>
#include <cstddef>

constexpr size_t TEL_PREFS_WORDS = 256;
constexpr size_t TEL_PREFS_BYTES = 1024;

// Word indexes of the preferences record.
enum : int {
    TEL_VERSION = 0,
    TEL_CONTROLLER = 1,
    TEL_CON_INDEX = 2,
    TEL_PORT = 3,
    TEL_BAUD_ITEM = 4,
    TEL_BAUD = 5,
    TEL_MOUNT = 6,
    TEL_DISPLAY = 7,
    TEL_COORDS = 8,
    TEL_PRECISION = 9,
    TELFOCAL_LENGTH = 10,
    TEL_RESERVED_11 = 11,
    TEL_RESERVED_12 = 12,
    USE_NIGHTCOLORS = 14,
    FINDER_FIELD = 20,
    EYEPIECE1_FIELD = 21,
    EYEPIECE2_FIELD = 22,
    CROSSHAIR_ANGLE = 23,
    CCD_XSIZE = 25,
    CCD_YSIZE = 26,
    CCD_ROTATE = 27,
    TEL_RATIO_A = 30,
    TEL_RATIO_B = 31,
    FINDER_FIELDS = 32,
};

constexpr SInt32 kTelVersion = 322;

// Bits of USE_NIGHTCOLORS.
enum : SInt32 {
    kTelSlewOnDoubleClick = 2,
    kTelConfirmCommands = 4,
    kTelRefraction = 8,
    kTelNightColors = 16,
};

// Bits of TEL_DISPLAY: what the chart overlay draws.
enum : SInt32 {
    kTelFinderCross = 0x1,
    kTelFinderSquare = 0x2,
    kTelFinderCircle = 0x4,
    kTelFinderTargets = 0x8,
    kTelWideCross = 0x10,
    kTelWideSquare = 0x20,
    kTelWideCircle = 0x40,
    kTelNarrowCross = 0x100,
    kTelNarrowSquare = 0x200,
    kTelNarrowCircle = 0x400,
    kTelFrame = 0x1000,
};

// Mountings (TEL_MOUNT items).
enum : SInt32 {
    kMountFork = 1,
    kMountGerman = 2,
    kMountPlatform = 3,
    kMountAltAz = 5,
};

struct CTelescopePrefs {
    std::array<SInt32, TEL_PREFS_WORDS> words{};
};

struct CTelCon {
    SInt16 telCon = 1;
    SInt16 telConIndex = 0;
    SInt32 RTnow = 0, DTnow = 0;
    SInt32 RTlast = 0, DTlast = 0;
    SInt32 RTslew = 0, DTslew = 0;
    SInt16 telescopeOn = 0;
    SInt16 testMode = 0;
    SInt16 telAligned = 0;
    SInt16 hpMode = 0;
    SInt16 decFlip = 0;
    SInt16 altFlip = 0;
    SInt16 decSign = 1;
    SInt32 Acoder = 4000, Bcoder = 4000;
    SInt32 Az = 0, Bz = 0;
    SInt32 An = 0, Bn = 0;
    SInt32 dA = 0, dB = 0;
    SInt32 Ra0 = 0, Dec0 = 0;
    SInt32 Azm0 = 0, Alt0 = 0;
    UInt32 refTicks = 0;
};

// The controller table: 29 entries, index 0 and the separators with code 0.
constexpr int kControllerCount = 28;
struct CControllerEntry {
    const char *name;
    SInt16 code;
};
const std::array<CControllerEntry, kControllerCount + 1> &ControllerTable();

// Controller indexes the drivers and menus test against.
enum : SInt16 {
    kConMeadeLX200 = 1,
    kConAutostar = 2,
    kConSkySensor = 7,
    kConUltima2000 = 9,
    kConNexStar58 = 10,
    kConNexStarGPS = 12,
    kConMagellan1 = 14,
    kConMagellan2 = 15,
    kConFirstEncoder = 17,
    kConSkyVector = 20,
    kConLastEncoder = 24,
    kConLosmandyDSC = 25,
    kConSkyCommander = 26,
    kConManual = 28,
};

// The two records, made once at start-up. The preferences pointer is set by
// the program's block allocation; NewTelescopeControl gives it a record of
// its own when nothing has yet.
extern CTelescopePrefs *gTelescopePrefs;
extern CTelCon *gTelCon;

// A preference word by index (0 when the record is missing).
SInt32 TelPref(int word);
void SetTelPref(int word, SInt32 value);

void NewTelescopeControl();
void InitTelescopeControl(CTelCon *state);
SInt16 GetControllerCode(SInt16 index);
// Puts every number of the preferences that lies outside what its users
// take (ratios, precision, field sizes, focal length, frame) back to its
// default and angles into one turn; ApplyTelescopePrefs does so first.
void PinTelescopePrefs(CTelescopePrefs &prefs);
void ApplyTelescopePrefs();

// The 1024-byte block of telescope-configuration documents: 256 words,
// little-endian. Both return the byte count, or -1 on a failure; a failed
// or short read leaves the preferences as they were.
long WriteTelescopeBlock(SInt16 refNum);
long ReadTelescopeBlock(SInt16 refNum);
// The block as bytes, for the writer and reader above and for tests.
void EncodeTelescopeBlock(const CTelescopePrefs &prefs, unsigned char out[TEL_PREFS_BYTES]);
void DecodeTelescopeBlock(const unsigned char in[TEL_PREFS_BYTES], CTelescopePrefs *prefs);

// Conversions through the front chart's place and time; 1, or 0 without a
// chart (outputs untouched).
int FrontChartRaDecToAltAz(SInt32 ra, SInt32 dec, SInt32 *azm, SInt32 *alt);
int FrontChartAltAzToRaDec(SInt32 azm, SInt32 alt, SInt32 *ra, SInt32 *dec);
