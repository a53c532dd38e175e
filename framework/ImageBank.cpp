/*
 * Keeps the global bank of pictures in a map keyed by upper-case bank name. Loading replaces any
 * picture already stored under that name, and every look-up upper-cases the name first. Find
 * treats a miss as a fatal error while ReportMissingResources is nonzero; FindTImage returns null
 * quietly.
 */
#include "ImageBank.h"

#include "ErrorReport.h"
#include "GameImage.h"
#include "IniFile.h"
#include "System.h"

#include <algorithm>

int ReportMissingResources = 1;
TImageBank ImageBank;

int TImageBank::CalcRAM() const {
    long long total = 0;
    for (const auto& [key, img] : Images) total += img->CalcRAM();
    // Summed in 64 bits and clamped to the largest int, so a very large total reports 2147483647
    // instead of wrapping.
    return static_cast<int>(std::min<long long>(total, 0x7fffffff));
}

int TImageBank::CalcVRAM() const {
    long long total = 0;
    for (const auto& [key, img] : Images) total += img->CalcVRAM();
    return static_cast<int>(std::min<long long>(total, 0x7fffffff));
}

void TImageBank::SetPath(const std::string& path) {
    Path = AddSlash(path);
}

void TImageBank::Load(const std::string& file, const std::string& key, int flags, int midHandle) {
    std::string stem, ext;
    SplitExtension(file, stem, ext);
    // A file without its own extension gets the bank's Ext: "hero" loads Path + "hero.png" with
    // the default Ext.
    if (ext.empty()) ext = Ext;
    auto img = TGameImage::Create(Path + stem + ext, flags, midHandle);
    // Without a key, the image is stored under the name TGameImage::Create gave it.
    if (!key.empty()) img->name = IniUpperCase(key);
    Images[img->name] = img;
}

void TImageBank::LoadNoMid(const std::string& file, const std::string& key, int flags) {
    Load(file, key, flags, 0);
}

void TImageBank::LoadAnim(const std::string& file, int frameW, int frameH, int first, int count,
                          int flags, int midHandle) {
    auto img = std::make_shared<TGameImage>();
    // Ext is appended here whether or not the file already has an extension.
    img->LoadAnim(Path + file + Ext, frameW, frameH, first, count, flags, midHandle);
    Images[img->name] = img;
}

std::shared_ptr<TGameImage> TImageBank::Find(const std::string& name) const {
    const std::string key = IniUpperCase(name);
    auto it = Images.find(key);
    if (it != Images.end()) return it->second;
    if (ReportMissingResources) ShowError("Image '" + key + "' was Not found in the ImageBank", 1);
    return nullptr;
}

std::shared_ptr<TGameImage> TImageBank::FindTImage(const std::string& name) const {
    auto it = Images.find(IniUpperCase(name));
    return it == Images.end() ? nullptr : it->second;
}

void TImageBank::Precache() {
    for (auto& [key, img] : Images) img->Precache();
}
