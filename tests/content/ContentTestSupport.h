#pragma once

#include "platform/Store.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Builds content files byte by byte, little-endian, for the readers' tests.
class TBytes {
public:
    TBytes& U8(uint8_t v) {
        bytes_.push_back(static_cast<char>(v));
        return *this;
    }
    TBytes& U16(uint16_t v) {
        return U8(static_cast<uint8_t>(v & 0xFF)).U8(static_cast<uint8_t>(v >> 8));
    }
    TBytes& I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        return U16(static_cast<uint16_t>(u & 0xFFFF)).U16(static_cast<uint16_t>(u >> 16));
    }
    TBytes& Str(const std::string& s) {
        U16(static_cast<uint16_t>(s.size()));
        bytes_ += s;
        return *this;
    }
    TBytes& Raw(const std::string& s) {
        bytes_ += s;
        return *this;
    }
    // n empty strings.
    TBytes& Empty(int n) {
        for (int i = 0; i < n; ++i) U16(0);
        return *this;
    }
    TBytes& Zeros(int n) {
        bytes_.append(static_cast<std::size_t>(n), '\0');
        return *this;
    }
    const std::string& Get() const { return bytes_; }

private:
    std::string bytes_;
};

// A fresh folder under the temporary folder, removed with its contents.
class TTempDir {
public:
    TTempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-content-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Write(const std::string& relative, const std::string& bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

// Mounts a folder over the resource store (starting the store first), so
// loaders find its "Data/…" files. Later mounts cover earlier ones, so tests
// use file names of their own.
inline bool MountInStore(const TTempDir& dir, std::string& error) {
    if (!platform::StoreInit("content_tests")) {
        error = "the resource store did not start";
        return false;
    }
    return platform::MountOverlay(dir.Path().string(), error);
}
