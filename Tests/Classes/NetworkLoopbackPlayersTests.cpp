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

namespace {
constexpr const char *kListening = "Master server listening on 127.0.0.1:";

// A headless player on the network sample playing the given role against the
// master server.
std::unique_ptr<ChildProcess> StartPlayer(const TemporaryFolder &home,
                                          const std::string &role,
                                          const std::string &port) {
  std::vector<std::string> environment = PlayerEnvironment(home);
  environment.push_back("TARNE_NETWORK_ROLE=" + role);
  environment.push_back("TARNE_MASTER_SERVER=127.0.0.1:" + port);
  return std::make_unique<ChildProcess>(
      std::vector<std::string>{TARNE_PLAYER_PATH, "--host=headless",
                               TARNE_NETWORK_SAMPLE_PROJECT_PATH},
      environment);
}

// The values of every "NetworkDemo: client x <value>" line, in order.
std::vector<double> LoggedX(const std::string &output) {
  std::vector<double> values;
  const std::regex line("NetworkDemo: client x ([0-9.-]+)\n");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), line);
       it != std::sregex_iterator(); ++it)
    values.push_back(std::stod((*it)[1].str()));
  return values;
}
} // namespace

// A whole session between two player processes: the client finds the server
// through the master server and connects to the address listed there; the
// server's moves of "Mover" reach the client through its view's state, each
// side's RPC arrives with its exact arguments, and the server's instantiated
// "Pickup" runs OnNetworkInstantiate on both; both players then quit.
TEST(NetworkLoopbackPlayers, ClientFindsTheServerAndBothSeeTheWholeSession) {
  ChildProcess master(
      {TARNE_MASTER_SERVER_PATH, "--port", "0", "--seconds", "90"});
  ASSERT_TRUE(master.Started());
  ASSERT_TRUE(master.WaitForOutput("\n", 10)) << master.Output();
  const size_t at = master.Output().find(kListening);
  ASSERT_NE(std::string::npos, at) << master.Output();
  const std::string port = std::to_string(
      std::stoi(master.Output().substr(at + std::strlen(kListening))));

  TemporaryFolder serverHome, clientHome;
  auto server = StartPlayer(serverHome, "server", port);
  ASSERT_TRUE(server->Started());
  ASSERT_TRUE(server->WaitForOutput("NetworkDemo: server registered\n", 30))
      << server->Output();
  auto client = StartPlayer(clientHome, "client", port);
  ASSERT_TRUE(client->Started());

  EXPECT_EQ(0, client->Finish(60)) << client->Output();
  EXPECT_EQ(0, server->Finish(30)) << server->Output();
  const std::string &c = client->Output();
  const std::string &s = server->Output();

  // The host list names the server's interface addresses (never 127.0.0.1); the
  // client connects to the first.
  EXPECT_TRUE(std::regex_search(
      c, std::regex("NetworkDemo: client found Loopback demo at [0-9.]+\n")))
      << c;
  EXPECT_NE(std::string::npos,
            c.find("NetworkDemo: client connect NoError\nNetworkDemo: client "
                   "connected\n"))
      << c;

  EXPECT_NE(std::string::npos, s.find("NetworkDemo: server sees a client\n"))
      << s;
  EXPECT_NE(std::string::npos,
            s.find("NetworkDemo: Hello tarne 42 1.5 -2 3.25\n"))
      << s;
  EXPECT_NE(std::string::npos,
            c.find("NetworkDemo: Welcome welcome tarne 43\n"))
      << c;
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
  EXPECT_NE(std::string::npos,
            s.find("NetworkDemo: server: mover stopped at 5.00\n"))
      << s;
  EXPECT_NE(std::string::npos, c.find("NetworkDemo: client done\n")) << c;
  EXPECT_NE(std::string::npos, s.find("NetworkDemo: server: the client left\n"))
      << s;
}
