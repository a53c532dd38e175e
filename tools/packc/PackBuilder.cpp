#include "PackBuilder.h"

#include "ArtBook.h"
#include "Archive.h"
#include "Canvas.h"
#include "FacePainter.h"
#include "FontBook.h"
#include "FontMaker.h"
#include "AudioBuilder.h"
#include "PackContent.h"
#include "PackError.h"
#include "PageFit.h"
#include "Palette.h"
#include "PiecePainter.h"
#include "ScenePainter.h"
#include "WidgetPainter.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The folders of the game's Data tree; all exist even while empty.
const char* const kDataFolders[] = {"Data/graphics",  "Data/menus",     "Data/fonts",
                                    "Data/music",     "Data/sound",     "Data/speech",
                                    "Data/dif files", "Data/itm files", "Data/tsk files"};

constexpr int kJpegQuality = 90;
constexpr const char* kArchiveName = "pelmora-pack.zip";

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw PackError(file.string() + ": cannot write");
}

} // namespace

PackBuilder::PackBuilder(std::string packFolder, std::string outFolder, std::string fontFolder)
    : packFolder_(std::move(packFolder)), outFolder_(std::move(outFolder)),
      fontFolder_(std::move(fontFolder)) {}

void PackBuilder::Build() const {
    const fs::path art = fs::path(packFolder_) / "art";
    Palette palette;
    palette.Load((art / "palette.yaml").string());
    ArtBook book;
    book.Load(art.string(), palette);

    const fs::path out(outFolder_);
    std::error_code error;
    fs::remove_all(out / "Data", error);
    if (error) throw PackError((out / "Data").string() + ": cannot clear: " + error.message());
    Archive archive;
    for (const char* folder : kDataFolders) {
        fs::create_directories(out / folder, error);
        if (error) throw PackError((out / folder).string() + ": " + error.message());
        archive.AddFolder(folder);
    }

    FontBook fonts(fontFolder_);
    const ScenePainter scenes(palette, fonts);
    const WidgetPainter widgets(palette, fonts);
    const FacePainter faces(palette);
    const PiecePainter pieces(palette, fonts);
    for (const Recipe& recipe : book.Recipes()) {
        Canvas canvas(recipe.Width(), recipe.Height());
        const std::string& pattern = recipe.Pattern();
        if (pattern == "scene")
            scenes.Paint(recipe, canvas);
        else if (pattern == "bar")
            widgets.Bar(recipe, canvas);
        else if (pattern == "caption")
            widgets.Caption(recipe, canvas);
        else if (pattern == "button")
            widgets.Button(recipe, canvas);
        else if (pattern == "pointer")
            widgets.Pointer(recipe, canvas);
        else if (pattern == "strip")
            widgets.Strip(recipe, canvas);
        else if (pattern == "portrait")
            faces.Portrait(recipe, canvas);
        else if (pattern == "blink")
            faces.Blink(recipe, canvas);
        else if (pattern == "faces")
            faces.Faces(recipe, canvas);
        else if (pattern == "tears")
            faces.Tears(recipe, canvas);
        else if (pattern == "panel")
            pieces.Panel(recipe, canvas);
        else if (pattern == "icon")
            pieces.Icon(recipe, canvas);
        else if (pattern == "meter")
            pieces.Meter(recipe, canvas);
        else if (pattern == "card")
            pieces.Card(recipe, canvas);
        else if (pattern == "tile")
            pieces.Tile(recipe, canvas);
        else if (pattern == "dress")
            pieces.Dress(recipe, canvas);
        else if (pattern == "frames")
            pieces.Frames(recipe, canvas);
        else
            recipe.Fail("pattern", "unknown pattern '" + pattern +
                                       "' (scene, bar, caption, button, pointer, strip, "
                                       "portrait, blink, faces, tears, panel, icon, meter, "
                                       "card, tile, dress, frames)");
        recipe.CheckAllUsed();
        std::string bytes = recipe.Jpeg() ? canvas.Jpeg(kJpegQuality) : canvas.Png();
        WriteBytes(out / recipe.PackPath(), bytes);
        archive.Add(recipe.PackPath(), std::move(bytes));
    }
    FontMaker(packFolder_, fontFolder_).Build(outFolder_, archive);

    // Sounds and content files are written into the tree by their builders,
    // then taken into the archive from there.
    std::string failure;
    if (BuildAudio(packFolder_, outFolder_, failure) != 0) throw PackError(failure);
    if (CompileContent(packFolder_, outFolder_, failure) != 0) throw PackError(failure);
    // A page that does not fit the dialog screen is refused, not cut.
    const auto overflows = PageFit::Overflows(outFolder_);
    if (!overflows.empty()) {
        std::string all;
        for (const auto& line : overflows) all += "\n  " + line;
        throw PackError(std::to_string(overflows.size()) +
                        " dialog line(s) do not fit the screen:" + all);
    }
    for (const char* folder : {"Data/sound", "Data/music", "Data/speech", "Data/itm files",
                               "Data/tsk files", "Data/dif files"}) {
        for (const auto& entry : fs::directory_iterator(out / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            archive.Add(std::string(folder) + "/" + entry.path().filename().string(),
                        std::move(bytes));
        }
    }
    archive.Write((out / kArchiveName).string());
}
