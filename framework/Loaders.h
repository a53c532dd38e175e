#pragma once

#include <memory>
#include <set>
#include <string>

class TGameImage;
namespace platform {
class Picture;
}

// Loaders that stop the program with the loader's message when a resource
// cannot be loaded. Every path names the resource store, with or without
// "incbin::".

// 1 = pictures loaded straight with the picture loader get a centred
// handle.
extern int AutoMidHandle;

// "Error loading bitmap " + path.
std::shared_ptr<platform::Picture> LoadImageOrStop(const std::string& path, int flags);
// "Error loading anim bitmap " + path.
std::shared_ptr<platform::Picture> LoadAnimImageOrStop(const std::string& path, int frameW,
                                                       int frameH, int first, int count, int flags);
// "Error loading file " + path; the whole file.
std::string ReadFileOrStop(const std::string& path);

// A picture of the game from the store, stopping when it cannot be loaded.
std::shared_ptr<TGameImage> LoadGameImageOrStop(const std::string& path, int flags, int midHandle);

// Whether a resource exists in the store.
bool ResourceExists(const std::string& path);

// Every resource path the loaders were asked for in this run, for the pack
// completeness check.
void NoteResource(const std::string& path);
const std::set<std::string>& ResourcesAsked();

// Reports pictures whose bodies turn out corrupt when first drawn.
void InstallPictureErrorHandler();
