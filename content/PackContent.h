#pragma once

#include <string>

// The pack tool's operations on the content files, as a library: compile the
// YAML sources of pack/ into the binary files of the Data tree, print a
// binary file as YAML or JSON, and check the sources for broken references.

// Compiles packDir/items.yaml, packDir/tasks/{basic,premium,professional,
// personal}.yaml and every packDir/dialog/**.yaml into dataDir/"Data/itm
// files/pelmora07.itm", dataDir/"Data/tsk files/…" and dataDir/"Data/dif
// files/<page>.dif" (dataDir is the folder that receives the Data tree).
// Returns 0, or -1 with error naming the file, line and field.
int CompileContent(const std::string& packDir, const std::string& dataDir, std::string& error);

// Prints an item (.itm), task (.tsk) or page (.dif) file as YAML in the
// shape of the sources, or as JSON with the records' field names. Compiling
// the YAML again (CompileContentText) gives the same bytes. Returns 0, or -1
// with the reason in out.
int DecompileContent(const std::string& file, bool json, std::string& out);

// Compiles one YAML text (an items, tasks or pages document, as
// DecompileContent prints it; a pages document must hold exactly one page)
// into the bytes of its file, exactly as written. fileName is for errors.
// Returns 0, or -1 with error.
int CompileContentText(const std::string& yaml, const std::string& fileName, std::string& bytes,
                       std::string& error);

// Checks the sources of packDir: links to pages that do not exist, item and
// follow-up task names that are not defined, entry pages of the six
// directories that are missing or not entry pages, and pages that no entry
// page reaches. report gets one line per problem, with file and field.
// Returns the number of problems (0 when the sources are clean).
int CheckContent(const std::string& packDir, std::string& report);
