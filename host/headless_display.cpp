/*
 * Keeps a screen in memory, with one buffer to draw into and a second holding what was presented.
 * Events enter a queue through Inject or Resize and come out through NextEvent, which also updates
 * the mouse, button, key and modifier state. The state queries therefore match the events taken so
 * far, not those still queued. Present copies pixels across through the colour transform, leaving
 * the drawing buffer untouched.
 */
#include "host/headless_display.h"

#include <algorithm>

namespace host {

// Sizes below 1 become 1, so there is at least one pixel. The initialisers read earlier members,
// so the class must declare the sizes before pixels_, and pixels_ before presented_.
HeadlessDisplay::HeadlessDisplay(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(size_t(width_) * height_, 0xFFFFFFu),
      presented_(pixels_)
{}

ScreenPixels HeadlessDisplay::Presented() { return ScreenPixels{presented_.data(), width_, height_, width_ * 4}; }

ScreenPixels HeadlessDisplay::Screen() { return ScreenPixels{pixels_.data(), width_, height_, width_ * 4}; }

void HeadlessDisplay::Present(const PixelRect &dirty)
{
    if (dirty.right > dirty.left && dirty.bottom > dirty.top) {
        ++presents_;
        lastPresent_ = dirty;
        // The copy is clipped, while the count and lastPresent_ take the rectangle as given. On a
        // screen 100 wide, columns -5 to 120 become 0 to 100.
        const int left = std::max(0, dirty.left), right = std::min(width_, dirty.right);
        for (int y = std::max(0, dirty.top); y < std::min(height_, dirty.bottom); ++y)
            for (int x = left; x < right; ++x)
                presented_[size_t(y) * width_ + x] = TransformPixel(transform_, pixels_[size_t(y) * width_ + x]);
    }
}

bool HeadlessDisplay::NextEvent(InputEvent &event, int)
{
    // Nothing outside the caller can add events, so waiting would only waste time.
    if (TakeQuitSignal()) {
        // A quit signal goes ahead of queued events, which stay in the queue for later calls.
        event = InputEvent{};
        event.kind = InputEvent::CloseRequest;
        return true;
    }
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    switch (event.kind) {
    // Button numbers start at 1: button 1 sets bit 0 (value 1), button 3 sets bit 2 (value 4).
    case InputEvent::MouseDown: buttons_ |= 1u << (event.button - 1); break;
    case InputEvent::MouseUp: buttons_ &= ~(1u << (event.button - 1)); break;
    case InputEvent::KeyDown: keysDown_.insert(event.key); break;
    case InputEvent::KeyUp: keysDown_.erase(event.key); break;
    case InputEvent::Resized: ApplyResize(event.width, event.height); break;
    default: break;
    }
    if (event.kind == InputEvent::MouseDown || event.kind == InputEvent::MouseUp ||
        event.kind == InputEvent::MouseMove) {
        mouseX_ = event.x;
        mouseY_ = event.y;
    }
    // Mouse moves and the other kinds leave the modifiers as the last key or button event set
    // them.
    if (event.kind == InputEvent::KeyDown || event.kind == InputEvent::KeyUp || event.kind == InputEvent::MouseDown ||
        event.kind == InputEvent::MouseUp)
        modifiers_ = event.modifiers;
    return true;
}

void HeadlessDisplay::MouseState(int &x, int &y, uint32_t &buttons)
{
    x = mouseX_;
    y = mouseY_;
    buttons = buttons_;
}

bool HeadlessDisplay::KeyIsDown(uint32_t key) { return keysDown_.count(key) != 0; }

bool HeadlessDisplay::SetClipboardText(const std::string &utf8)
{
    clipboard_ = utf8;
    clipboardSet_ = true;
    return true;
}

bool HeadlessDisplay::GetClipboardText(std::string &utf8)
{
    utf8 = clipboard_;
    // False until a text has been set; setting an empty one counts too.
    return clipboardSet_;
}

bool HeadlessDisplay::SetPrimarySelectionText(const std::string &utf8)
{
    primary_ = utf8;
    primarySet_ = true;
    return true;
}

bool HeadlessDisplay::GetPrimarySelectionText(std::string &utf8)
{
    utf8 = primary_;
    return primarySet_;
}

void HeadlessDisplay::GetFramePlacement(int &left, int &top, int &right, int &bottom, bool &maximized)
{
    left = 0;
    top = 0;
    right = width_;
    bottom = height_;
    maximized = false;
}

void HeadlessDisplay::Inject(const InputEvent &event) { queue_.push_back(event); }

void HeadlessDisplay::Resize(int width, int height)
{
    // The new screen takes effect when the Resized event is taken, so that the
    // old pixels stay valid for whoever still draws into them until then.
    InputEvent e;
    e.kind = InputEvent::Resized;
    e.width = std::max(1, width);
    e.height = std::max(1, height);
    queue_.push_back(e);
}

void HeadlessDisplay::ApplyResize(int width, int height)
{
    // The old screen's memory is kept for the next change: a size switched to
    // and fro costs no fresh allocation.
    std::vector<uint32_t> fresh = std::move(spare_);
    fresh.assign(size_t(width) * height, 0xFFFFFFu);
    // Rows are copied singly because the old and new row lengths differ. Going from 100x50 to
    // 80x60 keeps 80 pixels of 50 rows and leaves the 10 new rows white. width_ and height_ must
    // hold the old size until this is done.
    for (int y = 0; y < std::min(height, height_); ++y)
        std::copy_n(&pixels_[size_t(y) * width_], std::min(width, width_), &fresh[size_t(y) * width]);
    pixels_.swap(fresh);
    spare_ = std::move(fresh);
    // The presented image starts white again, so nothing drawn shows there until the next Present.
    presented_.assign(pixels_.size(), 0xFFFFFFu);
    width_ = width;
    height_ = height;
}
}  // namespace host
