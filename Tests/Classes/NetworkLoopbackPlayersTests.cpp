#include "TarneTestPaths.h"
#include "Tests/Classes/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::PlayerEnvironment;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
constexpr const char* kListening = "Master server listening on 127.0.0.1:";
constexpr const char* kRelayListening = "Relay proxy listening on 127.0.0.1:";

// A headless player on the network sample playing the given role against the
// master server.
std::unique_ptr<ChildProcess> StartPlayer(const TemporaryFolder& home, const std::string& role, const std::string& port,
                                          const std::vector<std::string>& extraEnvironment = {})
{
    std::vector<std::string> environment = PlayerEnvironment(home);
    environment.push_back("TARNE_NETWORK_ROLE=" + role);
    environment.push_back("TARNE_MASTER_SERVER=127.0.0.1:" + port);
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{TARNE_PLAYER_PATH, "--host=headless", TARNE_NETWORK_SAMPLE_PROJECT_PATH}, environment);
}

// The values of every "NetworkDemo: client x <value>" line, in order.
std::vector<double> LoggedX(const std::string& output)
{
    std::vector<double> values;
    const std::regex line("NetworkDemo: client x ([0-9.-]+)\n");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        values.push_back(std::stod((*it)[1].str()));
    return values;
}

// Our master-server tool in the given mode on a free port; the port it listens on.
std::string StartTool(std::unique_ptr<ChildProcess>& tool, const std::vector<std::string>& mode, const char* listening)
{
    std::vector<std::string> argv{TARNE_MASTER_SERVER_PATH, "--port", "0", "--seconds", "90"};
    argv.insert(argv.end(), mode.begin(), mode.end());
    return Tarne::TestSupport::StartListeningTool(tool, argv, listening);
}

// What both players print of a whole session: the client's connection, each side's RPC with its
// exact arguments, the instantiated "Pickup" on both, "Mover" rising from 0 to 5 on the client,
// and both leaving.
void ExpectWholeSession(const std::string& c, const std::string& s)
{
    EXPECT_NE(std::string::npos, c.find("NetworkDemo: client connect NoError\nNetworkDemo: client "
                                        "connected\n"))
        << c;

    EXPECT_NE(std::string::npos, s.find("NetworkDemo: server sees a client\n")) << s;
    EXPECT_NE(std::string::npos, s.find("NetworkDemo: Hello tarne 42 1.5 -2 3.25\n")) << s;
    EXPECT_NE(std::string::npos, c.find("NetworkDemo: Welcome welcome tarne 43\n")) << c;
    EXPECT_NE(std::string::npos, s.find("NetworkDemo: OnNetworkInstantiate on "
                                        "the server, view AllocatedID: 1\n"))
        << s;
    EXPECT_NE(std::string::npos, c.find("NetworkDemo: OnNetworkInstantiate on "
                                        "the client, view AllocatedID: 1\n"))
        << c;

    // x starts at 0, only rises, passes through values between and ends at 5.
    const std::vector<double> x = LoggedX(c);
    ASSERT_GE(x.size(), 3u) << c;
    EXPECT_EQ(0.0, x.front());
    EXPECT_EQ(5.0, x.back());
    for (size_t i = 1; i < x.size(); ++i)
        EXPECT_LT(x[i - 1], x[i]) << "at " << i;
    EXPECT_NE(std::string::npos, s.find("NetworkDemo: server: mover stopped at 5.00\n")) << s;
    EXPECT_NE(std::string::npos, c.find("NetworkDemo: client done\n")) << c;
    EXPECT_NE(std::string::npos, s.find("NetworkDemo: server: the client left\n")) << s;
}
} // namespace

// A whole session between two player processes: the client finds the server
// through the master server and connects to the address listed there; the
// server's moves of "Mover" reach the client through its view's state, each
// side's RPC arrives with its exact arguments, and the server's instantiated
// "Pickup" runs OnNetworkInstantiate on both; both players then quit.
TEST(NetworkLoopbackPlayers, ClientFindsTheServerAndBothSeeTheWholeSession)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "runs the script runtime, whose conservative stack scans mislead the sanitizers";
#endif
    std::unique_ptr<ChildProcess> master;
    const std::string port = StartTool(master, {}, kListening);
    ASSERT_FALSE(port.empty()) << (master ? master->Output() : "");

    TemporaryFolder serverHome, clientHome;
    auto server = StartPlayer(serverHome, "server", port);
    ASSERT_TRUE(server->Started());
    ASSERT_TRUE(server->WaitForOutput("NetworkDemo: server registered\n", 30)) << server->Output();
    auto client = StartPlayer(clientHome, "client", port);
    ASSERT_TRUE(client->Started());

    EXPECT_EQ(0, client->Finish(60)) << client->Output();
    EXPECT_EQ(0, server->Finish(30)) << server->Output();
    // The host list names the server's interface addresses (never 127.0.0.1); the
    // client connects to the first.
    EXPECT_TRUE(std::regex_search(client->Output(), std::regex("NetworkDemo: client found Loopback demo at [0-9.]+\n")))
        << client->Output();
    ExpectWholeSession(client->Output(), server->Output());
}

// The same session with both players going through our relay proxy: the server is initialised
// once the proxy gives it a relay port, and every message between the two passes the proxy, which
// finds the server (on this machine) by the address the host list gives.
TEST(RelayProxy, TwoPlayersPlayTheWholeSessionThroughTheRelay)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "runs the script runtime, whose conservative stack scans mislead the sanitizers";
#endif
    std::unique_ptr<ChildProcess> master, relay;
    const std::string port = StartTool(master, {}, kListening);
    ASSERT_FALSE(port.empty()) << (master ? master->Output() : "");
    const std::string relayPort = StartTool(relay, {"--relay"}, kRelayListening);
    ASSERT_FALSE(relayPort.empty()) << (relay ? relay->Output() : "");
    const std::string proxy = "TARNE_PROXY_SERVER=127.0.0.1:" + relayPort;

    TemporaryFolder serverHome, clientHome;
    auto server = StartPlayer(serverHome, "server", port, {proxy});
    ASSERT_TRUE(server->Started());
    ASSERT_TRUE(server->WaitForOutput("NetworkDemo: server registered\n", 30)) << server->Output();
    auto client = StartPlayer(clientHome, "client", port, {proxy});
    ASSERT_TRUE(client->Started());

    EXPECT_EQ(0, client->Finish(60)) << client->Output();
    EXPECT_EQ(0, server->Finish(30)) << server->Output();
    EXPECT_NE(std::string::npos, server->Output().find("NetworkDemo: server start NoError\n")) << server->Output();
    ExpectWholeSession(client->Output(), server->Output());
}
