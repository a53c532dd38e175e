/*
 * Creates a ledger and files each new journal under its title, so a repeated title replaces the
 * stored journal.
 */
#include "Ledger.h"

std::shared_ptr<TLedger> TLedger::Create() {
    return std::make_shared<TLedger>();
}

std::shared_ptr<TJournal> TLedger::AddJournal(const std::string& title) {
    auto journal = TJournal::Create(title);
    Journals[title] = journal;
    return journal;
}
