#include "Classes/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& contents)
{
    size_t done = 0;
    while (done < contents.size())
    {
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
} // namespace

bool CreateFolders(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat st{};
    if (stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::string parent = ParentOf(path);
    if (parent != path && !CreateFolders(parent))
        return false;
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error,
                         AtomicWriteProbe probe)
{
    const std::string folder = ParentOf(path);
    if (!CreateFolders(folder))
    {
        error = "cannot create folder " + folder + ": " + strerror(errno);
        return false;
    }
    // One temporary name per process: two processes saving at once never share a file.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = "cannot create " + temporary + ": " + strerror(errno);
        return false;
    }
    const bool written = WriteAll(fd, contents) && fsync(fd) == 0;
    const int savedErrno = errno;
    close(fd);
    if (!written)
    {
        unlink(temporary.c_str());
        error = "cannot write " + temporary + ": " + strerror(savedErrno);
        return false;
    }
    if (probe != nullptr)
        probe(temporary);
    if (rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = "cannot replace " + path + ": " + strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& contents, bool& exists)
{
    contents.clear();
    exists = false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    exists = true;
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > maxBytes)
    {
        close(fd);
        return false;
    }
    contents.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < contents.size())
    {
        const ssize_t n = read(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    contents.resize(done);
    return true;
}
} // namespace Tarne
