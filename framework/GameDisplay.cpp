/*
 * Opens the game's display. It picks a rendering back end, trying the preferred one first and
 * saving a switch when only the other works, and records the desktop mode once. It then tries full
 * screen at 32, 24 and 16 bits and falls back to a window. The full-screen, vertical-sync and
 * driver toggles either rerun GraphicsCreate or update FlipSync, and then save the settings and
 * call Retime. StartupStage is written before each step, so its value shows the last step begun.
 */
#include "Game.h"

#include "ErrorReport.h"
#include "Input.h"
#include "Replay.h"
#include "System.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Platform.h"

#include <algorithm>

namespace {

// Opens the display with the chosen back end; false when it cannot.
bool OpenWith(int backend, bool fullScreen) {
    // Uses the global ScreenWidth and ScreenHeight for the size.
    return platform::OpenDisplay(ScreenWidth, ScreenHeight, fullScreen, backend);
}

} // namespace

int TGame::GraphicsCreate() {
    StartupStage = 100;
    if (platform::CountGraphicsModes() <= 0) {
        RaiseError("No 3D Hardware Found (could not count graphics modes.)");
    }
    // The back end is chosen in the preferred order; its display opens
    // below.
    int backend = -1;
    // Each lambda returns true only when its back end is available, and then stores that back end.
    // The version check can show an error first.
    auto tryDirect3D = [&](int stage) {
        StartupStage = stage;
        if (!platform::BackendAvailable(platform::kBackendDirect3D)) return false;
        StartupStage = 10101;
        if (!DirectXVersionOK()) ShowError("Sorry, you need DirectX V7.0 or higher!", 1);
        DirectXVersion = GetDirectXVersion();
        backend = platform::kBackendDirect3D;
        return true;
    };
    auto tryOpenGL = [&](int stage) {
        StartupStage = stage;
        if (!platform::BackendAvailable(platform::kBackendOpenGL)) return false;
        backend = platform::kBackendOpenGL;
        return true;
    };
    // Driver 1 prefers OpenGL and any other value prefers Direct3D. When only the other back end
    // exists, Driver is flipped and saved, so the next start tries the working one first: Driver 0
    // with no Direct3D but OpenGL present saves Driver 1.
    if (Driver != 1) {
        if (!tryDirect3D(101) && tryOpenGL(103)) {
            StartupStage = 105;
            Driver = 1;
            IniUpdate(1);
        }
    } else {
        if (!tryOpenGL(106) && tryDirect3D(108)) {
            StartupStage = 110;
            Driver = 0;
            IniUpdate(1);
        }
    }
    if (backend < 0) {
        StartupStage = 111;
        RaiseError("No DirectX or OpenGL 3D Drivers Found!");
    }

    // The desktop mode is read only on the first call. The refresh rate falls back to 60 when the
    // platform reports 0 or less.
    if (FirstTime) {
        StartupStage = 112;
        FirstTime = 0;
        const platform::DesktopMode desktop = platform::Desktop();
        DesktopRefreshRate = 60;
        StartupStage = 113;
        if (desktop.refreshRate > 0) DesktopRefreshRate = desktop.refreshRate;
        DesktopWidth = desktop.width;
        DesktopHeight = desktop.height;
    }

    if (FullScreenWanted()) {
        bool opened = false;
        int stage = 114;
        // Depths are tried from highest to lowest, and the first mode that both exists and opens
        // is kept.
        for (int depth : {32, 24, 16}) {
            StartupStage = stage++;
            if (platform::GraphicsModeExists(ScreenWidth, ScreenHeight, depth) &&
                OpenWith(backend, true)) {
                Depth = depth;
                opened = true;
                break;
            }
        }
        // ForceWindowedMode stays set afterwards, so ToggleFullScreen will not ask for full screen
        // again.
        if (!opened) {
            StartupStage = 117;
            ForceWindowedMode = 1;
            FullScreen = 0;
        }
    }
    if (!FullScreenWanted()) {
        StartupStage = 118;
        if (!OpenWith(backend, false)) {
            StartupStage = 28;
            RaiseError("Cannot create Windowed Mode at " + std::to_string(ScreenWidth) + "x" +
                       std::to_string(ScreenHeight) + " " + std::to_string(DesktopRefreshRate) +
                       "Hz");
        }
        // Depth is 0 in a window; the full-screen path stores the depth that actually opened.
        Depth = 0;
        StartupStage = 119;
        WindowHandle = 1;
        platform::CentreWindow();
        SetWindowCoords();
        SetClientCoords();
    } else {
        StartupStage = 133;
        WindowHandle = 1;
    }
    StartupStage = 134;
    platform::FlushEvents();
    StartupStage = 135;
    SetPriority();
    GameRefreshRate = -1;
    StartupStage = 136;
    GameRefreshRate = platform::DisplayRefreshRate();
    StartupStage = 138;
    platform::SetWindowTitle("Pelmora: Wendrove Beta by Corvenna");
    StartupStage = 139;
    return 0;
}

int TGame::ToggleFullScreen() {
    // Leaving full screen is always allowed, while entering it is refused under ForceWindowedMode.
    // Returns 1 once the display has been reopened.
    if (FullScreenWanted()) {
        FullScreen = 0;
    } else {
        if (ForceWindowedMode) return 0;
        FullScreen = 1;
        platform::ShowSystemPointer(false);
    }
    Mouse.ClearButtons();
    GraphicsCreate();
    RestoreMouseCoords();
    IniUpdate(1);
    Retime(true);
    return 1;
}

int TGame::ToggleVSync() {
    // FlipSync is recomputed from the new VSync value by SetFlipSync below.
    VSync = VSync ? 0 : 1;
    IniUpdate(1);
    SetFlipSync();
    Retime(true);
    return 0;
}

int TGame::SetDriver(int driver) {
    // Any value other than 1 is treated as 0. Choosing the current driver returns 0 without
    // reopening the display.
    driver = driver == 1 ? 1 : 0;
    if (Driver == driver) return 0;
    Driver = driver;
    // The display is re-opened with the other back end; the window stays,
    // and pictures come back on their next draw.
    GraphicsCreate();
    // Puts the system pointer back at the game's stored mouse position after the reopen.
    platform::MovePointer(Mouse.x, Mouse.y);
    IniUpdate(1);
    Retime(true);
    FlushKeysAndMouse();
    return 1;
}

int TGame::SetWindowCoords() {
    MachineWindowPosition(WindowX, WindowY);
    return 0;
}

int TGame::SetClientCoords() {
    // SDL gives the client area's origin as the window's position.
    MachineWindowPosition(ClientX, ClientY);
    return 0;
}

int TGame::SetFlipSync() {
    FlipSync = VSync ? 1 : 0;
    return 0;
}

int TGame::RestoreMouseCoords() {
    if (FullScreenWanted()) {
        // In full screen the stored position is clamped to the screen: at 800 by 600, an x of 900
        // becomes 799.
        Mouse.x = std::clamp(Mouse.x, 0, ScreenWidth - 1);
        Mouse.y = std::clamp(Mouse.y, 0, ScreenHeight - 1);
    }
    platform::MovePointer(Mouse.x, Mouse.y);
    return 0;
}
