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
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

int IniToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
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
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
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
    for (const auto& line : Lines) {
        if (line.Name == upperName) return &line.Value;
    }
    return nullptr;
}

void TIniFile::Apply(const std::vector<std::string>& fileLines) {
    for (const auto& text : fileLines) {
        const SplitLine s = Split(text);
        // A line without "=" carries no value: ignored, so that a truncated
        // line cannot blank a setting.
        if (!s.hasEquals) continue;
        for (auto& line : Lines) {
            if (line.Name == s.name) line.Value = s.value;
        }
    }
}

void TIniFile::Load() {
    std::vector<std::string> fileLines;
    if (platform::ReadLines(FileName + ".ini", fileLines)) Apply(fileLines);
    Save();
}

void TIniFile::Save() {
    std::vector<std::string> out;
    out.reserve(Lines.size());
    for (const auto& line : Lines) out.push_back(line.Name + "=" + line.Value);
    const std::string path = FileName + ".ini";
    if (!platform::WriteLines(path, out)) ShowError("Failed to save file " + path, 1);
}

std::string IniReadValue(const std::string& file, const std::string& key) {
    std::vector<std::string> lines;
    if (!platform::ReadLines(file, lines)) return "";
    const std::string wanted = IniUpperCase(key);
    for (const auto& line : lines) {
        const SplitLine s = Split(line);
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
        if (s.hasEquals && s.name == wanted) line = wanted + "=" + value;
    }
    return platform::WriteLines(destination, lines) ? 1 : 0;
}
