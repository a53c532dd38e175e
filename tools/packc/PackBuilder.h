#pragma once

#include <string>

// Turns the pack's sources into the game's Data tree and the zip archive of
// that tree which the build embeds in the program.
class PackBuilder {
public:
    PackBuilder(std::string packFolder, std::string outFolder, std::string fontFolder);
    // Replaces OUT/Data and OUT/pelmora-pack.zip; throws PackError naming the
    // recipe file, line and field of the first mistake.
    void Build() const;

private:
    std::string packFolder_, outFolder_, fontFolder_;
};
