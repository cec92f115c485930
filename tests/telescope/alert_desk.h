// The headless screen of the telescope tests, with the program's resource
// file open, where the real alerts come up and are answered as a person
// would: when an alert waits and no event is queued, the desk notes the
// alert's texts and presses Return (OK, the default button) or Escape
// (Cancel). An alert nobody expected is so counted instead of hanging the
// test.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/dialog_items.h"
#include "toolbox/dialogs.h"
#include "toolbox/menus.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolbox/textedit.h"
#include "toolbox/windows.h"
#include "toolkit/alerts.h"

class AlertDesk : public host::HeadlessDisplay {
public:
    AlertDesk() : host::HeadlessDisplay(1024, 768) {}

    // The one desk of the test program, made on first use.
    static AlertDesk &Get()
    {
        static AlertDesk *desk = [] {
            auto *d = new AlertDesk;
            SetHostDisplay(d);
            InitGraf(&qd.thePort);
            InitWindows();
            InitMenus();
            TEInit();
            InitDialogs(nullptr);
            const char *dir = std::getenv("NELVORA_DATA_DIR");
            const std::string path = std::string(dir ? dir : "") + "/Nelvora.RSR";
            OpenResFilePath(path.c_str());
            return d;
        }();
        return *desk;
    }

    bool NextEvent(host::InputEvent &event, int timeoutMs) override
    {
        if (host::HeadlessDisplay::NextEvent(event, timeoutMs)) return true;
        WindowPtr front = FrontWindow();
        // Each alert is answered once (the Event Manager asks for more events
        // before the dialog has taken the answer), marked by its reference
        // constant, which a new alert has 0.
        if (!front || !toolbox::IsDialog(front) || GetWRefCon(front) == kAnswered) return false;
        SetWRefCon(front, kAnswered);
        texts_.push_back(toolbox::dialogs::ParamTexts()[0]);
        seconds_.push_back(toolbox::dialogs::ParamTexts()[1]);
        Press(cancel_ ? host::kKeyEscape : host::kKeyReturn);
        return host::HeadlessDisplay::NextEvent(event, timeoutMs);
    }

    // Forgets the alerts seen and answers OK from now on.
    void Reset()
    {
        texts_.clear();
        seconds_.clear();
        cancel_ = false;
    }
    void AnswerCancel(bool cancel) { cancel_ = cancel; }

    int Count() const { return int(texts_.size()); }
    std::string Last() const { return texts_.empty() ? std::string() : texts_.back(); }
    std::string LastSecond() const { return seconds_.empty() ? std::string() : seconds_.back(); }

    // The text of the alert string list the telescope's alerts show.
    static std::string AlertString(SInt16 n)
    {
        Str255 text;
        text[0] = 0;
        GetIndString(text, kAlertStringsID, n);
        return std::string(reinterpret_cast<const char *>(text + 1), text[0]);
    }

    // The Option key held down (or let go), as the window system reports the
    // modifier key alone; the Event Manager's key map follows once it takes
    // the event.
    void HoldOption(bool down)
    {
        host::InputEvent e;
        e.kind = down ? host::InputEvent::KeyDown : host::InputEvent::KeyUp;
        e.modifiers = down ? host::kModAlt : 0;
        Inject(e);
    }

    // The beeps sounded by the code under test, not by the alerts' stages.
    static UInt32 OwnBeeps() { return SysBeepCount() - UInt32(toolbox::AlertBeepCount()); }

private:
    void Press(uint32_t key)
    {
        host::InputEvent e;
        e.kind = host::InputEvent::KeyDown;
        e.key = key;
        e.text = key < 128 ? key : 0;
        Inject(e);
        e.kind = host::InputEvent::KeyUp;
        Inject(e);
    }

    std::vector<std::string> texts_, seconds_;
    bool cancel_ = false;
    static constexpr SInt32 kAnswered = 0x414E5357;  // 'ANSW'
};
