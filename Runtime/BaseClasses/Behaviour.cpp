#include "Runtime/BaseClasses/Behaviour.h"

#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"

namespace Tarne
{
namespace
{
constexpr uint32_t kBehaviourEnabledMetaFlags = 0x101;
}

void Behaviour::InitializeClass() { CreateBehaviourManagers(); }
void Behaviour::CleanupClass() { DestroyBehaviourManagers(); }

void Behaviour::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    UpdateEnabledState(IsActive());
}

void Behaviour::Deactivate(int /*deactivateMode*/) { UpdateEnabledState(false); }

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateEnabledState(IsActive());
}

void Behaviour::UpdateEnabledState(bool active)
{
    if (active)
    {
        if (m_IsAdded == GetEnabled())
            return;
        m_IsAdded = GetEnabled();
        // The flag changes before the hook: a hook that toggles the behaviour sees the new state.
        if (m_IsAdded)
            AddToManager();
        else
            RemoveFromManager();
    }
    else if (m_IsAdded)
    {
        m_IsAdded = false;
        RemoveFromManager();
    }
}

template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // One byte; the stored value takes effect at the next AwakeFromLoad.
    transfer.Transfer(m_Enabled, "m_Enabled", kBehaviourEnabledMetaFlags);
    if (transfer.IsReading())
        m_Enabled = m_Enabled != 0 ? 1 : 0;
    transfer.Align();
}
TARNE_IMPLEMENT_TRANSFERS(Behaviour)
} // namespace Tarne
