// The program harnesses' screen: a user who presses Return whenever the
// program waits for input, so the alerts a damaged document raises are
// answered and nothing waits.
#pragma once

#include "host/headless_display.h"

namespace fuzz {

class AnsweringDisplay : public host::HeadlessDisplay {
public:
    // A small screen: what the program draws is copied to it, and every
    // closing chart plays its animation there.
    AnsweringDisplay() : host::HeadlessDisplay(480, 360) {}
    bool NextEvent(host::InputEvent &event, int timeoutMs) override
    {
        (void)timeoutMs;
        if (host::HeadlessDisplay::NextEvent(event, 0)) return true;
        event = host::InputEvent{};
        event.kind = down_ ? host::InputEvent::KeyUp : host::InputEvent::KeyDown;
        event.key = host::kKeyReturn;
        event.text = '\r';
        down_ = !down_;
        return true;
    }

private:
    bool down_ = false;
};

}  // namespace fuzz
