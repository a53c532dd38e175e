/*
 * Small file-name and system helpers built on platform calls. They split extensions, end folder
 * paths with a slash, check files and folders, and map DirectX version strings from the registry
 * to release names with a pass-or-fail check.
 */
#include "System.h"

#include "platform/Files.h"
#include "platform/Platform.h"

#include <map>

void SplitExtension(const std::string& file, std::string& stem, std::string& ext) {
    const size_t slash = file.find_last_of("/\\");
    const size_t dot = file.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "dir.v2/file" has no extension;
    // "a/b.ogg" splits into "a/b" and ".ogg", with the dot kept.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        stem = file;
        ext.clear();
    } else {
        stem = file.substr(0, dot);
        ext = file.substr(dot);
    }
}

std::string AddSlash(const std::string& path) {
    // Either separator counts as an ending; an empty path becomes "/".
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) return path;
    return path + "/";
}

std::string GetSpecialFolder(int code) {
    // Any code other than 0x23 gives an empty string.
    if (code != 0x23) return "";
    return platform::SharedDataRoot();
}

int GiveFolderFullAccess(const std::string& path) {
    // Only checks that the folder exists: 1 if it does, otherwise 0.
    return platform::FolderExists(path) ? 1 : 0;
}

std::string GetOSName() {
    return platform::OSName();
}

std::string DirectXVersionFromRegistry(const std::string& value) {
    // Several versions appear under two spellings of the registry string; a value not listed maps
    // to an empty string.
    static const std::map<std::string, std::string> kVersions = {
        {"4.02.0095", "1.0"},       {"4.03.00.1096", "2.0"},   {"4.04.0068", "3.0"},
        {"4.04.0069", "3.0"},       {"4.05.00.0155", "5.0"},   {"4.05.01.1721", "5.0"},
        {"4.05.01.1998", "5.0"},    {"4.06.02.0436", "6.0"},   {"4.07.00.0700", "7.0"},
        {"4.07.00.0716", "7.0a"},   {"4.08.00.0400", "8.0"},   {"4.08.01.0881", "8.1"},
        {"4.08.01.0810", "8.1"},    {"4.09.0000.0900", "9.0"}, {"4.09.00.0900", "9.0"},
        {"4.09.0000.0901", "9.0a"}, {"4.09.00.0901", "9.0a"},  {"4.09.0000.0902", "9.0b"},
        {"4.09.00.0902", "9.0b"},   {"4.09.00.0904", "9.0c"},  {"4.09.0000.0904", "9.0c"},
    };
    const auto it = kVersions.find(value);
    return it == kVersions.end() ? "" : it->second;
}

std::string GetDirectXVersion() {
    return DirectXVersionFromRegistry(platform::DirectXRegistryVersion());
}

int DirectXVersionOK() {
    const std::string v = GetDirectXVersion();
    // Only the five oldest listed versions fail with 0; any other result, including the empty
    // string for an unlisted value, passes with 1.
    return (v == "1.0" || v == "2.0" || v == "3.0" || v == "5.0" || v == "6.0") ? 0 : 1;
}

int FileExists(const std::string& path) {
    return platform::FileExists(path) ? 1 : 0;
}
