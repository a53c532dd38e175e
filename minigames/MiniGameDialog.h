#pragma once

#include "Dialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The mini-games' own boxes: a picture from the picture folder with a row of
// picture buttons under it and an optional text, used for the results of a
// game and for its quit question. Manage returns the 1-based number of the
// button clicked.
class TMiniGameDialog : public TDialog {
public:
    // buttons: (picture in the menu folder, click name) pairs; the hover
    // picture is the name with "_mo". sound, when not empty, plays when the
    // box opens.
    static std::shared_ptr<TMiniGameDialog>
    Create(const std::string& picture,
           const std::vector<std::pair<std::string, std::string>>& buttons,
           const std::string& text = "", const std::string& sound = "");

    int Manage() override;

private:
    std::vector<std::string> keys_;
};
