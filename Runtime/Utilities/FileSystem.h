#pragma once
// Tests, listings, creation and deletion of files and directories. These report failure through
// their results and log nothing (IsFileOrDirectoryInUse reports a file it cannot open, as File
// does).

#include <cstddef>
#include <set>
#include <string>

namespace Tarne
{
bool IsFileCreated(const std::string& path);      // an existing regular file
bool IsDirectoryCreated(const std::string& path); // an existing directory

// A regular file is in use when another holder keeps an advisory lock on it (tested with an
// exclusive non-blocking flock, released at once) or when it cannot be opened for reading; a
// directory when anything in its listing is, recursively. Anything else is not.
bool IsFileOrDirectoryInUse(const std::string& path);

// Adds AppendPathName(path, name) for every entry but ".", ".." and ignored names; false when the
// directory cannot be opened.
bool GetFolderContentsAtPath(const std::string& path, std::set<std::string>& out);

// Editor back-ups and files being written, which never appear in listings: an empty name, a name
// starting with '.', "cvs" in any case, a name ending with '~' or with ".tmp" in any case.
bool IsIgnoredFileName(const char* name, size_t length);

// False when a regular file is in the way, true when the directory exists, else mkdir (0755).
bool CreateDirectory(const std::string& path);
// Creates the missing parents first.
bool CreateDirectoryRecursive(const std::string& path);
// A file, or a directory with everything in it. Symbolic links are removed, never followed.
bool DeleteFileOrDirectory(const std::string& path);
} // namespace Tarne
