/*
 * Wraps stdio streams in a File object that remembers its stream offset, so positioned reads and
 * writes seek only when they have to. An offset of -1 means unknown and forces a seek at the next
 * positioned call. The free functions at the end open a file, do one whole transfer and close it
 * again, and report success only if every byte went through.
 */
#include "Runtime/Utilities/File.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace Tarne
{
namespace
{
// With the retry flag a failing open waits four times 200 ms, so it blocks the calling thread for
// at least 800 ms.
constexpr int kOpenAttempts = 5;
constexpr std::chrono::milliseconds kRetryDelay{200};

// "wb" empties an existing file, while "r+b" keeps the content but fails if the file does not
// exist. An unknown mode gives null, which OpenFile treats as a failed open.
const char* ModeString(int mode)
{
    switch (mode)
    {
        case File::kReadPermission: return "rb";
        case File::kWritePermission: return "wb";
        case File::kReadWritePermission: return "r+b";
        case File::kAppendPermission: return "ab";
        default: return nullptr;
    }
}

// Size of the file behind an open stream, 0 when the system cannot tell.
int64_t StreamLength(FILE* handle)
{
    struct stat status{};
    if (fstat(fileno(handle), &status) != 0)
        return 0;
    return static_cast<int64_t>(status.st_size);
}
} // namespace

// The caller owns the stream and must close it.
FILE* OpenFile(const std::string& path, int mode)
{
    const char* modeString = ModeString(mode);
    if (modeString == nullptr)
        return nullptr;
    return fopen(PathToAbsolutePath(path).c_str(), modeString);
}

// The result of Close is lost here, so a writer that must know whether its data arrived has to
// call Close itself.
File::~File()
{
    if (m_Handle != nullptr)
        Close();
}

bool File::Open(const std::string& path, int mode, int flags)
{
    // Reusing an object closes its earlier file first, whether or not the new one opens.
    Close();
    m_Path = path;
    for (int attempt = 1;; ++attempt)
    {
        m_Handle = OpenFile(path, mode);
        if (m_Handle != nullptr)
        {
            m_Position = mode == kAppendPermission ? ftello(m_Handle) : 0;
            return true;
        }
        if ((flags & kRetryFlag) == 0 || attempt == kOpenAttempts)
            break;
        std::this_thread::sleep_for(kRetryDelay);
    }
    if ((flags & kSilentFlag) == 0)
        ErrorAtLine("Failed to open file at path: " + path, 288);
    return false;
}

bool File::Close()
{
    bool flushed = true;
    // fclose writes out buffered data, so a failure here can mean that earlier successful writes
    // were lost. The stream is gone even then, so the handle is cleared in both cases.
    if (m_Handle != nullptr && fclose(m_Handle) != 0)
    {
        ErrorAtLine("Closing file " + m_Path, 307);
        flushed = false;
    }
    m_Handle = nullptr;
    m_Path.clear();
    return flushed;
}

bool File::SeekTo(int64_t position)
{
    if (position == m_Position)
        return true;
    if (fseeko(m_Handle, static_cast<off_t>(position), SEEK_SET) != 0)
    {
        m_Position = -1;
        return false;
    }
    m_Position = position;
    return true;
}

bool File::Write(const void* data, size_t length)
{
    if (m_Handle == nullptr)
    {
        ErrorAtLine("Writing failed because the file was not opened", 417);
        return false;
    }
    if (fwrite(data, 1, length, m_Handle) != length)
        return false;
    m_Position += static_cast<int64_t>(length);
    return true;
}

// Reading past the end gives a short count: 64 bytes asked at offset 80 of a 100-byte file return
// 20. A stream error returns 0, even if some bytes were already copied.
size_t File::Read(int64_t position, void* buffer, size_t length)
{
    if (m_Handle == nullptr)
    {
        ErrorAtLine("Reading failed because the file was not opened", 385);
        return 0;
    }
    if (!SeekTo(position))
        return 0;
    const size_t count = fread(buffer, 1, length, m_Handle);
    if (count != length && ferror(m_Handle) != 0)
    {
        m_Position = -1;
        return 0;
    }
    m_Position += static_cast<int64_t>(count);
    return count;
}

bool File::Write(int64_t position, const void* data, size_t length)
{
    if (m_Handle == nullptr)
    {
        ErrorAtLine("Writing failed because the file was not opened", 459);
        return false;
    }
    if (!SeekTo(position))
        return false;
    if (fwrite(data, 1, length, m_Handle) != length)
    {
        // Part of the data may have been written, so the offset is no longer known.
        m_Position = -1;
        return false;
    }
    m_Position += static_cast<int64_t>(length);
    return true;
}

bool ReadFromFile(const std::string& path, void* buffer, size_t length)
{
    File file;
    if (!file.Open(path, File::kReadPermission))
        return false;
    // A file shorter than length counts as failure, though the buffer may already hold its bytes;
    // a longer one is simply not read to its end.
    const bool complete = file.Read(0, buffer, length) == length;
    file.Close();
    return complete;
}

bool ReadStringFromFile(std::string& out, const std::string& path)
{
    File file;
    if (!file.Open(path, File::kReadPermission))
        return false;
    out.resize(static_cast<size_t>(StreamLength(file.GetHandle())));
    const bool complete = file.Read(0, out.data(), out.size()) == out.size();
    file.Close();
    // A failed read leaves an empty string and no partial content, while a failed open above
    // leaves out unchanged.
    if (!complete)
        out.clear();
    return complete;
}

bool WriteBytesToFile(const void* data, size_t length, const std::string& path)
{
    File file;
    if (!file.Open(path, File::kWritePermission))
        return false;
    const bool written = file.Write(data, length);
    // Close comes first in the condition so that the file is closed even after a failed write, and
    // its flush counts towards the result.
    return file.Close() && written;
}

// Returns 0 for a file that cannot be opened as well as for an empty one, so the result does not
// show whether the file exists.
int64_t GetFileLength(const std::string& path)
{
    FILE* handle = OpenFile(path, File::kReadPermission);
    if (handle == nullptr)
        return 0;
    const int64_t length = StreamLength(handle);
    fclose(handle);
    return length;
}
} // namespace Tarne
