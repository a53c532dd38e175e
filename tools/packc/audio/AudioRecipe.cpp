/*
 * Reads sound recipes from a YAML file and serves their fields through typed getters. The getters
 * range-check values and throw PackError naming the file, line, sound and field. LoadList parses
 * the file, lays the shared defaults under each entry and builds one AudioRecipe per entry,
 * rejecting file names used twice. Every getter goes through Field, which records each field read
 * in used_. CheckAllUsed, called after all reading, then rejects fields no getter asked for;
 * defaults a sound did not set itself are excused beforehand.
 */
#include "AudioRecipe.h"

#include "PackError.h"
#include "Synth.h"

#include <algorithm>

AudioRecipe::AudioRecipe(std::string file, int line, std::map<std::string, YAML::Node> fields)
    : file_(std::move(file)), line_(line), fields_(std::move(fields)) {
    // The name is read through Text, so it counts as used. A missing name falls back to empty and
    // fails.
    name_ = Text("name", "");
    if (name_.empty()) Fail("name", "every sound needs a file name");
    if (name_.find('/') != std::string::npos) Fail("name", "a file name, without folders");
    // Extension takes the text from the last dot, so "a.b.ogg" passes, and a name with no dot
    // gives an empty extension and fails.
    const std::string ext = Extension();
    if (ext != ".wav" && ext != ".ogg") Fail("name", "the file name must end in .wav or .ogg");
}

std::vector<AudioRecipe> AudioRecipe::LoadList(const std::string& file, const std::string& key) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(file);
    } catch (const YAML::Exception& e) {
        // yaml-cpp counts lines from zero; one is added so messages give 1-based line numbers.
        throw PackError(file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    if (!root.IsMap() || !root[key] || !root[key].IsSequence())
        throw PackError(file + ": expected a map with a '" + key + "' list");
    std::map<std::string, YAML::Node> defaults;
    for (const auto& top : root) {
        const std::string name = top.first.as<std::string>();
        // A defaults key whose value is not a map falls through to the next test and is reported
        // as an unknown field.
        if (name == "defaults" && top.second.IsMap()) {
            for (const auto& d : top.second) defaults[d.first.as<std::string>()] = d.second;
        } else if (name != key) {
            throw PackError(file + ":" + std::to_string(top.first.Mark().line + 1) +
                            ": unknown field '" + name + "' (only '" + key + "' and 'defaults')");
        }
    }
    std::vector<AudioRecipe> recipes;
    std::set<std::string> names;
    for (const auto& entry : root[key]) {
        if (!entry.IsMap())
            throw PackError(file + ":" + std::to_string(entry.Mark().line + 1) +
                            ": expected a sound's fields");
        // Each entry starts from a copy of the defaults, and its own fields replace any default of
        // the same name; own keeps the keys the entry wrote itself.
        std::map<std::string, YAML::Node> fields = defaults;
        std::set<std::string> own;
        for (const auto& f : entry) {
            fields[f.first.as<std::string>()] = f.second;
            own.insert(f.first.as<std::string>());
        }
        // The constructor may throw here on a bad name, before the duplicate check runs.
        recipes.emplace_back(file, entry.Mark().line + 1, std::move(fields));
        for (const auto& [field, node] : defaults) {
            // Only inherited defaults are excused. A field the entry sets itself, even one that
            // also has a default, must still be read.
            if (!own.count(field)) recipes.back().Excuse(field);
        }
        // The insert fails for a name seen earlier, and the error gives the later entry's line.
        if (!names.insert(recipes.back().Name()).second)
            recipes.back().Fail("name", "another entry already makes this file");
    }
    return recipes;
}

std::string AudioRecipe::Extension() const {
    const size_t dot = name_.find_last_of('.');
    return dot == std::string::npos ? std::string() : name_.substr(dot);
}

const YAML::Node* AudioRecipe::Field(const std::string& field) const {
    auto it = fields_.find(field);
    // A missing field is not recorded, and a present one counts as used even when the caller then
    // rejects its value.
    if (it == fields_.end()) return nullptr;
    used_.insert(field);
    return &it->second;
}

std::string AudioRecipe::Text(const std::string& field, const std::string& fallback) const {
    const YAML::Node* n = Field(field);
    if (!n) return fallback;
    if (!n->IsScalar()) Fail(field, "expected a text");
    return n->as<std::string>();
}

double AudioRecipe::Number(const std::string& field, double fallback, double low,
                           double high) const {
    const YAML::Node* n = Field(field);
    if (!n) return fallback;
    double v = 0;
    try {
        v = n->as<double>();
    } catch (const YAML::Exception&) {
        Fail(field, "expected a number");
    }
    // Both bounds are inclusive; an absent field's fallback is returned without this check.
    if (v < low || v > high)
        Fail(field, "must be between " + std::to_string(low) + " and " + std::to_string(high));
    return v;
}

int AudioRecipe::Int(const std::string& field, int fallback, int low, int high) const {
    const YAML::Node* n = Field(field);
    if (!n) return fallback;
    int v = 0;
    try {
        // A value yaml-cpp cannot read as an int lands in the catch and fails.
        v = n->as<int>();
    } catch (const YAML::Exception&) {
        Fail(field, "expected a whole number");
    }
    if (v < low || v > high)
        Fail(field, "must be between " + std::to_string(low) + " and " + std::to_string(high));
    return v;
}

bool AudioRecipe::Flag(const std::string& field, bool fallback) const {
    const YAML::Node* n = Field(field);
    if (!n) return fallback;
    try {
        return n->as<bool>();
    } catch (const YAML::Exception&) {
        // Fail never returns, so no value is needed after the catch.
        Fail(field, "expected true or false");
    }
}

std::string AudioRecipe::Choice(const std::string& field, const std::string& fallback,
                                const std::vector<std::string>& allowed) const {
    // The fallback is checked against allowed as well, so a fallback outside the list fails even
    // when the field is absent.
    const std::string v = Text(field, fallback);
    if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) {
        std::string list;
        // Joins the choices with commas: {"a", "b"} gives "a, b".
        for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
        Fail(field, "'" + v + "' is not one of " + list);
    }
    return v;
}

std::vector<std::string> AudioRecipe::Words(const std::string& field) const {
    const YAML::Node* n = Field(field);
    if (!n) return {};
    if (!n->IsSequence()) Fail(field, "expected a list");
    std::vector<std::string> words;
    // Each item is converted with as<std::string>; an absent field gives an empty list.
    for (const auto& w : *n) words.push_back(w.as<std::string>());
    return words;
}

std::vector<double> AudioRecipe::Notes(const std::string& field) const {
    std::vector<double> hz;
    for (const auto& w : Words(field)) {
        double f = 0;
        if (!Synth::NoteHz(w, f)) Fail(field, "'" + w + "' is not a note name such as C5 or F#4");
        hz.push_back(f);
    }
    // An absent field gives no words and fails here too, so a field read through Notes is
    // required.
    if (hz.empty()) Fail(field, "expected at least one note");
    return hz;
}

void AudioRecipe::Fail(const std::string& field, const std::string& message) const {
    throw PackError(file_ + ":" + std::to_string(line_) + ": sound '" + name_ + "', field '" +
                    field + "': " + message);
}

void AudioRecipe::CheckAllUsed() const {
    // fields_ is ordered by name, so of several unread fields the alphabetically first is
    // reported.
    for (const auto& [field, node] : fields_) {
        if (!used_.count(field)) Fail(field, "unknown field");
    }
}
