/*
 * Shows the player's unread replies one letter at a time. Create opens a dark box showing an
 * envelope with a blinking star and the pondering face. Each OK click or Enter calls
 * UpdateMessages, which takes the next letter from ReadNextLetter, swaps the box for that letter's
 * picture, picks a face and sets the title and counter. The faces carry chained strips (blink,
 * twitch, tears) reached through EmoteBlink, EmoteTwitch and EmoteTears; ManageEmotes drives their
 * cycles with two counters that PickEmote restarts on a change of face. A failed letter sets
 * playeriscopied, which MailChangedFigures reports once.
 */
#include "AnnouncementDialog.h"

#include "Animation.h"
#include "BlinkCycle.h"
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

// LoadEmotes loads these by position, so their order is the order of the face indices.
const char* const kEmoteFaces[8] = {"emotes_accept",    "emotes_cancel_no_selection",
                                    "emotes_decline01", "emotes_decline02",
                                    "emotes_decline03", "emotes_fail",
                                    "emotes_ponder",    "emotes_select"};

// Her faces' strips: frame counts, and the timings of the blink and the
// twitch cycles in ms (a pass of the strip, the wait between passes). The
// strips' first passes run at 500 ms a frame, the tears always.
constexpr int kBlinkFrames = 5, kTicFrames = 1, kTearFrames = 10;
constexpr int kStripFrameMs = 500;
constexpr int32_t kBlinkPassMin = 200, kBlinkPassMax = 500;
constexpr int32_t kBlinkWaitMin = 2000, kBlinkWaitMax = 4000;
constexpr int32_t kTicPassMin = 300, kTicPassMax = 550;
constexpr int32_t kTicWaitMin = 470, kTicWaitMax = 3000;

// A strip of the bank over her face, hidden until its cycle shows it.
std::shared_ptr<TSprite> EmoteStrip(const char* name, int frames) {
    // A missing image gives no strip, and every caller checks for null.
    auto image = ImageBank.Find(name);
    if (!image) return nullptr;
    auto sprite = TSprite::Create(image, kEmoteX, kEmoteY);
    // One pass of the strip lasts frames times 500 ms, so 2,500 ms for a five-frame blink.
    sprite->SetupAnim(BlinkAnimFrames(frames), frames * kStripFrameMs, 0, 0, 0, 0, 0);
    sprite->active = 0;
    return sprite;
}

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
    // Without the image the box still opens, at 398 by 575.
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
        // The star lies on the envelope at the same point; during the opening, Manage toggles its
        // visibility each time supportanimation_ reports a tick.
        d->supportimage_ = TGameObject::Create(envelope, 592, 225);
        if (auto star = ImageBank.Find("message_icon01"))
            d->supportimage_->AttachedSprite = TSprite::Create(star, 592, 225);
    }
    d->supportanimation_ = TAnimation::Create(600, 0, 0, 1);
    d->supportanimation_->Start();
    // The unread count is taken once here, and UpdateMessages reads no more letters than this.
    d->totalmessages = static_cast<int16_t>(Player->totalunreadresponses);
    d->openingannouncement = 1;
    Player->aei = 0;
    d->TitleoffsetX = static_cast<float>(kLetterX + 57);
    d->LoadEmotes();
    if (auto sep = ImageBank.Find("seperation")) {
        d->seperation_ = TGameObject::Create(sep, 400, 300.2f);
        d->seperation_->Alpha = 0.2f;
    }
    d->PickEmote(PONDER);
    // Until the first letter this reads, for example, "3 unread message(s)"; then UpdateMessages
    // replaces it with "1 of 3" and so on.
    d->counterText_ = std::to_string(Player->totalunreadresponses) + " unread message(s)";
    d->SetTransitions(300, 300, 0, 1);
    d->Start();
    auto sound = TGameSound::Create(Game->SoundPath + "wood_positive_60.wav", 0);
    if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
    return d;
}

void TAnnouncementDialog::LoadEmotes() {
    // A face whose image is missing leaves its slot empty, and every later use checks for that.
    for (size_t i = 0; i < emotes_.size(); ++i)
        if (auto face = ImageBank.Find(kEmoteFaces[i]))
            emotes_[i] = TGameObject::Create(face, kEmoteX, kEmoteY);
    // Each face carries its own strips: a blink; on the pouting face's blink
    // a twitch; the crying face's tears, with the blink on them.
    const auto blink = [] { return EmoteStrip("emotes_blink01_320x140x5", kBlinkFrames); };
    // The lambda builds a new strip for each face, so faces never share one sprite's frame or
    // visibility.
    if (emotes_[CANCEL]) emotes_[CANCEL]->AttachedSprite = blink();
    if (emotes_[MAX_DECLINE]) emotes_[MAX_DECLINE]->AttachedSprite = blink();
    if (emotes_[PONDER])
        emotes_[PONDER]->AttachedSprite = EmoteStrip("emotes_blink02_320x144x5", kBlinkFrames);
    if (emotes_[DECLINE]) {
        auto pout = blink();
        // The chain is face, blink, twitch: EmoteTwitch reaches the twitch through the blink.
        if (pout) pout->AttachedSprite = EmoteStrip("emotes_tic01_320x100x1", kTicFrames);
        emotes_[DECLINE]->AttachedSprite = pout;
    }
    if (emotes_[FAILED]) {
        auto tears = EmoteStrip("emotes_tears01_320x140x10", kTearFrames);
        // The chain is face, tears, blink: for this face, EmoteBlink reaches the blink through the
        // tears.
        if (tears) tears->AttachedSprite = blink();
        emotes_[FAILED]->AttachedSprite = tears;
    }
}

void TAnnouncementDialog::PickEmote(int n) {
    // Each decline picks one of the decline faces at random, so rejections do not all look alike.
    if (n == DECLINE) n = platform::Rand(MIN_DECLINE, MAX_DECLINE);
    // An index out of range leaves the face and its cycles as they were.
    if (n < 0 || n >= static_cast<int>(emotes_.size())) return;
    lee = ee;
    ee = static_cast<int16_t>(n);
    // Picking the face already shown keeps its cycles running instead of restarting them.
    if (ee == lee) return;
    // The old face's counters are dropped; a face without a blink or twitch keeps them empty.
    blinkwait_.reset();
    ticwait_.reset();
    // A new face starts with open eyes and waits for its first blink.
    if (auto blink = EmoteBlink()) {
        blink->active = 0;
        blinkwait_ = TCounter::Create(platform::Rand(kBlinkWaitMin, kBlinkWaitMax), 1);
    }
    if (auto tic = EmoteTwitch()) {
        tic->active = 0;
        ticwait_ = TCounter::Create(platform::Rand(kTicWaitMin, kTicWaitMax), 1);
    }
    // Tears show the whole time the crying face is up; only their blink cycles.
    if (auto tears = EmoteTears()) tears->active = 1;
}

std::shared_ptr<TSprite> TAnnouncementDialog::EmoteTears() const {
    if (ee != FAILED || !emotes_[FAILED]) return nullptr;
    return emotes_[FAILED]->AttachedSprite;
}

std::shared_ptr<TSprite> TAnnouncementDialog::EmoteBlink() const {
    switch (ee) {
    case CANCEL:
    case DECLINE:
    case MAX_DECLINE:
    case PONDER:
        // The blink hangs straight from these faces; the accepted face and any other return null.
        return emotes_[static_cast<size_t>(ee)] ? emotes_[static_cast<size_t>(ee)]->AttachedSprite
                                                : nullptr;
    case FAILED: {
        auto tears = EmoteTears();
        return tears ? tears->AttachedSprite : nullptr;
    }
    default:
        return nullptr;
    }
}

std::shared_ptr<TSprite> TAnnouncementDialog::EmoteTwitch() const {
    if (ee != DECLINE) return nullptr;
    auto blink = EmoteBlink();
    return blink ? blink->AttachedSprite : nullptr;
}

void TAnnouncementDialog::ManageEmotes() {
    if (auto tears = EmoteTears()) {
        tears->ManageAnim();
        // RunBlinkCycle is handed the sprite that carries a strip, so here the tears act as host
        // for the blink.
        RunBlinkCycle(tears.get(), blinkwait_, kBlinkFrames, kBlinkPassMin, kBlinkPassMax,
                      kBlinkWaitMin, kBlinkWaitMax);
        return;
    }
    auto blink = EmoteBlink();
    if (!blink) return;
    // For the other faces, the face itself carries the blink.
    RunBlinkCycle(emotes_[static_cast<size_t>(ee)].get(), blinkwait_, kBlinkFrames, kBlinkPassMin,
                  kBlinkPassMax, kBlinkWaitMin, kBlinkWaitMax);
    // The twitch on the blink runs a cycle of its own.
    RunBlinkCycle(blink.get(), ticwait_, kTicFrames, kTicPassMin, kTicPassMax, kTicWaitMin,
                  kTicWaitMax);
}

void TAnnouncementDialog::ShowLetter(const std::string& picture, int emote) {
    // The picture name is kept even when the image fails to load, and DumpState reports it.
    letterpicture = picture;
    if (auto image = LoadImageOrStop(Game->ImagePath + picture, 0)) {
        image->SetHandle(0, 0);
        Background = image;
        // The box moves from its opening place to the letter's place and takes the letter's size.
        x = kLetterX;
        y = kLetterY;
        w = image->Width();
        h = image->Height();
    }
    PickEmote(emote);
}

int TAnnouncementDialog::UpdateMessages() {
    // Past the last letter, nothing is read and 1 comes back; otherwise 0 comes back.
    if (onmessage >= totalmessages) return 1;
    std::shared_ptr<TTask> task;
    letter = ReadNextLetter(*Player, task);
    // Counted even for a letter of no known kind, so the counter always advances.
    ++onmessage;
    CurrentTask = task;
    lettertask = task ? task->name : std::string();
    isafailedtask = letter == LetterKind::Failed ? 1 : 0;
    switch (letter) {
    case LetterKind::Accepted:
        ShowLetter("task_yes.png", ACCEPTED);
        break;
    case LetterKind::Rejected:
        // Rejected and moderator letters both get a random decline face.
        ShowLetter("task_no.png", DECLINE);
        break;
    case LetterKind::Moderator:
        ShowLetter("task_mod.png", DECLINE);
        break;
    case LetterKind::Failed:
        // Stays set until MailChangedFigures reads and clears it.
        playeriscopied = 1;
        ShowLetter("task_fail.png", FAILED);
        break;
    // Any other kind keeps the previous picture and face.
    default:
        break;
    }
    titleText_ = lettertask.empty() ? std::string() : "RE: " + lettertask;
    TitleX = TitleoffsetX;
    if (FontMenu18 && !titleText_.empty()) {
        const double width = FontMenu18->StringWidth(titleText_);
        // Narrow titles are centred in TITLE_WIDTH_MAX: with a maximum of 300, a title 100 wide
        // starts 100 past TitleoffsetX, and wider titles start at TitleoffsetX.
        if (width < TITLE_WIDTH_MAX)
            TitleX = TitleoffsetX + static_cast<float>((TITLE_WIDTH_MAX - width) / 2);
    }
    counterText_ = std::to_string(onmessage) + " of " + std::to_string(totalmessages);
    // The first letter ends the opening: the star stops toggling and is left visible, though Draw
    // no longer shows the envelope from then on.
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
    // Both ways of reading on wait out transitions, so a letter never changes mid-fade.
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
    // Drawn in layers: the separation line, the face and its strips, then the box or letter over
    // them, the envelope, and the text last.
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
    if (seperation_) seperation_->Draw();
    if (ee >= 0 && ee < static_cast<int>(emotes_.size()) && emotes_[static_cast<size_t>(ee)]) {
        emotes_[static_cast<size_t>(ee)]->Alpha = Alpha;
        emotes_[static_cast<size_t>(ee)]->Draw();
        // The strips fade with the box; each shows only while it is active.
        for (const auto& strip : {EmoteTears(), EmoteBlink(), EmoteTwitch()}) {
            if (!strip || strip->active != 1) continue;
            strip->Alpha = Alpha;
            strip->Draw();
        }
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
        // On a letter the counter sits at 526, 374, from kLetterX + 190 and kCounterY + kLetterY +
        // 250.
        const float cx = openingannouncement == 1 ? 480.0f : static_cast<float>(kLetterX + 190);
        const float cy = openingannouncement == 1 ? 330.0f : kCounterY + kLetterY + 250;
        FontMenu16->Draw(counterText_, cx, cy, 0, 0, 0, 0, 0);
    }
    // White and full alpha are restored so that drawing after the dialog is not tinted.
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    return 0;
}

void TAnnouncementDialog::Kill() {
    // Kill returns the dialog to its opening state with the accepted face; playeriscopied and lee
    // are left as they were.
    mode = 0;
    supportimage_.reset();
    supportanimation_.reset();
    onmessage = totalmessages = 0;
    if (Player) Player->aei = 0;
    openingannouncement = 1;
    for (auto& face : emotes_) face.reset();
    ee = ACCEPTED;
    seperation_.reset();
    blinkwait_.reset();
    ticwait_.reset();
    TDialog::Kill();
}

nlohmann::json TAnnouncementDialog::DumpState() const {
    // The strip flags read 0 when the shown face has no such strip.
    return {{"onmessage", onmessage},
            {"totalmessages", totalmessages},
            {"openingannouncement", openingannouncement},
            {"letter", LetterName(letter)},
            {"task", lettertask},
            {"picture", letterpicture},
            {"counter", counterText_},
            {"emote", ee},
            {"blink", EmoteBlink() ? EmoteBlink()->active : 0},
            {"twitch", EmoteTwitch() ? EmoteTwitch()->active : 0},
            {"tears", EmoteTears() ? EmoteTears()->active : 0},
            {"playeriscopied", playeriscopied}};
}

std::shared_ptr<TDialog> OpenMailDialog() {
    return TAnnouncementDialog::Create();
}

// True once per failed letter, then false until another fails; false for any other dialog.
bool MailChangedFigures(TDialog& mail) {
    auto* announcement = dynamic_cast<TAnnouncementDialog*>(&mail);
    if (!announcement || announcement->playeriscopied == 0) return false;
    announcement->playeriscopied = 0;
    return true;
}
