/*
 * Holds the global player and a snapshot copy, and implements her setup, inventory, statistics
 * rules, clothes and avatar blink. Init rebuilds a game in a fixed order: calendar, inventory,
 * wardrobe, statistics, catalogue items, journal and personal tasks, dress, task lists, levels and
 * blinks, then the CopyPlayer snapshot. The level calculations read the skill figures and can also
 * write them. WearDress moves the worn flag to the newly loaded dress. PickBlink chooses the blink
 * sprite that ManageAvatarBlinkCycle animates and Draw shows over the dress.
 */
#include "Player.h"

#include "GameTime.h"
#include "PlayerChanges.h"
#include "SimLog.h"
#include "TaskOffers.h"

#include "StoryRules.h"
#include "Counter.h"
#include "Game.h"
#include "GameImage.h"
#include "ImageBank.h"
#include "Sprite.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>

// Player is the object the free functions here read and change. CopyPlayer holds a snapshot of
// some statistics, replaced by CopyPlayerStats.
std::shared_ptr<TPlayer> Player = std::make_shared<TPlayer>();
std::shared_ptr<TPlayer> CopyPlayer = std::make_shared<TPlayer>();

namespace {

// The tokens a keep-earnings game carries over.
const char* const KEPT_TOKENS[3] = {"Token - B Grade", "Token - C Grade", "Token - Crafts"};
// The ending whose reward is the ruffle dress.
constexpr int RUFFLE_DRESS_ENDING = 3;

std::string UpperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

TPlayer::TPlayer() {
    // outfit starts as whatever the constructed wardrobe's Find gives for Work Clothes. Init later
    // replaces the wardrobe and wears the dress again.
    outfit = wardrobe->Find("Work Clothes");
}

int TPlayer::Init(uint8_t keep) {
    // 1. A keep-earnings game keeps the ruffle dress of the ending that gave
    // it; the set is added once the wardrobe and inventory are rebuilt below.
    bool keepRuffleDress = false;
    std::shared_ptr<TItem> ruffleRecord;
    // keep 0 starts a new game: the endings viewed are cleared, so no dress can be kept.
    if (keep == 0) {
        endingsviewed.fill(0);
    } else if (endingsviewed[RUFFLE_DRESS_ENDING] == 1) {
        // The dress is kept only when that ending was viewed and she holds at least one. This is
        // checked before the wardrobe is rebuilt.
        ruffleRecord = Item("Ruffle Dress");
        keepRuffleDress = ruffleRecord && ruffleRecord->count > 0;
    }

    // 2. A fresh calendar, so nothing of a previous game's calendar leaks.
    GameTime = std::make_shared<TGameTime>();
    GameTime->Load();
    GameTime->StartCalendar(0, 0, 1, 0, 0);

    // 3.
    if (keep == 0 || !inventory) inventory = std::make_shared<TItemMap>();

    // 4.
    wardrobe = TDressList::CreateWithBuiltIns();

    // 5.
    avatardata = TAvatarData{"avatar", 0};
    mood = "_MoodA";

    // 6.
    mortgage = keep == 1 ? 30000 : 50000;
    // A default-constructed player supplies the starting figures, so the defaults are defined
    // once. With keep 1, technical skill, social skill and renown carry over from the previous
    // game.
    const TPlayer start;
    Health = start.Health;
    basehealth = start.basehealth;
    maxhealth = start.maxhealth;
    endurance = start.endurance;
    sickpoints = start.sickpoints;
    sickdays = start.sickdays;
    stress = start.stress;
    maxstress = start.maxstress;
    workstress = start.workstress;
    workstressbonus = start.workstressbonus;
    socialstress = start.socialstress;
    socialstressbonus = start.socialstressbonus;
    st_sleepdep = start.st_sleepdep;
    h_sleepdep = start.h_sleepdep;
    allnighter = start.allnighter;
    inspiration = start.inspiration;
    baseinspiration = start.baseinspiration;
    maxinspiration = start.maxinspiration;
    maxtechnicalskill = start.maxtechnicalskill;
    maxsocialskill = start.maxsocialskill;
    maxrenown = start.maxrenown;
    if (keep != 1) {
        technicalskill = start.technicalskill;
        socialskill = start.socialskill;
        renown = start.renown;
    }
    // Base progress is the technical skill, so it must be computed after the skills are settled.
    CalculateBaseProgress();
    progress = baseprogress;

    // 7. Every item of the content, the kept tokens (and the kept dress)
    // keeping their present records.
    int walked = 0;
    if (itemmap) {
        for (const auto& [name, item] : *itemmap) {
            ++walked;
            // With keep 1, a kept token or the kept dress that is already present is skipped, so
            // its count survives. Every other catalogue item replaces any record of the same name
            // with a fresh copy.
            if (keep == 1) {
                const bool token = std::find(std::begin(KEPT_TOKENS), std::end(KEPT_TOKENS),
                                             name) != std::end(KEPT_TOKENS);
                const bool dress = keepRuffleDress && name == "Ruffle Dress";
                if ((token || dress) && inventory->count(name)) continue;
            }
            (*inventory)[name] = CopyItem(item);
        }
    }
    SimLog.Write("itemmap count = " + std::to_string(walked));
    // Added after the wardrobe rebuild of step 4, which starts from the built-in dresses only.
    if (keepRuffleDress) AddDressSet(*ruffleRecord);

    // 8.
    for (const char* name : STARTING_ITEMS) {
        // Each starting item is set to a count of 1; a name missing from the inventory is only
        // logged.
        auto item = Item(name);
        if (item)
            item->count = 1;
        else
            SimLog.Write(std::string(name) + " not found.");
    }

    // 9.
    journal = TJournal::Create("Sales");
    account = std::make_shared<TAccount>();
    personaltasks = std::make_shared<TTaskMap>();
    AddPersonalTaskLibrary();

    // 10.
    WearDress("Work Clothes");
    // lastdress is set so that the day's end puts Work Clothes back on.
    lastdress = "Work Clothes";
    totalpersonaltasks = 7;
    totaltasks = 0;
    if (keep == 0) {
        has_premium_membership = 0;
        has_professional_membership = 0;
    }
    money = 0;

    // 11. One copy of each listed task, shared by both maps.
    tasks = std::make_shared<TTaskMap>();
    jobapplications = std::make_shared<TTaskMap>();
    // Each listed task's single copy goes into both tasks and jobapplications, so a change made
    // through one map is seen through the other. A later list's task with the same name replaces
    // the earlier one in both maps.
    const std::pair<std::shared_ptr<TTaskMap>, uint16_t> lists[3] = {
        {basictaskmap, TTask::BASIC}, {premiumtaskmap, TTask::PREMIUM}, {protaskmap, TTask::PRO}};
    for (const auto& [map, jobclass] : lists) {
        if (!map) continue;
        for (const auto& [name, definition] : *map) {
            if (!definition || definition->name.empty()) continue;
            auto copy = CopyTask(definition);
            copy->jobclass = jobclass;
            (*tasks)[copy->name] = copy;
            (*jobapplications)[copy->name] = copy;
        }
    }

    // 12.
    if (keep == 0) {
        level = 1;
        socialLevel = 1;
        renownlevel = 1;
        seenopening = 0;
    }

    // 13.
    LoadBlinkCycles();
    PickBlink(mood, 0);
    CopyPlayerStats();
    return 0;
}

int TPlayer::AddItem(const std::shared_ptr<TItem>& item) {
    if (!item) return 0;
    // For a name already held, the count rises by one and the passed record is not stored. A new
    // name stores the passed record itself with its own count.
    auto it = inventory->find(item->name);
    if (it != inventory->end() && it->second)
        it->second->count += 1;
    else
        (*inventory)[item->name] = item;
    return 0;
}

bool TPlayer::HasItem(const std::string& name) const {
    // True for any record of that name, even one whose count is 0.
    return inventory && inventory->count(name) > 0;
}

std::shared_ptr<TItem> TPlayer::Item(const std::string& name) const {
    if (!inventory) return nullptr;
    auto it = inventory->find(name);
    return it == inventory->end() ? nullptr : it->second;
}

int TPlayer::SetItemCount(const std::string& name, int32_t count) {
    auto item = Item(name);
    if (!item) {
        SimLog.Write(name + " not found.");
        return -1;
    }
    // Sets the count directly, with no bounds.
    item->count = count;
    return 0;
}

int TPlayer::CalculateBaseProgress() {
    baseprogress = technicalskill;
    return 0;
}

int TPlayer::CalculateHealth() {
    // d is endurance plus the dress's endurance bonus, less stress. Example: endurance 10, a bonus
    // of 2 and stress 15 give d = −3, so health falls by 3. A d of 0 changes nothing.
    const int32_t d = endurance + Outfit().endurancebonus - stress;
    if (d > 0) {
        // A positive d caps health at 100 when it would pass it, and otherwise adds d only when
        // stress is at most 20. Sick points fall by one in either case.
        if (Health + d > 100)
            Health = 100;
        else if (stress <= 20)
            Health += d;
        sickpoints -= 1;
    } else if (d < 0) {
        Health += d;
        // When health falls below 50 a sick point is added, otherwise one is removed; the result
        // is then held to 0…100.
        if (Health < 50)
            sickpoints += 1;
        else
            sickpoints -= 1;
        sickpoints = std::clamp(sickpoints, 0, 100);
    }
    if (Health < 0) Health = 0;
    return 0;
}

int TPlayer::CalculateInspiration() {
    // Inspiration moves by base inspiration less stress, held to 0…max. Example: base 5 and stress
    // 8 take 3 away.
    ChangeStat(*this, TStat::Inspiration, int64_t(baseinspiration) - stress, Bounds::ZeroToMax);
    return 0;
}

int TPlayer::CalculateWorkStress() {
    ChangeStat(*this, TStat::Stress, int64_t(workstress) + Outfit().stressbonus, Bounds::ZeroToMax);
    return 0;
}

int TPlayer::CalculateSocialStress() {
    // Social stress is added with only the maximum as a limit.
    ChangeStat(*this, TStat::Stress, socialstress, Bounds::AtMostMax);
    return 0;
}

int TPlayer::CalculateMood(uint16_t kind) {
    // Kinds above 2 keep the current mood but still pick its blink. Health above 75 gives mood A,
    // above 45 mood B, and anything lower mood C.
    if (kind <= 2) {
        if (Health > 75)
            mood = "_MoodA";
        else if (Health > 45)
            mood = "_MoodB";
        else
            mood = "_MoodC";
    }
    PickBlink(mood, 0);
    return 0;
}

std::string TPlayer::CalculateTechnicalLevel() {
    if (technicalskill == 0) return "0/100";
    // The level is the skill divided by 100, with any skill up to 100 counted as level 1. Example:
    // 350 gives level 3 and "50/100".
    level = technicalskill <= 100 ? 1 : technicalskill / 100;
    return std::to_string(technicalskill - 100 * level) + "/100";
}

namespace {

// The social and renown rule: below 10 the figure is raised to 10.
std::string TensLevel(int32_t& figure, int32_t& figureLevel) {
    // Raising the figure to 10 writes through the reference, so the social and renown level
    // calculations can change the skill itself. Example: 47 gives level 4 and "7/100".
    if (figure < 10) {
        figure = 10;
        figureLevel = 1;
        return "10/100";
    }
    figureLevel = figure < 20 ? 1 : figure / 10;
    return std::to_string(figure - 10 * figureLevel) + "/100";
}

} // namespace

std::string TPlayer::CalculateSocialLevel() {
    return TensLevel(socialskill, socialLevel);
}

std::string TPlayer::CalculateRenownLevel() {
    return TensLevel(renown, renownlevel);
}

int32_t TPlayer::PersonalityBonus() const {
    if (socialskill == 0) return Outfit().socialbonus;
    // Integer division: a social skill of 37 with a dress bonus of 2 gives 3 + 2 = 5.
    return socialskill / 10 + Outfit().socialbonus;
}

int TPlayer::ChangeClothes(const std::string& name, uint8_t remember) {
    // Pajamas are never remembered, so lastdress keeps the day dress worn before them.
    if (remember == 1 && outfit && outfit->name != jammies) lastdress = outfit->name;
    return WearDress(name);
}

int TPlayer::WearDress(const std::string& name) {
    SimLog.Write("Player.WearDress() Called. dressname = " + name);
    // The old dress's flag is cleared before loading, so the flag stays right when the same dress
    // is loaded again.
    if (outfit) outfit->beingworn = 0;
    outfit = wardrobe ? wardrobe->LoadAvatarDress(name, mood) : nullptr;
    if (outfit) outfit->beingworn = 1;
    return 0;
}

int TPlayer::AddDress(const TItem& item) {
    // Item stat slots 0 through 4 become the social, endurance, health, stress and renown effects,
    // in that order.
    auto dress = wardrobe->AddNew(item.name, item.description[0], item.description[1], "");
    dress->AddSocialEffect(item.Stat[0]);
    dress->AddEnduranceEffect(item.Stat[1]);
    dress->AddHealthEffect(item.Stat[2]);
    dress->AddStressEffect(item.Stat[3]);
    dress->AddRenownEffect(item.Stat[4]);
    return 0;
}

int TPlayer::AddDressSet(const TItem& item) {
    return wardrobe->AddNewSet(item);
}

int TPlayer::ResetHardwonStats() {
    // Resets the global player whichever object it is called on; this object
    // only when there is no global player.
    TPlayer& p = Player ? *Player : *this;
    for (const char* name : {"Token - C Grade", "Token - B Grade", "Token - Crafts"})
        p.SetItemCount(name, 0);
    // Each figure goes back to the lowest value its level formula counts from: 100 for technical,
    // 10 for social and renown, each at level 1.
    p.technicalskill = 100;
    p.level = 1;
    p.socialskill = 10;
    p.socialLevel = 1;
    p.renown = 10;
    p.renownlevel = 1;
    p.has_premium_membership = 0;
    p.has_professional_membership = 0;
    return 0;
}

int TPlayer::EasyMode() {
    SimLog.Write("Entered TPlayer.EasyMode()");
    technicalskill = 1000;
    // Each level calculation runs right after its skill is set, so the level matches the new
    // figure.
    CalculateTechnicalLevel();
    socialskill = 100;
    CalculateSocialLevel();
    Health = 100;
    stress = 0;
    inspiration = 100;
    renown = 100;
    CalculateRenownLevel();
    money = 35000;
    // Each personal task's pointstaken is set one below its hitpoints.
    for (auto& [name, task] : *personaltasks) task->pointstaken = task->hitpoints - 1;
    SetItemCount("Token - A Grade", 20);
    SetItemCount("Token - B Grade", 20);
    SetItemCount("Token - C Grade", 500);
    SetItemCount("Token - Crafts", 500);
    SimLog.Write("Exititng TPlayer.EasyMode()");
    return 0;
}

int TPlayer::VideoMakerMode() {
    technicalskill = 360;
    socialskill = 23;
    Health = 90;
    stress = 5;
    inspiration = 40;
    renown = 17;
    CalculateTechnicalLevel();
    CalculateSocialLevel();
    CalculateRenownLevel();
    money = 1755;
    SetItemCount("Token - B Grade", 7);
    SetItemCount("Token - C Grade", 12);
    SetItemCount("Token - Crafts", 41);
    SetItemCount("Sun Dress", 1);
    SetItemCount("Kimono Dress", 1);
    // The wardrobe is rebuilt from this player's inventory.
    auto rebuilt = TDressList::CreateWithBuiltIns();
    for (const char* name : DRESS_ITEM_NAMES) {
        auto item = Item(name);
        // Only dress items she holds at least one of are added to the rebuilt wardrobe.
        if (item && item->count > 0) rebuilt->AddNewSet(*item);
    }
    wardrobe = rebuilt;
    for (const char* name : {"New Look: Basic Sun Dress", "New Look: Japanese Gown"}) {
        auto it = personaltasks->find(name);
        // A missing task is logged and skipped, and the setup goes on.
        if (it != personaltasks->end())
            it->second->Deactivate(TTask::PERSONAL);
        else
            SimLog.Write(std::string(name) + " not found.");
    }
    for (const char* name : {"Help me Draw my Comic!", "Cool Motorcycle Decal Concept",
                             "Anniversary Gift Commission"}) {
        auto it = tasks->find(name);
        if (it != tasks->end())
            it->second->Activate(TTask::CURRENT);
        else
            SimLog.Write(std::string(name) + " not found.");
    }
    usedonce = 1;
    return 0;
}

int TPlayer::LoadBlinkCycles() {
    // Clearing first makes a reload replace every sprite. avatarblink is dropped because it may
    // point at a sprite of the old set.
    Blinks.clear();
    ItineraryBlinks.clear();
    avatarblink = nullptr;
    // Mood A and B share the open-eyed strip, mood C has its own.
    const std::pair<const char*, const char*> strips[3] = {{"_MOODA", "Avatar_blink01_190x210x3"},
                                                           {"_MOODB", "Avatar_blink01_190x210x3"},
                                                           {"_MOODC", "Avatar_blink02_190x210x3"}};
    for (const auto& [key, strip] : strips) {
        auto image = ImageBank.FindTImage(strip);
        // A run without pictures (the headless simulation) has no blinks.
        if (!image) continue;
        auto main = TSprite::Create(image, TDressList::AVATAR_X, TDressList::AVATAR_Y);
        auto itinerary = TSprite::Create(image, TDressList::ITINERARY_X, TDressList::ITINERARY_Y);
        // The sprites start inactive; ManageAvatarBlinkCycle activates one when its pause ends.
        main->active = 0;
        itinerary->active = 0;
        Blinks[key] = main;
        ItineraryBlinks[key] = itinerary;
    }
    return 0;
}

std::shared_ptr<TSprite> TPlayer::PickBlink(const std::string& moodName, uint8_t itinerary) {
    const auto& blinks = itinerary ? ItineraryBlinks : Blinks;
    // The keys are upper case, so "_MoodA" finds "_MOODA". An unknown mood leaves no blink.
    auto it = blinks.find(UpperCase(moodName));
    // The blink the cycle runs and Draw shows follows her picture: the
    // itinerary's lies over the itinerary's picture, not the main screen's.
    avatarblink = it == blinks.end() ? nullptr : it->second;
    return avatarblink;
}

int TPlayer::ManageAvatarBlinkCycle() {
    // Does nothing without a picked blink or a running Game. The first call with both starts the
    // pause timer.
    if (!avatarblink || !Game) return 0;
    if (!avatarblinktimer) {
        avatarblinktimer =
            TCounter::Create(platform::Rand(avatarblinkminwait, avatarblinkmaxwait), 1);
    }
    if (avatarblink->active) {
        avatarblink->ManageAnim();
        // One pass of the strip is one blink; then a new pause starts.
        if (avatarblink->Loop == 0) {
            avatarblink->active = 0;
            avatarblinktimer =
                TCounter::Create(platform::Rand(avatarblinkminwait, avatarblinkmaxwait), 1);
        }
        return 0;
    }
    // While the blink rests the timer is polled; Manage returning 1 starts a blink.
    if (avatarblinktimer->Manage() == 1) {
        // A new frame length is drawn for each blink, between the minimum and maximum frame
        // lengths.
        const int frameMs = platform::Rand(avatarblinkminframelength, avatarblinkmaxframelength);
        avatarblink->Loop = 1;
        avatarblink->SetupAnim(3, frameMs * 3, 1, 0, 0, 0, 1);
        avatarblink->active = 1;
    }
    return 0;
}

int TPlayer::Draw() {
    if (outfit) outfit->Draw();
    // The blink is drawn after the dress, so it lies over it.
    if (avatarblink && avatarblink->active) avatarblink->Draw();
    return 0;
}

bool IsValidAvatarName(const std::string& name) {
    // The length is counted in bytes. Names with a control byte (below 32, or 127 to 159) are also
    // rejected. An empty name passes.
    if (name.size() > MAX_AVATAR_NAME_LENGTH) return false;
    for (unsigned char c : name) {
        if (c < 32 || (c >= 127 && c < 160)) return false;
    }
    return true;
}

int CopyPlayerStats() {
    // A fresh player is built each time, so fields that are not copied keep their defaults. With
    // no global player the snapshot is all defaults.
    auto copy = std::make_shared<TPlayer>();
    if (Player) {
        copy->money = Player->money;
        copy->Health = Player->Health;
        copy->stress = Player->stress;
        copy->inspiration = Player->inspiration;
        copy->technicalskill = Player->technicalskill;
        copy->socialskill = Player->socialskill;
        copy->renown = Player->renown;
        copy->totalpersonaltasks = Player->totalpersonaltasks;
        copy->totaltasks = Player->totaltasks;
        copy->level = Player->level;
        copy->socialLevel = Player->socialLevel;
        copy->renownlevel = Player->renownlevel;
    }
    CopyPlayer = copy;
    return 0;
}
