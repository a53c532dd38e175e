/*
 * Creates journals and the accounts they hold. Each account is stored in its journal's map under
 * its title, so adding a title a second time replaces the account stored before and keeps only the
 * newer one.
 */
#include "Journal.h"

std::shared_ptr<TJournal> TJournal::Create(const std::string& title) {
    auto journal = std::make_shared<TJournal>();
    journal->Title = title;
    return journal;
}

std::shared_ptr<TAccount> TJournal::AddAccount(const std::string& title, int32_t amount) {
    auto account = std::make_shared<TAccount>();
    account->Title = title;
    account->amount = amount;
    accounts[title] = account;
    return account;
}
