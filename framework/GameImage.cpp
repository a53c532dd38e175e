/*
 * Wraps a platform picture together with a bank name, its size and its handle setting. Create and
 * CreateAuto load from a file, as a single image or as a strip of frames, and CreateFromImage
 * wraps a picture already in memory; each then refreshes the size and applies the mid-handle
 * choice. Drawing and precaching do nothing when no picture is held.
 */
#include "GameImage.h"

#include "IniFile.h"
#include "Loaders.h"

// Removes the directory, anything up to the last "::" and the extension, then uppercases the rest:
// "gfx/Sprites.bank::Hero.png" gives "HERO". Only the last dot is removed, so "a.b.png" gives
// "A.B".
std::string BankName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t colon = file.rfind("::");
    if (colon != std::string::npos) file = file.substr(colon + 2);
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos) file.resize(dot);
    return IniUpperCase(file);
}

std::shared_ptr<TGameImage> TGameImage::Create(const std::string& path, int flags, int midHandle) {
    auto img = std::make_shared<TGameImage>();
    img->Load(path, flags, midHandle);
    return img;
}

std::shared_ptr<TGameImage> TGameImage::CreateAuto(const std::string& path, int frameW, int frameH,
                                                   int first, int count, int flags, int midHandle) {
    auto img = std::make_shared<TGameImage>();
    // A count of 2 or more loads the file as frames of frameW by frameH starting at first; lower
    // counts load a single image.
    if (count >= 2) {
        img->LoadAnim(path, frameW, frameH, first, count, flags, midHandle);
    } else {
        img->Load(path, flags, midHandle);
    }
    return img;
}

std::shared_ptr<TGameImage> TGameImage::CreateFromImage(std::shared_ptr<platform::Picture> picture,
                                                        const std::string& name, int midHandle) {
    // A null picture gives null and creates no object.
    if (!picture) return nullptr;
    auto img = std::make_shared<TGameImage>();
    img->name = IniUpperCase(name);
    img->image = std::move(picture);
    img->GetSize();
    img->MidHandle(midHandle);
    return img;
}

int TGameImage::CalcRAM() const {
    return image ? static_cast<int>(image->DecodedBytes()) : 0;
}

int TGameImage::CalcVRAM() const {
    // Video memory is counted only for a resident picture, and then equals its decoded size.
    return image && image->Resident() ? CalcRAM() : 0;
}

void TGameImage::GetSize() {
    w = image ? image->Width() : 0;
    h = image ? image->Height() : 0;
    // The halves use integer division, so odd sizes round down: a width of 33 gives 16.0.
    w2 = static_cast<float>(w / 2);
    h2 = static_cast<float>(h / 2);
}

int TGameImage::Load(const std::string& path, int flags, int midHandle) {
    name = BankName(path);
    // Returns 1 when a picture was loaded and 0 when none was.
    image = LoadImageOrStop(path, flags);
    GetSize();
    MidHandle(midHandle);
    return image ? 1 : 0;
}

int TGameImage::LoadAnim(const std::string& path, int frameW, int frameH, int first, int count,
                         int flags, int midHandle) {
    name = BankName(path);
    image = LoadAnimImageOrStop(path, frameW, frameH, first, count, flags);
    GetSize();
    MidHandle(midHandle);
    return image ? 1 : 0;
}

void TGameImage::MidHandle(int on) {
    // The flag is recorded even without a picture. Turning it off puts the handle at the top-left
    // corner.
    midhandled = on ? 1 : 0;
    if (!image) return;
    if (on) {
        image->MidHandle();
    } else {
        image->SetHandle(0, 0);
    }
}

int TGameImage::Precache() {
    // Returns 1 only when a picture exists and its precache succeeds.
    return image && image->Precache() ? 1 : 0;
}

void TGameImage::Draw(float x, float y, int frame) {
    if (image) image->Draw(x, y, frame);
}

void TGameImage::DrawRect(float x, float y, float sx, float sy, float sw, float sh, int frame) {
    if (image) image->DrawRect(x, y, sx, sy, sw, sh, frame);
}
