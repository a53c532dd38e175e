#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// A named money account.
class TAccount {
public:
    std::string Title;
    int32_t amount = 0;
    std::string tags;
};

// Named accounts grouped under a title.
class TJournal {
public:
    std::string Title;
    std::map<std::string, std::shared_ptr<TAccount>> accounts;

    static std::shared_ptr<TJournal> Create(const std::string& title);
    // Stores a new account under its title, replacing one of that title.
    std::shared_ptr<TAccount> AddAccount(const std::string& title, int32_t amount);
};
