#pragma once

#include <string>

// Names of resources as content files give them: authoring paths with
// either kind of folder separator, reduced to what the store needs.
class TResourceName {
public:
    // What follows the last "/" or "\"; the whole name when it has neither.
    static std::string FilePart(const std::string& path);
    // The file part without its extension (from the last "." of the file
    // part on).
    static std::string BareName(const std::string& path);
    // True when a name may be used as one file name inside a store folder:
    // not empty, not "." or "..", and free of separators, ":" and control
    // characters, so it can never reach outside that folder.
    static bool IsSafeFileName(const std::string& name);
};
