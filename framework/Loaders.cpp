#include "Loaders.h"

#include "ErrorReport.h"
#include "GameImage.h"
#include "platform/Picture.h"
#include "platform/Store.h"

int AutoMidHandle = 0;

namespace {

// The picture flags choose filtering only: 0 draws pixels sharp.
bool Smooth(int flags) {
    return flags != 0;
}

std::set<std::string>& Asked() {
    static std::set<std::string>* asked = new std::set<std::string>;
    return *asked;
}

// ": it is a named pipe, not a regular file" after a loader's message, when
// the store said why it refused the file; nothing for a file that is missing
// or not a picture.
std::string Reason(const std::string& why) {
    return why.empty() ? "" : ": it " + why;
}

std::shared_ptr<platform::Picture> LoadPicture(const std::string& path, int frameW, int frameH,
                                               int first, int count, int flags, std::string& why) {
    NoteResource(path);
    std::shared_ptr<platform::Picture> picture;
    if (std::string_view stored; platform::StoreView(path, stored)) {
        picture = platform::Picture::FromLastingBytes(stored, path, frameW, frameH, first, count,
                                                      Smooth(flags));
    } else if (std::string bytes; platform::StoreRead(path, bytes, &why)) {
        picture = platform::Picture::FromBytes(std::move(bytes), path, frameW, frameH, first, count,
                                               Smooth(flags));
        // The player's own content is held to its own budget of decoded
        // pictures; one that could never fit it is refused now, before any
        // of its pixels are decoded.
        if (picture && platform::StoreFromOverlay(path)) {
            picture->MarkOverlay();
            const size_t budget = platform::Picture::OverlayBudget();
            if (picture->DecodedBytes() > budget) {
                ShowError("Error loading bitmap " + path + ": its " +
                              std::to_string(picture->PixelWidth()) + " x " +
                              std::to_string(picture->PixelHeight()) + " pixels would pass the " +
                              std::to_string(budget >> 20) +
                              " MB the pictures of your own content may take decoded",
                          1);
                return nullptr;
            }
        }
    }
    if (picture && AutoMidHandle) picture->MidHandle();
    return picture;
}

} // namespace

std::shared_ptr<platform::Picture> LoadImageOrStop(const std::string& path, int flags) {
    std::string why;
    auto picture = LoadPicture(path, 0, 0, 0, 1, flags, why);
    if (!picture) ShowError("Error loading bitmap " + path + Reason(why), 1);
    return picture;
}

std::shared_ptr<platform::Picture> LoadAnimImageOrStop(const std::string& path, int frameW,
                                                       int frameH, int first, int count,
                                                       int flags) {
    std::string why;
    auto picture = LoadPicture(path, frameW, frameH, first, count, flags, why);
    // A strip must hold the frames it is cut into.
    if (picture && count > 1) {
        const bool sized = frameW > 0 && frameH > 0;
        const long long frames = sized ? static_cast<long long>(picture->PixelWidth() / frameW) *
                                             (picture->PixelHeight() / frameH)
                                       : 0;
        if (frames < static_cast<long long>(first) + count) picture.reset();
    }
    if (!picture) ShowError("Error loading anim bitmap " + path + Reason(why), 1);
    return picture;
}

void NoteResource(const std::string& path) {
    const std::string prefix = "incbin::";
    Asked().insert(path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path);
}

const std::set<std::string>& ResourcesAsked() {
    return Asked();
}

std::string ReadFileOrStop(const std::string& path) {
    NoteResource(path);
    std::string bytes, why;
    if (!platform::StoreRead(path, bytes, &why))
        ShowError("Error loading file " + path + Reason(why), 1);
    return bytes;
}

std::shared_ptr<TGameImage> LoadGameImageOrStop(const std::string& path, int flags, int midHandle) {
    return TGameImage::Create(path, flags, midHandle);
}

bool ResourceExists(const std::string& path) {
    return platform::StoreExists(path);
}

void InstallPictureErrorHandler() {
    platform::Picture::SetDecodeFailureHandler([](const std::string& path, const std::string& why) {
        ShowError("Error loading bitmap " + path + (why.empty() ? "" : ": " + why), 1);
    });
}
