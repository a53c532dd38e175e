#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// A task: a job or commission from the listings or a personal project. The
// definitions come from the task files; everything the player sees or holds
// is a copy (CopyTask) carrying its own run-time state.
class TTask {
public:
    // List kinds and task states.
    static constexpr int CURRENT = 1;
    static constexpr int PENDING = 2;
    static constexpr int PERSONAL = 3;
    static constexpr int BASIC = 4;
    static constexpr int PREMIUM = 5;
    static constexpr int PRO = 6;

    static constexpr int RESULT_TYPES = 5;
    static constexpr int RESULT_LINES = 15;
    static constexpr int REWARD_SETS = 2;
    static constexpr int REWARD_SLOTS = 10;

    std::string name = "(none)";
    std::array<std::string, 10> description;
    std::string icon_addy;
    std::string rating;
    uint16_t jobclass = 0;
    std::string qualifying_item;
    std::array<std::string, 6> qualifying_skills;
    std::array<int32_t, 10> qualifying_statistics{};
    uint16_t chance_of_generation = 0;
    float hitpoints = 0;
    int32_t cost = 0;
    uint8_t costcovered = 0;
    uint8_t offertype = 0;
    uint8_t confirmation = 0;
    std::array<std::string, 8> confirmationdescription;
    std::string confirmationyesselection;
    std::string confirmationnoselection;
    uint8_t confirmrepeatonyes = 0;
    uint8_t confirmrepeatonno = 0;
    uint16_t daystocomplete = 0;
    uint16_t copydaystocomplete = 0;
    uint16_t turnstocomplete = 0;
    std::array<std::array<std::string, RESULT_LINES>, RESULT_TYPES> result;
    std::array<std::string, RESULT_TYPES> resultcharactergraphicaddy;
    std::array<std::string, RESULT_TYPES> resulteventpicaddy;
    std::array<int32_t, REWARD_SETS> rewardmoney{};
    std::array<std::string, REWARD_SETS> rewardtask;
    std::array<std::array<std::string, REWARD_SLOTS>, REWARD_SETS> rewardskills;
    std::array<std::array<int32_t, REWARD_SLOTS>, REWARD_SETS> rewardskillbonuses{};
    std::array<std::array<std::string, REWARD_SLOTS>, REWARD_SETS> rewarditems;
    std::array<std::array<int32_t, REWARD_SLOTS>, REWARD_SETS> rewarditemamounts{};
    std::array<std::array<int32_t, REWARD_SLOTS>, REWARD_SETS> rewardstatbonuses{};
    std::array<int32_t, 10> acceptance_statistics{};
    uint16_t total_acceptskills = 0;
    std::array<std::string, 10> acceptance_skills;
    int32_t acceptance_chance = 0;
    uint8_t acceptable = 0;
    float pointstaken = 0;
    uint16_t resulttype = 0;
    uint16_t responsewait = 0;
    uint16_t responsearrivetime = 0;
    std::string responseiconname;
    uint8_t moderatorintervened = 0;
    std::string playershortcoming;
    int32_t techreward = 0;
    int32_t active = 0;
    uint8_t isworkingon = 0;
    uint8_t ispending = 0;
    uint8_t selectable = 0;

    // Marks the task as current, pending or personal; other kinds do
    // nothing. Returns 0.
    int Activate(int kind);
    // Undoes Activate; a current task gets back the deadline it had when it
    // became current. Returns 0.
    int Deactivate(int kind);
};

// The turns of a deadline of days: two a day, held at 65,535.
uint16_t TurnsForDays(uint16_t days);

// A new record carrying every field of task except icon_addy, rating,
// jobclass, responseiconname, moderatorintervened and playershortcoming,
// which keep the defaults of a new record. None for none.
std::shared_ptr<TTask> CopyTask(const std::shared_ptr<TTask>& task);
// Makes copy what CopyTask would return for task, reusing the storage copy
// already holds.
void CopyTaskInto(TTask& copy, const TTask& task);
