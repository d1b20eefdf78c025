/*
 * Forwards conversions between instance ids and (file id, path id) pairs to whichever mapping is
 * installed, held in one atomic pointer. Both directions load the pointer once and test that copy,
 * so an uninstall in between cannot make it null before the call.
 */
#include "Runtime/Serialize/LocalIdentifiers.h"

#include <atomic>

namespace Tarne
{
namespace
{
std::atomic<LocalIdentifierMapping*> s_Mapping{nullptr};
}

void SetLocalIdentifierMapping(LocalIdentifierMapping* mapping)
{
    s_Mapping.store(mapping);
}

LocalIdentifierMapping* GetLocalIdentifierMapping()
{
    return s_Mapping.load();
}

LocalIdentifier InstanceIDToLocalIdentifier(int instanceID)
{
    LocalIdentifierMapping* mapping = s_Mapping.load();
    if (instanceID == 0 || mapping == nullptr)
        return {};
    return mapping->InstanceIDToLocalIdentifier(instanceID);
}

int LocalIdentifierToInstanceID(LocalIdentifier identifier)
{
    LocalIdentifierMapping* mapping = s_Mapping.load();
    return mapping != nullptr ? mapping->LocalIdentifierToInstanceID(identifier) : 0;
}
} // namespace Tarne
