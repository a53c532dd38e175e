/*
 * Holds the pack's named colours and turns recipe colour text into Colour values. Load fills the
 * name table from a YAML map. Resolve accepts either a hex literal or a loaded name. operator[] is
 * the lookup the painters use, and it throws on a name that is not there. Colours are stored as
 * straight components in [0, 1], parsed by one shared hex reader.
 */
#include "Palette.h"

#include "PackError.h"

#include <cctype>
#include <cstdlib>

// Interpolates all four components, alpha included. t = 1 gives other exactly, and values outside
// [0, 1] extrapolate without clamping.
Colour Colour::Mix(const Colour& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
            a + (other.a - a) * t};
}

namespace {

// Accepts "#rrggbb" or "#rrggbbaa" in either case, and changes colour only once the whole text has
// been validated. Example: "#FF8000" gives r = 1, g = 128/255 ≈ 0.502, b = 0, a = 1.
bool ParseHex(const std::string& text, Colour& colour) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    auto component = [&](std::size_t at) {
        return std::strtol(text.substr(at, 2).c_str(), nullptr, 16) / 255.0;
    };
    colour = {component(1), component(3), component(5), text.size() == 9 ? component(7) : 1.0};
    return true;
}

} // namespace

void Palette::Load(const std::string& file) {
    YAML::Node root;
    try {
        // yaml-cpp marks count lines from 0, so one is added to report the line the way an editor
        // shows it.
        root = YAML::LoadFile(file);
    } catch (const YAML::Exception& e) {
        throw PackError(file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    if (!root.IsMap()) throw PackError(file + ": expected a map of colour names to '#rrggbb'");
    for (const auto& entry : root) {
        const std::string name = entry.first.as<std::string>();
        Colour colour;
        if (!entry.second.IsScalar() || !ParseHex(entry.second.as<std::string>(), colour))
            throw PackError(file + ":" + std::to_string(entry.second.Mark().line + 1) +
                            ": colour '" + name + "': expected '#rrggbb'");
        // Entries are merged into the table, so loading a second file overwrites same-named
        // colours. The "#rrggbbaa" form is accepted here too.
        colours_[name] = colour;
    }
}

bool Palette::Resolve(const std::string& text, Colour& colour) const {
    // A literal is tried first, so text that parses as hex is never looked up as a name. On false,
    // colour is left as it was.
    if (ParseHex(text, colour)) return true;
    auto found = colours_.find(text);
    if (found == colours_.end()) return false;
    colour = found->second;
    return true;
}

const Colour& Palette::operator[](const std::string& name) const {
    auto found = colours_.find(name);
    if (found == colours_.end()) throw PackError("palette: the colour '" + name + "' is missing");
    return found->second;
}
