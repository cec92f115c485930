// The SDL2 display: one window is the program's frame, and its window surface
// is the screen QuickDraw draws into, in place. Presenting shows the changed
// rectangle; a colour transform (night vision) is applied to what is shown,
// never to the screen's own pixels.
#pragma once

#include "host/display.h"

#include <memory>
#include <string>

namespace host {

struct FramePlacement {
    int left = -1, top = -1;  // -1: let the window system choose
    int width = 1024, height = 768;
    bool maximized = false;
    // No saved place: the frame, with the window system's border and title
    // bar, fills the desktop's work area (the screen less the desktop's panels).
    bool fitWorkArea = false;
};

class SDLDisplay : public Display {
public:
    // Opens the frame window; null (and the reason in error) when there is no
    // window system to open it on.
    static std::unique_ptr<SDLDisplay> Open(const std::string &title, const FramePlacement &placement,
                                            std::string &error);
    ~SDLDisplay() override;
    // The desktop's usable size (without the window system's panels) of the
    // first screen; false when there is no window system to ask.
    static bool DesktopSize(int &width, int &height);
    // A message box of the window system (for the failures before the
    // program's own alerts can be shown); false when there is none to show it.
    static bool ShowErrorBox(const std::string &title, const std::string &text);

    ScreenPixels Screen() override;
    void Present(const PixelRect &dirty) override;
    bool NextEvent(InputEvent &event, int timeoutMs) override;
    void MouseState(int &x, int &y, uint32_t &buttons) override;
    bool KeyIsDown(uint32_t key) override;
    uint32_t Modifiers() override;
    void SetTitle(const std::string &title) override;
    void SetCursorImage(const uint32_t *argb, int width, int height, int hotX, int hotY) override;
    void SetCursorVisible(bool visible) override;
    bool SetClipboardText(const std::string &utf8) override;
    bool GetClipboardText(std::string &utf8) override;
    bool SetPrimarySelectionText(const std::string &utf8) override;
    bool GetPrimarySelectionText(std::string &utf8) override;
    void GetFramePlacement(int &left, int &top, int &right, int &bottom, bool &maximized) override;

    struct State;

private:
    SDLDisplay();
    std::unique_ptr<State> s_;
};

}  // namespace host
