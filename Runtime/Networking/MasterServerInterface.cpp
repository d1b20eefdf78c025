/*
 * Announces a running game to a master server and fetches the list of hosts registered there.
 * Registrations travel over the NetworkManager's peer and queries over a peer owned by this class.
 * When no connection exists, a call stores its arguments, starts connecting and sets a pending
 * mark; once HandlePacket sees the connection accepted, it clears the mark and repeats the call.
 * NetworkUpdate has to be called regularly, since it resends changed host data and handles the
 * query peer's packets. Both paths share the master server address and m_GameType.
 */
#include "Runtime/Networking/MasterServerInterface.h"

#include "Runtime/BaseClasses/GameObjectQueries.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Networking/LocalAddress.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkSettings.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdio>
#include <cstring>

namespace Tarne
{
using namespace PeerKit;

void NetworkLog(int debugLevel, int level, int instanceID, const char* format, ...) __attribute__((format(printf, 4, 5)));
void NetworkError(int debugLevel, int instanceID, const char* format, ...) __attribute__((format(printf, 3, 4)));

namespace
{
// Cells of the host record and the row indexes they are read back from.
const char* const kColumnNames[MasterServerInterface::kCellCount] = {
    "NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment"};
// In a reply row, host cell n stands at index 4 + n, so the port, cell 6, is read from index 10.
// Index 12 is the first one after the eight host cells.
constexpr size_t kFirstHostColumn = 4;
constexpr size_t kServerTextColumn = 12;
// Twelve attempts 500 ms apart keep trying for about six seconds.
constexpr uint32_t kConnectAttempts = 12;
constexpr uint32_t kConnectIntervalMs = 500;

int LogLevel()
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->GetDebugLevel() : 0;
}

void LogError(const char* text)
{
    LogMessageEntry(text, 0, "", 0, kLogModeError, 0, 0);
}

// Numbers of a reply are the sender's: truncated towards zero and held to the int range.
int ToInt(double value)
{
    // NaN is the one value that differs from itself. It has to be caught first, because converting
    // NaN or an out-of-range double to int is undefined.
    if (!(value == value))
        return 0;
    // Examples: 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

// Gives null both for a row that is too short and for an empty cell, so callers need a single test
// before using the cell.
const HostCell* CellAt(const HostTableRow& row, size_t index)
{
    return index < row.cells.size() && !row.cells[index].empty ? &row.cells[index] : nullptr;
}

// Ordered delivery matters here: a removal sent after an update must not overtake it.
bool SendReliable(Peer& peer, const BitStream& stream, const SystemAddress& to)
{
    return peer.Send(stream, kHighPriority, kReliableOrdered, 0, to, false);
}
} // namespace

MasterServerInterface* GetMasterServerInterface()
{
    // The cast is unchecked and relies on this manager slot holding a MasterServerInterface or
    // null.
    return static_cast<MasterServerInterface*>(
        GetManagerContext().FindManager(ManagerContext::kMasterServerInterface));
}

MasterServerInterface::MasterServerInterface(MemLabelId memLabel, ObjectCreationMode mode)
    : GlobalGameManager(memLabel, mode), m_QueryPeer(std::make_unique<Peer>())
{
    // The cells follow the order of kColumnNames, and FillCells addresses them by the same fixed
    // indexes. All start as numbers; the address cell is replaced by a binary one just below, and
    // FillCells turns cells 1 and 7 into text.
    for (const char* column : kColumnNames)
        m_Cells.push_back(HostCell::Number(column, 0));
    m_Cells[5] = HostCell::Binary(kColumnNames[5], {});
    // Starts the 20-second idle period of NetworkUpdate at construction, not at the epoch.
    m_LastQueryTime = std::time(nullptr);
    m_MasterServerAddress.port = GetNetworkSettings().masterServer.port;
}

MasterServerInterface::~MasterServerInterface()
{
    m_QueryPeer->Shutdown(0);
}

template <class TransferFunction>
void MasterServerInterface::Transfer(TransferFunction& transfer)
{
    // Only the base class's data is transferred; no member of this class is added.
    Super::Transfer(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(MasterServerInterface)

void MasterServerInterface::Broadcast(const MessageIdentifier& message, int value)
{
    MessageData data;
    data.SetInt(value);
    SendMessageToAllActiveGameObjects(message, data);
}

void MasterServerInterface::ResolveAddress()
{
    ResolveAddressIfUnset(m_MasterServerAddress, GetNetworkSettings().masterServer.host.c_str(),
                          "Cannot resolve master server address, you must be connected to the internet before using it or set the address to something accessible to you.");
}

void MasterServerInterface::ClearPendingMarks()
{
    m_PendingRegister = false;
    m_PendingQuery = false;
}

// Returns true only if the connection is already up and the caller may send at once. On false the
// caller must stop: either an attempt is now running and its acceptance will repeat the
// registration, or the attempt could not be started.
bool MasterServerInterface::ConnectForRegistration()
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return false;
    ResolveAddress();
    // Handed over on each call, so the manager's copy follows a new lookup or a redirect.
    manager->SetMasterServerAddress(m_MasterServerAddress);
    Peer& peer = manager->GetPeer();
    if (peer.IsActive() && peer.IsConnected(m_MasterServerAddress))
        return true;
    if (!peer.Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, nullptr, 0,
                      kConnectAttempts, kConnectIntervalMs))
    {
        LogError("Internal error while attempting to connect to master server\n");
        Broadcast(kOnFailedToConnectToMasterServer, -5);
        // Nothing would clear a pending mark after a refusal: later registrations go through.
        m_PendingRegister = false;
        return false;
    }
    NetworkLog(LogLevel(), 1, 0, "Attempting to connect to master server at %s:%d",
               m_MasterServerAddress.ToString(false).c_str(), static_cast<int>(m_MasterServerAddress.port));
    // While this is set, RegisterHost returns early and NetworkUpdate sends no periodic update, so
    // neither starts a second attempt.
    m_PendingRegister = true;
    return false;
}

// Rebuilds the host record and returns whether it differs from the one held before. The manager is
// dereferenced without a test, so call this only after ConnectForRegistration has returned true.
bool MasterServerInterface::FillCells()
{
    NetworkManager& manager = *GetNetworkManager();
    InterfaceAddressList list{};
    const int count = GetInterfaceAddresses(list);
    if (count <= 0)
        LogError("Could not retrieve internal IP address. Host registration failed.");
    // Each address takes a whole 16-byte slot including its zero padding: two interfaces give 32
    // bytes. ReadHostRecord splits the block by the same slot size.
    std::vector<uint8_t> addresses;
    for (int i = 0; i < count; ++i)
        addresses.insert(addresses.end(), list[static_cast<size_t>(i)].begin(), list[static_cast<size_t>(i)].end());
    // Unless the server is dedicated, the host itself counts as a player, in both the current
    // number and the limit. Three connections with a maximum of 7 are reported as 4 of 8.
    const int extra = m_IsDedicatedServer ? 0 : 1;
    // Indexed by cell number. The zeros at 1, 5 and 7 only hold the places of the text and binary
    // cells; the loops below skip them.
    const double values[] = {manager.UsesNat() ? 1.0 : 0.0,
                             0,
                             static_cast<double>(manager.GetConnections().size() + extra),
                             static_cast<double>(manager.GetMaxConnections() + extra),
                             manager.HasIncomingPassword() ? 1.0 : 0.0,
                             0,
                             static_cast<double>(manager.GetLocalPort()),
                             0};
    bool unchanged = !m_Cells[1].empty && m_Cells[1].text == m_GameName;
    if (!m_Cells[1].empty && m_Cells[1].text != m_GameName)
        m_Cells[1].text = m_GameName;
    for (int i : {0, 2, 3, 4, 6})
        unchanged = unchanged && m_Cells[static_cast<size_t>(i)].number == values[i];
    // An empty address cell never counts as unchanged, so without interface addresses the result
    // is always true.
    unchanged = unchanged && !m_Cells[5].binary.empty() && m_Cells[5].binary == addresses;
    unchanged = unchanged && !m_Cells[7].empty && m_Cells[7].text == m_Comment;
    if (unchanged)
        return false;
    for (int i : {0, 2, 3, 4, 6})
        m_Cells[static_cast<size_t>(i)] = HostCell::Number(kColumnNames[i], values[i]);
    m_Cells[1] = HostCell::Text(kColumnNames[1], m_GameName);
    m_Cells[5] = HostCell::Binary(kColumnNames[5], addresses);
    m_Cells[7] = HostCell::Text(kColumnNames[7], m_Comment);
    return true;
}

void MasterServerInterface::SendUpdateRow(bool withIdentifier)
{
    BitStream out;
    // The identifier is passed by pointer, and null stands for a row sent without one, as on a
    // first registration.
    const uint32_t id = static_cast<uint32_t>(m_HostIdentifier);
    WriteUpdateRow(out, m_GameType, withIdentifier ? &id : nullptr, m_Cells);
    SendReliable(GetNetworkManager()->GetPeer(), out, m_MasterServerAddress);
}

void MasterServerInterface::RegisterHost(const std::string& type, const std::string& name, const std::string& comment)
{
    // Calls during a pending connection or less than two seconds after the last sent record are
    // dropped without an event.
    if (m_PendingRegister || std::time(nullptr) - m_LastHostUpdateTime < 2)
        return;
    NetworkManager* manager = GetNetworkManager();
    if (type.empty())
    {
        LogError("Empty game type given during host registration, aborting");
        // Values 0 to 2 of this event are refused registrations: empty type, empty name, no
        // running host. HandlePacket sends 3 for a received identifier and 4 for a received host
        // list.
        Broadcast(kOnMasterServerEvent, 0);
        return;
    }
    if (name.empty())
    {
        LogError("Empty game name given during host registration, aborting");
        Broadcast(kOnMasterServerEvent, 1);
        return;
    }
    if (manager == nullptr || manager->GetLocalPort() == 0)
    {
        LogError("It's not possible to register a host until it is running.");
        Broadcast(kOnMasterServerEvent, 2);
        return;
    }
    // Stored before connecting, because the acceptance handler repeats the call from these
    // members.
    m_GameType = type;
    m_GameName = name;
    m_Comment = comment;
    if (!ConnectForRegistration())
        return;
    // The result is ignored on purpose of an explicit call: the row goes out even when nothing has
    // changed.
    FillCells();
    m_LastHostUpdateTime = std::time(nullptr);
    SendUpdateRow(false);
    NetworkLog(LogLevel(), 2, 0,
               "Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, \"%s\"",
               manager->UsesNat() ? "" : "non-", m_GameName.c_str(), static_cast<int>(m_Cells[2].number),
               static_cast<int>(m_Cells[3].number), m_Cells[4].number != 0 ? "password protected" : "not password protected",
               m_Comment.c_str());
    // Switches on the periodic updates in NetworkUpdate and keeps its idle check from shutting
    // down the query peer.
    m_Registered = true;
}

void MasterServerInterface::SendHostUpdate()
{
    // The connection must be tested first. FillCells overwrites the remembered cells, so running
    // it without a connection would use up the change, and a later update could find no difference
    // and send nothing. When the record is unchanged, m_LastHostUpdateTime stays as it is, so
    // NetworkUpdate compares again on its next call.
    if (!ConnectForRegistration() || !FillCells())
        return;
    m_LastHostUpdateTime = std::time(nullptr);
    // The identifier is -1 until the master server has sent one; until then the row goes out
    // without it.
    if (m_HostIdentifier == -1)
    {
        SendUpdateRow(false);
        NetworkLog(LogLevel(), 1, 0, "Sent new host update to master server");
    }
    else
    {
        SendUpdateRow(true);
        NetworkLog(LogLevel(), 1, 0, "Sent host update to master server with identifier %d", m_HostIdentifier);
    }
    m_Registered = true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* manager = GetNetworkManager())
    {
        Peer& peer = manager->GetPeer();
        // The removal is sent only over an existing connection; none is opened for it. The local
        // state below is cleared either way, and only after the message has been written, since
        // the message needs the type and the identifier.
        if (peer.IsActive() && peer.IsConnected(m_MasterServerAddress))
        {
            BitStream out;
            WriteRemoveRow(out, m_GameType, static_cast<uint32_t>(m_HostIdentifier));
            SendReliable(peer, out, m_MasterServerAddress);
        }
    }
    m_HostIdentifier = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::QueryHostList(const std::string& type)
{
    // Refreshed before the early returns, so even a call made during a pending query postpones the
    // idle shutdown in NetworkUpdate.
    m_LastQueryTime = std::time(nullptr);
    if (m_PendingQuery)
        return;
    if (type.empty())
    {
        LogError("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    // Kept for the repeat after the connection is accepted and for the reply, whose records take
    // their game type from here.
    m_GameType = type;
    ResolveAddress();
    if (m_QueryPeer->IsActive() && m_QueryPeer->IsConnected(m_MasterServerAddress))
    {
        BitStream out;
        WriteQueryRows(out, m_GameType);
        SendReliable(*m_QueryPeer, out, m_MasterServerAddress);
        return;
    }
    if (!m_QueryPeer->IsActive() && !m_QueryPeer->Startup(1, 30, 0))
        Broadcast(kOnFailedToConnectToMasterServer, -2);
    if (!m_QueryPeer->Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, nullptr, 0,
                              kConnectAttempts, kConnectIntervalMs))
    {
        // When the peer has no room for another connection, the failure is only logged. Other
        // refusals also raise the event, with -3.
        if (m_QueryPeer->NumberOfConnections() >= m_QueryPeer->GetMaximumIncomingConnections() &&
            m_QueryPeer->NumberOfConnections() > 0)
            LogError("Internal error while connecting to master server. Too many connected peers.");
        else
        {
            LogError("Internal error while attempting to connect to master server.");
            Broadcast(kOnFailedToConnectToMasterServer, -3);
        }
        return;
    }
    // Set only once the attempt has started. The query itself is sent when HandlePacket sees the
    // acceptance and calls this method again.
    m_PendingQuery = true;
}

void MasterServerInterface::ShutdownQueryPeer()
{
    // The peer object survives the shutdown, and QueryHostList starts it again when it finds it
    // inactive.
    m_QueryPeer->Shutdown(200, 0, kLowPriority);
}

void MasterServerInterface::ResetOnQuit()
{
    m_QueryPeer->Shutdown(100, 0, kLowPriority);
    m_HostList.clear();
    // An address of 0 makes the next use look up the configured host again, which also undoes an
    // earlier redirect.
    m_MasterServerAddress = SystemAddress(0, GetNetworkSettings().masterServer.port);
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    ClearPendingMarks();
    m_Registered = false;
    m_HostIdentifier = -1;
    m_UpdateRate = kDefaultUpdateRate;
    m_IsDedicatedServer = false;
}

// Turns one reply row into a record; false means the caller should skip the row. Name, address
// block, a non-zero port and the server text are required, while the other cells fall back to 0 or
// empty text.
bool MasterServerInterface::ReadHostRecord(const HostTableRow& row, const std::string& gameType, HostData& record)
{
    const HostCell* name = CellAt(row, kFirstHostColumn + 1);
    const HostCell* addresses = CellAt(row, kFirstHostColumn + 5);
    const HostCell* port = CellAt(row, kFirstHostColumn + 6);
    const HostCell* serverText = CellAt(row, kServerTextColumn);
    // The port is tested after truncation, so 0.4 is refused just like 0.
    if (name == nullptr || name->type != kCellText || addresses == nullptr || addresses->binary.empty() ||
        port == nullptr || ToInt(port->number) == 0 || serverText == nullptr || serverText->type != kCellText)
    {
        LogError("Received malformed data in the host list from the master server\n");
        return false;
    }
    auto number = [&](size_t column) {
        const HostCell* cell = CellAt(row, kFirstHostColumn + column);
        return cell != nullptr ? ToInt(cell->number) : 0;
    };
    record = HostData();
    record.useNat = number(0);
    record.gameType = gameType;
    record.gameName = name->text;
    record.connectedPlayers = number(2);
    record.playerLimit = number(3);
    record.passwordProtected = number(4) != 0;
    record.port = ToInt(port->number);
    if (const HostCell* comment = CellAt(row, kFirstHostColumn + 7))
        record.comment = comment->text;
    record.guid = serverText->text;
    const size_t length = addresses->binary.size();
    // A block that does not divide into 16-byte slots, say 40 bytes, cannot be split reliably. The
    // host is still listed, but with an empty ip list.
    if (length % kInterfaceAddressBytes != 0)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "Malformed data inside IP information packet. Size was %f",
                      static_cast<double>(length));
        LogError(text);
        return true;
    }
    // A slot starting with zero ends the list early: 48 bytes with a zeroed second slot yield one
    // address.
    for (size_t at = 0; at < length && addresses->binary[at] != 0; at += kInterfaceAddressBytes)
    {
        const char* slot = reinterpret_cast<const char*>(addresses->binary.data() + at);
        // The length is bounded because a slot filled with 16 non-zero bytes has no terminator.
        record.ip.emplace_back(slot, strnlen(slot, kInterfaceAddressBytes));
    }
    return true;
}

// Handled messages return from within the switch. Unknown identifiers, and identifier or redirect
// messages too short to read, break out of it and reach the error at the end.
void MasterServerInterface::HandlePacket(Packet& packet)
{
    if (packet.length == 0)
        return;
    const std::string sender = packet.systemAddress.ToString();
    const bool server = GetNetworkManager() != nullptr && GetNetworkManager()->GetPeerType() == kServer;
    BitStream in(packet.data, packet.length);
    // Skips the message identifier, so the reads below start at the payload.
    in.IgnoreBytes(1);
    switch (packet.data[0])
    {
    case kIdConnectionRequestAccepted:
        NetworkLog(LogLevel(), 1, 0, "Connected to master server at %s", sender.c_str());
        if (m_PendingRegister)
        {
            // The mark has to be cleared before the repeat, because RegisterHost returns at once
            // while it is set. The same holds for the query below. Both calls pass members that
            // are then assigned to themselves, which leaves a std::string unchanged.
            m_PendingRegister = false;
            RegisterHost(m_GameType, m_GameName, m_Comment);
        }
        if (m_PendingQuery)
        {
            m_PendingQuery = false;
            QueryHostList(m_GameType);
        }
        return;
    case kIdConnectionAttemptFailed:
        NetworkError(LogLevel(), 0, "Failed to connect to master server at %s", sender.c_str());
        // Events raised from packets carry the message identifier, which is never negative;
        // failures to start an attempt locally use negative values such as -5.
        Broadcast(kOnFailedToConnectToMasterServer, kIdConnectionAttemptFailed);
        // The attempt is over for both peers: later calls must not wait on it.
        ClearPendingMarks();
        m_Registered = false;
        return;
    case kIdAlreadyConnected:
        NetworkError(LogLevel(), 0, "Already connected to the master server, the server probably hasn't cleaned up because of an abrupt disconnection.");
        Broadcast(kOnFailedToConnectToMasterServer, kIdAlreadyConnected);
        m_PendingQuery = false;
        return;
    case kIdDisconnectionNotification:
        NetworkLog(LogLevel(), 1, 0, "Disconnected from master server");
        Broadcast(kOnDisconnectedFromMasterServer, kIdDisconnectionNotification);
        m_PendingQuery = false;
        return;
    case kIdConnectionLost:
        // A server reconnects by itself and raises no disconnect event. With the connection gone,
        // SendHostUpdate starts a new attempt and sets the pending mark, so the acceptance
        // registers the host again.
        if (server)
        {
            NetworkLog(LogLevel(), 1, 0, "Lost connection to master server, reconnecting and resending host info");
            m_PendingRegister = false;
            m_Registered = false;
            SendHostUpdate();
            return;
        }
        LogError("Connection with master server lost");
        Broadcast(kOnDisconnectedFromMasterServer, kIdConnectionLost);
        m_PendingQuery = false;
        return;
    case kIdConnectionBanned:
        LogError("Temporarily banned from the master server");
        Broadcast(kOnFailedToConnectToMasterServer, kIdConnectionBanned);
        ClearPendingMarks();
        return;
    case kIdTableQueryResult:
    {
        NetworkLog(LogLevel(), 1, 0, "Incoming host list query response from master server.");
        HostTable table;
        const bool read = ReadHostTable(in, table);
        // The old list goes even if the reply cannot be read, and event 4 follows in both cases,
        // so a listener may find the list empty. A single bad row only drops itself.
        m_HostList.clear();
        if (read)
            for (const HostTableRow& row : table.rows)
            {
                HostData record;
                if (ReadHostRecord(row, m_GameType, record))
                    m_HostList.push_back(std::move(record));
            }
        else
            LogError("Received malformed data in the host list from the master server\n");
        Broadcast(kOnMasterServerEvent, 4);
        return;
    }
    case kIdTableUnknown: LogError("Unkown game type"); return;
    case kIdTableWrongPassword: LogError("Incorrect master server password"); return;
    case kIdMasterServerHostID:
    {
        uint32_t id = 0;
        if (!in.Read(id))
            break;
        NetworkLog(LogLevel(), 1, 0, "Received identifier %u from master server", id);
        Broadcast(kOnMasterServerEvent, 3);
        // From here on SendHostUpdate sends its rows with this identifier, and UnregisterHost
        // names it in the removal.
        m_HostIdentifier = static_cast<int>(id);
        return;
    }
    case kIdMasterServerRedirect:
    {
        SystemAddress masterServer, facilitator;
        // Both addresses are read before anything is changed, so a truncated redirect leaves the
        // current server in place.
        if (!ReadRelayedAddress(in, masterServer) || !ReadRelayedAddress(in, facilitator))
            break;
        NetworkManager* manager = GetNetworkManager();
        // The old address is needed after the member has been overwritten, to close the connection
        // to the former server.
        const SystemAddress previous = m_MasterServerAddress;
        if (manager != nullptr)
        {
            manager->ChangeFacilitator(facilitator);
            manager->SetMasterServerAddress(previous);
        }
        m_MasterServerAddress = masterServer;
        m_PendingRegister = false;
        m_Registered = false;
        if (server)
        {
            // No null test is needed: server is true only if a manager was found above.
            manager->GetPeer().CloseConnection(previous, true, 0, kLowPriority);
            NetworkLog(LogLevel(), 1, 0, "Redirecting master server host updates to %s", masterServer.ToString().c_str());
            NetworkLog(LogLevel(), 1, 0, "Changing facilitator location to %s", facilitator.ToString().c_str());
            // The host is announced at the new address: ConnectForRegistration passes it to the
            // manager and connects if necessary.
            SendHostUpdate();
        }
        else
        {
            NetworkLog(LogLevel(), -1000, 0, "Redirecting master server host list queries to %s", masterServer.ToString().c_str());
            NetworkLog(LogLevel(), -1000, 0, "Changing facilitator location to %s", facilitator.ToString().c_str());
            // The old connection is dropped first, then the query is repeated with the stored type
            // against the new address.
            ShutdownQueryPeer();
            QueryHostList(m_GameType);
        }
        return;
    }
    case kIdMasterServerNotice:
    {
        uint32_t length = 0;
        // The length comes from the sender and is checked before the string is allocated. Dividing
        // the unread bits, rather than multiplying the length, avoids 32-bit overflow: a length of
        // 12 needs at least 96 unread bits. A notice that fails the check is ignored.
        if (in.Read(length) && length > 0 && length <= in.GetNumberOfUnreadBits() / 8)
        {
            std::string text(length, '\0');
            in.ReadBytes(text.data(), length);
            NetworkLog(LogLevel(), -1000, 0, "Message from master server: %s", text.c_str());
        }
        return;
    }
    default: break;
    }
    NetworkError(LogLevel(), 0, "Unknown message from master server (%s) %d", sender.c_str(), static_cast<int>(packet.data[0]));
}

void MasterServerInterface::NetworkUpdate()
{
    const time_t now = std::time(nullptr);
    // An update rate of 0 or less turns periodic updates off. The comparison is strict and in
    // whole seconds, so with a rate of 60 the first update is due once the difference reaches 61.
    if (m_UpdateRate > 0 && m_Registered && now - m_LastHostUpdateTime > m_UpdateRate && m_GameName.size() >= 2 &&
        !m_PendingRegister)
        SendHostUpdate();
    if (!m_QueryPeer->IsActive())
        return;
    // Without a registration or a recent query the peer is not needed, so it is shut down after
    // more than 20 seconds. The next QueryHostList starts it again.
    if (!m_Registered && !m_PendingRegister && now - m_LastQueryTime > 20)
    {
        m_QueryPeer->Shutdown(50, 0, kLowPriority);
        return;
    }
    // Empties the whole queue in one call. Each packet is returned to the peer that handed it out,
    // and only after HandlePacket has finished reading it.
    while (Packet* packet = m_QueryPeer->Receive())
    {
        HandlePacket(*packet);
        m_QueryPeer->DeallocatePacket(packet);
    }
}
} // namespace Tarne
