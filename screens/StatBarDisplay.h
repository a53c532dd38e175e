#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TGameImage;
class TGameObject;
class TPlayer;
class TSprite;

// The six statistic bars of the change display (technical skill, social
// skill, health, stress, inspiration, renown) as the main screen shows
// them after the player was away: they slide in from the right, a support
// bar of the new (or old) value appears behind or under the fill, the
// moving part reaches the new value, a level change shows its new level
// and the part beyond the boundary (the overspill), and they slide out.
// The steps are counted in logic ticks; a click puts everything in place
// and sends the bars out.
class TStatBarDisplay {
public:
    static constexpr int BARS = 6;
    enum Index { TECH = 0, SOCIAL, HEALTH, STRESS, INSPIRE, RENOWN };
    enum Support { NONE = 0, YELLOW, RED };
    static constexpr uint16_t HIDE_STATBARS = 6;
    // Events of a tick, for the screen to play its sounds.
    enum Event : unsigned {
        EV_METER = 1,
        EV_METER_STOP = 2,
        EV_LEVEL_UP = 4,
        EV_LEVEL_DOWN = 8,
        EV_EXIT = 16,
        // Which level pictures changed with EV_LEVEL_UP / EV_LEVEL_DOWN.
        EV_TECH_LEVEL = 32,
        EV_SOCIAL_LEVEL = 64,
        EV_RENOWN_LEVEL = 128,
    };

    struct Bar {
        float fill = 0;
        float support = 0;
        float rate = 0;
        Support kind = NONE;
        bool fillvisible = true;
    };

    std::array<Bar, BARS> bars;
    std::array<uint16_t, 6> movement{};
    uint16_t onmove = HIDE_STATBARS;
    uint16_t lastmove = 0;
    int phase = 0;
    // How far the bars have slid in: 0 off the right edge, movement[0] in
    // place.
    int slide = 0;
    uint8_t haveleveledup = 0, haveleveledupsocial = 0, haveleveleduprenown = 0,
            haveleveleddownrenown = 0;
    uint8_t havespillover = 0, havesocialspill = 0, haverenownspill = 0;
    int32_t techspill = 0, socialspill = 0, renownspill = 0;
    // The level each level picture shows (technical, social, renown).
    std::array<int32_t, 3> levelshown{};
    uint8_t doplayexitsound = 0;

    // In-level scale of a bar for a player's figures (0 ... 1).
    static float Scale(int index, const TPlayer& p);
    static int32_t TechLevel(int32_t skill);
    static int32_t TensLevel(int32_t figure);

    // LoadSupportBars, SetUpStatBarsStartingScales and SetUpMeterAnimation:
    // compares the snapshot with the player; ms is the length of a logic
    // tick.
    void Setup(const TPlayer& old, const TPlayer& now, float ms);
    void Start();
    // One logic tick of the display; `pressed` is a mouse button held.
    // Returns the events of the tick.
    unsigned Tick(bool pressed);
    // The ticks of `delta` (a logic tick's time scale, the last one of a
    // frame possibly partial): each whole tick of time is one Tick.
    unsigned Advance(float delta, bool pressed);
    void Rush();
    // Ends the display: hidden, every level and spill flag cleared.
    void Stop();
    bool Running() const { return onmove != HIDE_STATBARS; }
    // x of an object between its slide origin and target.
    float SlideX(float target, float origin) const;
    nlohmann::json Dump() const;

private:
    void SetRate(int index);
    void ScaleBars(bool spillOnly);
    void SetupOverSpill();
    void SocialOverSpill();
    void RenownOverSpill();
    bool AnySpill() const { return havespillover || havesocialspill || haverenownspill; }
    bool Spills(int index) const;
    unsigned EnterStep();
    bool TestMovement(unsigned& events);

    int32_t renownLevel_ = 1, socialLevel_ = 1, techLevel_ = 1;
    int32_t socialSkill_ = 0, renown_ = 0;
    std::array<float, BARS> finalFill_{}, finalSupport_{};
    int slideStep_ = 1;
    float clock_ = 0;
};
