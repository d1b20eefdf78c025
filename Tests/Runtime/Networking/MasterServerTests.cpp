/*
 * Starts the master server as a child process and tests it from two sides: raw PeerKit peers that
 * write and read the table messages themselves, and the engine's MasterServerInterface driven by
 * the network fixture. The port goes from the server's first output line through PortOf into the
 * address that either side connects to. A raw host has to connect before it sends rows or queries,
 * and its pump collects the packets that later checks search. Other tests need no process and hand
 * bytes or rows straight to the table and parsing code.
 */
#include "TarneTestPaths.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/MasterServer/MasterServer.h"

#include <cstring>

namespace Tarne::TestSupport
{
namespace
{
using namespace PeerKit;
using Strings = std::vector<std::string>;

// The port digits must follow this text directly, because PortOf starts parsing right behind it.
constexpr const char* kListening = "Master server listening on 127.0.0.1:";

// Gives null if the process did not start, printed no line in time, or printed something other
// than the banner. A non-null result is therefore what PortOf needs, and the tests assert on it
// first.
std::unique_ptr<ChildProcess> StartMasterServer(std::vector<std::string> extra = {})
{
    // Port 0 asks for any free port, so the number is known only from the output.
    std::vector<std::string> argv{TARNE_MASTER_SERVER_PATH, "--port", "0", "--seconds", "60"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto server = std::make_unique<ChildProcess>(argv);
    // Waiting for the line end, not just for some output, keeps the port from being read while
    // only part of its digits has arrived.
    if (!server->Started() || !server->WaitForOutput("\n", 10) || server->Output().find(kListening) == std::string::npos)
        return nullptr;
    return server;
}

uint16_t PortOf(const ChildProcess& server)
{
    // std::stoi stops at the first character that is not a digit, so text after the port does no
    // harm: "...127.0.0.1:50010\n" gives 50010.
    const std::string& out = server.Output();
    return static_cast<uint16_t>(std::stoi(out.substr(out.find(kListening) + std::strlen(kListening))));
}

// A raw host of the layer talking to the master server.
struct RawHost
{
    Peer peer;
    SystemAddress server;
    // Owns the packets, oldest first. Since the vector holds pointers, a packet returned by Last
    // stays where it is when more arrive.
    std::vector<std::unique_ptr<Packet>> received;

    explicit RawHost(uint16_t port)
    {
        peer.Startup(2, 1, 0);
        server = SystemAddress(0, port);
        server.SetFromString(("127.0.0.1:" + std::to_string(port)).c_str());
    }
    // Each round takes all waiting packets before it asks done, so the condition sees everything
    // that has arrived. When the time is up, done is asked once more and decides the result.
    bool Pump(const std::function<bool()>& done, int milliseconds = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end)
        {
            while (Packet* p = peer.Receive())
                received.emplace_back(p);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool Connect()
    {
        // A true result from Connect only means that the attempt has begun; the connection counts
        // once the peer lists the server as connected.
        return peer.Connect("127.0.0.1", server.port, nullptr, 0) && Pump([&] { return peer.IsConnected(server); });
    }
    const Packet* Last(uint8_t id) const
    {
        // Searches from the newest packet back, so after two queries it is the second answer that
        // is found. The length test comes first because an empty packet has no data[0]. The result
        // is null if nothing matches.
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if ((*it)->length > 0 && (*it)->data[0] == id)
                return it->get();
        return nullptr;
    }
    size_t Count(uint8_t id) const
    {
        size_t n = 0;
        for (const auto& p : received)
            n += p->length > 0 && p->data[0] == id;
        return n;
    }
    // Queries the game type and reads the answer.
    bool Query(const std::string& type, HostTable& table)
    {
        // Counting first keeps an older answer from being taken for the new one: with one result
        // already held, the wait ends only when there are two.
        const size_t before = Count(kIdTableQueryResult);
        BitStream out;
        WriteQueryRows(out, type);
        if (!peer.Send(out, kHighPriority, kReliableOrdered, 0, server, false) ||
            !Pump([&] { return Count(kIdTableQueryResult) > before; }))
            return false;
        const Packet* answer = Last(kIdTableQueryResult);
        BitStream in(answer->data, answer->length);
        // The first byte is the message id; the table starts behind it.
        in.IgnoreBytes(1);
        return ReadHostTable(in, table);
    }
};

std::vector<HostCell> Cells(const std::string& name)
{
    // The server places cells in an order of its own: "Game name" is the second cell here but is
    // read back as cell 5 of the row.
    return {HostCell::Number("NAT", 0), HostCell::Text("Game name", name), HostCell::Number("Connected players", 1),
            HostCell::Number("Player limit", 5), HostCell::Number("Password protected", 0),
            HostCell::Binary("IP address", std::vector<uint8_t>(16, 0)), HostCell::Number("Port", 4000),
            HostCell::Text("Comment", "")};
}

TEST(MasterServerTool, RowsGetTheirIdsAndTheHostsGuidAndGoWhenTheHostLeaves)
{
    auto server = StartMasterServer();
    ASSERT_NE(server, nullptr);
    RawHost host(PortOf(*server)), client(PortOf(*server));
    ASSERT_TRUE(host.Connect());
    ASSERT_TRUE(client.Connect());
    BitStream update;
    WriteUpdateRow(update, "Race", nullptr, Cells("Track"));
    ASSERT_TRUE(host.peer.Send(update, kHighPriority, kReliableOrdered, 0, host.server, false));
    // The host and the client have separate connections with no order between them, so the client
    // asks only after the host has its answer to the update.
    ASSERT_TRUE(host.Pump([&] { return host.Last(200) != nullptr; }));

    HostTable table;
    ASSERT_TRUE(client.Query("Race", table));
    ASSERT_EQ(table.columns.size(), MasterServerTables::kColumnCount);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].cells[5].text, "Track");
    // The host sent no guid cell, so this value was filled in by the server from the connection.
    EXPECT_EQ(table.rows[0].cells[12].text, std::to_string(host.peer.GetGuid()));
    ASSERT_TRUE(client.Query("Other", table));
    EXPECT_TRUE(table.rows.empty());

    host.peer.CloseConnection(host.server, true);
    // The server handles the goodbye at some later moment, so the query is repeated until the row
    // is gone. Query pumps the same peer from inside this pump, which works because the outer loop
    // holds no iterator into the received packets while it calls the condition.
    ASSERT_TRUE(client.Pump([&] { return client.Query("Race", table) && table.rows.empty(); }, 5000));
}

TEST(MasterServerTool, NoticesAndRedirectsGoToEveryHostThatConnects)
{
    auto server = StartMasterServer({"--notice", "Maintenance at noon", "--redirect", "127.0.0.1:24000,127.0.0.1:50010"});
    ASSERT_NE(server, nullptr);
    RawHost host(PortOf(*server));
    ASSERT_TRUE(host.Connect());
    // Waits for both messages, as the host sends nothing that would ask for them. Only the content
    // of 201 is read below.
    ASSERT_TRUE(host.Pump([&] { return host.Last(201) != nullptr && host.Last(202) != nullptr; }));
    BitStream in(host.Last(201)->data, host.Last(201)->length);
    in.IgnoreBytes(1);
    SystemAddress master, facilitator;
    // Each read moves the stream on, so the order matters: the master server's address comes
    // first, then the facilitator's, as on the command line.
    ASSERT_TRUE(ReadRelayedAddress(in, master) && ReadRelayedAddress(in, facilitator));
    EXPECT_EQ(master.ToString(), "127.0.0.1:24000");
    EXPECT_EQ(facilitator.ToString(), "127.0.0.1:50010");
}

// Works on the tables in this process, so the size passed with the data can be shortened at will.
TEST(MasterServerTool, RequestsThatDoNotReadChangeNothing)
{
    MasterServerTables tables;
    BitStream update;
    WriteUpdateRow(update, "Race", nullptr, Cells("Track"));
    // The cuts fall at the start, in the middle and one byte before the end; an update of 200
    // bytes would be cut to 1, 4, 100 and 199. None may produce a reply, and the row count after
    // the loop shows that none left a row behind.
    for (uint32_t cut : {1u, 4u, update.GetNumberOfBytesUsed() / 2, update.GetNumberOfBytesUsed() - 1})
        EXPECT_TRUE(tables.HandleRequest(update.GetData(), cut, SystemAddress(), "1").empty()) << cut;
    EXPECT_EQ(tables.RowCount("Race"), 0u);
    // The same bytes at full length give one reply and one row, so it was the cut that made the
    // others fail.
    EXPECT_EQ(tables.HandleRequest(update.GetData(), update.GetNumberOfBytesUsed(), SystemAddress(), "1").size(), 1u);
    EXPECT_EQ(tables.RowCount("Race"), 1u);
}

// The fixture has the same name as the class it tests, so inside it the tested class must be
// written with its namespace.
class MasterServerInterface : public NetworkFixture
{
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        masterServer = CreateObject<Tarne::MasterServerInterface>();
        masterServer->Reset();
        GetManagerContext().SetManager(ManagerContext::kMasterServerInterface, masterServer);
    }
    void TearDown() override
    {
        // The base tears down while the interface is still registered. The context entry is then
        // cleared before the object is destroyed, so the context never points at a dead object.
        NetworkFixture::TearDown();
        GetManagerContext().SetManager(ManagerContext::kMasterServerInterface, nullptr);
        Object::DestroyAndUnregister(masterServer);
    }
    void UseServer(const ChildProcess& server)
    {
        SystemAddress address;
        address.SetFromString(("127.0.0.1:" + std::to_string(PortOf(server))).c_str());
        masterServer->SetAddress(address);
    }
    bool PumpBoth(const std::function<bool()>& done, int milliseconds = 5000)
    {
        // The interface's update runs as the extra step of each pump round; without it the
        // interface's own traffic would not move.
        return PumpUntil(done, milliseconds, [&] { masterServer->NetworkUpdate(); });
    }
    // The master server's update count of the one row of the game type, read by a raw query.
    static int Updates(uint16_t port, const std::string& type)
    {
        // A new peer for each call means that no earlier answer can be counted. A failed
        // connection or query, or any number of rows other than one, gives -1, which cannot be
        // mistaken for an update count.
        RawHost reader(port);
        HostTable table;
        if (!reader.Connect() || !reader.Query(type, table) || table.rows.size() != 1)
            return -1;
        return static_cast<int>(table.rows[0].cells[3].number);
    }
    void Inject(std::vector<uint8_t> bytes)
    {
        Packet packet;
        packet.Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
        // The packet carries the configured master server's address, so it looks as if that server
        // had sent it. Handling is direct, with no wait for the network.
        packet.systemAddress = masterServer->GetAddress();
        masterServer->HandlePacket(packet);
    }

    Tarne::MasterServerInterface* masterServer = nullptr;
};

TEST_F(MasterServerInterface, RegistersOnceWithinTwoSecondsRefreshesOnlyOnChangeAndFindsItselfInTheList)
{
    auto server = StartMasterServer();
    ASSERT_NE(server, nullptr);
    UseServer(*server);
    ASSERT_EQ(manager->InitializeServer(4, 0, false), 0);
    // Drops what starting the server recorded, so the final comparison holds master server events
    // only.
    recorder->entries.clear();
    masterServer->RegisterHost("Race", "Track", "fast");
    // The second call comes while the first is still pending, the third after the identifier has
    // arrived. Neither may cause another update, so the server's count stays at 1.
    masterServer->RegisterHost("Race", "Track", "fast");
    ASSERT_TRUE(PumpBoth([&] { return masterServer->GetHostIdentifier() != -1; }));
    masterServer->RegisterHost("Race", "Track", "fast");
    EXPECT_EQ(Updates(PortOf(*server), "Race"), 1);

    masterServer->SendHostUpdate();
    EXPECT_EQ(Updates(PortOf(*server), "Race"), 1);
    // The changed limit gives the next update something to send, which raises the count from 1 to
    // 2.
    manager->SetMaxConnections(6);
    masterServer->SendHostUpdate();
    ASSERT_TRUE(PumpBoth([&] { return Updates(PortOf(*server), "Race") == 2; }));

    masterServer->QueryHostList("Race");
    ASSERT_TRUE(PumpBoth([&] { return !masterServer->PollHostList().empty(); }));
    const HostData& host = masterServer->PollHostList()[0];
    EXPECT_EQ(host.gameType, "Race");
    EXPECT_EQ(host.gameName, "Track");
    // The limit includes the server's own player: 6 connections make 7.
    EXPECT_EQ(host.playerLimit, 7);
    EXPECT_EQ(host.port, manager->GetLocalPort());
    EXPECT_EQ(host.comment, "fast");
    EXPECT_EQ(host.guid, manager->GetLocalGUID());
    EXPECT_EQ(recorder->Texts(), (Strings{"OnMasterServerEvent 3", "OnMasterServerEvent 4"}));
}

TEST_F(MasterServerInterface, AServerThatIsNotRunningIsRefusedWithEventTwo)
{
    // No game server was initialized, so the refusal comes within the call and nothing has to be
    // pumped.
    masterServer->RegisterHost("Race", "Track", "");
    EXPECT_EQ(recorder->Texts(), Strings{"OnMasterServerEvent 2"});
    EXPECT_FALSE(masterServer->IsRegistrationPending());
}

TEST_F(MasterServerInterface, AddressCellsMustHoldWholeSlots)
{
    auto row = [](std::vector<uint8_t> addresses) {
        HostTableRow r;
        r.cells.resize(13);
        r.cells[5] = HostCell::Text("Game name", "Track");
        r.cells[9] = HostCell::Binary("IP address", addresses);
        r.cells[10] = HostCell::Number("Port", 4000);
        r.cells[12] = HostCell::Text("GUID", "77");
        return r;
    };
    // 48 bytes are three slots of 16. The first two hold addresses at offsets 0 and 16; the third
    // stays zero and must not appear as an address.
    std::vector<uint8_t> three(48, 0);
    std::memcpy(three.data(), "10.0.0.1", 8);
    std::memcpy(three.data() + 16, "192.168.1.20", 12);
    struct Case
    {
        std::vector<uint8_t> cell;
        Strings ips;
        const char* error;
    };
    // 20 bytes are one slot and 4 bytes over, so no address is taken from the cell at all, not
    // even from the whole slot.
    const Case cases[] = {
        {std::vector<uint8_t>(20, '1'), {}, "Malformed data inside IP information packet. Size was 20.000000"},
        {three, {"10.0.0.1", "192.168.1.20"}, nullptr},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        HostData record;
        // A malformed address cell does not reject the record; the remaining cells are still read.
        ASSERT_TRUE(Tarne::MasterServerInterface::ReadHostRecord(row(c.cell), "Race", record));
        EXPECT_EQ(record.ip, c.ips);
        EXPECT_EQ(record.guid, "77");
        if (c.error)
        {
            EXPECT_TRUE(log.Contains(c.error)) << log.Text();
        }
    }
    // A number beyond the int range is held to it rather than converted out of range.
    HostTableRow huge = row(three);
    // In C++, converting a double this far above 2147483647 to int is undefined, so the value has
    // to be limited before the conversion.
    huge.cells[10].number = 5e157;
    HostData record;
    ASSERT_TRUE(Tarne::MasterServerInterface::ReadHostRecord(huge, "Race", record));
    EXPECT_EQ(record.port, 2147483647);
}

TEST_F(MasterServerInterface, AnUnreadableHostListStillEmptiesTheListAndReportsEventFour)
{
    auto server = StartMasterServer();
    ASSERT_NE(server, nullptr);
    UseServer(*server);
    masterServer->QueryHostList("Race");
    // The first event comes from the running server's genuine answer; the second must come from
    // the injected one.
    ASSERT_TRUE(PumpBoth([&] { return !recorder->entries.empty(); }));
    LogCapture log;
    Inject({kIdTableQueryResult, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_TRUE(masterServer->PollHostList().empty());
    EXPECT_EQ(recorder->Texts(), (Strings{"OnMasterServerEvent 4", "OnMasterServerEvent 4"}));
}

TEST_F(MasterServerInterface, AFailedConnectionClearsThePendingMarks)
{
    // Nobody listens there: the attempts stay in flight, and a new one is refused meanwhile.
    SystemAddress nowhere;
    nowhere.SetFromString("127.0.0.1:1");
    masterServer->SetAddress(nowhere);
    ASSERT_EQ(manager->InitializeServer(4, 0, false), 0);
    masterServer->QueryHostList("Race");
    masterServer->RegisterHost("Race", "Track", "");
    ASSERT_TRUE(masterServer->IsQueryPending());
    ASSERT_TRUE(masterServer->IsRegistrationPending());
    // Delivers the failure at once instead of waiting for the real attempt to run out.
    Inject({kIdConnectionAttemptFailed});
    EXPECT_FALSE(masterServer->IsQueryPending());
    EXPECT_FALSE(masterServer->IsRegistrationPending());

    // The next calls are not ignored: each tries again (and is refused while the first attempt runs).
    LogCapture log;
    recorder->entries.clear();
    masterServer->QueryHostList("Race");
    masterServer->RegisterHost("Race", "Track", "");
    EXPECT_TRUE(log.Contains("Internal error while attempting to connect to master server."));
    EXPECT_EQ(recorder->Texts(), (Strings{"OnFailedToConnectToMasterServer -3", "OnFailedToConnectToMasterServer -5"}));
    EXPECT_FALSE(masterServer->IsRegistrationPending());
}
} // namespace
} // namespace Tarne::TestSupport
