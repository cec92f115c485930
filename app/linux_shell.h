// The Linux shell: the process entry's duties, the frame window's placement kept
// in Nelvora.INI (section FRAME) in the user's configuration folder, start-up
// error messages, help documents and the clipboard conversions.
#pragma once

#include <string>

namespace host {
class Display;
struct InputEvent;
}  // namespace host

struct CFramePlacement {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool maximized = false;
    bool useDefault = true;  // the window system places the frame
    bool threeD = true;
};

// The INI file of the frame: path, reading with the off-desktop rule, writing.
std::string FrameIniPath();
// Reads FRAME (and MDI/3D) against a desktop of the given size; a missing file
// or a rectangle outside the desktop leaves the placement to the window system.
CFramePlacement ReadFrameSettings(const std::string &iniPath, int desktopWidth, int desktopHeight);
bool WriteFrameSettings(const std::string &iniPath, const CFramePlacement &p);

// One value of a small INI file ("" when missing); case-insensitive names.
std::string ReadIniValue(const std::string &iniPath, const std::string &section, const std::string &key);

// Start-up error text for a porting-layer code (codes 1, 2, 3, 102, others).
const char *StartupErrorText(int code);
// What the program says when its resource file cannot be opened: the file and
// where it was looked for.
std::string MissingResourceFileText(const std::string &dataFolder);

// Help document n (1..5) opened with the desktop's viewer; false when it cannot be.
bool OpenHelpDocument(int n);

// Clipboard conversions: CR/LF pairs become CR coming in, CR becomes CR/LF going out.
std::string ClipboardTextToScrap(const std::string &text);
std::string ScrapTextToClipboard(const std::string &text);

// Writes the frame's present placement to the INI file (at exit).
bool SaveFrameSettings(host::Display &display, const std::string &iniPath, CFramePlacement placement);
