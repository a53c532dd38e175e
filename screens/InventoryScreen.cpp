/*
 * Shows the player's inventory: token counts, six stat bars with fill fractions from BarScale,
 * three level pictures, and a wardrobe browser stepped with arrow buttons. Load reads everything
 * from Player and the image bank into fields, MainLogic reacts to Escape and the menu, DrawScreen
 * paints from those fields, and Kill drops the pictures. The dress chosen with the arrows, or the
 * worn one when it was found in the wardrobe, is put on in Kill, so the choice applies however the
 * screen is left. DumpState reports the same cached values.
 */
#include "InventoryScreen.h"

#include "EffectSounds.h"
#include "GameDialogs.h"
#include "GameScreens.h"
#include "HelpScreen.h"
#include "MainScreen.h"

#include "BitmapFont.h"
#include "Button.h"
#include "DialogYesNo.h"
#include "Fonts.h"
#include "Game.h"
#include "GameImage.h"
#include "ImageBank.h"
#include "Input.h"
#include "Menu.h"
#include "Sprite.h"
#include "platform/Display.h"

#include "Dress.h"
#include "DressList.h"
#include "Player.h"
#include "SimLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr int kEscapeKey = 27;
// The bars' left edge and the top of each row; the labels stand under
// their bars.
constexpr float kBarX = 437;
// Rows step by 36 pixels, and each label sits 14 pixels below the top of its bar.
constexpr float kBarY[TInventoryScreen::BARS] = {88, 124, 160, 196, 232, 268};
constexpr float kLabelX = 432;
constexpr float kLabelY[TInventoryScreen::BARS] = {102, 138, 174, 210, 246, 282};
// Entry i is the label LoadStatusBars pairs with static_cast<Bar>(i); DumpState names the same
// rows in the same order, technical to renown.
constexpr const char* kLabels[TInventoryScreen::BARS] = {
    "Inventory_techlabel",   "Inventory_sociallable",      "Inventory_healthlabel",
    "Inventory_stresslabel", "Inventory_inspirationlabel", "Inventory_renownlabel"};
// The dress name is centred in this span between the arrows.
constexpr float kDressNameLeft = 501, kDressNameWidth = 172, kDressNameY = 390;
constexpr float kDetailsX = 510, kDetailsY = 423;
// The colour of the counts.
constexpr int kInkR = 247, kInkG = 245, kInkB = 240;

// A missing item counts as 0.
std::string CountOf(const TPlayer& p, const std::string& name) {
    const auto item = p.Item(name);
    return std::to_string(item ? item->count : 0);
}

// A part or whole of 0 or less gives 0, which also avoids dividing by zero; otherwise the ratio is
// clamped to 0..1, so 150 of 100 fills the bar.
float Fraction(int64_t part, int64_t whole) {
    if (part <= 0 || whole <= 0) return 0.0f;
    return std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f);
}

// Draws a picture with its top-left corner at (x, y), whatever its handle.
void DrawTopLeft(const std::shared_ptr<TGameImage>& image, float x, float y, float sx = 1.0f,
                 float sy = 1.0f) {
    if (!image) return;
    platform::SetScale(sx, sy);
    // A mid-handled picture draws about its centre, so its scaled half size is added to bring its
    // corner to (x, y); scaling a bar's width by sx then leaves its left end fixed.
    const float hx = image->midhandled ? image->Width() * sx / 2 : 0;
    const float hy = image->midhandled ? image->Height() * sy / 2 : 0;
    image->Draw(x + hx, y + hy);
    platform::SetScale(1.0f, 1.0f);
}

// Draws a picture centred on (x, y), whatever its handle.
void DrawCentred(const std::shared_ptr<TGameImage>& image, float x, float y, float s) {
    if (!image) return;
    platform::SetScale(s, s);
    // The reverse of DrawTopLeft: a corner-handled picture is moved back by its scaled half size
    // so its centre lands on (x, y).
    const float hx = image->midhandled ? 0 : image->Width() * s / 2;
    const float hy = image->midhandled ? 0 : image->Height() * s / 2;
    image->Draw(x - hx, y - hy);
    platform::SetScale(1.0f, 1.0f);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        // Each '&' starts a new line: "a&&b" gives an empty middle line, and an empty text gives
        // one empty line.
        const size_t amp = text.find('&', start);
        lines.push_back(text.substr(start, amp == std::string::npos ? amp : amp - start));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return lines;
}

} // namespace

TInventoryScreen::TInventoryScreen() {
    name = "inventory";
}

// The levelled stats show progress within the current level (100 technical points, or 10 social or
// renown points) and are full at level 10 or more; health, stress and inspiration show current
// over maximum.
float TInventoryScreen::BarScale(const TPlayer& p, Bar bar) {
    switch (bar) {
    case TECHNICAL:
        if (p.technicalskill <= 0) return 0.0f;
        if (p.level >= 10) return 1.0f;
        // Below 100 the value is the part of the first level; the level
        // count starts at 1 there.
        return Fraction(p.technicalskill < 100 ? p.technicalskill
                                               : int64_t(p.technicalskill) - 100 * int64_t(p.level),
                        100);
    case SOCIAL:
        if (p.socialskill <= 0) return 0.0f;
        if (p.socialLevel >= 10) return 1.0f;
        // For example, socialskill 27 at socialLevel 2 gives (27 - 20) / 10 = 0.7.
        return Fraction(int64_t(p.socialskill) - 10 * int64_t(p.socialLevel), 10);
    case HEALTH:
        return Fraction(p.Health, p.maxhealth);
    case STRESS:
        return Fraction(p.stress, p.maxstress);
    case INSPIRATION:
        return Fraction(p.inspiration, p.maxinspiration);
    case RENOWN:
        if (p.renown <= 0) return 0.0f;
        if (p.renownlevel >= 10) return 1.0f;
        return Fraction(int64_t(p.renown) - 10 * int64_t(p.renownlevel), 10);
    default:
        return 0.0f;
    }
}

std::string TInventoryScreen::LevelPicture(int32_t level) {
    // The pictures go from 0 to 10.
    const int32_t shown = std::clamp(level, 0, 10);
    // Levels below 10 get a zero-padded name: 3 gives statbar_text_leveler03, 10 or more gives
    // statbar_text_leveler10, and below 0 gives statbar_text_leveler00.
    return std::string(shown < 10 ? "statbar_text_leveler0" : "statbar_text_leveler") +
           std::to_string(shown);
}

int TInventoryScreen::Load() {
    ImageLoad("Inventory_BG01.jpg", 0);
    whiteout_ = ImageBank.FindTImage("Inventory_whiteout");
    Menu = TMenu::Create("", "buttonclick", 696, 546, 0);
    const auto click = EffectSound("buttonclick");
    struct Entry {
        const char *picture, *hover;
        float x, y;
    };
    // The third argument repeats the picture name; MainLogic matches the upper-cased names
    // BUTTON_EXIT, ARROW_LEFT, ARROW_RIGHT and BUTTON_OK from MenuClick.
    const Entry entries[] = {{"button_exit", "button_exit_mo", 696, 546},
                             {"arrow_left", "arrow_leftMO", 464, 387},
                             {"arrow_right", "arrow_rightMO", 671, 387},
                             {"button_ok", "button_ok_mo", 95, 486}};
    for (const auto& e : entries) {
        auto b = Menu->AddNew(e.picture, e.hover, e.picture, 0, 0, 1);
        b->SetPosition(e.x, e.y);
        b->SoundClick = click;
    }
    statsDeco_ = ImageBank.FindTImage("Stats_deco");

    // Player must be set; the counts are read once here and are not refreshed while the screen is
    // open.
    const TPlayer& p = *Player;
    const auto comicBook = p.Item("Comic Book");
    // Comic prints are counted only while a Comic Book is held; without one "0" shows, however
    // many prints there are.
    Comics = comicBook && comicBook->count != 0 ? CountOf(p, "Comic Prints - A") : "0";
    Crafts = CountOf(p, "Token - Crafts");
    A_Grades = CountOf(p, "Token - A Grade");
    B_Grades = CountOf(p, "Token - B Grade");
    C_Grades = CountOf(p, "Token - C Grade");

    LoadStatusBars();

    dressnames.clear();
    if (p.wardrobe)
        for (const auto& dress : p.wardrobe->Dresses) dressnames.push_back(dress->name);
    // After a faulty load the worn dress may not be in the wardrobe: the
    // first dress is shown, and she keeps what she wears unless she picks
    // another.
    const auto worn = p.outfit ? std::find(dressnames.begin(), dressnames.end(), p.outfit->name)
                               : dressnames.end();
    dressChosen_ = worn != dressnames.end();
    if (!dressChosen_)
        SimLog.Write("TInventoryScreen.Load(): the worn dress is not in the wardrobe.");
    ShowDress(dressChosen_ ? static_cast<int16_t>(worn - dressnames.begin()) : 0);
    SimLog.Write("Exiting TInventoryScreen.Load()");
    return 0;
}

void TInventoryScreen::ShowDress(int16_t index) {
    // The previous dress is cleared first, so an empty wardrobe leaves no picture and no details,
    // and the name position goes back to the left of the span.
    displaydress = nullptr;
    dressdetails.clear();
    dressnameX = kDressNameLeft;
    if (dressnames.empty()) {
        de = 0;
        return;
    }
    // The index is clamped into the list, so a value past either end shows the first or last
    // dress.
    de = std::clamp<int16_t>(index, 0, static_cast<int16_t>(dressnames.size() - 1));
    const std::string& name = dressnames[static_cast<size_t>(de)];
    if (Player->wardrobe) displaydress = Player->wardrobe->LoadInventoryDress(name);
    const double width = FontMenu14B ? FontMenu14B->StringWidth(name) : 0;
    // Centres the name in the 172-pixel span: a name 72 wide starts at 501 + 50 = 551; a name
    // wider than the span starts left of 501.
    dressnameX = kDressNameLeft + static_cast<float>((kDressNameWidth - width) / 2);
    // Without a loaded dress the details stay empty while the name still shows.
    if (displaydress) dressdetails = SplitLines(displaydress->description);
}

void TInventoryScreen::LoadStatusBars() {
    barBack_ = ImageBank.FindTImage("statbar_back");
    barFill_ = ImageBank.FindTImage("statbar_bar");
    for (int i = 0; i < BARS; ++i) {
        labels_[i] = ImageBank.FindTImage(kLabels[i]);
        // The fractions are worked out once per Load and do not follow the player's stats while
        // the screen is open.
        scales[i] = BarScale(*Player, static_cast<Bar>(i));
    }
    // Three pictures, for the technical, social and renown levels in that order, matching the
    // three rows DrawStatusBars puts them on.
    levelNames_ = {LevelPicture(Player->level), LevelPicture(Player->socialLevel),
                   LevelPicture(Player->renownlevel)};
    for (size_t i = 0; i < levels_.size(); ++i) levels_[i] = ImageBank.FindTImage(levelNames_[i]);
}

void TInventoryScreen::KillStatusBars() {
    barBack_ = barFill_ = nullptr;
    labels_.fill(nullptr);
    levels_.fill(nullptr);
}

int TInventoryScreen::MainLogic() {
    // Escape is read here rather than through AskExitToTitleOnEscape; a second question cannot
    // open, because MainLogic does not run while a modal is open.
    if (!Game->GameFade.Active && KeyHit(kEscapeKey)) {
        OpenModal(
            MakeDialogYesNo("Exit to Title Screen?"),
            [this](int result) {
                // A yes leaves for the title without fading the music.
                if (result == 1) LeaveTo(FindScreen("title"), false);
            },
            ModalShows::Alone);
        return 0;
    }
    Menu->Manage();
    const std::string& clicked = MenuClick();
    if (clicked == "BUTTON_EXIT") {
        LeaveTo(FindScreen("main"), false);
    } else if (clicked == "ARROW_LEFT" && de > 0) {
        ShowDress(static_cast<int16_t>(de - 1));
        dressChosen_ = true;
    } else if (clicked == "ARROW_RIGHT" && de + 1 < static_cast<int>(dressnames.size())) {
        ShowDress(static_cast<int16_t>(de + 1));
        dressChosen_ = true;
    } else if (clicked == "BUTTON_OK") {
        // The music plays on through the help pages.
        HelpScreen.letmusicplay = 1;
        HelpScreen.Destination = this;
        LeaveTo(&HelpScreen, false);
    }
    return 0;
}

void TInventoryScreen::DrawStatusBars() {
    platform::SetColor(255, 255, 255);
    // The technical label's width fixes where the level pictures stand on all three rows.
    const float labelWidth =
        labels_[TECHNICAL] ? static_cast<float>(labels_[TECHNICAL]->Width()) : 0;
    for (int i = 0; i < BARS; ++i) {
        DrawTopLeft(barBack_, kBarX, kBarY[i]);
        // The fill is drawn only when positive, 0.2 pixels below the back, scaled in width only so
        // its left end stays at kBarX.
        if (scales[i] > 0) DrawTopLeft(barFill_, kBarX, kBarY[i] + 0.2f, scales[i]);
        DrawTopLeft(labels_[i], kLabelX, kLabelY[i]);
    }
    // The level numbers stand at the right end of their label's row.
    const float x = kLabelX + labelWidth - 20;
    DrawCentred(levels_[0], x, 111, 1.0f);
    DrawCentred(levels_[1], x - 25, 147, 1.0f);
    DrawCentred(levels_[2], x - 25, 291, 1.0f);
}

int TInventoryScreen::DrawScreen() {
    // Solid blending and a clear for the full-screen background, then alpha blending for every
    // overlay after it.
    platform::SetBlend(platform::Blend::Solid);
    platform::Cls();
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    if (Image) Image->Draw(0, 0);
    platform::SetBlend(platform::Blend::Alpha);
    DrawTopLeft(whiteout_, 0, 170);
    if (FontMenu14B) {
        platform::SetColor(kInkR, kInkG, kInkB);
        FontMenu14B->Draw(Comics, 218, 264, 0, 0, 1, 1, 0);
        FontMenu14B->Draw(A_Grades, 255, 171, 0, 0, 1, 1, 0);
        FontMenu14B->Draw(B_Grades, 255, 188, 0, 0, 1, 1, 0);
        FontMenu14B->Draw(C_Grades, 255, 206, 0, 0, 1, 1, 0);
        FontMenu14B->Draw(Crafts, 184, 238, 0, 0, 1, 1, 0);
        platform::SetColor(255, 255, 255);
    }
    Menu->Draw(0, 0);
    DrawStatusBars();
    DrawTopLeft(statsDeco_, 491, 1);
    // The dress graphic draws at its own position, with no coordinates given.
    if (displaydress && displaydress->graphic) displaydress->graphic->Draw();
    if (!dressnames.empty() && FontMenu14B) {
        const std::string& name = dressnames[static_cast<size_t>(de)];
        FontMenu14B->Draw(name, dressnameX, kDressNameY, 0, 0, 1, 1, 0);
        // Detail lines step by the bold name's height plus 5 pixels.
        const float step = static_cast<float>(FontMenu14B->StringHeight(name)) + 5;
        if (FontMenu14) {
            float y = kDetailsY;
            for (const auto& line : dressdetails) {
                FontMenu14->Draw(line, kDetailsX, y, 0, 0, 1, 1, 0);
                y += step;
            }
        }
    }
    platform::SetColor(255, 255, 255);
    return 0;
}

int TInventoryScreen::Kill() {
    statsDeco_ = whiteout_ = nullptr;
    KillStatusBars();
    // The clothes change only here, on the way out, and only when the worn dress was found or
    // another was picked; otherwise the player keeps what she wears.
    if (dressChosen_ && !dressnames.empty())
        Player->ChangeClothes(dressnames[static_cast<size_t>(de)], 1);
    displaydress = nullptr;
    if (Menu) Menu->Kill();
    // Set on every exit, whichever screen comes next.
    MainScreen.letmusicPlay = 1;
    // The base kill then closes any modal still open.
    return TGameScreen::Kill();
}

nlohmann::json TInventoryScreen::DumpState() {
    nlohmann::json bars = nlohmann::json::object();
    const char* names[BARS] = {"technical", "social", "health", "stress", "inspiration", "renown"};
    for (int i = 0; i < BARS; ++i) bars[names[i]] = scales[i];
    // The dress and picture entries fall back to empty strings for an empty wardrobe or a dress
    // without a graphic.
    return {
        {"counts",
         {{"A", A_Grades},
          {"B", B_Grades},
          {"C", C_Grades},
          {"crafts", Crafts},
          {"comics", Comics}}},
        {"bars", bars},
        {"levels", levelNames_},
        {"dresses", dressnames},
        {"de", de},
        {"dress", dressnames.empty() ? "" : dressnames[static_cast<size_t>(de)]},
        {"dressPicture", displaydress && displaydress->graphic ? displaydress->inventoryname : ""},
        {"details", dressdetails},
        {"changesClothes", dressChosen_}};
}
