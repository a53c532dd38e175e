/*
 * Builds wardrobe dresses, adjusts their bonuses, draws their loaded picture, unlinks them from
 * their wardrobe, and rewraps description text into 15-column lines broken at "&". A dress keeps
 * only a weak link to its wardrobe, which the wardrobe sets when it adds the dress.
 */
#include "Dress.h"

#include "DressList.h"
#include "Sprite.h"

std::shared_ptr<TDress> TDress::Create(const std::string& name, const std::string& avatarname,
                                       const std::string& inventoryname,
                                       const std::string& description) {
    auto dress = std::make_shared<TDress>();
    dress->name = name;
    dress->avatarname = avatarname;
    dress->inventoryname = inventoryname;
    dress->description = description;
    return dress;
}

int TDress::AddEnduranceEffect(int32_t n) {
    endurancebonus += n;
    return 0;
}

int TDress::AddHealthEffect(int32_t n) {
    healthbonus += n;
    return 0;
}

int TDress::AddInspirationEffect(int32_t n) {
    inspirationbonus += n;
    return 0;
}

int TDress::AddRenownEffect(int32_t n) {
    renownbonus += n;
    return 0;
}

int TDress::AddSocialEffect(int32_t n) {
    socialbonus = n;
    return 0;
}

int TDress::AddStressEffect(int32_t n) {
    stressbonus = n;
    return 0;
}

int TDress::CanWearOutdoors(uint8_t flag) {
    canwearoutside = flag;
    return 0;
}

int TDress::Draw() {
    if (graphic) graphic->Draw();
    return 0;
}

int TDress::Kill() {
    // Clearing the link after removal means a second Kill finds no wardrobe and does nothing.
    if (auto list = DressList.lock()) list->Remove(this);
    DressList.reset();
    return 0;
}

std::string TDress::ProcessDescription(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 4);
    // Where the current line starts in out, and its last blank (npos: none).
    std::size_t lineStart = 0;
    std::size_t lastBlank = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        out.push_back(c);
        if (c == '&') {
            lineStart = out.size();
            lastBlank = std::string::npos;
            continue;
        }
        if (c == ' ') lastBlank = out.size() - 1;
        const std::size_t length = out.size() - lineStart;
        // A break is considered only at line lengths 15, 30, 45 and so on.
        if (length < 15 || length % 15 != 0) continue;
        if (i + 1 >= text.size() || text[i + 1] == ' ' || lastBlank == std::string::npos) continue;
        // E.g. "abcd efghijklmno": at the 15th character the next one is 'o' and the last blank is
        // at 4, so out becomes "abcd&efghijklmn" and the new line already holds 10 characters.
        out[lastBlank] = '&';
        lineStart = lastBlank + 1;
        lastBlank = std::string::npos;
    }
    return out;
}

const TDress& TDress::NoDress() {
    // Built once on first use and shared by every caller.
    static const TDress none;
    return none;
}
