#pragma once

#include "Dialog.h"

#include <cstdint>
#include <memory>
#include <string>

// The result box of the writing game: how much stress the game took away
// and the bonus points of its subject, with one "OK".
class TResultsDialog : public TDialog {
public:
    int32_t StressReduction = 0;
    int32_t BonusPoints = 0;
    std::string Subject;

    // A started box.
    static std::shared_ptr<TResultsDialog> Create(int32_t stressreduction, int32_t bonuspoints,
                                                  const std::string& subject);
    // 1 when "OK" is clicked.
    int Manage() override;
    int Draw() override;
    void Kill() override;
    // The two lines the box shows, made once.
    const std::string& StressLine() const { return stressLine_; }
    const std::string& BonusLine() const { return bonusLine_; }

private:
    std::string stressLine_, bonusLine_;
};
