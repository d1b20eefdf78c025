#pragma once
// How a reference is stored in a serialized file: (file id, path id), where file id indexes the
// referencing file's external list (0 = the same file) and path id names the object within it.
// The persistent manager owns the mapping to and from instance ids and installs itself here;
// until it does, every instance id is unknown to files.

#include <cstdint>

namespace Tarne
{
struct LocalIdentifier
{
    int32_t fileID = 0;
    int32_t pathID = 0;
};

class LocalIdentifierMapping
{
public:
    virtual ~LocalIdentifierMapping() = default;
    // Id 0 and unknown ids give (0, 0).
    virtual LocalIdentifier InstanceIDToLocalIdentifier(int instanceID) = 0;
    virtual int LocalIdentifierToInstanceID(LocalIdentifier identifier) = 0;
};

// Null uninstalls.
void SetLocalIdentifierMapping(LocalIdentifierMapping* mapping);
LocalIdentifierMapping* GetLocalIdentifierMapping();

LocalIdentifier InstanceIDToLocalIdentifier(int instanceID);
int LocalIdentifierToInstanceID(LocalIdentifier identifier);
} // namespace Tarne
