#include "SimDump.h"

#include "GameTime.h"
#include "Player.h"
#include "TaskOffers.h"

#include "Automation.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::json GameTimeJson() {
    nlohmann::json j = nlohmann::json::object();
    if (!GameTime) return j;
    const TGameTime& t = *GameTime;
    j["year"] = t.year;
    j["me"] = t.me;
    j["day"] = t.day;
    j["dwe"] = t.dwe;
    j["dayofweek"] = t.dwe < 7 ? t.dayofweek[t.dwe] : std::string();
    j["sunnum"] = t.sunnum;
    j["monnum"] = t.monnum;
    j["tuenum"] = t.tuenum;
    j["wednum"] = t.wednum;
    j["thunum"] = t.thunum;
    j["frinum"] = t.frinum;
    j["satnum"] = t.satnum;
    j["turn"] = t.turn;
    j["toleap"] = t.toleap;
    j["onturn"] = t.onturn;
    return j;
}

nlohmann::json PlayerJson() {
    nlohmann::json j = nlohmann::json::object();
    if (!Player) return j;
    const TPlayer& p = *Player;
    j["avatarname"] = p.avatarname;
    j["seenopening"] = p.seenopening;
    j["mood"] = p.mood;
    j["level"] = p.level;
    j["socialLevel"] = p.socialLevel;
    j["renownlevel"] = p.renownlevel;
    j["outfit"] = p.outfit ? nlohmann::json(p.outfit->name) : nlohmann::json(nullptr);
    j["lastdress"] = p.lastdress;
    j["hasruffledress"] = p.hasruffledress;
    j["money"] = p.money;
    j["mortgage"] = p.mortgage;
    j["Health"] = p.Health;
    j["maxhealth"] = p.maxhealth;
    j["endurance"] = p.endurance;
    j["sickpoints"] = p.sickpoints;
    j["sickdays"] = p.sickdays;
    j["stress"] = p.stress;
    j["maxstress"] = p.maxstress;
    j["workstress"] = p.workstress;
    j["socialstress"] = p.socialstress;
    j["st_sleepdep"] = p.st_sleepdep;
    j["h_sleepdep"] = p.h_sleepdep;
    j["allnighter"] = p.allnighter;
    j["inspiration"] = p.inspiration;
    j["baseinspiration"] = p.baseinspiration;
    j["maxinspiration"] = p.maxinspiration;
    j["technicalskill"] = p.technicalskill;
    j["maxtechnicalskill"] = p.maxtechnicalskill;
    j["socialskill"] = p.socialskill;
    j["maxsocialskill"] = p.maxsocialskill;
    j["renown"] = p.renown;
    j["maxrenown"] = p.maxrenown;
    j["progress"] = p.progress;
    j["baseprogress"] = p.baseprogress;
    j["has_premium_membership"] = p.has_premium_membership;
    j["has_professional_membership"] = p.has_professional_membership;
    j["nightout"] = p.nightout;
    j["playopening"] = p.playopening;
    j["usedonce"] = p.usedonce;
    j["endingsviewed"] = p.endingsviewed;
    j["totaltasks"] = p.totaltasks;
    j["totaljobapplications"] = p.totaljobapplications;
    j["totalpersonaltasks"] = p.totalpersonaltasks;
    j["totalunreadresponses"] = p.totalunreadresponses;
    j["totalunreadoffers"] = p.totalunreadoffers;
    nlohmann::json inventory = nlohmann::json::object();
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

nlohmann::json MapJson(const std::shared_ptr<TTaskMap>& map) {
    nlohmann::json j = nlohmann::json::object();
    if (!map) return j;
    for (const auto& [name, task] : *map)
        if (task) j[name] = TaskJson(*task);
    return j;
}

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

void RegisterSimDump(TAutomation& automation) {
    automation.AddDumpSection("GameTime", GameTimeJson);
    automation.AddDumpSection("Player", PlayerJson);
    automation.AddDumpSection("Tasks", TasksJson);
}
