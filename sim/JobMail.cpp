#include "JobMail.h"

#include "Player.h"
#include "PlayerChanges.h"
#include "SimLog.h"
#include "TaskFile.h"
#include "TaskOffers.h"

#include "ClockSeed.h"
#include "platform/Platform.h"

#include <algorithm>
#include <vector>

namespace {

std::shared_ptr<TTask> Find(const std::shared_ptr<TTaskMap>& map, const std::string& name) {
    if (!map) return nullptr;
    auto it = map->find(name);
    return it == map->end() ? nullptr : it->second;
}

void CountDown(uint16_t& counter) {
    if (counter > 0) --counter;
}

bool Overdue(const TTask& task) {
    return task.isworkingon == 1 && task.resulttype == RESULT_DEADLINE;
}

} // namespace

bool FileJobApplication(TPlayer& p, const std::string& name, const std::string& rating) {
    SimLog.Write("Entering TActionDialog.AddJobApplication()");
    auto task = Find(p.jobapplications, name);
    if (!task || task->ispending == 1) {
        SimLog.Write("TActionDialog.AddJobApplication(): no application filed for " + name);
        return false;
    }
    // Filed from the job listing one offer at a time, each through its own
    // result screen, so no two applications share a millisecond.
    ReseedFromClock();
    if (rating == DIFFICULTY_IMPOSSIBLE) {
        task->moderatorintervened = 1;
        task->responsearrivetime = 1;
    } else {
        task->moderatorintervened = 0;
        task->responsearrivetime = static_cast<uint16_t>(platform::Rand(3, 6));
    }
    task->rating = rating;
    task->responsewait = 0;
    task->Activate(TTask::PENDING);
    p.TallyJobApplications();
    SimLog.Write("Exiting TActionDialog.AddJobApplication()");
    return true;
}

std::size_t CollectMail(TPlayer& p, int onturn) {
    std::vector<std::string> letters;
    auto add = [&letters](const std::string& name) {
        if (letters.size() < MAIL_CAPACITY &&
            std::find(letters.begin(), letters.end(), name) == letters.end())
            letters.push_back(name);
    };
    if (onturn == 0 && p.jobapplications) {
        for (const auto& [key, task] : *p.jobapplications)
            if (task && task->ispending == 1 && task->responsewait >= task->responsearrivetime)
                add(key);
    }
    if (p.tasks) {
        for (const auto& [key, task] : *p.tasks)
            if (task && Overdue(*task)) add(key);
    }
    p.readingapplicationmessage = letters;
    p.totalunreadresponses = static_cast<uint16_t>(letters.size());
    p.aei = 0;
    return letters.size();
}

bool ApplicationAccepted(const TTask& task, int32_t renown, int roll) {
    return task.moderatorintervened == 0 &&
           static_cast<int64_t>(roll) <= static_cast<int64_t>(task.acceptance_chance) + renown;
}

LetterKind ReadNextLetter(TPlayer& p, std::shared_ptr<TTask>& task) {
    task = nullptr;
    if (p.aei >= p.readingapplicationmessage.size()) return LetterKind::None;
    const std::string name = p.readingapplicationmessage[p.aei];
    p.aei = static_cast<uint16_t>(p.aei + 1);
    if (auto application = Find(p.jobapplications, name); application && application->ispending) {
        task = application;
        // Each answer reseeds from the clock, so two letters read in one
        // millisecond would be answered alike. In play that does not
        // happen: the mail reads one letter per press of "OK" or Enter, and
        // a person's presses come many milliseconds apart. A caller that
        // reads several at once (the balancing run) lets the clock move
        // between them as a reader's presses would.
        ReseedFromClock();
        const int roll = platform::Rand(1, 100);
        LetterKind kind = LetterKind::Rejected;
        if (ApplicationAccepted(*application, p.renown, roll)) {
            kind = LetterKind::Accepted;
            if (auto current = Find(p.tasks, name)) {
                current->Activate(TTask::CURRENT);
                current->resulttype = RESULT_ON_SCHEDULE;
            }
        } else if (application->moderatorintervened == 1) {
            kind = LetterKind::Moderator;
        }
        application->Deactivate(TTask::PENDING);
        CountDown(p.totaljobapplications);
        CountDown(p.totalunreadresponses);
        return kind;
    }
    if (auto current = Find(p.tasks, name); current && Overdue(*current)) {
        task = current;
        GiveMailFailurePenalty(p, *current);
        current->Deactivate(TTask::CURRENT);
        CountDown(p.totalunreadresponses);
        return LetterKind::Failed;
    }
    SimLog.Write("Hmm... it's neither an overdue project nor a job application.");
    SimLog.Write("What's it doing in Player.readingapplicationmessage[" +
                 std::to_string(p.aei - 1) + "] ?");
    CountDown(p.totalunreadresponses);
    return LetterKind::None;
}

void GiveMailFailurePenalty(TPlayer& p, TTask& task) {
    GiveFailurePenalty(p, task, TFailure::MissedDeadline);
}
