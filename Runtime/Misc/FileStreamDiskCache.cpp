/*
 * Stores a download's payload as separate files in a temporary folder and moves that folder into
 * the bundle cache once everything has arrived. Both stream classes check names in AddFile, ask
 * the writer for room, pass it each piece with its payload position, and commit in Finish. The
 * first error text stops further writing and prevents the commit. A folder that was not committed
 * is deleted with its writer.
 */
#include "Runtime/Misc/FileStreamDiskCache.h"

#include "Runtime/Misc/BundleCache.h"
#include "Runtime/Utilities/CRC32.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <sys/file.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstdio>

namespace Tarne
{
namespace
{
constexpr const char* kCantWriteCacheFile = "Couldn't write to cache file!";

// Cached files are downloads that can be fetched again; they stay out of device backups.
void ExcludeFromBackup(const std::string& path)
{
    const char value = 1;
    // Flags of 0 create the attribute or replace an existing one. The result is not used, so a
    // file system without extended attributes does not stop the caching.
    setxattr(PathToAbsolutePath(path).c_str(), "user.com.apple.MobileBackup", &value, 1, 0);
}

// Only checks the name; the callers append the entry when this returns true. Duplicates are
// refused because WritePiece recognises the open file by its name, and two entries of one name
// would write into the same file.
bool AddCacheEntry(const std::vector<FileStream::Entry>& directory, const std::string& name,
                   std::string& errorText)
{
    if (!IsSafeCacheFileName(name))
    {
        errorText = "Invalid Tarne Web File (Unsafe file name in directory).";
        return false;
    }
    for (const FileStream::Entry& entry : directory)
    {
        if (entry.name == name)
        {
            errorText = "Invalid Tarne Web File (Unsafe file name in directory).";
            return false;
        }
    }
    return true;
}
} // namespace

DiskCacheEntryWriter::DiskCacheEntryWriter(const std::string& cacheKey, int cacheVersion)
    : m_TempFolder(GetBundleCacheManager().CreateTemporaryFolder()), m_CacheKey(cacheKey), m_CacheVersion(cacheVersion)
{
    // A constructor cannot return the failure; WritePiece reports it on the first piece, through
    // the empty folder name or the unopened lock file.
    if (m_TempFolder.empty())
        return;
    // The lock tells the temporary-folder cleanup and FreeSpace that this folder is being written.
    if (m_LockFile.Open(AppendPathName(m_TempFolder, "__lock"), File::kWritePermission))
        flock(fileno(m_LockFile.GetHandle()), LOCK_EX | LOCK_NB);
}

DiskCacheEntryWriter::~DiskCacheEntryWriter()
{
    // Commit clears the folder name after its move, so a committed entry is not touched here.
    if (m_TempFolder.empty() || !IsDirectoryCreated(m_TempFolder))
        return;
    if (m_DataFile.IsOpen())
        m_DataFile.Close();
    if (m_LockFile.IsOpen())
        m_LockFile.Close();
    DeleteFileOrDirectory(m_TempFolder);
}

bool DiskCacheEntryWriter::MakeRoom(uint64_t totalSize, std::string& errorText)
{
    BundleCache& cache = GetBundleCacheManager().GetCurrentCache();
    const int64_t needed = static_cast<int64_t>(totalSize);
    // FreeSpace is called only when the space already free is too small.
    if (cache.GetFreeSpace() < needed && !cache.FreeSpace(needed))
    {
        errorText = "Not enough space in cache to write file.";
        return false;
    }
    return true;
}

// Cuts the piece at the entry borders. With entries A [80, 120) and B [120, 200), a piece at 100
// of length 50 writes 20 bytes at offset 20 of A and closes it, then 30 bytes at offset 0 of B. B
// stays open, and the next piece, at 150, continues it at offset 30.
void DiskCacheEntryWriter::WritePiece(const std::vector<FileStream::Entry>& directory, uint64_t position,
                                      const uint8_t* data, size_t length, std::string& errorText)
{
    if (m_TempFolder.empty() || !m_LockFile.IsOpen())
    {
        errorText = kCantWriteCacheFile;
        return;
    }
    const uint64_t pieceEnd = position + length;
    // Marks entries already dealt with for this piece, so that a repeated pass neither writes them
    // again nor counts their bytes twice.
    std::vector<bool> handled(directory.size(), false);
    for (;;)
    {
        bool deferred = false;
        for (size_t i = 0; i < directory.size(); ++i)
        {
            const FileStream::Entry& entry = directory[i];
            // Skips entries that share no byte with the piece; both ranges exclude their end.
            if (handled[i] || entry.start >= pieceEnd || entry.end <= position)
                continue;
            if (entry.name != m_CurrentFileName)
            {
                if (!m_CurrentFileName.empty())
                {
                    // Only one data file is open at a time. An entry listed before the one that is
                    // still open waits for the next pass, by which time that file may have been
                    // completed and closed.
                    deferred = true;
                    continue;
                }
                handled[i] = true;
                if (!m_DataFile.Open(AppendPathName(m_TempFolder, entry.name), File::kWritePermission))
                {
                    errorText = kCantWriteCacheFile;
                    continue;
                }
                m_CurrentFileName = entry.name;
            }
            handled[i] = true;
            const uint64_t from = std::max<uint64_t>(entry.start, position);
            const uint64_t to = std::min<uint64_t>(entry.end, pieceEnd);
            if (!m_DataFile.Write(static_cast<int64_t>(from - entry.start), data + (from - position), to - from))
                errorText = kCantWriteCacheFile;
            m_BytesWritten += static_cast<int64_t>(to - from);
            // The entry's last byte is written, so the file is closed and the next entry can open
            // its own.
            if (to == entry.end)
            {
                m_DataFile.Close();
                m_CurrentFileName.clear();
            }
        }
        if (!deferred)
            return;
        // The open file reaches past this piece, so a deferred entry overlaps it: such a
        // directory can never be written.
        if (!m_CurrentFileName.empty())
        {
            errorText = kCantWriteCacheFile;
            return;
        }
    }
}

// Runs one checksum over the contents of the files in directory order, not one per file. Files are
// read back from disk in blocks of up to 65536 bytes: 150000 bytes take reads of 65536, 65536 and
// 18928.
bool DiskCacheEntryWriter::CheckCRC(const std::vector<FileStream::Entry>& directory, uint32_t expectedCRC,
                                    std::string& errorText)
{
    if (expectedCRC == 0)
        return true;
    uint32_t crc = CRC32Begin();
    std::vector<uint8_t> buffer(65536);
    for (const FileStream::Entry& entry : directory)
    {
        File file;
        if (!file.Open(AppendPathName(m_TempFolder, entry.name), File::kReadPermission, File::kSilentFlag))
            continue;
        for (int64_t at = 0, size = entry.end - entry.start; at < size;)
        {
            const size_t got = file.Read(at, buffer.data(), std::min<size_t>(buffer.size(), size_t(size - at)));
            if (got == 0)
                break;
            crc = CRC32Update(crc, buffer.data(), got);
            at += static_cast<int64_t>(got);
        }
        file.Close();
    }
    crc = CRC32End(crc);
    if (crc == expectedCRC)
        return true;
    errorText = Format("CRC Mismatch. Expected %lx, got %lx. Will not load AssetBundle",
                       static_cast<unsigned long>(expectedCRC), static_cast<unsigned long>(crc));
    return false;
}

// Each early return leaves m_TempFolder set, so the destructor removes the unfinished folder. The
// existing cache entry is deleted only after the checksum and the info file have succeeded.
void DiskCacheEntryWriter::Commit(const std::vector<FileStream::Entry>& directory, uint32_t expectedCRC,
                                  std::string& errorText)
{
    if (m_DataFile.IsOpen())
        m_DataFile.Close();
    if (!CheckCRC(directory, expectedCRC, errorText))
        return;
    BundleCache& cache = GetBundleCacheManager().GetCurrentCache();
    const std::string cacheFolder = cache.GetFolder("", true);

    std::vector<std::string> names;
    for (const FileStream::Entry& entry : directory)
        names.push_back(entry.name);
    const size_t infoLength = WriteCacheEntryInfo(m_TempFolder, names);
    if (infoLength == 0)
    {
        errorText = "Couldn't write cache header file.";
        return;
    }
    m_BytesWritten += static_cast<int64_t>(infoLength);

    const std::string entryPath = AppendPathName(cacheFolder, cache.GetEntryName(m_CacheKey, m_CacheVersion));
    // A rename cannot replace a directory that has files in it, so an older entry of the same key
    // and version has to go first.
    if (IsDirectoryCreated(entryPath) && !DeleteFileOrDirectory(entryPath))
    {
        errorText = "Couldn't remove existing cached file.";
        return;
    }
    // The lock is released and its file deleted before the move, so that "__lock" does not end up
    // in the cache entry.
    m_LockFile.Close();
    DeleteFileOrDirectory(AppendPathName(m_TempFolder, "__lock"));
    if (std::rename(PathToAbsolutePath(m_TempFolder).c_str(), PathToAbsolutePath(entryPath).c_str()) != 0)
    {
        errorText = "Couldn't move cache data into place.";
        return;
    }
    // From here the files belong to the cache; the empty name keeps the destructor away from them.
    m_TempFolder.clear();
    for (const std::string& name : names)
        ExcludeFromBackup(AppendPathName(entryPath, name));
    ConsolePrintf("%s cached to %s\n", m_CacheKey.c_str(), entryPath.c_str());
    cache.AddEntry(entryPath, m_BytesWritten);
}

void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (AddCacheEntry(m_Directory, name, m_ErrorText))
        AppendEntry(name, start, end, nullptr);
}

// Takes position 0 as the sign of the first output, which must hold the directory. Room is made
// before the directory is read, so a full cache ends the stream before any file is opened.
void CompressedFileStreamDiskCache::ProcessDecompressed(size_t length)
{
    const uint64_t position = GetProcessedSize();
    if (position == 0)
    {
        if (!m_Writer.MakeRoom(GetTotalSize(), m_ErrorText))
            return;
        if (!ReadDirectory(GetOutputBuffer(), length))
            return;
        // AddFile can report a refused name only through m_ErrorText, so a true result from
        // ReadDirectory is not enough.
        if (!m_ErrorText.empty())
            return;
    }
    // Output beyond the payload is dropped: with a total of 1000 and a position of 900, a block of
    // 200 writes 100 bytes. The position must not exceed the total, as the subtraction is
    // unsigned.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(length, GetTotalSize() - position));
    m_Writer.WritePiece(CopyDirectory(), position, GetOutputBuffer(), n, m_ErrorText);
}

void CompressedFileStreamDiskCache::Finish()
{
    // An incomplete download is not committed, and its folder goes with the writer. The decoder is
    // released in either case.
    if (m_ErrorText.empty() && GetProcessedSize() == GetTotalSize())
        m_Writer.Commit(CopyDirectory(), GetExpectedCRC(), m_ErrorText);
    ReleaseDecoder();
}

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (AddCacheEntry(m_Directory, name, m_ErrorText))
        AppendEntry(name, start, end, nullptr);
}

void UncompressedFileStreamDiskCache::FeedData(const uint8_t* data, size_t length)
{
    // After an error the remaining data is ignored.
    if (!m_ErrorText.empty() || length == 0)
        return;
    if (!m_DirectoryRead)
    {
        if (!ReadDirectory(data, length) || !m_ErrorText.empty())
            return;
        if (!m_Writer.MakeRoom(GetTotalSize(), m_ErrorText))
            return;
        // Set only once the directory has been read and room was found, so no piece is written
        // before both.
        m_DirectoryRead = true;
    }
    if (!CheckRoom(length))
        return;
    // WritePiece needs the position where this chunk starts, so AddProcessed may count the chunk
    // only afterwards.
    m_Writer.WritePiece(CopyDirectory(), GetProcessedSize(), data, length, m_ErrorText);
    AddProcessed(length);
}

void UncompressedFileStreamDiskCache::Finish()
{
    if (m_ErrorText.empty() && GetProcessedSize() == GetTotalSize())
        m_Writer.Commit(CopyDirectory(), GetExpectedCRC(), m_ErrorText);
}
} // namespace Tarne
