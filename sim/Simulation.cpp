#include "Simulation.h"

#include "GameTime.h"
#include "JobMail.h"
#include "Outings.h"
#include "PassTheTime.h"
#include "Player.h"
#include "SimData.h"
#include "SimLog.h"
#include "TaskOffers.h"
#include "WorkTurn.h"

#include "ContentData.h"
#include "ItmFile.h"
#include "TaskFile.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <algorithm>
#include <random>
#include <string>

namespace {

// One simulated game: a policy for choosing what to do each turn, played
// through the operations the screens call (filing an application, the
// mail read letter by letter, a work turn, the rest of the sleep scene,
// the passing of time), so a change of rule changes the balancing too.
class TSimulatedGame {
public:
    TSimulatedGame(uint32_t seed, std::FILE* out) : clock_(seed), out_(out) {}

    void PlayDay() {
        const int doneBefore = tasksDone_;
        for (int turn = 0; turn < 2; ++turn) PlayTurn(turn);
        // The evening: sleep.
        PassMinutes();
        Rest();
        std::fprintf(out_,
                     "day %3d %-9s money %6d health %3d stress %3d inspiration %3d technical "
                     "%4d social %3d renown %3d mood %s current %d pending %d done %d (total %d, "
                     "missed %d)\n",
                     GameTime->day - 1, DayName().c_str(), Player->money, Player->Health,
                     Player->stress, Player->inspiration, Player->technicalskill,
                     Player->socialskill, Player->renown, Player->mood.c_str(), Player->totaltasks,
                     Player->totaljobapplications, tasksDone_ - doneBefore, tasksDone_, missed_);
    }

private:
    static constexpr int MAX_OPEN_JOBS = 3;
    static constexpr int REST_STRESS = 60;
    static constexpr int REST_HEALTH = 50;

    std::string DayName() const {
        const uint16_t yesterday = GameTime->dwe == 0 ? 6 : GameTime->dwe - 1;
        return GameTime->dayofweek[yesterday];
    }

    // Time the player spends on one activity, or on reading one letter,
    // moves the clock that the game's rolls are seeded from.
    void PassTime(int shortestMs, int longestMs) {
        std::uniform_int_distribution<int> ms(shortestMs, longestMs);
        platform::SetVirtualMillisecs(static_cast<double>(platform::Millisecs() + ms(clock_)));
    }
    void PassMinutes() { PassTime(4000, 90000); }

    void PlayTurn(int turn) {
        PassMinutes();
        // Every return to the main screen delivers the mail that is due.
        ReadMail();
        Player->TallyTasks();
        Player->TallyJobApplications();
        const int open = Player->totaltasks + Player->totaljobapplications;
        if (Player->stress >= REST_STRESS || Player->Health < REST_HEALTH) {
            Rest();
        } else if (turn == 0 && open < MAX_OPEN_JOBS && Apply()) {
            PassTheTime(0, 1);
        } else if (auto task = MostUrgentTask()) {
            if (ApplyWorkTurn(task, false)) ++tasksDone_;
        } else if (open < MAX_OPEN_JOBS && Apply()) {
            PassTheTime(0, 1);
        } else {
            Rest();
        }
    }

    // The letters due, read one by one as she clicks through them: answers
    // to applications (the moderator's among them) and missed deadlines
    // with their penalty.
    void ReadMail() {
        const std::size_t letters = CollectMail(*Player, GameTime->onturn);
        for (std::size_t i = 0; i < letters; ++i) {
            PassTime(1000, 4000);
            std::shared_ptr<TTask> task;
            if (ReadNextLetter(*Player, task) == LetterKind::Failed) ++missed_;
        }
    }

    // Files an application for the best paid listed job that is not rated
    // hard or hopeless.
    bool Apply() {
        std::shared_ptr<TTask> best;
        const std::shared_ptr<TTaskMap> lists[3] = {
            offeredbasictasks, Player->has_premium_membership ? offeredpremiumtasks : nullptr,
            Player->has_professional_membership ? offeredprotasks : nullptr};
        for (const auto& list : lists) {
            if (!list) continue;
            for (const auto& [name, offer] : *list) {
                if (offer->rating == DIFFICULTY_IMPOSSIBLE || offer->rating == DIFFICULTY_HARD)
                    continue;
                if (!best || offer->rewardmoney[0] > best->rewardmoney[0]) best = offer;
            }
        }
        return best && FileJobApplication(*Player, best->name, best->rating);
    }

    std::shared_ptr<TTask> MostUrgentTask() const {
        std::shared_ptr<TTask> best;
        for (const auto& [name, task] : *Player->tasks) {
            if (task->isworkingon != 1) continue;
            if (!best || task->daystocomplete < best->daystocomplete) best = task;
        }
        return best;
    }

    // The sleep scene: its rest, then the turn passes as sleep.
    void Rest() {
        SleepRest(*Player);
        PassTheTime(1, 1);
    }

    std::mt19937 clock_;
    std::FILE* out_;
    int tasksDone_ = 0;
    int missed_ = 0;
};

bool LoadContent(std::FILE* out) {
    platform::StoreInit("pelmora");
    const std::string itm = ITM_FILE_PATH.substr(std::string("incbin::").size());
    if (!platform::StoreExists(itm)) platform::MountEmbeddedPack();
    for (const std::string* path :
         {&ITM_FILE_PATH, &TSK_BASIC_PATH, &TSK_PREMIUM_PATH, &TSK_PRO_PATH, &TSK_PERSONAL_PATH}) {
        if (!platform::StoreExists(*path)) {
            std::fprintf(out, "simulate: the content file %s is missing\n", path->c_str());
            return false;
        }
    }
    ResetContent();
    ItemFile->itm_addy = ITM_FILE_PATH;
    return ItemFile->LoadItmFile() == 0 && LoadTaskFiles() == 0;
}

} // namespace

int RunSimulation(int days, uint32_t seed, std::FILE* out) {
    if (!out) return 1;
    if (!LoadContent(out)) return 1;
    ResetSim();
    // The debug log would only churn through thousands of lines.
    SimLog.Enabled = 0;
    platform::SetVirtualMillisecs(1000.0 + seed % 100000);
    platform::SeedRnd(seed);
    Player->Init(0);
    CreateOfferedTaskLists();
    TSimulatedGame game(seed, out);
    for (int d = 0; d < days; ++d) game.PlayDay();
    SimLog.Enabled = 1;
    return 0;
}
