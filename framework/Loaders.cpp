#include "Loaders.h"

#include "ErrorReport.h"
#include "GameImage.h"

// FIXME: the resource store and the picture decoders are not in yet; until
// they are, every load reports the loader's error.
std::shared_ptr<TGameImage> LoadGameImageOrStop(const std::string& path, int flags, int midHandle) {
    (void)flags;
    (void)midHandle;
    ShowError("Error loading bitmap " + path, 1);
    return nullptr;
}

bool ResourceExists(const std::string& path) {
    (void)path;
    return false;
}
