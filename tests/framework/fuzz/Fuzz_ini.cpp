// libFuzzer target: the settings file. Any bytes apply to the game's
// settings without a crash, and the file written from the result reads
// back to the same values.
#include "Game.h"
#include "IniFile.h"
#include "platform/Files.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Canonical(const TIniFile& ini) {
    std::vector<std::string> lines;
    for (const auto& line : ini.Lines) lines.push_back(line.Name + "=" + line.Value);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TGame game;
    game.IniFill();
    game.Ini.Apply(platform::SplitFileLines(bytes));
    game.IniExtract();
    for (const auto& line : game.Ini.Lines) IniToInt(line.Value);

    // What a save would write, read by a fresh game, gives the same fields.
    game.IniFill();
    const std::vector<std::string> written = Canonical(game.Ini);
    TGame again;
    again.IniFill();
    again.Ini.Apply(written);
    again.IniExtract();
    again.IniFill();
    if (Canonical(again.Ini) != written) std::abort();
    return 0;
}
