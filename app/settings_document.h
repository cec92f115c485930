// Settings documents (".nlr", type NSET, creator NLVA): the 4096-byte header
// with the fixed blocks, the record blocks that follow it, one block per chart
// window, the writer and the reader.
//
// We write little-endian documents signed "WN32". Documents of the Macintosh
// versions are big-endian, signed "MN32" (current layout) or "MN30" (older
// layout); they are read and converted, never written. A version code names
// the byte order of a document: 30 for MN30, 32 for MN32, -32 for WN32, and
// every converter converts only when it is positive.
//
// Results follow the block conventions: the writers return 0 (or a count) and
// -1 on failure; the readers 0 on success, 1 for a memory or block error and
// -1 for a read or format error.
//
// The reader reads the whole document into memory and checks the header's
// counts, horizon point counts and the file's length before it replaces
// anything: a damaged document changes nothing and gets "Unable to read
// settings file.". The writer builds the whole document in memory and writes
// it in one go into the file it is given (the commands hand it the temporary
// file of a safe save).
//
// What the blocks hold belongs to their owners, called directly: the orbit
// table, the observing list, the custom labels, the telescope settings, the
// label styles, the user locations, the colour table; the chart windows and
// the floating panels are placed and shown through the window list.
#pragma once

#include <string>

#include "chart/label_styles.h"  // kLabelStyleCount

#include "toolbox/mactypes.h"
#include "toolbox/windows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct CSkyChart;

constexpr SInt32 kSettingsMagic = 0x05301999;
constexpr size_t kSettingsHeaderSize = 4096;
constexpr size_t kChartWindowRecordSize = 512;
constexpr size_t kChartWindowBlockSize = 2560;  // record, options, target; the horizon follows
constexpr SInt32 kMaxSettingsChartWindows = 8;
constexpr SInt32 kHorizonProfileCapacity = 4096;
// The fewest points a horizon profile has.
constexpr SInt32 kMinHorizonPoints = 3;
constexpr size_t kBannerSize = 256;

// Version codes.
enum : SInt32 {
    kSettingsVersionMN30 = 30,
    kSettingsVersionMN32 = 32,
    kSettingsVersionWN32 = -32,
};

// Document kinds (header offset 12).
enum : SInt32 {
    kSettingsOldLayout = 0,           // MN30 documents, read only
    kSettingsWithoutTime = 1,         // "Settings without Time..."
    kSettingsWithTime = 2,            // "Settings and Time...", "LastSettings.nlr"
    kSettingsTelescope = 3,           // "Telescope Configuration..."
    kSettingsPreferencesOnly = 4,     // the preferences document
    kSettingsOrbitsOnly = 16,         // "Orbital Data Only..."
    kSettingsObservingListOnly = 32,  // "Observing List Only..."
};

// Byte offsets of the header.
enum : size_t {
    kHdrSignature = 0,
    kHdrMagic = 4,
    kHdrWindowCount = 8,
    kHdrKind = 12,
    kHdrBlockOffsets = 16,  // seven words
    kHdrOrbitCount = 44,
    kHdrObservingCount = 48,
    kHdrUserLabelCount = 52,
    kHdrTelescopeSize = 56,
    kHdrHorizonCounts = 64,  // sixteen words
    kHdrPreferences = 128,
    kHdrDocumentSettings = 384,
    kHdrPanelPositions = 640,
    kHdrObjectColors = 680,
    kHdrLabelStyles = 1520,
    kHdrUserLocations = 2800,
    kHdrBanner = 3760,
};

constexpr size_t kPanelPositionsSize = 40;
constexpr size_t kLabelStyleSize = 40;
constexpr size_t kLabelStylesSize = kLabelStyleSize * kLabelStyleCount;  // 1280
constexpr size_t kLocationRecordSize = 60;
constexpr SInt32 kSavedLocationCount = 16;
constexpr size_t kUserLocationsSize = kLocationRecordSize * kSavedLocationCount;  // 960

// The floating panels, in panel order.
enum : SInt16 {
    kTimePanel = 1,
    kDisplayPanel = 2,
    kLocationPanel = 3,
    kPositionPanel = 4,
    kPlanetPanel = 5,
    kDataPanel = 6,
    kSettingFileInfoPanel = 7,
    kObservingListPanel = 8,
    kTelescopePanel = 9,
};

// ---- Record blocks after the header -------------------------------------

enum SettingsRecordBlockId : int {
    kOrbitRecordsBlock = 0,   // 192-byte orbit records, count 1..256
    kObservingListBlock = 1,  // 40-byte entries, count 1..256
    kUserLabelsBlock = 2,     // 64-byte records, count 1..127
    kTelescopeBlock = 3,      // one 1024-byte block; its "count" is its size
    kSettingsRecordBlockCount = 4,
};

// Record size (the telescope: its block size) and the largest count.
size_t SettingsRecordSize(SettingsRecordBlockId block);
SInt32 SettingsRecordMaxCount(SettingsRecordBlockId block);

// Alert texts (items of the alert string list).
enum : SInt16 {
    kAlertSaveCurrentSettings = 37,   // "Save current chart settings?"
    kAlertFileError = 40,             // "A file error has occurred."
    kAlertUnableToOpen = 41,          // "Unable to open file."
    kAlertUnableToSave = 43,          // "Unable to save file."
    kAlertUnableToRead = 45,          // "Unable to read settings file."
    kAlertUnableToSaveSettings = 46,  // "Unable to save settings file."
    kAlertMemoryLow = 54,             // "The available program memory is low."
};

// ---- State ---------------------------------------------------------------

// The current document name: length-prefixed, 32 bytes kept as given (a
// longer name keeps its length byte, so that the next save offers "Untitled").
void SetCurrentSettingsName(ConstStr255Param name);
void SetCurrentSettingsNameC(const char *name);
const UInt8 *GetCurrentSettingsName();  // 32 bytes
// The banner text, NUL-terminated, at most 255 characters.
const char *GetSettingsBanner();
void SetSettingsBanner(const char *text);
// Settings documents of kinds 0 to 3 read so far.
SInt16 CountSettingsDocumentsRead();
// Set whenever a document's preferences are taken.
bool SettingsPreferencesLoaded();
void SetSettingsPreferencesLoaded(bool loaded);
// Back to the state of a fresh run (names, banner, counters).
void ResetSettingsDocumentState();

// ---- Writer and reader ---------------------------------------------------

// Writes a whole document of the kind at the file's start. 0 or -1.
SInt32 WriteSettingsDocument(SInt32 kind, SInt16 refNum);
// The same into memory (what WriteSettingsDocument writes). 0 or -1.
SInt32 BuildSettingsDocument(SInt32 kind, std::vector<UInt8> &out);
// Appends one chart window block; the horizon point count or -1.
SInt32 WriteChartWindowBlock(std::vector<UInt8> &out, CSkyChart *chart);

// Reads a document from the file's start. takePreferences: a full document
// (kinds 0 to 3) also supplies the preferences. name: the document's name
// (length-prefixed) or null. 0, 1 or -1.
SInt32 ReadSettingsDocument(SInt16 refNum, bool takePreferences, ConstStr255Param name);
// The kind of the document at the file's start (its version code through
// versionCode); -1 when it is no settings document.
SInt32 ReadSettingsDocumentKind(SInt16 refNum, SInt32 *versionCode);
// The header and blocks of a document whose version code and kind are known.
SInt32 ReadSettingsBlocks(SInt16 refNum, SInt32 versionCode, SInt32 kind, bool takePreferences);
// One chart window block of size bytes (2560 + 4n); opens its chart window.
SInt32 ReadChartWindowBlock(const UInt8 *block, size_t size, SInt32 versionCode, SInt32 kind, SInt32 n, bool maximise);
// The alerts for a non-zero read result; hides the Setting File Info panel.
void ReportSettingsReadError(SInt32 result);
// The same for a named file: a document that cannot be read says which file
// (its host path) and what is used instead: the defaults (at start-up) or the
// settings in force (a document opened by the user).
void ReportSettingsReadError(SInt32 result, const char *path, bool defaultsUsed);
// An alert of two texts of its own (a message and what it concerns).
void SettingsTextAlert(const char *first, const char *second);
// Texts of the alerts above, for the named file.
std::string SettingsReadErrorDetail(const char *path, bool defaultsUsed);

// ---- Panel positions -----------------------------------------------------

void GetPanelWindowPositions(UInt8 *block40);
void RestorePanelWindows(const UInt8 *block40);
// Where MoveWindowOnScreen puts a window: false when it stays (h and v both
// 0). inDesktop: the point lies in the desktop region; screen: the main
// screen's rectangle; width, height: the window's port size.
bool ChooseWindowPosition(SInt16 h, SInt16 v, bool inDesktop, const Rect &screen, SInt16 width, SInt16 height,
                          Point *where);
// Moves a window to a saved global position, kept on the screen.
void MoveWindowOnScreen(WindowPtr w, SInt16 h, SInt16 v);

// ---- Byte order ------------------------------------------------------------

// Each reverses the bytes of the listed fields in place, and only when the
// version code is positive.
void SwapSettingsHeader(SInt32 versionCode, UInt8 *header4096);
void SwapChartWindowRecord(SInt32 versionCode, UInt8 *record512);
void SwapLabelStyle(SInt32 versionCode, UInt8 *style40);
void SwapLocationRecord(SInt32 versionCode, UInt8 *record60);
void SwapOrbitRecord(SInt32 versionCode, UInt8 *record192);
void SwapUserLabelRecord(SInt32 versionCode, UInt8 *record64);
void SwapObservingListEntry(SInt32 versionCode, UInt8 *entry40);
void SwapLongs(SInt32 versionCode, UInt8 *data, SInt32 n);
void SwapShorts(SInt32 versionCode, UInt8 *data, SInt32 n);
