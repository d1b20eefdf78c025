/*
 * Answers questions about paths and lists, creates and deletes files and directories through POSIX
 * calls. The public functions take engine paths and resolve them with PathToAbsolutePath just
 * before the system call, while the recursive delete works on absolute paths throughout. Listing
 * and deletion share one directory walk, but only listing filters out ignored names.
 */
#include "Runtime/Utilities/FileSystem.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
bool StatIs(const std::string& path, mode_t type)
{
    struct stat status{};
    // stat follows symbolic links, so a link to a directory counts as a directory here, unlike in
    // DeleteRecursive.
    return stat(PathToAbsolutePath(path).c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

bool EqualsIgnoringCase(const char* a, const char* b, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        if (ToLower(a[i]) != ToLower(b[i]))
            return false;
    }
    return true;
}

bool IsDotOrDotDot(const char* name)
{
    return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

// Visits every entry of a directory but "." and ".."; stops at the first visit that returns
// non-zero and returns its code. -1 when the directory cannot be opened.
template <typename Visit>
int ForEachDirectoryEntry(const std::string& absolutePath, Visit visit)
{
    DIR* directory = opendir(absolutePath.c_str());
    if (directory == nullptr)
        return -1;
    int code = 0;
    while (const dirent* entry = readdir(directory))
    {
        // Without this skip the recursive delete would descend into the directory itself and its
        // parent.
        if (IsDotOrDotDot(entry->d_name))
            continue;
        code = visit(entry->d_name);
        if (code != 0)
            break;
    }
    closedir(directory);
    return code;
}

bool IsFileInUse(const std::string& path)
{
    File file;
    if (!file.Open(path, File::kReadPermission))
        return true;
    const int fd = fileno(file.GetHandle());
    // A flock belongs to one open of the file, so a lock taken through another open counts even
    // within this process.
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        flock(fd, LOCK_UN);
    file.Close();
    return locked;
}

// 0 on success, else the failing call's error.
int DeleteRecursive(const std::string& absolutePath)
{
    struct stat status{};
    // lstat describes the link itself, so a link to a directory goes to unlink below and its
    // target is left alone.
    if (lstat(absolutePath.c_str(), &status) != 0)
        return errno;
    if (!S_ISDIR(status.st_mode))
        return unlink(absolutePath.c_str()) == 0 ? 0 : errno;
    // Children go first because rmdir removes only empty directories. The walk sees ignored names
    // too, since a leftover ".tmp" file would make rmdir fail. The first error ends the walk, and
    // what was deleted by then stays deleted.
    const int code = ForEachDirectoryEntry(absolutePath, [&](const char* name) {
        return DeleteRecursive(AppendPathName(absolutePath, name));
    });
    if (code != 0)
        return code;
    return rmdir(absolutePath.c_str()) == 0 ? 0 : errno;
}
} // namespace

bool IsFileCreated(const std::string& path)
{
    return StatIs(path, S_IFREG);
}

bool IsDirectoryCreated(const std::string& path)
{
    return StatIs(path, S_IFDIR);
}

bool IsFileOrDirectoryInUse(const std::string& path)
{
    if (IsDirectoryCreated(path))
    {
        std::set<std::string> contents;
        GetFolderContentsAtPath(path, contents);
        for (const std::string& entry : contents)
        {
            if (IsFileOrDirectoryInUse(entry))
                return true;
        }
        return false;
    }
    if (IsFileCreated(path))
        return IsFileInUse(path);
    return false;
}

bool GetFolderContentsAtPath(const std::string& path, std::set<std::string>& out)
{
    return ForEachDirectoryEntry(PathToAbsolutePath(path), [&](const char* name) {
               // The path is joined in the caller's form, not the absolute one, so results can be
               // passed back to these functions. Returning 0 keeps the walk going.
               if (!IsIgnoredFileName(name, strlen(name)))
                   out.insert(AppendPathName(path, name));
               return 0;
           }) == 0;
}

bool IsIgnoredFileName(const char* name, size_t length)
{
    // The length test comes first, as name[length - 1] would read before the name when it is
    // empty.
    if (length == 0 || name[0] == '.' || name[length - 1] == '~')
        return true;
    if (length == 3 && EqualsIgnoringCase(name, "cvs", 3))
        return true;
    return length >= 4 && EqualsIgnoringCase(name + length - 4, ".tmp", 4);
}

bool CreateDirectory(const std::string& path)
{
    if (IsFileCreated(path))
        return false;
    if (IsDirectoryCreated(path))
        return true;
    return mkdir(PathToAbsolutePath(path).c_str(), 0755) == 0;
}

bool CreateDirectoryRecursive(const std::string& path)
{
    const std::string parent = DeleteLastPathNameComponent(path);
    if (IsDirectoryCreated(parent))
    {
        if (IsDirectoryCreated(path))
            return true;
        if (IsFileCreated(path))
            return false;
        return CreateDirectory(path);
    }
    // Ends the recursion: with no slash left there is no further parent to create.
    if (path.find('/') == std::string::npos)
        return false;
    // For a/b/c with only a present, the first call makes a/b; the second then finds the parent in
    // place and makes c.
    return CreateDirectoryRecursive(parent) && CreateDirectoryRecursive(path);
}

bool DeleteFileOrDirectory(const std::string& path)
{
    return DeleteRecursive(PathToAbsolutePath(path)) == 0;
}
} // namespace Tarne
