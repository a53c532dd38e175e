#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class TPlayer;
class TTask;

// Job applications and the morning mail: filing an application on a listed
// task, collecting the letters due, and reading them one by one, which
// decides an employer's answer or applies an overdue task's penalty.

// The letters the mail holds at most; more wait for another morning.
constexpr std::size_t MAIL_CAPACITY = 100;

// Files the application on the listed task of that name: the answer comes
// after 3 ... 6 turns, or after one turn from the moderator for a job rated
// "No Chance". The draw is seeded from the program's clock. False when the
// player holds no listed task of that name or has already applied.
bool FileJobApplication(TPlayer& player, const std::string& name, const std::string& rating);

// Builds the unread letters afresh: in the morning (turn 0) the pending
// applications whose wait is over, in map order, then at any turn the
// current tasks whose deadline came with work left. No name twice, at most
// MAIL_CAPACITY. Returns the number of letters.
std::size_t CollectMail(TPlayer& player, int onturn);

// What a letter turned out to be.
enum class LetterKind { None, Accepted, Rejected, Moderator, Failed };

// Whether an employer accepts: roll (1 ... 100) <= acceptance chance +
// renown, unless a moderator intervened.
bool ApplicationAccepted(const TTask& task, int32_t renown, int roll);

// Reads the next letter (Player.aei) and applies it: an accepted
// application becomes a current task, a rejected one ends; an overdue task
// costs its failure penalty and ends. A name that is neither a pending
// application nor an overdue task is consumed with no effect (kind None).
// The task read is returned through `task`. Counters never go below 0.
LetterKind ReadNextLetter(TPlayer& player, std::shared_ptr<TTask>& task);

// The penalty of a task that failed its deadline (its reward set 1), by the
// missed-deadline rule of GiveFailurePenalty.
void GiveMailFailurePenalty(TPlayer& player, TTask& task);
