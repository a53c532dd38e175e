/*
 * Reads the commands that page text embeds between '&' characters, and gives each one a kind,
 * parsed arguments and at most one fault. ReadPageCommand first matches the whole token against
 * the display tokens, then the first COMMAND_WORDS prefix, and then ReadArguments fills the fields
 * for that kind. ScanPageText walks a text token by token and lets a visitor replace each command
 * or drop it. ReadPageCommands uses that walk to collect the commands. LenientInt64 and LenientInt
 * parse numbers leniently, saturating on overflow instead of failing.
 */
#include "PageCommand.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

// Each byte goes through unsigned char, so bytes above 127 reach toupper as valid non-negative
// values.
std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// rfind starting at 0 can only match at position 0, so this is a prefix test.
bool Starts(const std::string& upper, const char* word) {
    return upper.rfind(word, 0) == 0;
}

// The characters after the command word up to the closing "&".
std::string Argument(const std::string& token, std::size_t wordLength) {
    // A token no longer than the word gives an empty argument, and only one trailing '&' is
    // dropped: "&MONEY 5&" with wordLength 7 gives "5".
    if (token.size() <= wordLength) return "";
    std::string arg = token.substr(wordLength);
    if (!arg.empty() && arg.back() == '&') arg.pop_back();
    return arg;
}

// Empty text also counts as blank.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool KnownMusic(const std::string& name) {
    return std::any_of(std::begin(PAGE_MUSIC), std::end(PAGE_MUSIC),
                       [&](const char* music) { return name == music; });
}

// Faults found later are dropped, so ReadArguments' checks take precedence over the closing and
// spelling checks that ReadPageCommand makes after them.
void Fault(TPageCommand& c, TPageCommandFault fault, std::string problem) {
    // The first fault found is the one reported.
    if (c.fault != TPageCommandFault::None) return;
    c.fault = fault;
    c.problem = std::move(problem);
}

// A whole number argument; a fault when nothing readable is there.
int32_t Number(TPageCommand& c, const std::string& text, TPageCommandFault fault,
               const char* what) {
    bool ok = false;
    // Digits followed by other text still read, so "5x" gives 5 with no fault; text with no digits
    // yields 0 as well as the fault.
    const int32_t v = LenientInt(text, 0, &ok);
    if (!ok) Fault(c, fault, std::string(what) + " is not a number");
    return v;
}

// The word each command is read by, and how pages write it: a token the
// game reads by a shorter word ("&CROSSFAD") but that lacks the written
// word is accepted by the game and still worth a look.
struct TCommandWord {
    TPageCommandKind kind;
    // reads alone decides the kind; writes is only checked afterwards, and a mismatch gives a
    // Spelling fault.
    const char* reads;
    const char* writes;
};

// In the order the dialog screen tries them: groups of 6, 7, 9, 11 and 13
// characters. No token can start with two of these words.
constexpr TCommandWord COMMAND_WORDS[] = {
    {TPageCommandKind::Back, "&BACK&", "&BACK&"},
    {TPageCommandKind::Back, "&BACK ", "&BACK "},
    {TPageCommandKind::Sell, "&SELL ", "&SELL "},
    {TPageCommandKind::White, "&WHITE", "&WHITE"},
    {TPageCommandKind::Black, "&BLACK", "&BLACK&"},
    {TPageCommandKind::Avatar, "&AVATAR", "&AVATAR "},
    {TPageCommandKind::Money, "&MONEY ", "&MONEY "},
    {TPageCommandKind::RandIf, "&RANDIF", "&RANDIF "},
    {TPageCommandKind::Stat, "&STAT0", "&STAT0"},
    {TPageCommandKind::Stat, "&STAT10", "&STAT10"},
    {TPageCommandKind::AddItem, "&ADDITEM ", "&ADDITEM "},
    {TPageCommandKind::SubItem, "&SUBITEM ", "&SUBITEM "},
    {TPageCommandKind::ChangeBg, "&CHANGEBG", "&CHANGEBG "},
    {TPageCommandKind::CrossFade, "&CROSSFAD", "&CROSSFADE "},
    {TPageCommandKind::Anywhere, "&ANYWHERE", "&ANYWHERE&"},
    {TPageCommandKind::SpendTurns, "&SPENDTURNS", "&SPENDTURNS "},
    {TPageCommandKind::PlayMusic, "&PLAYMUSIC&", "&PLAYMUSIC&"},
    {TPageCommandKind::FadeMusic, "&FADEMUSIC&", "&FADEMUSIC&"},
    {TPageCommandKind::FadeMusicTo, "&FADEMUSICT", "&FADEMUSICTO "},
    {TPageCommandKind::StopMusic, "&STOPMUSIC&", "&STOPMUSIC&"},
    {TPageCommandKind::LoadMusic, "&LOADMUSIC ", "&LOADMUSIC "},
    {TPageCommandKind::PlaySound, "&PLAYSOUND ", "&PLAYSOUND "},
    {TPageCommandKind::MusicVolume, "&MUSICVOLUME ", "&MUSICVOLUME "},
    {TPageCommandKind::SoundVolume, "&SOUNDVOLUME ", "&SOUNDVOLUME "},
};

struct TDisplayToken {
    TPageCommandKind kind;
    const char* token;
};
// Matched only as whole tokens after uppercasing: "&Days&" is a Days command, but "&DAYS 2&" is
// not a command.
constexpr TDisplayToken DISPLAY_TOKENS[] = {
    {TPageCommandKind::Days, "&DAYS&"},
    {TPageCommandKind::PlayerName, "&PLAYERNAME&"},
    {TPageCommandKind::PlayerFunds, "&PLAYERFUNDS&"},
    {TPageCommandKind::Mortgage, "&MORTGAGE&"},
    {TPageCommandKind::KeyPad, "&KEYPAD&"},
    {TPageCommandKind::ComicName, "&COMICNAME&"},
    {TPageCommandKind::Commissions, "&COMMISSIONS&"},
};

// An item name and what follows its ",".
void ItemArguments(TPageCommand& c, std::size_t wordLength, std::string& amount, bool& comma) {
    // Cut from the written token, not the uppercased one, so item names keep their case: "&AddItem
    // Key,2&" gives name "Key" and amount "2".
    const std::string arg = Argument(c.written, wordLength);
    const std::size_t at = arg.find(',');
    c.name = arg.substr(0, at);
    comma = at != std::string::npos;
    amount = comma ? arg.substr(at + 1) : "";
    if (c.name.empty()) Fault(c, TPageCommandFault::Name, "no item name");
}

void ReadSell(TPageCommand& c) {
    // "&SELL Lamp,50,200&" gives name "Lamp", chance 50 and price 200; a missing comma stops the
    // reading at the first fault.
    const std::string arg = Argument(c.written, 6);
    const std::size_t c1 = arg.find(',');
    if (c1 == std::string::npos) {
        Fault(c, TPageCommandFault::Name, "no ',' after the item name");
        return;
    }
    c.name = arg.substr(0, c1);
    const std::size_t c2 = arg.find(',', c1 + 1);
    if (c2 == std::string::npos) {
        Fault(c, TPageCommandFault::Chance, "no ',' between the chance and the price");
        return;
    }
    c.chance = Number(c, arg.substr(c1 + 1, c2 - c1 - 1), TPageCommandFault::Chance, "the chance");
    c.amount = Number(c, arg.substr(c2 + 1), TPageCommandFault::Price, "the price");
}

void ReadRandIf(TPageCommand& c) {
    const std::string& arg = c.argument;
    // The option is the first character alone, and the page names follow it, split by runs of
    // spaces: "&RANDIF 3 HALL  YARD&" gives option 3 and pages HALL and YARD.
    c.index = !arg.empty() && arg[0] >= '1' && arg[0] <= '4' ? arg[0] - '0' : 0;
    if (c.index == 0) {
        Fault(c, TPageCommandFault::Option, "the option must be 1 to 4");
        return;
    }
    for (std::size_t at = 1; at < arg.size();) {
        while (at < arg.size() && arg[at] == ' ') ++at;
        const std::size_t end = arg.find(' ', at);
        const std::string name =
            arg.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!name.empty()) c.pages.push_back(name);
        if (end == std::string::npos) break;
        at = end;
    }
    if (c.pages.empty()) Fault(c, TPageCommandFault::Pages, "names no pages");
    // All names are kept even past the limit; the fault only marks the list.
    if (c.pages.size() > MAX_RANDOM_PAGES)
        Fault(c, TPageCommandFault::Pages,
              "lists more than " + std::to_string(MAX_RANDOM_PAGES) + " pages");
}

void ReadArguments(TPageCommand& c) {
    // Arguments come from the uppercased token, so backgrounds, sounds and music names come out
    // uppercase; only Sell, AddItem and SubItem take their item names from the written text.
    const std::string& u = c.upper;
    std::string amount;
    bool comma = false;
    switch (c.kind) {
    case TPageCommandKind::Back: {
        c.argument = Argument(u, 6);
        bool ok = false;
        // "&BACK&" leaves an empty argument and option 1, and "&BACK 3&" gives " 3", which reads
        // as 3.
        const int32_t v = c.argument.empty() ? 1 : LenientInt(c.argument, 0, &ok);
        if (v >= 1 && v <= 4 && (c.argument.empty() || ok))
            c.index = v;
        else
            Fault(c, TPageCommandFault::Option, "the option must be 1 to 4");
        break;
    }
    case TPageCommandKind::Sell:
        c.argument = Argument(u, 6);
        ReadSell(c);
        break;
    case TPageCommandKind::White: {
        c.argument = Argument(u, 6);
        bool ok = false;
        // "&WHITE&" gives an empty argument, amount 0 and no fault, leaving the length to whatever
        // reads amount 0.
        c.amount = LenientInt(c.argument, 0, &ok);
        // No length takes the default; a length that cannot be read is a slip.
        if (!Blank(c.argument) && (!ok || c.amount <= 0))
            Fault(c, TPageCommandFault::Amount, "the length is not a positive number");
        break;
    }
    case TPageCommandKind::Avatar:
        c.argument = Argument(u, 8);
        // Only the first character counts: "&AVATAR 2&" gives picture 2.
        c.index = !c.argument.empty() && c.argument[0] >= '1' && c.argument[0] <= '5'
                      ? c.argument[0] - '0'
                      : 0;
        if (c.index == 0) Fault(c, TPageCommandFault::Option, "the picture must be 1 to 5");
        break;
    case TPageCommandKind::Money:
        c.argument = Argument(u, 7);
        c.amount = Number(c, c.argument, TPageCommandFault::Amount, "the amount");
        break;
    case TPageCommandKind::RandIf:
        c.argument = Argument(u, 8);
        ReadRandIf(c);
        break;
    case TPageCommandKind::Stat:
        c.argument = Argument(u, 7);
        // The statistic is the two characters after "&STAT": "&STAT07 -3&" gives index 7 and
        // change -3 from " -3".
        c.index = LenientInt(u.substr(5, 2));
        if (c.index < 1 || c.index > 10) {
            c.index = 0;
            Fault(c, TPageCommandFault::Option, "the statistic must be 01 to 10");
        }
        c.amount = Number(c, c.argument, TPageCommandFault::Amount, "the change");
        break;
    case TPageCommandKind::AddItem:
        c.argument = Argument(u, 9);
        ItemArguments(c, 9, amount, comma);
        if (comma)
            c.amount = Number(c, amount, TPageCommandFault::Amount, "the amount");
        else
            Fault(c, TPageCommandFault::Amount, "no ',' and amount after the item name");
        break;
    case TPageCommandKind::SubItem:
        c.argument = Argument(u, 9);
        ItemArguments(c, 9, amount, comma);
        // "ALL" in any case takes every one; with no ',' the amount is empty and faults as not a
        // number.
        c.all = Upper(amount) == "ALL";
        if (!c.all) c.amount = Number(c, amount, TPageCommandFault::Amount, "the amount");
        break;
    case TPageCommandKind::ChangeBg:
        c.argument = Argument(u, 10);
        c.name = c.argument;
        if (c.name.empty()) Fault(c, TPageCommandFault::Name, "no background named");
        break;
    case TPageCommandKind::CrossFade: {
        // The read word "&CROSSFAD" is shorter than the written one, so the length is taken after
        // the first space: "&CROSSFADE 15&" and "&CROSSFAD 15&" both give 15.
        const std::size_t space = u.find(' ');
        c.argument = space == std::string::npos ? "" : Argument(u, space + 1);
        c.amount = Number(c, c.argument, TPageCommandFault::Amount, "the length");
        break;
    }
    case TPageCommandKind::SpendTurns:
        c.argument = Argument(u, 11);
        c.amount = Number(c, c.argument, TPageCommandFault::Amount, "the turns");
        break;
    case TPageCommandKind::FadeMusicTo:
    case TPageCommandKind::LoadMusic: {
        const std::size_t space = u.find(' ');
        // FadeMusicTo is read by the shorter "&FADEMUSICT", so its name is also taken after the
        // first space; LoadMusic's word has a fixed length of 11.
        c.argument = c.kind == TPageCommandKind::LoadMusic ? Argument(u, 11)
                     : space == std::string::npos          ? ""
                                                           : Argument(u, space + 1);
        c.name = c.argument;
        if (!KnownMusic(c.name))
            Fault(c, TPageCommandFault::Name, "'" + c.name + "' is not one of the place music");
        break;
    }
    case TPageCommandKind::PlaySound:
        c.argument = Argument(u, 11);
        c.name = c.argument;
        if (c.name.empty()) Fault(c, TPageCommandFault::Name, "no sound named");
        break;
    case TPageCommandKind::MusicVolume: {
        c.argument = Argument(u, 13);
        bool ok = false;
        // An empty argument takes volume 100 with no fault; any other text without digits is a
        // fault.
        c.amount = LenientInt(c.argument, 100, &ok);
        if (!c.argument.empty() && !ok)
            Fault(c, TPageCommandFault::Amount, "the volume is not a number");
        break;
    }
    case TPageCommandKind::SoundVolume:
        c.argument = Argument(u, 13);
        c.amount = Number(c, c.argument, TPageCommandFault::Amount, "the volume");
        break;
    default:
        break;
    }
}

} // namespace

// True for every kind declared from Days through Commissions in the enum.
bool TPageCommand::Display() const {
    return kind >= TPageCommandKind::Days && kind <= TPageCommandKind::Commissions;
}

bool TPageCommand::LateGroup() const {
    return kind >= TPageCommandKind::SpendTurns;
}

TPageCommand ReadPageCommand(const std::string& written) {
    TPageCommand c;
    c.written = written;
    c.upper = Upper(written);
    // Display tokens return at once, with no argument, closing or spelling checks.
    for (const auto& token : DISPLAY_TOKENS) {
        if (c.upper == token.token) {
            c.kind = token.kind;
            return c;
        }
    }
    const TCommandWord* word = nullptr;
    for (const auto& w : COMMAND_WORDS) {
        if (Starts(c.upper, w.reads)) {
            word = &w;
            break;
        }
    }
    // An unknown token only gets a problem text; its fault stays None and its kind stays the
    // default.
    if (!word) {
        c.problem = "'" + written + "' is not a command (write 'and' for a lone '&')";
        return c;
    }
    c.kind = word->kind;
    ReadArguments(c);
    // The size test keeps a lone "&" from counting as its own closing '&'.
    const bool closed = c.upper.size() > 1 && c.upper.back() == '&';
    if (!closed) Fault(c, TPageCommandFault::Close, "no closing '&'");
    if (!Starts(c.upper, word->writes))
        Fault(c, TPageCommandFault::Spelling,
              "read as " + std::string(word->reads) + "; pages write " + word->writes);
    // The change must be set off by a space: "&STAT0512&" gets a Spelling fault.
    if (c.kind == TPageCommandKind::Stat && c.upper.size() > 7 && c.upper[7] != ' ')
        Fault(c, TPageCommandFault::Spelling, "no space before the change");
    return c;
}

std::string
ScanPageText(const std::string& text,
             const std::function<std::optional<std::string>(const TPageCommand&)>& visit,
             const std::function<void(std::size_t)>& tooMany) {
    std::string out = text;
    int tokens = 0;
    std::size_t pos = 0;
    while (pos < out.size()) {
        if (out[pos] != '&') {
            ++pos;
            continue;
        }
        // A token runs from one '&' through the next, or to the end of the text when nothing
        // closes it.
        const std::size_t close = out.find('&', pos + 1);
        const std::size_t end = close == std::string::npos ? out.size() : close + 1;
        const std::string written = out.substr(pos, end - pos);
        // Tokens past the limit are erased and reported by position, and pos stays put; identical
        // copies erased below are not counted.
        if (++tokens > MAX_COMMANDS_PER_LINE) {
            if (tooMany) tooMany(pos);
            out.erase(pos, end - pos);
            continue;
        }
        if (const auto value = visit(ReadPageCommand(written))) {
            out.replace(pos, end - pos, *value);
            // The walk goes on after the replacement, so any '&' inside it is never read as a
            // command.
            pos += value->size();
            continue;
        }
        // The walk goes on at the same place, so what followed the command
        // is read next.
        out.erase(pos, end - pos);
        // Later copies of the same written token are erased too, without being visited or counted.
        for (std::size_t at = out.find(written, pos); at != std::string::npos;
             at = out.find(written, at))
            out.erase(at, written.size());
    }
    return out;
}

std::vector<TPageCommand> ReadPageCommands(const std::string& text) {
    std::vector<TPageCommand> commands;
    // With no tooMany handler, tokens past the limit are left out silently; a non-display command
    // repeated word for word is listed once. The rewritten text is discarded.
    ScanPageText(text, [&](const TPageCommand& c) -> std::optional<std::string> {
        commands.push_back(c);
        // An empty replacement keeps display tokens out of the removal of identical copies, so
        // each repeat of one is listed.
        if (c.Display()) return std::string();
        return std::nullopt;
    });
    return commands;
}

int64_t LenientInt64(const std::string& text, int64_t fallback, bool* ok) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t first = i;
    // Accumulated as a negative number so the lowest value fits too.
    int64_t value = 0;
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // This holds when value * 10 - digit would fall below the lowest value; the result then
        // saturates there and stays there for any further digits.
        if (value < (lowest + digit) / 10) {
            value = lowest;
        } else {
            value = value * 10 - digit;
        }
    }
    // ok is true only when a digit was read: "-" or "abc" return fallback with ok false.
    if (ok) *ok = i > first;
    if (i == first) return fallback;
    if (negative) return value;
    // A positive number is negated back; a saturated value becomes the highest, so
    // "9223372036854775808" gives INT64_MAX.
    return value == lowest ? std::numeric_limits<int64_t>::max() : -value;
}

int32_t LenientInt(const std::string& text, int32_t fallback, bool* ok) {
    const int64_t v = LenientInt64(text, fallback, ok);
    // Values outside int32 saturate: "3000000000" gives 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
