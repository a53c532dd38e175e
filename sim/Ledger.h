#pragma once

#include "Journal.h"

#include <map>
#include <memory>
#include <string>

// Journals grouped by title.
class TLedger {
public:
    std::map<std::string, std::shared_ptr<TJournal>> Journals;

    static std::shared_ptr<TLedger> Create();
    // Stores a new journal under its title, replacing one of that title.
    std::shared_ptr<TJournal> AddJournal(const std::string& title);
};
