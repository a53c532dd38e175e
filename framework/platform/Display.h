#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The display and the 2-D drawing state. Everything is drawn into an
// 800 x 600 logical picture, which the window shows scaled and letterboxed.
// Colour, alpha, blend mode, rotation and scale stay in force for every
// later drawing call until changed.
namespace platform {

enum class Blend { Solid, Alpha, Light };

// The two drawing back ends the settings know: 0 and 1.
constexpr int kBackendDirect3D = 0;
constexpr int kBackendOpenGL = 1;

struct DesktopMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// Whether the back end can be used on this machine.
bool BackendAvailable(int backend);
// Number of display modes the platform offers (0 = no usable video).
int CountGraphicsModes();
// Whether a full-screen mode of that depth exists (the desktop mode is used).
bool GraphicsModeExists(int width, int height, int depth);
DesktopMode Desktop();

// Opens the display, or re-configures the open one: the window and its
// renderer survive every switch between window and full screen, so pictures
// already uploaded stay valid. Returns false when it cannot be opened.
bool OpenDisplay(int width, int height, bool fullScreen, int backend);
void CloseDisplay();
bool DisplayOpen();
// Refresh rate of the display the window is on, -1 when unknown.
int DisplayRefreshRate();
void SetVSync(bool on);

void SetWindowTitle(const std::string& title);
void CentreWindow();
void WindowPosition(int& x, int& y);
void ClientPosition(int& x, int& y);
void SetWindowIcon(int width, int height, const unsigned char* rgba);
void MinimiseWindow();
bool WindowActive();

// Ends the frame: shows the logical picture and starts the next one. sync:
// 1 wait for the vertical blank, 0 do not, -1 platform default. A frame
// that left the picture as it was is not shown again unless the window lost
// its picture (exposed, resized, a new back end); the call then waits for
// the display's next refresh or for input instead, so a still screen costs
// next to nothing. Returns whether the frame was shown (in a headless run:
// would have been; a headless run never waits).
bool Flip(int sync);
// Whether drawing may start a frame from the unchanged part of the last one
// instead of drawing it all again (on by default; the picture is the same
// either way).
void SetFrameReuse(bool on);
// Copy of the logical picture drawn so far (RGBA, 800 x 600).
std::vector<unsigned char> GrabBackBuffer(int& width, int& height);

void Cls();
void SetColor(int r, int g, int b);
void SetAlpha(float alpha);
void SetBlend(Blend mode);
// Degrees, clockwise, about the picture's handle.
void SetRotation(float degrees);
void SetScale(float x, float y);
void GetColor(int& r, int& g, int& b);
void GetScale(float& x, float& y);
float GetAlpha();
Blend GetBlend();

void DrawRect(float x, float y, float w, float h, bool filled);
void DrawLine(float x1, float y1, float x2, float y2);

// A picture uploaded to the display. Handles are plain numbers so that the
// picture objects above the platform never see the renderer's types.
using TextureId = uint32_t;
constexpr TextureId kNoTexture = 0;

// Uploads RGBA pixels; linear filtering when smooth. kNoTexture when the
// display is not open.
TextureId CreateTexture(int width, int height, const unsigned char* rgba, bool smooth);
// Replaces rows y .. y + rows - 1 of a texture (RGBA bytes, whole rows); a
// texture made with no pixels gets them this way.
void UpdateTextureRows(TextureId texture, int y, int rows, const unsigned char* rgba);
void DestroyTexture(TextureId texture);
// False once the texture is gone: destroyed, or dropped with its renderer
// when the back end changed. The owner then uploads its picture again.
bool TextureAlive(TextureId texture);
// Draws the part (sx, sy, sw, sh) of the texture so that the point
// (handleX, handleY) of that part lands on (x, y), scaled and rotated about
// it with the current state.
void DrawTexture(TextureId texture, float sx, float sy, float sw, float sh, float x, float y,
                 float handleX, float handleY);
// The same, stretched to dw x dh before the drawing scale applies.
void DrawTextureSized(TextureId texture, float sx, float sy, float sw, float sh, float x, float y,
                      float dw, float dh, float handleX, float handleY);

// The small built-in font, available before any content is loaded.
void DrawDefaultText(float x, float y, const std::string& latin1);
int DefaultTextWidth(const std::string& latin1);
int DefaultTextHeight();

// The system pointer over the window.
void ShowSystemPointer(bool show);
// Moves the system pointer to a logical position.
void MovePointer(int x, int y);

} // namespace platform
