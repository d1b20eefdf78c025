/*
 * Runs the NAT facilitator as a child process and checks that a server started with NAT connects
 * to it, notices its loss and finds it again. The port is read from the first process and put into
 * the network settings before the server starts.
 */
#include "TarneTestPaths.h"
#include "Runtime/Networking/NetworkSettings.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

namespace Tarne::TestSupport
{
namespace
{
constexpr const char* kListening = "NAT facilitator listening on 127.0.0.1:";

std::unique_ptr<ChildProcess> StartFacilitator(const std::string& port)
{
    auto facilitator = std::make_unique<ChildProcess>(
        std::vector<std::string>{TARNE_NAT_FACILITATOR_PATH, "--port", port, "--seconds", "60"});
    if (!facilitator->Started() || !facilitator->WaitForOutput("\n", 10) ||
        facilitator->Output().find(kListening) == std::string::npos)
        return nullptr;
    return facilitator;
}

int PortOf(const ChildProcess& facilitator)
{
    const std::string& out = facilitator.Output();
    return std::stoi(out.substr(out.find(kListening) + std::strlen(kListening)));
}

struct ScopedFacilitatorSetting
{
    explicit ScopedFacilitatorSetting(int port)
    {
        NetworkSettings settings = NetworkSettings::FromEnvironment();
        settings.facilitator = {"127.0.0.1", static_cast<uint16_t>(port)};
        SetNetworkSettingsForTests(settings);
    }
    // Runs even when a failed ASSERT leaves the test early, so later tests do not inherit this
    // port.
    ~ScopedFacilitatorSetting() { SetNetworkSettingsForTests(NetworkSettings::FromEnvironment()); }
};

using NatServer = NetworkFixture;

TEST_F(NatServer, ConnectsToTheFacilitatorAndReconnectsAfterItRestarts)
{
    auto facilitator = StartFacilitator("0");
    ASSERT_TRUE(facilitator);
    const int port = PortOf(*facilitator);
    ScopedFacilitatorSetting setting(port);
    LogCapture log;
    manager->SetDebugLevel(1);
    ASSERT_EQ(manager->InitializeServer(4, 0, true), 0);
    EXPECT_TRUE(manager->UsesNat());
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("Connected to facilitator at 127.0.0.1:" + std::to_string(port)); }));

    // A stopped facilitator says goodbye; the server tries again while it is away.
    kill(facilitator->Pid(), SIGTERM);
    // The old process should be gone before the new one binds the same port.
    facilitator->Finish(10);
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("Connection lost to NAT facilitator, reconnecting."); }));
    // The first "Connected" line would otherwise satisfy the last wait at once.
    log.Clear();
    // The same port again, because the server retries the address it was given at its start.
    facilitator = StartFacilitator(std::to_string(port));
    ASSERT_TRUE(facilitator);
    EXPECT_TRUE(PumpUntil([&] { return log.Contains("Connected to facilitator at"); }, 5000));
    // Losing and regaining the facilitator adds no script message to the one from the start.
    EXPECT_TRUE(recorder->Texts() == std::vector<std::string>{"OnServerInitialized 0"});
}
} // namespace
} // namespace Tarne::TestSupport
