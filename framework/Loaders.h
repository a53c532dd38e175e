#pragma once

#include <memory>
#include <string>

class TGameImage;

// Loaders that stop the program with the loader's message when a resource
// cannot be loaded.

// "Error loading bitmap " + path on failure; the handle is centred when
// midHandle is 1.
std::shared_ptr<TGameImage> LoadGameImageOrStop(const std::string& path, int flags, int midHandle);

// Whether a resource (or, without "incbin::", a file) exists.
bool ResourceExists(const std::string& path);
