// Reference images of the screens a player looks at: shrinks the drawn
// screenshots to small approved copies, and compares a run's screenshots
// with them, writing what was drawn and where it differs.
//
//   refimage update SHOTS REFS        every SHOTS/NAME.png becomes REFS/NAME.png
//   refimage check SHOTS REFS OUT     compares; OUT/NAME.png and OUT/NAME-diff.png
//                                     for each state that differs
//   refimage selftest SHOTS           a square of each state moved ten pixels
//                                     must be seen as a difference
//
// A reference is the screenshot averaged over blocks of 4 x 4 pixels, its
// channels rounded to 5 bits, so one is about 20 kB. Averaging keeps what a
// player sees (a sprite ten pixels out of place moves its edges by two and a
// half blocks, a text drawn over another darkens the blocks of its strokes)
// while a one-pixel change of antialiasing stays below the tolerance.
#include "platform/Files.h"
#include "platform/ImageCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kBlock = 4;
// A block differs when one of its channels is further than this from the
// reference: rounding to 5 bits is off by at most 7, a moved edge or a
// stroke of text by far more.
constexpr int kChannelTolerance = 24;
// States whose drawing is deterministic differ in no block at all; a few
// blocks are allowed for a renderer that rounds an edge differently.
constexpr int kBlocksAllowed = 3;

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

bool Load(const fs::path& path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return platform::DecodePicture(bytes, image.rgba, image.width, image.height);
}

bool Save(const fs::path& path, const Image& image) {
    return platform::WritePNG(path.string(), image.width, image.height, image.rgba.data());
}

// The average of each block, opaque, rounded to 5 bits a channel (the
// rounding keeps the stored file small).
Image Shrink(const Image& shot) {
    Image small;
    small.width = shot.width / kBlock;
    small.height = shot.height / kBlock;
    small.rgba.assign(static_cast<size_t>(small.width) * small.height * 4, 255);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kBlock; ++dy) {
                    for (int dx = 0; dx < kBlock; ++dx) {
                        const size_t at =
                            (static_cast<size_t>(y * kBlock + dy) * shot.width + x * kBlock + dx) *
                                4 +
                            c;
                        sum += shot.rgba[at];
                    }
                }
                const int mean = (sum + kBlock * kBlock / 2) / (kBlock * kBlock);
                const int rounded = std::min(255, (mean + 4) & ~7);
                small.rgba[(static_cast<size_t>(y) * small.width + x) * 4 + c] =
                    static_cast<unsigned char>(rounded | rounded >> 5);
            }
        }
    }
    return small;
}

std::set<std::string> StatesIn(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") names.insert(entry.path().stem().string());
    }
    return names;
}

int Update(const fs::path& shots, const fs::path& refs) {
    fs::create_directories(refs);
    const auto states = StatesIn(shots);
    if (states.empty()) {
        std::fprintf(stderr, "refimage: no screenshots in %s\n", shots.c_str());
        return 2;
    }
    int changed = 0;
    for (const auto& name : states) {
        Image shot, old;
        if (!Load(shots / (name + ".png"), shot)) {
            std::fprintf(stderr, "refimage: cannot read %s.png\n", name.c_str());
            return 2;
        }
        const Image small = Shrink(shot);
        const fs::path target = refs / (name + ".png");
        const bool known = Load(target, old);
        if (known && old.rgba == small.rgba) continue;
        if (!Save(target, small)) {
            std::fprintf(stderr, "refimage: cannot write %s\n", target.c_str());
            return 2;
        }
        std::printf("%s %s\n", known ? "changed" : "new    ", target.c_str());
        ++changed;
    }
    for (const auto& name : StatesIn(refs)) {
        if (states.count(name)) continue;
        fs::remove(refs / (name + ".png"));
        std::printf("removed %s\n", (refs / (name + ".png")).c_str());
        ++changed;
    }
    std::printf("refimage: %zu states, %d references written or removed\n", states.size(), changed);
    return 0;
}

// The drawn picture darkened, with every differing block in red, at the
// screenshot's size.
Image DiffPicture(const Image& shot, const std::vector<bool>& differs, int smallWidth) {
    Image out = shot;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            unsigned char* p = &out.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
            const size_t block = static_cast<size_t>(y / kBlock) * smallWidth + x / kBlock;
            if (block < differs.size() && differs[block]) {
                p[0] = 255, p[1] = 0, p[2] = 0;
            } else {
                for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] / 3);
            }
            p[3] = 255;
        }
    }
    return out;
}

// Compares one state; returns true when it matches, else writes the drawn
// picture and the difference picture into out and says why.
bool CheckState(const std::string& name, const fs::path& shots, const fs::path& refs,
                const fs::path& out) {
    Image shot, ref;
    if (!Load(shots / (name + ".png"), shot)) {
        std::printf("FAIL %s: the screenshot cannot be read\n", name.c_str());
        return false;
    }
    if (!Load(refs / (name + ".png"), ref)) {
        std::printf("FAIL %s: no reference image (scripts/update-references makes it)\n",
                    name.c_str());
        fs::copy_file(shots / (name + ".png"), out / (name + ".png"),
                      fs::copy_options::overwrite_existing);
        return false;
    }
    const Image small = Shrink(shot);
    if (small.width != ref.width || small.height != ref.height) {
        std::printf("FAIL %s: drawn %dx%d, reference %dx%d\n", name.c_str(), small.width,
                    small.height, ref.width, ref.height);
        return false;
    }
    std::vector<bool> differs(static_cast<size_t>(ref.width) * ref.height, false);
    int count = 0, worst = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < differs.size(); ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(small.rgba[i * 4 + c] - ref.rgba[i * 4 + c]));
        worst = std::max(worst, d);
        if (d <= kChannelTolerance) continue;
        differs[i] = true;
        if (count++ == 0) {
            firstX = static_cast<int>(i % ref.width) * kBlock;
            firstY = static_cast<int>(i / ref.width) * kBlock;
        }
    }
    if (count <= kBlocksAllowed) return true;
    const fs::path drawn = out / (name + ".png"), diff = out / (name + "-diff.png");
    fs::copy_file(shots / (name + ".png"), drawn, fs::copy_options::overwrite_existing);
    Save(diff, DiffPicture(shot, differs, ref.width));
    std::printf("FAIL %s: %d of %zu blocks of %dx%d differ (largest channel difference %d, "
                "first at %d,%d); drawn: %s, difference: %s\n",
                name.c_str(), count, differs.size(), kBlock, kBlock, worst, firstX, firstY,
                drawn.c_str(), diff.c_str());
    return false;
}

int Check(const fs::path& shots, const fs::path& refs, const fs::path& out) {
    fs::create_directories(out);
    const auto states = StatesIn(shots);
    const auto known = StatesIn(refs);
    std::vector<std::string> failed;
    for (const auto& name : states) {
        if (!CheckState(name, shots, refs, out)) failed.push_back(name);
    }
    for (const auto& name : known) {
        if (states.count(name)) continue;
        std::printf("FAIL %s: has a reference image but no script drew it\n", name.c_str());
        failed.push_back(name);
    }
    if (states.empty()) {
        std::printf("FAIL: no screenshots in %s\n", shots.c_str());
        return 1;
    }
    std::printf("refimage: %zu states compared, %zu differ", states.size(), failed.size());
    for (size_t i = 0; i < failed.size(); ++i)
        std::printf("%s%s", i == 0 ? ": " : ", ", failed[i].c_str());
    std::printf("\n");
    return failed.empty() ? 0 : 1;
}

// The number of blocks in which two drawings differ beyond the tolerance.
int DifferingBlocks(const Image& a, const Image& b) {
    const Image sa = Shrink(a), sb = Shrink(b);
    int count = 0;
    for (size_t i = 0; i < sa.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(sa.rgba[i + c] - sb.rgba[i + c]));
        if (d > kChannelTolerance) ++count;
    }
    return count;
}

// Holds the comparison to what it must see: in every drawn state, the
// most detailed 96 x 96 square moved ten pixels to the right must differ.
int SelfTest(const fs::path& shots) {
    constexpr int kSide = 96, kMove = 10;
    int failures = 0, tried = 0;
    for (const auto& name : StatesIn(shots)) {
        Image shot;
        if (!Load(shots / (name + ".png"), shot)) return 2;
        auto at = [&](int x, int y, int c) {
            return static_cast<int>(shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4 + c]);
        };
        long best = 0;
        int bx = 0, by = 0;
        for (int y = 0; y + kSide <= shot.height; y += 32) {
            for (int x = kMove; x + kSide + kMove <= shot.width; x += 32) {
                long detail = 0;
                for (int yy = y; yy < y + kSide; yy += 2)
                    for (int xx = x + 1; xx < x + kSide; xx += 2)
                        detail += std::abs(at(xx, yy, 1) - at(xx - 1, yy, 1));
                if (detail > best) best = detail, bx = x, by = y;
            }
        }
        // A plain picture has nothing to move.
        if (best < 2000) continue;
        ++tried;
        Image moved = shot;
        for (int y = by; y < by + kSide; ++y) {
            for (int x = bx; x < bx + kSide; ++x) {
                for (int c = 0; c < 4; ++c) {
                    moved.rgba[(static_cast<size_t>(y) * shot.width + x + kMove) * 4 + c] =
                        static_cast<unsigned char>(at(x, y, c));
                }
            }
        }
        const int blocks = DifferingBlocks(shot, moved);
        if (blocks <= kBlocksAllowed) {
            std::printf("FAIL %s: the square at %d,%d moved %d pixels differs in only %d blocks\n",
                        name.c_str(), bx, by, kMove, blocks);
            ++failures;
        }
    }
    std::printf("refimage: a moved square is seen in %d of %d states\n", tried - failures, tried);
    return failures == 0 && tried > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "update") return Update(args[1], args[2]);
    if (args.size() == 4 && args[0] == "check") return Check(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == "selftest") return SelfTest(args[1]);
    std::fprintf(stderr, "usage: refimage update SHOTS REFS | check SHOTS REFS OUT | "
                         "selftest SHOTS\n");
    return 2;
}
