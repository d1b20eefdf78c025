/*
 * Stores the avatar's fields and lets callers replace each of them; the setters send
 * kOnDidModifyAvatar to the users after the new value is in place, whereas Transfer itself sends
 * no message.
 */
#include "Runtime/Animation/Avatar.h"

#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Runtime/Velkado/ConstantValidation.h"

namespace Tarne
{
template <class TransferFunction>
void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferConstant(transfer, "m_AvatarSize", "m_Avatar", velkado::animation::ValidateAvatarConstant);
    transfer.Transfer(m_TOS, "m_TOS");
    transfer.Transfer(m_HumanRigNodes, "m_HumanRigNodes");
}
TARNE_IMPLEMENT_TRANSFERS(Avatar)

bool Avatar::SetAvatarConstant(const std::vector<uint8_t>& bytes)
{
    return ReplaceConstant(bytes, velkado::animation::ReadAvatarConstant, kOnDidModifyAvatar);
}

const std::string& Avatar::GetPathName(uint32_t hash) const
{
    // Static because the method returns a reference: a hash that the table lacks still needs a
    // string that outlives the call.
    static const std::string kNone;
    const auto found = m_TOS.find(hash);
    return found != m_TOS.end() ? found->second : kNone;
}

void Avatar::SetNameTable(const NameTable& table)
{
    m_TOS = table;
    NotifyObjectUsers(kOnDidModifyAvatar);
}

void Avatar::SetHumanRigNodes(const std::vector<int32_t>& nodes)
{
    m_HumanRigNodes = nodes;
    NotifyObjectUsers(kOnDidModifyAvatar);
}
} // namespace Tarne
