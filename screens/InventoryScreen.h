#pragma once

#include "GameScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TDress;
class TGameImage;
class TGameObject;
class TPlayer;

// The player's things at a glance: her statistics as bars with level
// numbers, her counts of finished work, and her wardrobe to leaf through;
// the dress shown when she leaves is the one she then wears.
class TInventoryScreen final : public TGameScreen {
public:
    // The bars in their order.
    enum Bar { TECHNICAL, SOCIAL, HEALTH, STRESS, INSPIRATION, RENOWN, BARS };

    TInventoryScreen();

    int Load() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    // How full a bar is, 0 to 1: the part of the current level for the
    // technical skill (per 100), social skill and renown (per 10), full from
    // level 10 on; health, stress and inspiration against their maximum.
    static float BarScale(const TPlayer& player, Bar bar);
    // The name of a level picture ("statbar_text_leveler03").
    static std::string LevelPicture(int32_t level);

    // The counts shown: A-, B- and C-grade paintings, crafts and comic
    // prints (0 until she has made a comic book).
    std::string A_Grades, B_Grades, C_Grades, Crafts, Comics;
    std::array<float, BARS> scales{};
    std::vector<std::string> dressnames;
    // The dress shown, by its place in dressnames.
    int16_t de = 0;
    std::shared_ptr<TDress> displaydress;
    float dressnameX = 0;
    std::vector<std::string> dressdetails;

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    void LoadStatusBars();
    void KillStatusBars();
    void DrawStatusBars();
    void ShowDress(int16_t index);

    std::shared_ptr<TGameImage> whiteout_, statsDeco_, barBack_, barFill_;
    std::array<std::shared_ptr<TGameImage>, BARS> labels_{};
    // Technical, social and renown level pictures, and their names.
    std::array<std::shared_ptr<TGameImage>, 3> levels_{};
    std::array<std::string, 3> levelNames_{};
    // The worn dress was found in the wardrobe, or the player chose one:
    // only then does leaving change her clothes.
    bool dressChosen_ = false;
};
