#pragma once

#include <string>

// Prints a content file of the pack in a readable form: a font description
// as YAML (or JSON), with the record's own field names. Returns the exit
// status; messages go to stderr.
int Decompile(const std::string& file, bool json);
