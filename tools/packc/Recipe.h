#pragma once

#include "Palette.h"

#include <yaml-cpp/yaml.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// One picture of the pack as its recipe describes it: the output name and
// folder, the pattern that draws it and the pattern's fields. Every getter
// names the recipe's file, line and field when a value is wrong, and the
// fields read are recorded so a misspelt field is reported, not ignored.
class Recipe {
public:
    Recipe(std::string file, int line, std::map<std::string, YAML::Node> fields,
           const Palette& palette);

    const std::string& Name() const { return name_; }
    // Path of the output inside the pack, e.g. "Data/graphics/loading.png".
    std::string PackPath() const { return "Data/" + folder_ + "/" + name_; }
    const std::string& Pattern() const { return pattern_; }
    bool Jpeg() const { return jpeg_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Frame layout of a strip picture (one frame the size of the picture
    // otherwise).
    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }
    int Frames() const { return frames_; }

    bool Has(const std::string& field) const { return fields_.count(field) != 0; }
    std::string Text(const std::string& field, const std::string& fallback) const;
    int Int(const std::string& field, int fallback, int low, int high) const;
    double Number(const std::string& field, double fallback, double low, double high) const;
    bool Flag(const std::string& field, bool fallback) const;
    // A palette name or "#rrggbb"; the fallback is a palette name.
    Colour Hue(const std::string& field, const std::string& fallback) const;
    // One of the allowed words.
    std::string Choice(const std::string& field, const std::string& fallback,
                       const std::vector<std::string>& allowed) const;
    std::vector<std::string> Words(const std::string& field) const;
    // "[x, y, w, h]" (whole pixels) of a rectangle inside the picture;
    // false when the field is absent.
    bool Box(const std::string& field, double& x, double& y, double& w, double& h) const;

    // Stops with "file:line: picture 'name', field 'field': message".
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const;
    // Stops on the first field no painter asked for.
    void CheckAllUsed() const;

    // Frame strips are named "<stem>_<W>x<H>x<N>"; gives the frame size and
    // count, or false when the name has no such suffix.
    static bool StripName(const std::string& name, int& frameWidth, int& frameHeight, int& frames);

private:
    const YAML::Node* Field(const std::string& field) const;
    int LineOf(const std::string& field) const;

    std::string file_;
    int line_;
    std::map<std::string, YAML::Node> fields_;
    const Palette& palette_;
    mutable std::set<std::string> used_;
    std::string name_, folder_, pattern_;
    bool jpeg_ = false;
    int width_ = 0, height_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0, frames_ = 1;
};
