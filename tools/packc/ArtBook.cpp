/*
 * Turns the art folder's YAML recipe files into a flat list of Recipe objects, failing with
 * PackError messages that carry the file and line. Load reads the files in sorted order in two
 * passes: first every file's presets into one shared table, then every file's pictures, so a
 * picture may use a preset defined in a later file. Each picture entry, or each item of its 'each'
 * list, goes through AddExpanded, which lays the named presets beneath its fields and then emits
 * one recipe per combination of its 'expand' variables. Finally no two recipes may share a pack
 * path.
 */
#include "ArtBook.h"

#include "PackError.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Builds the "file:line: " prefix of error messages; yaml-cpp marks count lines from zero, hence
// the +1.
std::string At(const std::string& file, const YAML::Node& node) {
    return file + ":" + std::to_string(node.Mark().line + 1) + ": ";
}

YAML::Node LoadYaml(const std::string& file) {
    try {
        return YAML::LoadFile(file);
    } catch (const YAML::Exception& e) {
        throw PackError(file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
}

// A copy of the node with "{var}" replaced in every text it holds; nodes
// without a replacement keep their own position for error messages.
YAML::Node SubstituteNode(const YAML::Node& node, const std::map<std::string, std::string>& vars) {
    if (node.IsScalar()) {
        const std::string text = node.Scalar();
        const std::string replaced = ArtBook::Substitute(text, vars);
        // An unchanged scalar keeps the original node and its mark; only a changed one becomes a
        // new node built from the replaced text.
        return replaced == text ? node : YAML::Node(replaced);
    }
    if (node.IsSequence()) {
        YAML::Node copy(YAML::NodeType::Sequence);
        for (const auto& item : node) copy.push_back(SubstituteNode(item, vars));
        return copy;
    }
    // Maps and other node kinds are returned as they are, so "{var}" inside a map value is not
    // replaced.
    return node;
}

} // namespace

std::vector<std::string> ArtBook::ExpandRange(const std::string& item) {
    const auto open = item.find('{');
    // Each search starts at the previous find, so for "Smile{01..03}" open is 5, dots 8 and close
    // 12; if any piece is missing the item comes back unexpanded.
    const auto dots = item.find("..", open == std::string::npos ? 0 : open);
    const auto close = item.find('}', dots == std::string::npos ? 0 : dots);
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos)
        return {item};
    const std::string first = item.substr(open + 1, dots - open - 1);
    const std::string last = item.substr(dots + 2, close - dots - 2);
    int from = 0, to = 0;
    const auto parse = [](const std::string& text, int& value) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Only a whole, non-empty number counts, so "{a..b}" or "{1..2x}" is returned unchanged
        // rather than rejected.
        return !text.empty() && error == std::errc() && end == text.data() + text.size();
    };
    if (!parse(first, from) || !parse(last, to)) return {item};
    // Throwing when to - from reaches 1000 caps a range at 1000 values; {5..5} gives exactly one.
    if (to < from || to - from >= 1000)
        throw PackError("range '" + item + "' must run upwards over at most 1000 values");
    const std::string head = item.substr(0, open), tail = item.substr(close + 1);
    std::vector<std::string> items;
    for (int n = from; n <= to; ++n) {
        std::string digits = std::to_string(n);
        // Padding follows the width of the first number only: "01" pads 1 to "01", while {1..10}
        // gives 1 to 10 unpadded.
        if (digits.size() < first.size()) digits.insert(0, first.size() - digits.size(), '0');
        // The tail is expanded recursively, so "a{1..2}b{1..2}" gives a1b1, a1b2, a2b1, a2b2 in
        // that order.
        for (const auto& rest : ExpandRange(tail)) items.push_back(head + digits + rest);
    }
    return items;
}

std::string ArtBook::Substitute(const std::string& text,
                                const std::map<std::string, std::string>& vars) {
    if (vars.empty() || text.find('{') == std::string::npos) return text;
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('{', at);
        if (open == std::string::npos) break;
        const auto close = text.find('}', open);
        // An unclosed '{' stops the scan; the rest of the text is appended unchanged after the
        // loop.
        if (close == std::string::npos) break;
        // A name without a value keeps its braces: with vars {who: Ann}, "{who}_{mood}" becomes
        // "Ann_{mood}".
        const auto var = vars.find(text.substr(open + 1, close - open - 1));
        out += text.substr(at, open - at);
        out += var == vars.end() ? text.substr(open, close - open + 1) : var->second;
        at = close + 1;
    }
    return out + text.substr(std::min(at, text.size()));
}

void ArtBook::Load(const std::string& artFolder, const Palette& palette) {
    std::vector<std::string> files;
    std::error_code error;
    // With an error code the loop simply sees no entries when listing fails; the error is checked
    // after it.
    for (const auto& entry : fs::directory_iterator(artFolder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".yaml" &&
            entry.path().filename() != "palette.yaml")
            files.push_back(entry.path().string());
    if (error) throw PackError(artFolder + ": cannot list the recipes: " + error.message());
    // Sorting makes the recipe order, and which of two clashing definitions is reported,
    // independent of the directory's listing order.
    std::sort(files.begin(), files.end());
    // Presets first, so any file may use a preset of any other.
    std::vector<YAML::Node> roots;
    for (const auto& file : files) {
        // roots keeps each parsed document for the second pass, so every file is parsed once.
        roots.push_back(LoadYaml(file));
        LoadPresets(file, roots.back());
    }
    for (std::size_t i = 0; i < files.size(); ++i) LoadFile(files[i], roots[i], palette);

    // Maps each pack path to its first recipe; a later recipe with the same path is reported
    // through its own Fail on the 'name' field.
    std::map<std::string, const Recipe*> seen;
    for (const auto& recipe : recipes_) {
        auto [it, fresh] = seen.emplace(recipe.PackPath(), &recipe);
        if (!fresh) recipe.Fail("name", "another recipe already makes " + recipe.PackPath());
    }
}

void ArtBook::LoadPresets(const std::string& file, const YAML::Node& root) {
    // The root shape is checked here already, because presets are read before LoadFile validates
    // the file.
    if (!root.IsMap()) throw PackError(file + ": expected a map with a 'pictures' list");
    const YAML::Node presets = root["presets"];
    if (!presets) return;
    if (!presets.IsMap()) throw PackError(At(file, presets) + "'presets' must map names to fields");
    for (const auto& preset : presets) {
        const std::string name = preset.first.as<std::string>();
        if (!preset.second.IsMap())
            throw PackError(At(file, preset.second) + "preset '" + name + "': expected fields");
        // Preset names are shared across all files, so one name in two files also throws.
        if (presets_.count(name) != 0)
            throw PackError(At(file, preset.first) + "preset '" + name + "' is defined twice");
        Fields fields;
        for (const auto& field : preset.second) {
            const std::string key = field.first.as<std::string>();
            // Keeping these keys out of presets means ApplyPresets never has to resolve presets
            // recursively and a preset never adds each lists or combinations.
            if (key == "use" || key == "each" || key == "expand")
                throw PackError(At(file, field.first) + "preset '" + name + "': field '" + key +
                                "' is not allowed in a preset");
            fields[key] = field.second;
        }
        presets_[name] = std::move(fields);
    }
}

ArtBook::Fields ArtBook::ApplyPresets(const std::string& file, Fields fields) const {
    auto use = fields.find("use");
    if (use == fields.end()) return fields;
    const YAML::Node node = use->second;
    // The 'use' key itself is removed so it never reaches the recipe.
    fields.erase(use);
    std::vector<YAML::Node> names;
    if (node.IsSequence())
        for (const auto& item : node) names.push_back(item);
    else
        names.push_back(node);
    // emplace leaves existing keys alone, so with use: [a, b] and both setting 'colour', a's value
    // is kept; a preset named twice changes nothing the second time.
    for (const auto& name : names) {
        const auto preset = name.IsScalar() ? presets_.find(name.Scalar()) : presets_.end();
        if (preset == presets_.end())
            throw PackError(At(file, name) + "field 'use': no preset named '" +
                            (name.IsScalar() ? name.Scalar() : "?") + "'");
        // The picture's own fields win over the preset's.
        for (const auto& [key, value] : preset->second) fields.emplace(key, value);
    }
    return fields;
}

void ArtBook::AddExpanded(const std::string& file, int line, Fields fields,
                          const Palette& palette) {
    // Presets are applied first, so their fields also receive the "{var}" substitution below.
    fields = ApplyPresets(file, std::move(fields));
    auto expand = fields.find("expand");
    if (expand == fields.end()) {
        recipes_.emplace_back(file, line, std::move(fields), palette);
        return;
    }
    const YAML::Node node = expand->second;
    fields.erase(expand);
    // A missing or empty variable map is an error, not a single picture.
    if (!node.IsMap() || node.size() == 0)
        throw PackError(At(file, node) + "field 'expand': expected variables with their lists");
    std::vector<std::pair<std::string, std::vector<std::string>>> vars;
    for (const auto& var : node) {
        std::vector<std::string> values;
        if (!var.second.IsSequence() || var.second.size() == 0)
            throw PackError(At(file, var.second) + "field 'expand': variable '" +
                            var.first.as<std::string>() + "' needs a list of values");
        for (const auto& item : var.second) {
            if (!item.IsScalar())
                throw PackError(At(file, item) + "field 'expand': expected plain values");
            try {
                for (auto& value : ExpandRange(item.Scalar())) values.push_back(std::move(value));
            } catch (const PackError& e) {
                throw PackError(At(file, item) + "field 'expand': " + e.what());
            }
        }
        vars.emplace_back(var.first.as<std::string>(), std::move(values));
    }
    // Walk every combination, the last variable changing fastest.
    std::vector<std::size_t> index(vars.size(), 0);
    while (true) {
        std::map<std::string, std::string> values;
        for (std::size_t v = 0; v < vars.size(); ++v)
            values[vars[v].first] = vars[v].second[index[v]];
        Fields picture;
        for (const auto& [key, value] : fields) picture[key] = SubstituteNode(value, values);
        // Every combination reports the same line, that of the entry or each item.
        recipes_.emplace_back(file, line, std::move(picture), palette);
        // Odometer step: bump the last index and, on wrapping to zero, carry into the one before.
        // With who: [A, B] and mood: [x, y, z] the order is A-x, A-y, A-z, B-x, B-y, B-z; when the
        // first index wraps too, v reaches 0 and the walk ends.
        std::size_t v = vars.size();
        while (v > 0 && ++index[v - 1] == vars[v - 1].second.size()) index[--v] = 0;
        if (v == 0) break;
    }
}

void ArtBook::LoadFile(const std::string& file, const YAML::Node& root, const Palette& palette) {
    // Besides being a map, the root needs a 'pictures' sequence, so a file holding only presets is
    // refused.
    if (!root.IsMap() || !root["pictures"] || !root["pictures"].IsSequence())
        throw PackError(file + ": expected a map with a 'pictures' list");
    for (const auto& key : root) {
        const std::string name = key.first.as<std::string>();
        if (name != "pictures" && name != "presets")
            throw PackError(At(file, key.first) + "unknown field '" + name +
                            "' (only 'pictures' and 'presets' are allowed)");
    }

    for (const auto& entry : root["pictures"]) {
        if (!entry.IsMap()) throw PackError(At(file, entry) + "expected a picture's fields");
        Fields base;
        YAML::Node each;
        bool hasEach = false;
        // 'each' is pulled out; every other field, including 'use' and 'expand', becomes the
        // shared base.
        for (const auto& field : entry) {
            const std::string name = field.first.as<std::string>();
            if (name == "each") {
                each = field.second;
                hasEach = true;
            } else {
                base[name] = field.second;
            }
        }
        const int line = entry.Mark().line + 1;
        if (!hasEach) {
            AddExpanded(file, line, base, palette);
            continue;
        }
        // An empty 'each' list is an error rather than zero pictures.
        if (!each.IsSequence() || each.size() == 0)
            throw PackError(At(file, each) + "field 'each': expected a list of field maps");
        for (const auto& item : each) {
            if (!item.IsMap()) throw PackError(At(file, item) + "field 'each': expected a map");
            Fields fields = base;
            // Copies of a YAML node share it: assigning through one would
            // change the group's value for every later item, so an item's
            // own value replaces the entry instead.
            for (const auto& field : item) {
                const std::string key = field.first.as<std::string>();
                fields.erase(key);
                fields.emplace(key, field.second);
            }
            AddExpanded(file, item.Mark().line + 1, fields, palette);
        }
    }
}
