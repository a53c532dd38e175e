#pragma once

#include <yaml-cpp/yaml.h>

#include <map>
#include <string>

// A colour with straight (not premultiplied) components in [0, 1].
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    // Linear mix towards other; t = 0 keeps this colour.
    Colour Mix(const Colour& other, double t) const;
    Colour Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
    Colour Darker(double t) const { return Mix({0, 0, 0, a}, t); }
    Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// The named colours every picture of the pack is drawn from, so the whole
// pack shares one look. Recipes name colours ("honey") or give "#rrggbb".
class Palette {
public:
    // Reads "name: '#rrggbb'" pairs; throws PackError naming file and line.
    void Load(const std::string& file);
    // Resolves a palette name or a "#rrggbb" / "#rrggbbaa" literal; false when
    // it is neither.
    bool Resolve(const std::string& text, Colour& colour) const;
    // The named colour; a missing name is a mistake in the tool itself.
    const Colour& operator[](const std::string& name) const;

private:
    std::map<std::string, Colour> colours_;
};
