// The task operations of TPlayer: work points and result types, filing
// worked tasks, personal projects and the counters of the task maps.
#include "Player.h"
#include "PlayerChanges.h"

#include "StoryRules.h"
#include "SimHooks.h"
#include "SimLog.h"
#include "TaskOffers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Pins a 64-bit result to the int32 range, in the same way as the change functions.
int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Clears every description line, then writes the given lines from index 0. The list must not be
// longer than description.
void SetLines(TTask& task, std::initializer_list<const char*> lines) {
    for (auto& line : task.description) line.clear();
    std::size_t i = 0;
    for (const char* line : lines) task.description[i++] = line;
}

} // namespace

// Worked example: skill 100 and inspiration 250 give 100 + 2×100 = 300. Health 80 of maxhealth 100
// gives keep 80, so 300×80/100 = 240. Doubled, that is 480. Inspiration/100 truncates toward zero,
// so -150 counts as -1.
int32_t TPlayer::WorkPoints(uint8_t isdouble) const {
    const int64_t base = technicalskill;
    int64_t p = base;
    if (inspiration != 0) {
        // Inspiration adds a whole technical skill per full hundred only.
        p = std::max<int64_t>(0, base + static_cast<int64_t>(inspiration / 100) * technicalskill);
    }
    if (Health != maxhealth) {
        // p - (maxhealth - Health) / 100 x p, truncated toward zero, done
        // exactly: p x (100 - maxhealth + Health) / 100.
        const int64_t keep = 100 - static_cast<int64_t>(maxhealth) + Health;
        p = p * keep / 100;
    }
    if (isdouble == 1) p *= 2;
    return ClampToInt32(p);
}

// Stores the points in progress, which MakeProgress then adds. When CurrentTask is set, the
// schedule result is written to it rather than to the task passed in. Example: hitpoints 1000, 400
// taken and 3 days give needed 200. Then p 250 is on schedule, p 120 is behind (240 ≥ 200), and p
// 90 is far behind. Only a finish returns 1.
uint8_t TPlayer::CalculateProgress(TTask& task, uint8_t isdouble) {
    CalculateBaseProgress();
    const int32_t p = WorkPoints(isdouble);
    progress = p;
    TTask& current = CurrentTask ? *CurrentTask : task;
    if (static_cast<double>(p) + task.pointstaken >= task.hitpoints) {
        current.resulttype = RESULT_FINISHED;
        return 1;
    }
    const double left = static_cast<double>(current.hitpoints) - current.pointstaken;
    // With zero days left, the whole remainder must be done today.
    const double needed =
        std::trunc(current.daystocomplete == 0 ? left : left / current.daystocomplete);
    if (p >= needed)
        current.resulttype = RESULT_ON_SCHEDULE;
    else if (2.0 * progress >= needed)
        current.resulttype = RESULT_BEHIND;
    else
        current.resulttype = RESULT_FAR_BEHIND;
    return 0;
}

// Must follow CalculateProgress, since it adds the progress that call set. A step that leaves
// pointstaken at zero or below still records 1 point. Reaching hitpoints caps the total and
// returns 1 before inspiration is charged. Otherwise inspiration drops by 5 minus the outfit
// bonus: a bonus of 2 costs 3, and a bonus above 5 raises inspiration.
uint8_t TPlayer::MakeProgress(TTask& task) {
    TTask& current = CurrentTask ? *CurrentTask : task;
    current.pointstaken += static_cast<float>(progress);
    if (!(current.pointstaken > 0)) current.pointstaken = 1;
    if (current.pointstaken >= current.hitpoints) {
        current.pointstaken = current.hitpoints;
        return 1;
    }
    ChangeStat(*this, TStat::Inspiration, -(5 - int64_t(Outfit().inspirationbonus)),
               Bounds::AtLeastZero);
    CalculateWorkStress();
    return 0;
}

// Calculation, application, filing and then the stress update run in that order. A null task
// returns 0 and changes nothing.
uint8_t TPlayer::WorkOnTask(const std::shared_ptr<TTask>& task, uint8_t isdouble) {
    if (!task) return 0;
    CalculateProgress(*task, isdouble);
    const uint8_t r = MakeProgress(*task);
    UpdateTaskList(task);
    CalculateWorkStress();
    return r;
}

int32_t TPlayer::SimulateProgress(uint8_t isdouble) const {
    return WorkPoints(isdouble);
}

// Estimates a result without changing state. Example: 600 points left with p 100 gives
// trunc(600/100/2) = 3 days. Against daystocomplete 4 that is on schedule, against 3 it is behind,
// and against 2 it is far behind. A p of 0 or less gives daystocomplete+1, which is far behind.
int TPlayer::SimulateResponseType(const TTask& task, uint8_t isdouble) const {
    const int32_t p = SimulateProgress(isdouble);
    if (static_cast<double>(p) + task.pointstaken >= task.hitpoints) return RESULT_FINISHED;
    double days = static_cast<double>(task.daystocomplete) + 1;
    if (p > 0) {
        // Real division, then truncation.
        days = std::trunc((static_cast<double>(task.hitpoints) - task.pointstaken) / p / 2);
    }
    if (days < task.daystocomplete) return RESULT_ON_SCHEDULE;
    if (days == task.daystocomplete) return RESULT_BEHIND;
    return RESULT_FAR_BEHIND;
}

// Finished tasks are routed by their name or working flag. An unfinished task replaces the entry
// in whichever map already holds its name, with the task list checked first.
int TPlayer::UpdateTaskList(const std::shared_ptr<TTask>& task) {
    SimLog.Write("Entering TPlayer,UpdateTaskList()");
    if (!task) return 0;
    const std::string& name = task->name;
    if (task->resulttype == RESULT_FINISHED) {
        SimHooks.ReturnMarker(2);
        if (task->isworkingon == 1) {
            task->Deactivate(TTask::CURRENT);
        } else if (name == "Paint My Masterpiece!") {
            // Its ending is handled by the story.
        } else if (name == "Make My Own Comic Book") {
            DeactivatePersonalTask(*task, "And it's done. Yay! Time for feedback!",
                                   "Now, if only I had a friend who reads comics...");
        } else if (Contains(name, "New Look:")) {
            DeactivatePersonalTask(*task, "This dress has been added to your wardrobe.",
                                   "Go to the inventory to check it out!");
        } else if (Contains(name, "#")) {
            // A finished numbered issue is hidden and filed again under its own name.
            task->active = 0;
            task->selectable = 0;
            (*personaltasks)[name] = task;
        }
    } else if (tasks && tasks->count(name)) {
        // Both maps hold the same object for a listed task; keep it so.
        auto& entry = (*tasks)[name];
        if (jobapplications) {
            auto it = jobapplications->find(name);
            // An application that is a separate object from the task entry is left untouched.
            if (it != jobapplications->end() && it->second == entry) it->second = task;
        }
        entry = task;
    } else if (personaltasks && personaltasks->count(name)) {
        (*personaltasks)[name] = task;
    }
    SimLog.Write("Exiting TPlayer.UpdateTaskList()");
    return 0;
}

// Issues 2 to 6 of each series start hidden. "Paint My Masterpiece?" is active but set to
// unselectable after filing.
int TPlayer::AddPersonalTaskLibrary() {
    for (const char* name : OPEN_PROJECTS) AddPersonalTask(name, 1, 1);
    AddPersonalTask("Paint My Masterpiece!", 0, 0);
    if (auto task = AddPersonalTask("Paint My Masterpiece?", 1, 1)) task->selectable = 0;
    AddPersonalTask("Justin's Request", 0, 0);
    for (const char* series : COMIC_SERIES) {
        for (int issue = 2; issue <= 6; ++issue)
            AddPersonalTask(std::string(series) + " #" + std::to_string(issue) + " of 6", 0, 0);
    }
    return 0;
}

std::shared_ptr<TTask> TPlayer::AddPersonalTask(const std::string& name, int32_t active,
                                                uint8_t selectable) {
    std::shared_ptr<TTask> definition;
    if (personaltaskmap) {
        auto it = personaltaskmap->find(name);
        if (it != personaltaskmap->end()) definition = it->second;
    }
    // A name the content lacks (a follow-up task of a reward, a project the
    // pack does not define) is reported and nothing is filed.
    if (!definition) {
        SimLog.Write("TPlayer.AddPersonalTask(): " + name + " not defined.");
        return nullptr;
    }
    auto copy = CopyTask(definition);
    copy->active = active;
    copy->selectable = selectable;
    copy->jobclass = TTask::PERSONAL;
    (*personaltasks)[name] = copy;
    return copy;
}

int TPlayer::DeactivatePersonalTask(TTask& task, const std::string& line1,
                                    const std::string& line2) {
    for (auto& line : task.description) line.clear();
    task.description[0] = line1;
    task.description[1] = line2;
    task.selectable = 0;
    return 0;
}

// Only deactivates the task; its entry stays in personaltasks.
int TPlayer::RemovePersonalTask(TTask& task) {
    if (personaltasks && personaltasks->count(task.name))
        task.Deactivate(TTask::PERSONAL);
    else
        SimLog.Write("TPlayer.RemovePersonalTask(): " + task.name + " not found.");
    return 0;
}

// Acts only on active, unselectable projects. It gives them the same finished texts that
// UpdateTaskList gives on completion.
int TPlayer::UpdatePersonalTaskDescription(TTask& task) {
    if (task.active != 1 || task.selectable != 0) return 0;
    const std::string& name = task.name;
    if (name == "Paint My Masterpiece!") return 0;
    if (name == "Make My Own Comic Book") {
        DeactivatePersonalTask(task, "And it's done. Yay! Time for feedback!",
                               "Now, if only I had a friend who reads comics...");
    } else if (Contains(name, "New Look:")) {
        DeactivatePersonalTask(task, "This dress has been added to your wardrobe.",
                               "Go to the inventory to check it out!");
    } else if (Contains(name, "#6")) {
        SetLines(task, {"And that's the conclusion of my first series!",
                        "I should go show this to Allen and everyone back",
                        "at Artists' Alley. I really hope they'll like it!",
                        "...What should I do after that, though?"});
    } else if (name == "Justin's Request") {
        SetLines(task, {"It's done! Now I just need to work up the nerve",
                        "to show it to Justin. That shouldn't be too hard", "to do... right?"});
    }
    return 0;
}

// Counts the tasks with isworkingon equal to 1 and skips null entries. The tasks map itself must
// not be null, since it is dereferenced.
int TPlayer::TallyTasks() {
    uint16_t n = 0;
    for (const auto& [name, task] : *tasks)
        if (task && task->isworkingon == 1) ++n;
    totaltasks = n;
    return 0;
}

int TPlayer::TallyJobApplications() {
    uint16_t n = 0;
    for (const auto& [name, task] : *jobapplications)
        if (task && task->ispending == 1) ++n;
    totaljobapplications = n;
    return 0;
}

// Clears every working flag and the counter together, so TallyTasks then gives 0.
int TPlayer::ResetTasks() {
    for (auto& [name, task] : *tasks)
        if (task) task->isworkingon = 0;
    totaltasks = 0;
    return 0;
}

int TPlayer::ResetPendingTasks() {
    for (auto& [name, task] : *jobapplications)
        if (task) task->ispending = 0;
    totaljobapplications = 0;
    return 0;
}
