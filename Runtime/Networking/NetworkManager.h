#pragma once
// The engine's one network manager (slot 14): owns the peer that carries all game traffic, the
// player table, the view lists, the view-id allocator and the NAT facilitator connection; drains
// the peer's packets once per frame (NetworkUpdate) and reports connection events to scripts as
// engine messages to every active game object. Main thread only; the peer runs its own thread.
//
// Logging: errors unless the log level is negative; level-1 and level-2 lines only when the level
// is at least 1 or 2; a few lines are plain whatever the level.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Networking/NetworkMessageIds.h"
#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Networking/NetworkViewIDAllocator.h"
#include "Runtime/Networking/PeerKit/NatPunchthroughClient.h"
#include "Runtime/Networking/PeerKit/Peer.h"
#include "Runtime/Utilities/IntrusiveList.h"

#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Tarne
{
class GameObject;
class MessageIdentifier;
class NetworkView;
class PingTime;
class Transform;

// An asset's GUID as m_AssetToPrefab stores it; ordered word by word from data[0], unsigned.
struct AssetGUID
{
    static constexpr std::string_view kTypeName = "GUID";
    uint32_t data[4] = {0, 0, 0, 0};

    bool operator<(const AssetGUID& o) const
    {
        for (int i = 0; i < 4; ++i)
            if (data[i] != o.data[i])
                return data[i] < o.data[i];
        return false;
    }
    bool operator==(const AssetGUID& o) const { return !(*this < o) && !(o < *this); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};

struct PlayerRecord
{
    int playerIndex = -1;
    int initIndex = 0;
    PeerKit::SystemAddress address;
    uint32_t receiveGroupMask = 0xFFFFFFFFu;
    uint32_t sendGroupMask = 0xFFFFFFFFu;
    bool disconnected = false;
    bool relayed = false;
    std::string guid; // decimal; empty in a client's server record
};

// A call the server keeps for players that join later, in call order.
struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID; // unassigned for a client's buffered instantiation
    int player = 0;
    int group = 0;
    std::vector<uint8_t> payload;
    uint32_t payloadBits = 0;
};

enum NetworkPeerType
{
    kDisconnected = 0,
    kServer = 1,
    kClient = 2,
};

class NetworkManager : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "NetworkManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    static constexpr uint16_t kDefaultFacilitatorPort = 50005;
    static constexpr uint16_t kDefaultRelayPort = 10746;
    static constexpr uint32_t kBatchSize = 50;
    static constexpr int kProtocolVersion = 1;
    static constexpr uint32_t kConnectAttempts = 12;
    static constexpr uint32_t kConnectIntervalMs = 500;

    NetworkManager(MemLabelId memLabel, ObjectCreationMode mode);
    ~NetworkManager() override;
    int GetClassIDVirtual() const override { return kClassID; }
    bool ClassFlagQuery() const override { return true; }
    // The layer's sockets come up with the class and stay until the process ends.
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(int awakeMode) override;
    void ApplicationQuitStep() override { ResetOnQuit(); }
    void NetworkUpdate() override;
    TARNE_DECLARE_TRANSFERS();

    // Life cycle (result codes of NetworkConnectionError: 0, -2, -3).
    int InitializeServer(int connections, int listenPort, bool useNat);
    int Connect(const std::string& ip, int remotePort, int localPort, const std::string& password);
    void Disconnect(int timeoutMs, bool resetSecurity = true);
    void CloseConnection(int player, bool sendDisconnectionNotification);
    void InitializeSecurity();
    void SetIncomingPassword(const std::string& password);
    void ResetOnQuit();

    // Settings and state.
    int GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    bool GetMessageQueueRunning() const { return m_MessageQueueRunning; }
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }
    int GetPeerType() const { return m_PeerType; }
    int GetPlayerID() const { return m_PlayerID; }
    uint32_t GetLevelPrefix() const { return m_LevelPrefix; }
    void SetLevelPrefix(uint32_t prefix) { m_LevelPrefix = prefix; }
    int GetMinimumAllocatableViewIDs() const { return m_MinimumViewIDs; }
    void SetMinimumAllocatableViewIDs(int count);
    int GetMaxConnections() const { return m_MaxConnections; }
    void SetMaxConnections(int count);
    double GetTime() const;
    bool HavePublicAddress() const;
    std::vector<int> GetConnections() const;
    const std::vector<PlayerRecord>& CopyPlayerTable() const { return m_Players; }
    const std::map<AssetGUID, PPtr<GameObject>>& GetAssetToPrefab() const { return m_AssetToPrefab; }
    void SetAssetToPrefab(const std::map<AssetGUID, PPtr<GameObject>>& prefabs) { m_AssetToPrefab = prefabs; }
    const std::map<int, AssetGUID>& GetPrefabToAsset() const { return m_PrefabToAsset; }

    // Players and addresses. Player -2 is the relay proxy: on a server that uses it, its address
    // and guid; elsewhere unknown.
    static constexpr int kProxyPlayer = -2;
    int GetLastPing(int player) const;
    int GetAveragePing(int player) const { return GetLastPing(player); }
    PeerKit::SystemAddress GetPlayerAddress(int player) const;
    std::string GetPlayerIPAddress(int player) const;
    int GetPlayerPort(int player) const;
    std::string GetPlayerGUID(int player) const;
    std::string GetLocalGUID() const;
    std::string GetExternalIP() const;
    int GetExternalPort() const;
    int GetLocalPort() const;
    int FindPlayerIndex(const PeerKit::SystemAddress& address) const;
    PlayerRecord* FindPlayerRecord(const PeerKit::SystemAddress& address);
    bool AcceptsGroupFrom(const PeerKit::SystemAddress& address, int group) const;
    bool SendsGroupTo(const PeerKit::SystemAddress& address, int group) const;
    bool SendsGroup(int group) const;
    PeerKit::SystemAddress GetOwnAddress() const;
    bool HasIncomingPassword() const;
    bool UsesNat() const { return m_UseNat; }
    PeerKit::Peer& GetPeer() { return *m_Peer; }

    // Views.
    NetworkView* FindNetworkView(const NetworkViewID& id);
    void AddSynchronizedView(ListNode<NetworkView>& node) { m_Sources.push_back(node); }
    void AddUnsynchronizedView(ListNode<NetworkView>& node) { m_NonSyncSources.push_back(node); }
    void AddAllView(ListNode<NetworkView>& node) { m_AllSources.push_back(node); }
    int GetInitIndexCount() const { return static_cast<int>(m_UsedInitIndices.size()); }
    NetworkViewIDAllocator& GetViewIDAllocator() { return m_Allocator; }
    NetworkViewID AllocateViewID();
    NetworkViewID MakeNewSceneViewID();
    NetworkViewID CheckSceneViewID(NetworkView* view, const NetworkViewID& id);

    void RegisterRPC(const char* name, PeerKit::RPCHandler handler);

    // Remote call routing. Time stamps are the layer's milliseconds; null sends none.
    void SendRPC(const char* name, int mode, const PeerKit::BitStream& payload, const NetworkViewID& viewID, int group);
    void BroadcastRPC(const char* name, const PeerKit::BitStream& payload, int priority,
                      const PeerKit::SystemAddress& except, const uint64_t* timeStamp, int group);
    void SendRPCToRecord(const char* name, const PlayerRecord& record, const PeerKit::BitStream& payload, int group);
    void SendRPCToPlayer(const char* name, const PeerKit::BitStream& payload, int player);
    void RelayRPC(const char* name, int mode, const NetworkViewID& viewID, int group, uint64_t timeStamp,
                  const PeerKit::SystemAddress& sender, const PeerKit::BitStream& payload);
    void BufferRPC(const char* name, int player, const NetworkViewID& viewID, int group,
                   const PeerKit::BitStream& payload);
    void SendBufferedRPCs(const PlayerRecord& record);
    void RemoveRPCs(int player, const NetworkViewID& viewID, uint32_t groupMask);
    const std::vector<BufferedRPC>& GetRPCBuffer() const { return m_RPCBuffer; }

    // Network instantiation. Null on failure (logged).
    Object* Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int group);
    Object* InstantiateReceived(PeerKit::BitStream& payload, const PeerKit::SystemAddress& sender, uint64_t timeStamp);
    // The network views of the hierarchy under transform, in hierarchy order.
    static void VisitNetworkViews(Transform& transform, const std::function<void(NetworkView&)>& visit);
    void SendInstantiateMessage(Transform& transform, const PeerKit::SystemAddress& sender, uint64_t timeStamp);

    // Network destruction.
    void DestroyPlayerObjects(int player);
    void DestroyByViewID(const NetworkViewID& viewID);
    uint64_t GetKitTime() const { return m_Peer->GetTime(); }
    void ChangeFacilitator(const PeerKit::SystemAddress& address);
    void SetMasterServerAddress(const PeerKit::SystemAddress& address) { m_MasterServerAddress = address; }
    const PeerKit::SystemAddress& GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    const PeerKit::SystemAddress& GetRelayServerAddress() const { return m_RelayServerAddress; }

    // The packet loop, message by message.
    void HandlePacket(uint8_t id);
    void AcceptClient(const PeerKit::SystemAddress& relayedSender);
    void HandleServerInit();
    void HandleStateUpdate(const PeerKit::SystemAddress& sender);
    // One send cycle of state synchronisation (NetworkUpdate runs it at the send rate).
    void SendStates();
    void HandleClientDisconnect(const PeerKit::SystemAddress& address);
    void HandleServerDisconnect(int reason);
    int AcquireInitIndex();
    // The id of a packet: its first byte, or the byte after the time stamp.
    static uint8_t GetPacketIdentifier(const PeerKit::Packet& packet);
    // Handles one packet as NetworkUpdate would (tests and the fuzzer feed packets directly).
    void HandlePacketForTests(PeerKit::Packet& packet);
    void SetPeerTypeForTests(int type) { m_PeerType = type; }

    // The ping thread: one record at a time, started from NetworkUpdate. The caller owns one
    // reference of the returned record.
    PingTime* QueuePing(const std::string& address);
    void WaitForPingThread();

private:
    void SetNatEnabled(bool enabled);
    void ResolveFacilitatorIfUnset();
    bool IsProxyAddress(const PeerKit::SystemAddress& address) const;
    // Reads the settings' proxy use; when on, resolves the proxy, which relays from now on.
    bool StartProxyUse();
    void HandleDisconnection(uint8_t id);
    void HandleRelayedMessage();
    void HandleRelayInitReply();
    bool SendToSystem(const PeerKit::BitStream& stream, const PeerKit::SystemAddress& to);
    // One call to one record: direct, or through the relay server for a relayed record.
    bool SendCallTo(const char* name, const PeerKit::BitStream& payload, int priority, const PlayerRecord& record,
                    const uint64_t* timeStamp);
    void RPCNetworkDestroy(const PeerKit::RPCParameters& call);
    void RPCNetworkInstantiate(const PeerKit::RPCParameters& call);
    void RegisterBuiltInRPCs();
    void StartQueuedPing();

    void SendToScripts(const MessageIdentifier& message);
    void SendToScripts(const MessageIdentifier& message, int argument);

    // Serialized settings.
    int m_DebugLevel = 0;
    float m_Sendrate = 15.0f;
    std::map<AssetGUID, PPtr<GameObject>> m_AssetToPrefab;

    // Runtime state (Disconnect gives the values after construction).
    bool m_MessageQueueRunning = true;
    float m_LastSendTime = -1.0f;
    int m_PeerType = kDisconnected;
    int m_PlayerID = -1;
    int m_HighestPlayerID = 0;
    int m_MinimumViewIDs = 100;
    std::unique_ptr<PeerKit::Peer> m_Peer;
    PeerKit::Packet* m_Packet = nullptr;
    uint32_t m_LevelPrefix = 0;
    PeerKit::BitStream m_Stream;
    PeerKit::SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    List<NetworkView> m_Sources;        // enabled, state synchronisation on
    List<NetworkView> m_NonSyncSources; // enabled, state synchronisation off
    List<NetworkView> m_AllSources;     // every awake view
    std::vector<PlayerRecord> m_Players;
    std::vector<BufferedRPC> m_RPCBuffer;
    NetworkViewIDAllocator m_Allocator;
    uint32_t m_SendingGroupMask = 0;
    bool m_UseNat = false;
    PeerKit::NatPunchthroughClient m_NatPunchthrough;
    PeerKit::SystemAddress m_FacilitatorAddress{0, kDefaultFacilitatorPort};
    PeerKit::SystemAddress m_MasterServerAddress;
    PeerKit::SystemAddress m_PreviousFacilitatorAddress;
    PeerKit::SystemAddress m_RelayServerAddress{0, kDefaultRelayPort};
    PeerKit::SystemAddress m_ProxyAddress; // the configured proxy: the only sender of 133, 135 and 136
    bool m_UseProxy = false;               // this server or client goes through the proxy
    PeerKit::SystemAddress m_ProxyTarget;  // the server a proxied client asked for
    std::vector<bool> m_UsedInitIndices;
    int m_MaxConnections = 0;
    std::map<int, AssetGUID> m_PrefabToAsset;

    std::deque<PingTime*> m_PingQueue;
    std::thread m_PingThread;
    std::shared_ptr<std::atomic<bool>> m_PingRunning;
};

NetworkManager* GetNetworkManager();
NetworkManager& GetNetworkManagerChecked();
} // namespace Tarne
