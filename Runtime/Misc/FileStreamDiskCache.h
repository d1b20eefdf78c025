#pragma once
// Payload stores of downloads that carry a cache key (their URL) and a version: the payload's
// files are written one by one into a fresh temporary folder of the bundle cache, and at the end
// the folder, with an "__info" listing the files, is moved into the cache under the entry name
// of the key and version. Their directory entries carry no memory blocks, so nothing of them is
// loadable while they download.

#include "Runtime/Utilities/CompressedFileStream.h"
#include "Runtime/Utilities/UncompressedFileStream.h"
#include "Runtime/Utilities/File.h"

#include <string>
#include <vector>

namespace Tarne
{
// The writing and commit shared by both disk-cache stores.
class DiskCacheEntryWriter
{
public:
    // Creates the temporary folder and holds its "__lock" for the whole download.
    DiskCacheEntryWriter(const std::string& cacheKey, int cacheVersion);
    // Deletes the temporary folder when nothing was committed.
    ~DiskCacheEntryWriter();
    DiskCacheEntryWriter(const DiskCacheEntryWriter&) = delete;
    DiskCacheEntryWriter& operator=(const DiskCacheEntryWriter&) = delete;

    // False, with errorText set, when the cache cannot take totalSize more bytes.
    bool MakeRoom(uint64_t totalSize, std::string& errorText);
    // Writes the bytes of payload [position, position + length) into the files they belong to.
    void WritePiece(const std::vector<FileStream::Entry>& directory, uint64_t position, const uint8_t* data,
                    size_t length, std::string& errorText);
    // Moves the finished folder into the cache. expectedCRC 0 skips the check of the files.
    void Commit(const std::vector<FileStream::Entry>& directory, uint32_t expectedCRC, std::string& errorText);

    const std::string& GetTemporaryFolder() const { return m_TempFolder; }

private:
    bool CheckCRC(const std::vector<FileStream::Entry>& directory, uint32_t expectedCRC, std::string& errorText);

    File m_DataFile;
    File m_LockFile;
    std::string m_CurrentFileName; // empty = no file open
    std::string m_TempFolder;      // empty once committed
    std::string m_CacheKey;
    int m_CacheVersion = 0;
    int64_t m_BytesWritten = 0; // file bytes plus the length of "__info"
};

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& cacheKey, int cacheVersion) : m_Writer(cacheKey, cacheVersion) {}

    // Every entry is recorded; a name that would leave the entry folder fails the stream.
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    Type GetType() const override { return kCompressedDiskCache; }
    const std::string& GetTemporaryFolder() const { return m_Writer.GetTemporaryFolder(); }

protected:
    void ProcessDecompressed(size_t length) override;

private:
    DiskCacheEntryWriter m_Writer;
};

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(const std::string& cacheKey, int cacheVersion) : m_Writer(cacheKey, cacheVersion) {}

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    void FeedData(const uint8_t* data, size_t length) override;
    Type GetType() const override { return kUncompressedDiskCache; }
    const std::string& GetTemporaryFolder() const { return m_Writer.GetTemporaryFolder(); }

private:
    DiskCacheEntryWriter m_Writer;
    bool m_DirectoryRead = false;
};
} // namespace Tarne
