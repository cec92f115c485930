// The SDL2 frame window on a real X server: this test starts its own Xvfb,
// draws through QuickDraw into the window, and reads the pixels back from a
// screenshot of the X server's root window. Without Xvfb it is skipped.
#include "host/sdl_display.h"
#include "toolbox/devices.h"
#include "toolbox/events.h"
#include "toolbox/gworld.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

class XServer {
public:
    ~XServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Starts Xvfb on the first free display number; false when none would start.
    bool Start(std::string &why)
    {
        for (int n = 91; n < 130; ++n) {
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n), lock = "/tmp/.X" + std::to_string(n) + "-lock";
            struct stat st;
            if (stat(sock.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
            pid_t pid = fork();
            if (pid < 0) {
                why = "fork failed";
                return false;
            }
            if (pid == 0) {
                int null = open("/dev/null", O_RDWR);
                dup2(null, 1);
                dup2(null, 2);
                std::string d = ":" + std::to_string(n);
                execlp("Xvfb", "Xvfb", d.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr);
                _exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    pid = -1;
                    break;  // it gave up (display taken, or no Xvfb at all)
                }
                if (stat(sock.c_str(), &st) == 0) {
                    pid_ = pid;
                    display_ = ":" + std::to_string(n);
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
            if (system("command -v Xvfb >/dev/null 2>&1") != 0) {
                why = "Xvfb is not installed";
                return false;
            }
        }
        why = "no display number was free for Xvfb";
        return false;
    }
    const std::string &Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The X server's root window as RGB bytes, by way of xwd and ImageMagick.
bool Screenshot(const std::string &display, int &w, int &h, std::vector<unsigned char> &rgb)
{
    std::string ppm = std::string(NELVORA_BINARY_DIR) + "/sdl_display_test" + display.substr(1) + ".ppm";
    std::string png = std::string(NELVORA_BINARY_DIR) + "/sdl_display_test.png";
    std::string cmd = "xwd -root -silent -display " + display + " | convert xwd:- -strip -depth 8 ppm:" + ppm +
                      " && convert " + ppm + " " + png;
    int rc = system(cmd.c_str());
    if (rc != 0) {
        std::fprintf(stderr, "screenshot failed (%d): %s\n", rc, cmd.c_str());
        return false;
    }
    std::ifstream f(ppm, std::ios::binary);
    std::string magic;
    int maxv = 0;
    // Header fields, skipping comment lines.
    auto field = [&]() {
        std::string t;
        while (f >> t && t[0] == '#') std::getline(f, t);
        return t;
    };
    magic = field();
    w = std::atoi(field().c_str());
    h = std::atoi(field().c_str());
    maxv = std::atoi(field().c_str());
    f.get();
    if (magic != "P6" || maxv != 255 || w <= 0 || h <= 0) return false;
    rgb.resize(size_t(w) * h * 3);
    f.read(reinterpret_cast<char *>(rgb.data()), std::streamsize(rgb.size()));
    std::remove(ppm.c_str());
    return bool(f);
}

}  // namespace

// The window's session runs in a child process: SDL 2.26 leaves its D-Bus
// connection behind at SDL_Quit, which is the library's affair, and a child
// that ends with _exit keeps that out of the leak checker's report.
void WindowSession(const XServer &x);

TEST(SDLDisplay, DrawsIntoARealWindowThatAScreenshotShows)
{
    XServer x;
    std::string why;
    if (!x.Start(why)) GTEST_SKIP() << "No X server for the SDL window: " << why;
    std::fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WindowSession(x);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(::testing::Test::IsSkipped() ? 77 : ::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the window session crashed";
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the window session could not run (see its message above)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the window session's failures above";
}

void WindowSession(const XServer &x)
{
    setenv("DISPLAY", x.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    host::FramePlacement place;
    place.left = 0;
    place.top = 0;
    place.width = 320;
    place.height = 240;
    std::string error;
    auto display = host::SDLDisplay::Open("Nelvora test", place, error);
    if (!display) GTEST_SKIP() << "SDL could not open a window: " << error;
    SetHostDisplay(display.get());
    InitGraf(&qd.thePort);
    EXPECT_EQ(qd.screenBits.bounds.right, 320);
    EXPECT_EQ(qd.screenBits.bounds.bottom, 240);

    Rect all{0, 0, 240, 320};
    EraseRect(&all);
    RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF}, black{0, 0, 0};
    Rect r{20, 20, 60, 100};
    RGBForeColor(&red);
    PaintRect(&r);
    Rect o{20, 120, 80, 180};
    RGBForeColor(&blue);
    PaintOval(&o);
    RGBForeColor(&black);
    TextFont(geneva);
    TextSize(18);
    MoveTo(20, 130);
    unsigned char hello[] = "\x0bHello stars";
    DrawString(hello);
    // An offscreen world copied in.
    GWorldPtr world = nullptr;
    Rect wr{0, 0, 30, 40};
    ASSERT_EQ(NewGWorld(&world, 0, &wr, nullptr, nullptr, 0), noErr);
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);
    SetGWorld(world, nullptr);
    RGBColor green{0, 0x8000, 0};
    RGBForeColor(&green);
    PaintRect(&wr);
    SetGWorld(saved, dev);
    Rect to{160, 200, 190, 240};
    CopyBits(reinterpret_cast<const BitMap *>(*GetGWorldPixMap(world)), GetPortBitMapForCopyBits(saved), &wr, &to,
             srcCopy, nullptr);
    DisposeGWorld(world);

    // Let the window appear and be shown; presenting happens as events are pumped.
    for (int i = 0; i < 20; ++i) {
        ScreenDirty(&all);
        PumpHostEvents(20);
    }
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    if (!Screenshot(x.Display(), w, h, rgb)) {
        SetHostDisplay(nullptr);
        GTEST_SKIP() << "No screenshot tools (xwd, convert)";
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    bool maximized = false;
    display->GetFramePlacement(left, top, right, bottom, maximized);
    auto px = [&](int gx, int gy) {
        size_t i = (size_t(top + gy) * w + size_t(left + gx)) * 3;
        return (uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
    };
    EXPECT_EQ(px(20, 20), 0xFF0000u);
    EXPECT_EQ(px(99, 59), 0xFF0000u);
    EXPECT_EQ(px(100, 59), 0xFFFFFFu);
    EXPECT_EQ(px(150, 50), 0x0000FFu);
    EXPECT_EQ(px(121, 21), 0xFFFFFFu) << "the oval's corner";
    EXPECT_EQ(px(220, 175), 0x008000u);
    int ink = 0;
    for (int y = 110; y < 135; ++y)
        for (int xx = 20; xx < 140; ++xx) ink += px(xx, y) != 0xFFFFFFu;
    EXPECT_GT(ink, 100) << "the text shows";

    // A colour transform changes what is shown, never the screen's pixels.
    host::ColorTransform night;
    night.active = true;
    for (int i = 0; i < 256; ++i) {
        night.red[i] = uint8_t(i);
        night.green[i] = 0;
        night.blue[i] = 0;
    }
    display->SetColorTransform(night);
    for (int i = 0; i < 5; ++i) {
        ScreenDirty(&all);
        PumpHostEvents(20);
    }
    ASSERT_TRUE(Screenshot(x.Display(), w, h, rgb));
    EXPECT_EQ(px(150, 50), 0x000000u);
    EXPECT_EQ(px(5, 5), 0xFF0000u);
    RGBColor back;
    GetCPixel(150, 50, &back);
    EXPECT_EQ(back.blue, 0xFFFF);

    // Real input through the X server (XTest), when xdotool is there to make it.
    display->SetColorTransform(host::ColorTransform{});
    std::string xdo = "DISPLAY=" + x.Display() + " xdotool ";
    if (system("command -v xdotool >/dev/null 2>&1") == 0) {
        std::string cmd = xdo + "search --sync --name 'Nelvora test' windowfocus --sync >/dev/null 2>&1; " + xdo +
                          "mousemove --sync " + std::to_string(left + 50) + " " + std::to_string(top + 60) +
                          " click 1 type --delay 30 'Ab1'; " + xdo + "key ctrl+q Left";
        ASSERT_EQ(system(cmd.c_str()), 0);
        std::vector<EventRecord> got;
        EventRecord ev;
        for (int i = 0; i < 120 && got.size() < 20; ++i)
            if (WaitNextEvent(everyEvent, &ev, 0, nullptr) && ev.what != osEvt) got.push_back(ev);
        std::string keys;
        bool down = false, up = false, commandQ = false, left = false;
        for (const EventRecord &g : got) {
            if (g.what == mouseDown) {
                down = true;
                EXPECT_EQ(g.where.h, 50);
                EXPECT_EQ(g.where.v, 60);
            }
            up |= g.what == mouseUp;
            if (g.what == keyDown && !(g.modifiers & cmdKey) && (g.message & charCodeMask) >= 32)
                keys += char(g.message & charCodeMask);
            commandQ |= g.what == keyDown && (g.modifiers & cmdKey) && (g.message & charCodeMask) == 'q';
            left |= g.what == keyDown && (g.message & charCodeMask) == kLeftArrowCharCode;
        }
        EXPECT_TRUE(down);
        EXPECT_TRUE(up);
        EXPECT_EQ(keys, "Ab1");
        EXPECT_TRUE(commandQ);
        EXPECT_TRUE(left);
    } else {
        std::printf("xdotool is not installed: real input not tried\n");
    }

    EXPECT_TRUE(display->SetClipboardText("Polaris 2\xC2\xB0"));
    std::string clip;
    EXPECT_TRUE(display->GetClipboardText(clip));
    EXPECT_EQ(clip, "Polaris 2\xC2\xB0");
    SetHostDisplay(nullptr);
    display.reset();
}
