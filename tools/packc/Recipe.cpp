/*
 * Validates one picture's recipe fields and hands them to painters as typed values, reporting
 * problems at the file and line of the offending field. The constructor fixes name, folder,
 * pattern and pixel size, taking the size from a strip suffix in the name when there is one. Each
 * getter records the field it reads in used_, including absent fields, and CheckAllUsed must run
 * after the painter has read everything. A field present in the recipe but never read is then
 * reported. Every failure goes through Fail, which throws PackError.
 */
#include "Recipe.h"

#include "PackError.h"

#include <algorithm>
#include <charconv>

namespace {

// The folders of the pack's Data tree that pictures go to.
const std::vector<std::string> kPictureFolders = {"graphics", "menus"};

// Strips whose names give the height before the width. The game loads them
// with the numbers as named, so the frames are as wide as the second number.
const std::set<std::string> kHeightFirstStrips = {"write_counter_32x180x6"};

// At most five characters keeps the value within int, so 99999 is the largest accepted. The whole
// text must be consumed, and zero or a minus sign fails through value > 0.
bool ParsePositive(std::string_view text, int& value) {
    if (text.empty() || text.size() > 5) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

// Unlike ParsePositive, this accepts zero and negatives. Leading zeros are fine: "08" gives 8.
bool ParseWhole(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Rejects separators and control characters so the name cannot reach outside the output folder.
bool SafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
    });
}

} // namespace

// Example: "loading_64x48x6.png" has stem "loading_64x48x6" and suffix "64x48x6", giving 64 x 48
// frames, 6 of them. A name without a dot keeps its whole text as the stem. Extra parts, as in
// "1x2x3x4", fail because "3x4" is not wholly a number.
bool Recipe::StripName(const std::string& name, int& frameWidth, int& frameHeight, int& frames) {
    const std::string stem = name.substr(0, name.rfind('.'));
    const auto underscore = stem.rfind('_');
    if (underscore == std::string::npos) return false;
    const std::string_view suffix = std::string_view(stem).substr(underscore + 1);
    const auto x1 = suffix.find('x');
    const auto x2 = x1 == std::string_view::npos ? x1 : suffix.find('x', x1 + 1);
    if (x2 == std::string_view::npos) return false;
    int a = 0, b = 0, n = 0;
    if (!ParsePositive(suffix.substr(0, x1), a) ||
        !ParsePositive(suffix.substr(x1 + 1, x2 - x1 - 1), b) ||
        !ParsePositive(suffix.substr(x2 + 1), n))
        return false;
    // For "write_counter_32x180x6" the frames come out 180 wide and 32 high, so the strip is 1080
    // x 32.
    const bool heightFirst = kHeightFirstStrips.count(stem) != 0;
    frameWidth = heightFirst ? b : a;
    frameHeight = heightFirst ? a : b;
    frames = n;
    return true;
}

Recipe::Recipe(std::string file, int line, std::map<std::string, YAML::Node> fields,
               const Palette& palette)
    : file_(std::move(file)), line_(line), fields_(std::move(fields)), palette_(palette) {
    // The name is read first because Fail quotes name_ in every later message.
    name_ = Text("name", "");
    if (name_.empty()) Fail("name", "every picture needs a name");
    if (!SafeFileName(name_)) Fail("name", "a plain file name is needed (no folders)");
    const auto dot = name_.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name_.substr(dot);
    if (extension != ".png" && extension != ".jpg")
        Fail("name", "the name must end in .png or .jpg");
    jpeg_ = extension == ".jpg";
    folder_ = Choice("folder", "graphics", kPictureFolders);
    pattern_ = Text("pattern", "");
    if (pattern_.empty()) Fail("pattern", "every picture needs a pattern");

    int sizeW = 0, sizeH = 0;
    // Field does not record use, so "size" is marked used here by hand.
    if (const YAML::Node* size = Field("size")) {
        used_.insert("size");
        if (!size->IsSequence() || size->size() != 2) Fail("size", "expected [width, height]");
        try {
            sizeW = (*size)[0].as<int>();
            sizeH = (*size)[1].as<int>();
        } catch (const YAML::Exception&) {
            Fail("size", "expected two whole numbers");
        }
        // Example: [1024, 768] passes; [0, 600] or [9000, 10] stops here.
        if (sizeW < 1 || sizeH < 1 || sizeW > 8192 || sizeH > 8192)
            Fail("size", "each side must be 1 to 8192 pixels");
    }
    // A strip name decides the size. An explicit size is allowed only if it agrees:
    // "a_64x48x6.png" with size [384, 48] passes, and [400, 48] fails.
    if (StripName(name_, frameWidth_, frameHeight_, frames_)) {
        width_ = frameWidth_ * frames_;
        height_ = frameHeight_;
        if (sizeW != 0 && (sizeW != width_ || sizeH != height_))
            Fail("size", "the strip's name makes it " + std::to_string(width_) + "x" +
                             std::to_string(height_));
    } else {
        if (sizeW == 0) Fail("size", "needed for a picture whose name gives no frame size");
        width_ = frameWidth_ = sizeW;
        height_ = frameHeight_ = sizeH;
        frames_ = 1;
    }
}

const YAML::Node* Recipe::Field(const std::string& field) const {
    auto found = fields_.find(field);
    return found == fields_.end() ? nullptr : &found->second;
}

// YAML marks count lines from zero, hence the + 1. An absent field points at the recipe's own
// line.
int Recipe::LineOf(const std::string& field) const {
    const YAML::Node* node = Field(field);
    return node ? node->Mark().line + 1 : line_;
}

void Recipe::Fail(const std::string& field, const std::string& message) const {
    std::string where = file_ + ":" + std::to_string(LineOf(field)) + ": picture '" +
                        (name_.empty() ? "?" : name_) + "'";
    if (!field.empty()) where += ", field '" + field + "'";
    throw PackError(where + ": " + message);
}

// Records the field even when it is absent. CheckAllUsed looks only at fields present in the map,
// so optional fields cost nothing.
std::string Recipe::Text(const std::string& field, const std::string& fallback) const {
    used_.insert(field);
    const YAML::Node* node = Field(field);
    if (node == nullptr) return fallback;
    if (!node->IsScalar()) Fail(field, "expected a single value");
    return node->as<std::string>();
}

int Recipe::Int(const std::string& field, int fallback, int low, int high) const {
    used_.insert(field);
    const YAML::Node* node = Field(field);
    if (node == nullptr) return fallback;
    int value = 0;
    // Decimal digits with leading zeros ("08", from a numbered family) are
    // whole numbers too, though YAML reads them otherwise.
    const std::string text = node->IsScalar() ? node->Scalar() : "";
    // The own parser runs first so "08" reads as 8. yaml-cpp's conversion is the fallback for
    // scalars the parser rejects.
    if (!ParseWhole(text, value)) {
        try {
            value = node->as<int>();
        } catch (const YAML::Exception&) {
            Fail(field, "expected a whole number");
        }
    }
    // The bounds are inclusive: Int("trees", 6, 0, 40) accepts 0 and 40.
    if (value < low || value > high)
        Fail(field, "must be " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

double Recipe::Number(const std::string& field, double fallback, double low, double high) const {
    used_.insert(field);
    const YAML::Node* node = Field(field);
    if (node == nullptr) return fallback;
    double value = 0;
    try {
        value = node->as<double>();
    } catch (const YAML::Exception&) {
        Fail(field, "expected a number");
    }
    if (value < low || value > high)
        Fail(field, "must be between " + std::to_string(low) + " and " + std::to_string(high));
    return value;
}

bool Recipe::Flag(const std::string& field, bool fallback) const {
    used_.insert(field);
    const YAML::Node* node = Field(field);
    if (node == nullptr) return fallback;
    // Fail never returns, so control cannot fall off the end after the catch.
    try {
        return node->as<bool>();
    } catch (const YAML::Exception&) {
        Fail(field, "expected true or false");
    }
}

Colour Recipe::Hue(const std::string& field, const std::string& fallback) const {
    // The fallback passes through Text and is resolved like any other value, so it must name a
    // palette colour.
    const std::string text = Text(field, fallback);
    Colour colour;
    if (!palette_.Resolve(text, colour))
        Fail(field, "'" + text + "' is neither a palette colour nor '#rrggbb'");
    return colour;
}

std::string Recipe::Choice(const std::string& field, const std::string& fallback,
                           const std::vector<std::string>& allowed) const {
    const std::string value = Text(field, fallback);
    if (std::find(allowed.begin(), allowed.end(), value) != allowed.end()) return value;
    std::string list;
    // Builds the message list, e.g. "'attic' is not one of: graphics, menus".
    for (const auto& word : allowed) list += (list.empty() ? "" : ", ") + word;
    Fail(field, "'" + value + "' is not one of: " + list);
}

std::vector<std::string> Recipe::Words(const std::string& field) const {
    used_.insert(field);
    std::vector<std::string> words;
    const YAML::Node* node = Field(field);
    // An absent field and an empty list both give an empty vector.
    if (node == nullptr) return words;
    if (!node->IsSequence()) Fail(field, "expected a list");
    for (const auto& item : *node) {
        if (!item.IsScalar()) Fail(field, "expected a list of words");
        words.push_back(item.as<std::string>());
    }
    return words;
}

bool Recipe::Box(const std::string& field, double& x, double& y, double& w, double& h) const {
    // Returns early without touching used_; an absent field is never reported anyway.
    if (!Has(field)) return false;
    const std::vector<std::string> words = Words(field);
    int v[4] = {0, 0, 0, 0};
    bool ok = words.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) ok = ParseWhole(words[i], v[i]) && v[i] >= 0;
    // Each side must be at least 8 and the box must fit: [10, 10, 100, 50] fits an 800 x 600
    // picture, while [760, 0, 50, 50] fails because 760 + 50 > 800.
    if (!ok || v[2] < 8 || v[3] < 8 || v[0] + v[2] > width_ || v[1] + v[3] > height_)
        Fail(field, "expected [x, y, w, h] of a box inside the picture");
    x = v[0], y = v[1], w = v[2], h = v[3];
    return true;
}

// Must be called only after the pattern's painter has read all its fields; run any earlier, it
// reports fields still to be read.
void Recipe::CheckAllUsed() const {
    for (const auto& entry : fields_)
        if (used_.count(entry.first) == 0)
            Fail(entry.first, "unknown field for the pattern '" + pattern_ + "'");
}
