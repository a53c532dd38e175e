#pragma once

#include <SDL.h>

// State shared by the SDL implementation files of the platform layer.
namespace platform::sdl {

struct Letterbox {
    // Where the logical picture lands in the window, in window coordinates.
    float x = 0, y = 0, w = 800, h = 600;
};

SDL_Window* Window();
const Letterbox& CurrentLetterbox();
// Window coordinates to logical coordinates and back.
void WindowToLogical(int wx, int wy, int& lx, int& ly);
void LogicalToWindow(int lx, int ly, int& wx, int& wy);
bool HeadlessVideo();
// True once after the terminal hung up (SIGHUP): the event queue turns it
// into a close request, as SDL does for SIGINT and SIGTERM.
bool TakeHangup();
// The display server was just asked for input (a wait for input does that),
// so the frame that follows need not ask again.
void EventsPumped();

} // namespace platform::sdl
