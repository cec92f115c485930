// A headless screen for the toolkit's dialog and widget tests. It hands the
// Event Manager one injected event each time the host is asked, so that loops
// which poll the mouse (sliders, pressed buttons) see a drag happen in steps.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/menus.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolbox/textedit.h"
#include "toolbox/windows.h"

namespace tktest {

class SteppedDisplay : public host::HeadlessDisplay {
public:
    SteppedDisplay() : host::HeadlessDisplay(1024, 768) {}
    bool NextEvent(host::InputEvent &event, int timeoutMs) override
    {
        if (gave_) {
            gave_ = false;
            return false;
        }
        gave_ = host::HeadlessDisplay::NextEvent(event, timeoutMs);
        return gave_;
    }

private:
    bool gave_ = false;
};

inline SteppedDisplay &Screen()
{
    static SteppedDisplay *display = [] {
        auto *d = new SteppedDisplay;
        SetHostDisplay(d);
        InitGraf(&qd.thePort);
        InitWindows();
        InitMenus();
        TEInit();
        InitDialogs(nullptr);
        return d;
    }();
    // The program's resource file (opening it again only makes it current).
    const char *dir = std::getenv("NELVORA_DATA_DIR");
    std::string path = std::string(dir != nullptr ? dir : "") + "/Nelvora.RSR";
    OpenResFilePath(path.c_str());
    return *display;
}

inline void Send(host::InputEvent::Kind kind, int x, int y, uint32_t mods = 0)
{
    host::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = 1;
    e.modifiers = mods;
    Screen().Inject(e);
}

inline void Down(int x, int y) { Send(host::InputEvent::MouseDown, x, y); }
inline void Up(int x, int y) { Send(host::InputEvent::MouseUp, x, y); }
// Not "Move": with 16-bit arguments QuickDraw's pen Move (dh, dv) is the better
// match, and the mouse would never go anywhere.
inline void MoveMouse(int x, int y) { Send(host::InputEvent::MouseMove, x, y); }
inline void Click(int x, int y)
{
    Down(x, y);
    Up(x, y);
}

inline void Key(uint32_t key, uint32_t mods = 0)
{
    host::InputEvent e;
    e.kind = host::InputEvent::KeyDown;
    e.key = key;
    e.text = key < 128 && key >= 32 ? key : 0;
    e.modifiers = mods;
    Screen().Inject(e);
    // The modifier keys are let go with the key.
    e.kind = host::InputEvent::KeyUp;
    e.modifiers = 0;
    Screen().Inject(e);
}

// Local point of the current port to screen pixels.
inline Point Global(SInt16 h, SInt16 v)
{
    Point p{v, h};
    LocalToGlobal(&p);
    return p;
}

inline void CloseAll()
{
    while (WindowPtr w = GetWindowList()) {
        if (toolbox::IsDialog(w)) DisposeDialog(w);
        else DisposeWindow(w);
    }
    EventRecord ev;
    for (int i = 0; i < 200 && WaitNextEvent(everyEvent, &ev, 0, nullptr); ++i)
        if (ev.what == updateEvt) {
            auto *w = reinterpret_cast<WindowPtr>(static_cast<intptr_t>(ev.message));
            BeginUpdate(w);
            EndUpdate(w);
        }
}

inline std::string P2S(const unsigned char *p) { return std::string(reinterpret_cast<const char *>(p + 1), p[0]); }

class ToolkitUITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen();
        CloseAll();
    }
    void TearDown() override
    {
        CloseAll();
        // The next test opens the file again; closing frees what it loaded.
        const char *dir = std::getenv("NELVORA_DATA_DIR");
        std::string path = std::string(dir != nullptr ? dir : "") + "/Nelvora.RSR";
        SInt16 ref = OpenResFilePath(path.c_str());
        if (ref > 0) CloseResFile(ref);
    }
};

}  // namespace tktest
