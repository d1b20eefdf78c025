#pragma once
// Replaces a file's contents so that a reader (or a process killed mid-write) only ever sees the
// old file or the new one: the data goes to a temporary file "<name>.tmp<pid>" in the same
// folder, is flushed to disk, and is renamed over the target; the folder entry is flushed last.

#include <cstddef>
#include <string>

namespace Tarne
{
// Called after the temporary file is complete and before it replaces the target; tests stop
// the process there.
using AtomicWriteProbe = void (*)(const std::string& temporaryPath);

// Creates missing parent folders. Returns false with a reason in error.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error,
                         AtomicWriteProbe probe = nullptr);

// Gives backupPath the file's current contents (atomically, as above) while the file stays in
// place. True when the backup is made or there is no file; false with a reason in error.
bool BackUpFile(const std::string& path, const std::string& backupPath, size_t maxBytes, std::string& error);

// Removes the temporaries "<name of path>*.tmp<pid>" whose saving process is gone: left by a
// save that was killed, they would otherwise pile up beside the file.
void RemoveStaleTemporaries(const std::string& path);

enum class ReadStatus
{
    kRead,
    kMissing,
    kTooLarge,
    // Not readable, or not a regular file (a FIFO or device is refused, never waited on).
    kUnreadable,
};

// Reads a whole file of at most maxBytes; on anything but kRead, error says why.
ReadStatus ReadSmallFile(const std::string& path, size_t maxBytes, std::string& contents, std::string& error);

// mkdir -p; true when the folder exists afterwards.
bool CreateFolders(const std::string& path);

// Flushes a folder's entries (the names made, renamed or removed in it) to the disk: a rename is
// durable only once its folder is. False when the folder cannot be opened or the flush fails.
bool SyncFolder(const std::string& folder);
} // namespace Tarne

extern "C" {
// The scripts' native entry "_SyncFolder" (the game's saves call it after their renames, which the
// runtime's file API cannot flush): 0 when the folder at path was flushed, -1 when path is null,
// no folder, or the flush failed.
int _SyncFolder(const char* path);
}
