#include "platform/Events.h"

#include "SdlState.h"
#include "platform/Platform.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>

namespace platform {
namespace {

// Events produced from one SDL event wait here: a modifier gives its generic
// and its sided code, Backspace, Enter and Escape also give a character.
std::deque<Event> g_pending;
// Window position of the last injected pointer move; injected button events
// happen there.
int g_injectX = 0, g_injectY = 0;
// When the display server was last asked for input: the frame and the
// millisecond.
uint64_t g_pumpedFrame = UINT64_MAX;
Uint64 g_pumpedAt = 0;

struct KeyMap {
    std::array<int, SDL_NUM_SCANCODES> toVirtual{};
    std::array<SDL_Scancode, 256> toScancode{};

    KeyMap() {
        toScancode.fill(SDL_SCANCODE_UNKNOWN);
        for (int i = 0; i < 26; ++i) Map(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), 65 + i);
        for (int i = 0; i < 9; ++i) Map(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), 49 + i);
        Map(SDL_SCANCODE_0, 48);
        Map(SDL_SCANCODE_RETURN, 13);
        Map(SDL_SCANCODE_KP_ENTER, 13, false);
        Map(SDL_SCANCODE_ESCAPE, 27);
        Map(SDL_SCANCODE_SPACE, 32);
        Map(SDL_SCANCODE_BACKSPACE, 8);
        Map(SDL_SCANCODE_TAB, 9);
        Map(SDL_SCANCODE_LEFT, 37);
        Map(SDL_SCANCODE_UP, 38);
        Map(SDL_SCANCODE_RIGHT, 39);
        Map(SDL_SCANCODE_DOWN, 40);
        Map(SDL_SCANCODE_PAGEUP, 33);
        Map(SDL_SCANCODE_PAGEDOWN, 34);
        Map(SDL_SCANCODE_END, 35);
        Map(SDL_SCANCODE_HOME, 36);
        Map(SDL_SCANCODE_INSERT, 45);
        Map(SDL_SCANCODE_DELETE, 46);
        for (int i = 0; i < 12; ++i) Map(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), 112 + i);
        Map(SDL_SCANCODE_MINUS, 189);
        Map(SDL_SCANCODE_EQUALS, 187);
        Map(SDL_SCANCODE_LSHIFT, 160);
        Map(SDL_SCANCODE_RSHIFT, 161);
        Map(SDL_SCANCODE_LCTRL, 162);
        Map(SDL_SCANCODE_RCTRL, 163);
        Map(SDL_SCANCODE_LALT, 164);
        Map(SDL_SCANCODE_RALT, 165);
        // The generic modifier codes are injected as the left-hand key.
        toScancode[16] = SDL_SCANCODE_LSHIFT;
        toScancode[17] = SDL_SCANCODE_LCTRL;
        toScancode[18] = SDL_SCANCODE_LALT;
    }

    void Map(SDL_Scancode sc, int vk, bool reverse = true) {
        toVirtual[sc] = vk;
        if (reverse) toScancode[static_cast<size_t>(vk)] = sc;
    }
};

const KeyMap& Keys() {
    static const KeyMap map;
    return map;
}

// The generic code that goes with a sided modifier code, or 0.
int GenericModifier(int vk) {
    if (vk == 160 || vk == 161) return 16;
    if (vk == 162 || vk == 163) return 17;
    if (vk == 164 || vk == 165) return 18;
    return 0;
}

void QueueKey(const SDL_KeyboardEvent& key, bool down) {
    const int vk = Keys().toVirtual[key.keysym.scancode];
    if (vk <= 0 || vk > 255) return;
    const EventType type = down ? EventType::KeyDown : EventType::KeyUp;
    if (const int generic = GenericModifier(vk)) {
        Event e;
        e.type = type;
        e.key = generic;
        g_pending.push_back(e);
    }
    Event e;
    e.type = type;
    e.key = vk;
    g_pending.push_back(e);
    // Text input never carries these control characters; text fields need
    // them in the character queue.
    if (down && (vk == 8 || vk == 13 || vk == 27)) {
        Event c;
        c.type = EventType::Character;
        c.character = vk;
        g_pending.push_back(c);
    }
}

// UTF-8 to Latin-1; characters beyond Latin-1 and malformed bytes dropped.
void QueueText(const char* utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        unsigned code = 0;
        int extra = 0;
        if (*s < 0x80) {
            code = *s;
        } else if ((*s & 0xE0) == 0xC0) {
            code = *s & 0x1F;
            extra = 1;
        } else if ((*s & 0xF0) == 0xE0) {
            code = *s & 0x0F;
            extra = 2;
        } else if ((*s & 0xF8) == 0xF0) {
            code = *s & 0x07;
            extra = 3;
        } else {
            ++s;
            continue;
        }
        ++s;
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            if ((*s & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (*s & 0x3F);
            ++s;
        }
        if (!ok || code < 32 || code == 127 || code > 255) continue;
        Event e;
        e.type = EventType::Character;
        e.character = static_cast<int>(code);
        g_pending.push_back(e);
    }
}

void Translate(const SDL_Event& ev) {
    Event e;
    switch (ev.type) {
    case SDL_MOUSEMOTION:
        e.type = EventType::MouseMove;
        sdl::WindowToLogical(ev.motion.x, ev.motion.y, e.x, e.y);
        g_pending.push_back(e);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL numbers the middle button 2 and the right 3; the game's
        // buttons are 1 left, 2 right, 3 middle.
        int button = 0;
        if (ev.button.button == SDL_BUTTON_LEFT) button = 1;
        if (ev.button.button == SDL_BUTTON_RIGHT) button = 2;
        if (ev.button.button == SDL_BUTTON_MIDDLE) button = 3;
        if (button == 0) break;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        e.button = button;
        sdl::WindowToLogical(ev.button.x, ev.button.y, e.x, e.y);
        g_pending.push_back(e);
        break;
    }
    case SDL_MOUSEWHEEL:
        e.type = EventType::MouseWheel;
        e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
        g_pending.push_back(e);
        break;
    case SDL_KEYDOWN:
        QueueKey(ev.key, true);
        break;
    case SDL_KEYUP:
        QueueKey(ev.key, false);
        break;
    case SDL_TEXTINPUT:
        QueueText(ev.text.text);
        break;
    case SDL_QUIT:
        e.type = EventType::Quit;
        g_pending.push_back(e);
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
            e.type = EventType::Quit;
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            e.type = EventType::FocusLost;
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            e.type = EventType::FocusGained;
        } else {
            break;
        }
        g_pending.push_back(e);
        break;
    default:
        break;
    }
}

Uint32 WindowId() {
    SDL_Window* w = sdl::Window();
    return w ? SDL_GetWindowID(w) : 0;
}

} // namespace

namespace sdl {

void EventsPumped() {
    g_pumpedFrame = FramesShown();
    g_pumpedAt = SDL_GetTicks64();
}

} // namespace sdl

bool PollEvent(Event& event) {
    if (sdl::TakeHangup()) {
        Event quit;
        quit.type = EventType::Quit;
        g_pending.push_back(quit);
    }
    // The display server is asked for new input again only in a new frame
    // or a new millisecond (a loop that shows no frames still hears it):
    // the logic ticks of one frame run back to back, and asking in each of
    // them would only cost calls to the server. Input the program puts into
    // the queue itself is there at once.
    if (FramesShown() != g_pumpedFrame || SDL_GetTicks64() != g_pumpedAt) {
        SDL_PumpEvents();
        sdl::EventsPumped();
    }
    SDL_Event ev;
    while (g_pending.empty() &&
           SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        Translate(ev);
    }
    if (g_pending.empty()) return false;
    event = g_pending.front();
    g_pending.pop_front();
    return true;
}

void FlushEvents() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    g_pending.clear();
}

void InjectMouseMove(int x, int y) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.windowID = WindowId();
    sdl::LogicalToWindow(x, y, ev.motion.x, ev.motion.y);
    g_injectX = ev.motion.x;
    g_injectY = ev.motion.y;
    SDL_PushEvent(&ev);
}

void InjectMouseButton(int button, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.windowID = WindowId();
    ev.button.button = static_cast<Uint8>(button == 2   ? SDL_BUTTON_RIGHT
                                          : button == 3 ? SDL_BUTTON_MIDDLE
                                                        : SDL_BUTTON_LEFT);
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = g_injectX;
    ev.button.y = g_injectY;
    SDL_PushEvent(&ev);
}

void InjectKey(int virtualKey, bool down) {
    if (virtualKey <= 0 || virtualKey > 255) return;
    const SDL_Scancode sc = Keys().toScancode[static_cast<size_t>(virtualKey)];
    if (sc == SDL_SCANCODE_UNKNOWN) return;
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.windowID = WindowId();
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.scancode = sc;
    ev.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    SDL_PushEvent(&ev);
}

void InjectText(const std::string& latin1) {
    // Latin-1 to UTF-8, in pieces that fit one text event.
    std::string utf8;
    auto flush = [&] {
        if (utf8.empty()) return;
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        ev.text.windowID = WindowId();
        std::memcpy(ev.text.text, utf8.c_str(), utf8.size() + 1);
        SDL_PushEvent(&ev);
        utf8.clear();
    };
    for (unsigned char c : latin1) {
        if (utf8.size() + 2 >= SDL_TEXTINPUTEVENT_TEXT_SIZE) flush();
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    flush();
}

void InjectQuit() {
    SDL_Event ev{};
    ev.type = SDL_QUIT;
    SDL_PushEvent(&ev);
}

} // namespace platform
