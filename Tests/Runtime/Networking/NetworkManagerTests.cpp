/*
 * Drives an installed network manager through its own calls: starting and ending a server,
 * connecting, storing prefabs, handling packets and queuing pings. Outcomes are read from three
 * places: returned values, log text held by a LogCapture, and the script messages collected by the
 * fixture's recorder. The fixture builds the manager before a test body and disconnects and
 * destroys it afterwards, so a role or setting does not reach the next test. Sockets are real but
 * stay on the loopback address.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/PingTime.h"
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

namespace Tarne::TestSupport
{
namespace
{
// Named after the class; inside the tests the class itself is Tarne::NetworkManager.
using NetworkManager = NetworkFixture;
using Strings = std::vector<std::string>;

// Disconnect sends its message only if there is a role to end: the first call leaves the recorder
// empty, while the second follows a server start and adds one entry. Port 0 lets the system
// choose, so while serving the port is checked only for being nonzero.
TEST_F(NetworkManager, DisconnectReportsToScriptsOnlyWhenItHadARole)
{
    manager->Disconnect(0);
    EXPECT_TRUE(recorder->entries.empty());
    ASSERT_EQ(manager->InitializeServer(4, 0, false), 0);
    EXPECT_EQ(manager->GetPeerType(), kServer);
    EXPECT_EQ(manager->GetPlayerID(), 0);
    EXPECT_NE(manager->GetLocalPort(), 0);
    manager->Disconnect(0);
    EXPECT_EQ(recorder->Texts(), (Strings{"OnServerInitialized 0", "OnDisconnectedFromServer 19"}));
    EXPECT_EQ(manager->GetPeerType(), kDisconnected);
    EXPECT_EQ(manager->GetPlayerID(), -1);
    EXPECT_EQ(manager->GetLocalPort(), 0);
    EXPECT_TRUE(manager->GetMessageQueueRunning());
}

TEST_F(NetworkManager, UnknownPlayersAnswerAsUnknown)
{
    // Player 5 never joined, and the negative numbers match no connection either. The unknown
    // answer differs by getter: the GUID is the text 0 and not an empty string, and a ping is -1
    // because 0 would be a valid time.
    for (int player : {5, -2, -1})
    {
        EXPECT_EQ(manager->GetPlayerGUID(player), "0") << player;
        EXPECT_EQ(manager->GetPlayerIPAddress(player), "") << player;
        EXPECT_EQ(manager->GetPlayerPort(player), 0) << player;
        EXPECT_EQ(manager->GetLastPing(player), -1) << player;
        EXPECT_EQ(manager->GetAveragePing(player), -1) << player;
    }
    EXPECT_TRUE(manager->GetConnections().empty());
    LogCapture log;
    manager->CloseConnection(3, true);
    EXPECT_TRUE(log.Contains("Couldn't close connection because the player is not connected."));
}

TEST_F(NetworkManager, PasswordAndSecuritySurviveAServerStartButNotAConnect)
{
    manager->SetIncomingPassword("pw");
    manager->InitializeSecurity();
    ASSERT_EQ(manager->InitializeServer(2, 0, false), 0);
    EXPECT_TRUE(manager->HasIncomingPassword());
    EXPECT_TRUE(manager->GetPeer().IsSecurityInitialized());
    {
        LogCapture log;
        manager->InitializeSecurity();
        EXPECT_TRUE(log.Contains("You may not be connected when initializing security layer."));
    }
    // Read while the server still runs, because Connect gives up the server role, as the peer type
    // below shows. The 0 that Connect returns means the attempt has started, not that it was
    // accepted.
    const int port = manager->GetLocalPort();
    ASSERT_EQ(manager->Connect("127.0.0.1", port, 0, ""), 0);
    EXPECT_FALSE(manager->HasIncomingPassword());
    EXPECT_FALSE(manager->GetPeer().IsSecurityInitialized());
    EXPECT_EQ(manager->GetPeerType(), kDisconnected); // connecting until the server's init arrives
}

TEST_F(NetworkManager, StartFailuresGiveTheirCodes)
{
    // Occupies a system-chosen port, so that a start on the same port must fail. The peer has to
    // outlive both -2 checks, since the port is free again once it is gone.
    PeerKit::Peer holder;
    ASSERT_TRUE(holder.Startup(1, 1, 0));
    LogCapture log;
    EXPECT_EQ(manager->InitializeServer(2, holder.GetInternalID().port, false), -2);
    EXPECT_TRUE(log.Contains("Failed to initialize network interface. Is the listen port already in use?"));
    EXPECT_EQ(manager->Connect("127.0.0.1", 1, holder.GetInternalID().port, ""), -2);
    EXPECT_TRUE(log.Contains("Failed to initialize network connection before connecting."));
    EXPECT_EQ(manager->Connect("no-such-host.invalid", 1, 0, ""), -3);
    EXPECT_TRUE(log.Contains("Failed to connect. This is caused by an incorrect parameters"));
    // Debug level -1 silences the message but leaves the return code as it was. The log is cleared
    // first, or the text of the earlier failure would still be found.
    manager->SetDebugLevel(-1);
    log.Clear();
    EXPECT_EQ(manager->Connect("no-such-host.invalid", 1, 0, ""), -3);
    EXPECT_FALSE(log.Contains("Failed to connect."));
}

TEST_F(NetworkManager, SettingsAndTheViewIdMinimum)
{
    manager->SetSendRate(0);
    EXPECT_EQ(manager->GetSendRate(), 0.0f);
    manager->SetMinimumAllocatableViewIDs(120);
    ASSERT_EQ(manager->InitializeServer(2, 0, false), 0);
    // The shortfall is 120 - 49 = 71 ids, which takes two batches of 50. AllocateViewID on the
    // server also covers that shortfall, so nothing is left to request after it.
    EXPECT_EQ(manager->GetViewIDAllocator().GetBatchesToRequest(), 2); // 49 in hand, 120 wanted
    EXPECT_EQ(manager->AllocateViewID(), NetworkViewID::MakeAllocatedID(1));
    EXPECT_EQ(manager->GetViewIDAllocator().GetBatchesToRequest(), 0);
    const double before = manager->GetTime();
    EXPECT_GT(before, 0.0);
}

TEST_F(NetworkManager, StoredPrefabsKeepTheirGuidOrderAndTheSmallerGuidPerPrefab)
{
    GameObject* prefab = MakeObject("Prefab");
    AssetGUID small, large;
    small.data[0] = 1;
    large.data[0] = 0xF0000000u; // unsigned order: larger than 1
    // Two GUIDs lead to one prefab, so the reverse map has to choose: it keeps the smaller,
    // although the larger is inserted first.
    std::map<AssetGUID, PPtr<GameObject>> prefabs;
    prefabs[large] = prefab;
    prefabs[small] = prefab;
    manager->SetAssetToPrefab(prefabs);
    manager->AwakeFromLoad(0);
    ASSERT_EQ(manager->GetPrefabToAsset().count(prefab->GetInstanceID()), 1u);
    EXPECT_EQ(manager->GetPrefabToAsset().at(prefab->GetInstanceID()), small);

    const std::vector<uint8_t> bytes = WriteObjectBytes(*manager);
    Tarne::NetworkManager* copy = CreateObject<Tarne::NetworkManager>();
    ASSERT_TRUE(ReadObjectBytes(*copy, bytes));
    ASSERT_EQ(copy->GetAssetToPrefab().size(), 2u);
    EXPECT_EQ(copy->GetAssetToPrefab().begin()->first, small);
    EXPECT_EQ(copy->GetSendRate(), 15.0f);
    // The fixture destroys only its own manager and the objects from MakeObject, so the copy has
    // to go here.
    Object::DestroyAndUnregister(copy);
}

TEST_F(NetworkManager, ShortTimeStampedPacketsAreUnhandledWithTheirFirstByte)
{
    // A time stamp takes one id byte and eight bytes of time, so nine bytes leave no room for the
    // real message id. The packet is then reported under its first byte, 27; with a tenth byte, as
    // below, that byte decides.
    const uint8_t nine[9] = {PeerKit::kIdTimestamp, 0, 0, 0, 0, 0, 0, 0, 1};
    PeerKit::Packet packet;
    packet.Assign(nine, 9);
    packet.systemAddress.SetFromString("127.0.0.1:4000");
    LogCapture log;
    manager->HandlePacketForTests(packet);
    EXPECT_TRUE(log.Contains("Unhandled message 27 from 127.0.0.1:4000"));
    const uint8_t ten[10] = {PeerKit::kIdTimestamp, 0, 0, 0, 0, 0, 0, 0, 1, PeerKit::kIdPong};
    packet.Assign(ten, 10);
    log.Clear();
    manager->HandlePacketForTests(packet);
    EXPECT_TRUE(log.Contains("Received pong from 127.0.0.1:4000"));
}
TEST_F(NetworkManager, QueuedPingsRunOneAtATimeOnThePingThread)
{
    PingTime* first = manager->QueuePing("127.0.0.1");
    PingTime* second = manager->QueuePing("127.0.0.1");
    EXPECT_FALSE(first->IsDone());
    ASSERT_TRUE(PumpUntil([&] { return first->IsDone() && second->IsDone(); }, 5000));
    EXPECT_GE(first->GetTime(), 0);
    EXPECT_GE(second->GetTime(), 0);
    // The thread is waited for before the test gives back its references to the two pings.
    manager->WaitForPingThread();
    first->Release();
    second->Release();
}
} // namespace
} // namespace Tarne::TestSupport
