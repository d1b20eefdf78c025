#pragma once
// The base of clips: it keeps the objects that use it and tells them of changes.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UserList.h"

namespace Tarne
{
class MessageIdentifier;

class Motion : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "Motion";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;

    Motion(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode), m_ObjectUsers(this) {}
    ~Motion() override { m_ObjectUsers.Clear(); }
    int GetClassIDVirtual() const override { return kClassID; }

    UserList& GetObjectUsers() { return m_ObjectUsers; }
    // From the last user to the first; users that leave the list while they handle it are skipped.
    void NotifyObjectUsers(const MessageIdentifier& message);

private:
    UserList m_ObjectUsers;
};
} // namespace Tarne
