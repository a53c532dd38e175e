#pragma once

#include <string>

// Program-wide helpers for folders and the host system.

// A file name split into its stem and its extension (with the dot); the
// extension starts at the last "." of the part after the folders, and is
// empty when there is none.
void SplitExtension(const std::string& file, std::string& stem, std::string& ext);

// Appends "/" unless the path ends in "/" or a backslash.
std::string AddSlash(const std::string& path);
// The shared data folder root for the machine-wide folder code (0x23), with
// a trailing slash; "" for other codes or when the system has none.
std::string GetSpecialFolder(int code);
// Folders stay private to the user on this platform; nothing to grant.
int GiveFolderFullAccess(const std::string& path);
std::string GetOSName();
// The DirectX version text mapped from the installed version.
std::string GetDirectXVersion();
std::string DirectXVersionFromRegistry(const std::string& registryValue);
int DirectXVersionOK();
int FileExists(const std::string& path);
