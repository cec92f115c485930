#include "toolbox/appearance.h"

#include "toolbox/events.h"

#include <string>

namespace toolbox::look {

void Fore(const RGBColor &c) { RGBForeColor(&c); }
void Back(const RGBColor &c) { RGBBackColor(&c); }
void Colors(const RGBColor &fore, const RGBColor &back)
{
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

PortState::PortState()
{
    GetPort(&port_);
    GetPenState(&pen_);
    font_ = port_->txFont;
    size_ = port_->txSize;
    mode_ = port_->txMode;
    face_ = port_->txFace;
    GetForeColor(&fore_);
    GetBackColor(&back_);
    clip_ = NewRgn();
    GetClip(clip_);
}

PortState::~PortState()
{
    GrafPtr now;
    GetPort(&now);
    SetPort(port_);
    SetPenState(&pen_);
    TextFont(font_);
    TextSize(size_);
    TextMode(mode_);
    TextFace(face_);
    RGBForeColor(&fore_);
    RGBBackColor(&back_);
    SetClip(clip_);
    DisposeRgn(clip_);
    if (now != port_) SetPort(now);
}

Point TrackedMouse()
{
    EventRecord up;
    Point p;
    if (EventAvail(mUpMask, &up)) {
        p = up.where;
        GlobalToLocal(&p);
    } else {
        GetMouse(&p);
    }
    return p;
}

SInt16 Width(const std::string &text)
{
    if (text.empty()) return 0;
    return TextWidth(text.data(), 0, SInt16(std::min<std::size_t>(text.size(), 32767)));
}

void DrawBytes(const std::string &text)
{
    if (!text.empty()) DrawText(text.data(), 0, SInt16(std::min<std::size_t>(text.size(), 32767)));
}

SInt16 DrawTruncated(const std::string &text, SInt16 maxWidth)
{
    SInt16 w = Width(text);
    if (w <= maxWidth) {
        DrawBytes(text);
        return w;
    }
    // Cut at the last byte that leaves room for the ellipsis (Mac Roman 0xC9).
    std::string ell(1, char(0xC9));
    SInt16 ew = Width(ell);
    std::string cut = text;
    while (!cut.empty() && Width(cut) + ew > maxWidth) cut.pop_back();
    cut += ell;
    DrawBytes(cut);
    return Width(cut);
}

SInt16 DrawTruncated(ConstStr255Param s, SInt16 maxWidth)
{
    if (!s) return 0;
    return DrawTruncated(std::string(reinterpret_cast<const char *>(s + 1), s[0]), maxWidth);
}

}  // namespace toolbox::look
