#pragma once

#include <string>

// The system event queue, translated into the program's own terms: logical
// pointer coordinates, Windows virtual-key codes and Latin-1 characters.
namespace platform {

enum class EventType {
    None,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Character,
    Quit,
    FocusLost,
    FocusGained,
    WindowMoved,
};

struct Event {
    EventType type = EventType::None;
    int x = 0, y = 0;  // pointer position, logical coordinates
    int button = 0;    // 1 left, 2 right, 3 middle
    int wheel = 0;     // wheel steps
    int key = 0;       // virtual-key code 1-255
    int character = 0; // Latin-1 code
};

// Takes the next event; false when the queue is empty. Events the program
// has no use for (unknown keys, characters outside Latin-1) are skipped.
bool PollEvent(Event& event);
// Drops every waiting event.
void FlushEvents();

// Puts input into the same queue a person's input arrives through, for the
// automation interface: the pointer moved to a logical position, a button,
// a key by virtual-key code, or typed Latin-1 text.
void InjectMouseMove(int x, int y);
void InjectMouseButton(int button, bool down);
void InjectKey(int virtualKey, bool down);
void InjectText(const std::string& latin1);
void InjectQuit();

} // namespace platform
