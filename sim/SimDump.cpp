/*
 * Exposes the calendar, the player and the task lists to the automation layer as JSON dump
 * sections, and lets the calendar and the player be changed through named setters. Scalar fields
 * are listed once, in per-type tables of key and member pointer: DumpFields reads every entry, and
 * SetField finds the entry whose key matches, parses the text for that member's type and writes
 * it. The player setter also handles item counts and the outfit, and recomputes derived levels
 * after a skill changes. The task data can only be dumped, because no setter is registered for it.
 */
#include "SimDump.h"

#include "GameTime.h"
#include "ItmFile.h"
#include "Player.h"
#include "TaskOffers.h"

#include "Automation.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <variant>

namespace {

// A scalar field of the dump that `set` can also change: the dump and the
// setter walk the same table, so a field shown is a field that can be set.
template <typename Owner> struct Field {
    const char* key;
    // One member pointer of the four types that the dump and the setter know; a field of any other
    // type cannot be put in a table.
    std::variant<int32_t Owner::*, uint16_t Owner::*, uint8_t Owner::*, std::string Owner::*>
        member;
};

// Every calendar scalar that both the GameTime dump and the GameTime setter reach; GameTimeJson
// adds the weekday name separately.
const Field<TGameTime> kGameTimeFields[] = {
    {"year", &TGameTime::year},     {"me", &TGameTime::me},         {"day", &TGameTime::day},
    {"dwe", &TGameTime::dwe},       {"sunnum", &TGameTime::sunnum}, {"monnum", &TGameTime::monnum},
    {"tuenum", &TGameTime::tuenum}, {"wednum", &TGameTime::wednum}, {"thunum", &TGameTime::thunum},
    {"frinum", &TGameTime::frinum}, {"satnum", &TGameTime::satnum}, {"turn", &TGameTime::turn},
    {"toleap", &TGameTime::toleap}, {"onturn", &TGameTime::onturn},
};

// The player's scalars, shared by the dump and the setter; outfit, endingsviewed, inventory and
// wardrobe are written by PlayerJson instead, and only the outfit and the item counts can be set,
// through SetPlayer.
const Field<TPlayer> kPlayerFields[] = {
    {"avatarname", &TPlayer::avatarname},
    {"seenopening", &TPlayer::seenopening},
    {"mood", &TPlayer::mood},
    {"level", &TPlayer::level},
    {"socialLevel", &TPlayer::socialLevel},
    {"renownlevel", &TPlayer::renownlevel},
    {"lastdress", &TPlayer::lastdress},
    {"hasruffledress", &TPlayer::hasruffledress},
    {"lotsalemade", &TPlayer::lotsalemade},
    {"money", &TPlayer::money},
    {"mortgage", &TPlayer::mortgage},
    {"Health", &TPlayer::Health},
    {"maxhealth", &TPlayer::maxhealth},
    {"endurance", &TPlayer::endurance},
    {"sickpoints", &TPlayer::sickpoints},
    {"sickdays", &TPlayer::sickdays},
    {"stress", &TPlayer::stress},
    {"maxstress", &TPlayer::maxstress},
    {"workstress", &TPlayer::workstress},
    {"socialstress", &TPlayer::socialstress},
    {"st_sleepdep", &TPlayer::st_sleepdep},
    {"h_sleepdep", &TPlayer::h_sleepdep},
    {"allnighter", &TPlayer::allnighter},
    {"inspiration", &TPlayer::inspiration},
    {"baseinspiration", &TPlayer::baseinspiration},
    {"maxinspiration", &TPlayer::maxinspiration},
    {"technicalskill", &TPlayer::technicalskill},
    {"maxtechnicalskill", &TPlayer::maxtechnicalskill},
    {"socialskill", &TPlayer::socialskill},
    {"maxsocialskill", &TPlayer::maxsocialskill},
    {"renown", &TPlayer::renown},
    {"maxrenown", &TPlayer::maxrenown},
    {"progress", &TPlayer::progress},
    {"baseprogress", &TPlayer::baseprogress},
    {"has_premium_membership", &TPlayer::has_premium_membership},
    {"has_professional_membership", &TPlayer::has_professional_membership},
    {"nightout", &TPlayer::nightout},
    {"playopening", &TPlayer::playopening},
    {"usedonce", &TPlayer::usedonce},
    {"totaltasks", &TPlayer::totaltasks},
    {"totaljobapplications", &TPlayer::totaljobapplications},
    {"totalpersonaltasks", &TPlayer::totalpersonaltasks},
    {"totalunreadresponses", &TPlayer::totalunreadresponses},
    {"totalunreadoffers", &TPlayer::totalunreadoffers},
};

template <typename Owner, size_t N>
void DumpFields(const Owner& owner, const Field<Owner> (&fields)[N], nlohmann::json& j) {
    for (const auto& f : fields) {
        // std::visit instantiates the lambda for whichever member-pointer type the entry holds, so
        // each value enters the JSON with its own type.
        std::visit([&](auto member) { j[f.key] = owner.*member; }, f.member);
    }
}

// A whole number within [lo, hi], nothing else on the line.
bool ParseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    // An empty string would otherwise parse as 0, with end already on the terminator.
    if (text.empty()) return false;
    // strtoll reports overflow only through errno, so errno is cleared first; a value beyond the
    // range of long long sets ERANGE and is refused.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // strtoll skips leading whitespace and accepts a sign, so ' 7' and '+7' pass, while '7 ' or
    // '7x' stop short of the terminator and fail.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

template <typename Owner, size_t N>
bool SetField(Owner& owner, const Field<Owner> (&fields)[N], const std::string& key,
              const std::string& value, std::string& error) {
    for (const auto& f : fields) {
        if (key != f.key) continue;
        return std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(owner.*member)>;
                // A string field takes the text as it stands, an empty one included, with no
                // parsing and no error.
                if constexpr (std::is_same_v<T, std::string>) {
                    owner.*member = value;
                    return true;
                } else {
                    long long v = 0;
                    // The accepted range is the member type's own, so a uint8_t field takes 0 to
                    // 255, and '256' or '-1' is refused instead of wrapping.
                    if (!ParseWhole(value, std::numeric_limits<T>::min(),
                                    std::numeric_limits<T>::max(), v)) {
                        error = key + " takes a whole number from " +
                                std::to_string(std::numeric_limits<T>::min()) + " to " +
                                std::to_string(std::numeric_limits<T>::max()) + ", not '" + value +
                                "'";
                        return false;
                    }
                    owner.*member = static_cast<T>(v);
                    return true;
                }
            },
            f.member);
    }
    // Reached when no entry's key matches; for the calendar this includes dayofweek, which is
    // dumped but derived from dwe.
    error = "no field " + key + " that can be set";
    return false;
}

nlohmann::json GameTimeJson() {
    nlohmann::json j = nlohmann::json::object();
    if (!GameTime) return j;
    const TGameTime& t = *GameTime;
    DumpFields(t, kGameTimeFields, j);
    // dwe is bounds-checked before it indexes dayofweek because the setter may store any value of
    // its type there; a day out of range shows as an empty name.
    j["dayofweek"] = t.dwe < 7 ? t.dayofweek[t.dwe] : std::string();
    return j;
}

nlohmann::json PlayerJson() {
    nlohmann::json j = nlohmann::json::object();
    if (!Player) return j;
    const TPlayer& p = *Player;
    DumpFields(p, kPlayerFields, j);
    // A player without an outfit shows null here.
    j["outfit"] = p.outfit ? nlohmann::json(p.outfit->name) : nlohmann::json(nullptr);
    j["endingsviewed"] = p.endingsviewed;
    nlohmann::json inventory = nlohmann::json::object();
    // Only nonzero counts are listed and null entries are skipped, so an item set to 0 drops out
    // of the dump.
    if (p.inventory) {
        for (const auto& [name, item] : *p.inventory)
            if (item && item->count != 0) inventory[name] = item->count;
    }
    j["inventory"] = inventory;
    nlohmann::json wardrobe = nlohmann::json::array();
    if (p.wardrobe)
        for (const auto& dress : p.wardrobe->Dresses) wardrobe.push_back(dress->name);
    j["wardrobe"] = wardrobe;
    return j;
}

// "inventory.NAME.count VALUE" sets how many of an item she holds (an item
// of the catalogue she has never held is added first); "outfit NAME" dresses
// her in a dress of her wardrobe; anything else is a scalar of the table.
bool SetPlayer(const std::string& path, const std::string& value, std::string& error) {
    if (!Player) {
        error = "there is no player yet";
        return false;
    }
    TPlayer& p = *Player;
    const std::string prefix = "inventory.", suffix = ".count";
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (path.rfind(prefix, 0) == 0) {
        // The path must be longer than the two affixes together, so the name between them is never
        // empty. For example, 'inventory.Lamp.count' has 20 characters, so the name starts at 10
        // and runs 20 - 10 - 6 = 4 characters to give 'Lamp'; a name that contains dots stays
        // whole.
        if (path.size() <= prefix.size() + suffix.size() ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
            error = "items are set as Player.inventory.NAME.count";
            return false;
        }
        const std::string name =
            path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
        long long count = 0;
        // The bound of int32_t makes the cast below exact, and negative counts are refused.
        if (!ParseWhole(value, 0, std::numeric_limits<int32_t>::max(), count)) {
            error = "an item count is a whole number from 0, not '" + value + "'";
            return false;
        }
        // An item she has never held is first copied from the catalogue so that SetItemCount can
        // find it; a name that is not in the catalogue, or a missing catalogue, is an error.
        if (!p.Item(name)) {
            // The default iterator is only a placeholder: when itemmap is null, the next test
            // stops at !itemmap before comparing it.
            const auto known = itemmap ? itemmap->find(name) : TItemMap::iterator();
            if (!itemmap || known == itemmap->end()) {
                error = "no item named '" + name + "'";
                return false;
            }
            p.AddItem(CopyItem(known->second));
        }
        p.SetItemCount(name, static_cast<int32_t>(count));
        return true;
    }
    if (path == "outfit") {
        // Only a dress already in her wardrobe may be worn; a missing wardrobe refuses every name.
        if (!p.wardrobe || !p.wardrobe->Find(value)) {
            error = "no dress named '" + value + "' in her wardrobe";
            return false;
        }
        p.ChangeClothes(value, 1);
        return true;
    }
    // Every other path is a scalar of kPlayerFields; an unknown key or a value out of range fails
    // here with SetField's message, and nothing is recomputed.
    if (!SetField(p, kPlayerFields, path, value, error)) return false;
    // What the game derives from a figure follows it, as after a change in
    // play: the levels, and the work a turn makes from the technical skill.
    if (path == "technicalskill") {
        p.CalculateTechnicalLevel();
        p.CalculateBaseProgress();
    } else if (path == "socialskill") {
        p.CalculateSocialLevel();
    } else if (path == "renown") {
        p.CalculateRenownLevel();
    }
    return true;
}

// No derived value is recomputed here, so setting day leaves fields such as dwe as they were.
bool SetGameTime(const std::string& path, const std::string& value, std::string& error) {
    if (!GameTime) {
        error = "there is no calendar yet";
        return false;
    }
    return SetField(*GameTime, kGameTimeFields, path, value, error);
}

nlohmann::json TaskJson(const TTask& t) {
    return {{"jobclass", t.jobclass},
            {"rating", t.rating},
            {"acceptable", t.acceptable},
            {"isworkingon", t.isworkingon},
            {"ispending", t.ispending},
            {"active", t.active},
            {"selectable", t.selectable},
            {"hitpoints", t.hitpoints},
            {"pointstaken", t.pointstaken},
            {"daystocomplete", t.daystocomplete},
            {"resulttype", t.resulttype},
            {"responsewait", t.responsewait},
            {"responsearrivetime", t.responsearrivetime},
            {"moderatorintervened", t.moderatorintervened},
            {"costcovered", t.costcovered}};
}

// A missing map gives an empty object and null tasks are skipped, so each section stays an object
// keyed by task name.
nlohmann::json MapJson(const std::shared_ptr<TTaskMap>& map) {
    nlohmann::json j = nlohmann::json::object();
    if (!map) return j;
    for (const auto& [name, task] : *map)
        if (task) j[name] = TaskJson(*task);
    return j;
}

// The player's maps appear only when there is a player, while the offered lists and their totals
// are always written.
nlohmann::json TasksJson() {
    nlohmann::json j = nlohmann::json::object();
    if (Player) {
        j["tasks"] = MapJson(Player->tasks);
        j["jobapplications"] = MapJson(Player->jobapplications);
        j["personaltasks"] = MapJson(Player->personaltasks);
    }
    j["offeredbasictasks"] = MapJson(offeredbasictasks);
    j["offeredpremiumtasks"] = MapJson(offeredpremiumtasks);
    j["offeredprotasks"] = MapJson(offeredprotasks);
    j["totalofferedbasictasks"] = totalofferedbasictasks;
    j["totalofferedpremiumtasks"] = totalofferedpremiumtasks;
    j["totalofferedprotasks"] = totalofferedprotasks;
    j["CurrentTask"] = CurrentTask ? nlohmann::json(CurrentTask->name) : nlohmann::json(nullptr);
    return j;
}

} // namespace

// Tasks can only be dumped; the GameTime and Player setters use the same field tables that their
// dump sections read.
void RegisterSimDump(TAutomation& automation) {
    automation.AddDumpSection("GameTime", GameTimeJson);
    automation.AddDumpSection("Player", PlayerJson);
    automation.AddDumpSection("Tasks", TasksJson);
    automation.AddSetter("GameTime", SetGameTime);
    automation.AddSetter("Player", SetPlayer);
}
