// The Linux shell's frame settings, error texts, help and clipboard conversions.
#include "app/linux_shell.h"

#include <algorithm>

#include "shell/shell_files.h"
#include "host/desktop.h"
#include "host/display.h"
#include "host/ini_file.h"
#include "host/paths.h"
#include "toolbox/devices.h"

std::string FrameIniPath() { return HostJoinPath(HostUserDir(true), "Nelvora.INI"); }

std::string ReadIniValue(const std::string &iniPath, const std::string &section, const std::string &key)
{
    host::IniFile ini;
    ini.Load(iniPath);
    return ini.Get(section, key, "");
}

CFramePlacement ReadFrameSettings(const std::string &iniPath, int desktopWidth, int desktopHeight)
{
    host::IniFile ini;
    ini.Load(iniPath);
    CFramePlacement p;
    p.threeD = ini.GetInt("MDI", "3D", 1) != 0;
    // The rectangle is the frame's client area: SDL sizes that, and the window
    // system draws its title bar outside it. So the default is the desktop
    // itself, with no caption added, and nothing larger is taken from the file:
    // a frame taller than the screen hides the bottom rows of every window.
    auto get = [&](const char *key, long fallback) {
        return std::clamp(ini.GetInt("FRAME", key, fallback), -1000000L, 1000000L);
    };
    const long left = get("left", 0), top = get("top", 0);
    const long right = get("right", desktopWidth), bottom = get("bottom", desktopHeight);
    p.maximized = ini.GetInt("FRAME", "Maximized", 0) != 0;
    const bool inside =
        left >= 0 && top >= 0 && right <= desktopWidth && bottom <= desktopHeight && right > left && bottom > top;
    // No rectangle written yet (a first start): the window system places the
    // frame, and the shell fits it into the desktop's work area.
    const bool given =
        ini.Has("FRAME", "left") && ini.Has("FRAME", "top") && ini.Has("FRAME", "right") && ini.Has("FRAME", "bottom");
    p.useDefault = !inside || !given;
    if (inside) {
        p.left = int(left), p.top = int(top), p.right = int(right), p.bottom = int(bottom);
    } else {
        p.left = 0, p.top = 0, p.right = desktopWidth, p.bottom = desktopHeight;
    }
    return p;
}

bool WriteFrameSettings(const std::string &iniPath, const CFramePlacement &p)
{
    // The other sections of the file stay as they are.
    host::IniFile ini;
    ini.Load(iniPath);
    ini.SetInt("FRAME", "Maximized", p.maximized ? 1 : 0);
    ini.SetInt("FRAME", "left", p.left);
    ini.SetInt("FRAME", "top", p.top);
    ini.SetInt("FRAME", "right", p.right);
    ini.SetInt("FRAME", "bottom", p.bottom);
    return ini.Save(iniPath);
}

const char *StartupErrorText(int code)
{
    switch (code) {
    case 1: return "Windows version must be 3.0 or higher.";
    case 2: return "CPU must be Intel 386 or higher.";
    case 3: return "Windows must be in enhanced and protected mode.";
    case 102: return "Not enough free memory to run Nelvora.";
    default: return "Problem during initialization. Nelvora cannot be run.";
    }
}

std::string MissingResourceFileText(const std::string &dataFolder)
{
    return std::string(StartupErrorText(0)) + "\n\nThe resource file Nelvora.RSR is missing or damaged.\nLooked for: " +
           HostJoinPath(dataFolder, "Nelvora.RSR") +
           "\n\nThe data folder is named by NELVORA_DATA_DIR, else it is data/ beside the program.";
}

bool OpenHelpDocument(int n)
{
    static const char *docs[5] = {"Help/Mouse and Keyboard.pdf", "Help/Basic Concepts.pdf",
                                  "Help/Tables and Glossary.pdf", "Help/Nelvora III UserGuide.pdf",
                                  "Help/Tellurax UserGuide.pdf"};
    if (n < 1 || n > 5) return false;
    const std::string path = HostJoinPath(HostDataDir(), docs[n - 1]);
    return FileExists(path) && host::OpenWithDesktop(path);
}

std::string ClipboardTextToScrap(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += '\r';
            ++i;
        } else if (text[i] == '\n') {
            out += '\r';
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ScrapTextToClipboard(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\r') out += "\r\n";
        else out += c;
    }
    return out;
}

bool SaveFrameSettings(host::Display &display, const std::string &iniPath, CFramePlacement p)
{
    int l, t, r, b;
    bool maximized;
    display.GetFramePlacement(l, t, r, b, maximized);
    p.left = l, p.top = t, p.right = r, p.bottom = b;
    p.maximized = maximized;
    return WriteFrameSettings(iniPath, p);
}
