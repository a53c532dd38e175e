// Blinking eyes on the dialog screen's portraits: the blink strips of each
// place, the table that gives each portrait its strip and timings, and the
// per-tick blink cycle (shared with the mail's faces).
#include "DialogScreen.h"

#include "BlinkCycle.h"

#include "Counter.h"
#include "DebugLog.h"
#include "Game.h"
#include "GameImage.h"
#include "GameObject.h"
#include "ImageBank.h"
#include "Loaders.h"
#include "Sprite.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include <initializer_list>

namespace {

using TBlinkMap = std::map<std::string, std::shared_ptr<TSprite>>;

// Each value selects both a strip list in Strips and a blink map in PickBlink. Any value other
// than Library, Museum or Park falls to the opening set in both switches.
enum class Place { Opening, Library, Museum, Park };

// key names the strip in a place's map; w and h are the frame size given to LoadAnim and written
// into the file name; pass is the first frame length the sprite is set up with.
struct TStrip {
    const char* key;
    int w, h, pass;
};

// The lists are built once and returned by reference. LoadPlace treats the first entry of each
// list as the marker that the place is loaded.
const std::vector<TStrip>& Strips(Place place) {
    static const std::vector<TStrip> library = {
        {"Allen_blink01", 750, 210, 500},      {"Allen_blink02", 750, 210, 500},
        {"Lewis_blink01", 180, 210, 500},      {"Lewis_blink02", 180, 210, 500},
        {"Lewis_blink03", 180, 210, 500},      {"Lewis_book_blink01", 160, 220, 500},
        {"Lewis_book_blink02", 160, 220, 500}, {"Emmy_Allen_Blink01", 280, 230, 500},
        {"Emmy_Allen_Blink02", 280, 230, 500}, {"Emmy_Allen_Blink03", 280, 230, 500},
        {"Emmy_Blink01", 200, 510, 300},       {"Emmy_Blink02", 130, 510, 300},
        {"Emmy_Blink03", 130, 510, 300},       {"Emmy_Blink04", 130, 510, 300},
        {"Miller_blink01", 150, 100, 500},     {"Miller_blink02", 150, 100, 500}};
    static const std::vector<TStrip> museum = {{"Meloy_blink01", 200, 200, 500},
                                               {"Meloy_blink02", 200, 200, 500},
                                               {"Meloy_blink03", 200, 200, 500},
                                               {"Meloy_blink04", 200, 200, 250},
                                               {"Raphael_blink01", 750, 100, 500}};
    static const std::vector<TStrip> park = {{"Debbie_blink01", 150, 170, 300},
                                             {"Justin_blink01", 192, 120, 350}};
    static const std::vector<TStrip> opening = {{"Avatar_Blink01_Opening", 220, 270, 400},
                                                {"Avatar_Blink02_Opening", 220, 270, 400},
                                                {"Lola_blink01", 160, 320, 400}};
    switch (place) {
    case Place::Library:
        return library;
    case Place::Museum:
        return museum;
    case Place::Park:
        return park;
    default:
        return opening;
    }
}

// Pass and wait ranges in ms, as the page's first picture (speaker) and as
// its second (avatar).
struct TTimings {
    int passMin, passMax, waitMin, waitMax;
};
// The range used by most portraits in either slot.
constexpr TTimings kStd{350, 500, 1500, 3000};

// Each row ties a set of portrait names to one strip of one place, with separate timings for when
// the picture is the speaker and when it is the avatar.
struct TBlinkRow {
    std::vector<std::string> names;
    Place place;
    const char* key;
    TTimings speaker, avatar;
};

// Numbers from..to inclusive, left-padded with zeros to width. For example
// Numbered("Raphael_happy", 1, 3, 2) gives Raphael_happy01, Raphael_happy02 and Raphael_happy03. A
// number wider than width is not cut, and from > to gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to, int width) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        std::string n = std::to_string(i);
        while (static_cast<int>(n.size()) < width) n = "0" + n;
        out.push_back(prefix + n);
    }
    return out;
}

const std::vector<TBlinkRow>& BlinkRows() {
    // The table is built on first use only. PickBlink searches it in this order and takes the
    // first row naming a portrait, so a name listed twice would take the earlier row.
    static const std::vector<TBlinkRow> rows = [] {
        std::vector<TBlinkRow> r;
        auto add = [&](std::vector<std::string> names, Place place, const char* key,
                       TTimings speaker, TTimings avatar) {
            r.push_back({std::move(names), place, key, speaker, avatar});
        };
        add({"Debbie_question01", "Debbie_question02", "Debbie_smile01"}, Place::Park,
            "Debbie_blink01", kStd, kStd);
        add({"Justin_Adore01", "Justin_Adore02", "Justin_Happy01", "Justin_Happy02",
             "Justin_Happy03", "Justin_Ponder01", "Justin_Ponder02", "Justin_Ponder03",
             "Justin_Ponder04", "Justin_Sympathy01", "Justin_Sympathy02", "Justin_Sympathy03"},
            Place::Park, "Justin_blink01", kStd, kStd);
        add({"Allen_smile01", "Allen_smile02", "Allen_smile03", "Allen_smile04", "Allen_smile06",
             "Allen_smile07", "Allen_distress01", "Allen_distress04", "Allen_distress05",
             "Allen_distress06", "Allen_listen01"},
            Place::Library, "Allen_blink01", kStd, kStd);
        add({"Allen_distress02", "Allen_distress03"}, Place::Library, "Allen_blink02", kStd, kStd);
        add({"Lewis_book_Mad01", "Lewis_book_Read01", "Lewis_book_Read02", "Lewis_book_Read03",
             "Lewis_book_Read04", "Lewis_book_Read05", "Lewis_book_Sad01", "Lewis_book_Sad02",
             "Lewis_book_Shy01", "Lewis_book_Shy02", "Lewis_book_Smile01", "Lewis_book_Smile02",
             "Lewis_book_Smile03", "Lewis_book_Smile04", "Lewis_book_Smile05",
             "Lewis_book_Concern01", "Lewis_book_What01", "Lewis_book_What02"},
            Place::Library, "Lewis_book_blink01", kStd, kStd);
        // These share the strip of the row above but blink with a shorter pass and longer waits.
        add({"Lewis_book_Sarcastic01", "Lewis_book_Serious01", "Lewis_book_Shock01",
             "Lewis_book_Shock02"},
            Place::Library, "Lewis_book_blink01", {200, 350, 3000, 4500}, {200, 350, 3000, 4500});
        add({"Lewis_book_Shock03"}, Place::Library, "Lewis_book_blink02", kStd, kStd);
        add({"Lewis_hat_Anoy001", "Lewis_hat_Anoy002", "Lewis_Pout04"}, Place::Library,
            "Lewis_blink03", kStd, kStd);
        add({"Lewis_hat_Concern005", "Lewis_hat_Concern007", "Lewis_hat_Sad001", "Lewis_hat_Sad002",
             "Lewis_Shy03", "Lewis_Pout03", "Lewis_Pout05"},
            Place::Library, "Lewis_blink02", kStd, kStd);
        add({"Lewis_Pout01",         "Lewis_Pout02",         "Lewis_Shy01",
             "Lewis_Shy02",          "Lewis_hat_Concern001", "Lewis_hat_Concern002",
             "Lewis_hat_Concern003", "Lewis_hat_Concern004", "Lewis_hat_Concern006",
             "Lewis_hat_Concern008", "Lewis_hat_Smile002",   "Lewis_hat_Smile003",
             "Lewis_hat_Smile004",   "Lewis_hat_Smile005",   "Lewis_hat_Smile006",
             "Lewis_hat_Smile007",   "Lewis_hat_Smile008",   "Lewis_Smile01",
             "Lewis_Smile02",        "Lewis_Smile03",        "Lewis_Smile04",
             "Lewis_Smile05",        "Lewis_Smile07",        "Lewis_Smile09",
             "Lewis_Smile10"},
            Place::Library, "Lewis_blink01", kStd, kStd);
        add({"Emmy_Ponder01", "Emmy_Quiet01", "Emmy_Smile01", "Emmy_worried"}, Place::Library,
            "Emmy_Blink01", kStd, kStd);
        add({"MrMiller_concern01", "MrMiller_smile05"}, Place::Library, "Miller_blink02", kStd,
            kStd);
        add({"MrMiller01", "MrMiller_smile01", "MrMiller_smile02", "MrMiller_smile03",
             "MrMiller_smile04", "MrMiller_smile06"},
            Place::Library, "Miller_blink01", kStd, kStd);
        // Here the speaker's wait can reach 5000 ms while the avatar's stops at 3000.
        add({"avatar_opening1", "avatar_opening3"}, Place::Opening, "Avatar_Blink01_Opening",
            {350, 400, 1500, 5000}, {350, 400, 1500, 3000});
        add({"avatar_opening2"}, Place::Opening, "Avatar_Blink02_Opening", {350, 400, 1500, 3000},
            {350, 400, 1500, 3000});
        add({"Lola_concern01", "Lola_concern02", "Lola_concern03", "Lola_happy01", "Lola_happy02",
             "Lola_happy03", "Lola_happy04"},
            Place::Opening, "Lola_blink01", {350, 500, 1500, 5000}, {350, 500, 1500, 5000});
        add({"Melody_Happy02", "Melody_Happy03"}, Place::Museum, "Meloy_blink01", kStd, kStd);
        add({"Melody_Looking03", "Melody_Looking04", "Melody_Looking05"}, Place::Museum,
            "Meloy_blink03", kStd, kStd);
        add({"Melody_Calm01", "Melody_Happy01", "Melody_Looking01", "Melody_Looking02",
             "Melody_Looking06", "Melody_Looking07", "Melody_Looking08"},
            Place::Museum, "Meloy_blink02", kStd, kStd);
        // Rows with the same key keep their own timings, since timings are chosen per row and not
        // per strip.
        add({"Melody_Looking09", "Melody_Looking10", "Melody_Looking11", "Melody_Mad01",
             "Melody_Mad02"},
            Place::Museum, "Meloy_blink02", {350, 450, 800, 2000}, {350, 500, 800, 2000});
        add({"Melody_Mad03", "Melody_Sympathy01", "Melody_Sympathy02", "Melody_Sympathy03"},
            Place::Museum, "Meloy_blink02", {200, 350, 1100, 2000}, {200, 350, 1100, 2000});
        add({"Melody_Mad04"}, Place::Museum, "Meloy_blink04", {190, 300, 1100, 2000},
            {190, 300, 1100, 2000});
        // The four series join into one list of 24 names (4 + 9 + 4 + 7) that share one strip and
        // the standard timings.
        std::vector<std::string> raphael = Numbered("Raphael_2M_Concern", 1, 4, 2);
        for (auto& n : Numbered("Raphael_concern", 1, 9, 2)) raphael.push_back(n);
        for (auto& n : Numbered("Raphael_eyeroll", 1, 4, 2)) raphael.push_back(n);
        for (auto& n : Numbered("Raphael_happy", 1, 7, 2)) raphael.push_back(n);
        add(raphael, Place::Museum, "Raphael_blink01", kStd, kStd);
        // Same strip as the row above, but with waits narrowed to 2500–3000 ms.
        add(Numbered("Raphael_2M_Smile", 1, 4, 2), Place::Museum, "Raphael_blink01",
            {350, 500, 2500, 3000}, {350, 500, 2500, 3000});
        return r;
    }();
    return rows;
}

// The two-character pictures: own slot's key (none: nullptr), the other
// slot's key and its wait range.
struct TPairRow {
    // number selects the picture "Emmy_Allen" plus the number padded to two digits. own is the
    // strip for the picture's own slot; other is the strip for the second figure in the other
    // slot.
    int number;
    const char* own;
    const char* other;
    int waitMin, waitMax;
};

// Matches exactly after padding: row 5 matches "Emmy_Allen05" and row 10 matches "Emmy_Allen10".
// The pointer is into a static table, so it stays valid; nullptr means the name is no pair.
const TPairRow* PairRow(const std::string& name) {
    static const TPairRow rows[] = {{1, "Emmy_Blink03", "Emmy_Allen_Blink01", 2000, 5000},
                                    {2, "Emmy_Blink03", "Emmy_Allen_Blink01", 2000, 5000},
                                    {8, "Emmy_Blink03", "Emmy_Allen_Blink01", 2000, 5000},
                                    {10, "Emmy_Blink03", "Emmy_Allen_Blink01", 2000, 5000},
                                    {5, "Emmy_Blink03", "Emmy_Allen_Blink02", 2000, 5000},
                                    {3, "Emmy_Blink04", "Emmy_Allen_Blink01", 1500, 3000},
                                    {4, "Emmy_Blink04", "Emmy_Allen_Blink01", 1500, 3000},
                                    {6, "Emmy_Blink02", "Emmy_Allen_Blink02", 1500, 3000},
                                    {7, nullptr, "Emmy_Allen_Blink03", 1500, 3000},
                                    {9, nullptr, "Emmy_Allen_Blink01", 1500, 3000}};
    for (const auto& row : rows) {
        std::string n = std::to_string(row.number);
        if (n.size() < 2) n = "0" + n;
        if (name == "Emmy_Allen" + n) return &row;
    }
    return nullptr;
}

// The map is made on demand. The place counts as loaded when its first key is present, so a place
// whose first strip was missing on disk is tried again in full on the next call.
void LoadPlace(std::shared_ptr<TBlinkMap>& map, Place place) {
    const auto& strips = Strips(place);
    if (!map) map = std::make_shared<TBlinkMap>();
    if (map->count(strips.front().key)) return;
    for (const auto& s : strips) {
        // For example the strip {"Debbie_blink01", 150, 170, 300} is read from
        // "Debbie_blink01_150x170x3.png".
        const std::string picture =
            std::string(s.key) + "_" + std::to_string(s.w) + "x" + std::to_string(s.h) + "x3";
        const std::string path = Game->ImagePath + picture + ".png";
        // A strip missing from an added content folder leaves that portrait
        // without a blink.
        if (!ResourceExists(path)) {
            DialogLog.Write("No blink strip '" + path + "'.");
            continue;
        }
        auto sprite = TSprite::Create(nullptr, 0, 0);
        sprite->image = std::make_shared<TGameImage>();
        // Each strip is cut into three frames of w by h and first set up with its own pass length.
        sprite->image->LoadAnim(path, s.w, s.h, 0, 3, -1, 0);
        sprite->SetupAnim(3, s.pass, 0, 0, 0, 0, 0);
        // Strips start idle; RunBlinkCycle turns one on when its wait timer runs out.
        sprite->active = 0;
        (*map)[s.key] = sprite;
    }
}

} // namespace

// Each loader fills only its own place's map. PickBlink finds no sprite for a place this screen
// has not loaded.
void TDialogScreen::LoadOpeningBlinkAnims() {
    LoadPlace(OpeningBlinks, Place::Opening);
}
void TDialogScreen::LoadLibraryBlinkAnims() {
    LoadPlace(LibraryBlinks, Place::Library);
}
void TDialogScreen::LoadMuseumBlinkAnims() {
    LoadPlace(MuseumBlinks, Place::Museum);
}
void TDialogScreen::LoadParkBlinkAnims() {
    LoadPlace(ParkBlinks, Place::Park);
}

// Clears both blink names and detaches the picture's sprite, then tries the two-figure pictures
// before the single-portrait rows. It sets the slot's timings and blink name even when the strip
// is not loaded. The result is the sprite attached to picture, or null.
std::shared_ptr<TSprite> TDialogScreen::PickBlink(const std::string& name, TGameObject& picture,
                                                  uint8_t isavatar) {
    DialogLog.Write("Entering TDialogScreen.PickBlink()");
    speakerblinkname.clear();
    avatarblinkname.clear();
    picture.AttachedSprite = nullptr;
    auto mapOf = [&](Place place) -> std::shared_ptr<TBlinkMap> {
        switch (place) {
        case Place::Library:
            return LibraryBlinks;
        case Place::Museum:
            return MuseumBlinks;
        case Place::Park:
            return ParkBlinks;
        default:
            return OpeningBlinks;
        }
    };
    auto sprite = [&](Place place, const char* key) -> std::shared_ptr<TSprite> {
        // A place whose strips this screen has not loaded gives no blink.
        auto map = mapOf(place);
        if (!map || !key) return nullptr;
        auto it = map->find(key);
        return it == map->end() ? nullptr : it->second;
    };
    auto setTimings = [&](bool asAvatar, const TTimings& t) {
        auto& minPass = asAvatar ? avatarblinkminframelength : speakerblinkminframelength;
        auto& maxPass = asAvatar ? avatarblinkmaxframelength : speakerblinkmaxframelength;
        auto& minWait = asAvatar ? avatarblinkminwait : speakerblinkminwait;
        auto& maxWait = asAvatar ? avatarblinkmaxwait : speakerblinkmaxwait;
        minPass = t.passMin;
        maxPass = t.passMax;
        minWait = t.waitMin;
        maxWait = t.waitMax;
    };

    // A pair picture fills both slots. The given picture gets its own strip with standard timings,
    // and a new object on the same image becomes the other slot's picture with the other strip.
    if (const TPairRow* pair = PairRow(name)) {
        picture.AttachedSprite = sprite(Place::Library, pair->own);
        setTimings(isavatar == 1, kStd);
        (isavatar == 1 ? avatarblinkname : speakerblinkname) = pair->own ? pair->own : "";
        if (pair->own && !picture.AttachedSprite)
            DialogLog.Write("The Character.AttachedSprite = Null. Foo.");
        // The second figure blinks on its own copy of the picture in the
        // other slot.
        auto other = TGameObject::Create(ImageBank.FindTImage(name), 0, 0);
        other->AttachedSprite = sprite(Place::Library, pair->other);
        if (other->AttachedSprite) other->AttachedSprite->active = 0;
        // isavatar 1 puts the second figure in the speaker slot; any other value puts it in the
        // avatar slot.
        const bool otherIsAvatar = isavatar != 1;
        // Pass stays at 350–500 ms and the wait comes from the pair row, so the two slots get
        // separate timings.
        setTimings(otherIsAvatar, {350, 500, pair->waitMin, pair->waitMax});
        (otherIsAvatar ? avatarblinkname : speakerblinkname) = pair->other;
        (otherIsAvatar ? avatarblinktimer : speakerblinktimer) = TCounter::Create(pair->waitMin, 1);
        (otherIsAvatar ? avatar : speaker) = other;
        DialogLog.Write("Blink Picked for " + name + " !");
        return picture.AttachedSprite;
    }

    for (const auto& row : BlinkRows()) {
        bool hit = false;
        for (const auto& n : row.names) hit = hit || n == name;
        if (!hit) continue;
        picture.AttachedSprite = sprite(row.place, row.key);
        // Only isavatar == 1 counts as the avatar; every other value takes the speaker timings.
        setTimings(isavatar == 1, isavatar == 1 ? row.avatar : row.speaker);
        (isavatar == 1 ? avatarblinkname : speakerblinkname) = row.key;
        if (std::string(row.key) == "Lola_blink01")
            DialogLog.Write("Blink Picked! onside = " + std::to_string(isavatar));
        else
            DialogLog.Write("Blink Picked for " + name + " !");
        return picture.AttachedSprite;
    }
    // A portrait named in neither table gets no sprite, and both blink names stay empty.
    DialogLog.Write("No blink picked. Exiting TDialogScreen.PickBlink()");
    return nullptr;
}

namespace {

// Where a sprite's downward animation stops when it does not loop.
constexpr float kBlinkPassEnd = 0.01f;

} // namespace

// Alternates two phases for one picture. While waiting, the timer is managed only while active;
// when it runs out, the strip is switched on from its full length. While blinking, the strip is
// stepped each tick until one pass is over. Then it is switched off, set up again with a pass
// drawn from minPass..maxPass, and given a new one-shot timer from minWait..maxWait. With kStd
// that is a 350–500 ms pass and then a 1500–3000 ms wait. Without a timer, or with an inactive
// one, no new blink starts, but a running one still finishes.
void RunBlinkCycle(TSprite* picture, std::shared_ptr<TCounter>& timer, int frames, int32_t minPass,
                   int32_t maxPass, int32_t minWait, int32_t maxWait) {
    if (!picture || !picture->AttachedSprite) return;
    auto& blink = *picture->AttachedSprite;
    if (timer && timer->Active && timer->Manage()) {
        ReseedFromClock();
        // The timer is switched off here, so the next wait comes only from the timer made when the
        // pass ends.
        timer->Active = 0;
        blink.active = 1;
        // The strip counts down from its length: a pass starts there.
        blink.AnimCounter = static_cast<float>(blink.AnimLength);
    }
    if (blink.active == 1) {
        const float before = blink.AnimCounter;
        blink.ManageAnim();
        // A blink strip counts down: one pass is over when it wraps round to
        // its start (a looping strip) or stops at its end.
        if (blink.AnimCounter > before || blink.AnimCounter <= kBlinkPassEnd) {
            ReseedFromClock();
            blink.active = 0;
            blink.SetupAnim(BlinkAnimFrames(frames), platform::Rand(minPass, maxPass), 0, 0, 0, 0,
                            0);
            timer = TCounter::Create(platform::Rand(minWait, maxWait), 1);
        }
    }
}

// The speaker, avatar and phone avatar each keep their own timer and ranges; all three run
// three-frame strips.
void TDialogScreen::ManageSpeakerBlinkCycle() {
    RunBlinkCycle(speaker.get(), speakerblinktimer, 3, speakerblinkminframelength,
                  speakerblinkmaxframelength, speakerblinkminwait, speakerblinkmaxwait);
}

void TDialogScreen::ManageAvatarBlinkCycle() {
    RunBlinkCycle(avatar.get(), avatarblinktimer, 3, avatarblinkminframelength,
                  avatarblinkmaxframelength, avatarblinkminwait, avatarblinkmaxwait);
}

void TDialogScreen::ManagePhoneAvatarBlinkCycle() {
    RunBlinkCycle(phoneavatar.get(), phoneavatarblinktimer, 3, phoneavatarblinkminframelength,
                  phoneavatarblinkmaxframelength, phoneavatarblinkminwait, phoneavatarblinkmaxwait);
}
