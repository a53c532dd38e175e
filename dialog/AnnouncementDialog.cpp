#include "AnnouncementDialog.h"

#include "Animation.h"
#include "BitmapFont.h"
#include "Button.h"
#include "ButtonShift.h"
#include "ChannelArray.h"
#include "Counter.h"
#include "DebugLog.h"
#include "Fonts.h"
#include "Game.h"
#include "GameObject.h"
#include "GameSound.h"
#include "ImageBank.h"
#include "Input.h"
#include "Loaders.h"
#include "MainScreenHooks.h"
#include "Menu.h"
#include "Player.h"
#include "Sprite.h"
#include "SimLog.h"
#include "TaskOffers.h"
#include "platform/Display.h"
#include "platform/Picture.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

namespace {

// The box over the right half of the hub, and the letters laid over it.
constexpr int kBoxX = 402, kBoxY = 25;
constexpr int kLetterX = 336, kLetterY = 40;
constexpr float kEmoteX = 255, kEmoteY = 281;
constexpr float kTitleY = 112, kCounterY = 84;

const char* const kEmoteFaces[8] = {"emotes_accept",    "emotes_cancel_no_selection",
                                    "emotes_decline01", "emotes_decline02",
                                    "emotes_decline03", "emotes_fail",
                                    "emotes_ponder",    "emotes_select"};

const char* LetterName(LetterKind kind) {
    switch (kind) {
    case LetterKind::Accepted:
        return "accepted";
    case LetterKind::Rejected:
        return "rejected";
    case LetterKind::Moderator:
        return "moderator";
    case LetterKind::Failed:
        return "failed";
    default:
        return "none";
    }
}

} // namespace

std::shared_ptr<TAnnouncementDialog> TAnnouncementDialog::Create() {
    auto d = std::make_shared<TAnnouncementDialog>();
    auto box = LoadImageOrStop(Game->ImagePath + "action_dialog_blank.png", 0);
    if (box) box->SetHandle(0, 0);
    d->Init("", box, box ? box->Width() : 398, box ? box->Height() : 575, kBoxX, kBoxY);
    d->Centre = 0;
    d->DrawHighlight = 0;
    d->letterpicture = "action_dialog_blank.png";
    d->Menu = TMenu::Create("", "buttonclick", 299, 391, 0);
    auto ok = d->Menu->AddNew("button_ok", "button_ok_mo", "New Message OK", 0, 0, 1);
    ok->SetPosition(494, 448);
    ok->SoundClick = d->Menu->SoundClick;
    if (auto envelope = ImageBank.Find("message_icon02")) {
        d->supportimage_ = TGameObject::Create(envelope, 592, 225);
        if (auto star = ImageBank.Find("message_icon01"))
            d->supportimage_->AttachedSprite = TSprite::Create(star, 592, 225);
    }
    d->supportanimation_ = TAnimation::Create(600, 0, 0, 1);
    d->supportanimation_->Start();
    d->totalmessages = static_cast<int16_t>(Player->totalunreadresponses);
    d->openingannouncement = 1;
    Player->aei = 0;
    d->TitleoffsetX = static_cast<float>(kLetterX + 57);
    for (size_t i = 0; i < d->emotes_.size(); ++i)
        if (auto face = ImageBank.Find(kEmoteFaces[i]))
            d->emotes_[i] = TGameObject::Create(face, kEmoteX, kEmoteY);
    if (auto sep = ImageBank.Find("seperation")) {
        d->seperation_ = TGameObject::Create(sep, 400, 300.2f);
        d->seperation_->Alpha = 0.2f;
    }
    auto strip = [](const char* name) -> std::shared_ptr<TSprite> {
        auto image = ImageBank.Find(name);
        if (!image) return nullptr;
        auto sprite = TSprite::Create(image, kEmoteX, kEmoteY);
        sprite->active = 0;
        return sprite;
    };
    d->blink01_ = strip("emotes_blink01_320x140x5");
    d->blink02_ = strip("emotes_blink02_320x144x5");
    d->tears_ = strip("emotes_tears01_320x140x10");
    if (d->tears_) {
        d->tears_->SetupAnim(10, 500 * 10, 1, 0, 0, 0, 0);
        d->tears_->active = 1;
    }
    d->PickEmote(PONDER);
    d->counterText_ = std::to_string(Player->totalunreadresponses) + " unread message(s)";
    d->SetTransitions(300, 300, 0, 1);
    d->Start();
    auto sound = TGameSound::Create(Game->SoundPath + "wood_positive_60.wav", 0);
    if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
    return d;
}

void TAnnouncementDialog::PickEmote(int n) {
    if (n == DECLINE) n = platform::Rand(MIN_DECLINE, MAX_DECLINE);
    if (ee == n && blinkwait_) return;
    ee = static_cast<int16_t>(n);
    for (const auto& s : {blink01_, blink02_})
        if (s) s->active = 0;
    // The faces with open eyes blink now and then.
    blinkwait_ = Blink() ? TCounter::Create(platform::Rand(2000, 4000), 1) : nullptr;
}

std::shared_ptr<TSprite> TAnnouncementDialog::Blink() const {
    if (ee == PONDER) return blink02_;
    if (ee == CANCEL || ee == DECLINE || ee == MAX_DECLINE || ee == FAILED) return blink01_;
    return nullptr;
}

void TAnnouncementDialog::ManageEmotes() {
    if (ee == FAILED && tears_) tears_->ManageAnim();
    auto blink = Blink();
    if (!blink) return;
    if (blink->active) {
        blink->ManageAnim();
        // One pass of the strip is one blink; then a new wait.
        if (blink->Loop == 0) {
            blink->active = 0;
            blinkwait_ = TCounter::Create(platform::Rand(2000, 4000), 1);
        }
    } else if (blinkwait_ && blinkwait_->Manage() == 1) {
        blink->Loop = 1;
        blink->SetupAnim(5, platform::Rand(200, 500) * 5, 1, 0, 0, 0, 1);
        blink->active = 1;
    }
}

void TAnnouncementDialog::ShowLetter(const std::string& picture, int emote) {
    letterpicture = picture;
    if (auto image = LoadImageOrStop(Game->ImagePath + picture, 0)) {
        image->SetHandle(0, 0);
        Background = image;
        x = kLetterX;
        y = kLetterY;
        w = image->Width();
        h = image->Height();
    }
    PickEmote(emote);
}

int TAnnouncementDialog::UpdateMessages() {
    if (onmessage >= totalmessages) return 1;
    std::shared_ptr<TTask> task;
    letter = ReadNextLetter(*Player, task);
    ++onmessage;
    CurrentTask = task;
    lettertask = task ? task->name : std::string();
    isafailedtask = letter == LetterKind::Failed ? 1 : 0;
    switch (letter) {
    case LetterKind::Accepted:
        ShowLetter("task_yes.png", ACCEPTED);
        break;
    case LetterKind::Rejected:
        ShowLetter("task_no.png", DECLINE);
        break;
    case LetterKind::Moderator:
        ShowLetter("task_mod.png", DECLINE);
        break;
    case LetterKind::Failed:
        playeriscopied = 1;
        ShowLetter("task_fail.png", FAILED);
        break;
    default:
        break;
    }
    titleText_ = lettertask.empty() ? std::string() : "RE: " + lettertask;
    TitleX = TitleoffsetX;
    if (FontMenu18 && !titleText_.empty()) {
        const double width = FontMenu18->StringWidth(titleText_);
        if (width < TITLE_WIDTH_MAX)
            TitleX = TitleoffsetX + static_cast<float>((TITLE_WIDTH_MAX - width) / 2);
    }
    counterText_ = std::to_string(onmessage) + " of " + std::to_string(totalmessages);
    if (openingannouncement == 1) {
        openingannouncement = 0;
        if (supportanimation_) supportanimation_->Stop();
        if (supportimage_ && supportimage_->AttachedSprite)
            supportimage_->AttachedSprite->visible = 1;
    }
    return 0;
}

int TAnnouncementDialog::Manage() {
    TDialog::Manage();
    int result = 0;
    if (Menu && ButtonShift && !Transitioning && ButtonShift->Manage(*Menu, 1) != 0)
        result = UpdateMessages();
    // Enter reads on as the "OK" does.
    else if (Active && !Transitioning && KeyHit(13))
        result = UpdateMessages();
    if (openingannouncement == 1 && supportanimation_ && supportanimation_->Manage() == 1 &&
        supportimage_ && supportimage_->AttachedSprite) {
        auto& star = supportimage_->AttachedSprite;
        star->visible = star->visible ? 0 : 1;
    }
    ManageEmotes();
    return result;
}

int TAnnouncementDialog::Draw() {
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
    if (seperation_) seperation_->Draw();
    if (ee >= 0 && ee < static_cast<int>(emotes_.size()) && emotes_[static_cast<size_t>(ee)]) {
        emotes_[static_cast<size_t>(ee)]->Alpha = Alpha;
        emotes_[static_cast<size_t>(ee)]->Draw();
        if (ee == FAILED && tears_) tears_->Draw();
        if (auto blink = Blink(); blink && blink->active) blink->Draw();
    }
    TDialog::Draw();
    platform::SetAlpha(Alpha);
    if (supportimage_ && openingannouncement == 1) {
        supportimage_->Draw();
        if (supportimage_->AttachedSprite && supportimage_->AttachedSprite->visible)
            supportimage_->AttachedSprite->Draw();
    }
    // Light ink on the dark box, dark ink on a letter.
    if (openingannouncement == 1)
        platform::SetColor(246, 244, 227);
    else
        platform::SetColor(58, 42, 46);
    if (FontMenu18 && !titleText_.empty())
        FontMenu18->Draw(titleText_, TitleX, kTitleY, 0, 0, 0, 0, 0);
    if (FontMenu16) {
        const float cx = openingannouncement == 1 ? 480.0f : static_cast<float>(kLetterX + 190);
        const float cy = openingannouncement == 1 ? 330.0f : kCounterY + kLetterY + 250;
        FontMenu16->Draw(counterText_, cx, cy, 0, 0, 0, 0, 0);
    }
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    return 0;
}

void TAnnouncementDialog::Kill() {
    mode = 0;
    supportimage_.reset();
    supportanimation_.reset();
    onmessage = totalmessages = 0;
    if (Player) Player->aei = 0;
    openingannouncement = 1;
    for (auto& face : emotes_) face.reset();
    seperation_.reset();
    blink01_.reset();
    blink02_.reset();
    tears_.reset();
    blinkwait_.reset();
    TDialog::Kill();
}

nlohmann::json TAnnouncementDialog::DumpState() const {
    return {{"onmessage", onmessage},
            {"totalmessages", totalmessages},
            {"openingannouncement", openingannouncement},
            {"letter", LetterName(letter)},
            {"task", lettertask},
            {"picture", letterpicture},
            {"counter", counterText_},
            {"emote", ee},
            {"playeriscopied", playeriscopied}};
}

std::shared_ptr<TDialog> OpenMailDialog() {
    return TAnnouncementDialog::Create();
}

bool MailChangedFigures(TDialog& mail) {
    auto* announcement = dynamic_cast<TAnnouncementDialog*>(&mail);
    if (!announcement || announcement->playeriscopied == 0) return false;
    announcement->playeriscopied = 0;
    return true;
}
