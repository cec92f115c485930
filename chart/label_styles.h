// The 32 label styles every label layer draws through: font, size, face and
// density by label kind (1 planet names ... 24 data-file objects). The table is
// saved whole in settings documents as 32 records of 40 bytes.
#pragma once

#include <array>
#include <cstdint>

#include "toolbox/mactypes.h"
#include "toolkit/colortable.h"

constexpr int kLabelStyleCount = 32;
constexpr int kLabelStyleBytes = 40;
constexpr int kLabelKindCount = 24;  // kinds 1..24 have names (STR# 625)
constexpr SInt16 kLabelKindNames = 625;
constexpr SInt16 kFirstLabelColor = kColorPlanetNames - 1;  // colour of kind k is kFirstLabelColor + k

// Label kinds.
enum : SInt16 {
    kLabelPlanets = 1,
    kLabelMoons = 2,
    kLabelComets = 3,
    kLabelAsteroids = 4,
    kLabelSatellites = 5,
    kLabelGridNumbers = 6,
    kLabelEcliptic = 7,
    kLabelReferencePoints = 8,
    kLabelConstellations = 9,
    kLabelBrightStars = 10,
    kLabelVariableStars = 17,
    kLabelDoubleStars = 18,
    kLabelFamousNebulae = 19,
    kLabelMessier = 20,
    kLabelCustom = 23,
    kLabelDataFile = 24,
};

struct CLabelStyle {
    char fontName[32]{};  // NUL-terminated; byte 31 always 0
    SInt16 spare = 0;
    UInt8 density = 50;  // 0..100
    UInt8 size = 10;     // points
    SInt16 face = 0;     // Toolbox style bits
    SInt16 fontNumber = 0;
};

using CLabelStyleTable = std::array<CLabelStyle, kLabelStyleCount>;

// The live table every layer reads.
CLabelStyleTable &LabelStyles();

// Output scale as text sizes and pen widths see it: s - 1 above 2, else s.
SInt16 EffectiveOutputScale(SInt16 scale);

void InitLabelStyles(CLabelStyleTable &table);
void InitLabelStyles();
void SetLabelStyleFont(CLabelStyleTable &table, SInt16 kind, const char *name);
// After a document of the oldest layout: size in byte 36, face in byte 37.
void ResetLabelStyles(CLabelStyleTable &table);
void ResetLabelStyles();

// Kinds outside 0..31 use style 0.
void SetLabelTextStyle(SInt16 kind, SInt16 scale);
SInt16 GetLabelTextSize(SInt16 kind, SInt16 scale);
SInt16 GetLabelDensity(SInt16 kind);

// The document form: 32 x 40 bytes, 16-bit fields little-endian.
void PackLabelStyles(const CLabelStyleTable &table, UInt8 *out1280);
void UnpackLabelStyles(CLabelStyleTable &table, const UInt8 *in1280);
// The settings document's hooks for the header block.
void GetLabelStylesBlock(UInt8 *out1280);
void SetLabelStylesBlock(const UInt8 *in1280);
