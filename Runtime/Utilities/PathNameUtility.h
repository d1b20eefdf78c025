#pragma once
// Path names as the engine writes them: '/' separates components on every platform, and a
// relative path is relative to the engine's current directory (the data folder, once the player
// has started), not to the process's working directory.

#include <string>

namespace Tarne
{
bool IsAbsolutePath(const std::string& path);
// The path itself when absolute, else joined to the current directory.
std::string PathToAbsolutePath(const std::string& path);

// Process-wide; empty until the player sets it at start-up. Set once before other threads run.
const std::string& GetCurrentDirectory();
void SetCurrentDirectory(const std::string& path);

// Joins with exactly one '/'; an empty side gives the other side unchanged.
std::string AppendPathName(const std::string& a, const std::string& b);
// No ".." component: joined to a folder with AppendPathName, the path stays below that folder.
bool PathStaysInside(const std::string& path);
// path + "." + extension, or path when the extension is empty.
std::string AppendPathNameExtension(const std::string& path, const std::string& extension);
// Cuts from the last '.' when it lies in the last component.
std::string DeletePathNameExtension(const std::string& path);
// After the last '/', or the whole path without one.
std::string GetLastPathNameComponent(const std::string& path);
// Before the last '/', or empty without one.
std::string DeleteLastPathNameComponent(const std::string& path);
// '/' is already the separator here; kept so that callers stay portable.
void ConvertPathSeparators(std::string& path);
} // namespace Tarne
