// The SDL2 frame window. SDL stays inside this file.
#include "host/sdl_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace host {

struct SDLDisplay::State {
    SDL_Window *window = nullptr;
    SDL_Surface *surface = nullptr;
    bool direct = true;            // the screen is the window surface itself
    std::vector<uint32_t> shadow;  // the screen when the surface's format is not xRGB
    std::vector<uint32_t> stash;   // pixels kept while a transformed frame is shown
    SDL_Cursor *cursor = nullptr;
    int restoredLeft = 0, restoredTop = 0, restoredWidth = 0, restoredHeight = 0;
    bool pendingKey = false;
    InputEvent pending;
    std::vector<InputEvent> ready;  // events already made, handed out first
    int xfd = -1;                   // the X server connection, waited on directly when idle
    // SDL reads the X connection (and so takes its input) on every pump; an idle
    // program pumps only when the connection has something, after our own calls
    // that talk to the X server (which may leave input read but not taken), and
    // a few times a second whatever happens.
    bool pumpDue = true;
    Uint32 lastPump = 0;
};

namespace {

bool IsXRGB(const SDL_Surface *s)
{
    return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000 && s->format->Gmask == 0x0000FF00 &&
           s->format->Bmask == 0x000000FF;
}

uint32_t ModsOf(Uint16 m)
{
    uint32_t r = 0;
    if (m & KMOD_SHIFT) r |= kModShift;
    if (m & KMOD_CTRL) r |= kModControl;
    if (m & KMOD_ALT) r |= kModAlt;
    if (m & KMOD_CAPS) r |= kModCapsLock;
    if (m & KMOD_GUI) r |= kModMeta;
    return r;
}

// The key code of a non-character key, or 0.
uint32_t SpecialKey(SDL_Keycode k)
{
    switch (k) {
    case SDLK_RETURN: return kKeyReturn;
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_BACKSPACE: return kKeyBackspace;
    case SDLK_TAB: return kKeyTab;
    case SDLK_DELETE: return kKeyDelete;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_UP: return kKeyUp;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_HOME: return kKeyHome;
    case SDLK_END: return kKeyEnd;
    case SDLK_PAGEUP: return kKeyPageUp;
    case SDLK_PAGEDOWN: return kKeyPageDown;
    case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_HELP:
    case SDLK_INSERT: return kKeyHelp;
    default: break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) return kKeyF1 + uint32_t(k - SDLK_F1);
    if (k >= SDLK_F13 && k <= SDLK_F15) return kKeyF1 + 12 + uint32_t(k - SDLK_F13);
    return 0;
}

uint32_t FirstCodePoint(const char *s)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    if (p[0] < 0x80) return p[0];
    if ((p[0] & 0xE0) == 0xC0 && p[1]) return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    if ((p[0] & 0xF0) == 0xE0 && p[1] && p[2]) return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    if ((p[0] & 0xF8) == 0xF0 && p[1] && p[2] && p[3])
        return ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    return 0;
}

// Takes an event SDL already has, pumping the X connection only when it may
// hold input (see State::pumpDue).
bool TakeEvent(SDLDisplay::State &s, SDL_Event &e)
{
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) return true;
    bool pump = s.xfd < 0 || s.pumpDue || SDL_GetTicks() - s.lastPump >= 250;
    if (!pump) {
        pollfd p{s.xfd, POLLIN, 0};
        pump = poll(&p, 1, 0) > 0;
    }
    if (!pump) return false;
    s.pumpDue = false;
    s.lastPump = SDL_GetTicks();
    SDL_PumpEvents();
    return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}

// Only a real window system will do: left to itself SDL falls back to its
// offscreen or framebuffer drivers, where the program would run on unseen.
// At default priority, so SDL_VIDEODRIVER in the environment still rules.
void PreferWindowSystems() { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT); }

// Whether a window manager runs on the window's X display (it names its own
// window on the root window), so that the frame will get a border.
bool WindowManagerRuns(SDL_Window *window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;  // another window system: wait for the border as usual
    ::Display *x = info.info.x11.display;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       type != None && count > 0;
    if (data) XFree(data);
    return found;
}

// The window system's border of the frame (top, left, bottom, right); all
// zero without a window manager. It is known only once the window manager
// has framed the window, which takes a moment after the window is shown.
void FrameBorders(SDL_Window *window, int &top, int &left, int &bottom, int &right)
{
    top = left = bottom = right = 0;
    const Uint32 start = SDL_GetTicks();
    while (WindowManagerRuns(window) && SDL_GetTicks() - start < 1500) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top | left | bottom | right))
            return;
        SDL_Delay(10);
    }
    top = left = bottom = right = 0;
}

// Puts the frame, border and title bar included, inside the desktop's work
// area.
void FitWorkArea(SDL_Window *window)
{
    SDL_Rect area;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) return;
    int top, left, bottom, right;
    FrameBorders(window, top, left, bottom, right);
    const int w = std::max(64, area.w - left - right), h = std::max(64, area.h - top - bottom);
    SDL_SetWindowSize(window, w, h);
    SDL_SetWindowPosition(window, area.x + left, area.y + top);
}

// Puts the frame's client area where it was when the program last ended: the
// window manager places a new window by its border, so the border is allowed for.
void PlaceClientAt(SDL_Window *window, int x, int y)
{
    int top, left, bottom, right;
    FrameBorders(window, top, left, bottom, right);
    if (top | left | bottom | right) SDL_SetWindowPosition(window, x, y);
}

}  // namespace

SDLDisplay::SDLDisplay() : s_(std::make_unique<State>()) {}

std::unique_ptr<SDLDisplay> SDLDisplay::Open(const std::string &title, const FramePlacement &p, std::string &error)
{
    // A plain framebuffer surface: backed by a texture it costs a renderer
    // (on a machine without a GPU the software GL, its threads and buffers)
    // and ten times the time per present, for the same pixels. At default
    // priority, so SDL_FRAMEBUFFER_ACCELERATION in the environment still rules.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    PreferWindowSystems();
    // Termination signals are ours (InstallQuitSignals): SDL's own handler
    // would only queue a quit that nobody takes while the program waits elsewhere.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SDLDisplay> d(new SDLDisplay());
    Uint32 flags = SDL_WINDOW_RESIZABLE | (p.maximized ? SDL_WINDOW_MAXIMIZED : 0);
    int x = p.left >= 0 ? p.left : int(SDL_WINDOWPOS_UNDEFINED);
    int y = p.top >= 0 ? p.top : int(SDL_WINDOWPOS_UNDEFINED);
    d->s_->window = SDL_CreateWindow(title.c_str(), x, y, std::max(p.width, 64), std::max(p.height, 64), flags);
    if (!d->s_->window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (p.fitWorkArea && !p.maximized) FitWorkArea(d->s_->window);
    else if (!p.maximized && p.left >= 0 && p.top >= 0) PlaceClientAt(d->s_->window, p.left, p.top);
    d->s_->restoredLeft = p.left;
    d->s_->restoredTop = p.top;
    d->s_->restoredWidth = p.width;
    d->s_->restoredHeight = p.height;
    d->s_->surface = SDL_GetWindowSurface(d->s_->window);
    if (!d->s_->surface) {
        error = SDL_GetError();
        SDL_DestroyWindow(d->s_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    d->s_->direct = IsXRGB(d->s_->surface);
    if (!d->s_->direct) d->s_->shadow.assign(size_t(d->s_->surface->w) * d->s_->surface->h, 0xFFFFFF);
    // Waiting for input on the X connection itself costs far less than SDL's
    // own timed wait, which keeps reading the connection while it waits.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(d->s_->window, &info) && info.subsystem == SDL_SYSWM_X11)
        d->s_->xfd = ConnectionNumber(info.info.x11.display);
    SDL_StartTextInput();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    return d;
}

bool SDLDisplay::DesktopSize(int &width, int &height)
{
    PreferWindowSystems();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Rect r;
    const bool ok = SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0;
    if (ok) {
        width = r.w;
        height = r.h;
    }
    // The video subsystem stays up for the frame that is opened next: made
    // again, it would cost a second connection to the window system (a tenth
    // of a second of the start on a busy machine). The frame's SDL_Quit ends it.
    if (!ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

bool SDLDisplay::ShowErrorBox(const std::string &title, const std::string &text)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

SDLDisplay::~SDLDisplay()
{
    if (s_->cursor) SDL_FreeCursor(s_->cursor);
    if (s_->window) SDL_DestroyWindow(s_->window);
    // The frame is the program's only use of SDL: end it all, so that SDL's
    // helpers (its D-Bus connection) are let go too.
    SDL_Quit();
}

ScreenPixels SDLDisplay::Screen()
{
    SDL_Surface *s = s_->surface;
    if (s_->direct) return ScreenPixels{static_cast<uint32_t *>(s->pixels), s->w, s->h, s->pitch};
    return ScreenPixels{s_->shadow.data(), s->w, s->h, s->w * 4};
}

void SDLDisplay::Present(const PixelRect &dirty)
{
    SDL_Surface *s = s_->surface;
    SDL_Rect r{std::max(0, dirty.left), std::max(0, dirty.top), 0, 0};
    r.w = std::min(dirty.right, s->w) - r.x;
    r.h = std::min(dirty.bottom, s->h) - r.y;
    if (r.w <= 0 || r.h <= 0) return;
    if (!s_->direct) {
        // Copy the changed part of the screen into the surface's own format.
        const uint8_t *src = reinterpret_cast<const uint8_t *>(s_->shadow.data()) + (size_t(r.y) * s->w + r.x) * 4;
        uint8_t *dst =
            static_cast<uint8_t *>(s->pixels) + size_t(r.y) * s->pitch + size_t(r.x) * s->format->BytesPerPixel;
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, src, s->w * 4, s->format->format, dst, s->pitch);
    }
    const ColorTransform &t = transform_;
    if (t.active && !s_->direct) {
        // The surface holds a copy in its own format: transform the copy.
        s_->stash.clear();
        for (int y = 0; y < r.h; ++y) {
            const uint32_t *src = s_->shadow.data() + size_t(r.y + y) * s->w + r.x;
            for (int x = 0; x < r.w; ++x) s_->stash.push_back(TransformPixel(t, src[x]));
        }
    }
    if (t.active && !s_->direct) {
        uint8_t *dst =
            static_cast<uint8_t *>(s->pixels) + size_t(r.y) * s->pitch + size_t(r.x) * s->format->BytesPerPixel;
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, s_->stash.data(), r.w * 4, s->format->format, dst,
                          s->pitch);
        s_->stash.clear();
    }
    if (t.active && s_->direct) {
        // Show the transformed frame, then put the screen's pixels back: the
        // program reads its screen and must find what it drew.
        s_->stash.resize(size_t(r.w) * r.h);
        for (int y = 0; y < r.h; ++y) {
            uint32_t *row =
                reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(s->pixels) + size_t(r.y + y) * s->pitch) + r.x;
            std::memcpy(&s_->stash[size_t(y) * r.w], row, size_t(r.w) * 4);
            for (int x = 0; x < r.w; ++x) row[x] = TransformPixel(t, row[x]);
        }
        SDL_UpdateWindowSurfaceRects(s_->window, &r, 1);
        s_->pumpDue = true;
        for (int y = 0; y < r.h; ++y) {
            uint32_t *row =
                reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(s->pixels) + size_t(r.y + y) * s->pitch) + r.x;
            std::memcpy(row, &s_->stash[size_t(y) * r.w], size_t(r.w) * 4);
        }
        return;
    }
    SDL_UpdateWindowSurfaceRects(s_->window, &r, 1);
    s_->pumpDue = true;
}

bool SDLDisplay::NextEvent(InputEvent &out, int timeoutMs)
{
    if (TakeQuitSignal()) {
        out = InputEvent{};
        out.kind = InputEvent::CloseRequest;
        return true;
    }
    if (!s_->ready.empty()) {
        out = s_->ready.front();
        s_->ready.erase(s_->ready.begin());
        return true;
    }
    Uint32 start = SDL_GetTicks();
    SDL_Event e;
    // Before a wait, whatever Xlib already read off the connection (during a
    // present or a clipboard exchange) is taken: the wait only sees new bytes.
    if (timeoutMs != 0) s_->pumpDue = true;
    while (true) {
        if (!TakeEvent(*s_, e)) {
            int left = -1;
            if (timeoutMs >= 0) {
                left = timeoutMs - int(SDL_GetTicks() - start);
                if (left <= 0) return false;
            }
            if (s_->xfd >= 0) {
                // Nothing from the X server in the time given means nothing new:
                // SDL's own events (a quit on a signal) are seen at the next call.
                pollfd p[2] = {{s_->xfd, POLLIN, 0}, {QuitSignalFd(), POLLIN, 0}};
                const int ready = poll(p, QuitSignalFd() >= 0 ? 2 : 1, left);
                if (ready <= 0 || (p[1].revents & POLLIN)) {
                    // A termination signal cuts the wait short: hand its request out now.
                    if (TakeQuitSignal()) {
                        out = InputEvent{};
                        out.kind = InputEvent::CloseRequest;
                        return true;
                    }
                    return false;
                }
                continue;
            }
            if (!SDL_WaitEventTimeout(&e, left)) return false;
        }
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT: ev.kind = InputEvent::CloseRequest; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                // The old surface goes away here; the screen follows at once.
                s_->surface = SDL_GetWindowSurface(s_->window);
                if (!s_->surface) return false;
                s_->direct = IsXRGB(s_->surface);
                if (!s_->direct) s_->shadow.assign(size_t(s_->surface->w) * s_->surface->h, 0xFFFFFF);
                if (!(SDL_GetWindowFlags(s_->window) & SDL_WINDOW_MAXIMIZED)) {
                    s_->restoredWidth = s_->surface->w;
                    s_->restoredHeight = s_->surface->h;
                }
                ev.kind = InputEvent::Resized;
                ev.width = s_->surface->w;
                ev.height = s_->surface->h;
                break;
            }
            case SDL_WINDOWEVENT_MOVED:
                if (!(SDL_GetWindowFlags(s_->window) & SDL_WINDOW_MAXIMIZED)) {
                    s_->restoredLeft = e.window.data1;
                    s_->restoredTop = e.window.data2;
                }
                continue;
            case SDL_WINDOWEVENT_EXPOSED: ev.kind = InputEvent::Exposed; break;
            case SDL_WINDOWEVENT_CLOSE: ev.kind = InputEvent::CloseRequest; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: ev.kind = InputEvent::FocusGained; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: ev.kind = InputEvent::FocusLost; break;
            default: continue;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp;
            ev.x = e.button.x;
            ev.y = e.button.y;
            ev.button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 3;
            ev.modifiers = ModsOf(SDL_GetModState());
            break;
        case SDL_MOUSEWHEEL: {
            int y = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y == 0) continue;
            ev.kind = InputEvent::Wheel;
            ev.wheelY = y;
            ev.modifiers = ModsOf(SDL_GetModState());
            break;
        }
        case SDL_MOUSEMOTION:
            ev.kind = InputEvent::MouseMove;
            ev.x = e.motion.x;
            ev.y = e.motion.y;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            ev.kind = e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
            ev.modifiers = ModsOf(e.key.keysym.mod);
            ev.repeat = e.key.repeat != 0;
            ev.scancode = e.key.keysym.scancode;
            if (uint32_t special = SpecialKey(k)) {
                ev.key = special;
                break;
            }
            if (k < 32 || k > 126) {
                // Keypad and other keys arrive as text only; keys with no text are dropped.
                if (e.type == SDL_KEYUP || !(k >= SDLK_KP_DIVIDE && k <= SDLK_KP_PERIOD)) continue;
                ev.key = 0;
            } else {
                ev.key = uint32_t(k);
            }
            if (e.type == SDL_KEYDOWN) {
                SDL_Event text;
                if (ev.modifiers & (kModControl | kModAlt)) {
                    // SDL makes text for many of these keys too ("1" for Control-1,
                    // the character AltGr gives), in the event right behind the key.
                    // Left in the queue it would come out as a key press of its own,
                    // with whatever modifiers are down when it is taken: a second "="
                    // after Control-=, a doubled letter in a text field after Alt.
                    // Control's text is not typing; Alt's is the key's character.
                    if (SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                        text.type == SDL_TEXTINPUT &&
                        SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1 &&
                        !(ev.modifiers & kModControl))
                        ev.text = FirstCodePoint(text.text.text);
                } else {
                    // The character comes as text input right behind the key.
                    SDL_PumpEvents();
                    if (SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1)
                        ev.text = FirstCodePoint(text.text.text);
                    else if (ev.key) ev.text = ev.key;
                }
                if (ev.key == 0) ev.key = ev.text < 128 ? ev.text : 0;
                if (ev.text == 0 && ev.key == 0) continue;
            }
            break;
        }
        case SDL_TEXTINPUT: {
            // Text with no key before it (compose, input methods): one key-down per character.
            const char *p = e.text.text;
            while (*p) {
                InputEvent t;
                t.kind = InputEvent::KeyDown;
                t.text = FirstCodePoint(p);
                t.key = t.text < 128 ? t.text : 0;
                t.modifiers = ModsOf(SDL_GetModState());
                s_->ready.push_back(t);
                unsigned char c = static_cast<unsigned char>(*p);
                p += c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
            }
            if (s_->ready.empty()) continue;
            out = s_->ready.front();
            s_->ready.erase(s_->ready.begin());
            return true;
        }
        case SDL_DROPFILE:
            ev.kind = InputEvent::FileDropped;
            if (e.drop.file) {
                ev.path = e.drop.file;
                SDL_free(e.drop.file);
            }
            break;
        default: continue;
        }
        int mx = 0, my = 0;
        if (ev.kind != InputEvent::MouseDown && ev.kind != InputEvent::MouseUp && ev.kind != InputEvent::MouseMove) {
            SDL_GetMouseState(&mx, &my);
            ev.x = mx;
            ev.y = my;
        }
        out = ev;
        return true;
    }
}

void SDLDisplay::MouseState(int &x, int &y, uint32_t &buttons)
{
    Uint32 b = SDL_GetMouseState(&x, &y);
    buttons = (b & SDL_BUTTON_LMASK ? 1u : 0u) | (b & SDL_BUTTON_MMASK ? 2u : 0u) | (b & SDL_BUTTON_RMASK ? 4u : 0u);
}

bool SDLDisplay::KeyIsDown(uint32_t key)
{
    SDL_Keycode k;
    switch (key) {
    case kKeyLeft: k = SDLK_LEFT; break;
    case kKeyRight: k = SDLK_RIGHT; break;
    case kKeyUp: k = SDLK_UP; break;
    case kKeyDown: k = SDLK_DOWN; break;
    default:
        if (key >= kKeyFirstSpecial) return false;
        k = SDL_Keycode(key);
    }
    const Uint8 *state = SDL_GetKeyboardState(nullptr);
    return state[SDL_GetScancodeFromKey(k)] != 0;
}

uint32_t SDLDisplay::Modifiers() { return ModsOf(SDL_GetModState()); }

void SDLDisplay::SetTitle(const std::string &title) { SDL_SetWindowTitle(s_->window, title.c_str()); }

void SDLDisplay::SetCursorImage(const uint32_t *argb, int width, int height, int hotX, int hotY)
{
    SDL_Surface *img = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t *>(argb), width, height, 32, width * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!img) return;
    SDL_Cursor *c = SDL_CreateColorCursor(img, hotX, hotY);
    SDL_FreeSurface(img);
    if (!c) return;
    SDL_SetCursor(c);
    s_->pumpDue = true;
    if (s_->cursor) SDL_FreeCursor(s_->cursor);
    s_->cursor = c;
}

void SDLDisplay::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool SDLDisplay::SetClipboardText(const std::string &utf8)
{
    s_->pumpDue = true;
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

bool SDLDisplay::GetClipboardText(std::string &utf8)
{
    if (!SDL_HasClipboardText()) return false;
    s_->pumpDue = true;
    char *t = SDL_GetClipboardText();
    if (!t) return false;
    utf8 = t;
    SDL_free(t);
    return true;
}

bool SDLDisplay::SetPrimarySelectionText(const std::string &utf8)
{
    s_->pumpDue = true;
    return SDL_SetPrimarySelectionText(utf8.c_str()) == 0;
}

bool SDLDisplay::GetPrimarySelectionText(std::string &utf8)
{
    if (!SDL_HasPrimarySelectionText()) return false;
    s_->pumpDue = true;
    char *t = SDL_GetPrimarySelectionText();
    if (!t) return false;
    utf8 = t;
    SDL_free(t);
    return true;
}

void SDLDisplay::GetFramePlacement(int &left, int &top, int &right, int &bottom, bool &maximized)
{
    maximized = (SDL_GetWindowFlags(s_->window) & SDL_WINDOW_MAXIMIZED) != 0;
    if (maximized) {
        left = s_->restoredLeft;
        top = s_->restoredTop;
        right = left + s_->restoredWidth;
        bottom = top + s_->restoredHeight;
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowPosition(s_->window, &left, &top);
    SDL_GetWindowSize(s_->window, &w, &h);
    right = left + w;
    bottom = top + h;
}

}  // namespace host
