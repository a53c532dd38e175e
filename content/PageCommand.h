#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The command language of page texts: a token runs from an "&" to the next
// "&" of the same text (or to its end) and is recognised upper-cased. The
// dialog screen runs the commands, and the pack tool checks, analyses and
// measures pages, all through the one reader below, so the tool can never
// accept what the game reads differently.

// What a token is. Display tokens are replaced by a value; the others are
// commands, recognised by the word they start with.
enum class TPageCommandKind : uint8_t {
    Unknown,
    // Display tokens: the whole token, any case.
    Days,
    PlayerName,
    PlayerFunds,
    Mortgage,
    KeyPad,
    ComicName,
    Commissions,
    // Commands, by the words they start with.
    Back,        // "&BACK&" or "&BACK n&": option n (1-4, none is 1) goes back
    Sell,        // "&SELL name,chance,price&"
    White,       // "&WHITE ms&": the fade to white
    Black,       // "&BLACK&": the fade to black
    Avatar,      // "&AVATAR n&": her phone picture n (1-4), 5 removes it
    Money,       // "&MONEY n&"
    RandIf,      // "&RANDIF n PAGE PAGE...&": a random follow-up for option n
    Stat,        // "&STAT01 v&" ... "&STAT10 v&"
    AddItem,     // "&ADDITEM name,n&"
    SubItem,     // "&SUBITEM name,n&" or "&SUBITEM name,ALL&"
    ChangeBg,    // "&CHANGEBG name&"
    CrossFade,   // "&CROSSFADE ms&"
    Anywhere,    // "&ANYWHERE&": a click anywhere goes on
    SpendTurns,  // "&SPENDTURNS n&"
    PlayMusic,   // "&PLAYMUSIC&"
    FadeMusic,   // "&FADEMUSIC&"
    FadeMusicTo, // "&FADEMUSICTO name&"
    StopMusic,   // "&STOPMUSIC&"
    LoadMusic,   // "&LOADMUSIC name&"
    PlaySound,   // "&PLAYSOUND name&"
    MusicVolume, // "&MUSICVOLUME percent&"
    SoundVolume, // "&SOUNDVOLUME v&"
};

// Which argument of a command cannot be read.
// Spelling: the game reads the token by a shorter word than pages write
// ("&CROSSFAD", "&BLACK"), so a slip there still runs the command.
enum class TPageCommandFault : uint8_t {
    None,
    Option,
    Name,
    Chance,
    Price,
    Amount,
    Pages,
    Close,
    Spelling
};

// One token read: its kind and its arguments as the game takes them.
struct TPageCommand {
    TPageCommandKind kind = TPageCommandKind::Unknown;
    // The token as written and upper-cased, "&" to "&".
    std::string written;
    std::string upper;
    // The characters after the command word up to the closing "&",
    // upper-cased.
    std::string argument;
    // Back and RandIf: the option 1-4 (0 when unreadable); Avatar: the
    // picture 1-5 (0 for any other first character); Stat: the statistic
    // 1-10 (0 when unreadable).
    int32_t index = 0;
    // Money, Stat, AddItem, SubItem, SpendTurns, SoundVolume: the amount;
    // Sell: the price; White and CrossFade: the length in milliseconds
    // (0 when missing).
    int32_t amount = 0;
    // Sell: the chance of a sale, in percent.
    int32_t chance = 0;
    // Sell, AddItem, SubItem: the item, as written; ChangeBg: the
    // background picture; FadeMusicTo, LoadMusic: the music; PlaySound: the
    // sound (these upper-cased).
    std::string name;
    // SubItem of every unit ("ALL", any case).
    bool all = false;
    // RandIf: the follow-up pages, upper-cased, as the pages that such
    // lists name are stored.
    std::vector<std::string> pages;
    // What an author should look at again (empty when the token reads
    // cleanly), and which argument it concerns. The game still runs such a
    // command as far as it can.
    TPageCommandFault fault = TPageCommandFault::None;
    std::string problem;

    bool Display() const;
    // Commands the dialog screen tries after its first three groups of
    // command words (and the statistics, which it lets fall through to
    // them): the music and sound commands and the turns of a call.
    bool LateGroup() const;
};

// The follow-up pages a random choice may list at most.
constexpr std::size_t MAX_RANDOM_PAGES = 30;
// The place music a page may load, by name (each a ".ogg" in the music
// folder).
inline constexpr const char* PAGE_MUSIC[9] = {"DANCE-RADIO-HIT", "GETTING_BUSY",  "INTIMATE-WALK",
                                              "DAYBREAK",        "LIBRARY",       "MUSEUM",
                                              "OUTSIDE_DAY",     "OUTSIDE_NIGHT", "PARK"};
// The command tokens a text line holds at most; the rest are dropped.
constexpr int MAX_COMMANDS_PER_LINE = 20;

// Reads one token ("&" up to and including the closing "&", or to the end
// of the text when it is not closed).
TPageCommand ReadPageCommand(const std::string& written);

// Walks a text as the dialog screen does and returns it as shown. Each
// token is read and handed to `visit`: a value it returns replaces the
// token (and is never scanned again); none removes it, and with it every
// later copy of the same command text in the line, so a command runs once
// per line. Past MAX_COMMANDS_PER_LINE tokens, the rest are removed unread
// and `tooMany` hears each one's position.
std::string
ScanPageText(const std::string& text,
             const std::function<std::optional<std::string>(const TPageCommand&)>& visit,
             const std::function<void(std::size_t)>& tooMany = {});

// The tokens of a text in the order the dialog screen meets them, each
// command once (see ScanPageText).
std::vector<TPageCommand> ReadPageCommands(const std::string& text);

// Numbers read from page texts: leading blanks, a sign and digits; anything
// else ends the number, nothing readable gives `fallback`, and values out of
// range saturate. Never throws.
int64_t LenientInt64(const std::string& text, int64_t fallback = 0, bool* ok = nullptr);
int32_t LenientInt(const std::string& text, int32_t fallback = 0, bool* ok = nullptr);
