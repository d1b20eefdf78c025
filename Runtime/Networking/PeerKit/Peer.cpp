#include "Runtime/Networking/PeerKit/Peer.h"

#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <random>
#include <set>
#include <thread>

namespace Tarne::PeerKit
{
namespace
{
// ENet's disconnect data: a notice says the other side closed on purpose (19), 0 is a time-out (20).
constexpr enet_uint32 kNoticeMarker = 0x19u;
constexpr uint32_t kMaxChannels = 32;
// An accepted socket that sends no request in this time is dropped.
constexpr uint64_t kHandshakeTimeout = 10000;

uint64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1000;
}


PeerGUID RandomGuid()
{
    std::random_device device;
    PeerGUID guid = kUnassignedGUID;
    while (guid == kUnassignedGUID || guid == 0)
        guid = (static_cast<uint64_t>(device()) << 32) ^ device();
    return guid;
}

SystemAddress FromENet(const ENetAddress& address)
{
    return SystemAddress(address.host, address.port);
}
} // namespace

void InitializeNetworkLayer()
{
    static const bool initialized = enet_initialize() == 0;
    (void)initialized;
}

uint64_t GetTimeMS()
{
    return SteadyMilliseconds();
}

void Packet::Assign(const uint8_t* source, uint32_t count)
{
    bytes.assign(source, source + count);
    data = bytes.data();
    length = count;
    bitSize = count * 8;
}

void WriteRelayedAddress(BitStream& stream, const SystemAddress& address)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &address.binaryAddress, 4);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(~b);
    stream.WriteBytes(bytes, 4);
    stream.Write<uint16_t>(address.port);
}

bool ReadRelayedAddress(BitStream& stream, SystemAddress& address)
{
    uint8_t bytes[4];
    uint16_t port = 0;
    if (!stream.ReadBytes(bytes, 4) || !stream.Read(port))
        return false;
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(~b);
    std::memcpy(&address.binaryAddress, bytes, 4);
    address.port = port;
    return true;
}

// One ENet peer as the layer tracks it (network thread only).
struct Connection
{
    enum State
    {
        kConnecting,        // ENet connection under way (outgoing)
        kAwaitingHandshake, // ENet connected, handshake not finished
        kConnected,
        kRefused, // refusal sent or received; its disconnection is silent
    };
    ENetPeer* peer = nullptr;
    SystemAddress address;
    PeerGUID guid = kUnassignedGUID;
    bool incoming = false;
    bool closingLocally = false;
    State state = kConnecting;
    uint64_t deadline = 0;
    std::string password; // what an outgoing connection offers
    uint64_t nextPing = 0;
};

// What the caller's thread may ask about one connected system.
struct ConnectionInfo
{
    SystemAddress address; // with its system index
    PeerGUID guid = kUnassignedGUID;
    SystemAddress externalAddress;
    int lastPing = -1;
    int64_t clockOffset = 0; // local time minus remote time, milliseconds
};

struct Peer::Impl
{
    Peer& owner;
    ENetHost* host = nullptr;
    std::thread thread;
    uint32_t sleepMs = 1;
    std::atomic<bool> stop{false};

    std::mutex commandMutex;
    std::deque<std::function<void()>> commands;

    std::mutex receiveMutex;
    std::deque<std::unique_ptr<Packet>> received;

    // Guarded by stateMutex: read by queries on the caller's thread, written on both.
    mutable std::mutex stateMutex;
    std::vector<ConnectionInfo> connected;
    std::set<SystemAddress> pending;
    std::string incomingPassword;
    std::set<uint32_t> banned;
    uint16_t maxIncoming = 0;
    uint32_t timeoutMs = kDefaultTimeout;
    bool occasionalPing = false;
    bool security = false;

    // Network thread only.
    std::vector<std::unique_ptr<Connection>> connections;
    bool shuttingDown = false;
    uint64_t shutdownDeadline = 0;

    explicit Impl(Peer& p) : owner(p) {}

    void Post(std::function<void()> command)
    {
        std::lock_guard<std::mutex> lock(commandMutex);
        commands.push_back(std::move(command));
    }

    void Deliver(std::unique_ptr<Packet> packet)
    {
        std::lock_guard<std::mutex> lock(receiveMutex);
        received.push_back(std::move(packet));
    }

    void DeliverEvent(uint8_t id, const Connection& c)
    {
        auto packet = std::make_unique<Packet>();
        packet->Assign(&id, 1);
        packet->systemAddress = c.address;
        packet->guid = c.guid;
        Deliver(std::move(packet));
    }

    ConnectionInfo* FindInfo(const SystemAddress& address)
    {
        for (ConnectionInfo& info : connected)
            if (info.address == address)
                return &info;
        return nullptr;
    }

    void ForgetInfo(const SystemAddress& address)
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        connected.erase(std::remove_if(connected.begin(), connected.end(),
                                       [&](const ConnectionInfo& i) { return i.address == address; }),
                        connected.end());
        pending.erase(address);
    }

    Connection* FindConnection(const SystemAddress& address, bool connectedOnly)
    {
        for (auto& c : connections)
            if (c->address == address && (!connectedOnly || c->state == Connection::kConnected))
                return c.get();
        return nullptr;
    }

    void Remove(Connection* c)
    {
        if (c->peer)
            c->peer->data = nullptr;
        ForgetInfo(c->address);
        connections.erase(std::remove_if(connections.begin(), connections.end(),
                                         [&](const std::unique_ptr<Connection>& p) { return p.get() == c; }),
                          connections.end());
    }

    // Forgets the connection before its event (id 0: none) goes out, so a reader of the event
    // never finds the connection still listed as connected or in progress.
    void RemoveAndDeliver(Connection* c, uint8_t id)
    {
        Connection gone;
        gone.address = c->address;
        gone.guid = c->guid;
        Remove(c);
        if (id != 0)
            DeliverEvent(id, gone);
    }

    void SendRaw(Connection& c, const BitStream& stream, bool reliable)
    {
        ENetPacket* packet = enet_packet_create(stream.GetData(), stream.GetNumberOfBytesUsed(),
                                                reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (packet && enet_peer_send(c.peer, 0, packet) < 0)
            enet_packet_destroy(packet);
    }

    void SendPing(Connection& c, uint64_t now)
    {
        BitStream ping;
        ping.Write<uint8_t>(kIdInternalPing);
        ping.Write<uint64_t>(owner.GetTime());
        SendRaw(c, ping, true);
        c.nextPing = now + kOccasionalPingInterval;
    }

    void Accept(Connection& c, const SystemAddress& external, int64_t offset, int ping)
    {
        c.state = Connection::kConnected;
        c.address.systemIndex = static_cast<uint16_t>(c.peer - host->peers);
        ConnectionInfo info;
        info.address = c.address;
        info.guid = c.guid;
        info.externalAddress = external;
        info.clockOffset = offset;
        info.lastPing = ping;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            pending.erase(c.address);
            connected.push_back(info);
        }
        c.nextPing = 0; // ping at once: the offset of the other direction
    }

    void HandleRequest(Connection& c, BitStream& in)
    {
        uint64_t guid = 0, theirTime = 0;
        uint8_t passwordLength = 0;
        char password[256] = {};
        SystemAddress seen;
        if (!in.Read(guid) || !in.Read(passwordLength) || !in.ReadBytes(password, passwordLength) ||
            !in.Read(seen.binaryAddress) || !in.Read(seen.port) || !in.Read(theirTime))
            return;
        seen.binaryAddress = htonl_(seen.binaryAddress);
        uint8_t result = 0;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            uint16_t incomingCount = 0;
            for (auto& other : connections)
                incomingCount += other->incoming && other->state == Connection::kConnected;
            bool sameGuid = false;
            for (auto& other : connections)
                sameGuid |= other.get() != &c && other->guid == guid && other->state == Connection::kConnected;
            if (banned.count(c.address.binaryAddress))
                result = kIdConnectionBanned;
            else if (incomingPassword != std::string(password, passwordLength))
                result = kIdInvalidPassword;
            else if (sameGuid)
                result = kIdAlreadyConnected;
            else if (incomingCount >= maxIncoming)
                result = kIdNoFreeIncomingConnections;
        }
        c.guid = guid;
        BitStream reply;
        reply.Write<uint8_t>(kIdConnectionReply);
        reply.Write<uint8_t>(result);
        reply.Write<uint64_t>(owner.m_Guid);
        reply.Write<uint32_t>(htonl_(c.address.binaryAddress));
        reply.Write<uint16_t>(c.address.port);
        reply.Write<uint64_t>(theirTime);
        reply.Write<uint64_t>(owner.GetTime());
        SendRaw(c, reply, true);
        if (result != 0)
        {
            c.state = Connection::kRefused;
            enet_peer_disconnect_later(c.peer, 0);
            return;
        }
        Accept(c, seen, 0, -1);
        DeliverEvent(kIdNewIncomingConnection, c);
    }

    void HandleReply(Connection& c, BitStream& in)
    {
        uint8_t result = 0;
        uint64_t guid = 0, echoed = 0, theirTime = 0;
        SystemAddress seen;
        if (!in.Read(result) || !in.Read(guid) || !in.Read(seen.binaryAddress) || !in.Read(seen.port) ||
            !in.Read(echoed) || !in.Read(theirTime))
            return;
        seen.binaryAddress = htonl_(seen.binaryAddress);
        c.guid = guid;
        if (result != 0)
        {
            c.state = Connection::kRefused;
            ForgetInfo(c.address);
            DeliverEvent(result, c);
            enet_peer_disconnect(c.peer, 0);
            return;
        }
        const uint64_t now = owner.GetTime();
        const int64_t offset = static_cast<int64_t>((echoed + now) / 2) - static_cast<int64_t>(theirTime);
        Accept(c, seen, offset, static_cast<int>(now - std::min(now, echoed)));
        DeliverEvent(kIdConnectionRequestAccepted, c);
    }

    void HandlePong(Connection& c, BitStream& in)
    {
        uint64_t echoed = 0, theirTime = 0;
        if (!in.Read(echoed) || !in.Read(theirTime))
            return;
        const uint64_t now = owner.GetTime();
        std::lock_guard<std::mutex> lock(stateMutex);
        if (ConnectionInfo* info = FindInfo(c.address))
        {
            info->lastPing = static_cast<int>(now - std::min(now, echoed));
            info->clockOffset = static_cast<int64_t>((echoed + now) / 2) - static_cast<int64_t>(theirTime);
        }
    }

    void HandleData(Connection& c, const uint8_t* data, uint32_t length)
    {
        if (length == 0)
            return;
        BitStream in(data, length);
        uint8_t id = 0;
        in.Read(id);
        if (c.state != Connection::kConnected)
        {
            if (id == kIdConnectionRequest && c.incoming && c.state == Connection::kAwaitingHandshake)
                HandleRequest(c, in);
            else if (id == kIdConnectionReply && !c.incoming && c.state == Connection::kAwaitingHandshake)
                HandleReply(c, in);
            return;
        }
        switch (id)
        {
        case kIdInternalPing:
        {
            uint64_t theirTime = 0;
            if (!in.Read(theirTime))
                return;
            BitStream pong;
            pong.Write<uint8_t>(kIdInternalPong);
            pong.Write<uint64_t>(theirTime);
            pong.Write<uint64_t>(owner.GetTime());
            SendRaw(c, pong, true);
            return;
        }
        case kIdInternalPong: HandlePong(c, in); return;
        case kIdConnectionRequest:
        case kIdConnectionReply: return;
        default: break;
        }
        auto packet = std::make_unique<Packet>();
        packet->Assign(data, length);
        packet->systemAddress = c.address;
        packet->guid = c.guid;
        if (id == kIdTimestamp && length >= kTimestampHeaderBytes)
        {
            // Into this peer's clock: local = remote + (local - remote).
            int64_t offset = 0;
            {
                std::lock_guard<std::mutex> lock(stateMutex);
                if (ConnectionInfo* info = FindInfo(c.address))
                    offset = info->clockOffset;
            }
            uint64_t remote = 0;
            for (int i = 0; i < 8; ++i)
                remote = remote << 8 | packet->data[1 + i];
            const uint64_t local = static_cast<uint64_t>(static_cast<int64_t>(remote) + offset);
            for (int i = 0; i < 8; ++i)
                packet->data[1 + i] = static_cast<uint8_t>(local >> (56 - 8 * i));
        }
        Deliver(std::move(packet));
    }

    void HandleEvent(const ENetEvent& event)
    {
        auto* c = static_cast<Connection*>(event.peer->data);
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
        {
            uint32_t timeout;
            {
                std::lock_guard<std::mutex> lock(stateMutex);
                timeout = timeoutMs;
            }
            enet_peer_timeout(event.peer, 0, timeout, timeout);
            if (!c)
            {
                auto incoming = std::make_unique<Connection>();
                incoming->peer = event.peer;
                incoming->address = FromENet(event.peer->address);
                incoming->incoming = true;
                incoming->state = Connection::kAwaitingHandshake;
                incoming->deadline = owner.GetTime() + kHandshakeTimeout;
                event.peer->data = incoming.get();
                connections.push_back(std::move(incoming));
                return;
            }
            c->state = Connection::kAwaitingHandshake;
            BitStream request;
            request.Write<uint8_t>(kIdConnectionRequest);
            request.Write<uint64_t>(owner.m_Guid);
            request.Write<uint8_t>(static_cast<uint8_t>(c->password.size()));
            request.WriteBytes(c->password.data(), static_cast<uint32_t>(c->password.size()));
            request.Write<uint32_t>(htonl_(c->address.binaryAddress));
            request.Write<uint16_t>(c->address.port);
            request.Write<uint64_t>(owner.GetTime());
            SendRaw(*c, request, true);
            return;
        }
        case ENET_EVENT_TYPE_RECEIVE:
            if (c)
                HandleData(*c, event.packet->data, static_cast<uint32_t>(event.packet->dataLength));
            enet_packet_destroy(event.packet);
            return;
        case ENET_EVENT_TYPE_DISCONNECT:
            if (!c)
                return;
        {
            uint8_t id = 0;
            if (!c->closingLocally)
            {
                if (c->state == Connection::kConnected)
                    id = event.data == kNoticeMarker ? kIdDisconnectionNotification : kIdConnectionLost;
                else if (!c->incoming && c->state != Connection::kRefused)
                    id = kIdConnectionAttemptFailed;
            }
            RemoveAndDeliver(c, id);
            return;
        }
        case ENET_EVENT_TYPE_NONE: return;
        }
    }

    void RunTimers()
    {
        const uint64_t now = owner.GetTime();
        bool ping;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            ping = occasionalPing;
        }
        std::vector<Connection*> expired;
        for (auto& c : connections)
        {
            if (c->state == Connection::kConnected)
            {
                // The first ping measures the clock offset whether or not pings repeat.
                if (now >= c->nextPing && (ping || c->nextPing == 0))
                    SendPing(*c, now);
            }
            else if (c->state != Connection::kRefused && now >= c->deadline)
                expired.push_back(c.get());
        }
        for (Connection* c : expired)
        {
            enet_peer_reset(c->peer);
            RemoveAndDeliver(c, c->incoming ? 0 : kIdConnectionAttemptFailed);
        }
    }

    void Run()
    {
        while (true)
        {
            std::deque<std::function<void()>> batch;
            {
                std::lock_guard<std::mutex> lock(commandMutex);
                batch.swap(commands);
            }
            for (auto& command : batch)
                command();
            if (stop && (!shuttingDown || connections.empty() || owner.GetTime() >= shutdownDeadline))
                break;
            ENetEvent event;
            int result = enet_host_service(host, &event, sleepMs);
            while (result > 0)
            {
                HandleEvent(event);
                result = enet_host_check_events(host, &event);
            }
            RunTimers();
        }
        for (auto& c : connections)
        {
            c->peer->data = nullptr;
            enet_peer_reset(c->peer);
        }
        connections.clear();
    }

    static uint32_t htonl_(uint32_t v) { return __builtin_bswap32(v); }
};

Peer::Peer() : m_Impl(std::make_unique<Impl>(*this)), m_Guid(RandomGuid())
{
    InitializeNetworkLayer();
}

Peer::~Peer()
{
    Shutdown(0);
}

uint64_t Peer::GetTime() const
{
    return static_cast<uint64_t>(static_cast<int64_t>(SteadyMilliseconds()) + m_ClockSkew);
}

bool Peer::Startup(uint16_t maxConnections, int threadSleepMs, uint16_t port, const char* bindAddress)
{
    if (m_Active || maxConnections == 0)
        return false;
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (bindAddress && enet_address_set_host_ip(&address, bindAddress) != 0)
        return false;
    ENetHost* host = enet_host_create(&address, maxConnections, kMaxChannels, 0, 0);
    if (!host)
        return false;
    m_Impl->host = host;
    m_Impl->sleepMs = static_cast<uint32_t>(std::max(0, threadSleepMs));
    m_Impl->stop = false;
    m_Impl->shuttingDown = false;
    m_Active = true;
    m_Impl->thread = std::thread([impl = m_Impl.get()] { impl->Run(); });
    return true;
}

void Peer::Shutdown(uint32_t blockDurationMs, uint8_t, int)
{
    if (!m_Active)
        return;
    Impl& impl = *m_Impl;
    impl.Post([&impl, this, blockDurationMs] {
        impl.shuttingDown = true;
        impl.shutdownDeadline = GetTime() + blockDurationMs;
        std::vector<Connection*> unfinished;
        for (auto& c : impl.connections)
        {
            c->closingLocally = true;
            if (c->state == Connection::kConnected)
                enet_peer_disconnect(c->peer, kNoticeMarker);
            else
                unfinished.push_back(c.get());
        }
        for (Connection* c : unfinished)
        {
            enet_peer_reset(c->peer);
            impl.Remove(c);
        }
        enet_host_flush(impl.host);
        impl.stop = true;
    });
    impl.thread.join();
    enet_host_destroy(impl.host);
    impl.host = nullptr;
    {
        std::lock_guard<std::mutex> lock(impl.stateMutex);
        impl.connected.clear();
        impl.pending.clear();
    }
    {
        std::lock_guard<std::mutex> lock(impl.receiveMutex);
        impl.received.clear();
    }
    {
        std::lock_guard<std::mutex> lock(impl.commandMutex);
        impl.commands.clear();
    }
    m_Active = false;
}

bool Peer::Connect(const char* host, uint16_t port, const char* password, int passwordLength, uint32_t attempts,
                   uint32_t intervalMs)
{
    if (!m_Active || !host || !*host)
        return false;
    ENetAddress address;
    if (enet_address_set_host(&address, host) != 0)
        return false;
    address.port = port;
    const SystemAddress target = FromENet(address);
    Impl& impl = *m_Impl;
    {
        std::lock_guard<std::mutex> lock(impl.stateMutex);
        if (impl.pending.count(target))
            return false;
        if (ConnectionInfo* info = impl.FindInfo(target))
        {
            auto packet = std::make_unique<Packet>();
            const uint8_t id = kIdAlreadyConnected;
            packet->Assign(&id, 1);
            packet->systemAddress = info->address;
            packet->guid = info->guid;
            std::lock_guard<std::mutex> receiveLock(impl.receiveMutex);
            impl.received.push_back(std::move(packet));
            return true;
        }
        impl.pending.insert(target);
    }
    std::string offered(password ? password : "", password ? static_cast<size_t>(std::clamp(passwordLength, 0, 255)) : 0);
    const uint64_t deadline = GetTime() + static_cast<uint64_t>(std::max(1u, attempts)) * intervalMs;
    impl.Post([&impl, address, target, offered, deadline] {
        auto c = std::make_unique<Connection>();
        c->address = target;
        c->password = offered;
        c->deadline = deadline;
        c->peer = enet_host_connect(impl.host, &address, kMaxChannels, 0);
        if (!c->peer)
        {
            impl.ForgetInfo(target);
            impl.DeliverEvent(kIdConnectionAttemptFailed, *c);
            return;
        }
        c->peer->data = c.get();
        impl.connections.push_back(std::move(c));
    });
    return true;
}

void Peer::CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification, uint8_t, int)
{
    if (!m_Active)
        return;
    Impl& impl = *m_Impl;
    impl.ForgetInfo(target);
    impl.Post([&impl, target, sendDisconnectionNotification] {
        for (auto& c : impl.connections)
        {
            if (c->address != target)
                continue;
            c->closingLocally = true;
            if (sendDisconnectionNotification && c->state == Connection::kConnected)
                enet_peer_disconnect(c->peer, kNoticeMarker);
            else
            {
                enet_peer_reset(c->peer);
                impl.Remove(c.get());
            }
            return;
        }
    });
}

bool Peer::Send(const BitStream& stream, int priority, int reliability, uint8_t channel, const SystemAddress& target,
                bool broadcast)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, channel, target, broadcast);
}

bool Peer::Send(const uint8_t* data, uint32_t length, int, int reliability, uint8_t channel,
                const SystemAddress& target, bool broadcast)
{
    if (!m_Active || !data || length == 0 || length > BitStream::kMaxBytes)
        return false;
    Impl& impl = *m_Impl;
    if (!broadcast && !IsConnected(target))
        return false;
    enet_uint32 flags = 0;
    if (reliability == kReliable || reliability == kReliableOrdered || reliability == kReliableSequenced)
        flags = ENET_PACKET_FLAG_RELIABLE;
    else if (reliability == kUnreliable)
        flags = ENET_PACKET_FLAG_UNSEQUENCED;
    std::vector<uint8_t> bytes(data, data + length);
    const uint8_t ch = channel < kMaxChannels ? channel : 0;
    impl.Post([&impl, bytes = std::move(bytes), flags, ch, target, broadcast] {
        for (auto& c : impl.connections)
        {
            if (c->state != Connection::kConnected || (broadcast ? c->address == target : c->address != target))
                continue;
            ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
            if (packet && enet_peer_send(c->peer, ch, packet) < 0)
                enet_packet_destroy(packet);
        }
    });
    return true;
}

Packet* Peer::Receive()
{
    while (true)
    {
        std::unique_ptr<Packet> packet;
        {
            std::lock_guard<std::mutex> lock(m_Impl->receiveMutex);
            if (m_Impl->received.empty())
                return nullptr;
            packet = std::move(m_Impl->received.front());
            m_Impl->received.pop_front();
        }
        bool keep = true;
        for (PeerPlugin* plugin : std::vector<PeerPlugin*>(m_Plugins))
            if (keep)
                keep = plugin->OnReceive(*this, *packet);
        if (keep && packet->length > 0)
            return packet.release();
    }
}

void Peer::DeallocatePacket(Packet* packet)
{
    delete packet;
}

void Peer::PushPacket(std::unique_ptr<Packet> packet)
{
    m_Impl->Deliver(std::move(packet));
}

void Peer::SetMaximumIncomingConnections(uint16_t count)
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    m_Impl->maxIncoming = count;
}

uint16_t Peer::GetMaximumIncomingConnections() const
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    return m_Impl->maxIncoming;
}

void Peer::SetIncomingPassword(const char* data, int length)
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    if (!data || length <= 0)
        m_Impl->incomingPassword.clear();
    else
        m_Impl->incomingPassword.assign(data, std::min<size_t>(static_cast<size_t>(length), kMaxPasswordBytes));
}

std::string Peer::GetIncomingPassword() const
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    return m_Impl->incomingPassword;
}

bool Peer::InitializeSecurity()
{
    if (m_Active)
        return false;
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    m_Impl->security = true;
    return true;
}

void Peer::DisableSecurity()
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    m_Impl->security = false;
}

bool Peer::IsSecurityInitialized() const
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    return m_Impl->security;
}

void Peer::AddToBanList(const char* address)
{
    SystemAddress parsed;
    if (!parsed.SetFromString(address))
        return;
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    m_Impl->banned.insert(parsed.binaryAddress);
}

void Peer::SetOccasionalPing(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    m_Impl->occasionalPing = enabled;
}

void Peer::SetTimeoutTime(uint32_t milliseconds)
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    m_Impl->timeoutMs = std::max(100u, milliseconds);
}

int Peer::GetLastPing(const SystemAddress& system) const
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    const ConnectionInfo* info = m_Impl->FindInfo(system);
    return info ? info->lastPing : -1;
}

bool Peer::IsConnected(const SystemAddress& system, bool includeInProgress) const
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    return m_Impl->FindInfo(system) || (includeInProgress && m_Impl->pending.count(system));
}

uint16_t Peer::NumberOfConnections() const
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    return static_cast<uint16_t>(m_Impl->connected.size());
}

std::vector<SystemAddress> Peer::GetConnectionList() const
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    std::vector<SystemAddress> list;
    for (const ConnectionInfo& info : m_Impl->connected)
        list.push_back(info.address);
    return list;
}

SystemAddress Peer::GetInternalID() const
{
    if (!m_Active)
        return kUnassignedSystemAddress;
    SystemAddress own;
    own.SetFromString("127.0.0.1");
    if (m_Impl->host->address.host != ENET_HOST_ANY)
        own.binaryAddress = m_Impl->host->address.host;
    own.port = m_Impl->host->address.port;
    own.systemIndex = 0;
    return own;
}

SystemAddress Peer::GetExternalID(const SystemAddress& target) const
{
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    for (const ConnectionInfo& info : m_Impl->connected)
        if (target.IsUnassigned() || info.address == target)
            return info.externalAddress;
    return kUnassignedSystemAddress;
}

PeerGUID Peer::GetGuidFromSystemAddress(const SystemAddress& system) const
{
    if (system.IsUnassigned())
        return m_Guid;
    std::lock_guard<std::mutex> lock(m_Impl->stateMutex);
    const ConnectionInfo* info = m_Impl->FindInfo(system);
    return info ? info->guid : kUnassignedGUID;
}

void Peer::AttachPlugin(PeerPlugin* plugin)
{
    if (plugin && std::find(m_Plugins.begin(), m_Plugins.end(), plugin) == m_Plugins.end())
        m_Plugins.push_back(plugin);
}

void Peer::DetachPlugin(PeerPlugin* plugin)
{
    m_Plugins.erase(std::remove(m_Plugins.begin(), m_Plugins.end(), plugin), m_Plugins.end());
}

void Peer::SendProbe(const SystemAddress& target)
{
    if (!m_Active)
        return;
    Impl& impl = *m_Impl;
    impl.Post([&impl, target] {
        ENetAddress address;
        address.host = target.binaryAddress;
        address.port = target.port;
        uint8_t byte = 0;
        ENetBuffer buffer;
        buffer.data = &byte;
        buffer.dataLength = 1;
        enet_socket_send(impl.host->socket, &address, &buffer, 1);
    });
}

void Peer::RegisterAsRemoteProcedureCall(const char* name, RPCHandler handler)
{
    if (name && *name && std::strlen(name) <= kMaxRPCNameBytes)
        m_RPCHandlers[name] = std::move(handler);
}

void Peer::UnregisterAsRemoteProcedureCall(const char* name)
{
    if (name)
        m_RPCHandlers.erase(name);
}

bool Peer::WriteRPCPacket(BitStream& out, const char* name, const BitStream* parameters, const uint64_t* timestamp,
                          const SystemAddress& relayTarget, uint8_t relayWrapperId)
{
    const size_t nameLength = name ? std::strlen(name) : 0;
    if (nameLength == 0 || nameLength > kMaxRPCNameBytes)
        return false;
    if (!relayTarget.IsUnassigned())
    {
        out.Write<uint8_t>(relayWrapperId);
        WriteRelayedAddress(out, relayTarget);
    }
    if (timestamp)
    {
        out.Write<uint8_t>(kIdTimestamp);
        out.Write<uint64_t>(*timestamp);
    }
    out.Write<uint8_t>(kIdRemoteProcedureCall);
    out.Write<uint8_t>(static_cast<uint8_t>(nameLength));
    out.WriteBytes(name, static_cast<uint32_t>(nameLength));
    const uint32_t bits = parameters ? parameters->GetNumberOfBitsUsed() : 0;
    out.Write<uint32_t>(bits);
    if (parameters)
        out.WriteBits(parameters->GetData(), bits, false);
    return !out.Overflowed();
}

bool Peer::RPC(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t channel,
               const SystemAddress& target, bool broadcast, bool includeTimestamp, const SystemAddress& relayTarget,
               uint8_t relayWrapperId)
{
    BitStream out;
    const uint64_t now = GetTime();
    if (!WriteRPCPacket(out, name, parameters, includeTimestamp ? &now : nullptr, relayTarget, relayWrapperId))
        return false;
    return Send(out, priority, reliability, channel, target, broadcast);
}

bool Peer::RPCAt(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t channel,
                 const SystemAddress& target, const uint64_t* timestamp, const SystemAddress& relayTarget,
                 uint8_t relayWrapperId)
{
    BitStream out;
    if (!WriteRPCPacket(out, name, parameters, timestamp, relayTarget, relayWrapperId))
        return false;
    return Send(out, priority, reliability, channel, target, false);
}

std::string Peer::HandleRPCPacket(const uint8_t* data, uint32_t length, const SystemAddress& sender)
{
    if (!data || length == 0)
        return "Remote procedure call without data";
    BitStream in(data, length);
    uint8_t id = 0;
    in.Read(id);
    uint64_t timestamp = 0;
    if (id == kIdTimestamp)
    {
        if (!in.Read(timestamp) || !in.Read(id))
            return "Remote procedure call too short for its time stamp";
    }
    if (id != kIdRemoteProcedureCall)
        return "Packet is not a remote procedure call";
    uint8_t nameLength = 0;
    char name[kMaxRPCNameBytes + 1] = {};
    uint32_t bits = 0;
    if (!in.Read(nameLength) || nameLength == 0 || !in.ReadBytes(name, nameLength) || !in.Read(bits))
        return "Remote procedure call too short for its name";
    if (bits > in.GetNumberOfUnreadBits())
        return "Remote procedure call too short for its parameters";
    auto handler = m_RPCHandlers.find(name);
    if (handler == m_RPCHandlers.end())
        return std::string("Remote procedure call to unregistered function ") + name;
    std::vector<uint8_t> payload((bits + 7) / 8);
    in.ReadBits(payload.data(), bits, false);
    RPCParameters parameters;
    parameters.input = payload.data();
    parameters.numberOfBitsOfData = bits;
    parameters.sender = sender;
    parameters.remoteTimestamp = timestamp;
    parameters.functionName = name;
    parameters.recipient = this;
    handler->second(parameters);
    return {};
}
} // namespace Tarne::PeerKit
