/*
 * Runs the calculator keypad a mortgage payment is typed on. Create lays twelve buttons out in a
 * 4×3 grid and records a label for each, in the same order. Each Manage call lets the menu read
 * input. When a key press is reported, its name is upper-cased and passed to KeyPadInput, which
 * edits the typed amount and caps it by the player's money and then by her mortgage. Draw pairs
 * labels_[i] with menu_->Buttons[i], so the two must stay in the same order.
 */
#include "KeyPadDialog.h"

#include "BitmapFont.h"
#include "Button.h"
#include "ButtonShift.h"
#include "ClickTarget.h"
#include "Fonts.h"
#include "Game.h"
#include "GameImage.h"
#include "IniFile.h"
#include "Loaders.h"
#include "Menu.h"
#include "platform/Display.h"

#include "Player.h"

#include <algorithm>

namespace {

// Reads a typed amount; one too long for 64 bits counts as the largest.
int64_t Amount(const std::string& s) {
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // Checked before multiplying so v*10+d cannot overflow: any longer run of digits returns
        // INT64_MAX, which then loses to any cap.
        if (v > (INT64_MAX - (c - '0')) / 10) return INT64_MAX;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

std::string KeyPadInput(const std::string& input, const std::string& key, int32_t money,
                        int32_t mortgage) {
    // An empty input is treated as "0", so Backspace always has a character to remove.
    std::string out = input.empty() ? "0" : input;
    const std::string prefix = "BUTTON_";
    // Only BUTTON_1 to BUTTON_9 append here; zero is handled below so that no "00" builds up.
    if (key.size() == prefix.size() + 1 && key.rfind(prefix, 0) == 0 && key.back() >= '1' &&
        key.back() <= '9') {
        out += key.back();
    } else if (key == "BUTTON_BACKSPACE") {
        out.pop_back();
        if (out.empty()) out = "0";
    } else if (key == "BUTTON_DEL") {
        out = "0";
    } else if (key == "BUTTON_0") {
        if (out != "0") out += '0';
    }
    // Capped first by money and then by mortgage, each floored at 0: with money 300 and mortgage
    // 200, typing "250" passes the first cap but becomes "200". A negative balance gives "0".
    if (Amount(out) > std::max(0, money)) out = std::to_string(std::max(0, money));
    if (Amount(out) > std::max(0, mortgage)) out = std::to_string(std::max(0, mortgage));
    return out;
}

std::shared_ptr<TKeyPadDialog> TKeyPadDialog::Create() {
    auto k = std::make_shared<TKeyPadDialog>();
    k->image_ = LoadGameImageOrStop(Game->ImagePath + "calculator01.png", 0, 0);
    k->menu_ = TMenu::Create("", "buttonclick", 0, 0, 0);
    const char* rows[4][3] = {
        {"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"Del", "0", "Backspace"}};
    const float ys[4] = {258, 302, 346, 390};
    const float xs[3] = {333, 378, 423};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The names become "BUTTON_7", "BUTTON_DEL" and so on once upper-cased in Manage,
            // which are the keys KeyPadInput expects.
            const std::string name = std::string("button_") + rows[r][c];
            const std::string label = rows[r][c];
            // labels_ is filled in the same order the buttons are added, which is what lets Draw
            // match them by index.
            k->labels_.push_back(label == "Backspace" ? "<" : label);
            // The keys are placed by their centres.
            auto b = k->menu_->AddNew(name, name, name, 0, 0, 1);
            b->SetPosition(xs[c] - static_cast<float>(b->w) / 2,
                           ys[r] - static_cast<float>(b->h) / 2);
        }
    }
    k->buttonshift_ = TButtonShift::Create(1, 1);
    k->userinput = "0";
    return k;
}

int TKeyPadDialog::Manage() {
    if (!menu_) return 0;
    menu_->Manage();
    if (!buttonshift_ || buttonshift_->Manage(*menu_, 1) == 0) return 0;
    // The button name is upper-cased so that "button_Backspace" matches "BUTTON_BACKSPACE".
    userinput = KeyPadInput(userinput, IniUpperCase(buttonshift_->name), Player ? Player->money : 0,
                            Player ? Player->mortgage : 0);
    return 1;
}

void TKeyPadDialog::Draw() {
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
    if (image_) image_->Draw(x, y);
    if (menu_) menu_->Draw(0, 0);
    if (menu_ && FontMenu14) {
        platform::SetColor(250, 244, 232);
        // Each label is centred in its button using the font's measured width and height.
        for (size_t i = 0; i < labels_.size() && i < menu_->Buttons.size(); ++i) {
            const auto& b = *menu_->Buttons[i];
            const double w = FontMenu14->StringWidth(labels_[i]);
            const double h = FontMenu14->StringHeight(labels_[i]);
            FontMenu14->Draw(labels_[i], b.x + (b.w - w) / 2, b.y + (b.h - h) / 2, 0, 0, 1, 1, 0);
        }
    }
    if (FontMenu24) {
        platform::SetColor(0, 0, 0);
        FontMenu24->Draw(userinput, x + 30, y + 60, 0, 0, 1, 1, 0);
        platform::SetColor(255, 255, 255);
    }
}

void TKeyPadDialog::Kill() {
    buttonshift_.reset();
    userinput.clear();
    if (menu_) menu_->Kill();
    menu_.reset();
}

bool TKeyPadDialog::OnKey(float px, float py) const {
    if (!menu_) return false;
    for (const auto& b : menu_->Buttons) {
        // The test is half-open, so a point on a button's right or bottom edge does not count.
        if (px >= b->x && px < b->x + static_cast<float>(b->w) && py >= b->y &&
            py < b->y + static_cast<float>(b->h))
            return true;
    }
    return false;
}

void TKeyPadDialog::ClickTargets(std::vector<TClickTarget>& out) const {
    if (menu_) AddMenuTargets(*menu_, out);
}
