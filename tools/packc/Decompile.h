#pragma once

#include <string>

// Prints a content file of the pack in a readable form: a font description,
// an item, task or dialog page file as YAML (or JSON), with the records' own
// field names. Returns the exit status; messages go to stderr.
int Decompile(const std::string& file, bool json);
