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
#include "Progress.h"
#include "ScenePainter.h"
#include "WidgetPainter.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders of the game's Data tree; all exist even while empty.
const char* const kDataFolders[] = {"Data/graphics",  "Data/menus",     "Data/fonts",
                                    "Data/music",     "Data/sound",     "Data/speech",
                                    "Data/dif files", "Data/itm files", "Data/tsk files"};

constexpr int kJpegQuality = 90;
constexpr const char* kArchiveName = "pelmora-pack.zip";
// The fingerprint of the sources and the tool the archive was built from.
constexpr const char* kStampName = "pelmora-pack.stamp";

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw PackError(file.string() + ": cannot write");
}

} // namespace

PackBuilder::PackBuilder(std::string packFolder, std::string outFolder, std::string fontFolder)
    : packFolder_(std::move(packFolder)), outFolder_(std::move(outFolder)),
      fontFolder_(std::move(fontFolder)) {}

namespace {

// FNV-1a, 64 bits: a fingerprint of the inputs, not a defence.
void Mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

// Files (the tool itself is tens of megabytes) eight bytes a step, rotated
// so every bit reaches the whole hash.
void MixFile(uint64_t& hash, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto size = static_cast<size_t>(in.gcount());
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, buffer + i, 8);
            hash = (std::rotl(hash, 23) ^ word) * 1099511628211ull;
        }
        Mix(hash, buffer + i, size - i);
    }
}

// The cores this process may run on (fewer than the machine's when it is
// pinned to some, as by taskset or a container).
unsigned UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One painter per pattern; each drawing thread has its own set over the
// one font book (Cairo's font caches are global, so one book serves all).
struct Painters {
    Painters(const Palette& palette, FontBook& fonts)
        : scenes(palette, fonts), widgets(palette, fonts), faces(palette), pieces(palette, fonts) {}
    void Paint(const Recipe& recipe, Canvas& canvas) {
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
    }
    const ScenePainter scenes;
    const WidgetPainter widgets;
    const FacePainter faces;
    const PiecePainter pieces;
};

} // namespace

std::string PackBuilder::Fingerprint() const {
    uint64_t hash = 14695981039346656037ull;
    // Every source file by its path and bytes, in a fixed order.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(packFolder_)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string relative = fs::relative(file, packFolder_).generic_string();
        Mix(hash, relative.data(), relative.size() + 1);
        MixFile(hash, file);
    }
    // A changed tool draws differently: its own bytes count too.
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) MixFile(hash, self);
    Mix(hash, fontFolder_.data(), fontFolder_.size());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool PackBuilder::Build(Progress& progress) const {
    const fs::path out(outFolder_);
    const fs::path archivePath = out / kArchiveName;
    const fs::path stampPath = out / kStampName;
    // Nothing changed since the last build into this folder: the archive
    // stays, marked as new so the build system sees it up to date.
    const std::string fingerprint = Fingerprint();
    std::error_code error;
    if (fs::exists(archivePath, error) && fs::is_directory(out / "Data", error) &&
        ReadAll(stampPath) == fingerprint) {
        fs::last_write_time(archivePath, fs::file_time_type::clock::now(), error);
        progress.Finish("packc: pack up to date (" + HumanSize(fs::file_size(archivePath, error)) +
                        ")");
        return false;
    }
    // A build that fails half-way leaves no stamp to trust.
    fs::remove(stampPath, error);

    fs::remove_all(out / "Data", error);
    if (error) throw PackError((out / "Data").string() + ": cannot clear: " + error.message());
    Archive archive;
    for (const char* folder : kDataFolders) {
        fs::create_directories(out / folder, error);
        if (error) throw PackError((out / folder).string() + ": " + error.message());
        archive.AddFolder(folder);
    }

    // Everything is made by one pool of threads, one a core: first the
    // jobs that are not pictures (the fonts, the sounds longest first, the
    // content files), since a music track takes as long as dozens of
    // pictures, while this thread reads the art recipes; then the pictures.
    // The mistakes a run reports are the same whatever the threads do: the
    // art recipes', then the first failing picture in the recipes' order
    // (pictures are taken in that order and a failure stops taking more),
    // then the fonts', the sound recipes', the first failing sound's and
    // the content's (every one of these jobs is taken before the first
    // picture, and a failure among them stops nothing).

    // A piece of the pack other than a picture: what it makes and how.
    struct Job {
        std::string what;
        std::function<void()> make;
    };
    std::vector<Job> jobs;
    // The fonts first: their mistakes are reported before the sounds'.
    jobs.push_back(
        {"fonts", [&] { FontMaker(packFolder_, fontFolder_).Build(outFolder_, archive); }});
    std::exception_ptr soundPlanFailure;
    try {
        for (SoundJob& sound : AudioBuilder(packFolder_, outFolder_).Plan())
            jobs.push_back({std::move(sound.file), std::move(sound.make)});
    } catch (...) {
        soundPlanFailure = std::current_exception();
    }
    jobs.push_back({"pages, items and tasks", [&] {
                        std::string failure;
                        if (CompileContent(packFolder_, outFolder_, failure) != 0)
                            throw PackError(failure);
                    }});
    const int jobTotal = static_cast<int>(jobs.size());
    std::vector<std::exception_ptr> jobFailures(jobs.size());

    const fs::path art = fs::path(packFolder_) / "art";
    Palette palette;
    ArtBook book;
    std::unique_ptr<FontBook> fonts;
    int total = 0;
    std::vector<std::string> pictures;
    std::vector<std::exception_ptr> failures;

    std::mutex mutex;
    std::condition_variable ready;
    // Set once the recipes are read (or reading them failed, with stop).
    bool recipesRead = false;
    std::atomic<int> next{0}, jobsDone{0}, done{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        std::unique_ptr<Painters> painters;
        for (;;) {
            const int job = next++;
            if (job < jobTotal) {
                try {
                    jobs[static_cast<size_t>(job)].make();
                } catch (...) {
                    jobFailures[static_cast<size_t>(job)] = std::current_exception();
                }
                progress.Step("making", jobs[static_cast<size_t>(job)].what, ++jobsDone, jobTotal);
                continue;
            }
            {
                std::unique_lock<std::mutex> lock(mutex);
                ready.wait(lock, [&] { return recipesRead; });
            }
            const int i = job - jobTotal;
            if (i >= total || stop) return;
            const Recipe& recipe = book.Recipes()[static_cast<size_t>(i)];
            try {
                if (!painters) painters = std::make_unique<Painters>(palette, *fonts);
                Canvas canvas(recipe.Width(), recipe.Height());
                painters->Paint(recipe, canvas);
                recipe.CheckAllUsed();
                pictures[static_cast<size_t>(i)] =
                    recipe.Jpeg() ? canvas.Jpeg(kJpegQuality) : canvas.Png();
                WriteBytes(out / recipe.PackPath(), pictures[static_cast<size_t>(i)]);
            } catch (...) {
                failures[static_cast<size_t>(i)] = std::current_exception();
                stop = true;
            }
            progress.Step("drawing", recipe.PackPath(), ++done, total);
        }
    };
    // One worker a core from the start, so no core waits while this thread
    // reads the recipes; then this thread only waits.
    const unsigned workers = std::min(UsableCores(), 16u);
    std::vector<std::thread> threads;
    try {
        for (unsigned i = 0; i < workers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than cores still make the same pack.
    }
    auto openTheGate = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        recipesRead = true;
        ready.notify_all();
    };
    try {
        palette.Load((art / "palette.yaml").string());
        book.Load(art.string(), palette);
        fonts = std::make_unique<FontBook>(fontFolder_);
    } catch (...) {
        stop = true;
        openTheGate();
        for (auto& thread : threads) thread.join();
        throw;
    }
    const auto& recipes = book.Recipes();
    total = static_cast<int>(recipes.size());
    pictures.resize(recipes.size());
    failures.resize(recipes.size());
    openTheGate();
    if (threads.empty()) work();
    for (auto& thread : threads) thread.join();
    for (const auto& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    if (jobFailures[0]) std::rethrow_exception(jobFailures[0]);
    if (soundPlanFailure) std::rethrow_exception(soundPlanFailure);
    for (const auto& failure : jobFailures) {
        if (failure) std::rethrow_exception(failure);
    }
    for (int i = 0; i < total; ++i) {
        archive.Add(recipes[static_cast<size_t>(i)].PackPath(),
                    std::move(pictures[static_cast<size_t>(i)]));
    }

    // The sounds and content files were written into the tree by their
    // builders; they are taken into the archive from there.
    // A page that does not fit the dialog screen is refused, not cut.
    const auto overflows = PageFit::Overflows(outFolder_);
    if (!overflows.empty()) {
        std::string all;
        for (const auto& line : overflows) all += "\n  " + line;
        throw PackError(std::to_string(overflows.size()) +
                        " dialog line(s) do not fit the screen:" + all);
    }
    std::map<std::string, int> counts;
    for (const char* folder : {"Data/sound", "Data/music", "Data/speech", "Data/itm files",
                               "Data/tsk files", "Data/dif files"}) {
        for (const auto& entry : fs::directory_iterator(out / folder)) {
            if (!entry.is_regular_file()) continue;
            ++counts[folder];
            archive.Add(std::string(folder) + "/" + entry.path().filename().string(),
                        ReadAll(entry.path()));
        }
    }
    archive.Write(archivePath.string());
    WriteBytes(stampPath, fingerprint);

    const int sounds = counts["Data/sound"] + counts["Data/music"] + counts["Data/speech"];
    char summary[256];
    std::snprintf(summary, sizeof summary,
                  "packc: %d pictures, %d sounds, %d pages, archive %s, %.1f s", total, sounds,
                  counts["Data/dif files"], HumanSize(fs::file_size(archivePath, error)).c_str(),
                  progress.Seconds());
    progress.Finish(summary);
    return true;
}
