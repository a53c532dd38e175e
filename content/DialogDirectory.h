#pragma once

#include "DifFile.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using TDialogMap = std::map<std::string, std::shared_ptr<TDIF_File>>;

// A named collection of entry pages that a place (or the phone, the opening,
// the help) starts its conversations from.
class TDialogDirectory {
public:
    // Absent until the first page is added.
    std::shared_ptr<TDialogMap> DialogMap;
    std::string FilePath = DIF_FOLDER;

    // Loads FilePath + name + ".dif" and stores the result under name, an
    // absent page too. Returns 0, or -1 when the page was not loaded (its
    // name goes to the debug log and its path to FailedDialogPages).
    int AddFile(const std::string& name);
    // The page stored under name, or none.
    std::shared_ptr<TDIF_File> Find(const std::string& name) const;
};

// The entry pages of each directory, in the order they are added.
const std::vector<std::string>& OpeningEntryPages();
const std::vector<std::string>& HelpEntryPages();
const std::vector<std::string>& LibraryEntryPages();
const std::vector<std::string>& MuseumEntryPages();
const std::vector<std::string>& ParkEntryPages();
const std::vector<std::string>& PhoneEntryPages();

// The six directories.
extern std::shared_ptr<TDialogDirectory> OpeningDirectory;
extern std::shared_ptr<TDialogDirectory> HelpDirectory;
extern std::shared_ptr<TDialogDirectory> LibraryDirectory;
extern std::shared_ptr<TDialogDirectory> MuseumDirectory;
extern std::shared_ptr<TDialogDirectory> ParkDirectory;
extern std::shared_ptr<TDialogDirectory> PhoneDirectory;

// Creates the six directories and adds their entry pages. Each step calls
// step (when given) afterwards, so the loading bar can advance; the phone
// directory is the last step. Returns the number of pages that failed,
// which FailedDialogPages then lists.
int LoadDialogDirectories(void (*step)() = nullptr);

// The store paths of the entry pages that failed to load since the last
// LoadDialogDirectories or ResetDialogs, in loading order.
const std::vector<std::string>& FailedDialogPages();

// A dialog page file that cannot be used, and why.
struct TBrokenDialogPage {
    std::string path;
    std::string reason;
};
// Reads every page file of the dialog folder (the ".dif" names, in byte
// order) and returns those that cannot be used, each also named in the
// debug log: what the loading sequence reports of content of the player's
// own, where a broken page would otherwise only show once it is reached.
std::vector<TBrokenDialogPage> CheckDialogPages();

// Six empty directories, and no failed pages.
void ResetDialogs();
