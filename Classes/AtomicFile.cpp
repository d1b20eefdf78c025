/*
 * Saves, backs up and reads small files with POSIX calls, turning failures into a result plus a
 * text. A save passes its data through a temporary beside the target; a backup gives the file a
 * second name the same way and falls back on a bounded read followed by a save. TemporaryPathFor
 * makes the temporary names and TemporaryOwner recognises them during the sweep of leftovers, so
 * the two must change together. No state is kept between calls.
 */
#include "Classes/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
// Works on the text alone: "saves/a.dat" gives "saves", "a.dat" gives "." and "/a.dat" gives "/".
std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// One temporary name per process: two processes saving at once never share a file.
std::string TemporaryPathFor(const std::string& path)
{
    // Process 123 saving "saves/a.dat" gets "saves/a.dat.tmp123". The name is the same throughout
    // a process, so two saves of one path must not overlap within it.
    return path + ".tmp" + std::to_string(getpid());
}

// The saving process of a temporary name "<prefix>.tmp<pid>", or 0 when the name is not one.
pid_t TemporaryOwner(const std::string& name, const std::string& prefix)
{
    // The last mark counts, and text may stand between prefix and mark: with prefix "a.dat", both
    // "a.dat.tmp77" and "a.dat.bak.tmp77" give 77.
    const size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark < prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string digits = name.substr(mark + 4);
    // Digits only, and at most nine of them: 999999999 fits a 32-bit number, so the conversion
    // below cannot throw or overflow.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

// One write may take only part of the data, so the loop goes on from where it stopped and repeats
// a call interrupted by a signal. Empty contents succeed without a write. On failure errno still
// holds the reason for the caller.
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

// Works upwards until it meets something that exists, then creates on the way back: for "saves/a"
// it finds ".", makes "saves", then "saves/a". An existing path that is no folder gives false.
bool CreateFolders(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat st{};
    if (stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::string parent = ParentOf(path);
    // The root and "." are their own parents; the comparison ends the recursion there.
    if (parent != path && !CreateFolders(parent))
        return false;
    // EEXIST counts as success because another process may make the folder between the stat and
    // this call.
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
    // In the target's own folder, because rename replaces in one step only within a file system.
    const std::string temporary = TemporaryPathFor(path);
    // No following a link planted at the temporary name: the write would land wherever it points.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        error = "cannot create " + temporary + ": " + strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name on a file whose contents were not yet written.
    const bool written = WriteAll(fd, contents) && fsync(fd) == 0;
    // The close and unlink below may change errno, so the reason for the failure is kept first.
    const int savedErrno = errno;
    close(fd);
    if (!written)
    {
        unlink(temporary.c_str());
        error = "cannot write " + temporary + ": " + strerror(savedErrno);
        return false;
    }
    // At this point the temporary is complete and flushed while the target still has its old
    // contents.
    if (probe != nullptr)
        probe(temporary);
    if (rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = "cannot replace " + path + ": " + strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool BackUpFile(const std::string& path, const std::string& backupPath, size_t maxBytes, std::string& error)
{
    // A second name for the same inode copies nothing and works for a file of any size.
    const std::string temporary = TemporaryPathFor(backupPath);
    // link refuses an existing name, and a killed process with the same number may have left one.
    unlink(temporary.c_str());
    // Sharing the inode works as a backup because WriteFileAtomically puts a new inode under the
    // name. Code that wrote into the original in place would change the backup as well.
    if (link(path.c_str(), temporary.c_str()) == 0)
    {
        if (rename(temporary.c_str(), backupPath.c_str()) != 0)
        {
            error = "cannot replace " + backupPath + ": " + strerror(errno);
            unlink(temporary.c_str());
            return false;
        }
        SyncFolder(ParentOf(backupPath));
        return true;
    }
    // Some file systems (and protected links) refuse hard links: copy instead.
    std::string contents;
    // Reached whenever the link fails, also when there is no file, which then ends as success. The
    // size limit applies only to this copy.
    switch (ReadSmallFile(path, maxBytes, contents, error))
    {
    case ReadStatus::kMissing: return true;
    case ReadStatus::kRead: return WriteFileAtomically(backupPath, contents, error);
    default: error = "cannot copy " + path + ": " + error; return false;
    }
}

void RemoveStaleTemporaries(const std::string& path)
{
    const std::string folder = ParentOf(path);
    const size_t slash = path.find_last_of('/');
    // Directory entries come without their folder, so the prefix must be the bare file name.
    const std::string prefix = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(dir))
    {
        const pid_t owner = TemporaryOwner(entry->d_name, prefix);
        if (owner <= 0)
            continue;
        // Only a process that no longer exists cannot be saving; one that does exist keeps its file.
        const bool gone = owner == self || (kill(owner, 0) != 0 && errno == ESRCH);
        // This process's own number counts as gone too, so call this only while no save of the
        // file is under way here. A process that exists but may not be signalled fails with EPERM,
        // not ESRCH, and keeps its file.
        if (gone)
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

ReadStatus ReadSmallFile(const std::string& path, size_t maxBytes, std::string& contents, std::string& error)
{
    contents.clear();
    error.clear();
    // Non-blocking: opening a FIFO would otherwise wait for a writer; regular files ignore it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
    {
        error = strerror(errno);
        return errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kUnreadable;
    }
    struct stat st{};
    ReadStatus status = ReadStatus::kRead;
    // Type and size are asked of the open descriptor, not the path, so they describe the very file
    // that is read. With a limit of 65536, a file of exactly 65536 bytes is read and one of 65537
    // is refused.
    if (fstat(fd, &st) != 0)
    {
        error = strerror(errno);
        status = ReadStatus::kUnreadable;
    }
    else if (!S_ISREG(st.st_mode))
    {
        error = "not a regular file";
        status = ReadStatus::kUnreadable;
    }
    else if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        status = ReadStatus::kTooLarge;
    }
    if (status != ReadStatus::kRead)
    {
        close(fd);
        return status;
    }
    contents.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < contents.size())
    {
        const ssize_t n = read(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            // Part of a file is not the file: a caller would take it for one cut short.
            error = strerror(errno);
            status = ReadStatus::kUnreadable;
            break;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    // A file that shrank after the size check ends the loop early and is cut to the bytes really
    // read; a failed read leaves nothing. Bytes added after the check are not read.
    contents.resize(status == ReadStatus::kRead ? done : 0);
    return status;
}
bool SyncFolder(const std::string& folder)
{
    // O_DIRECTORY makes the open fail for anything but a folder.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool synced = fsync(dir) == 0;
    close(dir);
    return synced;
}
} // namespace Tarne

int _SyncFolder(const char* path)
{
    // Null is tested first because a std::string must not be built from it.
    return path != nullptr && Tarne::SyncFolder(path) ? 0 : -1;
}
