#pragma once
// Replaces a file's contents so that a reader (or a process killed mid-write) only ever sees the
// old file or the new one: the data goes to a temporary file in the same folder, is flushed to
// disk, and is renamed over the target; the folder entry is flushed last.

#include <string>

namespace Tarne
{
// Called after the temporary file is complete and before it replaces the target; tests stop
// the process there.
using AtomicWriteProbe = void (*)(const std::string& temporaryPath);

// Creates missing parent folders. Returns false with a reason in error.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error,
                         AtomicWriteProbe probe = nullptr);

// Reads a whole file of at most maxBytes. Returns false when it is missing, unreadable or too
// large (missing sets exists to false).
bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& contents, bool& exists);

// mkdir -p; true when the folder exists afterwards.
bool CreateFolders(const std::string& path);
} // namespace Tarne
