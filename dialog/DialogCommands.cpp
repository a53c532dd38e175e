// The page command language of the dialog screen: display tokens, commands
// that change the player, the screen and the music, sales and random
// follow-up pages.
#include "DialogScreen.h"

#include "Counter.h"
#include "DebugLog.h"
#include "Game.h"
#include "GameImage.h"
#include "GameMusic.h"
#include "GameObject.h"
#include "ImageBank.h"
#include "LoadingScreen.h"
#include "Loaders.h"
#include "Sprite.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include "GameTime.h"
#include "Player.h"
#include "Market.h"
#include "PlayerChanges.h"
#include "SaleItemList.h"

#include <algorithm>
#include <cctype>

namespace {

// Each byte goes through unsigned char before toupper, because passing a negative char value to
// toupper is undefined; the copy is changed in place and returned.
std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Groups digits by threes from the right: for 1234567 the string has 7 digits, so commas go before
// index 1 (6 left) and index 4 (3 left), giving "1,234,567". The sign is put back after grouping,
// so -1500 becomes "-1,500".
std::string WithThousands(int64_t v) {
    const bool negative = v < 0;
    std::string digits = std::to_string(negative ? -v : v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

} // namespace

// The length of one fixed logic step in milliseconds, used to turn a fade length into a per-tick
// rate; with no Game or a non-positive step it falls back to 5 ms.
float DialogTickMs() {
    return Game && Game->FixedRateLogic.MS > 0 ? Game->FixedRateLogic.MS : 5.0f;
}

// Returns an empty line unchanged. Otherwise ScanPageText walks the tokens of the line: a display
// token is replaced by its text from DisplayValue, and any other token is run for its effect
// through AdvancedCommands and returns nullopt, so ScanPageText decides what stands in its place.
// The second callback only logs when a line carries more commands than the scanner takes.
std::string TDialogScreen::CheckForCommands(const std::string& line) {
    if (line.empty()) return line;
    // Text put in for a token (her name, her money) is never scanned again,
    // so a name with "&" in it stays text.
    return ScanPageText(
        line,
        [this](const TPageCommand& token) -> std::optional<std::string> {
            if (token.Display()) return DisplayValue(token);
            AdvancedCommands(token);
            return std::nullopt;
        },
        [](size_t pos) {
            DialogLog.Write("command maximum for line " + std::to_string(pos) + "exceeded.");
        });
}

std::string TDialogScreen::DisplayValue(const TPageCommand& token) {
    switch (token.kind) {
    case TPageCommandKind::Days:
        // Only exactly one day takes the singular: day 1 gives "1 day", day 0 or 2 gives "0 days"
        // or "2 days".
        return std::to_string(GameTime->day) + (GameTime->day == 1 ? " day" : " days");
    case TPageCommandKind::PlayerName:
        return Player->avatarname;
    case TPageCommandKind::PlayerFunds:
        return std::to_string(Player->money);
    case TPageCommandKind::Mortgage:
        // The amount still owed, mortgage minus money, is computed in int64_t before grouping:
        // mortgage 250000 and money 1234 show "$248,766". It turns negative once her money exceeds
        // the mortgage.
        return "$" + WithThousands(int64_t(Player->mortgage) - Player->money);
    case TPageCommandKind::KeyPad:
        // The keypad token prints nothing; it starts keypad input with "0" as the entry.
        keypadisrunning = 1;
        keypadinput = "0";
        return "";
    case TPageCommandKind::ComicName:
        return FindComicBooksName();
    case TPageCommandKind::Commissions:
        // Only a screen with the commission display takes this token; it switches on the third
        // selection (index 2) both as active and as set by a random choice.
        if (HasCommissionDisplay()) {
            commissiondisplaycheck = 1;
            SelActive[2] = 1;
            randifActive_[2] = 1;
        } else {
            DialogLog.Write("&COMMISSIONS& needs the phone's task list; ignored here.");
        }
        return "";
    default:
        return "";
    }
}

// Keeps the two-string form for its callers; only the written form is parsed, and the upper-case
// form is ignored.
void TDialogScreen::AdvancedCommands(const std::string& /*upper*/, const std::string& written) {
    AdvancedCommands(ReadPageCommand(written));
}

void TDialogScreen::AdvancedCommands(const TPageCommand& c) {
    using K = TPageCommandKind;
    // The command words are tried in groups; a statistic, the music and
    // sound commands and the turns of a call fall past the third group,
    // which logs every token it does not take, and are run all the same.
    if (c.kind == K::Unknown || c.kind == K::Stat || c.LateGroup())
        DialogLog.Write(c.upper + " is an unidentified keyword.");
    switch (c.kind) {
    case K::Back:
        // An index of 0 means BACK named no usable selection, so goback is left as it was and the
        // raw argument is logged.
        if (c.index != 0)
            goback = static_cast<int16_t>(c.index);
        else
            DialogLog.Write("Erroneous BACK Declaration of SELECTION ID " + c.argument);
        break;
    case K::Sell:
        Sell(c);
        break;
    case K::White:
        // A missing, unreadable or non-positive length takes the default.
        fadeduration = c.amount > 0 ? c.amount : FadeLengthDefault;
        dofadetowhite = 1;
        bgr = bgg = bgb = 255;
        // The fade moves this much per tick: a 5 ms tick over a 1000 ms fade gives whitein 0.005,
        // while whiteout and faderate take -0.005.
        whitein = DialogTickMs() / static_cast<float>(fadeduration);
        whiteout = faderate = -whitein;
        break;
    case K::Black: {
        ActivateFadeToBlackMode();
        // The page after the fade is the link in the third field of the first selection. With no
        // page file or an empty link, futurepage becomes null.
        const std::string link = df ? df->Selection(0)[2] : "";
        DialogLog.Write("Loading the futurepage dif file, using Data/dif files/" + link +
                        " as an argument");
        futurepage = link.empty() ? nullptr : TDIF_File::LoadDifFile(link);
        if (!futurepage) DialogLog.Write("The page after the black fade is missing.");
        break;
    }
    case K::Avatar:
        if (c.index != 0) SetPhoneAvatar(c.index);
        break;
    case K::Money:
        // Every amount changes her money, but only zero or a gain is written to the journal under
        // CASHCODE and marks playergainedmoney; a loss leaves the journal alone.
        AddMoney(*Player, c.amount);
        if (c.amount >= 0) {
            Player->journal->AddAccount(CASHCODE, c.amount);
            playergainedmoney = 1;
        }
        break;
    case K::RandIf:
        RandIf(c);
        break;
    case K::Stat:
        ApplyPageStatCommand(*Player, c.index, c.amount);
        break;
    case K::AddItem:
        AddItem(c.name, c.amount);
        break;
    case K::SubItem:
        SubItem(c.name, c.all, c.amount);
        break;
    case K::ChangeBg: {
        const std::string file = c.name + ".jpg";
        // An empty name or a missing file keeps the current Image and backgroundname.
        if (!c.name.empty() && ResourceExists(Game->ImagePath + file)) {
            // Backgrounds are placed by their top-left corner, like the one the
            // place's screen loads.
            Image = TGameImage::Create(Game->ImagePath + file, 0, 0);
            backgroundname = file;
        } else {
            DialogLog.Write("&CHANGEBG: no background '" + file + "'; the background stays.");
        }
        break;
    }
    case K::CrossFade: {
        // The rate is stored even when the next page fails to load. The cross-fade flags are only
        // raised once a page is loaded, and its fade picture is its support graphic plus ".jpg".
        crossfaderate = static_cast<float>(c.amount);
        const std::string link = df ? df->Selection(0)[2] : "";
        futurepage = link.empty() ? nullptr : TDIF_File::LoadDifFile(link);
        if (!futurepage) {
            DialogLog.Write("... and futurepage didn't load anything.");
        } else {
            docrossfade = iscrossfade = 1;
            futurepage->crossfadeaddy = futurepage->supportgraphic_addy + ".jpg";
        }
        break;
    }
    case K::Anywhere:
        clickanywheretoprogress = 1;
        break;
    case K::SpendTurns:
        // Replaces any turn count set earlier on the page rather than adding to it.
        turnspassed = c.amount;
        break;
    case K::PlayMusic:
        // Acts only while music is off. The volume is restored to its full original level only
        // when the current volume is 0 and an original level exists.
        if (Game->Music == 0) {
            Game->MusicOn();
            if (Game->MusicVolume == 0 && OrigMusicVolume != 0) PrepMusicVolume("");
        }
        break;
    case K::FadeMusic:
        if (Game->MusicVolume > 0) {
            dofademusic = 1;
            FadeMusicVolume = Game->MusicVolume;
            fadehelper = 0;
        }
        break;
    // Records the song to fade into and restarts the fade from phase 0, going from the current
    // volume back to the original level.
    case K::FadeMusicTo:
        fadeintosong = c.name;
        FadeMusicVolume = Game->MusicVolume;
        NewMusicVolume = OrigMusicVolume;
        dofadeintosong = 1;
        fadephase = 0;
        fadehelper = 0;
        break;
    case K::StopMusic:
        // The volume is dropped to 0 before music is switched off.
        Game->MusicSetVolume(0, 1);
        Game->MusicOff();
        break;
    case K::LoadMusic:
        PrepMusic(c.name);
        if (Game->MusicVolume == 0 && OrigMusicVolume != 0) PrepMusicVolume("");
        if (OrigMusicVolume != 0) Game->MusicOn();
        // A newly loaded track cancels any fade-out still running from an earlier FADEMUSIC.
        dofademusic = 0;
        break;
    case K::PlaySound:
        // The speech channel is set to the sound volume, and the name is queued in doplaysound
        // rather than played here.
        Game->SpeechSetVolume(Game->SoundVolume, 1);
        doplaysound = c.name;
        break;
    case K::MusicVolume:
        // With an original volume of 0, volume changes are ignored.
        if (OrigMusicVolume != 0) PrepMusicVolume(c.argument);
        break;
    case K::SoundVolume:
        Game->SoundSetVolume(c.amount, 1);
        break;
    default:
        break;
    }
}

// Only an item already in the inventory is raised, and its count is kept within its maximum. The
// personal lambda returns the existing personal task of that name or adds it, and logs when
// neither gives a task. After the count change, the item name selects which task follows.
void TDialogScreen::AddItem(const std::string& name, int32_t n) {
    auto item = Player->Item(name);
    if (!item) {
        DialogLog.Write("TDialogScreen.AdvancedCommands();&ADDITEM&: " + name +
                        "was not found in the player's inventory.");
        return;
    }
    ChangeItemCount(*item, n, Bounds::AtMostMax);
    auto personal = [](const std::string& taskName) -> std::shared_ptr<TTask> {
        auto& tasks = *Player->personaltasks;
        auto it = tasks.find(taskName);
        if (it != tasks.end() && it->second) return it->second;
        auto added = Player->AddPersonalTask(taskName, 0, 0);
        if (!added) DialogLog.Write("No personal task '" + taskName + "' is defined.");
        return added;
    };
    if (name == "Unlock Book") {
        if (auto t = personal("Justin's Request")) t->Activate(3);
        // The book project the request replaces is named "Writing"
        // here, a task no library defines ("Writing a Book" may be
        // meant): only a task of that exact name is closed.
        auto& tasks = *Player->personaltasks;
        auto writing = tasks.find("Writing");
        if (writing != tasks.end() && writing->second) {
            writing->second->active = writing->second->selectable = 0;
        } else {
            DialogLog.Write("&ADDITEM Unlock Book&: no personal task 'Writing' to close.");
        }
    } else if (CheckIfKeyToMasterpieceTask(name)) {
        if (auto t = personal("Paint My Masterpiece!")) t->active = t->selectable = 1;
        if (auto t = personal("Paint My Masterpiece?")) t->active = t->selectable = 0;
        item->count = 0;
    } else {
        // Any other item is tried as one of the comic books; LoadComicPersonalTask ignores names
        // it does not list.
        LoadComicPersonalTask(name);
    }
}

// With all set, the whole count is journaled for a sellable item and the count is set to 0.
// Otherwise a sellable item is journaled with n as given, before the count check. The count is
// lowered but clamped at zero: a count of 3 less 5 logs the overdraw and leaves 0.
void TDialogScreen::SubItem(const std::string& name, bool all, int32_t n) {
    auto item = Player->Item(name);
    if (all) {
        if (!item) {
            DialogLog.Write("TDialogScreen.AdvancedCommands();&SUBITEM&: " + name +
                            "not in player's inventory.");
        } else {
            if (CheckIfSellableItem(name)) Player->journal->AddAccount(name, item->count);
            item->count = 0;
        }
    } else if (!item) {
        DialogLog.Write("AdvancedCommands(); " + name + " was not found in Player's inventory.");
    } else {
        if (CheckIfSellableItem(name)) {
            DialogLog.Write("Updating the journal...");
            Player->journal->AddAccount(name, n);
        }
        if (int64_t(item->count) - n < 0)
            DialogLog.Write(" Amount removed exceeded Player's inventory.");
        // n is widened before negating, so the change is computed in 64 bits.
        ChangeItemCount(*item, -int64_t(n), Bounds::AtLeastZero);
    }
}

// Matches the exact names only. A match also sets playergavesellables, so each call with a
// sellable name marks that she handed sellables over.
uint8_t TDialogScreen::CheckIfSellableItem(const std::string& item) {
    static const char* const sellable[] = {"Comic Prints - A", "Token - Crafts", "Token - A Grade",
                                           "Token - B Grade", "Token - C Grade"};
    for (const char* s : sellable) {
        if (item == s) {
            playergavesellables = 1;
            return 1;
        }
    }
    return 0;
}

uint8_t TDialogScreen::CheckIfKeyToMasterpieceTask(const std::string& item) {
    return item == "Unlock Masterpiece" ? 1 : 0;
}

uint8_t TDialogScreen::CheckIfKeyToAGradePaintingTask(const std::string& item) {
    return item == "Unlock A grade " ? 1 : 0;
}

// Each comic item leads to the second issue of its series. That task is taken from her personal
// tasks or added, then activated, and the "Make My Own Comic Book" task is closed and removed. It
// returns 1 for any listed comic, even when no task could be found.
uint8_t TDialogScreen::LoadComicPersonalTask(const std::string& item) {
    static const std::pair<const char*, const char*> comics[] = {
        {"Comic - TYPE A", "A Rose Named Daisy #2 of 6"},
        {"Comic - TYPE B", "Wickershams #2 of 6"},
        {"Comic - TYPE C", "Call Me Ninja #2 of 6"},
        {"Comic - TYPE D", "Yours Sincerely #2 of 6"}};
    for (const auto& [comic, task] : comics) {
        if (item != comic) continue;
        auto& tasks = *Player->personaltasks;
        std::shared_ptr<TTask> next;
        if (auto it = tasks.find(task); it != tasks.end()) next = it->second;
        if (!next) next = Player->AddPersonalTask(task, 0, 0);
        if (next)
            next->Activate(3);
        else
            DialogLog.Write(std::string("No personal task '") + task + "' is defined.");
        if (auto it = tasks.find("Make My Own Comic Book"); it != tasks.end() && it->second) {
            auto own = it->second;
            own->active = 0;
            own->selectable = 0;
            Player->RemovePersonalTask(*own);
        }
        return 1;
    }
    return 0;
}

// Checks the comics in order A to D and returns the second description line of the first one she
// holds at least one of.
std::string TDialogScreen::FindComicBooksName() const {
    for (const char* comic :
         {"Comic - TYPE A", "Comic - TYPE B", "Comic - TYPE C", "Comic - TYPE D"}) {
        auto item = Player->Item(comic);
        if (item && item->count > 0) return item->description[1];
    }
    return "No Comic Book Found.";
}

// The name is matched case-insensitively against PAGE_MUSIC, and a file is loaded only when a
// listed name has its .ogg present. The stop and replay run in every case, so an unknown name
// restarts whatever track is loaded.
void TDialogScreen::PrepMusic(const std::string& name) {
    const std::string upper = Upper(name);
    for (const char* music : PAGE_MUSIC) {
        if (upper != music) continue;
        // MusicLoad takes the file name inside the music folder.
        const std::string file = std::string(music) + ".ogg";
        const std::string path = Game->MusicPath + file;
        if (ResourceExists(path))
            Game->MusicLoad(file, 1);
        else
            DialogLog.Write("No music '" + path + "'.");
        break;
    }
    Game->MusicStop();
    Game->MusicPlay(1);
}

void TDialogScreen::PrepMusicVolume(const std::string& value) {
    // The value is a percentage of the original volume; an empty or unreadable value counts as
    // 100. With "50" and an original of 80 the target is 40, and from a current 60 the step is -1.
    // A target equal to the current volume starts no adjustment.
    const int32_t v = value.empty() ? 100 : LenientInt(value, 100);
    NewMusicVolume = static_cast<int32_t>(int64_t(v) * OrigMusicVolume / 100);
    musicvolumehelper = 0;
    if (NewMusicVolume == Game->MusicVolume) {
        doadjustmusicvolume = 0;
        return;
    }
    musicvolumedelta = NewMusicVolume < Game->MusicVolume ? -1 : 1;
    doadjustmusicvolume = 1;
}

void TDialogScreen::LoadOutdoorSoundtrack() {
    // The loading screen is drawn before the two tracks load, since loading them takes a while.
    if (Game->LoadingScreen) Game->LoadingScreen->DrawLoading(1);
    LoadMusicTrack("OUTSIDE_DAY");
    LoadMusicTrack("OUTSIDE_NIGHT");
}

int32_t TDialogScreen::DetermineVisitors() const {
    return ::DetermineVisitors(Player->renown, venuemax);
}

// A parse fault stops the sale before anything changes, and only a name fault logs the written
// token. The sale is listed for any item-file good, even one she does not hold, and its chance and
// price are copied onto her item. A chance of 15 or more puts the name in the cap-up set (15
// counts, 14 does not), and totalcapitems counts distinct names.
void TDialogScreen::Sell(const TPageCommand& c) {
    const char* declaration = c.fault == TPageCommandFault::Name     ? "ITEMNAME"
                              : c.fault == TPageCommandFault::Chance ? "SALECHANCE"
                              : c.fault == TPageCommandFault::Price  ? "SALEPRICE"
                                                                     : nullptr;
    if (declaration) {
        DialogLog.Write((c.fault == TPageCommandFault::Name ? c.written + " : " : std::string()) +
                        "Erroneous 'SELL' Declaration of " + declaration + "'");
        DialogLog.Write("No sales update was performed because inputerror was set to True.");
        return;
    }
    const std::string& name = c.name;
    const int32_t chance = c.chance;
    const int32_t price = c.amount;
    // Only goods of the item file can be sold.
    if (!itemmap || itemmap->find(name) == itemmap->end()) {
        DialogLog.Write("&SELL: '" + name + "' is no item; nothing is offered.");
        return;
    }
    auto sale = SaleList->AddNew(name, chance, price);
    ReseedFromClock();
    auto item = Player->Item(name);
    if (item) {
        item->saleschance = chance;
        item->value = price;
    }
    const int32_t visitors = DetermineVisitors();
    if (chance >= 15) {
        if (!capup) capup = std::make_shared<TCapUpItems>();
        if (capup->find(name) == capup->end()) totalcapitems += 1;
        (*capup)[name] = sale;
    }
    // Without the item in her inventory, the sale stays listed but nothing is sold to visitors.
    if (!item) return;
    const TSaleOutcome outcome =
        SellToVisitors(*Player, *item, *sale, *SaleList, visitors, earningscap);
    if (outcome.ranOut) DialogLog.Write("AdvancedCommands()'SELL': item count started at <=0.");
    // An item she has none of left no longer counts toward the guarantee.
    if ((outcome.soldOut || outcome.ranOut) && capup && capup->erase(name) > 0) totalcapitems -= 1;
    DialogLog.Write("TDialogScreen.AdvancedCommands(): End of &SELL command");
}

void TDialogScreen::CapUpSales() {
    // There is nothing to cap up until a SELL with a chance of 15 or more has created capup.
    if (!capup) return;
    ReseedFromClock();
    ::CapUpSales(*Player, *SaleList, *capup, capitemnames, totalcapitems, earningsfloor);
    DialogLog.Write("Exiting CapUpSales()");
}

// Picks one page of the list at random for selection n (1-based). A page is not picked again until
// all have been used, and this memory is kept per current page address in blocked_dif_map.
void TDialogScreen::RandIf(const TPageCommand& c) {
    const std::string page = df ? df->dif_addy : "";
    if (c.index == 0 || !df) {
        DialogLog.Write(" Failed 'Random Dif from List' routine attempt at " + page);
        return;
    }
    const int n = c.index;
    const std::vector<std::string>& names = c.pages;
    if (names.empty()) {
        DialogLog.Write("&RANDIF on " + page + " names no pages; nothing is chosen.");
        return;
    }
    if (names.size() > MAX_RANDOM_PAGES) {
        DialogLog.Write("&RANDIF on " + page + " lists more than 30 pages; not run.");
        return;
    }
    const size_t k = names.size();
    auto found = blocked_dif_map.find(page);
    TRandIfData memory;
    // Stored memory is reused only when its length matches the list; a list of another length
    // starts with nothing blocked.
    if (found != blocked_dif_map.end() && found->second.blocked_dif.size() == k) {
        memory = found->second;
    } else {
        if (found != blocked_dif_map.end())
            DialogLog.Write("&RANDIF on " + page + ": the stored memory has another size; new.");
        memory.blocked_dif.assign(k, 0);
        memory.last_e = 0;
    }
    if (memory.last_e < 0 || static_cast<size_t>(memory.last_e) >= k) memory.last_e = 0;
    std::vector<size_t> usable;
    for (size_t i = 0; i < k; ++i)
        if (memory.blocked_dif[i] != 1) usable.push_back(i);
    ReseedFromClock();
    size_t choice;
    // Once every page is blocked, all are cleared and last_e is taken. When a single page is left,
    // last_e is set to a neighbour, so the page picked after the reset differs from the last one.
    // With k=3 and only page 2 usable, last_e becomes 1: page 2 is picked, and the next call
    // clears the list and picks page 1.
    if (usable.empty()) {
        std::fill(memory.blocked_dif.begin(), memory.blocked_dif.end(), 0);
        choice = static_cast<size_t>(memory.last_e);
    } else {
        if (usable.size() == 1) {
            const size_t only = usable[0];
            // A one-page list picks that page every time.
            memory.last_e = static_cast<int32_t>(k == 1 ? 0 : (only + 1 < k ? only + 1 : only - 1));
        }
        choice = usable[platform::Rand(0, static_cast<int>(usable.size()) - 1)];
    }
    // The chosen name is written into the third field of selection n-1 as a .dif path. That entry
    // is then blocked, and the selection is marked active and as set by a random choice.
    const std::string path = DIF_FOLDER + names[choice] + ".dif";
    df->Selection(n - 1)[2] = path;
    memory.blocked_dif[choice] = 1;
    SelActive[n - 1] = 1;
    randifActive_[n - 1] = 1;
    blocked_dif_map[page] = memory;
    DialogLog.Write("The Selected file is: " + path + ".");
}

void TDialogScreen::SetPhoneAvatar(int n) {
    ReseedFromClock();
    // Mood 5 removes the phone avatar and its blink timer. Moods 1 to 4 choose the picture suffix,
    // and mood 4 gets no blink strip.
    if (n == 5) {
        phoneavatar = nullptr;
        phoneavatarblinktimer = nullptr;
        return;
    }
    static const char* const moods[] = {"_MoodA", "_MoodB", "_MoodC", "_MoodD"};
    const std::string name = Player->Outfit().avatarname + moods[n - 1];
    auto image = ImageBank.FindTImage(name);
    if (!image) DialogLog.Write("No picture '" + name + "' for the phone avatar.");
    // The bank's portraits are drawn about their centre: hers stands at
    // (700, 325), and the blink strip, drawn from its corner, lies on it.
    phoneavatar = TGameObject::Create(image, 700, 325);
    phoneavatar->name = name;
    const int w = image ? image->Width() : 0, h = image ? image->Height() : 0;
    if (n == 4) return;
    const std::string blink = n == 3 ? "Avatar_blink02_190x210x3" : "Avatar_blink01_190x210x3";
    const std::string path = Game->ImagePath + blink + ".png";
    if (!ResourceExists(path)) {
        DialogLog.Write("No blink strip '" + path + "'.");
        return;
    }
    // Mood 3 uses the second strip with slower timings: a pass of 400 to 500 ms and a wait of 2500
    // to 5000 ms. Other moods use a pass of 300 to 450 ms and a wait of 1500 to 3000 ms.
    phoneavatarblinkminframelength = n == 3 ? 400 : 300;
    phoneavatarblinkmaxframelength = n == 3 ? 500 : 450;
    phoneavatarblinkminwait = n == 3 ? 2500 : 1500;
    phoneavatarblinkmaxwait = n == 3 ? 5000 : 3000;
    // The strip is offset by half the portrait's size, so its corner meets the top-left of a
    // portrait that is drawn about its centre.
    auto sprite = TSprite::Create(nullptr, -w / 2.0f, -h / 2.0f);
    sprite->image = std::make_shared<TGameImage>();
    sprite->image->LoadAnim(path, 190, 210, 0, 3, -1, 0);
    sprite->SetupAnim(
        3, platform::Rand(phoneavatarblinkminframelength, phoneavatarblinkmaxframelength), 0, 0, 0,
        0, 0);
    // The 190x210 three-frame strip starts hidden, and the counter holds the first random wait
    // before it shows.
    sprite->active = 0;
    phoneavatar->AttachedSprite = sprite;
    phoneavatarblinktimer =
        TCounter::Create(platform::Rand(phoneavatarblinkminwait, phoneavatarblinkmaxwait), 1);
}
