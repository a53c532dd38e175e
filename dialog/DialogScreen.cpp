#include "DialogScreen.h"

#include "KeyPadDialog.h"
#include "WritingAnimation.h"

#include "Counter.h"
#include "CrossFade.h"
#include "DebugLog.h"
#include "Fonts.h"
#include "BitmapFont.h"
#include "Game.h"
#include "GameImage.h"
#include "GameObject.h"
#include "GameScreens.h"
#include "ImageBank.h"
#include "IniFile.h"
#include "Animation.h"
#include "Automation.h"
#include "Input.h"
#include "Loaders.h"
#include "SoundBank.h"
#include "Sprite.h"
#include "platform/Display.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include "EntryPage.h"
#include "GameTime.h"
#include "ResourceName.h"
#include "Player.h"
#include "PlayerChanges.h"
#include "SaleItemList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

// The page being played, shared with the command code through the header; page changes replace it
// rather than edit the stored page.
std::shared_ptr<TDIF_File> df;
TDebugLog DialogLog(2000);

namespace {

// Key code passed to KeyHit; a space press skips typing or goes on, as a mouse press does, but it
// never chooses an option.
constexpr int kSpaceKey = 32;

// The object is returned even when the image is missing, and SetupTestScreenText dereferences it
// straight away to pick its blink.
std::shared_ptr<TGameObject> PictureObject(const std::string& name) {
    // A portrait the bank lacks is an object without a picture that draws
    // nothing.
    auto image = ImageBank.FindTImage(name);
    if (!image) DialogLog.Write("No picture '" + name + "' in the ImageBank.");
    return TGameObject::Create(image, 0, 0);
}

// Draws at the object's own x and y; a null object or one without an image draws nothing.
void DrawPicture(const std::shared_ptr<TGameObject>& object) {
    if (object && object->image) object->image->Draw(object->x, object->y);
}

// The blink sprite's x and y are offsets from its picture. A picture at (100,50) with its blink at
// (20,10) draws the current frame at (120,60). Only an active sprite (active == 1) that has an
// image is drawn.
void DrawBlink(const std::shared_ptr<TGameObject>& object) {
    if (!object || !object->AttachedSprite) return;
    auto& blink = *object->AttachedSprite;
    if (blink.active != 1 || !blink.image) return;
    blink.image->Draw(object->x + blink.x, object->y + blink.y, blink.GetAnimFrame());
}

// The page's file name without folder or extension, as dumps show it.
std::string TResourceFile(const std::string& path) {
    return TResourceName::BareName(path);
}

} // namespace

// A null page gives null; otherwise a new object built by TDIF_File's copy constructor.
std::shared_ptr<TDIF_File> CopyDialog(const std::shared_ptr<TDIF_File>& page) {
    return page ? std::make_shared<TDIF_File>(*page) : nullptr;
}

bool ExtractRenownRange(int32_t n, int32_t& minLevel, int32_t& maxLevel) {
    return EntryRenownRange(n, minLevel, maxLevel);
}

TDialogScreen::TDialogScreen() {
    for (int i = 0; i < LINES; ++i) conXY[i] = {constartx, 65.0f + 12.0f * i};
}

bool TDialogScreen::BeginConversation(std::shared_ptr<TDIF_File> page) {
    if (!page) {
        DialogLog.Write("BeginConversation: there is no page to play.");
        return false;
    }
    // Cleared so that a screen whose last conversation ended can end this one; EndConversation
    // returns at once while it is set.
    ending_ = false;
    lineat = 0;
    // A copy, so the page's commands never rewrite a directory's entry.
    df = CopyDialog(page);
    // Resolved before SetupTestScreenText, so the pictures and blinks load under the player's
    // avatar names.
    df->Speaker_addy = ScanforAvatar(df->Speaker_addy);
    df->supportgraphic_addy = ScanforAvatar(df->supportgraphic_addy);
    SetupTestScreenText();
    // On the first page, a go-back option leads back to this same page. Typing itself starts in
    // Start, not here.
    PreviousPage = df->dif_addy;
    return true;
}

int TDialogScreen::Start() {
    TGameScreen::Start();
    StartTyping();
    // With the setting on, every line shows at once and the options are ready on the first tick.
    if (alwaysskipwritinganimation == 1) SkipWritingAnim();
    // letmusicplay == 1 keeps the music already playing instead of starting it.
    if (letmusicplay != 1) Game->MusicPlay(1);
    const std::string black = "incbin::Data/graphics/BACKGROUNDS_BLACK.jpg";
    // Checking the resource first means a missing file leaves blackout null, which is then logged,
    // without trying to load it.
    blackout = ResourceExists(black) ? TGameImage::Create(black, 0, 1) : nullptr;
    if (!blackout) DialogLog.Write("blackout = null.");
    // The background is drawn at this alpha; ManageFadeToBlack lowers it and raises it again.
    blackalpha = 1.0f;
    return 0;
}

void TDialogScreen::StartTyping() {
    lineat = 0;
    if (Conversation[0]) Conversation[0]->Start();
}

void TDialogScreen::SkipWritingAnim() {
    for (auto& line : Conversation)
        if (line) line->SkiptoEndofLine();
    // lineat == LINES means typing is over. Drawing, ClickTargets and the choosing step all wait
    // for this.
    lineat = LINES;
}

std::string TDialogScreen::ScanforAvatar(const std::string& name) const {
    // The "AVATAR" prefix is matched without regard to case and replaced by the avatar id; the
    // rest of the name is kept. If the id is "P2", "avatar_sad" becomes "P2_sad". Names shorter
    // than 6 characters are returned as they are.
    if (name.size() < 6) return name;
    std::string head = name.substr(0, 6);
    for (auto& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (head != "AVATAR") return name;
    return Player->avatardata.id + name.substr(6);
}

void TDialogScreen::SetupTestScreenText() {
    // Cleared before the commands run, so only a command on this page can set it. A set flag stops
    // the pictures from loading below, because the cross-fade puts up the page's pictures later.
    iscrossfade = 0;
    for (int i = 0; i < LINES; ++i) {
        // CheckForCommands returns the text to show, and the commands inside it run while it is
        // read. A command can therefore change the flags and links used further down.
        const std::string text = CheckForCommands(df->Speakers_Lines[i]);
        Conversation[i] = TWritingAnimation::Create(text, 35, 1, nullptr, 0, 1);
        conXY[i] = {constartx, 65.0f + 12.0f * i};
    }
    // Each option row of the page holds two text lines and, at [2], the link.
    for (int k = 0; k < 4; ++k) {
        const auto& sel = df->Selection(k);
        Selections[k][0] = CheckForCommands(sel[0]);
        Selections[k][1] = CheckForCommands(sel[1]);
        // A random follow-up page may have rewritten the link while the lines
        // were read.
        Selections[k][2] = df->Selection(k)[2];
        // The two lines of an option are 12 pixels apart, and options are 37 apart: option 2 (k =
        // 1) sits at y 447 and 459.
        selXY[k][0] = {selstartx, 410.0f + 37.0f * k};
        selXY[k][1] = {selstartx, 422.0f + 37.0f * k};
        // An option is chosen only when it is active. It is active when it has a link or an
        // if-link, or when the page is FINAL, where any option ends the conversation; an inactive
        // option is drawn grey.
        SelActive[k] = (!Selections[k][2].empty() || !df->iflink[k].empty() ||
                        df->pagetype == TDIF_File::FINAL)
                           ? 1
                           : 0;
        // "&RANDIF" and "&COMMISSIONS&" open their option themselves.
        if (randifActive_[k]) SelActive[k] = 1;
    }
    // Cleared after use, so an option opened this way stays open only on the page whose commands
    // opened it.
    randifActive_.fill(0);
    if (commissiondisplaycheck == 1) SelActive[2] = 1;
    // Both flags must have been set, by this page's commands or earlier ones, before the sale
    // counts; they are cleared so it is counted once.
    if (playergainedmoney == 1 && playergavesellables == 1) {
        Player->lotsalemade = 1;
        playergainedmoney = playergavesellables = 0;
        DialogLog.Write("TDialogScreen.SetupTestScreenText(): a lot sale seems to have been made.");
    }
    // Cleared even when a cross-fade is pending, so the old page's pictures are not drawn over the
    // new text.
    speaker = nullptr;
    avatar = nullptr;
    if (iscrossfade != 1) {
        if (!df->Speaker_addy.empty()) {
            speaker = PictureObject(df->Speaker_addy);
            auto blink = PickBlink(df->Speaker_addy, *speaker, 0);
            // The clock reseeds the generator before each random first wait; that wait lies
            // between the picture's minimum and maximum blink waits.
            ReseedFromClock();
            if (blink)
                speakerblinktimer =
                    TCounter::Create(platform::Rand(speakerblinkminwait, speakerblinkmaxwait), 1);
        }
        if (!df->supportgraphic_addy.empty()) {
            avatar = PictureObject(df->supportgraphic_addy);
            auto blink = PickBlink(df->supportgraphic_addy, *avatar, 1);
            ReseedFromClock();
            if (blink)
                avatarblinktimer =
                    TCounter::Create(platform::Rand(avatarblinkminwait, avatarblinkmaxwait), 1);
        }
        // Pictures and their blink sprites start the page fully opaque; a white fade changes this
        // alpha while it runs.
        for (auto* object : {&avatar, &speaker}) {
            if (!*object) continue;
            (*object)->Alpha = 1.0f;
            if ((*object)->AttachedSprite) (*object)->AttachedSprite->Alpha = 1.0f;
        }
    }
    // Runs last so that its link and activation override what was set above.
    ActivateGoBackMode();
}

void TDialogScreen::ActivateGoBackMode() {
    // goback names an option from 1 to 4. With goback 2, option 2 becomes active and its link
    // becomes PreviousPage, but only if the option has text. goback is cleared either way.
    if (goback >= 1 && goback <= 4) {
        const int k = goback - 1;
        if (!Selections[k][0].empty() || !Selections[k][1].empty()) {
            SelActive[k] = 1;
            Selections[k][2] = PreviousPage;
        }
    }
    goback = 0;
}

uint8_t TDialogScreen::CheckValues(int32_t required, int32_t actual, uint8_t less,
                                   const std::string&) {
    // Widened to 64 bits, so negating the lowest int32 cannot overflow.
    int64_t r = required;
    if (r < 0) {
        less = 1;
        r = -r;
    }
    // A negative requirement means "at most", and a requirement above 999 without it means
    // "exactly" that value minus 1000. Required 5 passes for 7; required -5 passes for 3; required
    // 1003 passes only for 3. Required -1003 means at most 1003, because the less flag then
    // bypasses the exact rule.
    if (r > 999 && less == 0) return actual == r - 1000 ? 1 : 0;
    if (less == 1) return actual <= r ? 1 : 0;
    return actual >= r ? 1 : 0;
}

namespace {

// Indices 4, 6 and any other give 0; Qualified asks only for the mapped ones.
int32_t StatByIndex(const TPlayer& p, int j) {
    switch (j) {
    case 0:
        return p.technicalskill;
    case 1:
        return p.socialskill;
    case 2:
        return p.Health;
    case 3:
        return p.stress;
    case 5:
        return p.inspiration;
    case 7:
        return p.renown;
    default:
        return 0;
    }
}

} // namespace

uint16_t TDialogScreen::Qualified(uint16_t k) {
    // Every condition of option k (0 to 3) must hold: the money, each named item with its amount,
    // and each nonzero stat threshold. An option out of range, or no page, fails.
    if (k > 3 || !df) return 0;
    if (Player->money < df->ifmoney[k]) return 0;
    for (int i = 0; i < TDIF_File::BLOCK_SLOTS; ++i) {
        const std::string& name = df->ifitem[k][i];
        if (name.empty()) continue;
        auto item = Player->Item(name);
        if (!item) {
            DialogLog.Write(" needed item = " + name + " was not in player's inventory.");
            return 0;
        }
        // With an amount of 2 and a count of 1, the option fails; an amount of 0 passes for any
        // count of 0 or more.
        if (!CheckValues(df->ifitemamount[k][i], item->count, 0, name)) return 0;
    }
    // A threshold of 0 is no requirement: a statistic below 0 (stress can
    // fall that low) must not close every option of the page.
    for (int j : {0, 1, 2, 3, 5, 7}) {
        if (df->ifstat[k][j] == 0) continue;
        if (!CheckValues(df->ifstat[k][j], StatByIndex(*Player, j), 0, "")) return 0;
    }
    return 1;
}

void TDialogScreen::PayFromKeypad() {
    // Nothing is paid unless the keypad is shown and holds an amount other than "0".
    if (keypadisrunning != 1 || keypadinput == "0") return;
    const int64_t paid = LenientInt64(keypadinput);
    // The subtraction is done in 64 bits and clamped to the int32 range, so a huge amount cannot
    // wrap. A mortgage of 500 with 200 paid becomes 300.
    Player->mortgage = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t(Player->mortgage) - paid, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()));
    DialogLog.Write("Paid " + keypadinput + " off the mortgage.");
}

namespace {

// A line is 14 pixels wide per character and is tested from its top. A 10-character first line at
// (260,410) covers x 260 to 400 and y 410 to 438. A hit on either of the option's two lines
// counts.
bool HitBox(float px, float py, float x1, float y1, size_t len1, float x2, float y2, size_t len2) {
    if (px >= x1 && px <= x1 + 14.0f * len1 && py >= y1 && py <= y1 + 28) return true;
    return px >= x2 && px <= x2 + 14.0f * len2 && py >= y2 && py <= y1 + 28;
}

} // namespace

int16_t TDialogScreen::Selection_Over() {
    if (!df) return 0;
    // While the keypad shows, option 3 is active only for an amount other than "0"; the commission
    // display keeps it active.
    if (keypadisrunning == 1) SelActive[2] = keypadinput != "0" ? 1 : 0;
    if (commissiondisplaycheck == 1) SelActive[2] = 1;
    const float px = static_cast<float>(Game->Mouse.x), py = static_cast<float>(Game->Mouse.y);
    // Returns 1 to 4 for the first active option under the mouse, or 0. Widths come from the
    // page's stored option text.
    for (int k = 0; k < 4; ++k) {
        if (SelActive[k] != 1) continue;
        const auto& sel = df->Selection(k);
        if (HitBox(px, py, selXY[k][0][0], selXY[k][0][1], sel[0].size(), selXY[k][1][0],
                   selXY[k][1][1], sel[1].size()))
            return static_cast<int16_t>(k + 1);
    }
    return 0;
}

std::string TDialogScreen::Selection_Is() {
    overselection = Selection_Over();
    // With nothing under the mouse, this returns the current page's address; MainLogic treats a
    // result equal to that address as no change of page.
    if (overselection == 0) return df->dif_addy;
    const int k = overselection - 1;
    if (goback == overselection) {
        goback = 0;
        return Selections[k][2];
    }
    // Without an if-link the option's plain link is used; with one, Qualified picks between the
    // if-link and the else-link.
    if (df->iflink[k].empty()) return Selections[k][2];
    return Qualified(static_cast<uint16_t>(k)) == 1 ? df->iflink[k] : df->elselink[k];
}

void TDialogScreen::GiveReward() {
    if (!df) {
        DialogLog.Write("df = Null!");
        return;
    }
    GivePageReward(*Player, *df);
    DialogLog.Write("TDialogScreen.GiveReward(): Stress was given as a reward.");
}

void TDialogScreen::FollowLink(const std::string& link, bool fromAnywhere) {
    // A link that is empty or that does not load leaves the page as it is. missingpage is then
    // set, and DrawScreen shows it in red.
    if (link.empty()) {
        DialogLog.Write("The chosen option leads nowhere: the page stays.");
        missingpage = "(empty link)";
        return;
    }
    auto next = TDIF_File::LoadDifFile(link);
    if (!next) {
        DialogLog.Write("Missing page '" + link + "': the page stays.");
        missingpage = link;
        return;
    }
    missingpage.clear();
    // Taken before df is replaced, so "&BACK" on the new page leads to the page just left. The
    // commission flag is cleared so only the new page's commands can set it again.
    PreviousPage = df->dif_addy;
    commissiondisplaycheck = 0;
    df = next;
    df->Speaker_addy = ScanforAvatar(df->Speaker_addy);
    df->supportgraphic_addy = ScanforAvatar(df->supportgraphic_addy);
    SetupTestScreenText();
    StartTyping();
    // A click anywhere silences a music fade-out at once, instead of letting it run on.
    if (fromAnywhere && dofademusic == 1) {
        Game->MusicSetVolume(0, 1);
        dofademusic = 0;
        fadehelper = 0;
    }
    if (alwaysskipwritinganimation == 1) SkipWritingAnim();
}

void TDialogScreen::LoadNewPage() {
    // Called at the dark point of a black fade. The next page is loaded again from futurepage's
    // address, not copied from futurepage.
    if (df->pagetype == TDIF_File::FINAL) {
        EndConversation(false);
        return;
    }
    if (!futurepage) {
        DialogLog.Write("LoadNewPage: the page to change to is missing: the page stays.");
        // The note names option 1's link, which is what a black-fade page goes on to.
        missingpage = df->Selection(0)[2].empty() ? "(empty link)" : df->Selection(0)[2];
        return;
    }
    auto next = TDIF_File::LoadDifFile(futurepage->dif_addy);
    if (!next) {
        DialogLog.Write("LoadNewPage: '" + futurepage->dif_addy +
                        "' did not load: the page stays.");
        missingpage = futurepage->dif_addy;
        return;
    }
    missingpage.clear();
    PreviousPage = df->dif_addy;
    df = next;
    df->Speaker_addy = ScanforAvatar(df->Speaker_addy);
    df->supportgraphic_addy = ScanforAvatar(df->supportgraphic_addy);
    SetupTestScreenText();
    StartTyping();
    if (alwaysskipwritinganimation == 1) SkipWritingAnim();
}

void TDialogScreen::ActivateFadeToBlackMode() {
    // Only arms the fade. A later press sets dofadetoblack, and from then on the alpha falls by
    // 0.01 per unit of Delta, about 100 ticks at a Delta of 1.
    isfadetoblack = 1;
    blackdelta = -0.01f;
}

void TDialogScreen::ManageFadeToBlack(bool& ended) {
    ended = false;
    blackalpha += blackdelta * Delta;
    // Going below 0 is the dark point: the direction turns, the mode is disarmed and the next page
    // loads. Going above 1 after that ends the fade, and blackdelta is made negative again for the
    // next use.
    if (blackalpha < 0) {
        blackalpha = 0;
        blackdelta = -blackdelta;
        isfadetoblack = 0;
        LoadNewPage();
    } else if (blackalpha > 1) {
        blackalpha = 1;
        blackdelta = -blackdelta;
        ended = true;
    }
}

void TDialogScreen::StartCrossFade() {
    // The target page was prepared when the command ran; it is put on the
    // screen once the pictures have blended, with its commands run once.
    const std::string name = futurepage ? futurepage->crossfadeaddy : std::string();
    // The cross-fade's picture is taken from futurepage and searched under Game->ImagePath. If it
    // is missing, the blend runs with no second picture, and MainLogic then keeps the old
    // background.
    const std::string path = Game->ImagePath + name;
    std::shared_ptr<TGameImage> next;
    if (!name.empty() && ResourceExists(path)) next = TGameImage::Create(path, 0, 0);
    if (!next) {
        DialogLog.Write("Oops, the tmpimage used for the crossfade didn't load.");
        DialogLog.Write("The address used looked like this: " + name);
    }
    // crossfaderate is truncated to a whole number, so 2.9 becomes 2.
    crossfade = TCrossFade::Create(Image, next, static_cast<int>(crossfaderate));
    // Both pictures are centred on the screen, as the background is drawn.
    if (Image)
        crossfade->SetImage1Coords((ScreenWidth - Image->Width()) / 2.0f,
                                   (ScreenHeight - Image->Height()) / 2.0f);
    if (next)
        crossfade->SetImage2Coords((ScreenWidth - next->Width()) / 2.0f,
                                   (ScreenHeight - next->Height()) / 2.0f);
    // The pictures and flags are cleared, so the blend shows only backgrounds and a second press
    // does not start it again.
    crossfaderunning = 1;
    speaker = nullptr;
    avatar = nullptr;
    docrossfade = 0;
    iscrossfade = 0;
}

void TDialogScreen::EndConversation(bool anywhere) {
    // Several paths can end the conversation in one tick; only the first runs. The flag is cleared
    // by BeginConversation and Kill.
    if (ending_) return;
    ending_ = true;
    // Sales are topped up only when a cap list exists and the takings are below the floor.
    if (capup && SaleList->totalearned < earningsfloor) CapUpSales();
    if (dofademusic == 1) {
        dofademusic = 0;
        fadehelper = 0;
    }
    // Ending by a click anywhere silences the music; otherwise the volume set aside in
    // OrigMusicVolume comes back.
    Game->MusicSetVolume(anywhere ? 0 : OrigMusicVolume, 1);
    LeaveTo(EndDestination(anywhere), letmusicplay != 1);
}

TScreen* TDialogScreen::EndDestination(bool anywhere) {
    // Only a click anywhere on the "closing" screen leads to "endsave"; any other end leads to
    // "main". Subclasses may override this.
    if (anywhere && Game->CurrentTScreen == FindScreen("closing")) return FindScreen("endsave");
    return FindScreen("main");
}

void TDialogScreen::RunMusic() {
    // Counts ticks, so each step below can run every second or third tick.
    ++tick_;
    if (dofademusic == 1 && tick_ % 3 == 0) {
        // The fade-out lowers the volume by 1 every 3 ticks, so a volume of 30 reaches 0 in 90
        // ticks and the music stops.
        FadeMusicVolume -= 1;
        if (FadeMusicVolume <= 0) {
            dofademusic = 0;
            FadeMusicVolume = 0;
            Game->MusicSetVolume(0, 1);
            Game->MusicStop();
        } else {
            Game->MusicSetVolume(FadeMusicVolume, 1);
        }
    }
    // Speech waits while the game is fading. The name is looked up in upper case and cleared
    // whether or not it was found, so it is tried only once.
    if (!doplaysound.empty() && !Game->Fading()) {
        if (auto it = SpeechBank.Sounds.find(IniUpperCase(doplaysound));
            it != SpeechBank.Sounds.end())
            Game->SpeechPlay(it->second, 0);
        else
            DialogLog.Write("No speech '" + doplaysound + "' in the SpeechBank.");
        doplaysound.clear();
    }
    if (doadjustmusicvolume == 1 && tick_ % 2 == 0) {
        // Every 2 ticks the volume moves by musicvolumedelta and stops at the target. From 40 with
        // a delta of -5 and a target of 28, it goes 35, 30, then 28. A delta of 0 ends the glide
        // at once.
        const int32_t v = Game->MusicVolume + musicvolumedelta;
        // The glide stops on reaching or passing its target.
        const bool done = musicvolumedelta >= 0 ? v >= NewMusicVolume : v <= NewMusicVolume;
        Game->MusicSetVolume(done ? NewMusicVolume : v, 1);
        if (done || musicvolumedelta == 0) doadjustmusicvolume = 0;
    }
    if (dofadeintosong == 1) {
        // Phase 0 fades the old song out, 1 starts the new one, 2 raises the volume by 1 every 2
        // ticks up to NewMusicVolume, and 3 ends the change.
        switch (fadephase) {
        case 0:
            if (tick_ % 3 == 0) FadeMusicVolume -= 1;
            if (FadeMusicVolume <= 0) {
                FadeMusicVolume = 0;
                Game->MusicSetVolume(0, 1);
                Game->MusicStop();
                fadephase = 1;
            } else {
                Game->MusicSetVolume(FadeMusicVolume, 1);
            }
            break;
        case 1:
            PrepMusic(fadeintosong);
            Game->MusicPlay(1);
            fadephase = 2;
            break;
        case 2:
            if (tick_ % 2 == 0) FadeMusicVolume += 1;
            if (FadeMusicVolume >= NewMusicVolume) {
                FadeMusicVolume = NewMusicVolume;
                fadephase = 3;
            }
            Game->MusicSetVolume(FadeMusicVolume, 1);
            break;
        default:
            dofadeintosong = 0;
            break;
        }
    }
}

int TDialogScreen::MainLogic() {
    TScreen::Logic();
    // With no page, or once the conversation is ending, only the base logic runs; nothing touches
    // the page after the screen is left.
    if (!df || ending_) return 0;
    // The keypad shows while its page is on; its keys change the amount.
    if (keypadisrunning == 1) {
        // The keypad is made when first needed, starting from the stored amount. The typed amount
        // is copied back whenever Manage returns 1, and the keypad is killed once its page no
        // longer asks for it.
        if (!keypad) {
            keypad = TKeyPadDialog::Create();
            keypad->userinput = keypadinput;
        }
        if (keypad->Manage() == 1) keypadinput = keypad->userinput;
    } else if (keypad) {
        keypad->Kill();
        keypad = nullptr;
    }
    if (avatar && avatar->AttachedSprite) ManageAvatarBlinkCycle();
    if (phoneavatar && phoneavatar->AttachedSprite) ManagePhoneAvatarBlinkCycle();
    if (speaker && speaker->AttachedSprite) ManageSpeakerBlinkCycle();
    RunMusic();

    if (crossfaderunning == 1 && crossfade) {
        crossfade->Manage();
        // The blend is over when it has no animation left or its animation has stopped.
        if (!crossfade->Anim || crossfade->Anim->Active == 0) {
            crossfaderunning = 0;
            if (crossfade->Image2) {
                Image = crossfade->Image2;
                backgroundname = futurepage ? futurepage->crossfadeaddy : backgroundname;
            }
            crossfade = nullptr;
            // This FINAL test looks at the page before the cross-fade, which is still the one in
            // df.
            if (df->pagetype == TDIF_File::FINAL) {
                EndConversation(false);
                return 0;
            }
            // The page prepared when the command ran goes on the screen; the
            // page before it stays the one "&BACK" leads to.
            const std::string before = df->dif_addy;
            if (futurepage) {
                df = CopyDialog(futurepage);
                df->Speaker_addy = ScanforAvatar(df->Speaker_addy);
                df->supportgraphic_addy = ScanforAvatar(df->supportgraphic_addy);
                SetupTestScreenText();
                PreviousPage = before;
            }
            // Runs even without a prepared page, so the current lines are typed again.
            StartTyping();
        }
    }

    if (dofadetowhite == 1 && faderunning == 1) {
        // While faderate is negative the alpha falls. Going below 0 is the white midpoint: the
        // page changes and the rate becomes whitein. Reaching 1 ends the fade.
        fadealpha += faderate * Delta;
        if (fadealpha < 0) {
            fadealpha = 0;
            faderate = whitein;
            // df->dif_addy was set to the chosen link by the choosing step, so this loads the
            // chosen page.
            auto next = TDIF_File::LoadDifFile(df->dif_addy);
            if (!next) {
                DialogLog.Write("The page of the white fade is missing: the page stays.");
                missingpage = df->dif_addy;
                // Restores the address the choosing step overwrote, so the page keeps its own
                // address.
                df->dif_addy = PreviousPage;
            } else {
                commissiondisplaycheck = 0;
                df = next;
                df->Speaker_addy = ScanforAvatar(df->Speaker_addy);
                df->supportgraphic_addy = ScanforAvatar(df->supportgraphic_addy);
                SetupTestScreenText();
                StartTyping();
            }
        } else if (fadealpha >= 1) {
            fadealpha = 1;
            dofadetowhite = faderunning = 0;
        }
        for (auto* object : {&speaker, &avatar})
            if (*object) (*object)->Alpha = fadealpha;
    }

    if (dofadetoblack == 1) {
        bool ended = false;
        ManageFadeToBlack(ended);
        // LoadNewPage may have ended the conversation on a FINAL page.
        if (ending_) return 0;
        if (ended) dofadetoblack = 0;
    }

    // Only a mouse press can leave the skip latch set: a key press has no
    // release for the choosing step to swallow.
    const bool mouseHit = Game->Mouse.h1 > 0;
    const bool spaceHit = KeyHit(kSpaceKey) != 0;
    if (mouseHit || spaceHit) {
        // A press while the black fade is armed starts it, and still goes on to the steps below.
        if (isfadetoblack == 1) dofadetoblack = 1;
        if (lineat < LINES) {
            SkipWritingAnim();
            // Only a mouse press sets clickskipped, so its release is not also taken as a choice.
            if (mouseHit) clickskipped = 1;
        } else if (clickanywheretoprogress == 1 && isfadetoblack == 0) {
            if (df->pagetype == TDIF_File::FINAL) {
                EndConversation(true);
                return 0;
            }
            // Cleared before the link is followed, so only the new page's commands can arm it
            // again.
            clickanywheretoprogress = 0;
            const std::string link = df->Selection(0)[2];
            if (link.empty()) {
                // Nothing to go on to: the conversation ends rather than
                // leaving the player on a page she cannot leave.
                DialogLog.Write("A click anywhere on '" + df->dif_addy +
                                "' has no page to go on to: the conversation ends.");
                EndConversation(false);
                return 0;
            }
            FollowLink(link, true);
            // The release of this press must not choose an option on the new page.
            clickskipped = mouseHit ? 1 : 0;
        } else if (iscrossfade == 1) {
            // A press while a cross-fade is armed starts the blend.
            StartCrossFade();
        }
    }

    // Options are chosen only once typing is over, the commission display is closed and no blend
    // is running.
    if (lineat >= LINES && !ActiveCommissionDisplay() && crossfaderunning == 0) {
        overselection = Selection_Over();
        // A press released before this tick saw the button down (a touchpad
        // tap) chooses as a longer press does.
        const bool tapped = mouseHit && !Game->Mouse.b1;
        // A choice happens on release: holding the button only sets the latch.
        if (Game->Mouse.b1) {
            mousewasdown = 1;
        } else if (mousewasdown == 1 || tapped) {
            mousewasdown = 0;
            if (clickskipped == 1) {
                clickskipped = 0;
            } else if (keypad && keypad->OnKey(static_cast<float>(Game->Mouse.x),
                                               static_cast<float>(Game->Mouse.y))) {
                // A key of the keypad was pressed, not an option.
            } else {
                chosenlink = Selection_Is();
                // With the commission display on offer, option 3 opens it instead of following a
                // link.
                if (overselection == 3 && commissiondisplaycheck == 1) {
                    ShowCommissionDisplay();
                } else if (overselection != 0 && chosenlink != df->dif_addy) {
                    if (df->pagetype == TDIF_File::FINAL) {
                        EndConversation(false);
                        return 0;
                    }
                    // The condition was tested once, above; the payment
                    // goes with the choice of option 4, once.
                    if (overselection == 4 && !df->iflink[3].empty() && chosenlink == df->iflink[3])
                        PayFromKeypad();
                    keypadisrunning = 0;
                    if (chosenlink.empty()) {
                        DialogLog.Write("The chosen option of '" + df->dif_addy +
                                        "' leads nowhere: the page stays.");
                        missingpage = "(empty link)";
                    } else if (dofadetowhite == 1) {
                        // The page change waits for the white midpoint: the chosen link is stored
                        // as the page's address, and the white-fade step loads it there.
                        faderunning = 1;
                        PreviousPage = df->dif_addy;
                        df->dif_addy = chosenlink;
                    } else {
                        FollowLink(chosenlink, false);
                    }
                } else if (overselection != 0 && df->pagetype == TDIF_File::FINAL) {
                    EndConversation(false);
                    return 0;
                }
            }
        }
    } else if (!Game->Mouse.b1) {
        // Outside the choosing state, a release clears the latch, so a stale press cannot choose
        // later.
        mousewasdown = 0;
    }

    // Typing: line 26 is the last; once it is out every line shows.
    if (lineat < LINES) {
        // Only one line moves per tick. A line with no text is passed over in one tick, so 10
        // blank lines take 10 ticks. When the last line finishes, lineat reaches LINES.
        auto& line = Conversation[lineat];
        const bool empty = !line || line->text.empty();
        if (empty || line->Manage() == 1) {
            if (line && line->writingtimer) line->writingtimer->Reset();
            lineat += 1;
            if (lineat < LINES && Conversation[lineat]) Conversation[lineat]->Start();
        }
    }
    return 0;
}

int TDialogScreen::DrawScreen() {
    platform::Cls();
    platform::SetBlend(platform::Blend::Alpha);
    // The background is drawn at the black-fade alpha, tinted by bgr, bgg and bgb; white and full
    // alpha are set back afterwards.
    platform::SetAlpha(blackalpha);
    platform::SetColor(bgr, bgg, bgb);
    if (crossfaderunning == 1 && crossfade) {
        crossfade->Draw();
    } else if (Image) {
        Image->Draw(ScreenWidth / 2.0f - Image->Width() / 2.0f,
                    ScreenHeight / 2.0f - Image->Height() / 2.0f);
    }
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    if (background_overlay) background_overlay->Draw();
    DrawPicture(phoneavatar);
    DrawBlink(phoneavatar);

    if (df && FontDialog14New) {
        platform::SetScale(1.05f, 1.05f);
        // Drawing up to lineat shows the line being typed; the cap keeps the index in range once
        // lineat == LINES.
        const int last = std::min<int>(lineat, LINES - 1);
        for (int i = 0; i <= last; ++i) {
            if (Conversation[i])
                Conversation[i]->WritingText(static_cast<float>(static_cast<int>(conXY[i][0])),
                                             static_cast<float>(static_cast<int>(conXY[i][1])),
                                             FontDialog14New.get(), 0, 0, 0, 0, 0);
        }
        platform::SetScale(1.0f, 1.0f);
    }
    // The keypad lies under the options, whose lines stay readable.
    if (keypadisrunning == 1 && keypad) keypad->Draw();
    if (df && lineat >= LINES) {
        for (int k = 0; k < 4; ++k) {
            // The option under the mouse is drawn in the larger font; if that font is missing, the
            // option is not drawn.
            auto& font = overselection == k + 1 ? FontMenu14 : FontMenu12;
            if (!font) continue;
            // An inactive option is drawn grey, except option 3 while the commission display is on
            // offer.
            const bool grey = SelActive[k] != 1 && !(k == 2 && commissiondisplaycheck == 1);
            if (grey) platform::SetColor(90, 90, 90);
            for (int l = 0; l < 2; ++l)
                font->Draw(Selections[k][l], selXY[k][l][0], selXY[k][l][1], 0, 0, 1, 1, 0);
            platform::SetColor(255, 255, 255);
        }
    }
    // The pictures are hidden during a blend and drawn at the white-fade alpha otherwise.
    if (crossfaderunning == 0) {
        platform::SetAlpha(fadealpha);
        DrawPicture(speaker);
        DrawPicture(avatar);
        DrawBlink(avatar);
        DrawBlink(speaker);
        platform::SetAlpha(1.0f);
    }
    if (!missingpage.empty() && FontMenu12) {
        platform::SetColor(200, 40, 40);
        // The missing-page note stays until a page change clears it.
        FontMenu12->Draw("Page missing: " + missingpage, 230, 580, 0, 0, 1, 1, 0);
        platform::SetColor(255, 255, 255);
    }
    if (faderunning == 1) platform::SetAlpha(1.0f);
    return 0;
}

void TDialogScreen::ResetPageState() {
    // Clears the conversation's state so the next one starts fresh. The blink sprite maps are kept
    // for later visits.
    commissiondisplaycheck = 0;
    for (auto& line : Conversation) line = nullptr;
    keypadisrunning = 0;
    keypadinput = "0";
    if (keypad) keypad->Kill();
    keypad = nullptr;
    // A music fade-out in progress is cut off: the song stops at volume 0, then Game->MusicVolume
    // is applied again.
    if (dofademusic == 1) {
        Game->MusicSetVolume(0, 1);
        Game->MusicStop();
        Game->MusicSetVolume(Game->MusicVolume, 1);
    }
    PreviousPage.clear();
    goback = 0;
    overselection = 0;
    playergainedmoney = playergavesellables = 0;
    futurepage = nullptr;
    isfadetoblack = dofadetoblack = 0;
    blackout = nullptr;
    dofademusic = dofadeintosong = doadjustmusicvolume = 0;
    fadehelper = fadephase = musicvolumehelper = 0;
    doplaysound.clear();
    avatar = speaker = phoneavatar = nullptr;
    capup = nullptr;
    totalcapitems = 0;
    turnspassed = 1;
    clickanywheretoprogress = 0;
    dofadetowhite = faderunning = 0;
    fadealpha = 1.0f;
    docrossfade = iscrossfade = crossfaderunning = 0;
    crossfade = nullptr;
    missingpage.clear();
    mousewasdown = clickskipped = 0;
}

int TDialogScreen::Kill() {
    ResetPageState();
    // Cleared after the reset, so the next BeginConversation can end normally.
    ending_ = false;
    return TGameScreen::Kill();
}

void TDialogScreen::ClickTargets(std::vector<TClickTarget>& out) {
    TGameScreen::ClickTargets(out);
    if (keypadisrunning == 1 && keypad) keypad->ClickTargets(out);
    // Option targets exist only once typing is over; the keypad's keys are reported before them.
    if (!df || lineat < LINES) return;
    for (int k = 0; k < 4; ++k) {
        const auto& sel = df->Selection(k);
        // The active rule follows Selection_Over's keypad and commission overrides.
        const bool active = SelActive[k] == 1 || (k == 2 && commissiondisplaycheck == 1) ||
                            (k == 2 && keypadisrunning == 1 && keypadinput != "0");
        if (!active) continue;
        // A target starts at the first line, or at the second when the first is empty. It is 14
        // pixels per character, with at least 1 and at most 40 characters, so 14 to 560 pixels
        // wide. Its height is 12 when there is a first line, and 16 (28 - 12) when there is only
        // the second.
        const size_t len = std::max<size_t>(1, sel[0].empty() ? sel[1].size() : sel[0].size());
        const float y = sel[0].empty() ? selXY[k][1][1] : selXY[k][0][1];
        const float x = sel[0].empty() ? selXY[k][1][0] : selXY[k][0][0];
        TClickTarget t;
        t.name = "OPTION" + std::to_string(k + 1);
        t.x = static_cast<int>(x);
        t.y = static_cast<int>(y);
        t.w = static_cast<int>(std::min<size_t>(len, 40) * 14);
        t.h = static_cast<int>(sel[0].empty() ? selXY[k][0][1] + 28 - y : 12);
        out.push_back(t);
    }
}

nlohmann::json TDialogScreen::DumpState() {
    nlohmann::json j;
    // Page names are reduced to bare file names, as the dump shows them.
    j["page"] = df ? TResourceFile(df->dif_addy) : "";
    j["lineat"] = lineat;
    nlohmann::json lines = nlohmann::json::array();
    for (int i = 0; i < LINES; ++i) {
        // Stops at the first missing line or past the line being typed.
        if (!Conversation[i] || i > lineat) break;
        const auto& c = *Conversation[i];
        // Each line is cut at its typed position, which is capped at the text length.
        lines.push_back(c.text.substr(0, std::min<size_t>(c.textpos, c.text.size())));
    }
    // Trailing empty lines say nothing.
    while (!lines.empty() && lines.back().get<std::string>().empty()) lines.erase(lines.size() - 1);
    j["lines"] = lines;
    nlohmann::json options = nlohmann::json::array();
    // The keypad lies under the options, whose lines stay readable.
    if (keypadisrunning == 1 && keypad) keypad->Draw();
    if (df && lineat >= LINES) {
        for (int k = 0; k < 4; ++k) {
            // Options without text are listed only if they are active.
            if (Selections[k][0].empty() && Selections[k][1].empty() && SelActive[k] != 1) continue;
            nlohmann::json o;
            o["name"] = "OPTION" + std::to_string(k + 1);
            o["text"] = Selections[k][0];
            o["text2"] = Selections[k][1];
            o["link"] = Selections[k][2];
            o["iflink"] = df->iflink[k];
            o["elselink"] = df->elselink[k];
            o["active"] = SelActive[k] == 1;
            options.push_back(o);
        }
    }
    j["options"] = options;
    j["pagetype"] = df ? df->pagetype : 0;
    j["previousPage"] = TResourceFile(PreviousPage);
    j["background"] = backgroundname;
    j["speaker"] = df ? df->Speaker_addy : "";
    j["support"] = df ? df->supportgraphic_addy : "";
    j["speakerBlink"] = speakerblinkname;
    j["avatarBlink"] = avatarblinkname;
    j["blinking"] = {
        {"speaker", speaker && speaker->AttachedSprite && speaker->AttachedSprite->active == 1},
        {"avatar", avatar && avatar->AttachedSprite && avatar->AttachedSprite->active == 1}};
    j["phoneAvatar"] = phoneavatar && phoneavatar->image ? phoneavatar->name : "";
    j["clickAnywhere"] = clickanywheretoprogress;
    j["fadeToBlack"] = {
        {"armed", isfadetoblack}, {"running", dofadetoblack}, {"alpha", blackalpha}};
    j["fadeToWhite"] = {{"armed", dofadetowhite},
                        {"running", faderunning},
                        {"alpha", fadealpha},
                        {"duration", fadeduration}};
    j["crossFade"] = {{"armed", iscrossfade},
                      {"running", crossfaderunning},
                      {"target", futurepage ? TResourceFile(futurepage->dif_addy) : ""}};
    j["turnsPassed"] = turnspassed;
    j["keypad"] = {{"shown", keypadisrunning}, {"input", keypadinput}};
    j["commissions"] = commissiondisplaycheck;
    j["missingPage"] = missingpage;
    j["music"] = {{"fadeOut", dofademusic},
                  {"fadeIntoSong", dofadeintosong},
                  {"song", fadeintosong},
                  {"volume", Game ? Game->MusicVolume : 0}};
    nlohmann::json randif = nlohmann::json::object();
    // Each page's random follow-up memory, keyed by the page's bare name.
    for (const auto& [page, memory] : blocked_dif_map)
        randif[TResourceFile(page)] = {{"blocked", memory.blocked_dif}, {"last_e", memory.last_e}};
    j["randif"] = randif;
    return j;
}

void RegisterDialogDump(TAutomation& automation) {
    automation.AddDumpSection("Dialog", []() -> nlohmann::json {
        // When another screen is on show the cast gives null, and the section is JSON null.
        auto* screen = Game ? dynamic_cast<TDialogScreen*>(Game->CurrentTScreen) : nullptr;
        return screen ? screen->DumpState() : nlohmann::json();
    });
}
