#pragma once
// The engine's file: positioned reads and writes over a C stream, with the whole-file helpers
// built on it. Paths go through PathToAbsolutePath. A File is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Tarne
{
class File
{
public:
    enum Mode
    {
        kReadPermission = 0,      // "rb"
        kWritePermission = 1,     // "wb", truncating
        kReadWritePermission = 2, // "r+b"
        kAppendPermission = 3,    // "ab"
    };
    enum Flags
    {
        kSilentFlag = 1 << 0, // no message when the open fails
        kRetryFlag = 1 << 1,  // up to 5 attempts, 0.2 seconds apart
    };

    File() = default;
    // Closes a file left open, so that its buffered bytes are not lost.
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Closes any open file first. Any mode outside Mode fails.
    bool Open(const std::string& path, int mode, int flags = 0);
    // False, with an error, when the stream could not be flushed (a full disk, a failed device):
    // the data did not reach the file.
    bool Close();

    // At the current position, which advances when every byte was written.
    bool Write(const void* data, size_t length);
    bool Write(int64_t position, const void* data, size_t length);
    // A short count at the end of the file is a success; 0 on failure.
    size_t Read(int64_t position, void* buffer, size_t length);

    bool IsOpen() const { return m_Handle != nullptr; }
    // Where the next read or write happens; -1 after a failed seek, read or positioned write.
    int64_t GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    // Null when closed.
    FILE* GetHandle() const { return m_Handle; }

private:
    bool SeekTo(int64_t position);

    int64_t m_Position = 0;
    std::string m_Path;
    FILE* m_Handle = nullptr;
};

// fopen of PathToAbsolutePath(path) with the mode's string; null for an unknown mode.
FILE* OpenFile(const std::string& path, int mode);

// True when the file holds at least length bytes and the first length were read.
bool ReadFromFile(const std::string& path, void* buffer, size_t length);
// True when the whole file was read; on a short read the string is emptied.
bool ReadStringFromFile(std::string& out, const std::string& path);
// Creates or truncates; true only when every byte reached the file.
bool WriteBytesToFile(const void* data, size_t length, const std::string& path);
// 0 when the file cannot be opened.
int64_t GetFileLength(const std::string& path);
} // namespace Tarne
