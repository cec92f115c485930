// Keys and their text through the SDL frame, on SDL's window-less video
// driver: the key events are put straight into SDL's queue in the order the
// X11 driver makes them (the key, then its text right behind it).
#include "host/sdl_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void PushKey(SDL_Keycode sym, Uint16 mod, const char *text)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    if (text) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        std::strncpy(t.text.text, text, sizeof t.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&t), 1);
    }
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

}  // namespace

TEST(SDLDisplayKeys, EveryKeyIsOnePressWithItsOwnTextWhateverTheModifiers)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto display = host::SDLDisplay::Open("Nelvora test", host::FramePlacement{}, error);
    unsetenv("SDL_VIDEODRIVER");
    if (!display) GTEST_SKIP() << "SDL has no window-less video driver here: " << error;

    // Typed as fast as a script types: all of it queued before the first is taken.
    PushKey(SDLK_1, KMOD_LCTRL, "1");  // Command-1: a menu key; its text is not typing
    PushKey(SDLK_q, KMOD_RALT, "@");   // AltGr-Q on a German keyboard: "@"
    PushKey(SDLK_EQUALS, KMOD_LCTRL, "=");
    PushKey(SDLK_e, KMOD_LALT, "e");
    PushKey(SDLK_EQUALS, KMOD_NONE, "=");  // a plain key still takes its text
    PushKey(SDLK_EQUALS, KMOD_LSHIFT, "+");

    struct Press {
        uint32_t key, text, modifiers;
    };
    std::vector<Press> presses;
    host::InputEvent ev;
    while (display->NextEvent(ev, 0))
        if (ev.kind == host::InputEvent::KeyDown) presses.push_back({ev.key, ev.text, ev.modifiers});

    const Press want[] = {{'1', 0, host::kModControl},
                          {'q', '@', host::kModAlt},
                          {'=', 0, host::kModControl},
                          {'e', 'e', host::kModAlt},
                          {'=', '=', 0},
                          {'=', '+', host::kModShift}};
    ASSERT_EQ(presses.size(), std::size(want));
    for (size_t i = 0; i < presses.size(); ++i) {
        EXPECT_EQ(presses[i].key, want[i].key) << i;
        EXPECT_EQ(presses[i].text, want[i].text) << i;
        EXPECT_EQ(presses[i].modifiers, want[i].modifiers) << i;
    }
}
