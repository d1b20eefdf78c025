#pragma once
// The component that makes a game object a networked object: its view id, the component whose
// state it synchronises, how that state travels, its network group, and per player (by init
// index) whether the initial state was sent and whether the object is in scope. Main thread only.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Networking/PeerKit/BitStream.h"
#include "Runtime/Networking/PeerKit/SystemAddress.h"
#include "Runtime/Utilities/IntrusiveList.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class BitStreamPacker;
struct PlayerRecord;
class NetworkView;

// What a remote call's method or a script's state serialiser learns about the message; the
// managed NetworkMessageInfo has this layout.
struct NetworkMessageInfo
{
    double timeStamp = -1.0; // seconds; -1 for none
    int32_t sender = -1;     // player index
    NetworkViewID viewID;
};
static_assert(sizeof(NetworkMessageInfo) == 24);

// Writes or reads (as the packer does) the state of an observed component. A reader applies
// nothing when the packer could not read every value.
using StateSerializer = void (*)(Component& observed, BitStreamPacker& packer, NetworkView& view,
                                 const NetworkMessageInfo& info);
// The serialiser of observed components of exactly that class; the transform's is built in,
// the other layers install theirs. Null removes it.
void SetStateSerializer(int classID, StateSerializer serializer);

class NetworkView : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "NetworkView";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;

    enum StateSynchronization
    {
        kNoStateSynch = 0,
        kReliableDeltaCompressed = 1,
        kUnreliable = 2,
    };

    NetworkView(MemLabelId memLabel, ObjectCreationMode mode);
    ~NetworkView() override;
    int GetClassIDVirtual() const override { return kClassID; }
    // The scripting layer's hook for methods marked as remote calls is installed with those calls.
    static void InitializeClass() {}
    static void CleanupClass() {}

    void Reset() override;
    void AwakeFromLoad(int awakeMode) override;
    void Update() override {}
    void AddToManager() override;
    void RemoveFromManager() override;
    TARNE_DECLARE_TRANSFERS();

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // Assignment by network instantiation: owner address and scope follow the id's owner.
    void SetViewID(const NetworkViewID& id);
    // Loading and tests: the id alone.
    void SetViewIDDirect(const NetworkViewID& id) { m_ViewID = id; }
    const PeerKit::SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    int GetGroup() const { return m_Group; }
    void SetGroup(int group) { m_Group = group; }
    int GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int mode);
    Component* GetObserved() const { return m_Observed; }
    void SetObserved(Component* observed) { m_Observed = observed; }

    // An index beyond the scope bits joins in scope.
    bool IsInScope(int initIndex);
    void SetScope(int initIndex, bool inScope);
    void SetInitialStateSent(int initIndex, bool sent);
    bool GetInitialStateSent(int initIndex) const;
    int GetScopeBitCount() const { return static_cast<int>(m_Scope.size()); }
    int GetInitialStateBitCount() const { return static_cast<int>(m_InitialStateSent.size()); }
    // On disconnect: no player has the initial state, the owner address is 0.
    void ResetNetworkState();

    // State synchronisation.
    void SendToAllButOwner();
    void SendState(const PeerKit::SystemAddress& address, bool broadcast);
    // One state message into stream; false when nothing changed or nothing could be written.
    bool PackState(PeerKit::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previous,
                   uint32_t previousSize, uint8_t messageID);
    // The stream stands after the view id.
    void ReceiveState(PeerKit::BitStream& stream, const NetworkMessageInfo& info, uint8_t messageID);
    const std::vector<uint8_t>& GetLastSentState() const { return m_LastSentState; }
    const std::vector<uint8_t>& GetLastReceivedState() const { return m_LastReceivedState; }

    bool IsInSynchronizedList() const { return m_SyncNode.IsInList() && m_InSyncList; }
    bool IsInUnsynchronizedList() const { return m_SyncNode.IsInList() && !m_InSyncList; }
    bool IsInAllViewsList() const { return m_AllNode.IsInList(); }

private:
    // False, with nothing serialised, when the observed component is gone or of no known class.
    bool Serialize(BitStreamPacker& packer, const NetworkMessageInfo& info, bool reading);
    void SendStateTo(const std::vector<const PlayerRecord*>& players, PeerKit::BitStream& message, int reliability,
                     bool initial);

    NetworkViewID m_ViewID;
    PPtr<Component> m_Observed;
    PeerKit::SystemAddress m_OwnerAddress{0, 0};
    int m_Group = 0;
    int m_StateSynchronization = kReliableDeltaCompressed;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    ListNode<NetworkView> m_SyncNode{this}; // in the synchronised or the unsynchronised list
    ListNode<NetworkView> m_AllNode{this};
    bool m_InSyncList = false;
    bool m_InitialStateReceived = false;
};
} // namespace Tarne
