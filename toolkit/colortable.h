// The program's colour table: 240 RGB entries named by index in all drawing.
// 0..85 the fixed palette, 86..99 black (93..98 working entries rewritten by
// their users before each use), 100..239 the object colours that the Colour
// dialog edits and settings documents save.
#pragma once

#include <array>

#include "toolbox/mactypes.h"

constexpr SInt16 kColorTableSize = 240;
constexpr SInt16 kFirstObjectColor = 100;
constexpr SInt16 kObjectColorCount = 140;
constexpr SInt16 kSwatchCount = 64;  // palette entries offered as swatches

// The entries by name. Palette entries are named by their colour; the object
// colours by the item of the Colour dialog that edits them.
enum ColorEntry : SInt16 {
    kColorBlack = 0,
    kColorWhite = 1,
    kColorGray93 = 2,
    kColorGray87 = 3,
    kColorGray82 = 4,
    kColorGray73 = 5,
    kColorGray67 = 6,
    kColorGray60 = 7,
    kColorGray53 = 8,
    kColorGray47 = 9,
    kColorGray40 = 10,
    kColorGray33 = 11,
    kColorGray27 = 12,
    kColorGray13 = 13,
    kColorGray7 = 14,
    kColorRed = 15,
    kColorGreen = 16,
    kColorBlue = 17,
    kColorCyan = 18,
    kColorMagenta = 19,
    kColorYellow = 20,
    kColorPaleYellow = 21,
    kColorLemon = 22,
    kColorChartreuse = 23,
    kColorPaleGreen = 24,
    kColorLightGreen = 25,
    kColorMidGreen = 26,
    kColorDarkGreen = 27,
    kColorTeal = 28,
    kColorSteelBlue = 29,
    kColorSkyBlue = 30,
    kColorLightSkyBlue = 31,
    kColorPaleSkyBlue = 32,
    kColorAquamarine = 33,
    kColorSageGreen = 34,
    kColorOlive = 35,
    kColorBrown = 36,
    kColorMaroon = 37,
    kColorDarkRed = 38,
    kColorMidRed = 39,
    kColorCarmine = 40,
    kColorLightRed = 41,
    kColorSalmon = 42,
    kColorLightOrange = 43,
    kColorOrange = 44,
    kColorAmber = 45,
    kColorGold = 46,
    kColorPaleGold = 47,
    kColorTan = 48,
    kColorRose = 49,
    kColorPink = 50,
    kColorOrchid = 51,
    kColorLightMagenta = 52,
    kColorHotPink = 53,
    kColorDeepPink = 54,
    kColorRaspberry = 55,
    kColorPlum = 56,
    kColorPurple = 57,
    kColorViolet = 58,
    kColorIndigo = 59,
    kColorNavy = 60,
    kColorDarkNavy = 61,
    kColorDeepNavy = 62,
    kColorNightBlue = 63,
    kColorFaintBlue = 64,
    kColorFaintGreen = 65,
    kColorFaintRed = 66,
    kColorFaintCyan = 67,
    kColorFaintYellow = 68,
    kColorFaintMagenta = 69,
    kColorLavender = 70,
    kColorNightSlate = 71,
    kColorNightIndigo = 72,
    kColorNightNavy = 73,
    kColorOceanBlue = 74,
    kColorMidnightBlue = 75,
    kColorForestGreen = 76,
    kColorDeepGreen = 77,
    kColorCream = 78,
    kColorSpareBlack = 79,
    kColorKhaki40 = 80,
    kColorKhaki47 = 81,
    kColorKhaki67 = 82,
    kColorKhaki80 = 83,
    kColorKhaki60 = 84,
    kColorKhaki53 = 85,
    kColorWork1 = 93,  // 93..98 working entries, rewritten before each use
    kColorWork2 = 94,
    kColorWork3 = 95,
    kColorWork4 = 96,
    kColorWork5 = 97,
    kColorWork6 = 98,
    // General
    kColorDaySky = 100,
    kColorNightSky = 101,
    kColorDayHorizonArea = 102,
    kColorNightHorizonArea = 103,
    kColorHorizonOutline = 104,
    kColorChartBackground = 105,
    kColorPanelWindow = 106,
    kColorPanelText = 107,
    kColorPictureFrame = 108,
    kColorDatafileObject = 109,
    kColorNightVision = 110,
    kColorTelescopeCrosshair = 111,
    kColorTelescopeFinderField = 112,
    kColorTelescopeEyepieceField = 113,
    kColorTelescopeImageFrame = 114,
    // Planets
    kColorSunPath = 120,
    kColorMercuryPath = 121,
    kColorVenusPath = 122,
    kColorEarthPath = 123,
    kColorMarsPath = 124,
    kColorJupiterPath = 125,
    kColorSaturnPath = 126,
    kColorUranusPath = 127,
    kColorNeptunePath = 128,
    kColorPlutoPath = 129,
    kColorMoonPath = 130,
    kColorPlanetaryMoonOrbits = 131,
    kColorLunarEclipseShadow = 132,
    kColorMoonShadowCones = 133,
    kColorCometPaths = 134,
    kColorAsteroidPaths = 135,
    kColorSatellitePaths = 136,
    kColorPlanetaryGrids = 137,
    kColorPositiveDropLines = 138,
    kColorNegativeDropLines = 139,
    kColorDropLineFill = 140,
    // Grids and lines
    kColorEquatorialGrid = 150,
    kColorAltazimuthGrid = 151,
    kColorEclipticGrid = 152,
    kColorGalacticGrid = 153,
    kColorEclipticPlane = 154,
    kColorHorizonLineAndMeridian = 155,
    kColorCelestialEquator = 156,
    kColorEclipticEquator = 157,
    kColorGalacticEquator = 158,
    kColorConstellationLines = 159,
    kColorSkyFigureOutlines = 160,
    kColorSkyFigureAreas = 161,
    kColorConstellationBoundaries = 162,
    kColorConstellationAreas = 163,
    kColorZodiacalConstellations = 164,
    kColorZodiacalRegion = 165,
    kColorCircumpolarRegion = 166,
    kColorPrecessionPath = 167,
    // Deep sky
    kColorMilkyWayOutline = 180,
    kColorInnerMilkyWay = 181,
    kColorOuterMilkyWay = 182,
    kColorBrightNebula = 183,
    kColorBrightNebulaOutline = 184,
    kColorPlanetaryNebula = 185,
    kColorDarkNebula = 186,
    kColorDarkNebulaOutline = 187,
    kColorOpenCluster = 188,
    kColorOpenClusterOutline = 189,
    kColorGlobularCluster = 190,
    kColorGlobularClusterOutline = 191,
    kColorSpiralGalaxy = 192,
    kColorEllipticalGalaxy = 193,
    kColorIrregularGalaxy = 194,
    kColorGalaxyOutline = 195,
    kColorGalaxyCluster = 196,
    kColorGalaxyClusterOutline = 197,
    // Labels
    kColorPlanetNames = 210,
    kColorMoonNames = 211,
    kColorCometNames = 212,
    kColorAsteroidNames = 213,
    kColorSatelliteNames = 214,
    kColorGridLineNumbers = 215,
    kColorEclipticPlaneLabels = 216,
    kColorReferencePoints = 217,
    kColorConstellationNames = 218,
    kColorBrightStarNames = 219,
    kColorBayerNames = 220,
    kColorFlamsteedNumbers = 221,
    kColorHRNumbers = 222,
    kColorHDNumbers = 223,
    kColorSAONumbers = 224,
    kColorHipparcosNumbers = 225,
    kColorVariableStarNames = 226,
    kColorDoubleStarNames = 227,
    kColorFamousNebulae = 228,
    kColorMessierObjects = 229,
    kColorClusterNebulaNames = 230,
    kColorGalaxyNames = 231,
    kColorCustomLabels = 232,
    kColorDatafileObjectNames = 233,
};

struct CColorTable {
    std::array<RGBColor, kColorTableSize> entry;
};

extern CColorTable gColorTable;

// Index outside the table: Set and Copy do nothing, Get gives black.
void SetColorEntry(SInt16 i, const RGBColor *rgb);
void GetColorEntry(RGBColor *rgb, SInt16 i);
void CopyColorEntry(SInt16 i, SInt16 j);  // entry j into entry i
// The entry as a value (black outside the table).
RGBColor ColorEntry(SInt16 i);

// Each channel a (1 - t) + b t, rounded halves away from zero.
void BlendColors(RGBColor *out, const RGBColor *a, const RGBColor *b, double t);
void BlendColorEntries(RGBColor *out, SInt16 i, SInt16 j, double t);
void BlendColorEntryWith(RGBColor *out, SInt16 i, const RGBColor *rgb, double t);

// Legibility: the relative luminance of a colour (sRGB, 0..1), the contrast
// ratio of two colours (1..21), and a colour moved the least way towards black
// or white that stands at least minRatio from the background (unchanged when it
// does already; as far as it goes when no colour can).
double RelativeLuminance(const RGBColor &c);
double ContrastRatio(const RGBColor &a, const RGBColor &b);
RGBColor LegibleColor(const RGBColor &fore, const RGBColor &back, double minRatio = 3.0);

// The 140 default object colours into a 140-entry array.
void SetDefaultObjectColors(RGBColor *dest);
// Defaults into the table, then BeginColorEdit.
void ResetObjectColors();

// The Colour dialog's working copy and backup of the object colours.
struct CColorEdit {
    std::array<RGBColor, kObjectColorCount> working;
    std::array<RGBColor, kObjectColorCount> backup;
};
extern CColorEdit gColorEdit;

void BeginColorEdit();
void ApplyColorEdit();
void RevertColorEdit();

// First palette entry 0..63 within a summed channel difference of 256, else -1.
SInt16 FindPaletteMatch(const RGBColor *rgb);

// The palette default of a table index (black beyond 85).
RGBColor PaletteColor(SInt16 i);
