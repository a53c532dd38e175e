#pragma once

#include <map>
#include <memory>
#include <string>

class TGameImage;

// The pictures shared by all screens, found by upper-case name.
class TImageBank {
public:
    std::string Path;
    std::string Ext = ".png";
    std::map<std::string, std::shared_ptr<TGameImage>> Images;

    int CalcRAM() const;
    int CalcVRAM() const;
    void SetPath(const std::string& path);
    // Loads Path + file (its own extension, else Ext) under the file's bank
    // name, or under key when given.
    void Load(const std::string& file, const std::string& key, int flags, int midHandle);
    void LoadNoMid(const std::string& file, const std::string& key, int flags);
    void LoadAnim(const std::string& file, int frameW, int frameH, int first, int count, int flags,
                  int midHandle);
    // Stops with "Image 'NAME' was Not found in the ImageBank" when absent.
    std::shared_ptr<TGameImage> Find(const std::string& name) const;
    std::shared_ptr<TGameImage> FindTImage(const std::string& name) const;
    void Precache();
    void Clear() { Images.clear(); }
};

// 1 = a failed bank look-up is a fatal error.
extern int ReportMissingResources;
extern TImageBank ImageBank;
