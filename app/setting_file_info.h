// The Setting File Info panel (floating panel 7): the banner text a settings
// document carries, and the banner dialog (DLOG 440) that Save Settings runs
// when the preferences ask for a description.
#pragma once

// Hands the panel's place, drawing and click routines to the tool-window
// table (before CreateToolWindows makes it).
void NewSettingFileInfoWindow();
void DrawSettingFileInfo();
// "Save" (the text becomes the banner) or "Save without Banner" (the banner
// emptied): true; "Cancel": false.
bool EditSettingFileInfo();
// A note of the program's own that the panel shows while no document banner
// is set (null or empty: none), and shows the panel.
void ShowSettingFileNotice(const char *text);
const char *SettingFileNotice();
