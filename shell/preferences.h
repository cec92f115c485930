// The preferences and the document settings: two records of 64 signed 32-bit
// words that carry the user's choices and the current document's state
// through the program and through settings documents (the preferences at byte
// 128 of a document's header, the document settings at 384). The word offsets
// below are therefore part of the file format. Words not named are 0 and are
// kept as they are.
#pragma once

#include "toolbox/mactypes.h"
#include "toolkit/formatprefs.h"

#include <array>
#include <cstddef>

constexpr size_t SETTINGS_RECORD_WORDS = 64;
constexpr size_t SETTINGS_RECORD_BYTES = 256;

struct CPreferences {
    std::array<SInt32, SETTINGS_RECORD_WORDS> words{};
};

struct CDocumentSettings {
    std::array<SInt32, SETTINGS_RECORD_WORDS> words{};
};

// Byte offsets of the preference words. The formatter's own header names the
// clock (80), date order (88), year numbering (92) and right ascension format
// (120) words, kPrefClock, kPrefDateOrder, kPrefYearNumbering and
// kPrefRAFormat; they are not named twice.
enum : SInt16 {
    kPrefDynamicScrolling = 0,     // "Dynamic Scrolling"
    kPrefDynamicTimeUpdate = 4,    // "Dynamic Time Update"
    kPrefLimitAnimationSpeed = 8,  // "Limit Animation Speed"
    kPrefCommonChartDisplay = 12,  // "Common Chart Display"
    kPrefWhiteSkyMonochrome = 16,  // "White Sky in Monochrome"
    kPrefClickToClosePanel = 20,   // "Click to Close Data/Banner Panel"
    kPrefProjectionWithZoom = 24,  // "Change Projection with Zoom"
    kPrefDoubleClickCenter = 28,   // "Double Click to Center Point"
    kPrefHorizonFromSouth = 32,    // "Scroll Horizon from the South"
    kPrefGreekBayerLabels = 36,    // "Greek Letters in Bayer labels"
    kPrefZoomFactor = 40,          // x 1000, 1001 to 3010
    kPrefMaxTrailPoints = 48,      // 4000 to 20000 (kept; the trail store holds 4000)
    kPrefAutoUpdateTime = 56,      // seconds, 1 to 120
    kPrefWord64 = 64,              // written as 10 by the dialog, not read
    kPrefAutoUpdateCopy = 68,      // written by the dialog, not read
    kPrefChartCursor = 72,         // 0 to 7
    kPrefFindCategory = 76,        // last category of the Find dialog
    kPrefSecondsInTimes = 84,      // 1 "HH:MM:SS", 0 "HH:MM"
    kPrefCalendar = 96,            // 1 "Gregorian", 2 "Julian"
    kPrefDecFormat = 124,          // 1 d m s, 0 "DD° MM.M'", 4 "DD.DDDD°"
    kPrefAzAltFormat = 128,        // 1 d m s, 0 "DDD° MM'", 4 "DDD.DDDD°"
    kPrefEclipticFormat = 132,     // as azimuth
    kPrefGalacticFormat = 136,     // as azimuth
    kPrefOtherAngleFormat = 140,   // as azimuth
    kPrefMoonDistanceUnits = 144,  // 0 AU, 1 km, 2 miles
    kPrefStarDistanceUnits = 148,  // 0 light-years, 1 parsecs
    kPrefTemperatureUnits = 152,   // 0 Kelvin, 1 Celsius, 2 Fahrenheit
    kPrefVelocityUnits = 156,      // 0 km/sec, 1 miles/sec
    kPrefSettingsFlags = 160,      // kSettings... bits
    kPrefPrintOptions = 200,       // kPrint... bits
};

// Bits of the settings flags word (the Settings page of the Preferences dialog).
enum : SInt32 {
    kSettingsSaveBanner = 0x1,           // ask for the information text when saving
    kSettingsSaveBeforeOpen = 0x10,      // offer to save before Open
    kSettingsSaveAtQuit = 0x20,          // write "LastSettings.nlr" at quit
    kSettingsColorsFromStartup = 0x100,  // colours and label styles only from "Startup.nlr"
    kSettingsMaximizeChart = 0x200,      // a lone chart window fills the frame
    kSettingsPanelPositions = 0x400,     // restore panel positions from documents
    kSettingsConfirmClose = 0x800,       // ask before closing a chart
};

// Bits of the print options word (the Print Preview).
enum : SInt32 {
    kPrintWhiteSky = 0x1,
    kPrintChartLegend = 0x2,
    kPrintEnlargeStars = 0x4,
    // kinds that keep their colours on a white sky
    kPrintKeepPlanets = 0x20,
    kPrintKeepHorizon = 0x40,
    kPrintKeepLabels = 0x80,
    kPrintKeepConstellations = 0x100,
    kPrintKeepGridLines = 0x200,
    kPrintKeepMilkyWay = 0x400,
    kPrintKeepDeepSky = 0x800,
};

// Byte offsets of the document settings words.
enum : SInt16 {
    kDocPanelFlags = 4,      // + 4 x (panel - 1) for panels 1 to 9
    kDocTimeStep = 40,       // Time Panel step index
    kDocOtherStepUnit = 44,  // unit of the Other step
    kDocOtherStepSize = 48,  // size of the Other step, millionths of its unit
    kDocTimeMode = 52,       // Time Panel mode bits; 16 follows the computer clock
    kDocChartLinks = 56,     // kLink... bits
    kDocAutoIdentify = 60,
    kDocOrbitCount = 64,
    kDocObservingCount = 68,
    kDocUserLabelCount = 72,
    kDocOldFormatWords = 80,  // three words, cleared when an old document is read
    kDocConjunctionFirstYear = 96,
    kDocConjunctionLastYear = 100,
    kDocConjunctionSeparation = 104,  // microdegrees
    kDocPlanetPanelPage = 112,
    kDocNightVisionLevel = 116,
    kDocEphemerisSettings = 120,  // eight words, 120 to 148
    kDocUnreadWords = 160,        // four words, 160 to 172
    kDocCurrentSatellite = 200,   // orbit table indices
    kDocCurrentComet = 204,
    kDocCurrentAsteroid = 208,
    kDocCurrentAsteroidGroup = 212,  // -1 for none
};

// Bits of a floating panel's flag word.
enum : SInt32 {
    kPanelShown = 0x1,
    kPanelHiddenByTab = 0x2,
    kPanelExpanded = 0x4,
    // the Position Panel's page
    kPanelPositionCoordinates = 0x10,
    kPanelPositionIdentify = 0x20,
};

// Bits of the chart link word.
enum : SInt32 {
    kLinkChartTimes = 0x1,
    kLinkChartCenters = 0x2,
};

// The global records. They point at records holding the defaults until the
// start-up puts its own in their place.
extern CPreferences *gPreferences;
extern CDocumentSettings *gDocumentSettings;
// Makes a record the global preferences: the formatters and the engine's
// calendar then read their words from it (null: their defaults).
void SetGlobalPreferences(CPreferences *prefs);

// All words 0, then the defaults; then the formatter's copy of the time and
// date words is refreshed from the global record (LoadDateTimePrefs).
void InitPreferences(CPreferences &prefs);
void InitDocumentSettings(CDocumentSettings &settings);
// The global document settings.
void InitDocumentSettings();

// A word of the global records by byte offset; 0 when there is no record or
// the offset is not that of a word of it. The setters ignore such offsets.
SInt32 PreferenceWord(SInt16 offset);
void SetPreferenceWord(SInt16 offset, SInt32 value);
SInt32 DocumentSettingWord(SInt16 offset);
void SetDocumentSettingWord(SInt16 offset, SInt32 value);
// The same on a given record.
SInt32 GetSettingsWord(const std::array<SInt32, SETTINGS_RECORD_WORDS> &words, SInt16 offset);
void SetSettingsWord(std::array<SInt32, SETTINGS_RECORD_WORDS> &words, SInt16 offset, SInt32 value);

// The 256-byte blocks of a settings document. Written little-endian, word by
// word. A block is read in the document's byte order: big-endian when the
// version code is positive (documents of the Macintosh versions, 30 and 32),
// little-endian otherwise (-32). A block shorter than 256 bytes is refused
// (false) and the record left as it was.
void WritePreferencesBlock(const CPreferences &prefs, UInt8 *bytes);
bool ReadPreferencesBlock(CPreferences &prefs, const UInt8 *bytes, size_t size, SInt32 versionCode);
void WriteDocumentSettingsBlock(const CDocumentSettings &settings, UInt8 *bytes);
bool ReadDocumentSettingsBlock(CDocumentSettings &settings, const UInt8 *bytes, size_t size, SInt32 versionCode);
