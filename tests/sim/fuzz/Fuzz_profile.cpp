// libFuzzer target: profile files with the saved game after their record,
// over a small content of items, jobs and personal projects. Any bytes load
// or are refused without a crash; what loads saves to bytes that load back
// to the same bytes.
#include "GameTime.h"
#include "Player.h"
#include "SaveData.h"
#include "SimData.h"
#include "SimLog.h"

#include "ContentData.h"
#include "ContentLog.h"
#include "ItmFile.h"
#include "Profile.h"
#include "TaskFile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void AddItem(const std::string& name, uint16_t type) {
    auto item = std::make_shared<TItem>();
    item->name = name;
    item->itemtype = type;
    item->maxcount = 99;
    (*itemmap)[name] = item;
}

void AddTask(const std::shared_ptr<TTaskMap>& map, const std::string& name,
             const std::string& next) {
    auto task = std::make_shared<TTask>();
    task->name = name;
    task->hitpoints = 40;
    task->daystocomplete = 5;
    task->rewardtask[0] = next;
    (*map)[name] = task;
}

// The same small content for every run.
void MakeContent() {
    ResetContent();
    ResetSim();
    SimLog.Enabled = 0;
    ContentLog.Enabled = 0;
    AddItem("Token - A Grade", 0);
    AddItem("Sun Dress", 3);
    AddItem("Ruffle Dress", 3);
    AddItem("Work Clothes", 3);
    for (const char* name : {"Logo Sketch", "Menu Board", "Poster"})
        AddTask(basictaskmap, name, "");
    AddTask(premiumtaskmap, "Album Cover", "");
    AddTask(protaskmap, "Mural", "");
    AddTask(personaltaskmap, "Issue #1", "Issue #2");
    AddTask(personaltaskmap, "Issue #2", "");
    for (auto& [name, task] : *personaltaskmap) task->jobclass = TTask::PERSONAL;
    taskmap = basictaskmap;
}

// Loads the bytes as the profile code does; the saved bytes, or "" when
// they are refused.
std::string LoadAndSave(const std::string& bytes) {
    TProfile profile;
    profile.Init("Fuzz");
    NewProfileExtra(profile);
    if (profile.ReadBytes(bytes) != 1) return "";
    std::string out;
    if (profile.ToBytes(out) != 0) std::abort();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = (MakeContent(), true);
    (void)made;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string saved = LoadAndSave(bytes);
    if (saved.empty()) return 0;
    if (LoadAndSave(saved) != saved) std::abort();
    return 0;
}
