/*
 * Writes and reads the player's saved game as a flat byte stream with no field names, so both
 * sides must walk the same order. That order comes from a layout built from the current content:
 * item names, the deduplicated job names of three definition maps, and the personal project
 * library. Save writes biased stats, item counts, task records, outfit, time, memberships,
 * mortgage and ratings, then a layout fingerprint and a marker. Load checks that pair, reads into
 * the fresh Player that LoadProfileExtra made, and rejects damaged or short data, after which the
 * previous globals come back. TSaveLoadCheck separately collects named save and load values and
 * logs where they disagree.
 */
#include "SaveData.h"

#include "GameTime.h"
#include "Player.h"
#include "PlayerChanges.h"
#include "SimLog.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "Game.h"
#include "Loaders.h"
#include "Profile.h"

#include <cmath>
#include <cstring>
#include <set>

namespace {

constexpr const char* RUFFLE_DRESS = "Ruffle Dress";
// Index into endingsviewed of the ending whose viewing grants the dress on load.
constexpr int RUFFLE_DRESS_ENDING = 3;
// Bytes of the fingerprint and its marker after the game data.
constexpr size_t FINGERPRINT_SIZE = 8;

// FNV-1a: each byte is xored in, then the hash is multiplied by the prime. Passing the result back
// in chains several strings into one hash. Iterating as unsigned char keeps bytes above 127 from
// sign-extending.
uint32_t Fnv1a(uint32_t hash, const std::string& text) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Little-endian read of the final four bytes, so the byte at size-4 is lowest. For example, 01 02
// 03 04 gives 0x04030201. The caller must ensure that size is at least 4.
uint32_t LastWord(std::string_view data) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<uint32_t>(static_cast<unsigned char>(data[data.size() - 4 + i]))
             << (8 * i);
    }
    return v;
}

// The word just before the last one, which is where the fingerprint sits when the marker ends the
// data. It needs at least eight bytes.
uint32_t WordBefore(std::string_view data) {
    return LastWord(data.substr(0, data.size() - 4));
}

// The player's record of a task of the layout, or the record a new game
// would hold.
const TTask* TaskOrDefault(const std::shared_ptr<TTaskMap>& map, const std::string& name,
                           const TTask& fallback) {
    // A null map, a missing name or a null entry all give the fallback.
    if (map) {
        auto it = map->find(name);
        if (it != map->end() && it->second) return it->second.get();
    }
    return &fallback;
}

} // namespace

// Both maps start non-null and empty.
std::shared_ptr<TSaveLoadCheck> TSaveLoadCheck::Create() {
    auto check = std::make_shared<TSaveLoadCheck>();
    check->SaveMap = std::make_shared<TEntryMap>();
    check->LoadMap = std::make_shared<TEntryMap>();
    return check;
}

// cue counts entries per side from 1. Adding a name again replaces the map entry but still
// advances the counter. For example, saving a, b, a leaves a at cue 3 and b at cue 2, with
// total_save_entries 3.
std::shared_ptr<TSaveLoadCheck> TSaveLoadCheck::AddEntry(bool save, uint16_t type,
                                                         const std::string& entryName) {
    auto entry = std::make_shared<TSaveLoadCheck>();
    entry->name = entryName;
    entry->var_type = type;
    if (save) {
        entry->cue = ++total_save_entries;
        if (!SaveMap) SaveMap = std::make_shared<TEntryMap>();
        (*SaveMap)[entryName] = entry;
    } else {
        entry->cue = ++total_load_entries;
        if (!LoadMap) LoadMap = std::make_shared<TEntryMap>();
        (*LoadMap)[entryName] = entry;
    }
    return entry;
}

// Each wrapper sets only the field matching its type; the other value fields keep their defaults.
void TSaveLoadCheck::AddSaveByte(uint8_t value, const std::string& entryName) {
    AddEntry(true, VAR_BYTE, entryName)->v_byte = value;
}
void TSaveLoadCheck::AddSaveShort(uint16_t value, const std::string& entryName) {
    AddEntry(true, VAR_SHORT, entryName)->v_short = value;
}
void TSaveLoadCheck::AddSaveInt(int32_t value, const std::string& entryName) {
    AddEntry(true, VAR_INT, entryName)->v_int = value;
}
void TSaveLoadCheck::AddSaveFloat(float value, const std::string& entryName) {
    AddEntry(true, VAR_FLOAT, entryName)->v_float = value;
}
void TSaveLoadCheck::AddSaveString(const std::string& value, const std::string& entryName) {
    AddEntry(true, VAR_STRING, entryName)->v_string = value;
}
void TSaveLoadCheck::AddLoadByte(uint8_t value, const std::string& entryName) {
    AddEntry(false, VAR_BYTE, entryName)->v_byte = value;
}
void TSaveLoadCheck::AddLoadShort(uint16_t value, const std::string& entryName) {
    AddEntry(false, VAR_SHORT, entryName)->v_short = value;
}
void TSaveLoadCheck::AddLoadInt(int32_t value, const std::string& entryName) {
    AddEntry(false, VAR_INT, entryName)->v_int = value;
}
void TSaveLoadCheck::AddLoadFloat(float value, const std::string& entryName) {
    AddEntry(false, VAR_FLOAT, entryName)->v_float = value;
}
void TSaveLoadCheck::AddLoadString(const std::string& value, const std::string& entryName) {
    AddEntry(false, VAR_STRING, entryName)->v_string = value;
}

std::string TSaveLoadCheck::IdValType(uint16_t type) {
    switch (type) {
    case VAR_BYTE:
        return "Byte";
    case VAR_SHORT:
        return "Short";
    case VAR_INT:
        return "Int";
    case VAR_FLOAT:
        return "Float";
    case VAR_STRING:
        return "String";
    default:
        return "Unknown";
    }
}

// Floats print through std::to_string with six decimals. Unknown types fall through to the string
// field.
std::string TSaveLoadCheck::ValueText() const {
    switch (var_type) {
    case VAR_BYTE:
        return std::to_string(v_byte);
    case VAR_SHORT:
        return std::to_string(v_short);
    case VAR_INT:
        return std::to_string(v_int);
    case VAR_FLOAT:
        return std::to_string(v_float);
    default:
        return v_string;
    }
}

// Only this entry's type selects the field, so the caller must first make sure both types agree.
bool TSaveLoadCheck::SameValue(const TSaveLoadCheck& other) const {
    switch (var_type) {
    case VAR_BYTE:
        return v_byte == other.v_byte;
    case VAR_SHORT:
        return v_short == other.v_short;
    case VAR_INT:
        return v_int == other.v_int;
    case VAR_FLOAT:
        // Compared as stored bits, so that a NaN written and read back
        // counts as the same value.
        return std::memcmp(&v_float, &other.v_float, sizeof v_float) == 0;
    default:
        return v_string == other.v_string;
    }
}

// Missing maps read as empty. The first pass walks save names, reporting a missing load entry,
// then a type mismatch, then cue and value differences. The second pass reports load names with no
// save entry.
void TSaveLoadCheck::CheckforIncongruities() const {
    const TEntryMap empty;
    const TEntryMap& saves = SaveMap ? *SaveMap : empty;
    const TEntryMap& loads = LoadMap ? *LoadMap : empty;
    SimLog.Write("****************************************");
    SimLog.Write("Beginning check for incongruities...");
    SimLog.Write("total save entries = " + std::to_string(total_save_entries));
    SimLog.Write("total load entries = " + std::to_string(total_load_entries));
    SimLog.Write("var name checks, save focus...");
    for (const auto& [key, s] : saves) {
        auto it = loads.find(key);
        if (it == loads.end()) {
            SimLog.Write("entry #" + std::to_string(s->cue) + ", named " + key +
                         " was not found with the load entries.");
            continue;
        }
        const TSaveLoadCheck& l = *it->second;
        if (s->var_type != l.var_type) {
            SimLog.Write("Type mismatch with " + key + ": (save) " + IdValType(s->var_type) +
                         ", (load) " + IdValType(l.var_type));
            // Skips the cue and value checks, since fields of different types cannot be compared.
            continue;
        }
        if (s->cue != l.cue) {
            SimLog.Write("cue mismatch with " + key + ": save cue # " + std::to_string(s->cue) +
                         ", load cue # " + std::to_string(l.cue));
        }
        if (!s->SameValue(l)) {
            SimLog.Write("Value conflict with " + key + " (" + IdValType(s->var_type) +
                         "): (save) = " + s->ValueText() + ", (load) = " + l.ValueText());
        }
    }
    SimLog.Write("Save focus complete.");
    for (const auto& [key, l] : loads) {
        if (saves.count(key) == 0) {
            SimLog.Write("entry #" + std::to_string(l->cue) + ", named " + key +
                         " was not found with the save entries.");
        }
    }
    SimLog.Write("Load focus complete.");
    SimLog.Write("Exiting CheckingForIncongruities()");
}

// Resets the entry fields and counters, and gives fresh empty maps, so the next round of cues
// starts at 1.
void TSaveLoadCheck::Done() {
    name.clear();
    cue = 0;
    var_type = 0;
    v_byte = 0;
    v_short = 0;
    v_int = 0;
    v_float = 0;
    v_string.clear();
    total_save_entries = 0;
    total_load_entries = 0;
    SaveMap = std::make_shared<TEntryMap>();
    LoadMap = std::make_shared<TEntryMap>();
    savedone = 0;
    loaddone = 0;
}

// Items follow itemmap's iteration order. Tasks pass through a std::set, so each name appears once
// and in sorted order, even when several maps or keys share a definition name.
TSaveData::TLayout TSaveData::Layout() {
    TLayout layout;
    if (itemmap) {
        for (const auto& [name, item] : *itemmap) layout.items.push_back(name);
    }
    // A new game lists each named definition of the three job lists once,
    // under its name.
    std::set<std::string> tasks;
    for (const auto& map : {basictaskmap, premiumtaskmap, protaskmap}) {
        if (!map) continue;
        for (const auto& [key, definition] : *map) {
            if (definition && !definition->name.empty()) tasks.insert(definition->name);
        }
    }
    layout.tasks.assign(tasks.begin(), tasks.end());
    // The personal projects of a new game: the library, as a new player
    // files it (its reports of undefined projects are not wanted here).
    const int logging = SimLog.Enabled;
    SimLog.Enabled = 0;
    TPlayer library;
    library.personaltasks = std::make_shared<TTaskMap>();
    library.AddPersonalTaskLibrary();
    SimLog.Enabled = logging;
    // Personal project names follow the iteration order of the library map.
    for (const auto& [name, task] : *library.personaltasks) layout.personaltasks.push_back(name);
    return layout;
}

// Starts from the FNV-1a offset basis. Each list label and each name is hashed with a trailing
// newline, so "ab","c" and "a","bc" differ. The labels also make moving a name from one list to
// another change the result.
uint32_t TSaveData::Fingerprint(const TLayout& layout) {
    uint32_t hash = 2166136261u;
    const std::pair<const char*, const std::vector<std::string>*> lists[3] = {
        {"items", &layout.items}, {"tasks", &layout.tasks}, {"personal", &layout.personaltasks}};
    for (const auto& [label, names] : lists) {
        hash = Fnv1a(hash, std::string(label) + '\n');
        for (const auto& name : *names) hash = Fnv1a(hash, name + '\n');
    }
    return hash;
}

// A case-sensitive substring test: "Ruffle Dress" gives 1, while "dress" gives 0.
int TSaveData::CheckIfADress(const TItem& item) {
    if (item.name.find("Dress") != std::string::npos) {
        SimLog.Write("It is! Leaving TSaveData.CheckIfADress()!");
        return 1;
    }
    SimLog.Write("It is not! Leaving TSaveData.CheckIfADress()!");
    return 0;
}

// The record's field order must match LoadTaskData exactly. turnstocomplete is not written because
// loading derives it from daystocomplete.
int TSaveData::SaveTaskData(TByteWriter& out, const TTask& task) {
    out.WriteShort(task.jobclass);
    out.WriteFloat(task.pointstaken);
    out.WriteShort(task.responsewait);
    out.WriteShort(task.responsearrivetime);
    out.WriteShort(task.daystocomplete);
    out.WriteInt(task.active);
    out.WriteByte(task.selectable);
    out.WriteByte(task.costcovered);
    out.WriteByte(task.ispending);
    out.WriteByte(task.isworkingon);
    out.WriteByte(task.moderatorintervened);
    return 0;
}

// Besides filling the task, this bumps the global Player's counters. Load zeroes them first, so
// they end as counts over every record read.
int TSaveData::LoadTaskData(TByteReader& in, TTask& task) {
    task.jobclass = in.ReadShort();
    task.pointstaken = in.ReadFloat();
    task.responsewait = in.ReadShort();
    task.responsearrivetime = in.ReadShort();
    task.daystocomplete = in.ReadShort();
    task.active = in.ReadInt();
    task.selectable = in.ReadByte();
    task.costcovered = in.ReadByte();
    task.ispending = in.ReadByte();
    task.isworkingon = in.ReadByte();
    task.moderatorintervened = in.ReadByte();
    task.turnstocomplete = TurnsForDays(task.daystocomplete);
    if (Player) {
        if (task.active == 1) ++Player->totalpersonaltasks;
        if (task.ispending == 1) ++Player->totaljobapplications;
        if (task.isworkingon == 1) ++Player->totaltasks;
    }
    return 0;
}

// With no GameTime, a default-constructed time is written, so the record length never changes. The
// order must match LoadGameTime.
int TSaveData::SaveGameTime(TByteWriter& out) {
    const TGameTime t = GameTime ? *GameTime : TGameTime{};
    out.WriteInt(t.year);
    out.WriteShort(t.me);
    out.WriteInt(t.day);
    for (uint16_t v : {t.sunnum, t.monnum, t.tuenum, t.wednum, t.thunum, t.frinum, t.satnum, t.dwe})
        out.WriteShort(v);
    out.WriteInt(t.turn);
    out.WriteShort(t.toleap);
    out.WriteInt(t.onturn);
    return 0;
}

int TSaveData::LoadGameTime(TByteReader& in) {
    auto t = std::make_shared<TGameTime>();
    t->year = in.ReadInt();
    t->me = in.ReadShort();
    t->day = in.ReadInt();
    for (uint16_t* v : {&t->sunnum, &t->monnum, &t->tuenum, &t->wednum, &t->thunum, &t->frinum,
                        &t->satnum, &t->dwe})
        *v = in.ReadShort();
    t->turn = in.ReadInt();
    t->toleap = in.ReadShort();
    t->onturn = in.ReadInt();
    t->Load();
    // The month index also picks one of the nine pointer pictures, the
    // weekday indexes seven names, and a turn of the day outside 0-2 would
    // never reach the evening: values out of range fall back.
    if (t->me > 8) t->me = 0;
    // A weekday of 9, for example, becomes 2.
    if (t->dwe > 6) t->dwe = static_cast<uint16_t>(t->dwe % 7);
    if (t->onturn < 0 || t->onturn > 2) t->onturn = 0;
    // The global and this object's gt share the same new time.
    GameTime = t;
    gt = t;
    return 0;
}

// Load runs before the copy, so the copied fields overwrite anything it set in them. No range
// clamping is done here.
std::shared_ptr<TGameTime> TSaveData::CopyGameTime(const TGameTime& gametime) const {
    auto t = std::make_shared<TGameTime>();
    t->Load();
    t->year = gametime.year;
    t->me = gametime.me;
    t->day = gametime.day;
    t->sunnum = gametime.sunnum;
    t->monnum = gametime.monnum;
    t->tuenum = gametime.tuenum;
    t->wednum = gametime.wednum;
    t->thunum = gametime.thunum;
    t->frinum = gametime.frinum;
    t->satnum = gametime.satnum;
    t->dwe = gametime.dwe;
    t->turn = gametime.turn;
    t->toleap = gametime.toleap;
    t->onturn = gametime.onturn;
    return t;
}

int TSaveData::Save(TByteWriter& out) {
    SimLog.Write("Entering TSaveData.Save()");
    // Without a player, nothing is written and -1 is returned.
    if (!Player) {
        SimLog.Write("Player = Null");
        return -1;
    }
    const TPlayer& p = *Player;
    const TLayout layout = Layout();

    out.WriteString(p.avatarname);
    out.WriteByte(p.seenopening);
    // Each value is stored with its bias added, and Load must remove the same bias in the same
    // slot.
    out.WriteInt(AddBias(p.money, MONEY_BIAS));
    out.WriteInt(AddBias(p.technicalskill, TECHNICALSKILL_BIAS));
    out.WriteInt(AddBias(p.socialskill, SOCIALSKILL_BIAS));
    out.WriteInt(AddBias(p.Health, HEALTH_BIAS));
    out.WriteInt(AddBias(p.stress, STRESS_BIAS));
    out.WriteInt(AddBias(p.inspiration, INSPIRATION_BIAS));
    out.WriteInt(AddBias(p.renown, RENOWN_BIAS));

    for (const auto& name : layout.items) {
        const auto item = p.Item(name);
        // An item the player lacks is written as a count of 0, so every layout name takes one
        // slot.
        const int32_t count = item ? item->count : 0;
        SimLog.Write(name + "; # of items = " + std::to_string(count));
        out.WriteInt(AddBias(count, ITEMCOUNT_BIAS));
    }

    // Both job maps list the same task objects; an entry a new game would
    // not list is never written, and one it would list but the player lacks
    // is written as a new game holds it.
    const TTask blank;
    // The layout's task list is written once per map, so each name yields two records, in the
    // layout's sorted order.
    for (const auto& map : {p.tasks, p.jobapplications}) {
        for (const auto& name : layout.tasks) SaveTaskData(out, *TaskOrDefault(map, name, blank));
    }
    TPlayer library;
    {
        const int logging = SimLog.Enabled;
        SimLog.Enabled = 0;
        library.personaltasks = std::make_shared<TTaskMap>();
        library.AddPersonalTaskLibrary();
        SimLog.Enabled = logging;
    }
    for (const auto& name : layout.personaltasks) {
        // Personal projects the player lacks are written as the library's fresh copy.
        const TTask& fallback = *library.personaltasks->at(name);
        SaveTaskData(out, *TaskOrDefault(p.personaltasks, name, fallback));
    }

    // Without an outfit, an empty name is written to keep the string slot.
    out.WriteString(p.outfit ? p.outfit->name : std::string());
    out.WriteString(p.lastdress);
    SaveGameTime(out);
    out.WriteByte(p.has_premium_membership);
    // One byte per slot of endingsviewed, so its size fixes this block's length.
    for (uint8_t seen : p.endingsviewed) out.WriteByte(seen);
    out.WriteByte(p.has_professional_membership);

    // What the game needs back beyond the original fields: the mortgage
    // (New Game Plus lowers it, the keypad pays it off) and the rating each
    // job was given when she applied. A reader that stops after the
    // memberships never sees them.
    out.WriteInt(p.mortgage);
    // Ratings come from p.tasks alone, one string per layout task, with an empty rating for a
    // missing task.
    for (const auto& name : layout.tasks)
        out.WriteString(TaskOrDefault(p.tasks, name, blank)->rating);

    // After the data: the content's fingerprint and its marker, which a
    // reader that stops after the memberships never sees.
    const uint32_t fingerprint = Fingerprint(layout);
    // The fingerprint and marker go last, so Load can find them by reading only the final eight
    // bytes.
    out.WriteInt(static_cast<int32_t>(fingerprint));
    out.WriteInt(static_cast<int32_t>(FINGERPRINT_TAG));
    SimLog.Write("Exiting TSaveData.Save()");
    return 0;
}

int TSaveData::Load(std::string_view data, std::string& error) {
    SimLog.Write("Entering TSaveData.Load()");
    if (!Player) {
        error = "There is no player to load the saved game into.";
        return -1;
    }
    TPlayer& p = *Player;
    const TLayout layout = Layout();

    // A save that carries a fingerprint must have been made with the same
    // items and tasks; one without (an older save) is read as it is.
    if (data.size() >= FINGERPRINT_SIZE && LastWord(data) == FINGERPRINT_TAG) {
        if (WordBefore(data) != Fingerprint(layout)) {
            error = "This saved game was made with different game content and cannot be loaded.";
            SimLog.Write("TSaveData.Load(): content fingerprint differs");
            return -1;
        }
        // Stripping the pair makes the reader's end the end of the game data, which the Eof test
        // below relies on.
        data.remove_suffix(FINGERPRINT_SIZE);
    }
    TByteReader in(data);

    // Reset because LoadTaskData increments them once per record.
    p.totalpersonaltasks = 0;
    p.totaljobapplications = 0;
    p.totaltasks = 0;

    p.avatarname = in.ReadString();
    // The first field shows at once whether the bytes are a saved game at
    // all: no name that can be typed is longer or holds control characters.
    if (!IsValidAvatarName(p.avatarname)) {
        error = "The saved game is damaged and cannot be loaded.";
        SimLog.Write("TSaveData.Load(): the heroine's name is not a name");
        return -1;
    }
    p.seenopening = in.ReadByte();
    // Money is set directly, while the other figures go through SetStat.
    p.money = RemoveBias(in.ReadInt(), MONEY_BIAS);
    // The statistics as saved, each level following its figure.
    SetStat(p, TStat::Technical, RemoveBias(in.ReadInt(), TECHNICALSKILL_BIAS));
    SetStat(p, TStat::Social, RemoveBias(in.ReadInt(), SOCIALSKILL_BIAS));
    SetStat(p, TStat::Health, RemoveBias(in.ReadInt(), HEALTH_BIAS));
    SetStat(p, TStat::Stress, RemoveBias(in.ReadInt(), STRESS_BIAS));
    SetStat(p, TStat::Inspiration, RemoveBias(in.ReadInt(), INSPIRATION_BIAS));
    SetStat(p, TStat::Renown, RemoveBias(in.ReadInt(), RENOWN_BIAS));

    // The inventory is rebuilt from the item definitions. Counts are read in this map's iteration
    // order, which therefore has to match itemmap's order used by Layout when saving.
    p.inventory = std::make_shared<TItemMap>();
    if (itemmap) {
        for (const auto& [name, item] : *itemmap) (*p.inventory)[name] = CopyItem(item);
    }
    SimLog.Write("%%%%%%% Inventorycount = " + std::to_string(p.inventory->size()));
    itemcount.clear();
    for (auto& [name, item] : *p.inventory) {
        const int32_t count = RemoveBias(in.ReadInt(), ITEMCOUNT_BIAS);
        if (item) item->count = count;
        itemcount.push_back(count);
        // hasruffledress becomes 3 when at least one dress is held, and 0 otherwise.
        if (name == RUFFLE_DRESS) p.hasruffledress = count >= 1 ? 3 : 0;
    }
    totalitems = static_cast<uint16_t>(itemcount.size());
    // The wardrobe is rebuilt only after every count is known.
    p.wardrobe = UpdatePlayerWardrobe();

    // One record is read per entry of each map, in map order. These maps must hold the layout's
    // names in the same order for the bytes to line up, and a null map takes no records.
    for (const auto& map : {p.tasks, p.jobapplications, p.personaltasks}) {
        if (!map) continue;
        for (auto& [name, task] : *map) {
            // An empty slot gets a new task, so the record still has somewhere to go.
            if (!task) task = std::make_shared<TTask>();
            LoadTaskData(in, *task);
        }
    }

    // The saved outfit name is put on again; an empty name comes from a save made with no outfit.
    p.WearDress(in.ReadString());
    p.lastdress = in.ReadString();
    LoadGameTime(in);

    p.has_premium_membership = in.ReadByte();
    for (uint8_t& seen : p.endingsviewed) seen = in.ReadByte();
    // Having seen that ending guarantees at least one dress, added as a dress set.
    if (p.endingsviewed[RUFFLE_DRESS_ENDING] == 1) {
        auto ruffle = p.Item(RUFFLE_DRESS);
        if (ruffle && ruffle->count < 1) {
            ruffle->count = 1;
            p.AddDressSet(*ruffle);
            p.hasruffledress = 3;
            SimLog.Write("TSaveData.Load(): Ruffle Dress Added");
        }
    }
    p.has_professional_membership = in.ReadByte();
    // Saves made before these were kept end here: the mortgage stays a new
    // game's and the jobs keep no rating.
    if (!in.Eof()) {
        p.mortgage = in.ReadInt();
        if (p.tasks)
            for (auto& [name, task] : *p.tasks) task->rating = in.ReadString();
    }
    // Derived from the technical skill, as each work turn and each rating
    // derives it; the work of a turn is not kept, and starts from the base
    // as in a new game.
    p.CalculateBaseProgress();
    p.progress = p.baseprogress;

    // A file that ends inside the fixed part would leave every number read
    // past its end at minus its bias.
    if (in.Overrun()) {
        error = "The saved game is incomplete and cannot be loaded.";
        SimLog.Write("TSaveData.Load(): the data ends early");
        return -1;
    }
    // The object's own job maps start empty after a load.
    currentjobs = std::make_shared<TTaskMap>();
    pendingjobs = std::make_shared<TTaskMap>();
    personaltasks = std::make_shared<TTaskMap>();
    SimLog.Write("Exiting TSaveData.Load().");
    return 0;
}

// Replaces the global Player with a fresh one in work clothes and registers the save and load
// hooks on the profile.
int NewProfileExtra(TProfile& profile) {
    Player = std::make_shared<TPlayer>();
    Player->Init(0);
    Player->WearDress("Work Clothes");
    profile.SaveUserFunction = SaveProfileExtra;
    profile.LoadUserFunction = LoadProfileExtra;
    return 0;
}

int SaveProfileExtra(std::string& out) {
    SimLog.Write("Entering SaveProfileExtra()");
    TSaveData data;
    TByteWriter writer;
    if (data.Save(writer) < 0 || writer.Failed()) {
        SimLog.Write("SaveProfileExtra(): nothing saved");
        return -1;
    }
    // Bytes are appended to out, which may already hold profile data. Nothing is appended when
    // Save fails or the writer reports failure.
    out += writer.Bytes();
    CopyPlayerStats();
    SimLog.Write("Exiting SaveProfileExtra()");
    return 0;
}

// Player, CopyPlayer and GameTime are saved first and restored if Load fails, so a bad file leaves
// the game in progress as it was.
int LoadProfileExtra(std::string_view in, std::string& error) {
    SimLog.Write("Entering LoadProfileExtra()");
    if (!Player) SimLog.Write("Player = Null");
    // The game in progress stays whole until the saved one has been read
    // whole.
    const auto previousPlayer = Player;
    const auto previousCopy = CopyPlayer;
    const auto previousTime = GameTime;
    Player = std::make_shared<TPlayer>();
    Player->Init(0);
    TSaveData data;
    if (data.Load(in, error) < 0) {
        Player = previousPlayer;
        CopyPlayer = previousCopy;
        GameTime = previousTime;
        SimLog.Write("Exiting LoadProfileExtra(): " + error);
        return -1;
    }
    if (Game && GameTime) {
        // The guard keeps the index within the nine pointer names, even though LoadGameTime
        // already clamps me.
        const std::string& pointer = PointerNames[GameTime->me < 9 ? GameTime->me : 0];
        // The pointer is changed only when its image file exists.
        if (ResourceExists(Game->ImagePath + pointer + Game->Mouse.Ext)) Game->Mouse.Load(pointer);
    }
    CopyPlayerStats();
    SimLog.Write("Exiting LoadProfileExtra()");
    return 0;
}

// Only the new-profile hook is set here; NewProfileExtra then attaches the save and load functions
// to each profile.
void InstallSaveGameHooks() {
    TProfile::NewProfileHook = NewProfileExtra;
}
