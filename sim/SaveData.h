#pragma once

#include "TaskFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TByteReader;
class TByteWriter;
class TGameTime;
class TItem;
class TProfile;
class TTask;

// A diagnostic for finding asymmetries between a save routine and a load
// routine: each side records the values it writes or reads under a name,
// and CheckforIncongruities writes every difference to the debug log. An
// entry is itself a checker holding one named value.
class TSaveLoadCheck {
public:
    static constexpr uint16_t VAR_BYTE = 0;
    static constexpr uint16_t VAR_SHORT = 1;
    static constexpr uint16_t VAR_INT = 2;
    static constexpr uint16_t VAR_FLOAT = 3;
    static constexpr uint16_t VAR_STRING = 4;

    using TEntryMap = std::map<std::string, std::shared_ptr<TSaveLoadCheck>>;

    std::string name;
    int32_t cue = 0;
    uint16_t var_type = 0;
    uint8_t v_byte = 0;
    uint16_t v_short = 0;
    int32_t v_int = 0;
    float v_float = 0;
    std::string v_string;
    uint16_t total_save_entries = 0;
    uint16_t total_load_entries = 0;
    std::shared_ptr<TEntryMap> SaveMap;
    std::shared_ptr<TEntryMap> LoadMap;
    uint8_t savedone = 0;
    uint8_t loaddone = 0;
    uint8_t dodebugstop = 0;

    static std::shared_ptr<TSaveLoadCheck> Create();

    void AddSaveByte(uint8_t value, const std::string& entryName);
    void AddSaveShort(uint16_t value, const std::string& entryName);
    void AddSaveInt(int32_t value, const std::string& entryName);
    void AddSaveFloat(float value, const std::string& entryName);
    void AddSaveString(const std::string& value, const std::string& entryName);
    void AddLoadByte(uint8_t value, const std::string& entryName);
    void AddLoadShort(uint16_t value, const std::string& entryName);
    void AddLoadInt(int32_t value, const std::string& entryName);
    void AddLoadFloat(float value, const std::string& entryName);
    void AddLoadString(const std::string& value, const std::string& entryName);

    // Writes the differences between the two sides to the debug log.
    void CheckforIncongruities() const;
    // The word for a type in the log lines.
    static std::string IdValType(uint16_t type);
    // Clears the entry fields, the counters and both maps.
    void Done();

private:
    std::shared_ptr<TSaveLoadCheck> AddEntry(bool save, uint16_t type,
                                             const std::string& entryName);
    // The entry's value as text, for the log.
    std::string ValueText() const;
    bool SameValue(const TSaveLoadCheck& other) const;
};

// The game in progress as the tail of a profile file: the player's
// statistics, item counts, the state of every task, the dress, the calendar,
// the memberships and the endings seen, then the mortgage and each job's
// rating (older saves end before them). The data holds no names: values go
// in the order the player's maps list their entries, and reading relies on
// a freshly initialised player listing the same entries in the same order.
// After the data comes a fingerprint of the content's item and task names,
// so that a save made with other content is refused instead of being read
// into the wrong fields.
class TSaveData {
public:
    static constexpr int TOTAL_BASIC_TASKS = 20;
    static constexpr int TOTAL_PREMIUM_TASKS = 10;
    static constexpr int TOTAL_PROFESSIONAL_TASKS = 10;
    static constexpr int TOTAL_PERSONAL_TASKS = 29;

    // The fixed numbers added to the stored statistics (the item counts
    // share one).
    static constexpr int32_t MONEY_BIAS = 0x3B9AC9;
    static constexpr int32_t TECHNICALSKILL_BIAS = 0x0A11;
    static constexpr int32_t SOCIALSKILL_BIAS = 0x1C63;
    static constexpr int32_t HEALTH_BIAS = 0x2E4F;
    static constexpr int32_t STRESS_BIAS = 0x0F2D;
    static constexpr int32_t INSPIRATION_BIAS = 0x3A91;
    static constexpr int32_t RENOWN_BIAS = 0x1357;
    static constexpr int32_t ITEMCOUNT_BIAS = 0x0D0B;

    // Bytes of one task state record and of the calendar, as their fields
    // add up.
    static constexpr size_t TASK_RECORD_SIZE = 21;
    static constexpr size_t CALENDAR_SIZE = 36;

    // The fingerprint's marker, the last four bytes of the game data ("CFP1"
    // read as little-endian); the 32-bit fingerprint stands before it.
    static constexpr uint32_t FINGERPRINT_TAG = 0x31504643;

    std::string mood;
    int32_t level = 0;
    uint16_t totalitems = 0;
    std::vector<int32_t> itemcount;
    uint16_t totaljobs = 0;
    std::shared_ptr<TTaskMap> currentjobs = std::make_shared<TTaskMap>();
    uint16_t totalpendingjobs = 0;
    std::shared_ptr<TTaskMap> pendingjobs = std::make_shared<TTaskMap>();
    uint16_t totalpersonaltasks = 0;
    std::shared_ptr<TTaskMap> personaltasks = std::make_shared<TTaskMap>();
    int32_t money = 0;
    int32_t technicalskill = 0;
    int32_t socialskill = 0;
    int32_t health = 0;
    int32_t stress = 0;
    int32_t inspiration = 0;
    int32_t renown = 0;
    std::string dress;
    std::string lastdress;
    std::shared_ptr<TGameTime> gt;
    uint8_t has_premium_membership = 0;
    uint8_t has_professional_membership = 0;
    std::shared_ptr<TSaveLoadCheck> SLCheck = TSaveLoadCheck::Create();

    // Writes the global player and calendar. Returns 0.
    int Save(TByteWriter& out);
    // Reads into the global player, which has just been initialised, and a
    // new calendar. Returns 0, or -1 with the reason in error when the data
    // ends before its fixed part, its heroine's name is no name (too long
    // or with control characters: not a saved game at all) or it was made
    // with other content (the player is then partly read, and the caller
    // restores the previous one).
    int Load(std::string_view data, std::string& error);

    int SaveTaskData(TByteWriter& out, const TTask& task);
    int LoadTaskData(TByteReader& in, TTask& task);
    int SaveGameTime(TByteWriter& out);
    int LoadGameTime(TByteReader& in);
    // A new calendar with the names loaded and every saved field copied.
    std::shared_ptr<TGameTime> CopyGameTime(const TGameTime& gametime) const;
    // 1 when the item's name contains "Dress".
    static int CheckIfADress(const TItem& item);

    // The entries the save lists, in order: what a freshly initialised
    // player's inventory, task maps and personal projects hold for the
    // present content. Only these are ever written, so a task or item the
    // player gained outside them can never shift the fields after it.
    struct TLayout {
        std::vector<std::string> items;
        std::vector<std::string> tasks;
        std::vector<std::string> personaltasks;
    };
    static TLayout Layout();
    // A 32-bit fingerprint of the layout's names.
    static uint32_t Fingerprint(const TLayout& layout);
};

// The profile hook for a new profile: a fresh player in her work clothes,
// and the profile's save and load hooks set to the two below. Returns 0.
int NewProfileExtra(TProfile& profile);
// Appends the game in progress to a profile being saved. Returns 0.
int SaveProfileExtra(std::string& out);
// Reads the game in progress from a profile being loaded. On success the
// global player and calendar are the loaded ones; on failure (-1, with the
// reason in error) they stay as they were before the call.
int LoadProfileExtra(std::string_view in, std::string& error);
// Installs NewProfileExtra as the profile code's new-profile hook.
void InstallSaveGameHooks();
