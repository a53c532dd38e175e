/*
 * Reads and writes the NAME=value settings text. Names are upper-cased for every comparison, while
 * values are kept as written. Load applies a file's lines onto the names already listed and then
 * saves the list back, so the file on disk takes the list's order and case. The free functions
 * read or copy a settings file without a TIniFile.
 */
#include "IniFile.h"

#include "ErrorReport.h"
#include "platform/Files.h"

#include <climits>

namespace {

// Name and value of a settings line: the text before and after the first
// "="; a line without "=" has no value.
struct SplitLine {
    std::string name;
    std::string value;
    bool hasEquals = false;
};

SplitLine Split(const std::string& line) {
    SplitLine s;
    // Only the first "=" splits: "A=b=c" gives name "A" and value "b=c"; blanks around either part
    // are kept.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        s.name = IniUpperCase(line);
        return s;
    }
    s.name = IniUpperCase(line.substr(0, eq));
    s.value = line.substr(eq + 1);
    s.hasEquals = true;
    return s;
}

} // namespace

std::string IniUpperCase(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Other bytes, non-ASCII ones included, pass unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

int IniToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // The sign comes before the base mark: "-$1F" gives -31.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    }
    // Accumulated wide and saturated, so a long run of digits cannot
    // overflow.
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // A digit too large for the base ends the number: "%102" reads binary 10 and gives 2.
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
        // Held at INT_MAX + 1 so that after negation INT_MIN is still reachable ("-2147483648");
        // the result is clamped below.
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

void TIniFile::Add(const std::string& name, const std::string& value) {
    Lines.push_back({IniUpperCase(name), value});
}

const std::string* TIniFile::Find(const std::string& upperName) const {
    // The match is exact, so the caller passes a name already upper-cased; the first line with
    // that name wins.
    for (const auto& line : Lines) {
        if (line.Name == upperName) return &line.Value;
    }
    return nullptr;
}

int TIniFile::Apply(const std::vector<std::string>& fileLines) {
    int applied = 0;
    for (const auto& text : fileLines) {
        const SplitLine s = Split(text);
        // A line without "=" carries no value: ignored, so that a truncated
        // line cannot blank a setting.
        if (!s.hasEquals) continue;
        bool known = false;
        // Every listed line of that name is updated, and a later file line with the same name
        // overwrites an earlier one; each file line that matched adds one to the count.
        for (auto& line : Lines) {
            if (line.Name != s.name) continue;
            line.Value = s.value;
            known = true;
        }
        if (known) ++applied;
    }
    return applied;
}

bool TIniFile::Load() {
    const std::string path = FileName + ".ini";
    std::vector<std::string> fileLines;
    bool usable = true;
    // A file that reads is usable only if some line set a listed name. A file that cannot be read
    // counts as usable only when it does not exist, as on a first start.
    if (platform::ReadLines(path, fileLines)) {
        usable = Apply(fileLines) > 0;
    } else {
        usable = !platform::FileExists(path);
    }
    // Saved in every case, so an unreadable file or one with no listed name is replaced by the
    // listed values.
    Save();
    return usable;
}

void TIniFile::Save() {
    std::vector<std::string> out;
    out.reserve(Lines.size());
    for (const auto& line : Lines) out.push_back(line.Name + "=" + line.Value);
    const std::string path = FileName + ".ini";
    if (platform::WriteLines(path, out)) return;
    // What stands in the way, in words the player can act on.
    const std::string temp = path + platform::kTemporarySuffix;
    std::string why = "its folder cannot be written to (no permission, or the disk is full)";
    // The folder at the file's own name is checked first, then the temporary name used while
    // writing; the permission or disk message is the fallback.
    if (platform::FolderExists(path)) {
        why = "a folder has its name";
    } else if (platform::FolderExists(temp)) {
        why = "a folder " + temp + " is in the way (remove it)";
    }
    ShowError("Failed to save file " + path + ": " + why, 1);
}

std::string IniReadValue(const std::string& file, const std::string& key) {
    std::vector<std::string> lines;
    if (!platform::ReadLines(file, lines)) return "";
    const std::string wanted = IniUpperCase(key);
    for (const auto& line : lines) {
        const SplitLine s = Split(line);
        // A line without "=" is passed over even when its whole text matches the key.
        if (s.hasEquals && s.name == wanted) return s.value;
    }
    return "";
}

int IniCopyReplacing(const std::string& source, const std::string& destination,
                     const std::string& key, const std::string& value) {
    std::vector<std::string> lines;
    if (!platform::ReadLines(source, lines)) return 0;
    const std::string wanted = IniUpperCase(key);
    for (auto& line : lines) {
        const SplitLine s = Split(line);
        // Every matching line is rewritten with the upper-cased key, so "profile name=x" becomes
        // "PROFILE NAME=" plus the new value.
        if (s.hasEquals && s.name == wanted) line = wanted + "=" + value;
    }
    // 1 only when the destination was written.
    return platform::WriteLines(destination, lines) ? 1 : 0;
}
