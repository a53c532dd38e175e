/*
 * Lets the player pick a place to go out to. Load builds four centred buttons, picks a day or
 * night background from GameTime->onturn, filters the card table by her item counts into cards_
 * with a matching list of pictures in pics_, and swaps her outfit for its itinerary version.
 * onlocale indexes both lists; the arrows in MainLogic move it within the card range, and GoOut
 * uses it to pick the screen to leave to. Start swaps pajamas for her last dress before fading in,
 * and Kill turns the outfit back into its avatar version.
 */
#include "ItineraryScreen.h"

#include "Button.h"
#include "DialogScreen.h"
#include "DialogYesNo.h"
#include "Game.h"
#include "GameDialogs.h"
#include "GameImage.h"
#include "GameObject.h"
#include "GameScreens.h"
#include "ImageBank.h"
#include "Input.h"
#include "MainScreen.h"
#include "Menu.h"
#include "platform/Display.h"

#include "DressList.h"
#include "GameTime.h"
#include "Player.h"
#include "SaleItemList.h"
#include "SimLog.h"

#include <nlohmann/json.hpp>

namespace {

// A name missing from the ImageBank is logged and gives null, so every caller has to test the
// result, as DrawScreen and ClickTargets do.
std::shared_ptr<TGameObject> BankPicture(const std::string& name, float x, float y) {
    auto image = ImageBank.Find(name);
    if (!image) SimLog.Write("No picture '" + name + "' in the ImageBank.");
    return image ? TGameObject::Create(image, x, y) : nullptr;
}

// Places a menu button by its centre.
void Centre(TMenu& menu, const std::string& picture, const std::string& hover, float cx, float cy) {
    // The button is added at the origin because its width and height are only known once its
    // picture is loaded; it is then moved so (cx, cy) is its centre, e.g. a 60x40 button for
    // 387,118 lands at 357,98.
    auto b = menu.AddNew(picture, hover, picture, 0, 0, 1);
    b->SetPosition(cx - static_cast<float>(b->w) / 2, cy - static_cast<float>(b->h) / 2);
}

} // namespace

const std::vector<TItineraryCard>& ItineraryCardTable() {
    // Built once, on the first call, and handed out by reference; this order is the order the
    // arrows step through.
    static const std::vector<TItineraryCard> table = {
        {"Library Travel First", "location_library01", "library"},
        {"Library Travel Second", "location_library02", "library"},
        {"Library Travel Third", "location_library03", "library"},
        {"New to Museum", "location_museum01", "museum"},
        {"Itinerary - Museum", "location_museum02", "museum"},
        {"Museum Travel Final", "location_museum03", "museum"},
        {"Standard Park Description", "location_park01", "park"},
        {"Park Travel Second", "location_park02", "park"},
        {"Park Travel Third", "location_park03", "park"},
    };
    return table;
}

std::vector<TItineraryCard>
OpenItineraryCards(const std::function<int32_t(const std::string&)>& count,
                   const std::function<void(const std::string&)>& missing) {
    std::vector<TItineraryCard> open;
    for (const auto& card : ItineraryCardTable()) {
        // Without a count function every item counts as unknown (-1). A count of 0 hides the card
        // quietly, and only a negative count is reported: counts 2, 0 and -1 keep the first card,
        // drop the second and report the third.
        const int32_t n = count ? count(card.accessitem) : -1;
        if (n >= 1) {
            open.push_back(card);
        } else if (n < 0 && missing) {
            missing(card.accessitem);
        }
    }
    return open;
}

TItineraryScreen::TItineraryScreen() {
    name = "itinerary";
    // Start fades in itself, after the change of clothes.
    FadeInOnStart = false;
}

int TItineraryScreen::Load() {
    Menu = TMenu::Create("", "buttonclick", 0, 0, 0);
    Centre(*Menu, "arrow_left", "arrow_leftMO", 387, 118);
    Centre(*Menu, "arrow_right", "arrow_rightMO", 719, 118);
    Centre(*Menu, "button_ok", "button_ok_mo", 481, 466);
    Centre(*Menu, "button_exit", "button_exit_mo", 684, 540);

    // Only turn 2 is night; with no GameTime it is day.
    const bool night = GameTime && GameTime->onturn == 2;
    background_ = night ? "eventsBG_night.jpg" : "eventsBG_day.jpg";
    ImageLoad(background_, 0);
    overlay_ = BankPicture(night ? "eventsBG_night_overlay" : "eventsBG_day_overlay",
                           ScreenWidth / 2.0f, ScreenHeight / 2.0f);
    ir = ig = ib = 255;

    // Reset before the cards are rebuilt, so the index cannot point past a shorter list.
    onlocale = 0;
    cards_ = OpenItineraryCards(
        [](const std::string& item) -> int32_t {
            auto it = Player ? Player->Item(item) : nullptr;
            return it ? it->count : -1;
        },
        [](const std::string& item) {
            SimLog.Write("A Locale was unloaded, because the player was missing an iten called " +
                         item + ".");
        });
    // Built in step with cards_ so one index serves both; a missing picture leaves a null slot
    // instead of shifting the later ones.
    pics_.clear();
    for (const auto& card : cards_)
        pics_.push_back(BankPicture(card.picture, ScreenWidth / 2.0f - 10, ScreenHeight / 2.0f));

    if (Player && Player->wardrobe && Player->outfit) {
        // The outfit is replaced by the itinerary version of the same dress, looked up by name;
        // the blink is picked again because the avatar pictures changed.
        Player->outfit = Player->wardrobe->LoadItineraryDress(Player->outfit->name);
        Player->PickBlink(Player->mood, 1);
    }
    return 0;
}

int TItineraryScreen::Start() {
    TGameScreen::Start();
    // She does not go out in her pajamas.
    if (Player && Player->outfit && Player->outfit->name == Player->jammies) {
        // This runs after Load, so the last dress must be turned into its itinerary version again,
        // as Load did for the dress she wore.
        Player->ChangeClothes(Player->lastdress, 0);
        if (Player->wardrobe && Player->outfit)
            Player->outfit = Player->wardrobe->LoadItineraryDress(Player->outfit->name);
        Player->PickBlink(Player->mood, 1);
    }
    // The constructor turned the automatic fade-in off, so the fade starts here, after any change
    // of clothes.
    Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 0, nullptr, 1, 0);
    return 0;
}

int TItineraryScreen::Logic() {
    AskExitToTitleOnEscape(DialogYesNo, [this] {
        FindScreen("title")->Destination = this;
        LeaveTo(FindScreen("title"), false);
    });
    return TGameScreen::Logic();
}

void TItineraryScreen::GoOut() {
    // With no cards, onlocale 0 fails the size test and nothing happens; an unknown place name
    // does nothing either.
    if (onlocale < 0 || onlocale >= static_cast<int>(cards_.size())) return;
    TScreen* place = FindScreen(cards_[onlocale].place);
    if (!place) return;
    // The sales of the last visit were shown on the receipt already.
    if (SaleList) SaleList->Kill();
    SaleList = std::make_shared<TSaleItemList>();
    // Leaving the place returns her to the main screen, not to the itinerary.
    place->Destination = FindScreen("main");
    // The place starts its own music.
    if (auto* dialog = dynamic_cast<TDialogScreen*>(place)) dialog->letmusicplay = 0;
    SimLog.Write("Going out to the " + cards_[onlocale].place + ".");
    LeaveTo(place, true);
}

int TItineraryScreen::MainLogic() {
    TGameScreen::MainLogic();
    if (Player && Player->avatarblink) Player->ManageAvatarBlinkCycle();
    const std::string& click = MenuClick();
    // Clicks are ignored during a fade, so a second click cannot leave twice.
    if (click.empty() || Game->GameFade.Active) return 0;
    const int total = static_cast<int>(cards_.size());
    if (click == "ARROW_LEFT") {
        if (onlocale > 0) --onlocale;
    } else if (click == "ARROW_RIGHT") {
        // With no cards total - 1 is -1, so the index stays at 0.
        if (onlocale < total - 1) ++onlocale;
    } else if (click == "BUTTON_OK") {
        GoOut();
    } else if (click == "BUTTON_EXIT") {
        MainScreen.Destination = this;
        MainScreen.letmusicPlay = 1;
        LeaveTo(&MainScreen, false);
    }
    return 0;
}

int TItineraryScreen::DrawScreen() {
    platform::SetBlend(platform::Blend::Alpha);
    platform::Cls();
    // Only the background takes the ir, ig, ib tint; the colour is reset to white before the
    // overlay, card, menu and player are drawn.
    platform::SetColor(ir, ig, ib);
    if (Image)
        Image->Draw(ScreenWidth / 2.0f - Image->Width() / 2.0f,
                    ScreenHeight / 2.0f - Image->Height() / 2.0f);
    platform::SetColor(255, 255, 255);
    if (overlay_) overlay_->Draw();
    if (onlocale >= 0 && onlocale < static_cast<int>(pics_.size()) && pics_[onlocale])
        pics_[onlocale]->Draw();
    if (Menu) Menu->Draw(0, 0);
    if (Player) Player->Draw();
    return 0;
}

int TItineraryScreen::Kill() {
    onlocale = 0;
    pics_.clear();
    overlay_.reset();
    DialogYesNo.reset();
    // The itinerary dress is turned back into its avatar version by name before the screen is
    // dropped.
    if (Player && Player->wardrobe && Player->outfit)
        Player->outfit = Player->wardrobe->LoadAvatarDress(Player->outfit->name);
    return TGameScreen::Kill();
}

void TItineraryScreen::ClickTargets(std::vector<TClickTarget>& out) {
    TGameScreen::ClickTargets(out);
    // The click rectangle is centred on the card's position: a 200x300 picture at (390, 300) gives
    // x 290, y 150.
    if (onlocale >= 0 && onlocale < static_cast<int>(pics_.size()) && pics_[onlocale] &&
        pics_[onlocale]->image) {
        const auto& pic = *pics_[onlocale];
        const int w = static_cast<int>(pic.image->Width()),
                  h = static_cast<int>(pic.image->Height());
        out.push_back(
            {"CARD", static_cast<int>(pic.x) - w / 2, static_cast<int>(pic.y) - h / 2, w, h, 0});
    }
}

nlohmann::json TItineraryScreen::DumpState() {
    nlohmann::json cards = nlohmann::json::array();
    for (const auto& c : cards_)
        cards.push_back({{"accessitem", c.accessitem}, {"picture", c.picture}, {"place", c.place}});
    return {{"cards", cards},
            {"onlocale", onlocale},
            {"place", onlocale < static_cast<int>(cards_.size()) ? cards_[onlocale].place : ""},
            {"background", background_},
            {"outfit", Player && Player->outfit ? Player->outfit->name : ""}};
}
