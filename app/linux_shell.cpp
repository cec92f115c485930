// The Linux shell's frame settings, error texts, help and clipboard conversions.
#include "app/linux_shell.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/shell_files.h"
#include "host/paths.h"

namespace {

std::string Lower(std::string s)
{
    for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool ReadInt(const std::string &path, const char *section, const char *key, int &out)
{
    const std::string v = ReadIniValue(path, section, key);
    if (v.empty()) return false;
    char *end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (end == v.c_str()) return false;
    out = int(std::max(-1000000L, std::min(1000000L, n)));
    return true;
}

}  // namespace

std::string FrameIniPath() { return HostJoinPath(HostUserDir(true), "Nelvora.INI"); }

std::string ReadIniValue(const std::string &iniPath, const std::string &section, const std::string &key)
{
    std::ifstream f(iniPath);
    if (!f) return {};
    std::string line, current;
    while (std::getline(f, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            current = Lower(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || current != Lower(section)) continue;
        if (Lower(Trim(line.substr(0, eq))) == Lower(key)) return Trim(line.substr(eq + 1));
    }
    return {};
}

CFramePlacement ReadFrameSettings(const std::string &iniPath, int desktopWidth, int desktopHeight)
{
    CFramePlacement p;
    int threeD = 1;
    ReadInt(iniPath, "MDI", "3D", threeD);
    p.threeD = threeD != 0;
    // The default rectangle: the whole desktop, the caption added below.
    const int caption = 20;
    int left = 0, top = 0, right = desktopWidth, bottom = desktopHeight + caption, maximized = 0;
    ReadInt(iniPath, "FRAME", "left", left);
    ReadInt(iniPath, "FRAME", "top", top);
    ReadInt(iniPath, "FRAME", "right", right);
    ReadInt(iniPath, "FRAME", "bottom", bottom);
    ReadInt(iniPath, "FRAME", "Maximized", maximized);
    p.maximized = maximized != 0;
    const bool inside = left >= 0 && top >= 0 && right <= desktopWidth && bottom <= desktopHeight + caption &&
                        right > left && bottom > top;
    if (inside) {
        p.left = left, p.top = top, p.right = right, p.bottom = bottom;
        p.useDefault = false;
    } else {
        p.left = 0, p.top = 0, p.right = desktopWidth, p.bottom = desktopHeight;
        p.useDefault = true;
    }
    return p;
}

bool WriteFrameSettings(const std::string &iniPath, const CFramePlacement &p)
{
    // Other sections of the file are kept as they stand.
    std::vector<std::string> kept;
    {
        std::ifstream in(iniPath);
        std::string line;
        bool inFrame = false;
        while (std::getline(in, line)) {
            const std::string t = Trim(line);
            if (!t.empty() && t.front() == '[' && t.back() == ']') inFrame = Lower(t) == "[frame]";
            if (!inFrame) kept.push_back(line);
        }
    }
    std::ofstream out(iniPath, std::ios::trunc);
    if (!out) return false;
    for (const auto &l : kept) out << l << "\n";
    out << "[FRAME]\n"
        << "Maximized=" << (p.maximized ? 1 : 0) << "\n"
        << "left=" << p.left << "\n"
        << "top=" << p.top << "\n"
        << "right=" << p.right << "\n"
        << "bottom=" << p.bottom << "\n";
    return bool(out);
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

bool OpenHelpDocument(int n)
{
    static const char *docs[5] = {"Help/Mouse and Keyboard.pdf", "Help/Basic Concepts.pdf",
                                  "Help/Tables and Glossary.pdf", "Help/Nelvora III UserGuide.pdf",
                                  "Help/Tellurax UserGuide.pdf"};
    if (n < 1 || n > 5) return false;
    const std::string path = HostJoinPath(HostDataDir(), docs[n - 1]);
    if (!FileExists(path)) return false;
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    return std::system(("xdg-open " + quoted + " >/dev/null 2>&1 &").c_str()) == 0;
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
