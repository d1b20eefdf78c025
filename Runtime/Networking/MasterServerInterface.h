#pragma once
// The engine's client of a master server (slot 15): keeps this server's host record registered
// under a game type over the network manager's peer and refreshes it when it changes; asks for
// the host list of a game type on a peer of its own and keeps the last answer; reports to scripts
// as engine messages to every active game object. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Networking/PeerKit/HostTable.h"
#include "Runtime/Networking/PeerKit/Peer.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
class MessageIdentifier;

struct HostData
{
    int useNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> ip;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid; // the master server's own text of the row
};

class MasterServerInterface : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "MasterServerInterface";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;
    static constexpr uint16_t kDefaultPort = 23466;
    static constexpr int kDefaultUpdateRate = 10;
    static constexpr int kCellCount = 8;

    MasterServerInterface(MemLabelId memLabel, ObjectCreationMode mode);
    ~MasterServerInterface() override;
    int GetClassIDVirtual() const override { return kClassID; }
    bool ClassFlagQuery() const override { return true; }
    void ApplicationQuitStep() override { ResetOnQuit(); }
    void NetworkUpdate() override;
    TARNE_DECLARE_TRANSFERS();

    void RegisterHost(const std::string& type, const std::string& name, const std::string& comment);
    void SendHostUpdate();
    void UnregisterHost();
    void QueryHostList(const std::string& type);
    void ClearHostList() { m_HostList.clear(); }
    const std::vector<HostData>& PollHostList() const { return m_HostList; }
    void ShutdownQueryPeer();
    void ResetOnQuit();
    // A packet from the master server's address, from either peer.
    void HandlePacket(PeerKit::Packet& packet);

    const PeerKit::SystemAddress& GetAddress() const { return m_MasterServerAddress; }
    void SetAddress(const PeerKit::SystemAddress& address) { m_MasterServerAddress = address; }
    void SetPort(uint16_t port) { m_MasterServerAddress.port = port; }
    int GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    bool GetDedicatedServer() const { return m_IsDedicatedServer; }
    void SetDedicatedServer(bool dedicated) { m_IsDedicatedServer = dedicated; }
    bool IsRegistered() const { return m_Registered; }
    bool IsRegistrationPending() const { return m_PendingRegister; }
    bool IsQueryPending() const { return m_PendingQuery; }
    int GetHostIdentifier() const { return m_HostIdentifier; }
    const std::vector<PeerKit::HostCell>& GetCells() const { return m_Cells; }
    // Tests: lets the next registration or refresh go out at once.
    void ForgetLastUpdateForTests() { m_LastHostUpdateTime = 0; }
    // A host record from one row of a host list; false (reported) for a malformed row.
    static bool ReadHostRecord(const PeerKit::HostTableRow& row, const std::string& gameType, HostData& record);

private:
    bool ConnectForRegistration();
    bool FillCells();
    void SendUpdateRow(bool withIdentifier);
    void ResolveAddress();
    void Broadcast(const MessageIdentifier& message, int value);
    void ClearPendingMarks();

    std::unique_ptr<PeerKit::Peer> m_QueryPeer;
    bool m_PendingRegister = false;
    bool m_PendingQuery = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int m_HostIdentifier = -1;
    bool m_Registered = false;
    time_t m_LastHostUpdateTime = 0;
    PeerKit::SystemAddress m_MasterServerAddress{0, kDefaultPort};
    int m_UpdateRate = kDefaultUpdateRate;
    std::vector<PeerKit::HostCell> m_Cells;
    bool m_IsDedicatedServer = false;
    time_t m_LastQueryTime = 0;
};

MasterServerInterface* GetMasterServerInterface();
} // namespace Tarne
