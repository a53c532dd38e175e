#include "Decompile.h"
#include "PackBuilder.h"
#include "PackError.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: packc build PACKDIR OUTDIR\n"
                         "  Draws the pack's pictures from PACKDIR/art and writes OUTDIR/Data\n"
                         "  and OUTDIR/pelmora-pack.zip.\n"
                         "       packc decompile FILE [--json]\n"
                         "  Prints a font description (.fnt) as YAML, or JSON.\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    try {
        if (std::strcmp(argv[1], "build") == 0) {
            if (argc != 4) return Usage();
            PackBuilder(argv[2], argv[3], PACKC_FONT_DIR).Build();
            return 0;
        }
        if (std::strcmp(argv[1], "decompile") == 0) {
            if (argc == 3) return Decompile(argv[2], false);
            if (argc == 4 && std::strcmp(argv[3], "--json") == 0) return Decompile(argv[2], true);
            return Usage();
        }
    } catch (const PackError& e) {
        std::fprintf(stderr, "packc: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "packc: unexpected failure: %s\n", e.what());
        return 1;
    }
    return Usage();
}
