#include "Runtime/Networking/NetworkView.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
void NetworkLog(int debugLevel, int level, int instanceID, const char* format, ...) __attribute__((format(printf, 4, 5)));

namespace
{
// Meta flag of the stored view id node.
constexpr uint32_t kViewIDMetaFlag = 16;
} // namespace

NetworkView::NetworkView(MemLabelId memLabel, ObjectCreationMode mode) : Behaviour(memLabel, mode) {}

NetworkView::~NetworkView()
{
    m_SyncNode.RemoveFromList();
    m_AllNode.RemoveFromList();
}

template <class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    if constexpr (TransferFunction::IsRemapping())
        return;
    transfer.Transfer(m_ViewID, "m_ViewID", kViewIDMetaFlag);
}
TARNE_IMPLEMENT_TRANSFERS(NetworkView)

void NetworkView::Reset()
{
    Super::Reset();
    if (m_Observed.IsNull() && GetGameObjectPtr() != nullptr)
        m_Observed = GetGameObject().QueryComponentByClassID(Transform::kClassID);
}

void NetworkView::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return;
    manager->AddAllView(m_AllNode);
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy() && !IsWorldPlaying())
    {
        if (m_ViewID == NetworkViewID())
        {
            m_ViewID = manager->MakeNewSceneViewID();
            if (manager->GetDebugLevel() > 0)
                LogMessageEntry("Allocating scene view ID to new object", 0, "", 0, kLogModeLog, GetInstanceID(), 0);
        }
        else
            m_ViewID = manager->CheckSceneViewID(this, m_ViewID);
    }
    if ((awakeMode & 1) != 0 && m_ViewID.IsSceneID())
        m_ViewID.SetLevelPrefix(manager->GetLevelPrefix());
}

void NetworkView::AddToManager()
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return;
    m_InSyncList = m_StateSynchronization != kNoStateSynch;
    if (m_InSyncList)
        manager->AddSynchronizedView(m_SyncNode);
    else
        manager->AddUnsynchronizedView(m_SyncNode);
}

void NetworkView::RemoveFromManager()
{
    m_SyncNode.RemoveFromList();
}

void NetworkView::SetStateSynchronization(int mode)
{
    m_StateSynchronization = mode;
    if (IsAddedToManager())
    {
        RemoveFromManager();
        AddToManager();
    }
}

void NetworkView::SetViewID(const NetworkViewID& id)
{
    NetworkManager& manager = *GetNetworkManager();
    NetworkLog(manager.GetDebugLevel(), 2, 0, "Assigning a view ID: old view ID '%s', new view ID '%s'\n",
               m_ViewID.ToString().c_str(), id.ToString().c_str());
    const int owner = manager.GetViewIDAllocator().FindOwner(id);
    if (owner == manager.GetPlayerID())
        m_OwnerAddress = manager.GetOwnAddress();
    else if (manager.GetPeerType() == kServer)
        m_OwnerAddress = manager.GetPlayerAddress(owner);
    else
        m_OwnerAddress = PeerKit::SystemAddress(0, 0);
    m_Scope.resize(static_cast<size_t>(manager.GetInitIndexCount()), true);
    m_ViewID = id;
}

bool NetworkView::IsInScope(int initIndex)
{
    if (initIndex >= 0 && static_cast<size_t>(initIndex) < m_Scope.size())
        return m_Scope[static_cast<size_t>(initIndex)];
    SetScope(initIndex, true);
    return true;
}

void NetworkView::SetScope(int initIndex, bool inScope)
{
    if (initIndex < 0)
        return;
    const int level = GetNetworkManager() ? GetNetworkManager()->GetDebugLevel() : 0;
    const char* state = inScope ? "in" : "out of";
    if (static_cast<size_t>(initIndex) < m_Scope.size())
    {
        m_Scope[static_cast<size_t>(initIndex)] = inScope;
        NetworkLog(level, 1, 0, "Scope index %d is now %s scope for %s", initIndex, state, m_ViewID.ToString().c_str());
        return;
    }
    m_Scope.resize(static_cast<size_t>(initIndex) + 1, false);
    m_Scope[static_cast<size_t>(initIndex)] = inScope;
    NetworkLog(level, 1, 0, "New scope index %d is now %s scope for %s", initIndex, state, m_ViewID.ToString().c_str());
}

void NetworkView::SetInitialStateSent(int initIndex, bool sent)
{
    if (initIndex < 0)
        return;
    if (static_cast<size_t>(initIndex) < m_InitialStateSent.size())
    {
        m_InitialStateSent[static_cast<size_t>(initIndex)] = sent;
        const int level = GetNetworkManager() ? GetNetworkManager()->GetDebugLevel() : 0;
        NetworkLog(level, 1, 0, "Initial state being sent to index %d", initIndex);
        return;
    }
    if (!sent)
        return;
    m_InitialStateSent.resize(static_cast<size_t>(initIndex) + 1, false);
    m_InitialStateSent[static_cast<size_t>(initIndex)] = true;
}

bool NetworkView::GetInitialStateSent(int initIndex) const
{
    return initIndex >= 0 && static_cast<size_t>(initIndex) < m_InitialStateSent.size() &&
           m_InitialStateSent[static_cast<size_t>(initIndex)];
}

void NetworkView::ResetNetworkState()
{
    m_InitialStateSent.clear();
    m_OwnerAddress.binaryAddress = 0;
}
} // namespace Tarne
