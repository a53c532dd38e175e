#pragma once

#include "DifFile.h"
#include "ItmFile.h"
#include "TaskFile.h"

#include <string>
#include <vector>

// One dialog page of a YAML source, with the page's name.
struct TNamedPage {
    std::string name;
    TDifDocument doc;
};

// Any source file as read: its kind, told by its top-level key, and the
// records of that kind.
struct TContentSource {
    enum class Kind { Items, Tasks, Pages };
    Kind kind = Kind::Items;
    TItmDocument items;
    TTskDocument tasks;
    std::vector<TNamedPage> pages;
};

// The YAML source format of the content files, for people who write items,
// tasks and conversations, and JSON output with the records' own field
// names. YAML is read and written as UTF-8; texts in the records are
// Latin-1. Every value a file can hold has a YAML form, so a file turned
// into YAML and back gives the same bytes. Errors name the file, the line
// and the field: "pack/items.yaml:12: items[3].value: expected a whole
// number".
class TContentYaml {
public:
    // Sources to records. file is only used in error texts. Return 0, or -1
    // with error set.
    static int ItemsFromYaml(const std::string& text, const std::string& file, TItmDocument& doc,
                             std::string& error);
    static int TasksFromYaml(const std::string& text, const std::string& file, TTskDocument& doc,
                             std::string& error);
    static int PagesFromYaml(const std::string& text, const std::string& file,
                             std::vector<TNamedPage>& pages, std::string& error);
    // A source of any kind, parsed once: exactly one of the top-level keys
    // "items", "tasks" and "pages" says which. Returns 0, or -1 with error
    // set (also for a document of no kind or of more than one).
    static int SourceFromYaml(const std::string& text, const std::string& file,
                              TContentSource& source, std::string& error);

    // Records to sources.
    static std::string ItemsToYaml(const TItmDocument& doc);
    static std::string TasksToYaml(const TTskDocument& doc);
    static std::string PagesToYaml(const std::vector<TNamedPage>& pages);

    // Records to JSON, every field under its record's own name.
    static std::string ItemsToJson(const TItmDocument& doc);
    static std::string TasksToJson(const TTskDocument& doc);
    static std::string PageToJson(const TNamedPage& page);

    // Latin-1 text as UTF-8 and back; false when the UTF-8 is malformed or
    // holds a character beyond Latin-1.
    static std::string Latin1ToUtf8(const std::string& text);
    static bool Utf8ToLatin1(const std::string& text, std::string& latin1);
};
