#pragma once

#include "Screen.h"

#include <memory>
#include <string>

class TDialog;
class TLabel;
class TListBox;
class TPlayerManager;

// A stand-in screen that shows the framework at work until the game's own
// screens exist: a background from the pack, text in the game's bitmap
// fonts, a menu of picture buttons that opens the modal dialogs (a
// question, a message, a name prompt) or a list box, a fade to its twin
// screen, and a banner while the game is paused.
class TSpineDemoScreen : public TScreen {
public:
    enum class Kind { Dialogs, List };

    TSpineDemoScreen(const std::string& screenName, const std::string& background,
                     const std::string& title, const std::string& body, Kind kind);

    TScreen* Other = nullptr;
    // The last answers, for scripts and dumps.
    int LastQuestion = 0;
    int LastMessage = 0;
    std::string LastName;

    int Load() override;
    int Start() override;
    int Kill() override;
    int Logic() override;
    int Draw() override;
    void ClickTargets(std::vector<TClickTarget>& out) override;
    nlohmann::json DumpState() override;
    const TListBox* List() const { return list_.get(); }

private:
    void Open(const std::shared_ptr<TDialog>& dialog, int kind);
    std::string background_, title_, body_;
    Kind kind_;
    std::shared_ptr<TLabel> titleLabel_, bodyLabel_, answerLabel_, pausedLabel_;
    std::shared_ptr<TDialog> dialog_;
    int dialogKind_ = 0;
    std::shared_ptr<TListBox> list_;
    std::shared_ptr<TPlayerManager> players_;
};
