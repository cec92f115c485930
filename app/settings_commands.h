// The settings commands: Save Settings (menu 200), Open Settings, the recent
// list (menu 204 "Recent Settings"), the start-up document "Startup.nlr", the
// quit document "LastSettings.nlr", the preferences document "Preferences",
// and the banner panel's click.
//
// Calls for the main program:
//   start-up:  ClearRecentSettings(), later OpenStartupSettings(); when it
//              answers false, open the default chart "Sky Chart".
//   quit:      SaveLastSettings() after the event loop, before the telescope
//              port and the charts are closed.
//   Preferences dialog's Save button: SavePreferences().
// Menu items: SaveSettingsAs(kind) for the Save Settings submenu (items 1 to 6
// give kinds 2, 1, -, 16, 32, 3), OpenSettingsDocument() for File item 1,
// OpenRecentSettings(item - 1) for menu 204.
//
// Every document is saved through a safe save: the old file stays until the
// new one is complete.
#pragma once

#include "toolbox/mactypes.h"

constexpr int kRecentSettingsCount = 24;
constexpr size_t kRecentSettingsEntrySize = 256;

extern const char kStartupSettingsName[];  // "Startup.nlr"
extern const char kLastSettingsName[];     // "LastSettings.nlr"
extern const char kPreferencesFileName[];  // "Preferences"

// ---- recent list ----

// Moves the entries down by one (the last drops off) and puts the path in
// front, then rebuilds menu 204. A path longer than 255 bytes is not kept:
// cut short it would name another file.
void AddRecentSettings(const char *path);
void ClearRecentSettings();
// The leading non-empty entries: what the menu lists.
int CountRecentSettings();
// Entry i (length-prefixed, 256 bytes), or null outside 0..23.
const UInt8 *GetRecentSettings(int i);

// ---- dialogs ----

// The save dialog (StandardPutFile) for type NSET with the prompt and
// default name; false when cancelled.
bool PutSettingsFile(const char *prompt, const char *defaultName, FSSpec *reply);

// The save dialog's prompt for a kind, and the default name: the current
// document name when it has 1 to 30 characters, else "Untitled".
const char *SaveSettingsPrompt(SInt32 kind);
void DefaultSettingsName(char out[32]);

// ---- commands ----

void SaveSettingsAs(SInt32 kind);
// The part of SaveSettingsAs after the dialogs: writes the document of the
// kind into the file (replacing it only when complete), names the current
// document, adds the path to the recent list. False on failure, with
// "Unable to save settings file.".
bool SaveSettingsToFile(SInt32 kind, const FSSpec &spec);

void OpenSettingsDocument();
// The part of OpenSettingsDocument after the dialog: reads the document,
// reports a failure, adds its path to the recent list. True when read.
bool OpenSettingsFile(const FSSpec &spec);
void OpenRecentSettings(int i);

// Preferences document, then "Startup.nlr" (the user folder, else the data
// folder). True when Startup.nlr was read.
bool OpenStartupSettings();
// At quit, "LastSettings.nlr" of kind 2 when the preferences ask for it.
void SaveLastSettings();
bool SavePreferences();
bool LoadPreferences();

// A click in the Setting File Info panel hides it when the preferences say so.
void SettingFileInfoClick();
