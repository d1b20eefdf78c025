#pragma once
// Writes serialized engine files the way the player's reader requires: entries in ascending path
// id order, every object's bytes at a multiple of 4, the running build target, no type trees,
// the engine version, and external references in the order of their file ids. Object bytes come
// from the objects' own write routines with references stored as (file id, path id). Older
// format versions and big-endian metadata are written too, so that tests can read every layout
// the reader accepts. Not part of the player.

#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/LocalIdentifiers.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/EngineVersion.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tarne
{
class Object;

// Where every written object lives, shared by the writers of one set of files: references to an
// object are written through it. Unplaced objects are written as null references.
struct SerializedObjectPlacement
{
    struct Location
    {
        std::string filePath; // as the reading side names the file
        int32_t pathID = 0;
    };
    std::map<int, Location> places; // by instance id

    void Place(const Object& object, const std::string& filePath, int32_t pathID);
};

struct SerializedFileLayout
{
    uint32_t version = kNewestSerializedFileVersion;
    bool bigEndian = false;
    bool longPathIDs = false; // versions 7 and later
    std::string engineVersion = kEngineVersion;
    int32_t targetPlatform = kSerializedFileTargetPlatform;
};

class SerializedFileWriter : private LocalIdentifierMapping
{
public:
    // filePath: the name under which placement knows this file. placement may be null.
    SerializedFileWriter(std::string filePath, const SerializedObjectPlacement* placement,
                         SerializedFileLayout layout = {});

    // Writes the object's bytes now, under pathID (which must be new).
    void AddObject(int32_t pathID, Object& object);
    // The same, with more fields written after the object's own by writeAfter (references in them
    // are stored like the object's).
    void AddObject(int32_t pathID, Object& object, const std::function<void(BinaryWriteTransfer&)>& writeAfter);
    // Bytes as they are to be stored, for fixtures of any content.
    void AddObjectBytes(int32_t pathID, int classID, std::vector<uint8_t> bytes, bool destroyed = false);
    // The new reference's file id. References to other files add theirs themselves.
    int AddExternal(const FileIdentifier& identifier);
    int FindOrAddExternal(const std::string& filePath);

    std::vector<uint8_t> Build() const;
    // False (reported) when the file cannot be written.
    bool WriteToFile(const std::string& path) const;

private:
    struct Entry
    {
        int classID = 0;
        bool destroyed = false;
        std::vector<uint8_t> bytes;
    };

    LocalIdentifier InstanceIDToLocalIdentifier(int instanceID) override;
    int LocalIdentifierToInstanceID(LocalIdentifier) override { return 0; }
    std::vector<uint8_t> BuildMetadata(const std::vector<uint32_t>& starts) const;

    std::string m_FilePath;
    const SerializedObjectPlacement* m_Placement;
    SerializedFileLayout m_Layout;
    std::map<int32_t, Entry> m_Objects; // ascending path ids
    std::vector<FileIdentifier> m_Externals;
};
} // namespace Tarne
