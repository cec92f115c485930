// The Linux shell: the frame's INI rules and the clipboard line ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/linux_shell.h"

namespace fs = std::filesystem;

namespace {

fs::path TempIni(const char *name, const std::string &text)
{
    fs::path p = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".INI");
    if (!text.empty()) std::ofstream(p) << text;
    else fs::remove(p);
    return p;
}

}  // namespace

TEST(FrameIni, MissingFileGives3DAndTheDefaultPlacement)
{
    const fs::path p = TempIni("nelvora_missing", "");
    const CFramePlacement f = ReadFrameSettings(p.string(), 1920, 1080);
    EXPECT_TRUE(f.threeD);
    EXPECT_FALSE(f.maximized);
    EXPECT_EQ(f.right - f.left, 1920);
}

TEST(FrameIni, RectangleOffTheDesktopIsIgnoredButMaximisedStays)
{
    const fs::path p =
        TempIni("nelvora_installed", "[MDI]\n3D=0\n[FRAME]\nMaximized=1\nleft=-4\ntop=-4\nright=1924\nbottom=1170\n");
    const CFramePlacement f = ReadFrameSettings(p.string(), 1920, 1080);
    EXPECT_TRUE(f.useDefault);
    EXPECT_TRUE(f.maximized);
    EXPECT_FALSE(f.threeD);
    fs::remove(p);
}

TEST(FrameIni, WrittenPlacementReadsBackAndOtherSectionsStay)
{
    const fs::path p = TempIni("nelvora_roundtrip", "[MDI]\n3D=1\n[FRAME]\nleft=1\n");
    CFramePlacement f;
    f.left = 100, f.top = 50, f.right = 1300, f.bottom = 900, f.maximized = false;
    ASSERT_TRUE(WriteFrameSettings(p.string(), f));
    const CFramePlacement g = ReadFrameSettings(p.string(), 1920, 1080);
    EXPECT_FALSE(g.useDefault);
    EXPECT_EQ(g.left, 100);
    EXPECT_EQ(g.top, 50);
    EXPECT_EQ(g.right, 1300);
    EXPECT_EQ(g.bottom, 900);
    EXPECT_EQ(ReadIniValue(p.string(), "MDI", "3D"), "1");
    fs::remove(p);
}

TEST(Clipboard, LineEndsConvertWholeTexts)
{
    EXPECT_EQ(ClipboardTextToScrap("a\r\nb\r\n\r\nc"), "a\rb\r\rc");
    EXPECT_EQ(ScrapTextToClipboard("a\rb\r\rc"), "a\r\nb\r\n\r\nc");
    EXPECT_EQ(ClipboardTextToScrap(ScrapTextToClipboard("x\ry")), "x\ry");
}

TEST(StartupErrors, TextsByCode)
{
    EXPECT_STREQ(StartupErrorText(102), "Not enough free memory to run Nelvora.");
    EXPECT_STREQ(StartupErrorText(7), "Problem during initialization. Nelvora cannot be run.");
}

TEST(FrameIni, FrameNeverTallerThanTheDesktop)
{
    // Without a file the frame is the desktop itself; a rectangle taller than
    // the desktop (as an earlier version wrote, caption added) is not taken.
    const fs::path missing = TempIni("nelvora_tall_missing", "");
    const CFramePlacement a = ReadFrameSettings(missing.string(), 1920, 1080);
    EXPECT_EQ(a.bottom - a.top, 1080);
    EXPECT_TRUE(a.useDefault) << "placed by the window system, inside the work area";
    const fs::path p = TempIni("nelvora_tall", "[FRAME]\nleft=0\ntop=0\nright=1920\nbottom=1100\n");
    const CFramePlacement b = ReadFrameSettings(p.string(), 1920, 1080);
    EXPECT_TRUE(b.useDefault);
    EXPECT_EQ(b.bottom - b.top, 1080);
    fs::remove(p);
}
