// The headless display: an in-memory screen with events injected by the caller.
// Tests and benchmarks draw on it; Snapshot writes the screen as a PNG.
#pragma once

#include "host/display.h"

#include <deque>
#include <set>

namespace host {

class HeadlessDisplay : public Display {
public:
    HeadlessDisplay(int width, int height);

    ScreenPixels Screen() override;
    void Present(const PixelRect &dirty) override;
    bool NextEvent(InputEvent &event, int timeoutMs) override;
    void MouseState(int &x, int &y, uint32_t &buttons) override;
    bool KeyIsDown(uint32_t key) override;
    uint32_t Modifiers() override { return modifiers_; }
    void SetTitle(const std::string &title) override { title_ = title; }
    void SetCursorImage(const uint32_t *, int, int, int, int) override { ++cursorChanges_; }
    void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
    bool SetClipboardText(const std::string &utf8) override;
    bool GetClipboardText(std::string &utf8) override;
    bool SetPrimarySelectionText(const std::string &utf8) override;
    bool GetPrimarySelectionText(std::string &utf8) override;
    void GetFramePlacement(int &left, int &top, int &right, int &bottom, bool &maximized) override;

    // Queues an event as if the user had made it; mouse and key state follow it
    // when the event is taken, as on a real window system.
    void Inject(const InputEvent &event);
    // Changes the screen size (the contents are kept where they fit) and queues Resized.
    void Resize(int width, int height);
    bool Snapshot(const std::string &pngPath) { return WriteScreenPNG(Screen(), pngPath); }
    // What the window system would show: the presented parts of the screen
    // through the colour transform (night vision); white where nothing was presented.
    ScreenPixels Presented();

    const std::string &Title() const { return title_; }
    int PresentCount() const { return presents_; }
    PixelRect LastPresented() const { return lastPresent_; }
    bool CursorVisible() const { return cursorVisible_; }

private:
    void ApplyResize(int width, int height);

    int width_, height_;
    std::vector<uint32_t> pixels_;
    std::deque<InputEvent> queue_;
    int mouseX_ = 0, mouseY_ = 0;
    uint32_t buttons_ = 0, modifiers_ = 0;
    std::set<uint32_t> keysDown_;
    std::vector<uint32_t> presented_, spare_;
    std::string title_, clipboard_, primary_;
    bool clipboardSet_ = false, primarySet_ = false;
    bool cursorVisible_ = true;
    int cursorChanges_ = 0;
    int presents_ = 0;
    PixelRect lastPresent_{};
};

}  // namespace host
