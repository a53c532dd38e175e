#pragma once

#include "Dialog.h"

#include "JobMail.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TAnimation;
class TGameObject;
class TSprite;
class TTask;

// The letter box of the morning mail: first the number of unread letters
// under a flashing envelope, then one letter per "OK" – an employer's
// acceptance, rejection or the moderator's note, or a missed deadline –
// with her face beside it. Reading a letter applies it (JobMail).
class TAnnouncementDialog : public TDialog {
public:
    static constexpr int TITLE_WIDTH_MAX = 345;
    // Emote faces.
    static constexpr int ACCEPTED = 0;
    static constexpr int CANCEL = 1;
    static constexpr int MIN_DECLINE = 2;
    static constexpr int DECLINE = 3;
    static constexpr int MAX_DECLINE = 4;
    static constexpr int FAILED = 5;
    static constexpr int PONDER = 6;
    static constexpr int CHOOSE = 7;

    int16_t mode = 3;
    float TitleoffsetX = 0, TitleX = 0;
    int16_t totalmessages = 0;
    uint8_t openingannouncement = 1;
    uint8_t isafailedtask = 0;
    int16_t onmessage = 0;
    float mx = 400, my = 500;
    uint8_t playeriscopied = 0;
    // The emote shown and the one shown before.
    int16_t ee = ACCEPTED, lee = ACCEPTED;
    // The letter shown: its kind and the name it answers.
    LetterKind letter = LetterKind::None;
    std::string lettertask;
    std::string letterpicture;

    // The started mail of the letters in Player.readingapplicationmessage.
    static std::shared_ptr<TAnnouncementDialog> Create();

    int Manage() override;
    int Draw() override;
    void Kill() override;
    // Reads the next letter on "OK": 1 when all were read.
    int UpdateMessages();
    void PickEmote(int n);
    nlohmann::json DumpState() const;

    // The strips over the face shown, null where it has none: its blink,
    // the twitch on the blink, the tears.
    std::shared_ptr<TSprite> EmoteBlink() const;
    std::shared_ptr<TSprite> EmoteTwitch() const;
    std::shared_ptr<TSprite> EmoteTears() const;

private:
    void ShowLetter(const std::string& picture, int emote);
    void LoadEmotes();
    // The blink cycles (and the tears) of the face shown.
    void ManageEmotes();

    std::shared_ptr<TGameObject> supportimage_, seperation_;
    std::shared_ptr<TAnimation> supportanimation_;
    std::array<std::shared_ptr<TGameObject>, 8> emotes_;
    std::string titleText_, counterText_;
    std::shared_ptr<class TCounter> blinkwait_, ticwait_;
};
