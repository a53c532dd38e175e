/*
 * Builds six global dialog directories from fixed lists of entry-page names, loading each page
 * through TDIF_File::LoadDifFile and recording the store path of every page that fails.
 * LoadDialogDirectories clears that record and replaces each directory with a new object before
 * filling it, so pages from an earlier load never stay behind; ResetDialogs does the same
 * replacement without loading anything. Each name list is built on its first call and the same
 * list is returned afterwards. CheckDialogPages does not touch the directories: it reads every
 * ".dif" file of the dialog folder and reports those that ReadDifBytes rejects.
 */
#include "DialogDirectory.h"

#include "ContentLog.h"
#include "platform/Store.h"

#include <algorithm>

// Every directory starts empty, with no map, so Find on any of them returns none until
// LoadDialogDirectories runs.
std::shared_ptr<TDialogDirectory> OpeningDirectory = std::make_shared<TDialogDirectory>();
std::shared_ptr<TDialogDirectory> HelpDirectory = std::make_shared<TDialogDirectory>();
std::shared_ptr<TDialogDirectory> LibraryDirectory = std::make_shared<TDialogDirectory>();
std::shared_ptr<TDialogDirectory> MuseumDirectory = std::make_shared<TDialogDirectory>();
std::shared_ptr<TDialogDirectory> ParkDirectory = std::make_shared<TDialogDirectory>();
std::shared_ptr<TDialogDirectory> PhoneDirectory = std::make_shared<TDialogDirectory>();

namespace {

// Store paths that AddFile could not load, in loading order; cleared by LoadDialogDirectories and
// ResetDialogs and exposed by FailedDialogPages.
std::vector<std::string> g_failedPages;

// Names from first to last with a zero-padded number (prefix + "03").
void AddNumbered(std::vector<std::string>& names, const std::string& prefix, int first, int last,
                 int width) {
    for (int i = first; i <= last; ++i) {
        std::string number = std::to_string(i);
        // Only short numbers are padded; longer ones stay as they are. With width 2, 5 becomes
        // "05" but 105 stays "105", so prefix "Market_Phase" over 1..5 gives Market_Phase01 to
        // Market_Phase05.
        if (static_cast<int>(number.size()) < width)
            number.insert(0, static_cast<std::size_t>(width) - number.size(), '0');
        names.push_back(prefix + number);
    }
}

// Every name is tried even after a failure, so one missing page never stops the rest of its
// directory; the result is how many failed.
int AddAll(TDialogDirectory& directory, const std::vector<std::string>& names) {
    int failed = 0;
    for (const auto& name : names) {
        if (directory.AddFile(name) != 0) ++failed;
    }
    return failed;
}

} // namespace

int TDialogDirectory::AddFile(const std::string& name) {
    // LoadDifFile keeps only TResourceName::FilePart of this path and looks that up under
    // DIF_FOLDER itself.
    const std::string path = FilePath + name + ".dif";
    auto page = TDIF_File::LoadDifFile(path);
    ContentLog.Write(name + (page ? " added to directory!" : " failed to load."));
    if (!page) g_failedPages.push_back(path);
    // The map is created on the first add. A failed name is stored too, with a null page, so Find
    // gives none both for an unknown name and for one that failed.
    if (!DialogMap) DialogMap = std::make_shared<TDialogMap>();
    (*DialogMap)[name] = page;
    return page ? 0 : -1;
}

std::shared_ptr<TDIF_File> TDialogDirectory::Find(const std::string& name) const {
    if (!DialogMap) return nullptr;
    const auto it = DialogMap->find(name);
    return it == DialogMap->end() ? nullptr : it->second;
}

const std::vector<std::string>& OpeningEntryPages() {
    static const std::vector<std::string> names = {"opening01"};
    return names;
}

const std::vector<std::string>& HelpEntryPages() {
    static const std::vector<std::string> names = {"A_Help_Opening_01"};
    return names;
}

const std::vector<std::string>& LibraryEntryPages() {
    static const std::vector<std::string> names = [] {
        // Six fixed names, then A_closed_Library_opening100 to 106 (three digits, already full
        // width), then two event pages: 15 names.
        std::vector<std::string> n = {"Library_opening001",
                                      "Library_opening_BFF",
                                      "Library_opening_last_read_social",
                                      "Library_opening_last_read_study",
                                      "Library_opening_last_read_trades",
                                      "Library_opening_last_read_training"};
        AddNumbered(n, "A_closed_Library_opening", 100, 106, 3);
        n.push_back("Event_Library_opening080");
        n.push_back("Event_Library_opening081");
        return n;
    }();
    return names;
}

const std::vector<std::string>& MuseumEntryPages() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"Museum_closed_opening01", "Museum_closed_opening02",
                                      "Museum_ending_opening001"};
        // Width 1 leaves the numbers bare (Museum_opening_common1 to 3), while the gallery pages
        // get two digits (01 to 08): 16 names in all.
        AddNumbered(n, "Museum_opening_common", 1, 3, 1);
        AddNumbered(n, "A_Museum_opening_gallery", 1, 8, 2);
        n.push_back("Museum_opening001");
        n.push_back("Museum_opening002");
        return n;
    }();
    return names;
}

const std::vector<std::string>& ParkEntryPages() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // Market_Phase01 to 05 come first, then 17 fixed names: 22 pages.
        AddNumbered(n, "Market_Phase", 1, 5, 2);
        for (const char* name :
             {"A_Friendship_Event_Park", "Park_opening002", "Park_opening003", "Park_opening004",
              "Park_opening090", "Park_opening_bff", "Common_Park_Day",
              "Common_Park_Day_Friendship", "Common_Park_Day_Justin_Ending", "Common_Park_Night",
              "Common_Park_Night_friendship", "Common_Park_Saturday", "A_Player_Story_opening01",
              "New_to_Park_Day", "New_to_Park_Night", "New_to_Park_Saturday",
              "A_Market_ChickenLoop_Saturday"})
            n.push_back(name);
        return n;
    }();
    return names;
}

const std::vector<std::string>& PhoneEntryPages() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        AddNumbered(n, "phone_openings_allen", 1, 5, 2);
        for (const char* name :
             {"phone_openings_debbie01", "phone_openings_debbie02", "phone_openings_justin01",
              "phone_openings_lola01", "phone_openings_melody01", "phone_openings_melody02",
              "phone_openings_mom01", "phone_openings_mom02"})
            n.push_back(name);
        // Round-major order: phone_renown01_easy, phone_renown01_medium, phone_renown01_hard, then
        // round 02 and round 03; the phone list holds 24 names in all.
        for (const char* round : {"01", "02", "03"}) {
            for (const char* level : {"easy", "medium", "hard"})
                n.push_back(std::string("phone_renown") + round + "_" + level);
        }
        n.push_back("phone_renown04_friend");
        n.push_back("phone_prank01");
        return n;
    }();
    return names;
}

// A reference to the live list, so a later load or reset changes what an already held reference
// shows.
const std::vector<std::string>& FailedDialogPages() {
    return g_failedPages;
}

// step runs five times, after the opening, help, library, museum and park directories; the phone
// directory is filled last and is not followed by a call.
int LoadDialogDirectories(void (*step)()) {
    // Since only AddFile adds to this list and it starts empty here, the count returned equals
    // FailedDialogPages().size() afterwards.
    g_failedPages.clear();
    int failed = 0;
    // The global is pointed at a new object; code still holding the previous shared_ptr keeps the
    // old pages.
    OpeningDirectory = std::make_shared<TDialogDirectory>();
    failed += AddAll(*OpeningDirectory, OpeningEntryPages());
    if (step) step();
    HelpDirectory = std::make_shared<TDialogDirectory>();
    failed += AddAll(*HelpDirectory, HelpEntryPages());
    if (step) step();
    ContentLog.Write("Loading the dialog directory for the library...");
    LibraryDirectory = std::make_shared<TDialogDirectory>();
    failed += AddAll(*LibraryDirectory, LibraryEntryPages());
    if (step) step();
    ContentLog.Write("Loading the dialog directory for the museum...");
    MuseumDirectory = std::make_shared<TDialogDirectory>();
    failed += AddAll(*MuseumDirectory, MuseumEntryPages());
    if (step) step();
    // The same log text as the museum's, as the loading sequence writes it.
    ContentLog.Write("Loading the dialog directory for the museum...");
    ParkDirectory = std::make_shared<TDialogDirectory>();
    failed += AddAll(*ParkDirectory, ParkEntryPages());
    if (step) step();
    PhoneDirectory = std::make_shared<TDialogDirectory>();
    failed += AddAll(*PhoneDirectory, PhoneEntryPages());
    if (failed > 0) ContentLog.Write(std::to_string(failed) + " dialog pages failed to load.");
    return failed;
}

std::vector<TBrokenDialogPage> CheckDialogPages() {
    std::vector<TBrokenDialogPage> broken;
    // The folder is listed by DIF_FOLDER without its last character, while each path below is
    // built as DIF_FOLDER + name.
    std::vector<std::string> names =
        platform::StoreList(DIF_FOLDER.substr(0, DIF_FOLDER.size() - 1));
    // Sorting makes the report and log order byte order, whatever order the store lists the names
    // in.
    std::sort(names.begin(), names.end());
    const std::string extension = ".dif";
    for (const std::string& name : names) {
        // Only names ending in ".dif" exactly, case-sensitive, and longer than the extension
        // itself are checked; "page.DIF" or a bare ".dif" is skipped.
        if (name.size() <= extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::string path = DIF_FOLDER + name;
        // problem keeps "it cannot be read" when StoreRead fails, because ReadDifBytes is then not
        // called; otherwise ReadDifBytes fills in why the bytes were rejected.
        std::string bytes, problem = "it cannot be read";
        if (platform::StoreRead(path, bytes) && ReadDifBytes(bytes, &problem)) continue;
        ContentLog.Write(path + " failed to load: " + problem);
        broken.push_back({path, problem});
    }
    return broken;
}

// Nothing is loaded, so every Find returns none until LoadDialogDirectories runs again.
void ResetDialogs() {
    g_failedPages.clear();
    OpeningDirectory = std::make_shared<TDialogDirectory>();
    HelpDirectory = std::make_shared<TDialogDirectory>();
    LibraryDirectory = std::make_shared<TDialogDirectory>();
    MuseumDirectory = std::make_shared<TDialogDirectory>();
    ParkDirectory = std::make_shared<TDialogDirectory>();
    PhoneDirectory = std::make_shared<TDialogDirectory>();
}
