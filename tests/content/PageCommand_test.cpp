#include "PageCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = TPageCommandKind;
using F = TPageCommandFault;

// One token, and what the reader makes of it.
struct Row {
    const char* token;
    K kind;
    int32_t index = 0;
    int32_t amount = 0;
    int32_t chance = 0;
    const char* name = "";
    bool all = false;
    std::vector<std::string> pages = {};
    F fault = F::None;
};

// Every token of the page command language, written well and written
// badly. A badly written command is still read as far as the game reads it
// (the game runs it so); the fault says what an author should look at.
TEST(PageCommand, EveryCommandValidAndMalformed) {
    const Row rows[] = {
        // Display tokens: the whole token, any case; anything else is no
        // display token.
        {.token = "&DAYS&", .kind = K::Days},
        {.token = "&days&", .kind = K::Days},
        {.token = "&PlayerName&", .kind = K::PlayerName},
        {.token = "&PLAYERFUNDS&", .kind = K::PlayerFunds},
        {.token = "&MORTGAGE&", .kind = K::Mortgage},
        {.token = "&KEYPAD&", .kind = K::KeyPad},
        {.token = "&COMICNAME&", .kind = K::ComicName},
        {.token = "&COMMISSIONS&", .kind = K::Commissions},
        {.token = "&DAYS", .kind = K::Unknown},
        {.token = "&DAYS &", .kind = K::Unknown},
        {.token = "&comic&", .kind = K::Unknown},
        {.token = "& Jerry", .kind = K::Unknown},
        {.token = "&&", .kind = K::Unknown},
        // Back: no option is option 1.
        {.token = "&BACK&", .kind = K::Back, .index = 1},
        {.token = "&back 3&", .kind = K::Back, .index = 3},
        {.token = "&BACK 5&", .kind = K::Back, .fault = F::Option},
        {.token = "&BACK 0&", .kind = K::Back, .fault = F::Option},
        {.token = "&BACK x&", .kind = K::Back, .fault = F::Option},
        // Sell: the name as written, the chance and the price.
        {.token = "&SELL Token - C Grade,40,45&",
         .kind = K::Sell,
         .amount = 45,
         .chance = 40,
         .name = "Token - C Grade"},
        {.token = "&sell Token - C Grade,40&",
         .kind = K::Sell,
         .name = "Token - C Grade",
         .fault = F::Chance},
        {.token = "&SELL Token - C Grade&", .kind = K::Sell, .fault = F::Name},
        {.token = "&SELL Token,x,45&",
         .kind = K::Sell,
         .amount = 45,
         .name = "Token",
         .fault = F::Chance},
        {.token = "&SELL Token,40,$45&",
         .kind = K::Sell,
         .chance = 40,
         .name = "Token",
         .fault = F::Price},
        // White: no length takes the default (amount 0).
        {.token = "&WHITE 400&", .kind = K::White, .amount = 400},
        {.token = "&WHITE&", .kind = K::White},
        {.token = "&WHITE soon&", .kind = K::White, .fault = F::Amount},
        {.token = "&WHITE -5&", .kind = K::White, .amount = -5, .fault = F::Amount},
        // Black is read by its word alone.
        {.token = "&BLACK&", .kind = K::Black},
        {.token = "&BLACKOUT&", .kind = K::Black, .fault = F::Spelling},
        // Avatar: the digit after the space, the rest ignored.
        {.token = "&AVATAR 2&", .kind = K::Avatar, .index = 2},
        {.token = "&AVATAR 5&", .kind = K::Avatar, .index = 5},
        {.token = "&AVATAR 6&", .kind = K::Avatar, .fault = F::Option},
        {.token = "&AVATAR2&", .kind = K::Avatar, .fault = F::Option},
        // Money.
        {.token = "&MONEY 25&", .kind = K::Money, .amount = 25},
        {.token = "&money -5&", .kind = K::Money, .amount = -5},
        {.token = "&MONEY 99999999999999&", .kind = K::Money, .amount = 2147483647},
        {.token = "&MONEY x&", .kind = K::Money, .fault = F::Amount},
        {.token = "&MONEY&", .kind = K::Unknown},
        // RandIf: the option, then pages in upper case.
        {.token = "&RANDIF 2 t_rand_a T_RAND_B&",
         .kind = K::RandIf,
         .index = 2,
         .pages = {"T_RAND_A", "T_RAND_B"}},
        {.token = "&RANDIF 1  A   B &", .kind = K::RandIf, .index = 1, .pages = {"A", "B"}},
        {.token = "&RANDIF 5 A&", .kind = K::RandIf, .fault = F::Option},
        {.token = "&RANDIF 1&", .kind = K::RandIf, .index = 1, .fault = F::Pages},
        {.token = "&RANDIF 1 A B C D E F G H I J K L M N O P Q R S T U V W X Y Z AA BB CC DD EE&",
         .kind = K::RandIf,
         .index = 1,
         .pages = {"A", "B", "C", "D", "E",  "F",  "G",  "H",  "I", "J", "K",
                   "L", "M", "N", "O", "P",  "Q",  "R",  "S",  "T", "U", "V",
                   "W", "X", "Y", "Z", "AA", "BB", "CC", "DD", "EE"},
         .fault = F::Pages},
        // Statistics 01 to 10 and a change.
        {.token = "&STAT01 30&", .kind = K::Stat, .index = 1, .amount = 30},
        {.token = "&STAT04 -10&", .kind = K::Stat, .index = 4, .amount = -10},
        {.token = "&STAT10 2&", .kind = K::Stat, .index = 10, .amount = 2},
        {.token = "&STAT0X 2&", .kind = K::Stat, .amount = 2, .fault = F::Option},
        {.token = "&STAT02 many&", .kind = K::Stat, .index = 2, .fault = F::Amount},
        {.token = "&STAT0210&", .kind = K::Stat, .index = 2, .amount = 10, .fault = F::Spelling},
        // Items: the name as written; "ALL" in any case takes every unit.
        {.token = "&ADDITEM Know Emmy,3&", .kind = K::AddItem, .amount = 3, .name = "Know Emmy"},
        {.token = "&additem Know Emmy,&",
         .kind = K::AddItem,
         .name = "Know Emmy",
         .fault = F::Amount},
        {.token = "&ADDITEM Know Emmy&",
         .kind = K::AddItem,
         .name = "Know Emmy",
         .fault = F::Amount},
        {.token = "&ADDITEM ,3&", .kind = K::AddItem, .amount = 3, .fault = F::Name},
        {.token = "&SUBITEM Token - C Grade,1&",
         .kind = K::SubItem,
         .amount = 1,
         .name = "Token - C Grade"},
        {.token = "&SUBITEM Token - C Grade,all&",
         .kind = K::SubItem,
         .name = "Token - C Grade",
         .all = true},
        {.token = "&SUBITEM Token,some&", .kind = K::SubItem, .name = "Token", .fault = F::Amount},
        // Background, cross-fade, click anywhere.
        {.token = "&changebg backgrounds_comics&",
         .kind = K::ChangeBg,
         .name = "BACKGROUNDS_COMICS"},
        {.token = "&CHANGEBG&", .kind = K::ChangeBg, .fault = F::Name},
        {.token = "&CROSSFADE 500&", .kind = K::CrossFade, .amount = 500},
        {.token = "&CROSSFAD 500&", .kind = K::CrossFade, .amount = 500, .fault = F::Spelling},
        {.token = "&CROSSFADE&", .kind = K::CrossFade, .fault = F::Amount},
        {.token = "&ANYWHERE&", .kind = K::Anywhere},
        {.token = "&ANYWHERE", .kind = K::Anywhere, .fault = F::Close},
        // The turns of a call, music and sound.
        {.token = "&SPENDTURNS 2&", .kind = K::SpendTurns, .amount = 2},
        {.token = "&SPENDTURNS&", .kind = K::SpendTurns, .fault = F::Amount},
        {.token = "&PLAYMUSIC&", .kind = K::PlayMusic},
        {.token = "&FADEMUSIC&", .kind = K::FadeMusic},
        {.token = "&FADEMUSICTO library&", .kind = K::FadeMusicTo, .name = "LIBRARY"},
        {.token = "&FADEMUSICTO JAZZ&", .kind = K::FadeMusicTo, .name = "JAZZ", .fault = F::Name},
        {.token = "&STOPMUSIC&", .kind = K::StopMusic},
        {.token = "&LOADMUSIC PARK&", .kind = K::LoadMusic, .name = "PARK"},
        {.token = "&LOADMUSIC &", .kind = K::LoadMusic, .fault = F::Name},
        {.token = "&PLAYSOUND promo&", .kind = K::PlaySound, .name = "PROMO"},
        {.token = "&PLAYSOUND &", .kind = K::PlaySound, .fault = F::Name},
        {.token = "&MUSICVOLUME 50&", .kind = K::MusicVolume, .amount = 50},
        {.token = "&MUSICVOLUME &", .kind = K::MusicVolume, .amount = 100},
        {.token = "&MUSICVOLUME loud&", .kind = K::MusicVolume, .amount = 100, .fault = F::Amount},
        {.token = "&SOUNDVOLUME 40&", .kind = K::SoundVolume, .amount = 40},
        {.token = "&SOUNDVOLUME x&", .kind = K::SoundVolume, .fault = F::Amount},
    };
    for (const auto& r : rows) {
        const TPageCommand c = ReadPageCommand(r.token);
        EXPECT_EQ(c.kind, r.kind) << r.token;
        EXPECT_EQ(c.index, r.index) << r.token;
        EXPECT_EQ(c.amount, r.amount) << r.token;
        EXPECT_EQ(c.chance, r.chance) << r.token;
        EXPECT_EQ(c.name, r.name) << r.token;
        EXPECT_EQ(c.all, r.all) << r.token;
        EXPECT_EQ(c.pages, r.pages) << r.token;
        EXPECT_EQ(c.fault, r.fault) << r.token << ": " << c.problem;
        // Every token that is not a clean command says why.
        EXPECT_EQ(c.problem.empty(), r.fault == F::None && r.kind != K::Unknown) << r.token;
        EXPECT_EQ(c.written, r.token);
    }
}

TEST(PageCommand, UnknownTokensSayHowToWriteALoneAmpersand) {
    EXPECT_EQ(ReadPageCommand("& Jerry").problem,
              "'& Jerry' is not a command (write 'and' for a lone '&')");
}

// The walk of a line: what is shown, and which commands run, in order.
TEST(PageCommand, ScanRunsEachCommandOnceAndNeverRescansValues) {
    std::vector<std::string> ran;
    auto visit = [&](const TPageCommand& c) -> std::optional<std::string> {
        if (c.kind == K::PlayerName) return std::string("&MONEY 5&");
        if (c.Display()) return std::string("[") + c.upper + "]";
        ran.push_back(c.written);
        return std::nullopt;
    };
    // The same command text again further on is removed with the first and
    // never runs; a name put in for a token stays text.
    EXPECT_EQ(ScanPageText("A&MONEY 1&B&PLAYERNAME&C&MONEY 1&D&money 1&", visit), "AB&MONEY 5&CD");
    EXPECT_EQ(ran, (std::vector<std::string>{"&MONEY 1&", "&money 1&"}));
    // What follows a removed command is read next; an unclosed token runs
    // to the end of the line.
    ran.clear();
    EXPECT_EQ(ScanPageText("&ANYWHERE&&days&x&BLACK", visit), "[&DAYS&]x");
    EXPECT_EQ(ran, (std::vector<std::string>{"&ANYWHERE&", "&BLACK"}));
    EXPECT_EQ(ScanPageText("", visit), "");
    EXPECT_EQ(ScanPageText("no commands", visit), "no commands");
}

TEST(PageCommand, ALineRunsAtMostTwentyTokens) {
    std::string line;
    for (int i = 0; i < 23; ++i) line += "&MONEY " + std::to_string(i) + "&";
    std::vector<std::size_t> dropped;
    const auto commands = ReadPageCommands(line);
    ASSERT_EQ(commands.size(), 20u);
    EXPECT_EQ(commands.back().amount, 19);
    EXPECT_EQ(ScanPageText(
                  line, [](const TPageCommand&) { return std::optional<std::string>(); },
                  [&](std::size_t pos) { dropped.push_back(pos); }),
              "");
    // Each dropped token stood where the line had shrunk to.
    EXPECT_EQ(dropped, (std::vector<std::size_t>{0, 0, 0}));
}

TEST(PageCommand, LenientNumbers) {
    struct Case {
        const char* text;
        int32_t value;
        bool ok;
    };
    const Case cases[] = {
        {"42", 42, true},
        {"  -7", -7, true},
        {"+3x", 3, true},
        {"", 5, false},
        {"x1", 5, false},
        {"-", 5, false},
        {"99999999999", INT32_MAX, true},
        {"-99999999999", INT32_MIN, true},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(LenientInt(c.text, 5, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_EQ(LenientInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(LenientInt64("99999999999999999999"), INT64_MAX);
}

} // namespace
