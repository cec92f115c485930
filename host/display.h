// The host display: one screen of 32-bit xRGB pixels (red << 16 | green << 8 | blue),
// a stream of input events, and the frame's small services (title, clipboard).
// Two kinds exist: the SDL2 frame window and the in-memory headless screen.
// Nothing here knows the Toolbox; coordinates are plain screen pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct ScreenPixels {
    uint32_t *pixels = nullptr;  // first pixel of the top row
    int width = 0;
    int height = 0;
    int rowBytes = 0;  // bytes from one row to the next
};

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // half-open
};

// Modifier bits of an input event.
enum : uint32_t {
    kModShift = 1,
    kModControl = 2,
    kModAlt = 4,
    kModCapsLock = 8,
    kModMeta = 16,
};

// Keys that are not characters; character keys carry their byte (ASCII) as key code.
enum : uint32_t {
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyDelete = 127,
    kKeyFirstSpecial = 0x10000,
    kKeyLeft = kKeyFirstSpecial,
    kKeyRight,
    kKeyUp,
    kKeyDown,
    kKeyHome,
    kKeyEnd,
    kKeyPageUp,
    kKeyPageDown,
    kKeyEnter,  // the keypad's Enter
    kKeyHelp,
    kKeyF1,  // F1..F15 follow in order
};

struct InputEvent {
    enum Kind {
        None,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp,
        CloseRequest,  // the user asked to close the frame
        Resized,       // the screen changed size; width/height give the new size
        FileDropped,   // text holds the path
        Exposed,       // the window system lost the frame's contents: present again
        FocusGained,
        FocusLost,
        Wheel,  // wheelY notches: positive away from the user (up), negative towards
    };
    Kind kind = None;
    int x = 0, y = 0;   // mouse position in screen pixels
    int button = 0;     // 1 left, 2 middle, 3 right
    uint32_t key = 0;   // key code (see above)
    uint32_t text = 0;  // the key's character as Unicode, 0 when none
    uint32_t scancode = 0;
    uint32_t modifiers = 0;
    bool repeat = false;  // key held down and repeated by the window system
    int width = 0, height = 0;
    int wheelY = 0;
    std::string path;
};

// A colour transform applied to each presented frame (night vision, dimming):
// a table per channel, indexed by the channel's 8-bit value.
struct ColorTransform {
    bool active = false;
    uint8_t red[256], green[256], blue[256];
};

class Display {
public:
    virtual ~Display() = default;

    // The screen's pixels; valid until the next Resized event is taken.
    virtual ScreenPixels Screen() = 0;
    // Shows the given part of the screen (an empty rectangle presents nothing).
    virtual void Present(const PixelRect &dirty) = 0;
    // Takes the next input event; waits up to timeoutMs for one (0: no waiting,
    // negative: until one comes).
    virtual bool NextEvent(InputEvent &event, int timeoutMs) = 0;
    // Current mouse state, read from the window system without taking events.
    virtual void MouseState(int &x, int &y, uint32_t &buttons) = 0;
    // Keys held down now, by key code (ASCII or kKey*), as the events reported them.
    virtual bool KeyIsDown(uint32_t key) = 0;
    virtual uint32_t Modifiers() = 0;

    virtual void SetTitle(const std::string &title) = 0;
    virtual void SetCursorImage(const uint32_t *argb, int width, int height, int hotX, int hotY) = 0;
    virtual void SetCursorVisible(bool visible) = 0;

    virtual bool SetClipboardText(const std::string &utf8) = 0;
    virtual bool GetClipboardText(std::string &utf8) = 0;
    // The primary selection (what is selected now, pasted with the middle button).
    virtual bool SetPrimarySelectionText(const std::string &utf8) = 0;
    virtual bool GetPrimarySelectionText(std::string &utf8) = 0;

    // Frame placement (screen coordinates of the window system) and maximised state.
    virtual void GetFramePlacement(int &left, int &top, int &right, int &bottom, bool &maximized) = 0;

    void SetColorTransform(const ColorTransform &transform) { transform_ = transform; }
    const ColorTransform &GetColorTransform() const { return transform_; }

protected:
    ColorTransform transform_{};
};

// One pixel through the transform (the pixel itself when it is not active).
inline uint32_t TransformPixel(const ColorTransform &t, uint32_t p)
{
    if (!t.active) return p;
    return (uint32_t(t.red[(p >> 16) & 0xFF]) << 16) | (uint32_t(t.green[(p >> 8) & 0xFF]) << 8) | t.blue[p & 0xFF];
}

// Termination signals (SIGTERM, SIGINT, SIGHUP) become a close request of the
// frame: the displays hand one out as soon as a signal came, so the program
// ends through its own quit path whatever it is waiting in.
void InstallQuitSignals();
// True once after a signal came (the request is taken).
bool TakeQuitSignal();
// A descriptor that becomes readable when a signal came (-1 before
// InstallQuitSignals): waits on the window system watch it too.
int QuitSignalFd();

// Writes an xRGB screen (or part of one) as an 8-bit RGB PNG. False on failure.
bool WriteScreenPNG(const ScreenPixels &screen, const std::string &path);

}  // namespace host
