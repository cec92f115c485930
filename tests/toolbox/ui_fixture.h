// Shared by the user-interface manager tests: one headless screen for the
// whole test program, the managers initialised on it, and helpers that
// inject the user's mouse and keys.
#pragma once

#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/menus.h"
#include "toolbox/quickdraw.h"
#include "toolbox/textedit.h"
#include "toolbox/windows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "toolbox/resources.h"
#include <unistd.h>

namespace uitest {

inline host::HeadlessDisplay &Screen()
{
    static host::HeadlessDisplay *display = [] {
        auto *d = new host::HeadlessDisplay(1024, 768);
        SetHostDisplay(d);
        InitGraf(&qd.thePort);
        InitWindows();
        InitMenus();
        TEInit();
        InitDialogs(nullptr);
        return d;
    }();
    // A test of its own screen (devices, events) may have come in between:
    // the shared screen comes back, with the ports and devices made for it.
    if (GetHostDisplay() != display) {
        SetHostDisplay(display);
        InitGraf(&qd.thePort);
        InitWindows();
    }
    return *display;
}

inline void Down(int x, int y, uint32_t mods = 0)
{
    host::InputEvent e;
    e.kind = host::InputEvent::MouseDown;
    e.x = x;
    e.y = y;
    e.button = 1;
    e.modifiers = mods;
    Screen().Inject(e);
}

inline void Up(int x, int y, uint32_t mods = 0)
{
    host::InputEvent e;
    e.kind = host::InputEvent::MouseUp;
    e.x = x;
    e.y = y;
    e.button = 1;
    e.modifiers = mods;
    Screen().Inject(e);
}

inline void Move(int x, int y)
{
    host::InputEvent e;
    e.kind = host::InputEvent::MouseMove;
    e.x = x;
    e.y = y;
    Screen().Inject(e);
}

inline void Click(int x, int y, uint32_t mods = 0)
{
    Down(x, y, mods);
    Up(x, y, mods);
}

inline void Key(uint32_t key, uint32_t mods = 0)
{
    host::InputEvent e;
    e.kind = host::InputEvent::KeyDown;
    e.key = key;
    e.text = key < 128 && key >= 32 ? key : 0;
    e.modifiers = mods;
    Screen().Inject(e);
    e.kind = host::InputEvent::KeyUp;
    Screen().Inject(e);
}

inline void Type(const std::string &s)
{
    for (char c : s) Key(uint32_t(UInt8(c)));
}

// Takes every pending event, handing update events to the windows' owners
// as a program's loop would (BeginUpdate/EndUpdate only).
inline void Drain()
{
    EventRecord ev;
    for (int i = 0; i < 200 && WaitNextEvent(everyEvent, &ev, 0, nullptr); ++i)
        if (ev.what == updateEvt) {
            BeginUpdate(reinterpret_cast<WindowPtr>(ev.message));
            EndUpdate(reinterpret_cast<WindowPtr>(ev.message));
        }
}

// The next mouse-down, past the releases that earlier presses left queued.
inline bool NextDown(EventRecord *ev)
{
    for (int i = 0; i < 50; ++i) {
        if (!WaitNextEvent(everyEvent, ev, 0, nullptr)) return false;
        if (ev->what == mouseDown) return true;
    }
    return false;
}

inline UInt32 Pixel(int x, int y)
{
    host::ScreenPixels s = Screen().Screen();
    return s.pixels[size_t(y) * size_t(s.rowBytes / 4) + size_t(x)] & 0xFFFFFF;
}

inline void P(Str255 out, const std::string &s)
{
    out[0] = UInt8(s.size());
    for (size_t i = 0; i < s.size() && i < 255; ++i) out[i + 1] = UInt8(s[i]);
}

inline std::string S(const unsigned char *p) { return std::string(reinterpret_cast<const char *>(p + 1), p[0]); }

// Closes every window, so that each test starts on an empty desktop.
inline void CloseAll()
{
    while (WindowPtr w = GetWindowList()) {
        if (toolbox::IsDialog(w)) DisposeDialog(w);
        else DisposeWindow(w);
    }
    Drain();
}

// A resource file made on the spot (the Macintosh resource-fork layout),
// opened as the current resource file.
struct Res {
    ResType type;
    SInt16 id;
    std::vector<UInt8> bytes;
};

inline SInt16 OpenTestResources(const std::vector<Res> &resources, const std::string &name)
{
    auto put16 = [](std::vector<UInt8> &v, UInt32 x) {
        v.push_back(UInt8(x >> 8));
        v.push_back(UInt8(x));
    };
    auto put32 = [&](std::vector<UInt8> &v, UInt32 x) {
        put16(v, x >> 16);
        put16(v, x & 0xFFFF);
    };
    std::vector<UInt8> data;
    std::vector<UInt32> offsets;
    for (const Res &r : resources) {
        offsets.push_back(UInt32(data.size()));
        put32(data, UInt32(r.bytes.size()));
        data.insert(data.end(), r.bytes.begin(), r.bytes.end());
    }
    std::vector<ResType> types;
    for (const Res &r : resources)
        if (std::find(types.begin(), types.end(), r.type) == types.end()) types.push_back(r.type);
    std::vector<UInt8> typeList, refs;
    put16(typeList, UInt32(types.size() - 1));
    UInt32 refBase = 2 + 8 * UInt32(types.size());
    for (ResType t : types) {
        std::vector<size_t> members;
        for (size_t i = 0; i < resources.size(); ++i)
            if (resources[i].type == t) members.push_back(i);
        put32(typeList, t);
        put16(typeList, UInt32(members.size() - 1));
        put16(typeList, refBase + UInt32(refs.size()));
        for (size_t i : members) {
            put16(refs, UInt16(resources[i].id));
            put16(refs, 0xFFFF);
            put32(refs, offsets[i] & 0xFFFFFF);
            put32(refs, 0);
        }
    }
    UInt32 dataOff = 256, mapOff = dataOff + UInt32(data.size());
    UInt32 mapLen = 28 + UInt32(typeList.size() + refs.size());
    std::vector<UInt8> file;
    put32(file, dataOff);
    put32(file, mapOff);
    put32(file, UInt32(data.size()));
    put32(file, mapLen);
    file.resize(256, 0);
    file.insert(file.end(), data.begin(), data.end());
    std::vector<UInt8> map;
    put32(map, dataOff);
    put32(map, mapOff);
    put32(map, UInt32(data.size()));
    put32(map, mapLen);
    put32(map, 0);
    put16(map, 0);
    put16(map, 0);
    put16(map, 28);
    put16(map, mapLen);
    map.insert(map.end(), typeList.begin(), typeList.end());
    map.insert(map.end(), refs.begin(), refs.end());
    file.insert(file.end(), map.begin(), map.end());
    std::string path =
        (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".rsrc")).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));
    SInt16 ref = OpenResFilePath(path.c_str());
    std::remove(path.c_str());
    return ref;
}

class UITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen();
        CloseAll();
    }
    void TearDown() override { CloseAll(); }
};

}  // namespace uitest
