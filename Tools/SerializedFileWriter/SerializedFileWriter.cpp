/*
 * Gathers the serialized bytes of objects under their path ids and lays them out with a header and
 * metadata as one file in memory. While AddObject runs an object's write routine, the writer
 * itself is the reference mapping, so references become pairs of file id and path id and the
 * external table grows as they are met. Build therefore belongs after the last AddObject: it fixes
 * the data starts first, writes them into the metadata, then copies the bytes to those starts. The
 * layout's version decides where metadata and data lie.
 */
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Logging.h"

#include <cstring>
#include <stdexcept>

namespace Tarne
{
namespace
{
// Integers in the metadata's endianness; the header's words are always big-endian.
class MetadataWriter
{
public:
    explicit MetadataWriter(bool bigEndian) : m_BigEndian(bigEndian) {}

    template <class T>
    void Write(T value)
    {
        using U = std::make_unsigned_t<T>;
        // Shifting the unsigned form keeps the sign out of the result. As a 16-bit value, 0x1234
        // comes out as 12 34 in big-endian order and 34 12 in little-endian.
        const U u = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
        {
            const size_t shift = 8 * (m_BigEndian ? sizeof(T) - 1 - i : i);
            bytes.push_back(static_cast<uint8_t>(u >> shift));
        }
    }
    // The zero byte ends the string, so an empty string still takes one byte.
    void WriteString(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }

    std::vector<uint8_t> bytes;

private:
    bool m_BigEndian;
};

// Overwrites four bytes that must already exist; it does not grow the vector.
void PutBigEndian32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = static_cast<uint8_t>(value >> 24);
    out[at + 1] = static_cast<uint8_t>(value >> 16);
    out[at + 2] = static_cast<uint8_t>(value >> 8);
    out[at + 3] = static_cast<uint8_t>(value);
}

// Rounds up to a multiple of alignment, which must not be zero: 5 becomes 8 for an alignment of 4,
// and 8 stays 8.
size_t AlignTo(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// Keeps the writer installed as the reference mapping while one object is written.
class ScopedMapping
{
public:
    // The previous mapping is read before the new one is installed. The destructor puts it back
    // even when a write routine throws, so no mapping to a finished writer stays behind.
    explicit ScopedMapping(LocalIdentifierMapping* mapping) : m_Previous(GetLocalIdentifierMapping())
    {
        SetLocalIdentifierMapping(mapping);
    }
    ~ScopedMapping() { SetLocalIdentifierMapping(m_Previous); }

private:
    LocalIdentifierMapping* m_Previous;
};
} // namespace

// Placing an object again replaces its earlier place. The file path must be spelled as the
// writer's own path is, since the two are compared as strings.
void SerializedObjectPlacement::Place(const Object& object, const std::string& filePath, int32_t pathID)
{
    places[object.GetInstanceID()] = {filePath, pathID};
}

// The placement is kept by pointer, so it must outlive the object writes. It may be null, and
// references then map to an empty identifier.
SerializedFileWriter::SerializedFileWriter(std::string filePath, const SerializedObjectPlacement* placement,
                                           SerializedFileLayout layout)
    : m_FilePath(std::move(filePath)), m_Placement(placement), m_Layout(std::move(layout))
{
}

void SerializedFileWriter::AddObject(int32_t pathID, Object& object)
{
    AddObject(pathID, object, [](BinaryWriteTransfer&) {});
}

// Whatever writeAfter writes follows the object's own bytes directly and becomes part of the same
// entry, with its references mapped in the same way.
void SerializedFileWriter::AddObject(int32_t pathID, Object& object,
                                     const std::function<void(BinaryWriteTransfer&)>& writeAfter)
{
    std::vector<uint8_t> bytes;
    {
        ScopedMapping mapping(this);
        WriteWithTransfer(bytes, TransferOptionFileIDs, [&](BinaryWriteTransfer& transfer) {
            object.TransferWrite(transfer);
            writeAfter(transfer);
        });
    }
    AddObjectBytes(pathID, object.GetClassID(), std::move(bytes));
}

void SerializedFileWriter::AddObjectBytes(int32_t pathID, int classID, std::vector<uint8_t> bytes, bool destroyed)
{
    // emplace leaves the first entry in place when the path id is taken, so a duplicate is
    // reported rather than replacing an object.
    if (!m_Objects.emplace(pathID, Entry{classID, destroyed, std::move(bytes)}).second)
        throw std::invalid_argument("path id " + std::to_string(pathID) + " is written twice");
}

// Ids count from 1, because 0 means the file itself: the first external gets 1. Entries are not
// compared here, so the order of calls fixes the ids.
int SerializedFileWriter::AddExternal(const FileIdentifier& identifier)
{
    m_Externals.push_back(identifier);
    return static_cast<int>(m_Externals.size());
}

// Matches by path name alone, so an external added earlier with its guid and type is reused for
// references to that path.
int SerializedFileWriter::FindOrAddExternal(const std::string& filePath)
{
    for (size_t i = 0; i < m_Externals.size(); ++i)
        if (m_Externals[i].pathName == filePath)
            return static_cast<int>(i + 1);
    FileIdentifier identifier;
    identifier.pathName = filePath;
    return AddExternal(identifier);
}

// Looks the object up at the moment the reference is written, so referenced objects must be placed
// before that. An unplaced one gives an empty identifier. A place in another file may add an
// external: with none so far, path id 7 there becomes {1, 7}.
LocalIdentifier SerializedFileWriter::InstanceIDToLocalIdentifier(int instanceID)
{
    if (m_Placement == nullptr)
        return {};
    const auto found = m_Placement->places.find(instanceID);
    if (found == m_Placement->places.end())
        return {};
    const SerializedObjectPlacement::Location& place = found->second;
    const int fileID = place.filePath == m_FilePath ? 0 : FindOrAddExternal(place.filePath);
    return {fileID, place.pathID};
}

// starts holds one entry per object in the iteration order of m_Objects. The fields carry no tags,
// so their order and the version tests alone define the format.
std::vector<uint8_t> SerializedFileWriter::BuildMetadata(const std::vector<uint32_t>& starts) const
{
    const uint32_t version = m_Layout.version;
    MetadataWriter out(m_Layout.bigEndian);
    if (version >= 7)
        out.WriteString(m_Layout.engineVersion);
    if (version >= 8)
        out.Write<int32_t>(m_Layout.targetPlatform);
    out.Write<int32_t>(0); // no type trees
    const bool longPathIDs = version >= 7 && m_Layout.longPathIDs;
    if (version >= 7)
        out.Write<int32_t>(longPathIDs ? 1 : 0);
    out.Write<int32_t>(static_cast<int32_t>(m_Objects.size()));
    size_t index = 0;
    for (const auto& [pathID, entry] : m_Objects)
    {
        // With 32-bit path ids an object's entry takes 20 bytes, with 64-bit ones 24.
        if (longPathIDs)
            out.Write<int64_t>(pathID);
        else
            out.Write<int32_t>(pathID);
        out.Write<uint32_t>(starts[index++]);
        out.Write<uint32_t>(static_cast<uint32_t>(entry.bytes.size()));
        out.Write<int32_t>(entry.classID);
        out.Write<int16_t>(static_cast<int16_t>(entry.classID));
        out.Write<uint16_t>(entry.destroyed ? 1 : 0);
    }
    out.Write<int32_t>(static_cast<int32_t>(m_Externals.size()));
    for (const FileIdentifier& external : m_Externals)
    {
        if (version >= 6)
            out.WriteString("");
        if (version >= 5)
        {
            for (uint32_t word : external.guid)
                out.Write<uint32_t>(word);
            out.Write<int32_t>(external.type);
        }
        out.WriteString(external.pathName);
    }
    if (version >= 5)
        out.WriteString("");
    // A returned member is not moved implicitly; without std::move the whole buffer would be
    // copied.
    return std::move(out.bytes);
}

std::vector<uint8_t> SerializedFileWriter::Build() const
{
    const uint32_t version = m_Layout.version;
    // Version 9 stores starts relative to its data offset; older versions store them from the
    // file start, with the data right after the header and the metadata at the end.
    const size_t oldLayoutDataStart = version >= 9 ? 0 : kSerializedFileHeaderSize;
    std::vector<uint32_t> starts;
    size_t dataSize = 0;
    for (const auto& [pathID, entry] : m_Objects)
    {
        // Starts are aligned to 4 while sizes stay exact: objects of 5 and 8 bytes start at 0 and
        // 8 and make 16 bytes of data, plus the header size in older layouts.
        dataSize = AlignTo(dataSize, 4);
        starts.push_back(static_cast<uint32_t>(oldLayoutDataStart + dataSize));
        dataSize += entry.bytes.size();
    }
    const std::vector<uint8_t> metadata = BuildMetadata(starts);

    std::vector<uint8_t> file(kSerializedFileHeaderSize, 0);
    size_t dataOffset;
    uint32_t metadataSize;
    if (version >= 9)
    {
        file.insert(file.end(), metadata.begin(), metadata.end());
        // The data begins on a multiple of 16, and the gap after the metadata is filled with
        // zeros: metadata ending at 45 puts the data at 48.
        dataOffset = AlignTo(file.size(), 16);
        file.resize(dataOffset + dataSize, 0);
        metadataSize = static_cast<uint32_t>(metadata.size());
        file[16] = m_Layout.bigEndian ? 1 : 0;
    }
    else
    {
        // The starts already include the header here, so an offset would count it twice.
        dataOffset = 0;
        file.resize(oldLayoutDataStart + dataSize, 0);
        file.push_back(m_Layout.bigEndian ? 1 : 0);
        file.insert(file.end(), metadata.begin(), metadata.end());
        // The endianness byte belongs to the metadata block: 99 bytes of metadata give a size of
        // 100, and the file size minus that points at the byte.
        metadataSize = static_cast<uint32_t>(metadata.size() + 1);
    }
    size_t index = 0;
    for (const auto& [pathID, entry] : m_Objects)
    {
        // Relies on the same iteration order as the loop that filled starts; m_Objects must not
        // change in between.
        const size_t at = dataOffset + starts[index++];
        if (!entry.bytes.empty())
            std::memcpy(file.data() + at, entry.bytes.data(), entry.bytes.size());
    }
    // The header comes last because the sizes and the offset are known only now.
    PutBigEndian32(file, 0, metadataSize);
    PutBigEndian32(file, 4, static_cast<uint32_t>(file.size()));
    PutBigEndian32(file, 8, version);
    PutBigEndian32(file, 12, static_cast<uint32_t>(dataOffset));
    return file;
}

// The file is complete in memory before writing begins. A failed write is logged and returned as
// false, not thrown.
bool SerializedFileWriter::WriteToFile(const std::string& path) const
{
    const std::vector<uint8_t> file = Build();
    if (!WriteBytesToFile(file.data(), file.size(), path))
    {
        ErrorAtLine("Could not write serialized file '" + path + "'", __LINE__);
        return false;
    }
    return true;
}
} // namespace Tarne
