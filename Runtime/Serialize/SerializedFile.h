#pragma once
// One serialized engine file: a 20-byte big-endian header, a metadata block (the table of stored
// objects and the list of other files they refer to) and the objects' bytes, each exactly what
// its class's transfer routine writes. The file is untrusted: the header and the whole metadata
// are checked against the stream before anything is allocated or kept, and objects are read on
// demand through a block cache, each bounded to its own byte range.

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/ResourceImage.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
class Object;

// The header's words are big-endian whatever the metadata's endianness.
inline constexpr uint32_t kSerializedFileHeaderSize = 20;
inline constexpr uint32_t kNewestSerializedFileVersion = 9;
// The build target the player reads.
inline constexpr int32_t kSerializedFileTargetPlatform = 9;
// Options of a serialized file (beside the transfer options it passes on to object reads).
inline constexpr uint32_t kSerializedFileBuiltinResources = 0x1000000;
// Classes renumbered since older files; read as the current one.
inline constexpr int kObsoleteClassID = 1012;
inline constexpr int kRenumberedClassID = 1011;

// A file referred to from a serialized file. File id i + 1 of the referring file names its
// external entry i; file id 0 names the file itself.
struct FileIdentifier
{
    std::string pathName;
    int32_t type = 0;
    uint32_t guid[4] = {};
};

// 20 bytes; byteStart already includes the file's data offset.
struct SerializedObjectInfo
{
    int32_t pathID = 0;
    uint32_t byteStart = 0;
    uint32_t byteSize = 0;
    int32_t typeID = 0;
    int16_t classID = 0;
    uint16_t isDestroyed = 0;
};

class SerializedFile
{
public:
    // The block size of files opened from memory.
    static constexpr int kMemoryBlockSize = 102400;

    SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;
    ~SerializedFile();

    // images: kResourceImageCount pointers (any of them null) or null; they stay the caller's.
    bool InitializeRead(const std::string& path, ResourceImage* const* images, int blockSize, int cacheCount,
                        uint32_t options, uint32_t startOffset = 0);
    // blocks: the caller's kMemoryBlockSize blocks holding length bytes; they must outlive the file.
    bool InitializeMemory(uint8_t** blocks, size_t length, uint32_t startOffset, uint32_t options);

    bool IsAvailable(int32_t pathID) const;
    // The caller checks IsAvailable first; -1 when the path id has no entry.
    int GetClassID(int32_t pathID) const;
    // The stored size of the object's data; 0 when the path id has no entry.
    uint32_t GetByteSize(int32_t pathID) const;
    // Appends, in table order, every entry that is not destroyed and whose class can be produced.
    void GetAllPathIDs(std::vector<int32_t>& pathIDs) const;
    // The path id of the last entry; 0 for an empty table.
    int32_t GetHighestPathID() const { return m_Objects.empty() ? 0 : m_Objects.back().pathID; }
    // True when the entry existed; otherwise a destroyed entry is inserted at its sorted place.
    bool DestroyObject(int32_t pathID);

    // Reads the object stored under pathID into object, producing it (with instanceID and mode)
    // when object is null. An unknown or destroyed entry leaves everything as it is; notRead is
    // set to 0 once the object's bytes were read.
    void ReadObject(int32_t pathID, int instanceID, ObjectCreationMode mode, bool persistent, uint8_t* notRead,
                    Object*& object);

    // The new external count, which is the new reference's file id.
    int AddExternalRef(const FileIdentifier& identifier);

    // Records never move once added.
    const std::deque<FileIdentifier>& GetExternalRefs() const { return m_Externals; }
    const std::vector<SerializedObjectInfo>& GetObjects() const { return m_Objects; }
    uint32_t GetOptions() const { return m_Options; }
    bool IsMemoryFile() const { return m_MemoryFile; }
    bool IsBigEndian() const { return m_BigEndian; }
    bool IsModified() const { return m_Modified; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    uint32_t GetVersion() const { return m_Version; }
    std::string GetPathName() const;

private:
    bool FinalizeInitialization(uint32_t options);
    bool ReadHeader();
    bool ParseMetadata(const uint8_t* metadata, size_t size, uint64_t dataOffset, uint64_t dataEnd);
    const SerializedObjectInfo* FindEntry(int32_t pathID) const;

    uint32_t m_StartOffset = 0;
    std::vector<SerializedObjectInfo> m_Objects; // ascending path ids
    bool m_BigEndian = false;
    bool m_Modified = false;
    bool m_MemoryFile = false;
    uint32_t m_Options = 0;
    uint32_t m_Version = 0;
    int32_t m_TargetPlatform = -2; // until the metadata is read
    std::deque<FileIdentifier> m_Externals;
    std::unique_ptr<CacheReaderBase> m_Reader;
    ResourceImage* m_ResourceImages[kResourceImageCount] = {};
};
} // namespace Tarne
