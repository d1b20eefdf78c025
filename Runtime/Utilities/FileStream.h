#pragma once
// Payload stores of web streams. A web stream hands its payload (a directory, then the files
// back to back) in arrival order to one FileStream, which decodes it when it is LZMA-compressed,
// keeps it in fixed memory blocks (or writes it to the bundle cache), publishes each file as soon
// as its last byte is present and checks the CRC-32 of the files at the end.
//
// Threads: the stream's worker feeds and finishes the store; the main thread reads the processed
// size (it only grows) and re-reads the directory, which the directory mutex guards.

#include "Runtime/Utilities/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
// Payload byte p lives in block p / kFileStreamBlockSize at offset p % kFileStreamBlockSize.
// Serialized files are read in place from these blocks.
constexpr uint32_t kFileStreamBlockSize = 102400;

// Fixed-size blocks over a payload of a known size. The pointer array is sized for the whole
// payload; a block is allocated only when the first byte lands in it, so a header that declares
// gigabytes costs nothing until the bytes arrive.
class FileStreamBlocks
{
public:
    FileStreamBlocks() = default;
    ~FileStreamBlocks();
    FileStreamBlocks(const FileStreamBlocks&) = delete;
    FileStreamBlocks& operator=(const FileStreamBlocks&) = delete;

    // False (with the console message) when the pointer array cannot be had.
    bool Reserve(uint64_t totalSize);
    bool IsReserved() const { return m_Blocks != nullptr; }
    // Copies data to payload position [position, position + length), which must lie inside the
    // reserved size. False (with the console message) when a block cannot be allocated.
    bool Write(uint64_t position, const uint8_t* data, size_t length);

    // Null until the first byte is stored. Blocks past the stored bytes may be null.
    uint8_t* const* Get() const { return m_Blocks; }
    size_t Count() const { return m_Count; }

private:
    uint8_t** m_Blocks = nullptr;
    size_t m_Count = 0;
};

// The console texts of a failed block allocation; the store fails with the same text.
std::string BlockArrayAllocationError(uint64_t totalSize);
std::string BlockAllocationError();

class FileStream
{
public:
    enum Type
    {
        kCompressedMemory = 0,
        kCompressedDiskCache = 1,
        kUncompressedMemory = 2,
        kUncompressedDiskCache = 3,
    };

    // One file of the payload, [start, end) in payload positions. blocks is the store's block
    // array for memory stores (the file is complete), null for disk-cache stores.
    struct Entry
    {
        std::string name;
        uint32_t end = 0;
        uint8_t* const* blocks = nullptr;
        uint32_t start = 0;
    };

    FileStream() = default;
    virtual ~FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    virtual void AddFile(const std::string& name, uint32_t start, uint32_t end) = 0;
    // End of the stream: final directory read and CRC check, or the commit to the cache.
    virtual void Finish() = 0;
    // Payload bytes (compressed or stored) in arrival order.
    virtual void FeedData(const uint8_t* data, size_t length) = 0;
    virtual Type GetType() const = 0;
    // Payload size after decompression.
    virtual uint64_t GetTotalSize() const = 0;
    // Payload bytes (after decompression) handled so far; read from other threads.
    virtual uint64_t GetProcessedSize() const = 0;

    // Empty while there is no error.
    const std::string& GetErrorText() const { return m_ErrorText; }
    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }

    // A snapshot of the directory, taken under its mutex.
    std::vector<Entry> CopyDirectory() const;
    Mutex& GetDirectoryMutex() const { return m_DirectoryMutex; }

    // Reads the directory from the first payload bytes, calling AddFile for each entry whose
    // bytes fit the payload. A field that does not fit in length, or an entry reaching past the
    // payload, sets "Invalid Tarne Web File (Can't read Directory)." and returns false.
    bool ReadDirectory(const uint8_t* data, size_t length);
    // Compares the CRC-32 of the listed files' bytes (directory order) with the expected CRC;
    // nothing when none is expected.
    void CheckCRC();

protected:
    void SetErrorText(const std::string& text) { m_ErrorText = text; }
    // Called from AddFile, under the directory mutex.
    void AppendEntry(const std::string& name, uint32_t start, uint32_t end, uint8_t* const* blocks);
    // The memory stores' directory re-read: from block 0 over min(processed, block size) bytes.
    // While streaming (the main thread, beside the feeding thread) an incomplete directory is no
    // error (the rest has not arrived yet) and the error text is not touched; the final read
    // keeps its error. False when the read failed.
    bool UpdateDirectoryFromBlocks(const FileStreamBlocks& blocks, bool streaming);
    // ReadDirectory without the error text: false for the same reads.
    bool ReadDirectoryEntries(const uint8_t* data, size_t length);

    std::vector<Entry> m_Directory; // guarded by m_DirectoryMutex
    // Written only by the thread that feeds the store (and finishes it).
    std::string m_ErrorText;
    uint32_t m_ExpectedCRC = 0; // 0 = no check
    mutable Mutex m_DirectoryMutex;
};
} // namespace Tarne
