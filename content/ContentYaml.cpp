/*
 * Converts item, task and dialog-page documents between their in-memory records and YAML sources,
 * and dumps them as JSON. Reading parses the text with yaml-cpp; TReader then walks the tree field
 * by field, checking each map against its allowed keys and each value against its range. The first
 * problem throws TYamlFail with the file, line and field, and Guard turns it into -1 and an error
 * text. TWriter omits fields at their defaults and trims unused trailing slots while keeping
 * earlier positions. Texts are Latin-1 in the records and UTF-8 in YAML and JSON.
 */
#include "ContentYaml.h"

#include <nlohmann/json.hpp>
#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <set>
#include <type_traits>

namespace {

// Names of the shared statistic index; the unused entries keep a name too,
// so every stored value has a form.
const char* const STAT_NAMES[10] = {"technical",   "social", "health", "stress", "stat4",
                                    "inspiration", "stat6",  "renown", "stat8",  "stat9"};
// Named fields are stored as their index in these tables, e.g. item type "consume" is 2 and page
// type "final" is 2. The reader also takes a bare number, which the writer uses for values past
// the table.
const char* const ITEM_TYPES[4] = {"quest", "equip", "consume", "misc"};
const char* const PAGE_TYPES[3] = {"ordinary", "entry", "final"};
// Index 2, "any", is the default time of a page's requirements.
const char* const TIMES[3] = {"day", "night", "any"};
// Indexes 0 to 6 are the days, and 7, "any", is the default weekday. The "not <day>" form uses
// only 0 to 6.
const char* const WEEKDAYS[8] = {"sunday",   "monday", "tuesday",  "wednesday",
                                 "thursday", "friday", "saturday", "any"};

// Bounds for fields stored as int32. The reader parses into int64, so an out-of-range source value
// fails its check instead of wrapping when narrowed.
constexpr int64_t INT32_LO = std::numeric_limits<int32_t>::min();
constexpr int64_t INT32_HI = std::numeric_limits<int32_t>::max();

// A source error on its way to the caller's error text.
struct TYamlFail {
    std::string text;
};

// Reading one source file: every error names the file, the line and the
// field.
class TReader {
public:
    explicit TReader(std::string file) : file_(std::move(file)) {}

    // Throws instead of returning, so a read stops at the first bad field. yaml-cpp counts lines
    // from 0, hence the + 1. A mark with a negative line leaves only the file name before the
    // field.
    [[noreturn]] void Fail(const YAML::Mark& mark, const std::string& field,
                           const std::string& message) const {
        std::string where = file_;
        if (mark.line >= 0) where += ":" + std::to_string(mark.line + 1);
        throw TYamlFail{where + ": " + field + ": " + message};
    }

    // The node's own position, or its parent's when the node is missing.
    static YAML::Mark MarkOf(const YAML::Node& node, const YAML::Mark& parent) {
        return node.IsDefined() && node.Mark().line >= 0 ? node.Mark() : parent;
    }

    // Fails on the first key not in keys. A key that is not a scalar is compared as empty text; no
    // key list here holds an empty name, so such a key is reported as unknown ''. A node that is
    // not a map fails before any key is examined.
    void CheckMap(const YAML::Node& node, const std::string& field,
                  std::initializer_list<const char*> keys) const {
        if (!node.IsMap()) Fail(node.Mark(), field, "expected a map of fields");
        const std::set<std::string> allowed(keys.begin(), keys.end());
        for (const auto& kv : node) {
            const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : std::string();
            if (!allowed.count(key)) Fail(kv.first.Mark(), field, "unknown field '" + key + "'");
        }
    }

    std::string Text(const YAML::Node& node, const std::string& field) const {
        // An absent or null node reads as empty text. That is the same value the writer leaves
        // out, so a missing text field reads back unchanged.
        if (!node.IsDefined() || node.IsNull()) return std::string();
        if (!node.IsScalar()) Fail(node.Mark(), field, "expected text");
        std::string latin1;
        // A character past U+00FF has no Latin-1 byte, so it is refused here rather than dropped.
        if (!TContentYaml::Utf8ToLatin1(node.Scalar(), latin1))
            Fail(node.Mark(), field, "text holds a character that is not Latin-1");
        return latin1;
    }

    // Accepts an optional leading '+', which from_chars itself refuses, and requires the whole
    // text to be the number. "12", "+12" and "-3" pass; "", "+", " 12", "12abc", "1.5" and values
    // beyond int64 fail.
    static bool ParseInt(const std::string& s, int64_t& value) {
        const char* first = s.data();
        const char* last = s.data() + s.size();
        if (first != last && *first == '+') ++first;
        if (first == last) return false;
        const auto [end, ec] = std::from_chars(first, last, value);
        return ec == std::errc() && end == last;
    }

    int64_t Int(const YAML::Node& node, const std::string& field, int64_t lo, int64_t hi,
                int64_t fallback = 0) const {
        // fallback applies only when the node is missing or null. A present value must parse and
        // lie in lo..hi; e.g. "days: 70000" fails against 0..65535, and "1e3" fails as not a whole
        // number.
        if (!node.IsDefined() || node.IsNull()) return fallback;
        int64_t value = 0;
        if (!node.IsScalar() || !ParseInt(node.Scalar(), value) || value < lo || value > hi)
            Fail(node.Mark(), field,
                 "expected a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi));
        return value;
    }

    // A requirement as stored (a number) or in words: "at least N", "exactly
    // N" (stored N + 1000), "at most N" (stored -N).
    int64_t Condition(const YAML::Node& node, const std::string& field, int64_t lo,
                      int64_t hi) const {
        // A missing or null requirement is 0, which the writer also leaves out.
        if (!node.IsDefined() || node.IsNull()) return 0;
        if (!node.IsScalar()) Fail(node.Mark(), field, "expected a number or a condition");
        const std::string& s = node.Scalar();
        int64_t value = 0;
        // A bare number is taken as already stored, so 1005 means the same as "exactly 5".
        if (ParseInt(s, value)) {
            if (value < lo || value > hi) Fail(node.Mark(), field, "number out of range");
            return value;
        }
        struct Form {
            const char* words;
            int64_t sign, offset, min;
        };
        // "at least 5" stores 5, "exactly 5" stores 1005 and "at most 5" stores -5. "at least" is
        // capped at 999 so it stays below the 1000-and-up values of "exactly". "at most" needs N
        // of 1 or more, since "at most 0" would store 0, the same as no requirement.
        for (const Form form : {Form{"at least ", 1, 0, 0}, Form{"exactly ", 1, 1000, 0},
                                Form{"at most ", -1, 0, 1}}) {
            const std::string words = form.words;
            // rfind from position 0 only tests whether s starts with the words.
            if (s.rfind(words, 0) != 0) continue;
            int64_t n = 0;
            if (!ParseInt(s.substr(words.size()), n) || n < form.min ||
                (form.offset == 0 && form.sign > 0 && n > 999))
                Fail(node.Mark(), field, "bad amount in '" + s + "'");
            value = form.sign * n + form.offset;
            // The stored value must still fit the field: for a 0..65535 amount, "at most 3" stores
            // -3 and fails here.
            if (value < lo || value > hi)
                Fail(node.Mark(), field, "amount out of range in '" + s + "'");
            return value;
        }
        // Reached only when no form matched. Fail never returns, so no return statement follows
        // it.
        Fail(node.Mark(), field, "expected a number, 'at least N', 'exactly N' or 'at most N'");
    }

    // A value given by name (one of names, at its index) or by number.
    int64_t Named(const YAML::Node& node, const std::string& field, const char* const* names,
                  int count, int64_t hi, int64_t fallback) const {
        // Names are tried first and their index returned. Otherwise a number from 0 to hi is taken
        // as it stands, so an unnamed value such as item type 7 is kept. The error lists every
        // name, e.g. "expected one of quest, equip, consume, misc or a number".
        if (!node.IsDefined() || node.IsNull()) return fallback;
        if (node.IsScalar()) {
            for (int i = 0; i < count; ++i) {
                if (node.Scalar() == names[i]) return i;
            }
        }
        std::string choices;
        for (int i = 0; i < count; ++i) choices += std::string(i ? ", " : "") + names[i];
        int64_t value = 0;
        if (!node.IsScalar() || !ParseInt(node.Scalar(), value) || value < 0 || value > hi)
            Fail(node.Mark(), field, "expected one of " + choices + " or a number");
        return value;
    }

    // A list of at most size entries; each is handed to each(index, node).
    template <typename F>
    void List(const YAML::Node& node, const std::string& field, std::size_t size, F each) const {
        // An absent or null list means no entries and leaves the target untouched. More than size
        // entries fails the whole list. Each entry's field path carries its index, so errors read
        // like "tasks[3].rewards[1].money".
        if (!node.IsDefined() || node.IsNull()) return;
        if (!node.IsSequence()) Fail(node.Mark(), field, "expected a list");
        if (node.size() > size)
            Fail(node.Mark(), field, "at most " + std::to_string(size) + " entries");
        for (std::size_t i = 0; i < node.size(); ++i)
            each(static_cast<int>(i), node[i], field + "[" + std::to_string(i) + "]");
    }

    // Fills out from index 0; entries past the last one listed keep their previous value.
    template <std::size_t N>
    void Texts(const YAML::Node& node, const std::string& field,
               std::array<std::string, N>& out) const {
        List(node, field, N, [&](int i, const YAML::Node& n, const std::string& f) {
            out[static_cast<std::size_t>(i)] = Text(n, f);
        });
    }

    // Statistics by name; condition selects the requirement forms.
    void Stats(const YAML::Node& node, const std::string& field, std::array<int32_t, 10>& out,
               bool condition) const {
        // Each key must name one of the ten statistics, and its value goes to that index; unnamed
        // statistics keep their value. When condition is true, the value may also use the "at
        // least", "exactly" and "at most" words.
        if (!node.IsDefined() || node.IsNull()) return;
        if (!node.IsMap()) Fail(node.Mark(), field, "expected statistics by name");
        for (const auto& kv : node) {
            const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : std::string();
            int index = -1;
            for (int i = 0; i < 10; ++i) {
                if (key == STAT_NAMES[i]) index = i;
            }
            // The hint names six statistics, but stat4, stat6, stat8 and stat9 are accepted as
            // well.
            if (index < 0)
                Fail(kv.first.Mark(), field,
                     "unknown statistic '" + key +
                         "' (technical, social, health, stress, inspiration, renown)");
            const std::string f = field + "." + key;
            out[static_cast<std::size_t>(index)] =
                static_cast<int32_t>(condition ? Condition(kv.second, f, INT32_LO, INT32_HI)
                                               : Int(kv.second, f, INT32_LO, INT32_HI));
        }
    }

    // Blanks, tabs and newlines between digits are skipped, and either case is accepted. Each pair
    // of digits makes one byte, high digit first, e.g. "0A ff" gives the bytes 0x0a and 0xff. A
    // digit left without a pair fails, and absent text gives no bytes.
    std::string Hex(const YAML::Node& node, const std::string& field) const {
        const std::string text = Text(node, field);
        std::string bytes;
        int high = -1;
        for (char c : text) {
            if (c == ' ' || c == '\n' || c == '\t') continue;
            int v = -1;
            if (c >= '0' && c <= '9') v = c - '0';
            if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            if (v < 0) Fail(node.Mark(), field, "expected hexadecimal bytes");
            if (high < 0) {
                high = v;
            } else {
                bytes.push_back(static_cast<char>(high * 16 + v));
                high = -1;
            }
        }
        if (high >= 0) Fail(node.Mark(), field, "odd number of hexadecimal digits");
        return bytes;
    }

    // The count of a file: absent for the number of records, "none" for a
    // file too short to hold one.
    void Count(const YAML::Node& node, const std::string& field, std::size_t records,
               bool& hasCount, int32_t& count) const {
        // hasCount is true except for "none". An absent count takes the number of records read. An
        // explicit number is kept as written, even when it differs from that number.
        hasCount = true;
        if (!node.IsDefined() || node.IsNull()) {
            count = static_cast<int32_t>(records);
            return;
        }
        if (node.IsScalar() && node.Scalar() == "none") {
            // "none" stands for a file with no count field at all, and such a file cannot carry
            // records.
            if (records != 0) Fail(node.Mark(), field, "a file without a count holds no records");
            hasCount = false;
            count = 0;
            return;
        }
        count = static_cast<int32_t>(Int(node, field, INT32_LO, INT32_HI));
    }

private:
    std::string file_;
};

// Turns yaml-cpp's syntax errors into TYamlFail in the same "file:line: message" form as field
// errors, with lines counted from 1.
YAML::Node Parse(const std::string& text, const std::string& file) {
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception& e) {
        std::string where = file;
        if (e.mark.line >= 0) where += ":" + std::to_string(e.mark.line + 1);
        throw TYamlFail{where + ": " + e.msg};
    }
}

// Runs a conversion, turning source errors into the int status.
template <typename F> int Guard(std::string& error, F body) {
    // Returns 0 once body finishes and leaves error untouched. A TYamlFail or any yaml-cpp
    // exception gives -1 with its message in error. Exceptions of other types pass through to the
    // caller.
    try {
        body();
        return 0;
    } catch (const TYamlFail& fail) {
        error = fail.text;
    } catch (const YAML::Exception& e) {
        error = std::string("YAML error: ") + e.what();
    }
    return -1;
}

// Writing sources.
class TWriter {
public:
    // The Write functions stream into this emitter, and Result reads it back as text.
    YAML::Emitter out;

    // Texts are written double-quoted after conversion to UTF-8, so leading or trailing blanks
    // keep their exact form.
    void Text(const std::string& s) { out << YAML::DoubleQuoted << TContentYaml::Latin1ToUtf8(s); }
    void KeyText(const char* key, const std::string& s) {
        // An empty text writes no key; the reader turns a missing key back into empty text.
        if (s.empty()) return;
        out << YAML::Key << key << YAML::Value;
        Text(s);
    }
    void KeyInt(const char* key, int64_t v, int64_t fallback = 0) {
        // A value equal to fallback writes no key, matching the reader's default for the same
        // field.
        if (v != fallback) out << YAML::Key << key << YAML::Value << v;
    }
    void KeyNamed(const char* key, int64_t v, const char* const* names, int count, bool always,
                  int64_t fallback = 0) {
        // always writes the key even at the fallback, as for item and page types. A value outside
        // the names table is written as its number.
        if (!always && v == fallback) return;
        out << YAML::Key << key << YAML::Value;
        if (v >= 0 && v < count) {
            out << names[v];
        } else {
            out << v;
        }
    }
    // Requirements in words when that reads back the same.
    void Condition(int64_t v) {
        // Reverses TReader::Condition: 1005 is written "exactly 5", -5 "at most 5", and 0 to 999
        // stay plain numbers. A stored 1000 becomes "exactly 0", and INT32_LO stays a plain
        // number.
        if (v >= 1000) {
            out << ("exactly " + std::to_string(v - 1000));
        } else if (v < 0 && v != INT32_LO) {
            out << ("at most " + std::to_string(-v));
        } else {
            out << v;
        }
    }
    // Counts entries up to the last non-empty one. Empty entries before it are kept so positions
    // survive: {"a", "", "b", ""} gives 3, and all-empty gives 0.
    template <std::size_t N> static std::size_t Used(const std::array<std::string, N>& a) {
        std::size_t n = N;
        while (n > 0 && a[n - 1].empty()) --n;
        return n;
    }
    template <std::size_t N> void KeyTexts(const char* key, const std::array<std::string, N>& a) {
        const std::size_t n = Used(a);
        if (n == 0) return;
        out << YAML::Key << key << YAML::Value << YAML::BeginSeq;
        for (std::size_t i = 0; i < n; ++i) Text(a[i]);
        out << YAML::EndSeq;
    }
    // Writes only the nonzero statistics, by name, as a flow map; when all ten are zero, no key is
    // written. condition selects the words form for requirement values.
    void KeyStats(const char* key, const std::array<int32_t, 10>& stats, bool condition) {
        bool any = false;
        for (int32_t v : stats) any = any || v != 0;
        if (!any) return;
        out << YAML::Key << key << YAML::Value << YAML::Flow << YAML::BeginMap;
        for (int i = 0; i < 10; ++i) {
            if (stats[static_cast<std::size_t>(i)] == 0) continue;
            out << YAML::Key << STAT_NAMES[i] << YAML::Value;
            if (condition) {
                Condition(stats[static_cast<std::size_t>(i)]);
            } else {
                out << stats[static_cast<std::size_t>(i)];
            }
        }
        out << YAML::EndMap;
    }
    // Writes two lowercase hex digits per byte, high nibble first, which TReader::Hex reads back.
    // Empty bytes write no key.
    void KeyHex(const char* key, const std::string& bytes) {
        if (bytes.empty()) return;
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned char c : bytes) {
            hex.push_back(digits[c >> 4]);
            hex.push_back(digits[c & 15]);
        }
        out << YAML::Key << key << YAML::Value << hex;
    }
    // The count is written only when the records alone would not restore it: "none" for a file
    // without one, or a number that is negative or differs from the record count. This matches
    // TReader::Count's default.
    void KeyCount(bool hasCount, int32_t count, std::size_t records) {
        if (!hasCount) {
            out << YAML::Key << "count" << YAML::Value << "none";
        } else if (count < 0 || static_cast<std::size_t>(count) != records) {
            out << YAML::Key << "count" << YAML::Value << count;
        }
    }
    // The emitter's text with a final newline added.
    std::string Result() { return std::string(out.c_str()) + "\n"; }
};

// ---- items

void ReadItem(const TReader& r, const YAML::Node& n, const std::string& f, TItem& item) {
    // An item's stat is a plain list by position of up to ten numbers, unlike the task and page
    // statistics, which go by name.
    r.CheckMap(
        n, f, {"name", "type", "value", "maxcount", "description", "icon", "stat", "largegraphic"});
    item.name = r.Text(n["name"], f + ".name");
    item.itemtype =
        static_cast<uint16_t>(r.Named(n["type"], f + ".type", ITEM_TYPES, 4, 0xFFFF, 0));
    item.value = static_cast<int32_t>(r.Int(n["value"], f + ".value", INT32_LO, INT32_HI));
    item.maxcount = static_cast<int32_t>(r.Int(n["maxcount"], f + ".maxcount", INT32_LO, INT32_HI));
    r.Texts(n["description"], f + ".description", item.description);
    item.iconaddy = r.Text(n["icon"], f + ".icon");
    r.List(n["stat"], f + ".stat", 10, [&](int i, const YAML::Node& v, const std::string& vf) {
        item.Stat[static_cast<std::size_t>(i)] =
            static_cast<int32_t>(r.Int(v, vf, INT32_LO, INT32_HI));
    });
    item.largegraphicaddy = r.Text(n["largegraphic"], f + ".largegraphic");
}

// Name and type are always written, so every entry has them; other fields only when set.
void WriteItem(TWriter& w, const TItem& item) {
    auto& out = w.out;
    out << YAML::BeginMap << YAML::Key << "name" << YAML::Value;
    w.Text(item.name);
    w.KeyNamed("type", item.itemtype, ITEM_TYPES, 4, true);
    w.KeyInt("value", item.value);
    w.KeyInt("maxcount", item.maxcount);
    w.KeyTexts("description", item.description);
    w.KeyText("icon", item.iconaddy);
    // Trailing zero statistics are trimmed. Zeros before the last nonzero one stay, so each value
    // keeps its index.
    std::size_t used = 10;
    while (used > 0 && item.Stat[used - 1] == 0) --used;
    if (used > 0) {
        out << YAML::Key << "stat" << YAML::Value << YAML::Flow << YAML::BeginSeq;
        for (std::size_t i = 0; i < used; ++i) out << item.Stat[i];
        out << YAML::EndSeq;
    }
    w.KeyText("largegraphic", item.largegraphicaddy);
    out << YAML::EndMap;
}

// ---- tasks

void ReadTask(const TReader& r, const YAML::Node& n, const std::string& f, TTskEntry& entry) {
    r.CheckMap(n, f,
               {"name",
                "description",
                "icon",
                "qualifying_item",
                "qualifying_skills",
                "qualifying",
                "chance",
                "hitpoints",
                "cost",
                "offertype",
                "confirmation",
                "confirmation_text",
                "confirmation_yes",
                "confirmation_no",
                "confirm_repeat_on_yes",
                "confirm_repeat_on_no",
                "days",
                "results",
                "rewards",
                "acceptance",
                "acceptance_skills",
                "acceptance_chance"});
    // A fresh TTask for each record, so fields the source omits keep a new TTask's values, not
    // those of a previous record.
    entry.task = std::make_shared<TTask>();
    TTask& t = *entry.task;
    t.name = r.Text(n["name"], f + ".name");
    r.Texts(n["description"], f + ".description", t.description);
    t.icon_addy = r.Text(n["icon"], f + ".icon");
    t.qualifying_item = r.Text(n["qualifying_item"], f + ".qualifying_item");
    r.Texts(n["qualifying_skills"], f + ".qualifying_skills", t.qualifying_skills);
    r.Stats(n["qualifying"], f + ".qualifying", t.qualifying_statistics, false);
    t.chance_of_generation = static_cast<uint16_t>(r.Int(n["chance"], f + ".chance", 0, 0xFFFF));
    // hitpoints is kept as an exact int32 in the entry and copied into the task as a float. The
    // writer and TasksToJson both use the entry's value.
    entry.hitpoints =
        static_cast<int32_t>(r.Int(n["hitpoints"], f + ".hitpoints", INT32_LO, INT32_HI));
    t.hitpoints = static_cast<float>(entry.hitpoints);
    t.cost = static_cast<int32_t>(r.Int(n["cost"], f + ".cost", INT32_LO, INT32_HI));
    t.offertype = static_cast<uint8_t>(r.Int(n["offertype"], f + ".offertype", 0, 255));
    t.confirmation = static_cast<uint8_t>(r.Int(n["confirmation"], f + ".confirmation", 0, 255));
    r.Texts(n["confirmation_text"], f + ".confirmation_text", t.confirmationdescription);
    t.confirmationyesselection = r.Text(n["confirmation_yes"], f + ".confirmation_yes");
    t.confirmationnoselection = r.Text(n["confirmation_no"], f + ".confirmation_no");
    t.confirmrepeatonyes = static_cast<uint8_t>(
        r.Int(n["confirm_repeat_on_yes"], f + ".confirm_repeat_on_yes", 0, 255));
    t.confirmrepeatonno =
        static_cast<uint8_t>(r.Int(n["confirm_repeat_on_no"], f + ".confirm_repeat_on_no", 0, 255));
    t.daystocomplete = static_cast<uint16_t>(r.Int(n["days"], f + ".days", 0, 0xFFFF));
    // The copy and the turn count are derived from days rather than read, so the source has one
    // field for all three.
    t.copydaystocomplete = t.daystocomplete;
    t.turnstocomplete = TurnsForDays(t.daystocomplete);
    // A null entry leaves its position empty, as an empty map does; later entries keep their
    // indexes either way.
    r.List(n["results"], f + ".results", TTask::RESULT_TYPES,
           [&](int i, const YAML::Node& rn, const std::string& rf) {
               if (rn.IsNull()) return;
               r.CheckMap(rn, rf, {"character", "event", "text"});
               const auto ri = static_cast<std::size_t>(i);
               t.resultcharactergraphicaddy[ri] = r.Text(rn["character"], rf + ".character");
               t.resulteventpicaddy[ri] = r.Text(rn["event"], rf + ".event");
               r.Texts(rn["text"], rf + ".text", t.result[ri]);
           });
    r.List(n["rewards"], f + ".rewards", TTask::REWARD_SETS,
           [&](int s, const YAML::Node& sn, const std::string& sf) {
               if (sn.IsNull()) return;
               r.CheckMap(sn, sf, {"money", "task", "skills", "items", "stats"});
               const auto si = static_cast<std::size_t>(s);
               t.rewardmoney[si] =
                   static_cast<int32_t>(r.Int(sn["money"], sf + ".money", INT32_LO, INT32_HI));
               t.rewardtask[si] = r.Text(sn["task"], sf + ".task");
               r.List(sn["skills"], sf + ".skills", TTask::REWARD_SLOTS,
                      [&](int k, const YAML::Node& kn, const std::string& kf) {
                          if (kn.IsNull()) return;
                          r.CheckMap(kn, kf, {"name", "bonus"});
                          const auto ki = static_cast<std::size_t>(k);
                          t.rewardskills[si][ki] = r.Text(kn["name"], kf + ".name");
                          t.rewardskillbonuses[si][ki] = static_cast<int32_t>(
                              r.Int(kn["bonus"], kf + ".bonus", INT32_LO, INT32_HI));
                      });
               r.List(sn["items"], sf + ".items", TTask::REWARD_SLOTS,
                      [&](int k, const YAML::Node& kn, const std::string& kf) {
                          if (kn.IsNull()) return;
                          r.CheckMap(kn, kf, {"name", "amount"});
                          const auto ki = static_cast<std::size_t>(k);
                          t.rewarditems[si][ki] = r.Text(kn["name"], kf + ".name");
                          t.rewarditemamounts[si][ki] = static_cast<int32_t>(
                              r.Int(kn["amount"], kf + ".amount", INT32_LO, INT32_HI));
                      });
               r.Stats(sn["stats"], sf + ".stats", t.rewardstatbonuses[si], false);
           });
    r.Stats(n["acceptance"], f + ".acceptance", t.acceptance_statistics, false);
    r.Texts(n["acceptance_skills"], f + ".acceptance_skills", t.acceptance_skills);
    // Counts the non-empty acceptance skills wherever they stand, e.g. ["a", "", "b"] gives 2.
    t.total_acceptskills = 0;
    for (const auto& skill : t.acceptance_skills) {
        if (!skill.empty()) ++t.total_acceptskills;
    }
    t.acceptance_chance = static_cast<int32_t>(
        r.Int(n["acceptance_chance"], f + ".acceptance_chance", INT32_LO, INT32_HI));
}

// A missing task is written as a blank TTask, so a null record still yields an entry. hitpoints
// comes from the entry, not from the task.
void WriteTask(TWriter& w, const TTskEntry& entry) {
    const TTask blank;
    const TTask& t = entry.task ? *entry.task : blank;
    auto& out = w.out;
    out << YAML::BeginMap << YAML::Key << "name" << YAML::Value;
    w.Text(t.name);
    w.KeyTexts("description", t.description);
    w.KeyText("icon", t.icon_addy);
    w.KeyText("qualifying_item", t.qualifying_item);
    w.KeyTexts("qualifying_skills", t.qualifying_skills);
    w.KeyStats("qualifying", t.qualifying_statistics, false);
    w.KeyInt("chance", t.chance_of_generation);
    w.KeyInt("hitpoints", entry.hitpoints);
    w.KeyInt("cost", t.cost);
    w.KeyInt("offertype", t.offertype);
    w.KeyInt("confirmation", t.confirmation);
    w.KeyTexts("confirmation_text", t.confirmationdescription);
    w.KeyText("confirmation_yes", t.confirmationyesselection);
    w.KeyText("confirmation_no", t.confirmationnoselection);
    w.KeyInt("confirm_repeat_on_yes", t.confirmrepeatonyes);
    w.KeyInt("confirm_repeat_on_no", t.confirmrepeatonno);
    w.KeyInt("days", t.daystocomplete);
    std::size_t results = TTask::RESULT_TYPES;
    // Trailing results with no character, event picture or text are trimmed. Empty ones before a
    // used one are written as empty maps so positions hold.
    while (results > 0 && t.resultcharactergraphicaddy[results - 1].empty() &&
           t.resulteventpicaddy[results - 1].empty() && TWriter::Used(t.result[results - 1]) == 0)
        --results;
    if (results > 0) {
        out << YAML::Key << "results" << YAML::Value << YAML::BeginSeq;
        for (std::size_t r = 0; r < results; ++r) {
            out << YAML::BeginMap;
            w.KeyText("character", t.resultcharactergraphicaddy[r]);
            w.KeyText("event", t.resulteventpicaddy[r]);
            w.KeyTexts("text", t.result[r]);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }
    // A reward set counts as used when any of its money, task, skill or item fields is set. Unused
    // sets after the last used one are left out.
    auto setUsed = [&](std::size_t s) {
        bool any = t.rewardmoney[s] != 0 || !t.rewardtask[s].empty();
        for (std::size_t k = 0; k < TTask::REWARD_SLOTS; ++k) {
            any = any || !t.rewardskills[s][k].empty() || t.rewardskillbonuses[s][k] != 0 ||
                  !t.rewarditems[s][k].empty() || t.rewarditemamounts[s][k] != 0 ||
                  t.rewardstatbonuses[s][k] != 0;
        }
        return any;
    };
    std::size_t sets = TTask::REWARD_SETS;
    while (sets > 0 && !setUsed(sets - 1)) --sets;
    if (sets > 0) {
        out << YAML::Key << "rewards" << YAML::Value << YAML::BeginSeq;
        for (std::size_t s = 0; s < sets; ++s) {
            out << YAML::BeginMap;
            w.KeyInt("money", t.rewardmoney[s]);
            w.KeyText("task", t.rewardtask[s]);
            // Slots keep their positions: an unused slot before a used one
            // is written as an empty entry.
            auto slots = [&](const char* key, const auto& names, const auto& values,
                             const char* valueKey) {
                // Trims only trailing slots whose name is empty and whose value is zero.
                std::size_t used = TTask::REWARD_SLOTS;
                while (used > 0 && names[used - 1].empty() && values[used - 1] == 0) --used;
                if (used == 0) return;
                out << YAML::Key << key << YAML::Value << YAML::BeginSeq;
                for (std::size_t k = 0; k < used; ++k) {
                    out << YAML::Flow << YAML::BeginMap;
                    w.KeyText("name", names[k]);
                    w.KeyInt(valueKey, values[k]);
                    out << YAML::EndMap;
                }
                out << YAML::EndSeq;
            };
            slots("skills", t.rewardskills[s], t.rewardskillbonuses[s], "bonus");
            slots("items", t.rewarditems[s], t.rewarditemamounts[s], "amount");
            w.KeyStats("stats", t.rewardstatbonuses[s], false);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }
    w.KeyStats("acceptance", t.acceptance_statistics, false);
    w.KeyTexts("acceptance_skills", t.acceptance_skills);
    w.KeyInt("acceptance_chance", t.acceptance_chance);
    out << YAML::EndMap;
}

// ---- dialog pages

void ReadPage(const TReader& r, const YAML::Node& n, const std::string& f, TNamedPage& named) {
    r.CheckMap(n, f,
               {"name", "type", "speaker", "support", "lines", "options", "conditions", "requires",
                "sale", "rewards", "trailing_bytes", "incomplete"});
    named.name = r.Text(n["name"], f + ".name");
    // A page without a name is refused. The error points at the name's line or, when the key is
    // absent, at the page's own line.
    if (named.name.empty())
        r.Fail(r.MarkOf(n["name"], n.Mark()), f + ".name", "a page needs a name");
    // Read before the incomplete check, because an incomplete page consists of nothing else.
    named.doc.trailing = r.Hex(n["trailing_bytes"], f + ".trailing_bytes");
    // With incomplete set to 1, every other field is refused and doc.page stays unset. WritePage
    // checks for that unset page to write the entry back in the same short form.
    if (r.Int(n["incomplete"], f + ".incomplete", 0, 1) == 1) {
        // A file too short for a whole page: its bytes are all it has.
        for (const char* key : {"type", "speaker", "support", "lines", "options", "conditions",
                                "requires", "sale", "rewards"}) {
            if (n[key].IsDefined())
                r.Fail(n[key].Mark(), f + "." + key, "an incomplete page has only its bytes");
        }
        return;
    }
    // From here on the page exists, so even a complete page with no other fields differs from an
    // incomplete one.
    named.doc.page = TDIF_File::CreateNewFile();
    TDIF_File& p = *named.doc.page;
    p.pagetype = static_cast<uint16_t>(r.Named(n["type"], f + ".type", PAGE_TYPES, 3, 0xFFFF, 0));
    p.Speaker_addy = r.Text(n["speaker"], f + ".speaker");
    p.supportgraphic_addy = r.Text(n["support"], f + ".support");
    r.Texts(n["lines"], f + ".lines", p.Speakers_Lines);
    r.List(n["options"], f + ".options", 4,
           [&](int i, const YAML::Node& on, const std::string& of) {
               if (on.IsNull()) return;
               r.CheckMap(on, of, {"text", "text2", "target"});
               // Selection(i) gives option i's three texts, stored as text, text2 and target in
               // that order.
               auto& option = p.Selection(i);
               option[0] = r.Text(on["text"], of + ".text");
               option[1] = r.Text(on["text2"], of + ".text2");
               option[2] = r.Text(on["target"], of + ".target");
           });
    r.List(n["conditions"], f + ".conditions", TDIF_File::BLOCKS,
           [&](int b, const YAML::Node& bn, const std::string& bf) {
               if (bn.IsNull()) return;
               r.CheckMap(bn, bf, {"money", "skills", "items", "stats", "then", "else"});
               const auto bi = static_cast<std::size_t>(b);
               p.ifmoney[bi] =
                   static_cast<int32_t>(r.Int(bn["money"], bf + ".money", INT32_LO, INT32_HI));
               r.List(bn["skills"], bf + ".skills", TDIF_File::BLOCK_SLOTS,
                      [&](int k, const YAML::Node& kn, const std::string& kf) {
                          if (kn.IsNull()) return;
                          r.CheckMap(kn, kf, {"name", "amount"});
                          const auto ki = static_cast<std::size_t>(k);
                          p.ifskill[bi][ki] = r.Text(kn["name"], kf + ".name");
                          // Skill and item amounts are uint16. "at least" and "exactly" fit, but
                          // "at most N" stores a negative number and fails the 0..65535 range.
                          p.ifskillamount[bi][ki] = static_cast<uint16_t>(
                              r.Condition(kn["amount"], kf + ".amount", 0, 0xFFFF));
                      });
               r.List(bn["items"], bf + ".items", TDIF_File::BLOCK_SLOTS,
                      [&](int k, const YAML::Node& kn, const std::string& kf) {
                          if (kn.IsNull()) return;
                          r.CheckMap(kn, kf, {"name", "count", "type"});
                          const auto ki = static_cast<std::size_t>(k);
                          p.ifitem[bi][ki] = r.Text(kn["name"], kf + ".name");
                          p.ifitemamount[bi][ki] = static_cast<uint16_t>(
                              r.Condition(kn["count"], kf + ".count", 0, 0xFFFF));
                          p.ifitemtype[bi][ki] = static_cast<uint16_t>(
                              r.Named(kn["type"], kf + ".type", ITEM_TYPES, 4, 0xFFFF, 0));
                      });
               r.Stats(bn["stats"], bf + ".stats", p.ifstat[bi], true);
               p.iflink[bi] = r.Text(bn["then"], bf + ".then");
               p.elselink[bi] = r.Text(bn["else"], bf + ".else");
           });
    const YAML::Node q = n["requires"];
    const std::string qf = f + ".requires";
    // Defaults when requires is absent or omits them: time 2 ("any") and weekday 7 ("any").
    p.reqTOD = 2;
    p.reqDOW = 7;
    if (q.IsDefined() && !q.IsNull()) {
        r.CheckMap(q, qf,
                   {"money", "time", "weekday", "weekday_instance", "month", "year", "items",
                    "skills", "stats"});
        p.requirementmoney =
            static_cast<int32_t>(r.Int(q["money"], qf + ".money", INT32_LO, INT32_HI));
        p.reqTOD = static_cast<uint16_t>(r.Named(q["time"], qf + ".time", TIMES, 3, 0xFFFF, 2));
        const YAML::Node wd = q["weekday"];
        // "not <day>" stores that day's index with reqDOWI 1, e.g. "not monday" gives reqDOW 1 and
        // reqDOWI 1. "not any" or an unknown day fails.
        if (wd.IsDefined() && wd.IsScalar() && wd.Scalar().rfind("not ", 0) == 0) {
            const std::string day = wd.Scalar().substr(4);
            p.reqDOW = 7;
            for (uint16_t d = 0; d < 7; ++d) {
                if (day == WEEKDAYS[d]) p.reqDOW = d;
            }
            if (p.reqDOW == 7)
                r.Fail(wd.Mark(), qf + ".weekday", "expected 'not' and a day's name");
            p.reqDOWI = 1;
        } else {
            p.reqDOW = static_cast<uint16_t>(r.Named(wd, qf + ".weekday", WEEKDAYS, 8, 0xFFFF, 7));
        }
        // The instance falls back to the value just set, so "not monday" without weekday_instance
        // keeps 1. An explicit weekday_instance overrides it.
        p.reqDOWI = static_cast<uint16_t>(
            r.Int(q["weekday_instance"], qf + ".weekday_instance", 0, 0xFFFF, p.reqDOWI));
        p.reqMOY = static_cast<uint16_t>(r.Int(q["month"], qf + ".month", 0, 0xFFFF));
        p.reqYOGI = static_cast<uint16_t>(r.Int(q["year"], qf + ".year", 0, 0xFFFF));
        r.List(q["items"], qf + ".items", TDIF_File::SLOTS,
               [&](int k, const YAML::Node& kn, const std::string& kf) {
                   if (kn.IsNull()) return;
                   r.CheckMap(kn, kf, {"name", "count", "type"});
                   const auto ki = static_cast<std::size_t>(k);
                   p.requirementitem[ki] = r.Text(kn["name"], kf + ".name");
                   p.requirementitembonus[ki] = static_cast<int32_t>(
                       r.Condition(kn["count"], kf + ".count", INT32_LO, INT32_HI));
                   p.requirementitemtype[ki] = static_cast<uint16_t>(
                       r.Named(kn["type"], kf + ".type", ITEM_TYPES, 4, 0xFFFF, 0));
               });
        r.List(q["skills"], qf + ".skills", TDIF_File::SLOTS,
               [&](int k, const YAML::Node& kn, const std::string& kf) {
                   if (kn.IsNull()) return;
                   r.CheckMap(kn, kf, {"name", "amount"});
                   const auto ki = static_cast<std::size_t>(k);
                   p.requirementskill[ki] = r.Text(kn["name"], kf + ".name");
                   p.requirementskillbonus[ki] = static_cast<int32_t>(
                       r.Int(kn["amount"], kf + ".amount", INT32_LO, INT32_HI));
               });
        r.Stats(q["stats"], qf + ".stats", p.requirementstats, true);
    }
    r.List(n["sale"], f + ".sale", TDIF_File::SALE_SLOTS,
           [&](int k, const YAML::Node& kn, const std::string& kf) {
               if (kn.IsNull()) return;
               r.CheckMap(kn, kf, {"item", "type", "price"});
               const auto ki = static_cast<std::size_t>(k);
               p.saleitem[ki] = r.Text(kn["item"], kf + ".item");
               p.saleitemtype[ki] = static_cast<uint16_t>(
                   r.Named(kn["type"], kf + ".type", ITEM_TYPES, 4, 0xFFFF, 0));
               p.saleitemvalue[ki] =
                   static_cast<int32_t>(r.Int(kn["price"], kf + ".price", INT32_LO, INT32_HI));
           });
    // Page rewards are a single set, unlike a task's list of sets, and are read only when the key
    // is present.
    const YAML::Node w = n["rewards"];
    const std::string wf = f + ".rewards";
    if (w.IsDefined() && !w.IsNull()) {
        r.CheckMap(w, wf, {"money", "items", "skills", "stats"});
        p.rewardmoney = static_cast<int32_t>(r.Int(w["money"], wf + ".money", INT32_LO, INT32_HI));
        r.List(w["items"], wf + ".items", TDIF_File::SLOTS,
               [&](int k, const YAML::Node& kn, const std::string& kf) {
                   if (kn.IsNull()) return;
                   r.CheckMap(kn, kf, {"name", "amount", "type"});
                   const auto ki = static_cast<std::size_t>(k);
                   p.rewarditem[ki] = r.Text(kn["name"], kf + ".name");
                   p.rewarditembonus[ki] = static_cast<int32_t>(
                       r.Int(kn["amount"], kf + ".amount", INT32_LO, INT32_HI));
                   p.rewarditemType[ki] = static_cast<uint16_t>(
                       r.Named(kn["type"], kf + ".type", ITEM_TYPES, 4, 0xFFFF, 0));
               });
        r.List(w["skills"], wf + ".skills", TDIF_File::SLOTS,
               [&](int k, const YAML::Node& kn, const std::string& kf) {
                   if (kn.IsNull()) return;
                   r.CheckMap(kn, kf, {"name", "bonus"});
                   const auto ki = static_cast<std::size_t>(k);
                   p.rewardskill[ki] = r.Text(kn["name"], kf + ".name");
                   p.rewardskillbonus[ki] =
                       static_cast<int32_t>(r.Int(kn["bonus"], kf + ".bonus", INT32_LO, INT32_HI));
               });
        r.Stats(w["stats"], wf + ".stats", p.rewardstats, false);
    }
}

void WritePage(TWriter& w, const TNamedPage& named) {
    auto& out = w.out;
    out << YAML::BeginMap << YAML::Key << "name" << YAML::Value;
    w.Text(named.name);
    // A page without a record is written as incomplete with only its trailing bytes, the form
    // ReadPage accepts back.
    if (!named.doc.page) {
        out << YAML::Key << "incomplete" << YAML::Value << 1;
        w.KeyHex("trailing_bytes", named.doc.trailing);
        out << YAML::EndMap;
        return;
    }
    const TDIF_File& p = *named.doc.page;
    w.KeyNamed("type", p.pagetype, PAGE_TYPES, 3, true);
    w.KeyText("speaker", p.Speaker_addy);
    w.KeyText("support", p.supportgraphic_addy);
    w.KeyTexts("lines", p.Speakers_Lines);
    // Options are trimmed from the end while all three of their texts are empty.
    int options = 4;
    while (options > 0 && TWriter::Used(p.Selection(options - 1)) == 0) --options;
    if (options > 0) {
        out << YAML::Key << "options" << YAML::Value << YAML::BeginSeq;
        for (int i = 0; i < options; ++i) {
            const auto& option = p.Selection(i);
            out << YAML::BeginMap;
            w.KeyText("text", option[0]);
            w.KeyText("text2", option[1]);
            w.KeyText("target", option[2]);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }
    // A condition block counts as used when any of its money, link, skill, item or statistic
    // fields is set. Blocks after the last used one are left out.
    auto blockUsed = [&](std::size_t b) {
        bool any = p.ifmoney[b] != 0 || !p.iflink[b].empty() || !p.elselink[b].empty();
        for (std::size_t k = 0; k < TDIF_File::BLOCK_SLOTS; ++k) {
            any = any || !p.ifskill[b][k].empty() || p.ifskillamount[b][k] != 0 ||
                  !p.ifitem[b][k].empty() || p.ifitemamount[b][k] != 0 || p.ifitemtype[b][k] != 0;
        }
        for (int32_t v : p.ifstat[b]) any = any || v != 0;
        return any;
    };
    std::size_t blocks = TDIF_File::BLOCKS;
    while (blocks > 0 && !blockUsed(blocks - 1)) --blocks;
    if (blocks > 0) {
        out << YAML::Key << "conditions" << YAML::Value << YAML::BeginSeq;
        for (std::size_t b = 0; b < blocks; ++b) {
            out << YAML::BeginMap;
            w.KeyInt("money", p.ifmoney[b]);
            std::size_t used = TDIF_File::BLOCK_SLOTS;
            while (used > 0 && p.ifskill[b][used - 1].empty() && p.ifskillamount[b][used - 1] == 0)
                --used;
            if (used > 0) {
                out << YAML::Key << "skills" << YAML::Value << YAML::BeginSeq;
                for (std::size_t k = 0; k < used; ++k) {
                    out << YAML::Flow << YAML::BeginMap;
                    w.KeyText("name", p.ifskill[b][k]);
                    // The amount goes through Condition, so a stored 1003 reads "exactly 3"; a
                    // zero amount writes no key.
                    if (p.ifskillamount[b][k] != 0) {
                        out << YAML::Key << "amount" << YAML::Value;
                        w.Condition(p.ifskillamount[b][k]);
                    }
                    out << YAML::EndMap;
                }
                out << YAML::EndSeq;
            }
            used = TDIF_File::BLOCK_SLOTS;
            while (used > 0 && p.ifitem[b][used - 1].empty() && p.ifitemamount[b][used - 1] == 0 &&
                   p.ifitemtype[b][used - 1] == 0)
                --used;
            if (used > 0) {
                out << YAML::Key << "items" << YAML::Value << YAML::BeginSeq;
                for (std::size_t k = 0; k < used; ++k) {
                    out << YAML::Flow << YAML::BeginMap;
                    w.KeyText("name", p.ifitem[b][k]);
                    if (p.ifitemamount[b][k] != 0) {
                        out << YAML::Key << "count" << YAML::Value;
                        w.Condition(p.ifitemamount[b][k]);
                    }
                    w.KeyNamed("type", p.ifitemtype[b][k], ITEM_TYPES, 4, false);
                    out << YAML::EndMap;
                }
                out << YAML::EndSeq;
            }
            w.KeyStats("stats", p.ifstat[b], true);
            w.KeyText("then", p.iflink[b]);
            w.KeyText("else", p.elselink[b]);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }
    // Requirements always say when, so the page reads plainly.
    out << YAML::Key << "requires" << YAML::Value << YAML::BeginMap;
    w.KeyInt("money", p.requirementmoney);
    w.KeyNamed("time", p.reqTOD, TIMES, 3, true);
    out << YAML::Key << "weekday" << YAML::Value;
    // Weekday 0 to 6 with instance 1 is written as "not <day>", which the reader turns back into
    // the same pair. Otherwise weekday 7 or lower writes the day's name, and larger values write a
    // number.
    if (p.reqDOWI == 1 && p.reqDOW <= 6) {
        out << (std::string("not ") + WEEKDAYS[p.reqDOW]);
    } else if (p.reqDOW <= 7) {
        out << WEEKDAYS[p.reqDOW];
    } else {
        out << p.reqDOW;
    }
    // weekday_instance is left out when it is 0 or already implied by the "not" form; any other
    // value is written.
    if (!(p.reqDOWI == 0 || (p.reqDOWI == 1 && p.reqDOW <= 6)))
        out << YAML::Key << "weekday_instance" << YAML::Value << p.reqDOWI;
    w.KeyInt("month", p.reqMOY);
    w.KeyInt("year", p.reqYOGI);
    std::size_t used = TDIF_File::SLOTS;
    while (used > 0 && p.requirementitem[used - 1].empty() &&
           p.requirementitembonus[used - 1] == 0 && p.requirementitemtype[used - 1] == 0)
        --used;
    if (used > 0) {
        out << YAML::Key << "items" << YAML::Value << YAML::BeginSeq;
        for (std::size_t k = 0; k < used; ++k) {
            out << YAML::Flow << YAML::BeginMap;
            w.KeyText("name", p.requirementitem[k]);
            if (p.requirementitembonus[k] != 0) {
                out << YAML::Key << "count" << YAML::Value;
                w.Condition(p.requirementitembonus[k]);
            }
            w.KeyNamed("type", p.requirementitemtype[k], ITEM_TYPES, 4, false);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }
    used = TDIF_File::SLOTS;
    while (used > 0 && p.requirementskill[used - 1].empty() &&
           p.requirementskillbonus[used - 1] == 0)
        --used;
    if (used > 0) {
        out << YAML::Key << "skills" << YAML::Value << YAML::BeginSeq;
        for (std::size_t k = 0; k < used; ++k) {
            out << YAML::Flow << YAML::BeginMap;
            w.KeyText("name", p.requirementskill[k]);
            w.KeyInt("amount", p.requirementskillbonus[k]);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }
    w.KeyStats("stats", p.requirementstats, true);
    out << YAML::EndMap;
    // Sale slots are trimmed from the end while item, type and price are all empty or zero.
    used = TDIF_File::SALE_SLOTS;
    while (used > 0 && p.saleitem[used - 1].empty() && p.saleitemtype[used - 1] == 0 &&
           p.saleitemvalue[used - 1] == 0)
        --used;
    if (used > 0) {
        out << YAML::Key << "sale" << YAML::Value << YAML::BeginSeq;
        for (std::size_t k = 0; k < used; ++k) {
            out << YAML::Flow << YAML::BeginMap;
            w.KeyText("item", p.saleitem[k]);
            w.KeyNamed("type", p.saleitemtype[k], ITEM_TYPES, 4, false);
            w.KeyInt("price", p.saleitemvalue[k]);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }
    // The rewards key is written only when money or some reward slot is set.
    bool rewards = p.rewardmoney != 0;
    for (std::size_t k = 0; k < TDIF_File::SLOTS; ++k) {
        rewards = rewards || !p.rewarditem[k].empty() || p.rewarditemType[k] != 0 ||
                  p.rewarditembonus[k] != 0 || !p.rewardskill[k].empty() ||
                  p.rewardskillbonus[k] != 0 || p.rewardstats[k] != 0;
    }
    if (rewards) {
        out << YAML::Key << "rewards" << YAML::Value << YAML::BeginMap;
        w.KeyInt("money", p.rewardmoney);
        used = TDIF_File::SLOTS;
        while (used > 0 && p.rewarditem[used - 1].empty() && p.rewarditemType[used - 1] == 0 &&
               p.rewarditembonus[used - 1] == 0)
            --used;
        if (used > 0) {
            out << YAML::Key << "items" << YAML::Value << YAML::BeginSeq;
            for (std::size_t k = 0; k < used; ++k) {
                out << YAML::Flow << YAML::BeginMap;
                w.KeyText("name", p.rewarditem[k]);
                w.KeyInt("amount", p.rewarditembonus[k]);
                w.KeyNamed("type", p.rewarditemType[k], ITEM_TYPES, 4, false);
                out << YAML::EndMap;
            }
            out << YAML::EndSeq;
        }
        used = TDIF_File::SLOTS;
        while (used > 0 && p.rewardskill[used - 1].empty() && p.rewardskillbonus[used - 1] == 0)
            --used;
        if (used > 0) {
            out << YAML::Key << "skills" << YAML::Value << YAML::BeginSeq;
            for (std::size_t k = 0; k < used; ++k) {
                out << YAML::Flow << YAML::BeginMap;
                w.KeyText("name", p.rewardskill[k]);
                w.KeyInt("bonus", p.rewardskillbonus[k]);
                out << YAML::EndMap;
            }
            out << YAML::EndSeq;
        }
        w.KeyStats("stats", p.rewardstats, false);
        out << YAML::EndMap;
    }
    // Complete pages end with their trailing bytes as well.
    w.KeyHex("trailing_bytes", named.doc.trailing);
    out << YAML::EndMap;
}

// ---- JSON

using nlohmann::json;

// Numbers go into JSON as they are; the string overload below converts Latin-1 to UTF-8.
template <typename T> json J(const T& v) requires std::is_arithmetic_v<T> {
    return v;
}
json J(const std::string& s) {
    return TContentYaml::Latin1ToUtf8(s);
}
// Each element goes through the matching J, so nested std::arrays become lists of lists.
template <typename T, std::size_t N> json J(const std::array<T, N>& a) {
    json list = json::array();
    for (const auto& v : a) list.push_back(J(v));
    return list;
}

// Uses the same digits and order as TWriter::KeyHex, for the JSON's trailing_bytes.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

// Unlike the YAML writer, this dumps every field, defaults included, under the record's own member
// names.
json ItemJson(const TItem& i) {
    return json{{"name", J(i.name)},         {"description", J(i.description)},
                {"iconaddy", J(i.iconaddy)}, {"itemtype", i.itemtype},
                {"value", i.value},          {"saleschance", i.saleschance},
                {"count", i.count},          {"maxcount", i.maxcount},
                {"Stat", J(i.Stat)},         {"largegraphicaddy", J(i.largegraphicaddy)}};
}

json TaskJson(const TTask& t) {
    json j;
    j["name"] = J(t.name);
    j["description"] = J(t.description);
    j["icon_addy"] = J(t.icon_addy);
    j["rating"] = J(t.rating);
    j["jobclass"] = t.jobclass;
    j["qualifying_item"] = J(t.qualifying_item);
    j["qualifying_skills"] = J(t.qualifying_skills);
    j["qualifying_statistics"] = J(t.qualifying_statistics);
    j["chance_of_generation"] = t.chance_of_generation;
    j["hitpoints"] = t.hitpoints;
    j["cost"] = t.cost;
    j["costcovered"] = t.costcovered;
    j["offertype"] = t.offertype;
    j["confirmation"] = t.confirmation;
    j["confirmationdescription"] = J(t.confirmationdescription);
    j["confirmationyesselection"] = J(t.confirmationyesselection);
    j["confirmationnoselection"] = J(t.confirmationnoselection);
    j["confirmrepeatonyes"] = t.confirmrepeatonyes;
    j["confirmrepeatonno"] = t.confirmrepeatonno;
    j["daystocomplete"] = t.daystocomplete;
    j["copydaystocomplete"] = t.copydaystocomplete;
    j["turnstocomplete"] = t.turnstocomplete;
    j["result"] = J(t.result);
    j["resultcharactergraphicaddy"] = J(t.resultcharactergraphicaddy);
    j["resulteventpicaddy"] = J(t.resulteventpicaddy);
    j["rewardmoney"] = J(t.rewardmoney);
    j["rewardtask"] = J(t.rewardtask);
    j["rewardskills"] = J(t.rewardskills);
    j["rewardskillbonuses"] = J(t.rewardskillbonuses);
    j["rewarditems"] = J(t.rewarditems);
    j["rewarditemamounts"] = J(t.rewarditemamounts);
    j["rewardstatbonuses"] = J(t.rewardstatbonuses);
    j["acceptance_statistics"] = J(t.acceptance_statistics);
    j["total_acceptskills"] = t.total_acceptskills;
    j["acceptance_skills"] = J(t.acceptance_skills);
    j["acceptance_chance"] = t.acceptance_chance;
    return j;
}

// Dumps every page member, including dif_addy and crossfadeaddy, which the YAML source does not
// carry.
json PageJson(const TDIF_File& p) {
    json j;
    j["pagetype"] = p.pagetype;
    j["ifmoney"] = J(p.ifmoney);
    j["ifskill"] = J(p.ifskill);
    j["ifskillamount"] = J(p.ifskillamount);
    j["ifitem"] = J(p.ifitem);
    j["ifitemamount"] = J(p.ifitemamount);
    j["ifitemtype"] = J(p.ifitemtype);
    j["ifstat"] = J(p.ifstat);
    j["iflink"] = J(p.iflink);
    j["elselink"] = J(p.elselink);
    j["requirementmoney"] = p.requirementmoney;
    j["requirementitem"] = J(p.requirementitem);
    j["requirementitemtype"] = J(p.requirementitemtype);
    j["requirementitembonus"] = J(p.requirementitembonus);
    j["requirementskill"] = J(p.requirementskill);
    j["requirementskillbonus"] = J(p.requirementskillbonus);
    j["requirementstats"] = J(p.requirementstats);
    j["reqTOD"] = p.reqTOD;
    j["reqDOW"] = p.reqDOW;
    j["reqDOWI"] = p.reqDOWI;
    j["reqMOY"] = p.reqMOY;
    j["reqYOGI"] = p.reqYOGI;
    j["saleitem"] = J(p.saleitem);
    j["saleitemtype"] = J(p.saleitemtype);
    j["saleitemvalue"] = J(p.saleitemvalue);
    j["rewarditem"] = J(p.rewarditem);
    j["rewarditemType"] = J(p.rewarditemType);
    j["rewarditembonus"] = J(p.rewarditembonus);
    j["rewardskill"] = J(p.rewardskill);
    j["rewardskillbonus"] = J(p.rewardskillbonus);
    j["rewardmoney"] = p.rewardmoney;
    j["rewardstats"] = J(p.rewardstats);
    j["Speakers_Lines"] = J(p.Speakers_Lines);
    j["Selection1"] = J(p.Selection1);
    j["Selection2"] = J(p.Selection2);
    j["Selection3"] = J(p.Selection3);
    j["Selection4"] = J(p.Selection4);
    j["Speaker_addy"] = J(p.Speaker_addy);
    j["supportgraphic_addy"] = J(p.supportgraphic_addy);
    j["dif_addy"] = J(p.dif_addy);
    j["crossfadeaddy"] = J(p.crossfadeaddy);
    return j;
}

} // namespace

// Bytes below 0x80 pass through unchanged; the rest become two bytes. For example, 0xE9 becomes
// 0xC3 (0xC0 | 0xE9 >> 6) followed by 0xA9 (0x80 | 0x29).
std::string TContentYaml::Latin1ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// latin1 is cleared first and may hold part of the text when false is returned.
bool TContentYaml::Utf8ToLatin1(const std::string& text, std::string& latin1) {
    latin1.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            latin1.push_back(static_cast<char>(c));
            continue;
        }
        // Only two-byte sequences of U+0080 to U+00FF are Latin-1.
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= text.size()) return false;
        const unsigned char d = static_cast<unsigned char>(text[i + 1]);
        if ((d & 0xC0) != 0x80) return false;
        // The lead byte's low two bits become the top two bits: 0xC3 0xA9 gives (3 << 6) | 0x29 =
        // 0xE9.
        latin1.push_back(static_cast<char>(((c & 0x03) << 6) | (d & 0x3F)));
        ++i;
    }
    return true;
}

namespace {

// A null root gives an empty TItmDocument. Otherwise records are read in order, at most
// ITM_MAX_RECORDS of them, followed by the count and the trailing bytes.
TItmDocument ItemsFromRoot(const TReader& r, const YAML::Node& root) {
    TItmDocument result;
    if (root.IsNull()) return result;
    r.CheckMap(root, "items file", {"items", "count", "trailing_bytes"});
    r.List(root["items"], "items", ITM_MAX_RECORDS,
           [&](int, const YAML::Node& n, const std::string& f) {
               auto item = std::make_shared<TItem>();
               ReadItem(r, n, f, *item);
               result.records.push_back(item);
           });
    r.Count(root["count"], "count", result.records.size(), result.hasCount, result.count);
    result.trailing = r.Hex(root["trailing_bytes"], "trailing_bytes");
    return result;
}

TTskDocument TasksFromRoot(const TReader& r, const YAML::Node& root) {
    TTskDocument result;
    if (root.IsNull()) return result;
    r.CheckMap(root, "task file", {"tasks", "count", "trailing_bytes"});
    r.List(root["tasks"], "tasks", TSK_MAX_RECORDS,
           [&](int, const YAML::Node& n, const std::string& f) {
               TTskEntry entry;
               ReadTask(r, n, f, entry);
               result.records.push_back(entry);
           });
    r.Count(root["count"], "count", result.records.size(), result.hasCount, result.count);
    result.trailing = r.Hex(root["trailing_bytes"], "trailing_bytes");
    return result;
}

std::vector<TNamedPage> PagesFromRoot(const TReader& r, const YAML::Node& root) {
    std::vector<TNamedPage> result;
    if (root.IsNull()) return result;
    r.CheckMap(root, "dialog file", {"pages"});
    // Pages are read in order, at most 100000 of them; a dialog file has no count or trailing
    // bytes of its own.
    r.List(root["pages"], "pages", 100000, [&](int, const YAML::Node& n, const std::string& f) {
        TNamedPage page;
        ReadPage(r, n, f, page);
        result.push_back(std::move(page));
    });
    return result;
}

} // namespace

int TContentYaml::ItemsFromYaml(const std::string& text, const std::string& file, TItmDocument& doc,
                                std::string& error) {
    // doc is assigned only after the whole text reads without error, so a failed read leaves doc
    // as it was.
    return Guard(error, [&] { doc = ItemsFromRoot(TReader(file), Parse(text, file)); });
}

int TContentYaml::TasksFromYaml(const std::string& text, const std::string& file, TTskDocument& doc,
                                std::string& error) {
    return Guard(error, [&] { doc = TasksFromRoot(TReader(file), Parse(text, file)); });
}

int TContentYaml::PagesFromYaml(const std::string& text, const std::string& file,
                                std::vector<TNamedPage>& pages, std::string& error) {
    return Guard(error, [&] { pages = PagesFromRoot(TReader(file), Parse(text, file)); });
}

// The kind comes from the top-level key: exactly one of items, tasks or pages must be present. A
// file with two, with none, or that is not a map fails, and the chosen reader then checks the
// remaining keys.
int TContentYaml::SourceFromYaml(const std::string& text, const std::string& file,
                                 TContentSource& source, std::string& error) {
    return Guard(error, [&] {
        const TReader r(file);
        const YAML::Node root = Parse(text, file);
        const bool items = root.IsMap() && root["items"].IsDefined();
        const bool tasks = root.IsMap() && root["tasks"].IsDefined();
        const bool pages = root.IsMap() && root["pages"].IsDefined();
        // Adding the three bools counts the keys present.
        if (items + tasks + pages != 1)
            throw TYamlFail{file + ": not an items, tasks or pages document"};
        TContentSource result;
        if (items) {
            result.kind = TContentSource::Kind::Items;
            result.items = ItemsFromRoot(r, root);
        } else if (tasks) {
            result.kind = TContentSource::Kind::Tasks;
            result.tasks = TasksFromRoot(r, root);
        } else {
            result.kind = TContentSource::Kind::Pages;
            result.pages = PagesFromRoot(r, root);
        }
        // source is replaced only when the whole document has been read.
        source = std::move(result);
    });
}

// count, when written, comes before the records, and trailing_bytes after them.
std::string TContentYaml::ItemsToYaml(const TItmDocument& doc) {
    TWriter w;
    w.out << YAML::BeginMap;
    w.KeyCount(doc.hasCount, doc.count, doc.records.size());
    w.out << YAML::Key << "items" << YAML::Value << YAML::BeginSeq;
    // A null record is written as a default TItem.
    for (const auto& item : doc.records) WriteItem(w, item ? *item : TItem());
    w.out << YAML::EndSeq;
    w.KeyHex("trailing_bytes", doc.trailing);
    w.out << YAML::EndMap;
    return w.Result();
}

std::string TContentYaml::TasksToYaml(const TTskDocument& doc) {
    TWriter w;
    w.out << YAML::BeginMap;
    w.KeyCount(doc.hasCount, doc.count, doc.records.size());
    w.out << YAML::Key << "tasks" << YAML::Value << YAML::BeginSeq;
    for (const auto& entry : doc.records) WriteTask(w, entry);
    w.out << YAML::EndSeq;
    w.KeyHex("trailing_bytes", doc.trailing);
    w.out << YAML::EndMap;
    return w.Result();
}

std::string TContentYaml::PagesToYaml(const std::vector<TNamedPage>& pages) {
    TWriter w;
    w.out << YAML::BeginMap << YAML::Key << "pages" << YAML::Value << YAML::BeginSeq;
    for (const auto& page : pages) WritePage(w, page);
    w.out << YAML::EndSeq << YAML::EndMap;
    return w.Result();
}

// total_items is doc.count as stored, not the number of records, and null records dump as a
// default TItem. The output is indented two spaces and ends with a newline.
std::string TContentYaml::ItemsToJson(const TItmDocument& doc) {
    json j;
    j["total_items"] = doc.count;
    j["items"] = json::array();
    for (const auto& item : doc.records) j["items"].push_back(ItemJson(item ? *item : TItem()));
    j["trailing_bytes"] = Hex(doc.trailing);
    return j.dump(2) + "\n";
}

std::string TContentYaml::TasksToJson(const TTskDocument& doc) {
    json j;
    j["total_tasks"] = doc.count;
    j["tasks"] = json::array();
    for (const auto& entry : doc.records) {
        json t = TaskJson(entry.task ? *entry.task : TTask());
        // The entry's exact int32 hitpoints replaces the float copy that TaskJson wrote.
        t["hitpoints"] = entry.hitpoints;
        j["tasks"].push_back(t);
    }
    j["trailing_bytes"] = Hex(doc.trailing);
    return j.dump(2) + "\n";
}

std::string TContentYaml::PageToJson(const TNamedPage& page) {
    // An incomplete page, having no record, dumps only its name and trailing bytes.
    json j = page.doc.page ? PageJson(*page.doc.page) : json::object();
    j["name"] = J(page.name);
    j["trailing_bytes"] = Hex(page.doc.trailing);
    return j.dump(2) + "\n";
}
