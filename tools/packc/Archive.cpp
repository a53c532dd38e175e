/*
 * Collects files and folder paths in sorted containers and writes them with libzip as one archive
 * whose bytes depend only on the paths and contents. Add and AddFolder only record entries; Write
 * merges both sets into one byte-ordered list, gives each entry fixed Unix attributes and the
 * fixed DOS date and time, stores already-compressed formats and deflates the rest at level 9. Any
 * libzip failure discards the partial archive and throws PackError.
 */
#include "Archive.h"

#include "PackError.h"

#include <zip.h>

#include <cstdio>
#include <vector>

namespace {

// 2000-01-01 00:00 in the archive's MS-DOS date and time fields.
constexpr zip_uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

// True when the path ends in one of the listed extensions and is longer than it, so a bare ".png"
// does not count; matching is case-sensitive, so "X.PNG" is deflated.
bool AlreadyCompressed(const std::string& path) {
    for (const char* extension : {".png", ".jpg", ".ogg"}) {
        const std::string ext = extension;
        if (path.size() > ext.size() &&
            path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
            return true;
    }
    return false;
}

} // namespace

// For "Data/graphics/x.png" the loop records "Data" and "Data/graphics"; adding the same path
// again replaces its bytes.
void Archive::Add(const std::string& path, std::string bytes) {
    files_[path] = std::move(bytes);
    // Every parent folder gets its own entry.
    for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        folders_.insert(path.substr(0, slash));
}

void Archive::AddFolder(const std::string& path) {
    folders_.insert(path);
    for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        folders_.insert(path.substr(0, slash));
}

void Archive::Write(const std::string& file) const {
    // Any existing file is deleted before opening; a failure to delete is ignored.
    std::remove(file.c_str());
    int code = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw PackError(file + ": cannot create the archive: " + text);
    }
    // Reads libzip's message before zip_discard frees the handle; the throw leaves Write, so no
    // caller of fail continues after it.
    auto fail = [&](const std::string& what) {
        const std::string text = what + ": " + zip_strerror(zip);
        zip_discard(zip);
        throw PackError(file + ": " + text);
    };

    // Folders as "name/" sort with the files in one byte-ordered list.
    std::map<std::string, const std::string*> entries;
    for (const auto& folder : folders_) entries[folder + "/"] = nullptr;
    for (const auto& [path, bytes] : files_) entries[path] = &bytes;
    for (const auto& [name, bytes] : entries) {
        zip_int64_t index;
        if (bytes == nullptr) {
            index = zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8);
            if (index < 0) fail("cannot add the folder " + name);
            // The Unix mode goes in the high 16 bits of the external attributes.
            zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, 040755u << 16);
        } else {
            // With freep 0 the source borrows the bytes without taking ownership; files_ stays
            // alive through zip_close, where libzip reads them.
            zip_source_t* source = zip_source_buffer(zip, bytes->data(), bytes->size(), 0);
            if (source == nullptr) fail("cannot add " + name);
            index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                // zip_file_add does not take over the source when it fails, so it is freed here.
                zip_source_free(source);
                fail("cannot add " + name);
            }
            zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, 0100644u << 16);
            if (AlreadyCompressed(name))
                zip_set_file_compression(zip, index, ZIP_CM_STORE, 0);
            else
                zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 9);
        }
        if (zip_file_set_dostime(zip, index, kDosTime, kDosDate, 0) < 0)
            fail("cannot date " + name);
    }
    if (zip_close(zip) < 0) fail("cannot write the archive");
}
