/*
 * Takes paths apart and joins them purely as text, without asking the file system, so "." and ".."
 * are not resolved and links are not followed. The one piece of state is the current directory,
 * which relative paths are joined to when they are made absolute.
 */
#include "Runtime/Utilities/PathNameUtility.h"

namespace Tarne
{
namespace
{
// At namespace scope, not a function-local static: the player's exit handler clears it, and a
// local made on first use (after that handler was registered) would be destroyed before it runs.
// Made before main, so it outlives every handler registered from main.
std::string s_CurrentDirectory;

std::string& CurrentDirectory()
{
    return s_CurrentDirectory;
}
} // namespace

bool IsAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string PathToAbsolutePath(const std::string& path)
{
    if (IsAbsolutePath(path))
        return path;
    // While the current directory is still empty, the join returns the relative path unchanged.
    return AppendPathName(CurrentDirectory(), path);
}

const std::string& GetCurrentDirectory()
{
    return CurrentDirectory();
}

void SetCurrentDirectory(const std::string& path)
{
    CurrentDirectory() = path;
}

std::string AppendPathName(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const bool aEndsWithSlash = a.back() == '/';
    const bool bStartsWithSlash = b.front() == '/';
    // Both sides bring a slash, so one is dropped: "data/" and "/a" give "data/a".
    if (aEndsWithSlash && bStartsWithSlash)
        return a + b.substr(1);
    if (aEndsWithSlash || bStartsWithSlash)
        return a + b;
    return a + '/' + b;
}

bool PathStaysInside(const std::string& path)
{
    size_t begin = 0;
    // A begin equal to the size is still valid and stands for the empty component after a trailing
    // slash.
    while (begin <= path.size())
    {
        size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        // Compares the whole component, so "a/../b" is refused while "..a" passes.
        if (path.compare(begin, end - begin, "..") == 0)
            return false;
        begin = end + 1;
    }
    return true;
}

std::string AppendPathNameExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty())
        return path;
    return path + '.' + extension;
}

std::string DeletePathNameExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path;
    const size_t slash = path.rfind('/');
    // The last dot belongs to a folder name: "a.b/c" has its dot at 1 and its slash at 3, and
    // stays whole.
    if (slash != std::string::npos && dot < slash)
        return path;
    return path.substr(0, dot);
}

std::string GetLastPathNameComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DeleteLastPathNameComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // A file directly under the root, such as "/a", also gives an empty text.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void ConvertPathSeparators(std::string&)
{
}
} // namespace Tarne
