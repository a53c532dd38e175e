#include "ContactSheet.h"
#include "Decompile.h"
#include "PackBuilder.h"
#include "PackContent.h"
#include "PackError.h"
#include "PictureCheck.h"
#include "Progress.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: packc build PACKDIR OUTDIR\n"
                         "  Draws the pack's pictures from PACKDIR/art and writes OUTDIR/Data\n"
                         "  and OUTDIR/pelmora-pack.zip.\n"
                         "       packc decompile FILE [--json]\n"
                         "  Prints a font description (.fnt) as YAML, or JSON.\n"
                         "       packc contact-sheet PACKOUT OUT.png\n"
                         "  Thumbnails of every picture of a built pack, with their names.\n"
                         "       packc check PACKDIR\n"
                         "  Checks the content sources: links to missing pages, unknown\n"
                         "  items and tasks, missing entry pages, unreachable pages, letters\n"
                         "  no font of fonts.yaml holds.\n"
                         "       packc check-pictures LISTFILE PACKOUT\n"
                         "  Fails naming each listed picture (Data/... path) the pack lacks.\n");
    // 2 keeps bad invocations apart from build or check failures, which return 1.
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    try {
        if (std::strcmp(argv[1], "build") == 0) {
            if (argc != 4) return Usage();
            // Progress and the summary on a terminal only: a build log
            // stays quiet.
            Progress progress;
            PackBuilder(argv[2], argv[3], PACKC_FONT_DIR).Build(progress);
            return 0;
        }
        if (std::strcmp(argv[1], "decompile") == 0) {
            if (argc == 3) return Decompile(argv[2], false);
            if (argc == 4 && std::strcmp(argv[3], "--json") == 0) return Decompile(argv[2], true);
            return Usage();
        }
        if (std::strcmp(argv[1], "contact-sheet") == 0) {
            if (argc != 4) return Usage();
            const int count = ContactSheet(argv[2], PACKC_FONT_DIR).Write(argv[3]);
            // The count goes to stdout, while every diagnostic goes to stderr.
            std::printf("%d pictures\n", count);
            return 0;
        }
        if (std::strcmp(argv[1], "check") == 0) {
            if (argc != 3) return Usage();
            std::string report;
            const int problems = CheckContent(argv[2], report);
            std::fputs(report.c_str(), stderr);
            // CheckContent returns the problem count; its report is printed even when the count is
            // zero.
            if (problems) std::fprintf(stderr, "packc: %d problem(s)\n", problems);
            return problems == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[1], "check-pictures") == 0) {
            if (argc != 4) return Usage();
            const auto missing = PictureCheck::Missing(argv[2], argv[3]);
            for (const auto& path : missing)
                std::fprintf(stderr, "packc: missing %s\n", path.c_str());
            // Every absent picture is printed before failing, so one run lists them all.
            return missing.empty() ? 0 : 1;
        }
    } catch (const PackError& e) {
        std::fprintf(stderr, "packc: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "packc: unexpected failure: %s\n", e.what());
        return 1;
    }
    // An unrecognised subcommand.
    return Usage();
}
