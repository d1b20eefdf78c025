/*
 * Sends and receives the state of the component a network view observes, and keeps the flags that
 * decide which player gets what. SendState picks receivers from the manager's player table and
 * splits them into those that already had an initial state and those that did not; PackState
 * writes the message and SendStateTo delivers it, directly or through the relay server.
 * ReceiveState runs the same serializer in the reading direction. With delta compression both ends
 * keep the last state as the base for the next one, so an initial state has to come before any
 * update. Scope and initial-state flags are indexed by a player's initIndex, not by its player
 * number.
 */
#include "Runtime/Networking/NetworkView.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Networking/BitStreamPacker.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/PeerKit/Peer.h"
#include "Runtime/Utilities/Logging.h"

#include <cmath>

namespace Tarne
{
void NetworkLog(int debugLevel, int level, int instanceID, const char* format, ...) __attribute__((format(printf, 4, 5)));
void NetworkError(int debugLevel, int instanceID, const char* format, ...) __attribute__((format(printf, 3, 4)));

namespace
{
// Meta flag of the stored view id node.
constexpr uint32_t kViewIDMetaFlag = 16;
// Maximum deltas of the built-in serialisers.
constexpr float kPositionDelta = 0.00001f;
constexpr float kRotationDelta = 0.0001f;

// Without a manager the level is 0, at which errors are still logged.
int LogLevel()
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->GetDebugLevel() : 0;
}

// Serves both directions: the packer gets the current local values, and only a read that succeeded
// is written back to the transform. A failed read therefore leaves the object where it was.
void SerializeTransform(Component& observed, BitStreamPacker& packer, NetworkView&, const NetworkMessageInfo&)
{
    auto& transform = static_cast<Transform&>(observed);
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    packer.SerializeTransformState(position, rotation, scale, kPositionDelta, kRotationDelta, kPositionDelta);
    if (!packer.IsReading() || !packer.HasReadOK())
        return;
    // The received rotation is brought back to unit length: (0, 0, 3, 4) has length 5 and becomes
    // (0, 0, 0.6, 0.8). A length near zero cannot be divided by, so it becomes the identity.
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                                   rotation.w * rotation.w);
    rotation = length < 0.00001f ? Quaternionf(0, 0, 0, 1)
                                 : Quaternionf(rotation.x / length, rotation.y / length, rotation.z / length,
                                               rotation.w / length);
    transform.SetLocalTRS(position, rotation, scale);
}

struct SerializerEntry
{
    int classID;
    StateSerializer serializer;
};

std::vector<SerializerEntry>& Serializers()
{
    // A function-local static is built on first use, so a serializer can be registered during
    // static initialisation without depending on the order of source files.
    static std::vector<SerializerEntry> table{{Transform::kClassID, &SerializeTransform}};
    return table;
}

StateSerializer FindSerializer(int classID)
{
    for (const SerializerEntry& entry : Serializers())
        if (entry.classID == classID)
            return entry.serializer;
    return nullptr;
}
} // namespace

// Removes the class's old entry before adding the new one, which keeps at most one entry per
// class. A null serializer only removes, and that works for the built-in Transform entry too.
void SetStateSerializer(int classID, StateSerializer serializer)
{
    auto& table = Serializers();
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it->classID == classID)
        {
            // The erase invalidates the iterator, so the loop has to end here.
            table.erase(it);
            break;
        }
    if (serializer != nullptr)
        table.push_back({classID, serializer});
}

NetworkView::NetworkView(MemLabelId memLabel, ObjectCreationMode mode) : Behaviour(memLabel, mode) {}

// Both nodes live inside this object; left linked, the manager's lists would point into freed
// memory.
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
    // A remapping transfer ends here and does not visit the view ID.
    if constexpr (TransferFunction::IsRemapping())
        return;
    transfer.Transfer(m_ViewID, "m_ViewID", kViewIDMetaFlag);
}
TARNE_IMPLEMENT_TRANSFERS(NetworkView)

void NetworkView::Reset()
{
    Super::Reset();
    // An observed component that is already set is kept; the Transform is only the default for a
    // view that has none.
    if (m_Observed.IsNull() && GetGameObjectPtr() != nullptr)
        m_Observed = GetGameObject().QueryComponentByClassID(Transform::kClassID);
}

void NetworkView::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return;
    // Every awake view joins this list, active or not; the two synchronisation lists are handled
    // by AddToManager.
    manager->AddAllView(m_AllNode);
    // Scene view IDs are given out or checked only outside play mode and only for active objects.
    // The manager's answer to the check replaces the stored ID.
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
    // Runs after the allocation above, so a scene ID assigned there gets the level prefix as well.
    if ((awakeMode & 1) != 0 && m_ViewID.IsSceneID())
        m_ViewID.SetLevelPrefix(manager->GetLevelPrefix());
}

void NetworkView::AddToManager()
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return;
    // m_SyncNode is in one of two lists, chosen by the mode at this moment. A later change of mode
    // has to go through SetStateSynchronization, or the view stays in the wrong list.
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
    // A view that is not added yet just stores the mode, and AddToManager picks the list later.
    // One that is added has to be moved.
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
    // The owner's address is what SendToAllButOwner leaves out. Our own views get our own address
    // and a server looks the owner up in its player table; a client stores 0 for a view owned by
    // someone else.
    const int owner = manager.GetViewIDAllocator().FindOwner(id);
    if (owner == manager.GetPlayerID())
        m_OwnerAddress = manager.GetOwnAddress();
    else if (manager.GetPeerType() == kServer)
        m_OwnerAddress = manager.GetPlayerAddress(owner);
    else
        m_OwnerAddress = PeerKit::SystemAddress(0, 0);
    // Flags already set are kept and new entries start in scope: {false} with an index count of 3
    // becomes {false, true, true}.
    m_Scope.resize(static_cast<size_t>(manager.GetInitIndexCount()), true);
    m_ViewID = id;
}

// Not a pure query: an index beyond the flags counts as in scope and is recorded as such through
// SetScope. A negative index also gives true, but nothing is stored.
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
    // Nothing to store: GetInitialStateSent already reports false for an index past the end.
    if (!sent)
        return;
    // Skipped indices are filled with false: index 3 on an empty vector gives {false, false,
    // false, true}, so players 0 to 2 still count as waiting for their initial state.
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
    // With the flags gone, the next SendState treats each player as new and sends it an initial
    // state.
    m_InitialStateSent.clear();
    m_OwnerAddress.binaryAddress = 0;
}

// True means that a serializer ran, not that the data was good: a reader must also ask the
// packer's HasReadOK, as ReceiveState does.
bool NetworkView::Serialize(BitStreamPacker& packer, const NetworkMessageInfo& info, bool reading)
{
    Component* observed = m_Observed;
    if (observed == nullptr)
    {
        if (reading)
            NetworkLog(LogLevel(), -1000, 0, "Receiving state for an object whose network view exists but the observed object no longer exists");
        return false;
    }
    StateSerializer serializer = FindSerializer(observed->GetClassID());
    if (serializer == nullptr)
    {
        if (reading)
            NetworkError(LogLevel(), GetInstanceID(), "Network View synchronization error. Received packet but the observed class is not supported as a synchronization type");
        else
            NetworkError(LogLevel(), GetInstanceID(), "Network View synchronization of a %s is not supported: pack its state in a script's OnSerializeNetworkView instead.", observed->GetClassName().c_str());
        return false;
    }
    serializer(*observed, packer, *this, info);
    return true;
}

// Returns false when there is nothing worth sending: no serializer ran, the packer saw no change,
// or the stream overflowed. The header is in the stream even then, so the result, not the stream's
// size, tells whether there is an update.
bool NetworkView::PackState(PeerKit::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previous,
                            uint32_t previousSize, uint8_t messageID)
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return false;
    stream.Reset();
    stream.Write<uint8_t>(PeerKit::kIdTimestamp);
    stream.Write<uint64_t>(manager->GetKitTime());
    // The time stamp's id byte and its 8 bytes come first, which puts the message id at byte 9,
    // where the manager looks for the id of a time-stamped packet.
    stream.Write<uint8_t>(messageID);
    NetworkViewID::Pack(m_ViewID, stream);
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    // A non-null newState selects delta packing: previous is the base to compare with, and
    // newState collects the state that the caller keeps as the next base.
    if (newState != nullptr)
    {
        BitStreamPacker packer(stream, newState, previous, previousSize, false);
        return Serialize(packer, info, false) && packer.HasChanged() && !stream.Overflowed();
    }
    BitStreamPacker packer(stream, false);
    return Serialize(packer, info, false) && packer.HasChanged() && !stream.Overflowed();
}

void NetworkView::SendStateTo(const std::vector<const PlayerRecord*>& players, PeerKit::BitStream& message,
                              int reliability, bool initial)
{
    NetworkManager& manager = *GetNetworkManager();
    PeerKit::Peer& peer = manager.GetPeer();
    for (const PlayerRecord* player : players)
    {
        if (!player->relayed)
        {
            if (!peer.Send(message, PeerKit::kHighPriority, reliability, 0, player->address, false))
                NetworkError(LogLevel(), 0, initial ? "Failed to send initial update" : "Failed to send state update");
            continue;
        }
        // A relayed player has no direct route: the whole message is wrapped behind the relay id
        // and the player's address, and goes to the relay server. A failed send is logged and the
        // loop goes on to the next player.
        PeerKit::BitStream relayed;
        relayed.Write<uint8_t>(kIdRelayWrapper);
        PeerKit::WriteRelayedAddress(relayed, player->address);
        relayed.WriteBytes(message.GetData(), message.GetNumberOfBytesUsed());
        NetworkLog(LogLevel(), 2, 0,
                   initial ? "Sending initial state relay message through proxy, destination is %s"
                           : "Sending state update relay message through proxy, destination is %s",
                   player->address.ToString().c_str());
        if (!peer.Send(relayed, PeerKit::kHighPriority, reliability, 0, manager.GetRelayServerAddress(), false))
            NetworkError(LogLevel(), 0, initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
    }
}

void NetworkView::SendToAllButOwner()
{
    SendState(m_OwnerAddress, true);
}

// The address has two meanings: with broadcast it is the one player to leave out, without it the
// one player to send to.
void NetworkView::SendState(const PeerKit::SystemAddress& address, bool broadcast)
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return;
    // updates and initials hold pointers into this local copy, so it must outlive both and must
    // not be resized while they are in use.
    const std::vector<PlayerRecord> players = manager->CopyPlayerTable();
    std::vector<const PlayerRecord*> updates, initials;
    for (const PlayerRecord& player : players)
    {
        const bool addressed = broadcast ? player.address != address : player.address == address;
        if (!addressed)
            continue;
        // The per-player group mask is tested on the server only; a client skips this check.
        if (manager->GetPeerType() != kClient && !manager->SendsGroupTo(player.address, m_Group))
            continue;
        if (!IsInScope(player.initIndex))
            continue;
        if (GetInitialStateSent(player.initIndex))
            updates.push_back(&player);
        else
        {
            initials.push_back(&player);
            SetInitialStateSent(player.initIndex, true);
        }
    }
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    const char* broadcastText = broadcast ? "on" : "off";
    PeerKit::BitStream message;
    // Updates go before initial states because the branch below replaces m_LastSentState, and
    // these players need a delta against the state they were sent before.
    if (!updates.empty())
    {
        std::vector<uint8_t> newState;
        if (delta)
            newState.reserve(m_LastSentState.size());
        const bool changed = PackState(message, delta ? &newState : nullptr, delta ? m_LastSentState.data() : nullptr,
                                       delta ? static_cast<uint32_t>(m_LastSentState.size()) : 0, kIdStateUpdate);
        // When nothing changed, no message goes out and the old base is kept, so the next
        // comparison is still made with what was last sent.
        if (changed)
        {
            // A delta is useful only if the one before it arrived, hence reliable and ordered.
            // Without deltas a lost update is made good by the next one, so unreliable sequenced
            // is enough.
            SendStateTo(updates, message, delta ? PeerKit::kReliableOrdered : PeerKit::kUnreliableSequenced, false);
            NetworkLog(LogLevel(), 2, 0, "Sending generic state update, broadcast %s, view ID '%s'\n", broadcastText,
                       m_ViewID.ToString().c_str());
            m_LastSentState = std::move(newState);
        }
    }
    if (!initials.empty())
    {
        std::vector<uint8_t> newState;
        if (delta)
            newState.reserve(m_LastSentState.size());
        // There is no previous state here, so a new player can decode the message without any
        // history. It goes out reliably in each mode, and in delta mode newState becomes the base
        // for later updates.
        PackState(message, delta ? &newState : nullptr, nullptr, 0, kIdStateUpdateInitial);
        SendStateTo(initials, message, PeerKit::kReliableOrdered, true);
        NetworkLog(LogLevel(), 2, 0, "Sending generic initial state update, broadcast %s, view ID '%s'\n", broadcastText,
                   m_ViewID.ToString().c_str());
        m_LastSentState = std::move(newState);
    }
}

void NetworkView::ReceiveState(PeerKit::BitStream& stream, const NetworkMessageInfo& info, uint8_t messageID)
{
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    if (messageID == kIdStateUpdateInitial)
    {
        // The old base is dropped to match the sender, which packs an initial state against
        // nothing.
        m_InitialStateReceived = true;
        m_LastReceivedState.clear();
    }
    else if (delta && !m_InitialStateReceived)
    {
        // A delta cannot be decoded without its base. In the other modes an update is accepted
        // even if no initial state came first.
        NetworkError(LogLevel(), GetInstanceID(), "Received state update for view ID %s but no initial state has ever been sent. Ignoring message.\n", m_ViewID.ToString().c_str());
        return;
    }
    std::vector<uint8_t> newState;
    bool serialized = false, readOK = true;
    if (delta)
    {
        newState.assign(m_LastReceivedState.size(), 0);
        BitStreamPacker packer(stream, &newState, m_LastReceivedState.data(),
                               static_cast<uint32_t>(m_LastReceivedState.size()), true);
        serialized = Serialize(packer, info, true);
        readOK = packer.HasReadOK();
    }
    else
    {
        BitStreamPacker packer(stream, true);
        serialized = Serialize(packer, info, true);
        readOK = packer.HasReadOK();
    }
    if (serialized && !readOK)
    {
        // A short message would otherwise put the object at zeros: the state stays as it was.
        NetworkError(LogLevel(), GetInstanceID(), "Received state update for view ID %s could not be read and was not applied.\n", m_ViewID.ToString().c_str());
        // Leaving here also keeps m_LastReceivedState, so a partly read state does not become the
        // base for the next delta.
        return;
    }
    NetworkLog(LogLevel(), 2, 0, "Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    // In delta mode the state just read becomes the base for the next update, the counterpart of
    // m_LastSentState on the sender. In the other modes newState is empty and this clears the
    // base.
    m_LastReceivedState = std::move(newState);
}
} // namespace Tarne
