// Dialog item texts as strings, for the layer's own dialogs.
#include "toolbox/dialogs.h"

#include <algorithm>
#include <cstring>

std::string toolbox::DialogItemString(DialogPtr dialog, SInt16 item)
{
    SInt16 type = 0;
    Handle h = nullptr;
    Rect r{};
    GetDialogItem(dialog, item, &type, &h, &r);
    Str255 s{};
    GetDialogItemText(h, s);
    return std::string(reinterpret_cast<const char *>(s + 1), s[0]);
}

void toolbox::SetDialogItemString(DialogPtr dialog, SInt16 item, const std::string &text)
{
    SInt16 type = 0;
    Handle h = nullptr;
    Rect r{};
    GetDialogItem(dialog, item, &type, &h, &r);
    Str255 s{};
    s[0] = UInt8(std::min<std::size_t>(text.size(), 255));
    std::memcpy(s + 1, text.data(), s[0]);
    SetDialogItemText(h, s);
}
