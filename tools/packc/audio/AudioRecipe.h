#pragma once

#include <yaml-cpp/yaml.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// One sound of the pack as its recipe describes it. Every getter names the
// recipe file, line and field when a value is wrong, and the fields read are
// recorded so a misspelt field is reported, not ignored.
class AudioRecipe {
public:
    AudioRecipe(std::string file, int line, std::map<std::string, YAML::Node> fields);

    // The entries of the list `key` of a recipe file, each with the file's
    // top-level `defaults` laid under it. Throws PackError.
    static std::vector<AudioRecipe> LoadList(const std::string& file, const std::string& key);

    const std::string& Name() const { return name_; }
    // ".wav" or ".ogg".
    std::string Extension() const;

    bool Has(const std::string& field) const { return fields_.count(field) != 0; }
    std::string Text(const std::string& field, const std::string& fallback) const;
    int Int(const std::string& field, int fallback, int low, int high) const;
    double Number(const std::string& field, double fallback, double low, double high) const;
    bool Flag(const std::string& field, bool fallback) const;
    std::string Choice(const std::string& field, const std::string& fallback,
                       const std::vector<std::string>& allowed) const;
    std::vector<std::string> Words(const std::string& field) const;
    // Note names ("C5", "F#4") as frequencies.
    std::vector<double> Notes(const std::string& field) const;

    // Stops with "file:line: sound 'name', field 'field': message".
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const;
    void CheckAllUsed() const;
    // Fields that came from the file's defaults need not be read by every
    // sound.
    void Excuse(const std::string& field) const { used_.insert(field); }

private:
    const YAML::Node* Field(const std::string& field) const;

    std::string file_;
    int line_;
    std::map<std::string, YAML::Node> fields_;
    mutable std::set<std::string> used_;
    std::string name_;
};
