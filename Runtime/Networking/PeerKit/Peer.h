#pragma once
// A network peer over ENet: one UDP socket, connections with the layer's own handshake (a 64-bit
// random guid, the password, the address the other side sees, refusals), reliable ordered and
// unreliable sequenced sends, received packets with their sender, round-trip times and clock
// offsets from pings every 5 seconds, time stamps translated into the receiver's clock, remote
// procedure calls by name, and plug-ins that see every packet first.
//
// Threads: ENet runs on the peer's own thread. Every public call is for one caller thread (the
// engine's main thread); it reaches the network thread through locked queues, and queries read
// a table that the network thread keeps under a lock. Handlers and plug-ins run on the caller's
// thread, inside Receive or HandleRPCPacket.
//
// The security layer is not a cipher: no cipher is available to the layer, so packets travel
// plain; InitializeSecurity only records that it was asked for.

#include "Runtime/Networking/PeerKit/BitStream.h"
#include "Runtime/Networking/PeerKit/MessageIdentifiers.h"
#include "Runtime/Networking/PeerKit/SystemAddress.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Tarne::PeerKit
{
enum PacketPriority
{
    kSystemPriority = 0,
    kHighPriority = 1,
    kMediumPriority = 2,
    kLowPriority = 3,
};

enum PacketReliability
{
    kUnreliable = 0,
    kUnreliableSequenced = 1,
    kReliable = 2,
    kReliableOrdered = 3,
    kReliableSequenced = 4,
};

// A received packet. data points into bytes; length bytes, bitSize = 8 × length.
struct Packet
{
    SystemAddress systemAddress;
    PeerGUID guid = kUnassignedGUID;
    uint32_t length = 0;
    uint32_t bitSize = 0;
    uint8_t* data = nullptr;
    std::vector<uint8_t> bytes;

    void Assign(const uint8_t* source, uint32_t count);
};

class Peer;

struct RPCParameters
{
    const uint8_t* input = nullptr; // the payload bits, most significant first
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    uint64_t remoteTimestamp = 0; // the caller's time in milliseconds (receiver's clock); 0 when none
    const char* functionName = "";
    Peer* recipient = nullptr;
};
using RPCHandler = std::function<void(const RPCParameters&)>;

// Sees the packets that Receive takes before the application does (caller's thread).
class PeerPlugin
{
public:
    virtual ~PeerPlugin() = default;
    // False drops the packet; a plug-in may rewrite it in place and keep it.
    virtual bool OnReceive(Peer& peer, Packet& packet) = 0;
};

class Peer
{
public:
    // Internal time-outs of the layer, in milliseconds.
    static constexpr uint32_t kDefaultTimeout = 10000;
    static constexpr uint32_t kOccasionalPingInterval = 5000;
    static constexpr uint32_t kMaxPasswordBytes = 255;
    static constexpr uint32_t kMaxRPCNameBytes = 255;

    Peer();
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // One socket bound to port (0 lets the system choose) on every local address, or on the one
    // dotted address given; maxConnections slots, the network thread sleeping threadSleepMs
    // between rounds. False when already active or when the socket cannot be bound.
    bool Startup(uint16_t maxConnections, int threadSleepMs, uint16_t port, const char* bindAddress = nullptr);
    // Sends a disconnection notice to every connected system and waits up to blockDurationMs for
    // them to leave; then the socket closes and undelivered packets are dropped.
    void Shutdown(uint32_t blockDurationMs, uint8_t orderingChannel = 0, int priority = kLowPriority);
    bool IsActive() const { return m_Active; }

    // Starts a connection attempt; the outcome arrives as a packet (14, 15, 16, 18, 22, 23).
    // False when inactive, when the host does not resolve, or when an attempt to that system is
    // already running. attempts × intervalMs bound the attempt.
    bool Connect(const char* host, uint16_t port, const char* password, int passwordLength, uint32_t attempts = 12,
                 uint32_t intervalMs = 500);
    void CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification, uint8_t orderingChannel = 0,
                         int priority = kLowPriority);

    // Broadcast sends to every connected system but target. False when inactive, empty, or (not
    // broadcast) target is not connected.
    bool Send(const BitStream& stream, int priority, int reliability, uint8_t orderingChannel,
              const SystemAddress& target, bool broadcast);
    bool Send(const uint8_t* data, uint32_t length, int priority, int reliability, uint8_t orderingChannel,
              const SystemAddress& target, bool broadcast);

    // The next received packet, after the plug-ins; null when none. Give it back with
    // DeallocatePacket.
    Packet* Receive();
    void DeallocatePacket(Packet* packet);
    // Queues a packet made on this side (plug-ins and the layer's own local answers).
    void PushPacket(std::unique_ptr<Packet> packet);

    void SetMaximumIncomingConnections(uint16_t count);
    uint16_t GetMaximumIncomingConnections() const;
    // At most kMaxPasswordBytes are kept; length 0 clears it.
    void SetIncomingPassword(const char* data, int length);
    std::string GetIncomingPassword() const;
    // Refused (false) while active.
    bool InitializeSecurity();
    void DisableSecurity();
    bool IsSecurityInitialized() const;
    // Systems of this dotted IPv4 address are refused with 22.
    void AddToBanList(const char* address);

    void SetOccasionalPing(bool enabled);
    // Time without acknowledgement after which a connection is lost (20).
    void SetTimeoutTime(uint32_t milliseconds);

    // Most recent round-trip time in milliseconds; -1 for a system that is not connected.
    int GetLastPing(const SystemAddress& system) const;
    int GetAveragePing(const SystemAddress& system) const { return GetLastPing(system); }
    bool IsConnected(const SystemAddress& system, bool includeInProgress = false) const;
    uint16_t NumberOfConnections() const;
    std::vector<SystemAddress> GetConnectionList() const;
    // This system: its first local address (127.0.0.1 when bound to all) and the bound port;
    // unassigned while inactive.
    SystemAddress GetInternalID() const;
    // This system as target sees it (from the handshake); with the unassigned target, as the
    // first connected system sees it. Unassigned when unknown.
    SystemAddress GetExternalID(const SystemAddress& target) const;
    PeerGUID GetGuid() const { return m_Guid; }
    PeerGUID GetGuidFromSystemAddress(const SystemAddress& system) const;

    // The layer's millisecond clock (monotonic; tests may skew one peer's clock).
    uint64_t GetTime() const;
    void SetClockSkewForTests(int64_t milliseconds) { m_ClockSkew = milliseconds; }

    // Remote procedure calls. A call packet is [27, time]? [11, name length, name, bit count
    // (32), payload bits]; with a relay target it goes inside [relayWrapperId, relayed address].
    void RegisterAsRemoteProcedureCall(const char* name, RPCHandler handler);
    void UnregisterAsRemoteProcedureCall(const char* name);
    bool RPC(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t orderingChannel,
             const SystemAddress& target, bool broadcast, bool includeTimestamp,
             const SystemAddress& relayTarget = kUnassignedSystemAddress, uint8_t relayWrapperId = 0);
    // As RPC to one system, with a time stamp read by the caller (null: none), so that one call
    // sent to many systems carries one time.
    bool RPCAt(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t orderingChannel,
               const SystemAddress& target, const uint64_t* timestamp,
               const SystemAddress& relayTarget = kUnassignedSystemAddress, uint8_t relayWrapperId = 0);
    // The bytes RPC sends; false for a name that is empty or too long, or a call too large.
    static bool WriteRPCPacket(BitStream& out, const char* name, const BitStream* parameters,
                               const uint64_t* timestamp, const SystemAddress& relayTarget = kUnassignedSystemAddress,
                               uint8_t relayWrapperId = 0);
    // Runs the handler registered for the call in data; an error text when the packet is not a
    // well-formed call or names no registered call, else empty.
    std::string HandleRPCPacket(const uint8_t* data, uint32_t length, const SystemAddress& sender);

    void AttachPlugin(PeerPlugin* plugin);
    void DetachPlugin(PeerPlugin* plugin);
    // A datagram straight from the peer's socket, outside every connection (NAT probes). At
    // most one byte long, so that ENet on the other side ignores it.
    void SendProbe(const SystemAddress& target);

    struct Impl;

private:
    std::unique_ptr<Impl> m_Impl;
    PeerGUID m_Guid;
    int64_t m_ClockSkew = 0;
    bool m_Active = false;
    std::vector<PeerPlugin*> m_Plugins;
    std::map<std::string, RPCHandler> m_RPCHandlers;
};

// Brings up the socket layer once per process; peers call it themselves.
void InitializeNetworkLayer();

// The layer's millisecond clock (monotonic, the same for every peer of the process).
uint64_t GetTimeMS();

// The relayed-address form of engine relay messages: the complement of the four address bytes
// in their stored order, then the port in network order (48 bits).
void WriteRelayedAddress(BitStream& stream, const SystemAddress& address);
bool ReadRelayedAddress(BitStream& stream, SystemAddress& address);
constexpr uint32_t kRelayedAddressBytes = 6;
} // namespace Tarne::PeerKit
