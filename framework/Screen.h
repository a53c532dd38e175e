#pragma once

#include "ClickTarget.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

class TGameImage;
class TMenu;
class TSprite;

// One state of the user interface. Created once at start-up and reused:
// loaded and started each time it becomes current, killed each time it is
// left unless StopKill is set.
class TScreen {
public:
    virtual ~TScreen() = default;

    std::shared_ptr<TGameImage> Image;
    std::shared_ptr<TSprite> Header;
    std::string Ext = ".png";
    std::shared_ptr<TMenu> Menu;
    std::string name;
    int StopKill = 0;
    int StopInit = 0;
    TScreen* Destination = nullptr;
    // The name scripts and state dumps use; the game's screen registry sets
    // it, and a screen without one goes by `name`.
    std::string AutomationName;

    const std::string& ScriptName() const { return AutomationName.empty() ? name : AutomationName; }

    // Background picture from the picture folder, handle at (0, 0).
    virtual int ImageLoad(const std::string& file, int flags);
    // Title picture from the picture folder (name + Ext), centred on (x, y).
    virtual int HeaderLoad(const std::string& file, float x, float y);
    virtual int PreStart();
    virtual int ResetStops();
    virtual int Load();
    virtual int Start();
    virtual int CoreStart();
    virtual int PostFadeIn();
    virtual int Kill();
    virtual int Logic();
    virtual int Draw();
    // Where Escape leads when the framework handles it; returns the fade
    // length in milliseconds, 0 for the default.
    virtual int SetEscDestination();
    virtual int SpecificKeys();
    // Makes the textures of the screen's pictures now, behind the black frame
    // of the screen change, so no frame of the fade-in waits on a decode.
    virtual void Precache();
    // What a person could click now (the menu's buttons unless a screen says
    // more), for scripts and state dumps.
    virtual void ClickTargets(std::vector<TClickTarget>& out);
    // Whether a fade of the screen's own runs (the title's fade to black):
    // scripts wait it out as they wait out the fade between screens.
    virtual bool OwnFadeRunning() const { return false; }
    // Why the screen takes no clicks or keys now though its targets show
    // (a fade of its own, figures still counting); empty when it takes them.
    virtual std::string InputWait() const;
    // The screen's own state for the dump, under its script name; null
    // when it has none.
    virtual nlohmann::json DumpState();
};

// The sentinel destination that means "quit".
class TExitScreen : public TScreen {};
