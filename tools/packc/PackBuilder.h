#pragma once

#include <string>

class Progress;

// Turns the pack's sources into the game's Data tree and the zip archive of
// that tree which the build embeds in the program.
class PackBuilder {
public:
    PackBuilder(std::string packFolder, std::string outFolder, std::string fontFolder);
    // Replaces OUT/Data and OUT/pelmora-pack.zip, drawing the pictures on
    // every core and reporting each step to progress; throws PackError
    // naming the recipe file, line and field of the first mistake. When the
    // sources and the tool are those of the archive already there, leaves
    // it as it is (only its time is renewed) and returns false.
    bool Build(Progress& progress) const;
    // A fingerprint of every source file, the tool itself and the font
    // folder.
    std::string Fingerprint() const;

private:
    std::string packFolder_, outFolder_, fontFolder_;
};
