#include "PackContent.h"

#include "ContentYaml.h"
#include "DialogDirectory.h"
#include "FontLetters.h"
#include "PageCommand.h"
#include "ResourceName.h"
#include "StoryGraph.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The four task sources and the files they become.
struct TTaskSource {
    const char* source;
    const char* file;
};
// The order is relied on elsewhere: entries 0 to 2 are the listed tasks, and entry 3 is the
// personal tasks that CheckContent looks up for reward tasks and hands to the story graph.
const TTaskSource TASK_SOURCES[4] = {
    {"basic.yaml", "PelmoraBasicTasks.tsk"},
    {"premium.yaml", "PelmoraPremiumTasks.tsk"},
    {"professional.yaml", "PelmoraProfessionalTasks.tsk"},
    {"personal.yaml", "PelmoraPersonalTasks.tsk"},
};

// A page of the sources with where it came from.
struct TSourcePage {
    std::string file;
    int index = 0;
    TNamedPage page;

    // Gives a location such as "dialog/a.yaml: pages[2] (Shop).lines[3]"; an empty field leaves
    // the trailing dot.
    std::string Field(const std::string& field) const {
        return file + ": pages[" + std::to_string(index) + "] (" + page.name + ")." + field;
    }
};

// Everything the content sources hold.
struct TSources {
    std::string itemsFile;
    TItmDocument items;
    std::string taskFiles[4];
    TTskDocument tasks[4];
    std::vector<TSourcePage> pages;
};

// Reads the whole file. False when it cannot be opened or a read error occurs; an empty file gives
// true with empty bytes.
bool ReadHostFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return !in.bad();
}

bool WriteHostFile(const fs::path& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    // A failure here is ignored: the open below then fails and reports the path.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// Records in key order, as the game's writers walk their maps; a repeated or
// empty name is an authoring mistake.
template <typename Records, typename NameOf>
int SortUnique(Records& records, NameOf nameOf, const std::string& file, const char* what,
               std::string& error) {
    // A stable sort puts equal names next to each other, so comparing neighbours finds every
    // repeat. Empty names sort first, so they are met before any repeat. For example, B, A, B
    // becomes A, B, B, and the error names 'B' at index 2.
    std::stable_sort(records.begin(), records.end(),
                     [&](const auto& a, const auto& b) { return nameOf(a) < nameOf(b); });
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (nameOf(records[i]).empty()) {
            error = file + ": a " + what + " without a name";
            return -1;
        }
        if (i > 0 && nameOf(records[i]) == nameOf(records[i - 1])) {
            error = file + ": " + what + " '" + nameOf(records[i]) + "' is defined twice";
            return -1;
        }
    }
    return 0;
}

// Reads and parses every source; the first error stops.
int LoadSources(const fs::path& packDir, TSources& sources, std::string& error) {
    std::string text;
    sources.itemsFile = (packDir / "items.yaml").string();
    if (!ReadHostFile(sources.itemsFile, text)) {
        error = "cannot read " + sources.itemsFile;
        return -1;
    }
    // Each ContentYaml reader fills error itself, so the -1 is passed straight on.
    if (TContentYaml::ItemsFromYaml(text, sources.itemsFile, sources.items, error) != 0) return -1;
    for (int i = 0; i < 4; ++i) {
        sources.taskFiles[i] = (packDir / "tasks" / TASK_SOURCES[i].source).string();
        if (!ReadHostFile(sources.taskFiles[i], text)) {
            error = "cannot read " + sources.taskFiles[i];
            return -1;
        }
        if (TContentYaml::TasksFromYaml(text, sources.taskFiles[i], sources.tasks[i], error) != 0)
            return -1;
    }
    std::error_code ec;
    // A yaml file in tasks/ with another name is an error rather than being silently ignored. The
    // error_code keeps a failing directory walk from throwing.
    for (const auto& entry : fs::directory_iterator(packDir / "tasks", ec)) {
        const std::string name = entry.path().filename().string();
        bool known = false;
        for (const auto& source : TASK_SOURCES) known = known || name == source.source;
        if (!known && entry.path().extension() == ".yaml") {
            error = entry.path().string() + ": not one of basic, premium, professional, personal";
            return -1;
        }
    }
    std::vector<fs::path> dialogFiles;
    // A walk error ends the loop, and a missing dialog folder yields no pages.
    for (auto it = fs::recursive_directory_iterator(packDir / "dialog", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".yaml")
            dialogFiles.push_back(it->path());
    }
    // Sorting makes the page order, and which file "also defined in" names, follow the paths; the
    // first file with a name wins.
    std::sort(dialogFiles.begin(), dialogFiles.end());
    std::map<std::string, std::string> seen;
    for (const auto& path : dialogFiles) {
        if (!ReadHostFile(path, text)) {
            error = "cannot read " + path.string();
            return -1;
        }
        std::vector<TNamedPage> pages;
        if (TContentYaml::PagesFromYaml(text, path.string(), pages, error) != 0) return -1;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            TSourcePage source{path.string(), static_cast<int>(i), std::move(pages[i])};
            const std::string& name = source.page.name;
            // The name becomes a file name in the store's page folder.
            if (!TResourceName::IsSafeFileName(name + ".dif")) {
                error = source.Field("name") + ": not usable as a file name";
                return -1;
            }
            // Page names must be unique across all dialog files, because each one becomes one .dif
            // file.
            if (seen.count(name)) {
                error = source.Field("name") + ": page also defined in " + seen[name];
                return -1;
            }
            seen[name] = path.string();
            sources.pages.push_back(std::move(source));
        }
    }
    return 0;
}

enum class TKind { Items, Tasks, Page, Unknown };

TKind KindOfFile(const std::string& file) {
    std::string ext = fs::path(file).extension().string();
    // The extension is compared case-insensitively, so "X.DIF" is read as a page.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".itm") return TKind::Items;
    if (ext == ".tsk") return TKind::Tasks;
    if (ext == ".dif") return TKind::Page;
    return TKind::Unknown;
}

} // namespace

int CompileContent(const std::string& packDir, const std::string& dataDir, std::string& error) {
    TSources sources;
    if (LoadSources(packDir, sources, error) != 0) return -1;
    const fs::path data = fs::path(dataDir) / "Data";

    auto itemName = [](const std::shared_ptr<TItem>& item) { return item->name; };
    if (SortUnique(sources.items.records, itemName, sources.itemsFile, "item", error) != 0)
        return -1;
    // The count is set from the records after sorting, because WriteItmDocument writes the stored
    // count as it is.
    sources.items.count = static_cast<int32_t>(sources.items.records.size());
    std::string bytes;
    if (WriteItmDocument(sources.items, bytes) != 0) {
        error = sources.itemsFile + ": a text is longer than 65,535 characters";
        return -1;
    }
    // The item file name is fixed: it matches the file ITM_FILE_PATH loads.
    if (!WriteHostFile(data / "itm files" / "pelmora07.itm", bytes, error)) return -1;

    auto taskName = [](const TTskEntry& entry) { return entry.task->name; };
    for (int i = 0; i < 4; ++i) {
        TTskDocument& doc = sources.tasks[i];
        if (SortUnique(doc.records, taskName, sources.taskFiles[i], "task", error) != 0) return -1;
        // As with the items, the count must match the records, because the writer copies it as
        // given.
        doc.count = static_cast<int32_t>(doc.records.size());
        if (WriteTskDocument(doc, bytes) != 0) {
            error = sources.taskFiles[i] + ": a text is longer than 65,535 characters";
            return -1;
        }
        if (!WriteHostFile(data / "tsk files" / TASK_SOURCES[i].file, bytes, error)) return -1;
    }

    // Each page becomes "<name>.dif"; LoadSources already checked these names as file names.
    for (const auto& source : sources.pages) {
        if (WriteDifDocument(source.page.doc, bytes) != 0) {
            error = source.Field("") + " a text is longer than 65,535 characters";
            return -1;
        }
        if (!WriteHostFile(data / "dif files" / (source.page.name + ".dif"), bytes, error))
            return -1;
    }
    return 0;
}

int DecompileContent(const std::string& file, bool json, std::string& out) {
    std::string bytes;
    if (!ReadHostFile(file, bytes)) {
        out = "cannot read " + file;
        return -1;
    }
    switch (KindOfFile(file)) {
    case TKind::Items: {
        TItmDocument doc;
        ReadItmDocument(bytes, doc);
        out = json ? TContentYaml::ItemsToJson(doc) : TContentYaml::ItemsToYaml(doc);
        return 0;
    }
    case TKind::Tasks: {
        TTskDocument doc;
        ReadTskDocument(bytes, doc);
        out = json ? TContentYaml::TasksToJson(doc) : TContentYaml::TasksToYaml(doc);
        return 0;
    }
    case TKind::Page: {
        TNamedPage page;
        // The page takes its name from the file name.
        page.name = TResourceName::BareName(file);
        ReadDifDocument(bytes, page.doc);
        out = json ? TContentYaml::PageToJson(page) : TContentYaml::PagesToYaml({page});
        return 0;
    }
    case TKind::Unknown:
        break;
    }
    out = file + ": not an item (.itm), task (.tsk) or page (.dif) file";
    return -1;
}

int CompileContentText(const std::string& yaml, const std::string& fileName, std::string& bytes,
                       std::string& error) {
    // The document's own top-level key says which format it is.
    TContentSource source;
    if (TContentYaml::SourceFromYaml(yaml, fileName, source, error) != 0) return -1;
    int written = -1;
    switch (source.kind) {
    case TContentSource::Kind::Pages:
        // A page source with zero pages or with several pages cannot become one .dif file.
        if (source.pages.size() != 1) {
            error = fileName + ": a page file holds exactly one page";
            return -1;
        }
        written = WriteDifDocument(source.pages[0].doc, bytes);
        break;
    case TContentSource::Kind::Tasks:
        written = WriteTskDocument(source.tasks, bytes);
        break;
    case TContentSource::Kind::Items:
        written = WriteItmDocument(source.items, bytes);
        break;
    }
    // The writers fail only when a text is too long for the format, so any other result gets that
    // message.
    if (written == 0) return 0;
    error = fileName + ": a text is longer than 65,535 characters";
    return -1;
}

// Returns the number of problems found, or 1 when the sources cannot be loaded at all. Each
// problem adds one line to report.
int CheckContent(const std::string& packDir, std::string& report) {
    report.clear();
    TSources sources;
    std::string error;
    if (LoadSources(packDir, sources, error) != 0) {
        report = error + "\n";
        return 1;
    }
    int problems = 0;
    auto problem = [&](const std::string& where, const std::string& what) {
        report += where + ": " + what + "\n";
        ++problems;
    };

    // Every text the game draws must be drawable in the pack's fonts.
    TFontLetters letters;
    // A fonts.yaml error counts as one problem, and checking goes on with the letters read so far.
    if (letters.Read((fs::path(packDir) / "fonts.yaml").string(), error) != 0) {
        report += error + "\n";
        ++problems;
    }
    auto checkLetters = [&](const std::string& where, const std::string& text) {
        // named makes sure each missing letter is reported once per text, however often it occurs.
        std::set<unsigned char> named;
        for (unsigned char c : text) {
            if (letters.Holds(c) || !named.insert(c).second) continue;
            problem(where, "the letter '" +
                               TContentYaml::Latin1ToUtf8(std::string(1, static_cast<char>(c))) +
                               "' (code " + std::to_string(c) +
                               ") is in no font; add it to the letters of fonts.yaml");
        }
    };

    std::set<std::string> items;
    for (std::size_t r = 0; r < sources.items.records.size(); ++r) {
        const TItem& item = *sources.items.records[r];
        items.insert(item.name);
        const std::string at =
            sources.itemsFile + ": items[" + std::to_string(r) + "] (" + item.name + ").";
        checkLetters(at + "name", item.name);
        for (std::size_t l = 0; l < item.description.size(); ++l)
            checkLetters(at + "description[" + std::to_string(l) + "]", item.description[l]);
    }
    std::set<std::string> personal;
    // Reward tasks may only name tasks from the personal source, index 3.
    for (const auto& entry : sources.tasks[3].records) personal.insert(entry.task->name);
    std::map<std::string, const TSourcePage*> pages;
    for (const auto& source : sources.pages) pages[source.page.name] = &source;

    auto checkItem = [&](const std::string& where, const std::string& name) {
        // Money stands among sale items under its own code.
        if (!name.empty() && name != "CASH" && !items.count(name))
            problem(where, "unknown item '" + name + "'");
    };

    for (int i = 0; i < 4; ++i) {
        const auto& records = sources.tasks[i].records;
        for (std::size_t r = 0; r < records.size(); ++r) {
            const TTask& t = *records[r].task;
            const std::string at =
                sources.taskFiles[i] + ": tasks[" + std::to_string(r) + "] (" + t.name + ").";
            checkItem(at + "qualifying_item", t.qualifying_item);
            checkLetters(at + "name", t.name);
            for (std::size_t l = 0; l < t.description.size(); ++l)
                checkLetters(at + "description[" + std::to_string(l) + "]", t.description[l]);
            for (std::size_t l = 0; l < t.confirmationdescription.size(); ++l)
                checkLetters(at + "confirmation_text[" + std::to_string(l) + "]",
                             t.confirmationdescription[l]);
            for (std::size_t k = 0; k < t.result.size(); ++k)
                for (std::size_t l = 0; l < t.result[k].size(); ++l)
                    checkLetters(at + "results[" + std::to_string(k) + "].text[" +
                                     std::to_string(l) + "]",
                                 t.result[k][l]);
            for (int s = 0; s < TTask::REWARD_SETS; ++s) {
                const std::string set = at + "rewards[" + std::to_string(s) + "].";
                if (!t.rewardtask[s].empty() && !personal.count(t.rewardtask[s]))
                    problem(set + "task", "unknown personal task '" + t.rewardtask[s] + "'");
                for (int k = 0; k < TTask::REWARD_SLOTS; ++k)
                    checkItem(set + "items[" + std::to_string(k) + "].name", t.rewarditems[s][k]);
            }
        }
    }

    // Links name the page file: its file part is "<page>.dif".
    auto target = [&](const std::string& link) -> std::string {
        const std::string file = TResourceName::FilePart(link);
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".dif") == 0) {
            const std::string name = file.substr(0, file.size() - 4);
            if (pages.count(name)) return name;
        }
        return std::string();
    };
    // Links from each page name to the page names it reaches, used below for reachability.
    std::map<std::string, std::vector<std::string>> edges;
    for (const auto& source : sources.pages) {
        const auto& doc = source.page.doc;
        // A page source without a parsed page contributes no links and no checks.
        if (!doc.page) continue;
        const TDIF_File& p = *doc.page;
        std::vector<std::pair<std::string, std::string>> links;
        for (int i = 0; i < 4; ++i)
            links.emplace_back("options[" + std::to_string(i) + "].target", p.Selection(i)[2]);
        for (int b = 0; b < TDIF_File::BLOCKS; ++b) {
            links.emplace_back("conditions[" + std::to_string(b) + "].then", p.iflink[b]);
            links.emplace_back("conditions[" + std::to_string(b) + "].else", p.elselink[b]);
        }
        for (const auto& [field, link] : links) {
            if (link.empty()) continue;
            const std::string name = target(link);
            if (name.empty()) {
                problem(source.Field(field), "links to missing page '" + link + "'");
            } else {
                edges[source.page.name].push_back(name);
            }
        }
        for (int b = 0; b < TDIF_File::BLOCKS; ++b) {
            for (int k = 0; k < TDIF_File::BLOCK_SLOTS; ++k)
                checkItem(source.Field("conditions[" + std::to_string(b) + "].items[" +
                                       std::to_string(k) + "].name"),
                          p.ifitem[b][k]);
        }
        for (int k = 0; k < TDIF_File::SLOTS; ++k) {
            checkItem(source.Field("requires.items[" + std::to_string(k) + "].name"),
                      p.requirementitem[k]);
            checkItem(source.Field("rewards.items[" + std::to_string(k) + "].name"),
                      p.rewarditem[k]);
        }
        for (int k = 0; k < TDIF_File::SALE_SLOTS; ++k)
            checkItem(source.Field("sale[" + std::to_string(k) + "].item"), p.saleitem[k]);
        std::vector<std::pair<std::string, std::string>> texts;
        for (int l = 0; l < TDIF_File::LINES; ++l)
            texts.emplace_back("lines[" + std::to_string(l) + "]", p.Speakers_Lines[l]);
        for (int i = 0; i < 4; ++i) {
            texts.emplace_back("options[" + std::to_string(i) + "].text", p.Selection(i)[0]);
            texts.emplace_back("options[" + std::to_string(i) + "].text2", p.Selection(i)[1]);
        }
        for (const auto& [field, text] : texts) {
            const std::string where = source.Field(field);
            checkLetters(where, text);
            auto visit = [&](const TPageCommand& c) -> std::optional<std::string> {
                if (c.kind == TPageCommandKind::Unknown) {
                    problem(where, c.problem);
                    return std::nullopt;
                }
                // A recognised command can still carry a problem, which is reported with the text
                // as written.
                if (!c.problem.empty()) problem(where, "'" + c.written + "': " + c.problem);
                // Only the item commands add, remove or sell name an item.
                if (c.kind == TPageCommandKind::AddItem || c.kind == TPageCommandKind::SubItem ||
                    c.kind == TPageCommandKind::Sell)
                    checkItem(where, c.name);
                // A random follow-up names its pages in upper case, as the
                // command stores them.
                for (const auto& name : c.pages) {
                    if (pages.count(name)) {
                        edges[source.page.name].push_back(name);
                    } else {
                        problem(where, "random follow-up '" + name +
                                           "' is not a page (these pages are named in upper "
                                           "case)");
                    }
                }
                if (c.Display()) return std::string();
                return std::nullopt;
            };
            // The last callback runs when a line holds more than MAX_COMMANDS_PER_LINE commands.
            ScanPageText(text, visit, [&](std::size_t) {
                problem(where, "more than " + std::to_string(MAX_COMMANDS_PER_LINE) +
                                   " commands; the rest are dropped");
            });
        }
    }

    // Entry pages of the directories, and what they reach. Ending
    // conversations are started by name, so pages named "Ending_…" are
    // starting points too.
    std::vector<std::string> roots;
    // Each directory's entry list must exist among the pages and be of type entry; every listed
    // name present becomes a starting point.
    for (const auto* list : {&OpeningEntryPages(), &HelpEntryPages(), &LibraryEntryPages(),
                             &MuseumEntryPages(), &ParkEntryPages(), &PhoneEntryPages()}) {
        for (const auto& name : *list) {
            const auto it = pages.find(name);
            if (it == pages.end()) {
                problem(packDir + "/dialog", "entry page '" + name + "' is missing");
                continue;
            }
            const auto& doc = it->second->page.doc;
            if (!doc.page || doc.page->pagetype != TDIF_File::ENTRY)
                problem(it->second->Field("type"), "an entry page must be of type entry");
            roots.push_back(name);
        }
    }
    for (const auto& [name, source] : pages) {
        if (name.rfind("Ending_", 0) == 0) roots.push_back(name);
    }
    // A depth-first walk with an explicit stack. The reached set stops cycles from being walked
    // again and keeps each page on the stack at most once.
    std::set<std::string> reached(roots.begin(), roots.end());
    while (!roots.empty()) {
        const std::string name = roots.back();
        roots.pop_back();
        for (const auto& next : edges[name]) {
            if (reached.insert(next).second) roots.push_back(next);
        }
    }
    // Every page not reached from a starting point is reported once, in source order.
    for (const auto& source : sources.pages) {
        if (!reached.count(source.page.name))
            problem(source.Field("name"), "no entry page reaches this page");
    }

    // The story graph: entry pages that can be entered, endings that can
    // be chosen.
    TStoryContent story;
    // The story graph gets each item's maxcount, the listed tasks from sources 0 to 2, the
    // personal tasks from source 3, and every page by name.
    for (const auto& item : sources.items.records) story.maxcount[item->name] = item->maxcount;
    for (int i = 0; i < 3; ++i) {
        for (const auto& entry : sources.tasks[i].records) story.listed.push_back(entry.task);
    }
    for (const auto& entry : sources.tasks[3].records) story.personal.push_back(entry.task);
    for (const auto& [name, source] : pages) story.pages[name] = source->page.doc.page;
    const std::pair<const char*, const std::vector<std::string>*> places[6] = {
        {"opening", &OpeningEntryPages()}, {"help", &HelpEntryPages()},
        {"library", &LibraryEntryPages()}, {"museum", &MuseumEntryPages()},
        {"park", &ParkEntryPages()},       {"phone", &PhoneEntryPages()}};
    for (const auto& [place, list] : places)
        story.directories.push_back({place, *list, std::string(place) != "phone"});
    std::string storyReport;
    // The story graph's problem count adds to this check's own, and its lines follow the report so
    // far.
    problems += TStoryGraph(story).Report(storyReport);
    report += storyReport;
    return problems;
}
