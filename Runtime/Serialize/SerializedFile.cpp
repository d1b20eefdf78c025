#include "Runtime/Serialize/SerializedFile.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/LabelledBuffer.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/ObjectProducer.h"
#include "Runtime/Utilities/EngineVersion.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace Tarne
{
namespace
{
constexpr uint32_t kClassIDMonoBehaviour = 114;
constexpr uint32_t kAllHideFlags = 0xF;

uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

// Reads the metadata in its own endianness. Every read stays inside the buffer: a read that does
// not fit yields zero and marks the reader failed, and the parse is then refused.
class MetadataReader
{
public:
    MetadataReader(const uint8_t* data, size_t size, bool bigEndian)
        : m_Position(data), m_End(data + size), m_Swap(bigEndian != (std::endian::native == std::endian::big))
    {
    }

    template <class T>
    T Read()
    {
        static_assert(std::is_integral_v<T>);
        T value = 0;
        if (sizeof(T) > Remaining())
        {
            m_Failed = true;
            m_Position = m_End;
            return 0;
        }
        std::memcpy(&value, m_Position, sizeof(T));
        m_Position += sizeof(T);
        if (m_Swap)
            value = ByteSwap(value);
        return value;
    }
    void ReadBytes(void* destination, size_t size)
    {
        if (size > Remaining())
        {
            m_Failed = true;
            m_Position = m_End;
            std::memset(destination, 0, size);
            return;
        }
        std::memcpy(destination, m_Position, size);
        m_Position += size;
    }
    // NUL-terminated; a string that reaches the end without one ends there.
    std::string ReadString()
    {
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(m_Position, 0, Remaining()));
        const uint8_t* end = nul != nullptr ? nul : m_End;
        std::string text(reinterpret_cast<const char*>(m_Position), static_cast<size_t>(end - m_Position));
        m_Position = nul != nullptr ? nul + 1 : m_End;
        return text;
    }

    size_t Remaining() const { return static_cast<size_t>(m_End - m_Position); }
    bool Failed() const { return m_Failed; }
    bool Swaps() const { return m_Swap; }
    // The next size bytes, which the caller has checked to be there, and moves past them.
    const uint8_t* Take(size_t size)
    {
        const uint8_t* bytes = m_Position;
        m_Position += size;
        return bytes;
    }

    template <class T>
    static T ByteSwap(T value)
    {
        using U = std::make_unsigned_t<T>;
        U u = static_cast<U>(value);
        U swapped = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
        {
            swapped = static_cast<U>((swapped << 8) | (u & 0xFF));
            u = static_cast<U>(u >> 8);
        }
        return static_cast<T>(swapped);
    }

    const uint8_t* m_Position;
    const uint8_t* m_End;
    bool m_Swap;
    bool m_Failed = false;
};

template <class T, bool Swap>
T LoadField(const uint8_t*& bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    bytes += sizeof(T);
    if constexpr (Swap)
        value = MetadataReader::ByteSwap(value);
    return value;
}

// The object table, count entries the caller has checked to lie in the buffer. One form per
// byte order and id width, with the fields read straight off the bytes: read one field at a
// time through the checked reader, the loop of a large table waited on its own cursor.
template <bool Swap, bool LongPathIDs>
bool ParseObjectTable(const uint8_t* bytes, int32_t count, uint64_t dataOffset, uint64_t dataEnd,
                      std::vector<SerializedObjectInfo>& objects)
{
    objects.reserve(objects.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        SerializedObjectInfo entry;
        if constexpr (LongPathIDs)
        {
            const int64_t wide = LoadField<int64_t, Swap>(bytes);
            // Only 32 bits are kept; an id that needs more would alias another object.
            if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
                return false;
            entry.pathID = static_cast<int32_t>(wide);
        }
        else
        {
            entry.pathID = LoadField<int32_t, Swap>(bytes);
        }
        const uint64_t byteStart = uint64_t(LoadField<uint32_t, Swap>(bytes)) + dataOffset;
        const uint64_t byteSize = LoadField<uint32_t, Swap>(bytes);
        entry.typeID = LoadField<int32_t, Swap>(bytes);
        entry.classID = LoadField<int16_t, Swap>(bytes);
        entry.isDestroyed = LoadField<uint16_t, Swap>(bytes);
        constexpr uint64_t kSigned32Limit = uint64_t(std::numeric_limits<int32_t>::max());
        if (byteStart > kSigned32Limit || byteSize > kSigned32Limit || byteStart + byteSize > dataEnd)
            return false;
        // Lookups bisect the table: an unsorted table would hide objects or find the wrong one.
        if (!objects.empty() && entry.pathID <= objects.back().pathID)
            return false;
        entry.byteStart = static_cast<uint32_t>(byteStart);
        entry.byteSize = static_cast<uint32_t>(byteSize);
        if (entry.classID == kObsoleteClassID)
            entry.classID = kRenumberedClassID;
        if (entry.typeID == kObsoleteClassID)
            entry.typeID = kRenumberedClassID;
        objects.push_back(entry);
    }
    return true;
}

// Stored bytes of the smallest external entry of each version (empty strings).
size_t MinimumExternalSize(uint32_t version)
{
    if (version >= 6)
        return 1 + 16 + 4 + 1;
    if (version == 5)
        return 16 + 4 + 1;
    return 1;
}

bool VersionStringMatches(const std::string& stored)
{
    const size_t lineFeed = stored.find('\n');
    if (lineFeed != std::string::npos)
        return stored.compare(lineFeed + 1, std::string::npos, "1") == 0;
    return stored == kEngineVersion;
}

bool ByPathID(const SerializedObjectInfo& entry, int32_t pathID) { return entry.pathID < pathID; }
} // namespace

SerializedFile::SerializedFile() = default;
SerializedFile::~SerializedFile() = default;

bool SerializedFile::InitializeRead(const std::string& path, ResourceImage* const* images, int blockSize,
                                    int cacheCount, uint32_t options, uint32_t startOffset)
{
    m_StartOffset = startOffset;
    m_Reader = std::make_unique<FileCacherRead>(path, blockSize, cacheCount);
    for (int i = 0; i < kResourceImageCount; ++i)
        m_ResourceImages[i] = images != nullptr ? images[i] : nullptr;
    return FinalizeInitialization(options);
}

bool SerializedFile::InitializeMemory(uint8_t** blocks, size_t length, uint32_t startOffset, uint32_t options)
{
    m_MemoryFile = true;
    m_StartOffset = startOffset;
    m_Reader = std::make_unique<MemoryCacherReadBlocks>(blocks, length, kMemoryBlockSize);
    return FinalizeInitialization(options);
}

bool SerializedFile::FinalizeInitialization(uint32_t options)
{
    m_Options = options | TransferOptionSerializedFileRead;
    return ReadHeader();
}

std::string SerializedFile::GetPathName() const
{
    return m_Reader != nullptr ? m_Reader->GetPathName() : std::string();
}

bool SerializedFile::ReadHeader()
{
    // All positions in 64 bits: a header word near 4 GB cannot wrap a bound.
    const uint64_t streamLength = m_Reader->GetFileLength();
    const uint64_t start = m_StartOffset;
    if (start > streamLength || streamLength - start < kSerializedFileHeaderSize)
        return false;
    uint8_t header[kSerializedFileHeaderSize];
    m_Reader->DirectRead(header, m_StartOffset, sizeof(header));
    const uint64_t metadataSize = ReadBigEndian32(header + 0);
    const uint64_t fileSize = ReadBigEndian32(header + 4);
    const uint32_t version = ReadBigEndian32(header + 8);
    uint64_t dataOffset = ReadBigEndian32(header + 12);
    if (metadataSize == 0xFFFFFFFFu || version == 1 || version > kNewestSerializedFileVersion)
        return false;
    if (start + fileSize > streamLength)
        return false;

    uint64_t metadataStart, metadataBytes, dataEnd;
    uint8_t endianness;
    if (version >= 9)
    {
        // The metadata lies inside the file, after the header.
        if (dataOffset > fileSize || metadataSize > fileSize - kSerializedFileHeaderSize ||
            fileSize < kSerializedFileHeaderSize)
            return false;
        endianness = header[16];
        metadataStart = kSerializedFileHeaderSize;
        metadataBytes = metadataSize;
        dataEnd = fileSize;
    }
    else
    {
        if (metadataSize == 0 || metadataSize > fileSize)
            return false;
        m_Reader->DirectRead(&endianness, m_StartOffset + (fileSize - metadataSize), 1);
        metadataStart = fileSize - metadataSize + 1;
        metadataBytes = metadataSize - 1;
        dataOffset = 0;
        dataEnd = fileSize - metadataSize;
    }
    if (endianness > 1)
        return false;
    m_Version = version;
    m_BigEndian = endianness == 1;

    LabelledBuffer<kMemSerialization> metadata = TryAllocateLabelledBuffer<kMemSerialization>(metadataBytes);
    bool parsed = false;
    if (metadata != nullptr)
    {
        m_Reader->DirectRead(metadata.get(), m_StartOffset + metadataStart, metadataBytes);
        parsed = ParseMetadata(metadata.get(), metadataBytes, dataOffset, dataEnd);
    }
    if (!parsed)
    {
        m_Objects.clear();
        m_Externals.clear();
        ErrorAtLine(Format("Failed to read file '%s' because it is corrupted.", GetPathName().c_str()), __LINE__);
        return false;
    }
    return true;
}

bool SerializedFile::ParseMetadata(const uint8_t* data, size_t size, uint64_t dataOffset, uint64_t dataEnd)
{
    MetadataReader reader(data, size, m_BigEndian);
    const uint32_t version = m_Version;
    std::string versionString;
    if (version >= 7)
        versionString = reader.ReadString();
    if (version >= 8)
    {
        m_TargetPlatform = reader.Read<int32_t>();
        if (m_TargetPlatform != kSerializedFileTargetPlatform)
        {
            ErrorAtLine(Format("The file can not be loaded because it was created for another build target that is not "
                               "compatible with this platform.\nPlease make sure to build asset bundles using the "
                               "build target platform that it is used by.\nFile's Build target is: %d\n",
                               m_TargetPlatform),
                        __LINE__);
            return false;
        }
    }
    const int32_t typeTreeFlag = reader.Read<int32_t>();
    if (typeTreeFlag != 0)
        ErrorAtLine("Serialized file contains typetree's but the target can't use them. Will ignore typetrees.", __LINE__);
    const bool longPathIDs = version >= 7 && reader.Read<int32_t>() != 0;

    const int32_t objectCount = reader.Read<int32_t>();
    const size_t entrySize = (longPathIDs ? 8 : 4) + 4 + 4 + 4 + 2 + 2;
    if (reader.Failed() || objectCount < 0 || static_cast<size_t>(objectCount) > reader.Remaining() / entrySize)
        return false;
    // The count check above keeps the whole table inside the buffer.
    const uint8_t* table = reader.Take(static_cast<size_t>(objectCount) * entrySize);
    const bool parsedTable =
        reader.Swaps() ? (longPathIDs ? ParseObjectTable<true, true>(table, objectCount, dataOffset, dataEnd, m_Objects)
                                      : ParseObjectTable<true, false>(table, objectCount, dataOffset, dataEnd, m_Objects))
                       : (longPathIDs ? ParseObjectTable<false, true>(table, objectCount, dataOffset, dataEnd, m_Objects)
                                      : ParseObjectTable<false, false>(table, objectCount, dataOffset, dataEnd, m_Objects));
    if (!parsedTable)
        return false;

    // Formats before 7 store no version text to check.
    if (version >= 7 && !m_Objects.empty() && typeTreeFlag == 0 &&
        (m_Options & kSerializedFileBuiltinResources) == 0 && !VersionStringMatches(versionString))
    {
        ErrorAtLine("Invalid serialized file version. File: \"" + GetPathName() + "\". Expected version: " +
                        kEngineVersion + ". Actual version: " + versionString + ".",
                    __LINE__);
        return false;
    }

    const int32_t externalCount = reader.Read<int32_t>();
    if (reader.Failed() || externalCount < 0 ||
        static_cast<size_t>(externalCount) > reader.Remaining() / MinimumExternalSize(version))
        return false;
    m_Externals.resize(static_cast<size_t>(externalCount));
    for (FileIdentifier& external : m_Externals)
    {
        if (version >= 6)
            reader.ReadString();
        if (version >= 5)
        {
            for (uint32_t& word : external.guid)
                word = reader.Read<uint32_t>();
            external.type = reader.Read<int32_t>();
        }
        external.pathName = reader.ReadString();
    }
    if (version >= 5)
        reader.ReadString();
    return !reader.Failed();
}

const SerializedObjectInfo* SerializedFile::FindEntry(int32_t pathID) const
{
    const auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID, ByPathID);
    return found != m_Objects.end() && found->pathID == pathID ? &*found : nullptr;
}

bool SerializedFile::IsAvailable(int32_t pathID) const
{
    const SerializedObjectInfo* entry = FindEntry(pathID);
    return entry != nullptr && entry->isDestroyed == 0;
}

int SerializedFile::GetClassID(int32_t pathID) const
{
    const SerializedObjectInfo* entry = FindEntry(pathID);
    return entry != nullptr ? entry->classID : -1;
}

uint32_t SerializedFile::GetByteSize(int32_t pathID) const
{
    const SerializedObjectInfo* entry = FindEntry(pathID);
    return entry != nullptr ? entry->byteSize : 0;
}

void SerializedFile::GetAllPathIDs(std::vector<int32_t>& pathIDs) const
{
    for (const SerializedObjectInfo& entry : m_Objects)
    {
        if (entry.isDestroyed != 0)
            continue;
        const ClassInfo* info = GetObjectProducer().GetClassInfo(entry.classID);
        if (info != nullptr && info->factory != nullptr)
            pathIDs.push_back(entry.pathID);
    }
}

bool SerializedFile::DestroyObject(int32_t pathID)
{
    m_Modified = true;
    const auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID, ByPathID);
    if (found != m_Objects.end() && found->pathID == pathID)
    {
        found->isDestroyed = 1;
        return true;
    }
    SerializedObjectInfo entry;
    entry.pathID = pathID;
    entry.isDestroyed = 1;
    m_Objects.insert(found, entry);
    return false;
}

void SerializedFile::ReadObject(int32_t pathID, int instanceID, ObjectCreationMode mode, bool persistent,
                                uint8_t* notRead, Object*& object)
{
    const SerializedObjectInfo* entry = FindEntry(pathID);
    if (entry == nullptr || entry->isDestroyed != 0)
        return;
    // Object data of big-endian files cannot be read; a default object must not pass for a
    // loaded one.
    if (m_BigEndian)
    {
        ErrorAtLine(Format("Can not read object %d of file '%s': the objects of big-endian files can not be loaded.",
                           pathID, GetPathName().c_str()),
                    __LINE__);
        return;
    }
    // An object given for re-reading must be of the stored class, or its routine would read
    // another class's bytes.
    if (object != nullptr && object->GetClassID() != entry->classID)
    {
        ErrorAtLine(Format("Can not read object %d of file '%s' into an object of class '%s'.", pathID,
                           GetPathName().c_str(), GetObjectProducer().ClassIDToString(object->GetClassID()).c_str()),
                    __LINE__, object->GetInstanceID());
        return;
    }
    if (object == nullptr)
    {
        object = GetObjectProducer().Produce(entry->classID, instanceID, kMemBaseObject, mode);
        if (object == nullptr)
        {
            ErrorAtLine("Could not produce class with ID " + std::to_string(entry->classID), __LINE__);
            return;
        }
    }
    GetObjectProducer().SetPersistent(*object, persistent);

    uint32_t options = m_Options | TransferOptionFileIDs;
    if (mode == CreateFromLoadingThread)
        options |= TransferOptionThreadedLoad;
    BinaryReadTransfer transfer(options, nullptr, m_ResourceImages);
    const size_t start = size_t(m_StartOffset) + entry->byteStart;
    transfer.GetCachedReader().InitRead(*m_Reader, start, entry->byteSize);
    object->TransferRead(transfer);
    // A read past the object's end was refused and has stopped the cursor at the end.
    const bool readPastEnd = transfer.GetCachedReader().IsOutOfBounds();
    const size_t readSize = transfer.GetCachedReader().End() - start;
    if (readSize != entry->byteSize || readPastEnd)
    {
        const int read = static_cast<int>(readSize);
        const int expected = static_cast<int>(entry->byteSize);
        if (static_cast<uint32_t>(entry->classID) == kClassIDMonoBehaviour)
            ErrorAtLine(Format("A script behaviour has a different serialization layout when loading. (Read %d bytes "
                               "but expected %d bytes)\nDid you #ifdef TARNE_EDITOR a section of your serialized "
                               "properties in any of your scripts?",
                               read, expected),
                        __LINE__, object->GetInstanceID());
        else
            ErrorAtLine(Format("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d "
                               "bytes)",
                               GetObjectProducer().ClassIDToString(object->GetClassID()).c_str(), read, expected),
                        __LINE__, object->GetInstanceID());
    }
    if (notRead != nullptr)
        *notRead = 0;
    if ((m_Options & kSerializedFileBuiltinResources) != 0)
        object->SetHideFlags(object->GetHideFlags() | kAllHideFlags);
}

int SerializedFile::AddExternalRef(const FileIdentifier& identifier)
{
    m_Externals.push_back(identifier);
    return static_cast<int>(m_Externals.size());
}
} // namespace Tarne
