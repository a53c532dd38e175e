#pragma once

#include <string>
#include <vector>

// One "NAME=value" line of the settings file.
struct TIniLine {
    std::string Name;
    std::string Value;
};

// The settings file: an ordered list of named values. Loading only updates
// the names already in the list, and every load rewrites the file in its
// canonical form.
class TIniFile {
public:
    // Path of the settings file without ".ini".
    std::string FileName;
    std::vector<TIniLine> Lines;

    void Clear() { Lines.clear(); }
    void Add(const std::string& name, const std::string& value);
    // Reads the values of the listed names from the file (if it opens), then
    // saves. False when the file is there but gave no value: it cannot be
    // read, or not one of its lines sets a listed name (an empty file,
    // random bytes); the values as they stood were saved over it.
    bool Load();
    // Rewrites the file; a file that cannot be written is a fatal error
    // whose message says what stands in the way when it can tell.
    void Save();
    // Applies the lines of a settings text to the listed names; the number
    // of lines that set one.
    int Apply(const std::vector<std::string>& fileLines);
    // The value of a listed name, or nullptr.
    const std::string* Find(const std::string& upperName) const;
};

// Upper case of the ASCII letters a-z only.
std::string IniUpperCase(const std::string& text);

// A settings number: leading blanks, optional sign, decimal digits, or "$"
// hexadecimal, or "%" binary; reading stops at the first other character.
int IniToInt(const std::string& text);

// The value after the first "=" of the first line of the file whose name
// matches the key (case-insensitively); "" when absent or unreadable.
std::string IniReadValue(const std::string& file, const std::string& key);

// Copies the source file to the destination line by line, replacing the
// lines of that key with KEY=value; 0 when the source cannot be read.
int IniCopyReplacing(const std::string& source, const std::string& destination,
                     const std::string& key, const std::string& value);
