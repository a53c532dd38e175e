#pragma once

#include "Dress.h"
#include "DressList.h"
#include "Journal.h"

#include "ItmFile.h"
#include "TaskFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TCounter;
class TSprite;

// Money that wins the game, equal to the starting mortgage.
constexpr int32_t WINNING_AMOUNT = 50000;
// Dresses in a complete wardrobe.
constexpr int ALL_DRESSES = 15;
// The name that stands for money among sale and lot items.
inline const std::string CASHCODE = "CASH";
// The longest heroine name: the name prompt takes at most this many
// characters.
constexpr std::size_t MAX_AVATAR_NAME_LENGTH = 10;

// Whether text can be the heroine's name: at most MAX_AVATAR_NAME_LENGTH
// characters and no control characters (C0, DEL or C1 of Latin-1).
bool IsValidAvatarName(const std::string& name);

// The whole state of the player character: statistics with their maxima and
// daily rules, money and mortgage, the inventory, the task maps, personal
// projects, the wardrobe, the mood that picks the avatar's pictures, and the
// flags the story and the endings read.
class TPlayer {
public:
    uint8_t seenopening = 0;
    std::string avatarname = "Ellie";
    std::string mood = "_MoodA";
    int32_t level = 1;
    int32_t socialLevel = 1;
    int32_t renownlevel = 1;
    // The dress being worn; none after WearDress with a name the wardrobe
    // lacks (the daily rules then read no bonuses).
    std::shared_ptr<TDress> outfit;
    std::string lastdress = "Work Clothes";
    uint16_t hasruffledress = 0;
    TAvatarData avatardata{"avatar", 0};
    std::shared_ptr<TItemMap> inventory = std::make_shared<TItemMap>();
    uint16_t totalinventory = 0;
    std::shared_ptr<TAccount> account = std::make_shared<TAccount>();
    std::shared_ptr<TJournal> journal = TJournal::Create("Sales");
    uint8_t lotsalemade = 0;
    std::shared_ptr<TTaskMap> tasks = std::make_shared<TTaskMap>();
    uint16_t totaltasks = 0;
    std::shared_ptr<TTaskMap> personaltasks = std::make_shared<TTaskMap>();
    uint16_t totalpersonaltasks = 7;
    int32_t mortgage = 50000;
    std::shared_ptr<TTaskMap> jobapplications = std::make_shared<TTaskMap>();
    uint16_t totaljobapplications = 0;
    uint16_t totalunreadresponses = 0;
    std::vector<std::string> readingapplicationmessage;
    uint16_t aei = 0;
    uint16_t totalunreadoffers = 0;
    std::vector<std::string> readingoffermessage;
    uint16_t oei = 0;
    int32_t money = 0;
    int32_t Health = 100;
    int32_t basehealth = 0;
    int32_t maxhealth = 100;
    int32_t endurance = 50;
    int32_t sickpoints = 0;
    uint16_t sickdays = 0;
    int32_t stress = 0;
    int32_t maxstress = 100;
    int32_t workstress = 15;
    int32_t workstressbonus = 0;
    int32_t socialstress = 0;
    int32_t socialstressbonus = 0;
    int32_t st_sleepdep = 50;
    int32_t h_sleepdep = 5;
    uint16_t allnighter = 0;
    int32_t inspiration = 0;
    int32_t baseinspiration = 25;
    int32_t maxinspiration = 100;
    int32_t technicalskill = 100;
    int32_t maxtechnicalskill = 1000;
    int32_t socialskill = 10;
    int32_t maxsocialskill = 100;
    int32_t renown = 10;
    int32_t maxrenown = 100;
    int32_t baseprogress = 100;
    int32_t progress = 100;
    std::array<int32_t, 6> statresults{};
    uint8_t has_premium_membership = 0;
    uint8_t has_professional_membership = 0;
    std::shared_ptr<TDressList> wardrobe = TDressList::CreateWithBuiltIns();
    std::string jammies = "Pajamas";
    // Blink sprites of the avatar by mood key ("_MOODA"...), for the main
    // screen and the itinerary.
    std::map<std::string, std::shared_ptr<TSprite>> Blinks;
    std::map<std::string, std::shared_ptr<TSprite>> ItineraryBlinks;
    std::shared_ptr<TCounter> avatarblinktimer;
    int32_t avatarblinkminframelength = 350;
    int32_t avatarblinkmaxframelength = 500;
    int32_t avatarblinkminwait = 1500;
    int32_t avatarblinkmaxwait = 5000;
    uint8_t nightout = 0;
    uint8_t playopening = 0;
    std::array<uint8_t, 16> endingsviewed{};
    uint8_t usedonce = 0;
    // The blink sprite picked for the current mood (none without pictures).
    std::shared_ptr<TSprite> avatarblink;

    // A player as a new game's start values give her, wearing her work
    // clothes; Init sets up the rest.
    TPlayer();

    // Sets up a game: keep 0 for a new game, 1 for one that keeps what the
    // previous game earned.
    int Init(uint8_t keep);

    int AddItem(const std::shared_ptr<TItem>& item);
    bool HasItem(const std::string& name) const;
    // The inventory entry of that name, or none.
    std::shared_ptr<TItem> Item(const std::string& name) const;
    // Sets the count of a named item; a name the content lacks is logged.
    int SetItemCount(const std::string& name, int32_t count);

    int CalculateBaseProgress();
    int CalculateHealth();
    int CalculateInspiration();
    int CalculateWorkStress();
    int CalculateSocialStress();
    int CalculateMood(uint16_t kind);
    std::string CalculateTechnicalLevel();
    std::string CalculateSocialLevel();
    std::string CalculateRenownLevel();
    int32_t PersonalityBonus() const;

    // The worn dress, or a dress with no bonuses when none is worn.
    const TDress& Outfit() const { return outfit ? *outfit : TDress::NoDress(); }
    int ChangeClothes(const std::string& name, uint8_t remember);
    int WearDress(const std::string& name);
    int AddDress(const TItem& item);
    int AddDressSet(const TItem& item);

    int ResetHardwonStats();
    int EasyMode();
    int VideoMakerMode();

    // Personal projects.
    int AddPersonalTaskLibrary();
    std::shared_ptr<TTask> AddPersonalTask(const std::string& name, int32_t active,
                                           uint8_t selectable);
    int DeactivatePersonalTask(TTask& task, const std::string& line1, const std::string& line2);
    int RemovePersonalTask(TTask& task);
    int UpdatePersonalTaskDescription(TTask& task);

    // Work.
    uint8_t CalculateProgress(TTask& task, uint8_t isdouble);
    uint8_t MakeProgress(TTask& task);
    uint8_t WorkOnTask(const std::shared_ptr<TTask>& task, uint8_t isdouble);
    int32_t SimulateProgress(uint8_t isdouble) const;
    int SimulateResponseType(const TTask& task, uint8_t isdouble) const;
    int UpdateTaskList(const std::shared_ptr<TTask>& task);

    // Counters of the task maps.
    int TallyTasks();
    int TallyJobApplications();
    int ResetTasks();
    int ResetPendingTasks();

    // The avatar's blink.
    int LoadBlinkCycles();
    std::shared_ptr<TSprite> PickBlink(const std::string& moodName, uint8_t itinerary);
    int ManageAvatarBlinkCycle();
    int Draw();

private:
    // The work points of a turn from the statistics, exactly in integers.
    int32_t WorkPoints(uint8_t isdouble) const;
};

// The player of the game, and the snapshot of her figures that the main
// screen compares with to show what changed.
extern std::shared_ptr<TPlayer> Player;
extern std::shared_ptr<TPlayer> CopyPlayer;

// Replaces CopyPlayer by a snapshot of the global player's figures.
int CopyPlayerStats();
