#include "telescope/telescope_records.h"

#include "chart/chart_object.h"
#include "chart/coordinate_systems.h"
#include "toolbox/files.h"
#include "toolbox/record_bytes.h"

CTelescopePrefs *gTelescopePrefs = nullptr;
CTelCon *gTelCon = nullptr;

namespace {

CTelescopePrefs gOwnPrefs;
CTelCon gOwnState;

const std::array<CControllerEntry, kControllerCount + 1> kControllers = {{
    {"", 0},
    {"Meade LX200", 1000},
    {"Meade Autostar", 1020},
    {"Meade LX200 GPS", 1040},
    {"Meade LXD650-750", 1010},
    {"Astro-Physics GTO", 1400},
    {"Losmandy Gemini", 1200},
    {"SkySensor 2000", 1600},
    {"-", 0},
    {"Celestron Ultima 2000", 2000},
    {"Celestron NexStar 5 and 8", 2020},
    {"Celestron NexStar 5i and 8i", 2030},
    {"Celestron NexStar 8 and 11 GPS", 2040},
    {"-", 0},
    {"Meade Magellan I", 101},
    {"Meade Magellan II", 102},
    {"-", 0},
    {"Basic Encoder System", 200},
    {"Celestron AstroMaster", 210},
    {"JMI NGC Max", 212},
    {"Lumicon Sky Vector", 214},
    {"Lumicon Sky Vector v3.6", 216},
    {"Orion Sky Wizard", 218},
    {"Super Navigator", 220},
    {"-", 0},
    {"Losmandy DSC", 300},
    {"Sky Commander", 310},
    {"-", 0},
    {"Manual Control", 1},
}};

}  // namespace

const std::array<CControllerEntry, kControllerCount + 1> &ControllerTable() { return kControllers; }

SInt32 TelPref(int word)
{
    if (!gTelescopePrefs || word < 0 || word >= int(TEL_PREFS_WORDS)) return 0;
    return gTelescopePrefs->words[size_t(word)];
}

void SetTelPref(int word, SInt32 value)
{
    if (gTelescopePrefs && word >= 0 && word < int(TEL_PREFS_WORDS)) gTelescopePrefs->words[size_t(word)] = value;
}

SInt16 GetControllerCode(SInt16 index)
{
    if (index < 1 || index > kControllerCount) return 0;
    return kControllers[size_t(index)].code;
}

void InitTelescopeControl(CTelCon *state)
{
    if (gTelescopePrefs) {
        auto &w = gTelescopePrefs->words;
        w.fill(0);
        w[TEL_VERSION] = kTelVersion;
        w[TEL_CONTROLLER] = 1;
        w[TEL_CON_INDEX] = GetControllerCode(1);
        w[TEL_PORT] = 1;
        w[TEL_BAUD_ITEM] = 5;
        w[TEL_BAUD] = 9600;
        w[TEL_MOUNT] = kMountFork;
        w[TEL_DISPLAY] = 0x54;
        w[TEL_COORDS] = 1;
        w[TEL_PRECISION] = 0;
        w[TELFOCAL_LENGTH] = 200000;
        w[TEL_RESERVED_11] = 20000;
        w[TEL_RESERVED_12] = 0;
        w[USE_NIGHTCOLORS] = 0;
        w[FINDER_FIELD] = 5000;
        w[EYEPIECE1_FIELD] = 1000;
        w[EYEPIECE2_FIELD] = 250;
        w[CROSSHAIR_ANGLE] = 0;
        w[CCD_XSIZE] = 35000;
        w[CCD_YSIZE] = 25000;
        w[TEL_RATIO_A] = 4000;
        w[TEL_RATIO_B] = 4000;
    }
    if (!state) return;
    *state = CTelCon{};
    state->telCon = 1;
    state->telConIndex = GetControllerCode(1);
    state->decSign = 1;
    state->Acoder = 4000;
    state->Bcoder = 4000;
}

void NewTelescopeControl()
{
    if (!gTelescopePrefs) gTelescopePrefs = &gOwnPrefs;
    gTelCon = &gOwnState;
    InitTelescopeControl(gTelCon);
}

void PinTelescopePrefs(CTelescopePrefs &prefs)
{
    auto &w = prefs.words;
    // Encoder ratios: counts a turn in either direction, as far as the boxes
    // can be told (five digits); 0 or beyond is a damaged record.
    for (int word : {TEL_RATIO_A, TEL_RATIO_B})
        if (w[size_t(word)] == 0 || w[size_t(word)] < -99999 || w[size_t(word)] > 99999) w[size_t(word)] = 4000;
    if (w[TEL_PRECISION] < 0 || w[TEL_PRECISION] > 2) w[TEL_PRECISION] = 0;
    // The fields and the frame, in the Setup dialog's ranges (1/1000 degree
    // and 1/1000 mm), else their defaults.
    struct Range {
        int word;
        SInt32 lo, hi, fallback;
    };
    static constexpr Range kRanges[] = {
        {FINDER_FIELD, 1000, 12000, 5000},         {EYEPIECE1_FIELD, 100, 4000, 1000}, {EYEPIECE2_FIELD, 20, 2000, 250},
        {TELFOCAL_LENGTH, 20000, 2000000, 200000}, {CCD_XSIZE, 2000, 100000, 35000},   {CCD_YSIZE, 2000, 100000, 25000},
    };
    for (const Range &r : kRanges)
        if (w[size_t(r.word)] < r.lo || w[size_t(r.word)] > r.hi) w[size_t(r.word)] = r.fallback;
    // Angles (1/1000 degree) keep their direction within one turn.
    for (int word : {CROSSHAIR_ANGLE, CCD_ROTATE}) w[size_t(word)] %= 360000;
}

void ApplyTelescopePrefs()
{
    if (!gTelescopePrefs || !gTelCon) return;
    PinTelescopePrefs(*gTelescopePrefs);
    auto &w = gTelescopePrefs->words;
    if (w[TEL_CONTROLLER] != 0) {
        // A document may name anything; only the table's own indexes select a driver.
        SInt32 index = w[TEL_CONTROLLER];
        SInt16 code = (index >= 1 && index <= kControllerCount) ? GetControllerCode(SInt16(index)) : 0;
        w[TEL_CON_INDEX] = code;
        gTelCon->telConIndex = code;
        gTelCon->telCon = code > 0 ? SInt16(index) : SInt16(1);
        gTelCon->hpMode = SInt16(w[TEL_PRECISION]);
    }
    gTelCon->Acoder = w[TEL_RATIO_A];
    gTelCon->Bcoder = w[TEL_RATIO_B];
}

void EncodeTelescopeBlock(const CTelescopePrefs &prefs, unsigned char out[TEL_PREFS_BYTES])
{
    for (size_t i = 0; i < TEL_PREFS_WORDS; ++i) {
        UInt32 v = UInt32(prefs.words[i]);
        out[4 * i] = UInt8(v);
        out[4 * i + 1] = UInt8(v >> 8);
        out[4 * i + 2] = UInt8(v >> 16);
        out[4 * i + 3] = UInt8(v >> 24);
    }
}

void DecodeTelescopeBlock(const unsigned char in[TEL_PREFS_BYTES], CTelescopePrefs *prefs)
{
    for (size_t i = 0; i < TEL_PREFS_WORDS; ++i) {
        prefs->words[i] = GetLES32(in + 4 * i);
    }
}

long WriteTelescopeBlock(SInt16 refNum)
{
    if (!gTelescopePrefs) return -1;
    unsigned char bytes[TEL_PREFS_BYTES];
    EncodeTelescopeBlock(*gTelescopePrefs, bytes);
    long count = long(TEL_PREFS_BYTES);
    if (FSWrite(refNum, &count, bytes) != noErr || count != long(TEL_PREFS_BYTES)) return -1;
    return count;
}

long ReadTelescopeBlock(SInt16 refNum)
{
    if (!gTelescopePrefs) return -1;
    // Read whole before touching the record: a short document keeps the
    // preferences the user had.
    unsigned char bytes[TEL_PREFS_BYTES];
    long count = long(TEL_PREFS_BYTES);
    if (FSRead(refNum, &count, bytes) != noErr || count != long(TEL_PREFS_BYTES)) return -1;
    DecodeTelescopeBlock(bytes, gTelescopePrefs);
    ApplyTelescopePrefs();
    return count;
}

int FrontChartRaDecToAltAz(SInt32 ra, SInt32 dec, SInt32 *azm, SInt32 *alt)
{
    CSkyChart *chart = GetFrontChart();
    if (!chart || !azm || !alt) return 0;
    int32_t a = 0, h = 0;
    RADecToAltAz(*chart, ra, dec, a, h);
    *azm = a;
    *alt = h;
    return 1;
}

int FrontChartAltAzToRaDec(SInt32 azm, SInt32 alt, SInt32 *ra, SInt32 *dec)
{
    CSkyChart *chart = GetFrontChart();
    if (!chart || !ra || !dec) return 0;
    int32_t r = 0, d = 0;
    AltAzToRADec(*chart, azm, alt, r, d);
    *ra = r;
    *dec = d;
    return 1;
}
