/*
 * Runs a game session as server or client over one peer: it turns received packets into player
 * records, remote calls, view state and script messages, and sends the same kinds of traffic out.
 * NetworkUpdate is the pump: it parks a received packet in m_Packet, lets HandlePacket and its
 * helpers read it through the shared m_Stream, then frees it. InitializeServer and Connect both
 * pass through Disconnect first, and m_PeerType then decides which side's branch runs. A joining
 * client sends 131, AcceptClient answers with 129 and the buffered calls, and HandleServerInit
 * makes the receiver a client with a player ID and view ID batches. Relayed players have ordinary
 * records, but their traffic goes through the relay server.
 */
#include "Runtime/Networking/NetworkManager.h"

#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/ComponentRulesHooks.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectQueries.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Networking/BitStreamPacker.h"
#include "Runtime/Networking/LocalAddress.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkSettings.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/PingTime.h"
#include "Runtime/Networking/RPCPayload.h"
#include "Runtime/Networking/ScriptRPC.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PlatformServices.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

// Engine messages (after the id byte, network order):
//   129 server init      int32 1, server's player id, the client's player id, batch size, batch
//                        count n, n batch indices
//   130 remove RPCs      int32 player, view id (compact), int32 group mask
//   131 client init      int32 protocol version 1
//   134 relay wrapper    relayed address of the final receiver, the whole inner message
//   135 relayed message  relayed address of the relayed sender, the inner message
//   136 relay init reply int32 relay version, uint16 port
// All go with priority 1, reliable ordered, on channel 0, to one system. Remote calls go with the
// same values through the layer's calls, a relayed player's through the relay server in 134.

namespace Tarne
{
using namespace PeerKit;

namespace
{
// Each of the 32 group bits set. Servers and clients start a session with it as
// m_SendingGroupMask, while Disconnect sets that mask to 0.
constexpr uint32_t kAllGroups = 0xFFFFFFFFu;
// Offsets of the inner id in a relayed message: after [135, address], or after its time stamp.
constexpr uint32_t kRelayedInnerOffset = 1 + kRelayedAddressBytes;
constexpr uint32_t kRelayedTimestampedInnerOffset = kRelayedInnerOffset + kTimestampHeaderBytes;

// The text is built in a fixed buffer: vsnprintf stops at 1023 characters plus the terminator, so
// a longer message is cut off and does not run past the array.
std::string Format(const char* format, va_list args)
{
    char text[1024];
    std::vsnprintf(text, sizeof(text), format, args);
    return text;
}

// Tests one group against a 32-bit mask. The group is first reduced to its low 8 bits, so 256
// tests the same bit as 0, and -1 becomes 255, which is outside the mask and gives false. Group 3
// with mask 8 gives true.
bool GroupBit(uint32_t mask, int group)
{
    const int bit = group & 255;
    // The range test has to come before the shift, because shifting a 32-bit value by 32 or more
    // is undefined.
    return bit < 32 && (mask & (1u << bit)) != 0;
}
} // namespace

// Level-gated lines and errors, with an empty file name.
#define NET_LOG(level, ...) NetworkLog(m_DebugLevel, level, 0, __VA_ARGS__)
// These macros name m_DebugLevel directly, so they work only where that member is in scope: in the
// manager's own methods and in lambdas that capture this.
#define NET_ERROR(...) NetworkError(m_DebugLevel, 0, __VA_ARGS__)
// Level -1000 gets past the gate in NetworkLog at debug level 0 as well, where a NET_LOG(1, ...)
// line stays silent.
#define NET_PLAIN(...) NetworkLog(m_DebugLevel, -1000, 0, __VA_ARGS__)

// The format attribute makes the compiler check the arguments against the format string. Its
// numbers count parameters from 1: here the format is the fourth and the variable arguments begin
// at the fifth, so they must change along with the signature.
void NetworkLog(int debugLevel, int level, int instanceID, const char* format, ...) __attribute__((format(printf, 4, 5)));
void NetworkError(int debugLevel, int instanceID, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Prints when debugLevel is at least level: a level 2 line is dropped at debug level 1 and printed
// at 2. The instance ID names the object that the line is about, or is 0.
void NetworkLog(int debugLevel, int level, int instanceID, const char* format, ...)
{
    if (debugLevel < level)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    LogMessageEntry(text.c_str(), 0, "", 0, kLogModeLog, instanceID, 0);
}

// Errors have no level of their own: they appear from debug level 0 up, and only a negative debug
// level silences them.
void NetworkError(int debugLevel, int instanceID, const char* format, ...)
{
    if (debugLevel < 0)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    LogMessageEntry(text.c_str(), 0, "", 0, kLogModeError, instanceID, 0);
}

// The cast is unchecked, so it relies on the kNetworkManager slot holding either null or a
// NetworkManager.
NetworkManager* GetNetworkManager()
{
    return static_cast<NetworkManager*>(GetManagerContext().FindManager(ManagerContext::kNetworkManager));
}

void NetworkManager::InitializeClass()
{
    PeerKit::InitializeNetworkLayer();
}

// The peer is created in the initialiser list because the body registers calls on it at once. The
// ping flag is a shared pointer so that the ping thread can hold a reference of its own.
NetworkManager::NetworkManager(MemLabelId memLabel, ObjectCreationMode mode)
    : GlobalGameManager(memLabel, mode), m_Peer(std::make_unique<Peer>()),
      m_PingRunning(std::make_shared<std::atomic<bool>>(false))
{
    // Both sets of calls are registered before any Startup, so no packet can arrive ahead of its
    // handler.
    RegisterBuiltInRPCs();
    RegisterKnownScriptRPCs(*this);
    m_Peer->SetOccasionalPing(true);
    const NetworkEndpoint& proxy = GetNetworkSettings().proxyServer;
    // A binary address of 0 stands for a host that is not resolved yet. InitializeServer and
    // Connect test for it before they connect to the proxy.
    m_ProxyAddress = SystemAddress(0, proxy.port);
    ResolveAddressIfUnset(m_ProxyAddress, proxy.host.c_str(), "Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.");
    // Disconnect also serves as the reset of the session fields: player ID -1, sending mask 0, no
    // players, no incoming password.
    Disconnect(0, true);
    m_FacilitatorAddress = SystemAddress(0, kDefaultFacilitatorPort);
}

NetworkManager::~NetworkManager()
{
    // Joined first, because the thread may still be working on its record and destroying a
    // std::thread that is still joinable ends the program.
    WaitForPingThread();
    // Records left in the queue never reached a thread, so the reference that QueuePing took for
    // the thread is given back here.
    for (PingTime* record : m_PingQueue)
        record->Release();
    // The plugin is a member that the peer was given by pointer, so it comes off the peer before
    // the members are destroyed.
    m_Peer->DetachPlugin(&m_NatPunchthrough);
    m_Peer->Shutdown(0);
    // Views outlive the manager only in tests; they unlink themselves either way.
    m_Sources.clear();
    m_NonSyncSources.clear();
    m_AllSources.clear();
}

// The reverse map m_PrefabToAsset is not stored. AwakeFromLoad derives it from m_AssetToPrefab, so
// a change to the stored map needs no second field here.
template <class TransferFunction>
void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab", kMetaFlagInternalField);
}
TARNE_IMPLEMENT_TRANSFERS(NetworkManager)

void NetworkManager::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // Cleared before the rebuild, since emplace does not replace an existing entry and a second
    // load would otherwise keep old prefabs.
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset.emplace(prefab.GetInstanceID(), guid); // GUID order: the first GUID stays
}

void NetworkManager::SendToScripts(const MessageIdentifier& message)
{
    MessageData data;
    SendMessageToAllActiveGameObjects(message, data);
}

// What the number means depends on the message: a player number when a player comes or goes, a
// packet id when a connection fails or ends, and for kOnServerInitialized the server's ID 0, or -2
// and -1 from the relay's reply.
void NetworkManager::SendToScripts(const MessageIdentifier& message, int argument)
{
    MessageData data;
    data.SetInt(argument);
    SendMessageToAllActiveGameObjects(message, data);
}

// The handlers capture this, which holds because the manager owns the peer that stores them. The
// first two form a pair: a client asks from AllocateViewID, the server assigns a batch and
// answers, and the client's handler adds the batch to its allocator.
void NetworkManager::RegisterBuiltInRPCs()
{
    RegisterRPC("__RPCRequestViewIDBatch", [this](const RPCParameters& call) {
        const int player = FindPlayerIndex(call.sender);
        // A batch is assigned to a player number, so a sender without a player record cannot be
        // given one.
        if (player == -1)
        {
            NET_ERROR("Failed to send RPC batch to because he is not in the player list!");
            return;
        }
        const int batch = static_cast<int>(m_Allocator.AssignBatch(player));
        BitStream answer;
        answer.Write<int32_t>(batch);
        if (m_Peer->RPC("__RPCReceiveViewIDBatch", &answer, kHighPriority, kReliableOrdered, 0, call.sender, false,
                        false))
            NET_LOG(2, "Sent batch %d of size %d to %d\n", batch, static_cast<int>(m_Allocator.GetBatchSize()), player);
        else
            NET_ERROR("Failed to send RPC batch to client!");
    });
    RegisterRPC("__RPCReceiveViewIDBatch", [this](const RPCParameters& call) {
        BitStream in(call.input, (call.numberOfBitsOfData + 7) / 8);
        int32_t batch = 0;
        // The bit count is tested as well as the read, because rounding up to bytes can hide a
        // short payload: 25 bits become 4 bytes, from which 32 bits could be read. Batches count
        // only when they come from the server, and a negative index would turn into a huge one in
        // the unsigned cast below.
        if (call.numberOfBitsOfData < 32 || !in.Read(batch) || call.sender != m_ServerAddress || batch < 0)
        {
            NET_ERROR("Failed receiving RPC batch index");
            return;
        }
        m_Allocator.ReceiveBatch(static_cast<uint32_t>(batch));
        // Closes one request. AllocateViewID added the number of batches it asked for, so each
        // answer takes one off again.
        m_Allocator.AddBatchesInFlight(-1);
    });
    RegisterRPC("__RPCNetworkDestroy", [this](const RPCParameters& call) { RPCNetworkDestroy(call); });
    RegisterRPC("__RPCNetworkInstantiate", [this](const RPCParameters& call) { RPCNetworkInstantiate(call); });
}

void NetworkManager::RegisterRPC(const char* name, RPCHandler handler)
{
    m_Peer->RegisterAsRemoteProcedureCall(name, std::move(handler));
}

// Returns -2 when the port is outside 0 to 65535 or the peer cannot start, otherwise 0. Trouble
// with the proxy or the facilitator is logged and still gives 0, so 0 means that the peer is up,
// not that those services have answered.
int NetworkManager::InitializeServer(int connections, int listenPort, bool useNat)
{
    // Ends an earlier session first. The false keeps the security layer and the incoming password,
    // which have to be set before the server starts and would otherwise be lost here.
    Disconnect(200, false);
    m_MaxConnections = connections;
    SetNatEnabled(useNat);
    // Two more slots than players may take, held within 1 to 65535. With 32 connections the peer
    // starts with 34 slots while the incoming limit below stays 32, which leaves room for
    // connections the server opens itself, such as the one to the facilitator or the proxy.
    const int slots = std::clamp(connections + 2, 1, 0xFFFF);
    if (listenPort < 0 || listenPort > 0xFFFF ||
        !m_Peer->Startup(static_cast<uint16_t>(slots), 1, static_cast<uint16_t>(listenPort)))
    {
        NET_ERROR("Failed to initialize network interface. Is the listen port already in use?");
        return -2;
    }
    m_Peer->SetMaximumIncomingConnections(static_cast<uint16_t>(std::clamp(connections, 0, 0xFFFF)));
    m_PlayerID = 0;
    m_HighestPlayerID = 0;
    m_SendingGroupMask = kAllGroups;
    // The last two arguments are the server's ID and the client's own ID, as in HandleServerInit;
    // a server has no client ID and passes -1. The server then assigns itself a first batch, so it
    // can allocate view IDs without asking anyone.
    m_Allocator.Reset(kBatchSize, static_cast<uint32_t>(m_MinimumViewIDs), 0, -1);
    m_Allocator.AddServerBatch(m_Allocator.AssignBatch(0));
    m_PeerType = kServer;
    NET_LOG(1, "Running as server. Player ID is 0.");
    if (StartProxyUse())
    {
        // Scripts hear of the server once the proxy answers (136).
        if (m_ProxyAddress.binaryAddress != 0 &&
            !m_Peer->Connect(m_ProxyAddress.ToString(false).c_str(), m_ProxyAddress.port, nullptr, 0, kConnectAttempts,
                             kConnectIntervalMs))
            NET_ERROR("Failed to connect to proxy server at %s.", m_ProxyAddress.ToString().c_str());
        return 0;
    }
    // Reached only without a proxy. An unresolved or unreachable facilitator does not stop the
    // server: scripts are still told that it is initialised.
    if (m_UseNat && !m_Peer->IsConnected(m_FacilitatorAddress))
    {
        ResolveFacilitatorIfUnset();
        if (m_FacilitatorAddress.binaryAddress != 0 &&
            !m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr, 0,
                             kConnectAttempts, kConnectIntervalMs))
            NET_ERROR("Failed to connect to NAT facilitator\n");
    }
    SendToScripts(kOnServerInitialized, m_PlayerID);
    return 0;
}

// The configured port is taken only while no host is resolved and the port is still the default,
// so an address or port given through ChangeFacilitator is kept.
void NetworkManager::ResolveFacilitatorIfUnset()
{
    const NetworkEndpoint& facilitator = GetNetworkSettings().facilitator;
    if (m_FacilitatorAddress.binaryAddress == 0 && m_FacilitatorAddress.port == kDefaultFacilitatorPort)
        m_FacilitatorAddress.port = facilitator.port;
    ResolveAddressIfUnset(m_FacilitatorAddress, facilitator.host.c_str(),
                          "Cannot resolve facilitator address, make sure you are connected to the internet before connecting to a server with NAT punchthrough enabled");
}

// Returns 0 once a request is on its way, -2 when the peer or the proxy connection cannot be
// started, and -3 for an unusable target. The result comes later as a packet: acceptance makes
// HandlePacket send 131, and m_PeerType becomes kClient only when 129 arrives.
int NetworkManager::Connect(const std::string& ip, int remotePort, int localPort, const std::string& password)
{
    // Unlike InitializeServer this passes true, so a security layer or incoming password set for
    // hosting is dropped before joining someone else.
    Disconnect(200, true);
    if (localPort < 0 || localPort > 0xFFFF || !m_Peer->Startup(2, 1, static_cast<uint16_t>(localPort)))
    {
        NET_ERROR("Failed to initialize network connection before connecting.");
        return -2;
    }
    SetNatEnabled(false);
    // Stored after Disconnect, which clears it. The handler of a successful NAT punchthrough needs
    // it later to open the real connection.
    m_ServerPassword = password;
    if (StartProxyUse())
    {
        // The clamp only keeps the cast in range. A bad port is still refused below: 70000 is
        // stored as 65535, then the test of remotePort returns -3.
        m_ProxyTarget = SystemAddress(0, static_cast<uint16_t>(std::clamp(remotePort, 0, 0xFFFF)));
        ResolveAddressIfUnset(m_ProxyTarget, ip.c_str(), "Cannot resolve the server's address for the proxy server.");
        if (remotePort < 0 || remotePort > 0xFFFF || m_ProxyTarget.binaryAddress == 0)
        {
            NET_ERROR("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
            return -3;
        }
        // The proxy's password is not the server's: the server checks its own through the relay.
        if (m_ProxyAddress.binaryAddress == 0 ||
            !m_Peer->Connect(m_ProxyAddress.ToString(false).c_str(), m_ProxyAddress.port, nullptr, 0, kConnectAttempts,
                             kConnectIntervalMs))
        {
            NET_ERROR("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str());
            return -2;
        }
        NET_LOG(1, "Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
        NET_LOG(1, "Running as client. No player ID set yet.");
        return 0;
    }
    if (remotePort < 0 || remotePort > 0xFFFF ||
        !m_Peer->Connect(ip.c_str(), static_cast<uint16_t>(remotePort), password.data(), static_cast<int>(password.size()),
                         kConnectAttempts, kConnectIntervalMs))
    {
        NET_ERROR("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return -3;
    }
    NET_LOG(1, "Running as client. No player ID set yet.");
    return 0;
}

// Ends whatever session there is and puts the fields back to idle. It also runs from the
// constructor and ahead of each new session, so it has to work when nothing is connected. The role
// and the tables are reset last because the earlier steps still use them.
void NetworkManager::Disconnect(int timeoutMs, bool resetSecurity)
{
    if (MasterServerInterface* masterServer = GetMasterServerInterface())
    {
        // The host record is registered over this same peer, so it has to be withdrawn before the
        // shutdown below.
        masterServer->UnregisterHost();
        masterServer->ShutdownQueryPeer();
    }
    m_Peer->Shutdown(static_cast<uint32_t>(std::max(0, timeoutMs)), 0, kLowPriority);
    // Scripts hear of it while the role and the player table still describe the ended session. A
    // client that was still waiting for 129 has no role yet, so it sends no message here.
    if (m_PeerType == kServer || m_PeerType == kClient)
        SendToScripts(kOnDisconnectedFromServer, kIdDisconnectionNotification);
    if (resetSecurity)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword(nullptr, 0);
    }
    m_Players.clear();
    m_RPCBuffer.clear();
    m_PeerType = kDisconnected;
    m_MessageQueueRunning = true;
    m_SendingGroupMask = 0;
    m_LevelPrefix = 0;
    m_ServerAddress = kUnassignedSystemAddress;
    m_ServerPassword.clear();
    m_PlayerID = -1;
    m_HighestPlayerID = 0;
    m_LastSendTime = -1.0f;
    // With the table empty, the first player of the next session gets init index 0 again.
    m_UsedInitIndices.clear();
    m_UseProxy = false;
    m_ProxyTarget = kUnassignedSystemAddress;
    for (const ListNode<NetworkView>* node = m_AllSources.end()->GetNext(); node != m_AllSources.end();
         node = node->GetNext())
        node->GetOwner()->ResetNetworkState();
}

// Closes the peer's connection and leaves m_Players alone. The record is erased, and scripts are
// told, in HandleClientDisconnect.
void NetworkManager::CloseConnection(int player, bool sendDisconnectionNotification)
{
    for (const PlayerRecord& record : m_Players)
        if (record.playerIndex == player)
        {
            m_Peer->CloseConnection(record.address, sendDisconnectionNotification, 0, kLowPriority);
            return;
        }
    NET_ERROR("Couldn't close connection because the player is not connected.");
}

// Refused while the peer is active, so it has to be called before InitializeServer. A later
// Connect switches the layer off again.
void NetworkManager::InitializeSecurity()
{
    if (m_Peer->IsActive())
        NET_ERROR("You may not be connected when initializing security layer.");
    else
        m_Peer->InitializeSecurity();
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    m_Peer->SetIncomingPassword(password.data(), static_cast<int>(password.size()));
}

bool NetworkManager::HasIncomingPassword() const
{
    return !m_Peer->GetIncomingPassword().empty();
}

// m_UseNat records whether the plugin is attached. The early return keeps a repeated call from
// attaching or detaching it twice.
void NetworkManager::SetNatEnabled(bool enabled)
{
    if (enabled == m_UseNat)
        return;
    m_UseNat = enabled;
    if (enabled)
        m_Peer->AttachPlugin(&m_NatPunchthrough);
    else
        m_Peer->DetachPlugin(&m_NatPunchthrough);
}

// Does nothing unless the input manager holds a quit request. Then it ends the session and puts
// the minimum of view IDs, NAT use, the facilitator and the connection limit back to fixed values,
// so that script settings do not stay behind. It also waits for a ping that is still running.
void NetworkManager::ResetOnQuit()
{
    InputManager* input = GetInputManager();
    if (input == nullptr || !input->quitRequested)
        return;
    Disconnect(100, true);
    SetMinimumAllocatableViewIDs(100);
    SetNatEnabled(false);
    m_FacilitatorAddress = SystemAddress(0, kDefaultFacilitatorPort);
    m_MaxConnections = 0;
    WaitForPingThread();
}

// The old address is remembered so that HandleDisconnection can ignore the notice that this close
// brings; otherwise the server would look for a player at that address and report an error.
// Without a connection to the old facilitator only the address changes, and a later
// InitializeServer uses it.
void NetworkManager::ChangeFacilitator(const SystemAddress& address)
{
    m_Peer->CloseConnection(m_FacilitatorAddress, true, 0, kLowPriority);
    m_PreviousFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (m_Peer->IsConnected(m_PreviousFacilitatorAddress) &&
        !m_Peer->Connect(address.ToString(false).c_str(), address.port, nullptr, 0, kConnectAttempts, kConnectIntervalMs))
        NET_ERROR("Internal problem connecting to new facilitator address");
}

// The count is kept in the member for later sessions and also passed to the current allocator,
// where a negative count is taken as 0.
void NetworkManager::SetMinimumAllocatableViewIDs(int count)
{
    m_MinimumViewIDs = count;
    m_Allocator.SetMinimumAvailable(static_cast<uint32_t>(std::max(count, 0)));
}

void NetworkManager::SetMaxConnections(int count)
{
    // -1 closes the door at the present number: with 3 players connected the limit becomes 3, so
    // nobody new gets in while they stay.
    if (count == -1)
        count = static_cast<int>(m_Players.size());
    m_Peer->SetMaximumIncomingConnections(static_cast<uint16_t>(count));
    m_MaxConnections = count;
}

// The peer counts in milliseconds and scripts in seconds: 1500 becomes 1.5.
double NetworkManager::GetTime() const
{
    return static_cast<double>(m_Peer->GetTime()) / 1000.0;
}

bool NetworkManager::HavePublicAddress() const
{
    // The namespace qualifier selects the free function. Without it the method would call itself
    // without end.
    return Tarne::HavePublicAddress();
}

// On a client the list holds the server's number, because HandleServerInit enters the server as a
// player record.
std::vector<int> NetworkManager::GetConnections() const
{
    std::vector<int> players;
    for (const PlayerRecord& record : m_Players)
        players.push_back(record.playerIndex);
    return players;
}

int NetworkManager::GetLastPing(int player) const
{
    return m_Peer->GetLastPing(GetPlayerAddress(player));
}

// kProxyPlayer has no record of its own; it stands for the proxy, and only on a server that uses
// one. An unknown player gives the unassigned address, which the IP and port getters below turn
// into an empty string and 0.
SystemAddress NetworkManager::GetPlayerAddress(int player) const
{
    if (player == kProxyPlayer && m_UseProxy && m_PeerType == kServer)
        return m_ProxyAddress;
    for (const PlayerRecord& record : m_Players)
        if (record.playerIndex == player)
            return record.address;
    return kUnassignedSystemAddress;
}

std::string NetworkManager::GetPlayerIPAddress(int player) const
{
    const SystemAddress address = GetPlayerAddress(player);
    return address.IsUnassigned() ? std::string() : address.ToString(false);
}

int NetworkManager::GetPlayerPort(int player) const
{
    const SystemAddress address = GetPlayerAddress(player);
    return address.IsUnassigned() ? 0 : address.port;
}

// GUIDs are handed around as decimal text. A player without a record gives "0", not an empty
// string.
std::string NetworkManager::GetPlayerGUID(int player) const
{
    if (player == kProxyPlayer && m_UseProxy && m_PeerType == kServer)
        return std::to_string(m_Peer->GetGuidFromSystemAddress(m_ProxyAddress));
    for (const PlayerRecord& record : m_Players)
        if (record.playerIndex == player)
            return record.guid;
    return "0";
}

std::string NetworkManager::GetLocalGUID() const
{
    return std::to_string(m_Peer->GetGuid());
}

std::string NetworkManager::GetExternalIP() const
{
    const SystemAddress external = m_Peer->GetExternalID(kUnassignedSystemAddress);
    // An unknown external address comes back as this fixed word, so a caller has to compare with
    // it and cannot test for an empty string.
    return external.IsUnassigned() ? std::string("UNASSIGNED_SYSTEM_ADDRESS") : external.ToString(false);
}

int NetworkManager::GetExternalPort() const
{
    const SystemAddress external = m_Peer->GetExternalID(kUnassignedSystemAddress);
    return external.IsUnassigned() ? 0 : external.port;
}

int NetworkManager::GetLocalPort() const
{
    return m_Peer->IsActive() ? m_Peer->GetInternalID().port : 0;
}

// Returns -1 for an address without a record. Test for it before passing the result on, since
// RemoveRPCs reads player -1 as a wildcard for every player.
int NetworkManager::FindPlayerIndex(const SystemAddress& address) const
{
    for (const PlayerRecord& record : m_Players)
        if (record.address == address)
            return record.playerIndex;
    return -1;
}

// The pointer leads into the m_Players vector, so it is good only until a record is added or
// erased. Do not keep it across a message to scripts, which may do either.
PlayerRecord* NetworkManager::FindPlayerRecord(const SystemAddress& address)
{
    for (PlayerRecord& record : m_Players)
        if (record.address == address)
            return &record;
    return nullptr;
}

// A sender without a record is refused for any group. This is what drops state updates and
// instantiate calls from systems that have not completed the 131 and 129 exchange.
bool NetworkManager::AcceptsGroupFrom(const SystemAddress& address, int group) const
{
    for (const PlayerRecord& record : m_Players)
        if (record.address == address)
            return GroupBit(record.receiveGroupMask, group);
    return false;
}

bool NetworkManager::SendsGroupTo(const SystemAddress& address, int group) const
{
    for (const PlayerRecord& record : m_Players)
        if (record.address == address)
            return GroupBit(record.sendGroupMask, group);
    NET_LOG(1, "NetworkPlayer instance not found for address %s, probably not connected", address.ToString().c_str());
    return false;
}

// This is the mask for the whole manager, which SendStates checks once per view. The masks in the
// player records decide separately for one receiver.
bool NetworkManager::SendsGroup(int group) const
{
    return GroupBit(m_SendingGroupMask, group);
}

SystemAddress NetworkManager::GetOwnAddress() const
{
    return m_Peer->GetInternalID();
}

// Searches both lists one view after another and returns null on a miss, so callers must check.
// The error is logged with debug level 0 in place of m_DebugLevel, so it appears even when the
// manager's own level is negative.
NetworkView* NetworkManager::FindNetworkView(const NetworkViewID& id)
{
    for (List<NetworkView>* list : {&m_Sources, &m_NonSyncSources})
        for (const ListNode<NetworkView>* node = list->end()->GetNext(); node != list->end(); node = node->GetNext())
            if (node->GetOwner()->GetViewID() == id)
                return node->GetOwner();
    NetworkError(0, 0, "View ID %s not found during lookup. Strange behaviour may occur", id.ToString().c_str());
    return nullptr;
}

// Tops up the pool, then takes an ID from it. On the server a new batch is there at once. On a
// client the request is answered in a later update, so this call can use only batches it already
// holds; the in-flight count covers the requests still waiting for an answer.
NetworkViewID NetworkManager::AllocateViewID()
{
    const int batches = m_Allocator.GetBatchesToRequest();
    if (m_PeerType == kClient)
    {
        m_Allocator.AddBatchesInFlight(batches);
        for (int i = 0; i < batches; ++i)
            if (!m_Peer->RPC("__RPCRequestViewIDBatch", nullptr, kHighPriority, kReliableOrdered, 0, m_ServerAddress,
                             false, false))
                NET_ERROR("Failed to request view id batch");
    }
    else if (m_PeerType == kServer)
        for (int i = 0; i < batches; ++i)
            m_Allocator.AddServerBatch(m_Allocator.AssignBatch(m_PlayerID));
    const NetworkViewID id = m_Allocator.AllocateViewID();
    // A default ID means that the pool is empty. It is reported and then returned as it is, so the
    // caller receives an ID that names no view.
    if (id == NetworkViewID())
        NET_ERROR("Failed to allocate view id because no NetworkView's were available to allocate from. You should increase the minimum client NetworkViewID count.");
    NET_LOG(1, "Allocating view ID %s.\n", id.ToString().c_str());
    return id;
}

// Takes one more than the largest scene ID in use: with 1, 4 and 7 the result is 8, and gaps are
// not filled. With no scene views it is 1, so the result is never 0 here, which CheckSceneViewID
// treats as invalid.
NetworkViewID NetworkManager::MakeNewSceneViewID()
{
    uint32_t largest = 0;
    for (const ListNode<NetworkView>* node = m_AllSources.end()->GetNext(); node != m_AllSources.end();
         node = node->GetNext())
    {
        const NetworkViewID& id = node->GetOwner()->GetViewID();
        if (id.IsSceneID())
            largest = std::max(largest, id.GetID());
    }
    return NetworkViewID::MakeSceneID(largest + 1);
}

// Keeps the ID if it is a scene ID other than 0 that no other view holds; the view itself may
// already carry it. Otherwise a new one is made, so the caller has to store what comes back.
NetworkViewID NetworkManager::CheckSceneViewID(NetworkView* view, const NetworkViewID& id)
{
    bool unique = id.IsSceneID() && id.GetID() != 0;
    // The search stops at the first clash, because unique is part of the inner loop's condition.
    for (List<NetworkView>* list : {&m_Sources, &m_NonSyncSources})
        for (const ListNode<NetworkView>* node = list->end()->GetNext(); unique && node != list->end();
             node = node->GetNext())
            unique = node->GetOwner() == view || node->GetOwner()->GetViewID() != id;
    if (unique)
        return id;
    NET_PLAIN("Fixing invalid scene view ID %s", id.ToString().c_str());
    return MakeNewSceneViewID();
}

// A time-stamped packet starts with kIdTimestamp and the stamp, and its real id follows them. If
// the packet ends before that id, kIdTimestamp itself is returned and HandlePacket reports it as
// unhandled. An empty packet gives 255, as there is no byte to read.
uint8_t NetworkManager::GetPacketIdentifier(const Packet& packet)
{
    if (packet.length == 0)
        return 255;
    if (packet.data[0] == kIdTimestamp && packet.length > kTimestampHeaderBytes)
        return packet.data[kTimestampHeaderBytes];
    return packet.data[0];
}

// Empties the peer's queue, starts at most one waiting ping, then sends view state if it is due.
void NetworkManager::NetworkUpdate()
{
    m_Packet = nullptr;
    if (m_MessageQueueRunning)
        m_Packet = m_Peer->Receive();
    while (m_Packet != nullptr)
    {
        MasterServerInterface* masterServer = GetMasterServerInterface();
        // Registration runs over this peer too, so packets from the master server's address go to
        // its interface and never reach the player logic in HandlePacket.
        if (masterServer != nullptr && m_Packet->systemAddress == masterServer->GetAddress())
            masterServer->HandlePacket(*m_Packet);
        else
            HandlePacket(GetPacketIdentifier(*m_Packet));
        // The packet is freed only after its handler has returned, because handlers hold
        // references into it. Nothing may keep a pointer to its data beyond this line.
        m_Peer->DeallocatePacket(m_Packet);
        // The flag is read again after each packet: if a script stops the queue while a message is
        // handled, the remaining packets stay in the peer until it is switched on again.
        m_Packet = m_MessageQueueRunning ? m_Peer->Receive() : nullptr;
    }
    StartQueuedPing();
    if (m_Peer->IsActive())
    {
        const float now = static_cast<float>(GetTimeSinceStartup());
        // Sends state at most m_Sendrate times a second: with 20 the gap has to exceed 0.05 s. The
        // test for a positive rate comes first, so 0 turns sending off and does not divide by
        // zero.
        if (m_Sendrate > 0 && now > m_LastSendTime + 1.0f / m_Sendrate && !m_Players.empty())
        {
            SendStates();
            m_LastSendTime = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(0));
    }
}

// The server sends each view of an enabled group to everyone but its owner. A client sends only
// the views it owns, and only to the server, which passes them on in its own round.
void NetworkManager::SendStates()
{
    const SystemAddress own = GetOwnAddress();
    // A send may not take a view out of the list, but be safe against it all the same.
    std::vector<NetworkView*> views;
    for (const ListNode<NetworkView>* node = m_Sources.end()->GetNext(); node != m_Sources.end(); node = node->GetNext())
        views.push_back(node->GetOwner());
    for (NetworkView* view : views)
    {
        if (!SendsGroup(view->GetGroup()))
            continue;
        if (m_PeerType == kServer)
            view->SendToAllButOwner();
        else if (m_PeerType == kClient && view->GetOwnerAddress() == own)
            view->SendState(m_ServerAddress, false);
    }
}

// Feeds one packet to the dispatcher without the peer. m_Packet has to be set because the handlers
// read it and take no packet argument. The caller keeps ownership, and the pointer is cleared so
// that it does not outlive the call.
void NetworkManager::HandlePacketForTests(Packet& packet)
{
    m_Packet = &packet;
    HandlePacket(GetPacketIdentifier(packet));
    m_Packet = nullptr;
}

// Priority, ordering and channel match those of the remote calls. That is what lets AcceptClient
// rely on 129 arriving before the buffered calls it sends afterwards.
bool NetworkManager::SendToSystem(const BitStream& stream, const SystemAddress& to)
{
    return m_Peer->Send(stream, kHighPriority, kReliableOrdered, 0, to, false);
}

// Reads the settings anew for each session. The result says whether a proxy is to be used, not
// whether its address was resolved, so callers still check the binary address.
bool NetworkManager::StartProxyUse()
{
    const NetworkSettings& settings = GetNetworkSettings();
    m_UseProxy = settings.useProxy;
    if (!m_UseProxy)
        return false;
    m_ProxyAddress = SystemAddress(0, settings.proxyServer.port);
    ResolveAddressIfUnset(m_ProxyAddress, settings.proxyServer.host.c_str(),
                          "Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.");
    m_RelayServerAddress = m_ProxyAddress;
    return true;
}

// The first test keeps an unresolved proxy address from matching a sender whose binary address is
// 0.
bool NetworkManager::IsProxyAddress(const SystemAddress& address) const
{
    return m_ProxyAddress.binaryAddress != 0 && address == m_ProxyAddress;
}

// A case that has dealt with the packet returns; one that breaks out lands at the error at the
// end. For a time-stamped packet id is the inner id, while packet.data still begins with the
// stamp.
void NetworkManager::HandlePacket(uint8_t id)
{
    Packet& packet = *m_Packet;
    const SystemAddress& sender = packet.systemAddress;
    const std::string senderText = sender.ToString();
    switch (id)
    {
    case kIdInternalFrame: return;
    case kIdRemoteProcedureCall:
    {
        const std::string error = m_Peer->HandleRPCPacket(packet.data, packet.length, sender);
        if (!error.empty())
            NET_ERROR("%s", error.c_str());
        return;
    }
    case kIdConnectionRequestAccepted:
        // The facilitator accepts connections like any server, so its answer is sorted out here.
        // Without this the host would go on below and greet it as a client.
        if (m_PeerType == kServer && sender == m_FacilitatorAddress)
        {
            NET_LOG(1, "Connected to facilitator at %s\n", senderText.c_str());
            return;
        }
        if (m_UseProxy && sender == m_ProxyAddress)
        {
            // A server asks for relay service; a client first names its server, then greets it.
            m_Stream.Reset();
            m_Stream.Write<uint8_t>(m_PeerType == kServer ? kIdRelayInitRequest : kIdRelayConnectRequest);
            if (m_PeerType != kServer)
                WriteRelayedAddress(m_Stream, m_ProxyTarget);
            m_Stream.Write<int32_t>(kRelayProtocolVersion);
            if (!SendToSystem(m_Stream, sender))
                NET_ERROR("Failed to connect to proxy server at %s\n", senderText.c_str());
            if (m_PeerType == kServer)
            {
                NET_LOG(1, "Connected to proxy server at %s\n", senderText.c_str());
                return;
            }
        }
        // Direct and proxied clients both arrive here. For a proxied one the sender is the proxy,
        // so the proxy becomes m_ServerAddress and later traffic for the server goes to it.
        m_Stream.Reset();
        m_Stream.Write<uint8_t>(kIdClientInit);
        m_Stream.Write<int32_t>(kProtocolVersion);
        m_ServerAddress = sender;
        if (!SendToSystem(m_Stream, sender))
            NET_ERROR("Failed to send client init to server.");
        NET_LOG(1, "Connected to %s\n", senderText.c_str());
        return;
    case kIdConnectionAttemptFailed:
        NET_ERROR("The connection request to %s failed. Are you sure the server can be connected to?", senderText.c_str());
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kIdAlreadyConnected:
        NET_ERROR("Failed to connect to %s because this system is already connected. This can occur when the network connection is disconnected too quickly for the remote system to receive the disconnect notification, for example when using Network.Disconnect(0).", senderText.c_str());
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kIdNewIncomingConnection:
        // A connection alone does not make a player. The record is created when the other side
        // sends 131.
        if (m_PeerType == kServer)
            NET_LOG(1, "New connection established (%s)", senderText.c_str());
        else
        {
            m_Peer->CloseConnection(sender, true, 0, kLowPriority);
            NET_ERROR("New incoming connection but not a server.");
        }
        return;
    case kIdNoFreeIncomingConnections:
        NET_ERROR("The system we attempted to connect to is not accepting new connections.");
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kIdDisconnectionNotification:
    case kIdConnectionLost: HandleDisconnection(id); return;
    case kIdRSAPublicKeyMismatch:
        NET_ERROR("We preset an RSA public key which does not match what the system we connected to is using.");
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kIdConnectionBanned:
        NET_ERROR("We are banned from the system we attempted to connect to.");
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kIdInvalidPassword:
        if (sender == m_RelayServerAddress)
            NET_ERROR("The proxy server is using a password and has refused our connection because we did not set it correctly.");
        else
            NET_ERROR("The remote system is using a password and has refused our connection because we did not set the correct password.");
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kIdModifiedPacket: NET_ERROR("A packet has been tampered with in transit."); return;
    case kIdPong: NET_PLAIN("Received pong from %s", senderText.c_str()); return;
    case kIdNatTargetNotConnected:
    case kIdNatConnectionToTargetLost:
    {
        m_Stream.SetData(packet.data, packet.length);
        m_Stream.IgnoreBytes(1);
        uint64_t target = 0;
        m_Stream.Read(target);
        if (id == kIdNatTargetNotConnected)
            NET_ERROR("NAT target %s not connected to NAT facilitator %s\n", std::to_string(target).c_str(), senderText.c_str());
        else
            NET_ERROR("Connection to target %s lost\n", std::to_string(target).c_str());
        SendToScripts(kOnFailedToConnect, id);
        return;
    }
    case kIdNatPunchthroughFailed:
    {
        m_Stream.SetData(packet.data, packet.length);
        m_Stream.IgnoreBytes(1);
        bool initiator = false;
        m_Stream.Read(initiator);
        const std::string guid = std::to_string(packet.guid);
        // Scripts are told only on the side that began the attempt. The other side was not trying
        // to connect, so it just logs the failure.
        if (initiator)
        {
            NET_ERROR("Initiating NAT punchthrough attempt to target %s failed\n", guid.c_str());
            SendToScripts(kOnFailedToConnect, id);
        }
        else
            NET_ERROR("Receiving NAT punchthrough attempt from target %s failed\n", guid.c_str());
        return;
    }
    case kIdNatPunchthroughSucceeded:
        // The second byte tells whether this side began the attempt; a packet without it counts as
        // the accepting side. That side just waits, because the initiator opens the connection
        // below.
        if (packet.length < 2 || packet.data[1] == 0)
        {
            NET_LOG(1, "Successfully accepted NAT punchthrough connection from %s\n", senderText.c_str());
            return;
        }
        NET_LOG(1, "Successfully performed NAT punchthrough to %s\n", senderText.c_str());
        m_ServerAddress = sender;
        if (!m_Peer->Connect(sender.ToString(false).c_str(), sender.port, m_ServerPassword.data(),
                             static_cast<int>(m_ServerPassword.size()), kConnectAttempts, kConnectIntervalMs))
            NET_ERROR("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return;
    case kIdStateUpdate:
    case kIdStateUpdateInitial:
        // The id byte is left unread on purpose: HandleStateUpdate reads it itself, together with
        // the time stamp that may come first.
        m_Stream.SetData(packet.data, packet.length);
        HandleStateUpdate(sender);
        return;
    case kIdServerInit: HandleServerInit(); return;
    case kIdRemoveRPCs:
    {
        m_Stream.SetData(packet.data, packet.length);
        m_Stream.IgnoreBytes(1);
        int32_t player = 0;
        NetworkViewID viewID;
        uint32_t groupMask = 0;
        // A short request names no calls: removing by its default fields could empty the buffer.
        if (!m_Stream.Read(player) || !NetworkViewID::Unpack(m_Stream, viewID) || !m_Stream.Read(groupMask))
        {
            NET_ERROR("Received a remove RPCs command from %s that is too short", senderText.c_str());
            return;
        }
        RemoveRPCs(player, viewID, groupMask);
        return;
    }
    case kIdClientInit:
        m_Stream.SetData(packet.data, packet.length);
        // AcceptClient reads the protocol version from m_Stream, so the stream has to stand just
        // behind the id byte.
        m_Stream.IgnoreBytes(1);
        AcceptClient(kUnassignedSystemAddress);
        return;
    case kIdRelayedMessage:
        // Only the configured proxy relays; anyone else would register phantom players.
        if (IsProxyAddress(sender))
            return HandleRelayedMessage();
        break;
    case kIdRelayInitReply:
        if (IsProxyAddress(sender))
            return HandleRelayInitReply();
        break;
    case kIdRelayConnectRefused:
        if (m_UseProxy && sender == m_ProxyAddress && m_PeerType != kServer)
        {
            NET_ERROR("The proxy server at %s could not reach the server at %s.", senderText.c_str(),
                      m_ProxyTarget.ToString().c_str());
            // Scripts get the id of an ordinary failed attempt, so they need no separate case for
            // a refusal through the proxy.
            SendToScripts(kOnFailedToConnect, kIdConnectionAttemptFailed);
            return;
        }
        break;
    default: break;
    }
    // The first byte names it (27 for a time-stamped packet too short to carry an id).
    NET_ERROR("Unhandled message %d from %s", packet.length > 0 ? static_cast<int>(packet.data[0]) : static_cast<int>(id),
              senderText.c_str());
}

// Decides by sender what was lost, and the order counts: services are sorted out before players,
// because on a server whatever remains is taken for a client. A lost facilitator is reconnected,
// and a former one is ignored.
void NetworkManager::HandleDisconnection(uint8_t id)
{
    const SystemAddress sender = m_Packet->systemAddress;
    const std::string senderText = sender.ToString();
    if (m_PeerType == kServer && (sender == m_MasterServerAddress || sender == m_PreviousFacilitatorAddress))
        return;
    if (m_PeerType == kServer && sender == m_FacilitatorAddress)
    {
        if (m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr, 0,
                            kConnectAttempts, kConnectIntervalMs))
            NET_PLAIN("Connection lost to NAT facilitator, reconnecting.\n");
        else
            NET_ERROR("Failed to reconnect to NAT facilitator at %s\n", senderText.c_str());
        return;
    }
    if (sender == m_RelayServerAddress)
    {
        NET_LOG(2, "Lost connection to proxy server at %s", senderText.c_str());
        // The proxy carried every relayed player's traffic: they are gone with it, and a proxied
        // client has lost its server.
        if (m_PeerType == kClient)
            HandleServerDisconnect(id);
        else if (m_PeerType == kServer)
        {
            // The addresses are copied out first, because HandleClientDisconnect erases records
            // from the vector being walked and runs scripts.
            std::vector<SystemAddress> relayed;
            for (const PlayerRecord& record : m_Players)
                if (record.relayed)
                    relayed.push_back(record.address);
            for (const SystemAddress& address : relayed)
                HandleClientDisconnect(address);
        }
        return;
    }
    if (m_PeerType == kServer)
    {
        NET_LOG(1, "A client has disconnected from this server. Player ID %d, IP %s", FindPlayerIndex(sender), senderText.c_str());
        HandleClientDisconnect(sender);
        return;
    }
    NET_PLAIN("The server has disconnected from the client. Most likely the server has shut down.");
    HandleServerDisconnect(id);
}

// Removes one player in three steps: mark the record, tell the scripts, erase it. During the
// message the player can still be looked up by number.
void NetworkManager::HandleClientDisconnect(const SystemAddress& address)
{
    const int player = FindPlayerIndex(address);
    if (player == -1)
    {
        NET_ERROR("A client which was not in the connected player list disconnected. ???");
        return;
    }
    // Set before the scripts run, so that calls they broadcast in answer to the message skip the
    // player who has gone.
    FindPlayerRecord(address)->disconnected = true;
    SendToScripts(kOnPlayerDisconnected, player);
    // Scripts may have changed the table meanwhile.
    for (auto it = m_Players.begin(); it != m_Players.end(); ++it)
    {
        if (it->address != address)
            continue;
        // Gives the init index back, so that AcquireInitIndex can hand it to a later player.
        if (it->initIndex >= 0 && static_cast<size_t>(it->initIndex) < m_UsedInitIndices.size())
            m_UsedInitIndices[static_cast<size_t>(it->initIndex)] = false;
        m_Players.erase(it);
        break;
    }
}

// Scripts are told while the role is still set. Afterwards the role is kDisconnected, so a later
// Disconnect does not send the message again. The peer and the views are not reset here; that
// happens in the Disconnect that starts the next session.
void NetworkManager::HandleServerDisconnect(int reason)
{
    SendToScripts(kOnDisconnectedFromServer, reason);
    m_PeerType = kDisconnected;
    m_Players.clear();
}

// Gives a player the lowest free index, under which each view keeps its marks for that player. If
// 0 and 2 are taken and 1 is free, the result is 1; if 0 and 1 are both taken, the table grows and
// the result is 2.
int NetworkManager::AcquireInitIndex()
{
    auto views = [this](auto&& visit) {
        for (const ListNode<NetworkView>* node = m_AllSources.end()->GetNext(); node != m_AllSources.end();
             node = node->GetNext())
            visit(*node->GetOwner());
    };
    for (size_t i = 0; i < m_UsedInitIndices.size(); ++i)
        if (!m_UsedInitIndices[i])
        {
            m_UsedInitIndices[i] = true;
            const int index = static_cast<int>(i);
            // A reused index still carries the marks of the player who had it before. Clearing the
            // initial-state mark makes the views treat the newcomer as one who has not had that
            // state.
            views([index](NetworkView& view) {
                view.SetInitialStateSent(index, false);
                view.SetScope(index, true);
            });
            return index;
        }
    const int index = static_cast<int>(m_UsedInitIndices.size());
    m_UsedInitIndices.push_back(true);
    views([index](NetworkView& view) { view.SetScope(index, true); });
    return index;
}

// Makes a player of the sender of 131 and answers with 129. m_Stream must stand at the protocol
// version. relayedSender is the unassigned address for a direct client, and for a relayed one the
// client's address as the relay knows it.
void NetworkManager::AcceptClient(const SystemAddress& relayedSender)
{
    const Packet& packet = *m_Packet;
    // Numbers only go up within a session: the first client is 1, and if player 2 leaves, the next
    // to join is 3. Old buffered calls and view IDs therefore cannot be taken for a newcomer's.
    const int player = ++m_HighestPlayerID;
    int32_t version = 0;
    m_Stream.Read(version);
    NET_LOG(2, "Network protocol version %d connected", version);
    PlayerRecord record;
    record.playerIndex = player;
    record.initIndex = AcquireInitIndex();
    record.guid = std::to_string(packet.guid);
    BitStream reply;
    if (!relayedSender.IsUnassigned())
    {
        record.address = relayedSender;
        record.relayed = true;
        NET_LOG(1, "Registering new proxied client %s", relayedSender.ToString().c_str());
        // The wrapper goes in front, and 129 then follows in the same stream, so that the relay
        // can pass the inner message on to this client.
        reply.Write<uint8_t>(kIdRelayWrapper);
        WriteRelayedAddress(reply, relayedSender);
    }
    else
        record.address = packet.systemAddress;
    m_Players.push_back(record);

    const uint32_t batchSize = m_Allocator.GetBatchSize();
    const uint32_t minimum = static_cast<uint32_t>(std::max(m_MinimumViewIDs, 1));
    // Rounds up to whole batches: a minimum of 100 with batches of 50 gives 99 / 50 + 1 = 2, and
    // 101 gives 3. The minimum is raised to at least 1 because 0 - 1 would wrap to a huge unsigned
    // number, and a batch size of 0 gives no batches in place of a division by zero.
    const uint32_t batches = batchSize > 0 ? (minimum - 1) / batchSize + 1 : 0;
    reply.Write<uint8_t>(kIdServerInit);
    reply.Write<int32_t>(1);
    reply.Write<int32_t>(m_PlayerID);
    reply.Write<int32_t>(player);
    reply.Write<int32_t>(static_cast<int32_t>(batchSize));
    reply.Write<int32_t>(static_cast<int32_t>(batches));
    for (uint32_t i = 0; i < batches; ++i)
        reply.Write<int32_t>(static_cast<int32_t>(m_Allocator.AssignBatch(player)));
    NET_LOG(2, "Allocated %d batches of size %d for player %d", static_cast<int>(batches), static_cast<int>(batchSize), player);
    // The packet's own address is the client or, for a relayed client, the relay server, which is
    // where the wrapped reply has to go.
    if (SendToSystem(reply, packet.systemAddress))
        NET_LOG(1, "Sent initalization to player %d", player);
    else
        NET_ERROR("Failed to send initialization message to new client");
    // Buffered calls leave after 129, since the client needs its role and batches first, and
    // before the scripts are told, so that calls made in answer to kOnPlayerConnected arrive after
    // the older ones. The local copy of the record is used, as it does not depend on the table.
    SendBufferedRPCs(record);
    SendToScripts(kOnPlayerConnected, player);
}

// Reads the fields in the order in which AcceptClient writes them and turns this system into a
// client. Keep the two in step.
void NetworkManager::HandleServerInit()
{
    const Packet& packet = *m_Packet;
    m_Stream.SetData(packet.data, packet.length);
    m_Stream.IgnoreBytes(1);
    int32_t one = 0, serverID = 0, playerID = m_PlayerID, batchSize = 0, count = 0;
    m_Stream.Read(one);
    m_Stream.Read(serverID);
    m_Stream.Read(playerID);
    m_Stream.Read(batchSize);
    m_Stream.Read(count);
    m_PlayerID = playerID;
    m_Allocator.Reset(static_cast<uint32_t>(std::max(batchSize, 0)), static_cast<uint32_t>(std::max(m_MinimumViewIDs, 0)),
                      serverID, m_PlayerID);
    // The count is the sender's word: at most what the rest of the message holds.
    const int32_t present = static_cast<int32_t>(m_Stream.GetNumberOfUnreadBits() / 32);
    // With 12 bytes left, at most 3 batches can follow, so a claimed count of 1000 becomes 3 and a
    // negative one becomes 0.
    count = std::clamp(count, 0, present);
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t batch = 0;
        m_Stream.Read(batch);
        m_Allocator.ReceiveBatch(static_cast<uint32_t>(batch));
    }
    // The server gets a record like any player, so that AcceptsGroupFrom and FindPlayerIndex
    // recognise it as a sender and DestroyByViewID can find it as player 0.
    PlayerRecord server;
    server.playerIndex = serverID;
    server.initIndex = 0;
    server.address = packet.systemAddress;
    m_Players.push_back(server);
    m_PeerType = kClient;
    m_SendingGroupMask = kAllGroups;
    // Sent after the role, the ID and the batches are set, so that scripts can allocate view IDs
    // and send calls straight from this message.
    SendToScripts(kOnConnectedToServer);
    NET_LOG(1, "Set player ID to %d\n", m_PlayerID);
}

// m_Stream must stand at the first byte of the update, which is either its id or a time stamp. The
// relayed path calls this with the relayed player's address as sender, so group checks and the
// player number refer to that player, not to the relay.
void NetworkManager::HandleStateUpdate(const SystemAddress& sender)
{
    uint8_t id = 0;
    m_Stream.Read(id);
    NetworkMessageInfo info;
    if (id == kIdTimestamp)
    {
        uint64_t time = 0;
        if (m_Stream.Read(time))
            info.timeStamp = static_cast<double>(time) / 1000.0;
        // Behind the stamp comes the real id, which replaces kIdTimestamp and is passed to the
        // view at the end.
        m_Stream.Read(id);
    }
    NetworkViewID viewID;
    NetworkViewID::Unpack(m_Stream, viewID);
    NetworkView* view = FindNetworkView(viewID);
    if (view == nullptr)
    {
        NET_ERROR("Received state update for view id' %s' but the NetworkView doesn't exist", viewID.ToString().c_str());
        return;
    }
    if (!AcceptsGroupFrom(sender, view->GetGroup()))
    {
        NetworkLog(m_DebugLevel, 1, view->GetInstanceID(),
                   "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                   viewID.ToString().c_str(), view->GetGroup());
        return;
    }
    if (m_PeerType == kClient)
    {
        // On a client a non-zero owner address marks a view that this client owns. Its own state
        // is the source, so an update from outside must not overwrite it.
        if (view->GetOwnerAddress().binaryAddress != 0)
        {
            NET_ERROR("State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        if (sender != m_ServerAddress)
        {
            NET_ERROR("State update was received from someone else than the server. Packet was ignored. Sender was %s",
                      sender.ToString().c_str());
            return;
        }
    }
    // The view and its scripts are given the sender as a player number, not as an address.
    info.sender = FindPlayerIndex(sender);
    info.viewID = viewID;
    view->ReceiveState(m_Stream, info, id);
}

// Unwraps a message that the relay passed on and handles the inner one as if the relayed player
// had sent it. innerOffset is used only to find the inner id; m_Stream stays at the start of the
// inner message, as HandleStateUpdate expects.
void NetworkManager::HandleRelayedMessage()
{
    const Packet& packet = *m_Packet;
    m_Stream.SetData(packet.data, packet.length);
    m_Stream.IgnoreBytes(1);
    SystemAddress relayedSender;
    // The packet must be longer than the header, or the byte at innerOffset read below would lie
    // behind its end.
    if (!ReadRelayedAddress(m_Stream, relayedSender) || packet.length <= kRelayedInnerOffset)
    {
        NET_ERROR("Unhandled relayed message %d from %s", -1, packet.systemAddress.ToString().c_str());
        return;
    }
    // Remembered because SendCallTo sends calls for relayed players to this address, and
    // HandleDisconnection uses it to notice that the relay is gone.
    m_RelayServerAddress = packet.systemAddress;
    uint32_t innerOffset = kRelayedInnerOffset;
    if (packet.data[innerOffset] == kIdTimestamp)
    {
        // A time-stamped inner message shorter than its stamp has no inner id.
        if (packet.length <= kRelayedTimestampedInnerOffset)
        {
            NET_ERROR("Unhandled relayed message %d from %s", static_cast<int>(kIdTimestamp), relayedSender.ToString().c_str());
            return;
        }
        innerOffset = kRelayedTimestampedInnerOffset;
    }
    const uint8_t inner = packet.data[innerOffset];
    switch (inner)
    {
    case kIdRemoteProcedureCall:
    {
        // The inner call is handed over from its first byte, any time stamp included. With the
        // relayed address as sender, the call handlers find this player's record.
        const std::string error = m_Peer->HandleRPCPacket(packet.data + kRelayedInnerOffset,
                                                          packet.length - kRelayedInnerOffset, relayedSender);
        if (!error.empty())
            NET_ERROR("Error receiving proxy RPC: %s", error.c_str());
        return;
    }
    case kIdDisconnectionNotification:
        NET_LOG(1, "A proxied client has disconnected from this server. Player ID %d, IP %s",
                FindPlayerIndex(relayedSender), relayedSender.ToString().c_str());
        HandleClientDisconnect(relayedSender);
        return;
    case kIdStateUpdate:
    case kIdStateUpdateInitial:
        NET_LOG(2, "State update from client %s, through proxy", relayedSender.ToString().c_str());
        HandleStateUpdate(relayedSender);
        return;
    case kIdClientInit:
    {
        // [131, int32 relay version, the client's protocol version] (the proxy's layout).
        int32_t version = 0;
        // Skips the inner 131. After the relay version is read, the stream stands at the client's
        // protocol version, where AcceptClient goes on reading.
        m_Stream.IgnoreBytes(1);
        m_Stream.Read(version);
        NET_LOG(2, "Proxy version %d", version);
        AcceptClient(relayedSender);
        return;
    }
    default:
        NET_ERROR("Unhandled relayed message %d from %s", static_cast<int>(inner), relayedSender.ToString().c_str());
    }
}

// Finishes what InitializeServer left open with a proxy: only now do scripts hear that the server
// is initialised. A port of 0 means that the relay had none to give, which they see as -1 in place
// of -2.
void NetworkManager::HandleRelayInitReply()
{
    m_Stream.SetData(m_Packet->data, m_Packet->length);
    m_Stream.IgnoreBytes(1);
    int32_t version = 0;
    uint16_t port = 0;
    m_Stream.Read(version);
    NET_LOG(2, "Proxy version %d", version);
    m_Stream.Read(port);
    if (port != 0)
    {
        NET_LOG(2, "Successfully initialized relay service from proxy server. Using port %u.", static_cast<unsigned>(port));
        SendToScripts(kOnServerInitialized, -2);
    }
    else
    {
        NET_LOG(2, "Failed to initialize relay service from proxy server. No available ports reported.");
        SendToScripts(kOnServerInitialized, -1);
    }
}

// Chooses the route from the record: straight to the player, or to the relay server with the
// player's address and the wrapper id, so that callers need not care which it is. timeStamp may be
// null, as it is for destroy calls.
bool NetworkManager::SendCallTo(const char* name, const BitStream& payload, int priority, const PlayerRecord& record,
                                const uint64_t* timeStamp)
{
    if (record.relayed)
        return m_Peer->RPCAt(name, &payload, priority, kReliableOrdered, 0, m_RelayServerAddress, timeStamp,
                             record.address, kIdRelayWrapper);
    return m_Peer->RPCAt(name, &payload, priority, kReliableOrdered, 0, record.address, timeStamp);
}

// A server sends to its players itself and buffers the call if asked. A client sends only to the
// server, where RelayRPC can pass it on and buffer it. Without a session nothing is sent.
void NetworkManager::SendRPC(const char* name, int mode, const BitStream& payload, const NetworkViewID& viewID, int group)
{
    const uint64_t now = m_Peer->GetTime();
    if (m_PeerType == kServer)
    {
        BroadcastRPC(name, payload, kHighPriority, kUnassignedSystemAddress, &now, group);
        NET_LOG(1, "Sent RPC call '%s' to all connected clients\n", name);
        if ((mode & kRPCBuffered) != 0)
            BufferRPC(name, m_PlayerID, viewID, group, payload);
    }
    else if (m_PeerType == kClient)
    {
        if (!m_Peer->RPCAt(name, &payload, kHighPriority, kReliableOrdered, 0, m_ServerAddress, &now))
            NET_ERROR("Couldn't send RPC function '%s' to server\n", name);
    }
}

// Sends to each player except the given address, those whose group mask excludes the group, and
// those who are just leaving. Passing the unassigned address leaves nobody out. A failed send is
// logged and the loop goes on to the next player.
void NetworkManager::BroadcastRPC(const char* name, const BitStream& payload, int priority, const SystemAddress& except,
                                  const uint64_t* timeStamp, int group)
{
    for (const PlayerRecord& record : m_Players)
    {
        if (record.address == except || !SendsGroupTo(record.address, group) || record.disconnected)
            continue;
        if (!SendCallTo(name, payload, priority, record, timeStamp))
        {
            if (record.relayed)
                NET_ERROR("Couldn't send RPC function '%s' through proxy\n", name);
            else
                NET_ERROR("Couldn't send RPC function '%s'\n", name);
        }
    }
}

// A player whose mask excludes the group is skipped without a message. SendRPCToPlayer below takes
// no group and makes no such check.
void NetworkManager::SendRPCToRecord(const char* name, const PlayerRecord& record, const BitStream& payload, int group)
{
    if (!GroupBit(record.sendGroupMask, group))
        return;
    const uint64_t now = m_Peer->GetTime();
    if (record.relayed && m_PeerType == kServer)
        NET_LOG(2, "Server sending specific target RPC '%s' to %s", name, record.address.ToString().c_str());
    if (!SendCallTo(name, payload, kHighPriority, record, &now))
        NET_ERROR("Couldn't send RPC function '%s'\n", name);
}

void NetworkManager::SendRPCToPlayer(const char* name, const BitStream& payload, int player)
{
    const PlayerRecord* target = nullptr;
    for (const PlayerRecord& record : m_Players)
        if (record.playerIndex == player)
        {
            target = &record;
            break;
        }
    if (target == nullptr)
    {
        NET_ERROR("Couldn't relay RPC call '%s' because the player %d is not connected", name, player);
        return;
    }
    if (target->relayed)
        NET_LOG(2, "Server sending proxied relay specific target RPC '%s' to %s", name, target->address.ToString().c_str());
    const uint64_t now = m_Peer->GetTime();
    if (!SendCallTo(name, payload, kHighPriority, *target, &now))
        NET_ERROR("Couldn't relay RPC call '%s'", name);
}

// The server's half of a client's call: it forwards the call to the other players with the
// client's own time stamp. The low two bits of mode name the receivers, and kRPCBuffered is a
// separate flag on top of them. On a client nothing happens beyond the log line.
void NetworkManager::RelayRPC(const char* name, int mode, const NetworkViewID& viewID, int group, uint64_t timeStamp,
                              const SystemAddress& sender, const BitStream& payload)
{
    NET_LOG(2, "Relay RPC - name: %s - mode %d - sender %s", name, mode & 3, sender.ToString().c_str());
    if (m_PeerType != kServer)
        return;
    if ((mode & 3) == kRPCOthers || (mode & 3) == kRPCAll)
        BroadcastRPC(name, payload, kHighPriority, sender, &timeStamp, group);
    // Stored under the player who made the call, so that RemoveRPCs for that player finds it
    // again.
    if ((mode & kRPCBuffered) != 0)
        BufferRPC(name, FindPlayerIndex(sender), viewID, group, payload);
}

// Keeps a copy of the call for players who join later. The buffer is not limited here: an entry
// stays until RemoveRPCs matches it or Disconnect clears the buffer.
void NetworkManager::BufferRPC(const char* name, int player, const NetworkViewID& viewID, int group,
                               const BitStream& payload)
{
    BufferedRPC entry;
    entry.name = name;
    entry.viewID = viewID;
    entry.player = player;
    entry.group = group;
    // The exact bit count is kept beside the bytes because the last byte may be only partly used:
    // 13 bits occupy 2 bytes, and the replay writes just 13.
    entry.payloadBits = payload.GetNumberOfBitsUsed();
    entry.payload.assign(payload.GetData(), payload.GetData() + payload.GetNumberOfBytesUsed());
    m_RPCBuffer.push_back(std::move(entry));
    NET_LOG(1, "Added RPC '%s' to buffer.", name);
}

// Replays the buffer in the order in which the calls were added, so that an object is instantiated
// before later calls refer to it. The calls carry the present time, not the time when they were
// first made.
void NetworkManager::SendBufferedRPCs(const PlayerRecord& record)
{
    const uint64_t now = m_Peer->GetTime();
    for (const BufferedRPC& entry : m_RPCBuffer)
    {
        BitStream payload;
        payload.WriteBits(entry.payload.data(), entry.payloadBits, false);
        if (!SendCallTo(entry.name.c_str(), payload, kHighPriority, record, &now))
        {
            if (record.relayed)
                NET_ERROR("Couldn't send buffered RPCs to proxied client");
            else
                NET_ERROR("Couldn't send buffered RPCs to client");
        }
    }
}

// On a client this only sends the request, packed in the order in which HandlePacket reads it; the
// server does the removing. An entry goes only if group, view and player all match. The unassigned
// view ID and player -1 match anything, and mask 8 with both of them removes each buffered call of
// group 3.
void NetworkManager::RemoveRPCs(int player, const NetworkViewID& viewID, uint32_t groupMask)
{
    if (m_PeerType == kClient)
    {
        m_Stream.Reset();
        m_Stream.Write<uint8_t>(kIdRemoveRPCs);
        m_Stream.Write<int32_t>(player);
        NetworkViewID::Pack(viewID, m_Stream);
        m_Stream.Write<uint32_t>(groupMask);
        if (SendToSystem(m_Stream, m_ServerAddress))
            NET_LOG(1, "Sent remove RPCs player command to server");
        else
            NET_ERROR("Failed to send remove RPCs command to network");
        return;
    }
    const bool anyView = viewID == NetworkViewID::GetUnassignedViewID();
    int removed = 0;
    for (auto it = m_RPCBuffer.begin(); it != m_RPCBuffer.end();)
    {
        if (GroupBit(groupMask, it->group) && (anyView || it->viewID == viewID) && (player == -1 || it->player == player))
        {
            NET_LOG(1, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", it->name.c_str(),
                    it->viewID.ToString().c_str(), it->player, it->group);
            it = m_RPCBuffer.erase(it);
            ++removed;
        }
        else
            ++it;
    }
    NET_LOG(1, "%d RPC function were removed with RemoveRPC", removed);
}

namespace
{
// Destroys through the rules hook. If no hook is installed, nothing is destroyed.
void DestroyNow(GameObject& go)
{
    if (const ComponentRulesHooks* rules = GetComponentRulesHooks(); rules != nullptr && rules->destroyObjectChecked)
        rules->destroyObjectChecked(&go, false);
}
} // namespace

// An object belongs to the player whose batch its view ID came from, so the allocator decides and
// not the view's owner address. A client may do this only for its own number.
void NetworkManager::DestroyPlayerObjects(int player)
{
    if (m_PeerType == kClient && player != m_PlayerID)
    {
        NET_ERROR("A client can only destroy his own player objects, %d is a remote player", player);
        return;
    }
    NET_LOG(1, "Destroying objects belonging to player %d", player);
    // Destroying a view takes it out of its list: collect the ids first.
    std::vector<NetworkViewID> ids;
    for (List<NetworkView>* list : {&m_Sources, &m_NonSyncSources})
        for (const ListNode<NetworkView>* node = list->end()->GetNext(); node != list->end(); node = node->GetNext())
            if (m_Allocator.FindOwner(node->GetOwner()->GetViewID()) == player)
                ids.push_back(node->GetOwner()->GetViewID());
    for (const NetworkViewID& id : ids)
        DestroyByViewID(id);
    if (ids.empty())
        NET_PLAIN("No objects for the given player ID were deleted %d", player);
}

// Destroys the object here first, then tells the others: a client tells the server, which forwards
// the call, and a server tells its players. If the view is not found, nothing is sent.
void NetworkManager::DestroyByViewID(const NetworkViewID& viewID)
{
    if (m_DebugLevel >= 1)
        NET_PLAIN("Destroying object with view ID '%s'", viewID.ToString().c_str());
    NetworkView* view = FindNetworkView(viewID);
    if (view == nullptr)
    {
        NET_ERROR("Couldn't destroy object because the associate network view was not found");
        return;
    }
    // Read before the destroy, because the view goes away together with its game object.
    const int group = view->GetGroup();
    if (view->GetGameObjectPtr() != nullptr)
        DestroyNow(view->GetGameObject());
    m_Stream.Reset();
    NetworkViewID::Pack(viewID, m_Stream);
    // A copy, because m_Stream is scratch space that other methods overwrite, while this payload
    // has to last through the sends below.
    const BitStream payload = m_Stream;
    if (m_PeerType == kClient)
    {
        for (const PlayerRecord& record : m_Players)
            if (record.playerIndex == 0)
            {
                SendRPCToRecord("__RPCNetworkDestroy", record, payload, group);
                break;
            }
    }
    else if (m_PeerType == kServer)
        BroadcastRPC("__RPCNetworkDestroy", payload, kHighPriority, kUnassignedSystemAddress, nullptr, group);
}

// The receiving side of DestroyByViewID. The server forwards the call to everyone but the sender
// even when it has no such view itself; the group is then 0.
void NetworkManager::RPCNetworkDestroy(const RPCParameters& call)
{
    BitStream payload(call.input, (call.numberOfBitsOfData + 7) / 8);
    NetworkViewID viewID;
    NetworkViewID::Unpack(payload, viewID);
    NET_LOG(2, "Network destroying view ID '%s'", viewID.ToString().c_str());
    int group = 0;
    if (NetworkView* view = FindNetworkView(viewID))
    {
        // The group has to be fetched while the view still exists, as the forward below needs it.
        group = view->GetGroup();
        if (view->GetGameObjectPtr() != nullptr)
            DestroyNow(view->GetGameObject());
    }
    else
        NET_ERROR("Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                  viewID.ToString().c_str());
    if (m_PeerType == kServer)
    {
        BitStream forward;
        forward.WriteBits(call.input, call.numberOfBitsOfData, false);
        BroadcastRPC("__RPCNetworkDestroy", forward, kHighPriority, call.sender, nullptr, group);
    }
}

// Visits the views on an object in component order, then those of its children, depth first.
// Instantiate counts views this way and InstantiateReceived hands out IDs this way, so the n-th ID
// reaches the n-th view on every system only while this order stays the same.
void NetworkManager::VisitNetworkViews(Transform& transform, const std::function<void(NetworkView&)>& visit)
{
    if (GameObject* go = transform.GetGameObjectPtr())
        for (int i = 0; i < go->GetComponentCount(); ++i)
            if (go->GetComponentClassIDAtIndex(i) == NetworkView::kClassID)
                visit(*static_cast<NetworkView*>(go->GetComponentAtIndex(i)));
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            VisitNetworkViews(*child, visit);
}

// Allocates one view ID per view in the prefab, sends a buffered call, then runs the same payload
// through InstantiateReceived, so that the local clone is built by the same code as the remote
// ones. Returns null without a session or for an object that is not a known prefab.
Object* NetworkManager::Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int group)
{
    if (m_PeerType == kDisconnected)
    {
        NET_ERROR("Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    GameObject* go = dynamic_cast<GameObject*>(&prefab);
    // 255 says that the prefab is the game object itself; otherwise this becomes the component's
    // position, so that receivers can return the matching component of their clone.
    int componentIndex = 255;
    if (go == nullptr)
        if (auto* component = dynamic_cast<Component*>(&prefab); component != nullptr && component->GetGameObjectPtr())
        {
            go = component->GetGameObjectPtr();
            for (int i = 0; i < go->GetComponentCount(); ++i)
                if (go->GetComponentAtIndex(i) == component)
                    componentIndex = i;
        }
    if (go == nullptr)
    {
        NET_ERROR("The prefab '%s' reference must be a component or game object.", prefab.GetName());
        return nullptr;
    }
    // Instance IDs differ between systems, so the prefab is named on the network by its asset
    // GUID.
    const auto guid = m_PrefabToAsset.find(go->GetInstanceID());
    if (guid == m_PrefabToAsset.end())
    {
        NET_ERROR("The object %s must be a prefab in the project view.", prefab.GetName());
        return nullptr;
    }
    Transform* root = static_cast<Transform*>(go->QueryComponentByClassID(Transform::kClassID));
    int views = 0;
    if (root != nullptr)
        VisitNetworkViews(*root, [&](NetworkView&) { ++views; });
    std::vector<NetworkViewID> ids;
    for (int i = 0; i < views; ++i)
        ids.push_back(AllocateViewID());

    // The layout is group, GUID words, component index, position, rotation, view count, then the
    // IDs. InstantiateReceived reads in exactly this order, and RPCNetworkInstantiate relies on
    // the group coming first.
    BitStream payload;
    BitStreamPacker packer(payload, false);
    int32_t groupValue = group;
    packer.Serialize(groupValue);
    for (uint32_t word : guid->second.data)
    {
        int32_t value = static_cast<int32_t>(word);
        packer.Serialize(value);
    }
    const uint8_t index = static_cast<uint8_t>(componentIndex);
    payload.Write<uint8_t>(index);
    Vector3f p = position;
    Quaternionf r = rotation;
    packer.Serialize(p, 0);
    packer.Serialize(r, 0);
    int32_t count = views;
    packer.Serialize(count);
    for (NetworkViewID& id : ids)
        packer.Serialize(id);
    // Buffered under the first view ID, so that RemoveRPCs for that view also drops the call. A
    // prefab without views goes under the default ID.
    SendRPC("__RPCNetworkInstantiate", kRPCAll | kRPCBuffered, payload, ids.empty() ? NetworkViewID() : ids[0], group);
    // The same stream is now read from its start by the local instantiate.
    payload.ResetReadPointer();
    return InstantiateReceived(payload, GetOwnAddress(), m_Peer->GetTime());
}

// Serves the local call and remote ones alike. The message is read and checked in full before
// anything is cloned, so a short or unknown one creates nothing and returns null.
Object* NetworkManager::InstantiateReceived(BitStream& payload, const SystemAddress& sender, uint64_t timeStamp)
{
    BitStreamPacker packer(payload, true);
    int32_t group = 0;
    AssetGUID guid;
    packer.Serialize(group);
    for (uint32_t& word : guid.data)
    {
        int32_t value = 0;
        packer.Serialize(value);
        word = static_cast<uint32_t>(value);
    }
    uint8_t componentIndex = 255;
    bool read = payload.Read(componentIndex);
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    int32_t count = 0;
    packer.Serialize(position, 0);
    packer.Serialize(rotation, 0);
    packer.Serialize(count);
    read = read && packer.HasReadOK();
    // The count is the sender's word: each id takes at least 16 bits of what is left.
    if (!read || count < 0 || static_cast<uint32_t>(count) > payload.GetNumberOfUnreadBits() / 16)
    {
        NET_ERROR("Network.Instantiate received a message that is too short for its view ids");
        return nullptr;
    }
    std::vector<NetworkViewID> ids(static_cast<size_t>(count));
    for (NetworkViewID& id : ids)
        packer.Serialize(id);
    if (!packer.HasReadOK())
    {
        NET_ERROR("Network.Instantiate received a message that is too short for its view ids");
        return nullptr;
    }
    const auto prefab = m_AssetToPrefab.find(guid);
    if (prefab == m_AssetToPrefab.end())
    {
        NET_ERROR("Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
        return nullptr;
    }
    GameObject* go = prefab->second;
    if (go == nullptr)
    {
        NET_ERROR("Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = go;
    if (componentIndex != 255)
    {
        // The index comes from the message, so it is compared with this system's own prefab before
        // it is used.
        if (componentIndex >= go->GetComponentCount())
        {
            NET_ERROR("Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = go->GetComponentAtIndex(componentIndex);
    }
    // The clones take their view ids before they wake, so their Awake sees them.
    std::vector<int> cloned;
    Object* clone = InstantiateObject(*source, position, rotation, cloned);
    // IDs are kept in place of pointers, because scripts that run on waking may destroy the clone;
    // a lookup by ID then finds nothing where a pointer would dangle.
    const int cloneID = clone != nullptr ? clone->GetInstanceID() : 0;
    GameObject* cloneObject = dynamic_cast<GameObject*>(clone);
    if (cloneObject == nullptr)
        if (auto* component = dynamic_cast<Component*>(clone))
            cloneObject = component->GetGameObjectPtr();
    Component* rootComponent = cloneObject != nullptr ? cloneObject->QueryComponentByClassID(Transform::kClassID) : nullptr;
    const int rootID = rootComponent != nullptr ? rootComponent->GetInstanceID() : 0;
    if (Transform* root = dynamic_pptr_cast<Transform>(Object::FindLoadedObject(rootID)))
    {
        size_t next = 0;
        bool ranOut = false;
        VisitNetworkViews(*root, [&](NetworkView& view) {
            if (next < ids.size())
                view.SetViewID(ids[next++]);
            else
                ranOut = true;
        });
        // Having too few IDs and having too many are both reported, but the clone is kept and goes
        // on to wake.
        if (ranOut || next != ids.size())
            NET_ERROR("Network.Instantiate received non-matching number of view id's as contained in prefab");
    }
    ActivateClonedObjects(cloned);
    // Waking runs scripts, which may have destroyed the clone.
    if (Transform* root = dynamic_pptr_cast<Transform>(Object::FindLoadedObject(rootID)))
        SendInstantiateMessage(*root, sender, timeStamp);
    // Looked up again, so the caller gets null if the clone did not survive its own waking.
    return Object::FindLoadedObject(cloneID);
}

// Tells a parent before its children. The child count is read anew on each turn and null children
// are skipped, since the scripts called here may change the hierarchy.
void NetworkManager::SendInstantiateMessage(Transform& transform, const SystemAddress& sender, uint64_t timeStamp)
{
    const ScriptRPCBridge* bridge = GetScriptRPCBridge();
    if (GameObject* go = transform.GetGameObjectPtr(); go != nullptr && bridge != nullptr && bridge->networkInstantiate)
        bridge->networkInstantiate(*go, sender, timeStamp);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            SendInstantiateMessage(*child, sender, timeStamp);
}

// Reads the group ahead of the rest, so that a call for a disabled group is dropped before
// anything is cloned or relayed.
void NetworkManager::RPCNetworkInstantiate(const RPCParameters& call)
{
    BitStream payload(call.input, (call.numberOfBitsOfData + 7) / 8);
    int32_t group = 0;
    if (!payload.Read(group))
    {
        NET_ERROR("Network.Instantiate received a message that is too short for its view ids");
        return;
    }
    if (!AcceptsGroupFrom(call.sender, group))
    {
        NET_LOG(1, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    // The group was only peeked at; InstantiateReceived expects the payload from its first field.
    payload.ResetReadPointer();
    InstantiateReceived(payload, call.sender, call.remoteTimestamp);
    BitStream whole;
    whole.WriteBits(call.input, call.numberOfBitsOfData, false);
    // RelayRPC returns at once on a client, so only the server forwards the call and buffers it
    // for later players. The original bits and the sender's time stamp are passed on unchanged.
    RelayRPC(call.functionName, kRPCAll | kRPCBuffered, NetworkViewID(), group, call.remoteTimestamp, call.sender, whole);
}

// Returns the record at once, before the ping has run. A later NetworkUpdate starts it, and the
// caller reads the result from the same record.
PingTime* NetworkManager::QueuePing(const std::string& address)
{
    PingTime* record = PingTime::Create(address);
    record->Retain(); // the queue's reference, handed to the thread
    m_PingQueue.push_back(record);
    return record;
}

// Runs one ping at a time, in the order in which they were queued, and leaves the rest for later
// updates.
void NetworkManager::StartQueuedPing()
{
    if (m_PingQueue.empty() || m_PingRunning->load())
        return;
    // The flag is false here, so the last ping is done and the join does not hold up the main
    // thread for long. It is still needed: assigning to a std::thread that is joinable ends the
    // program.
    if (m_PingThread.joinable())
        m_PingThread.join();
    PingTime* record = m_PingQueue.front();
    m_PingQueue.pop_front();
    // Set before the thread exists. If the thread set it itself, the next update could still read
    // false and block in the join above.
    m_PingRunning->store(true);
    // The lambda holds the record and its own reference to the flag, but not this, so the thread
    // does not touch the manager.
    m_PingThread = std::thread([record, running = m_PingRunning] {
        PingTime::PingHost(record);
        running->store(false);
    });
}

// Blocks until the ping in progress is finished; pings still in the queue are not started. After
// the join the thread is no longer joinable, so a second call returns at once.
void NetworkManager::WaitForPingThread()
{
    if (m_PingThread.joinable())
        m_PingThread.join();
}
} // namespace Tarne
