#pragma once

#include "Dialog.h"

#include <cstdint>
#include <memory>
#include <string>

// The writing game's result box: how much stress the writing took off and
// the bonus the game's subject earned, with one OK button.
class TResultsDialog : public TDialog {
public:
    int32_t StressReduction = 0;
    int32_t BonusPoints = 0;
    // The game's subject ("Technical Skill", "Social Skill", "Inspiration").
    std::string Subject;

    // A started box; sound, when not empty, plays as it opens.
    static std::shared_ptr<TResultsDialog> Create(int32_t stressreduction, int32_t bonuspoints,
                                                  const std::string& subject,
                                                  const std::string& sound = "");

    int Manage() override;
    int Draw() override;
    void Kill() override;
    nlohmann::json DumpState() const override;

private:
    // The two lines, built once: drawing runs every frame.
    std::string stressLine_, bonusLine_;
};
