/*
 * Checks how the machine's own address is found and judged, how an unset peer address is resolved,
 * and how a host is pinged. The address tests swap in network settings with a chosen interface
 * list and probe, so their results do not depend on the interfaces of the machine running them.
 * The ping tests build an echo request and run PingHost on a shared record, once on a thread of
 * its own and once directly.
 */
#include "Runtime/Networking/LocalAddress.h"
#include "Runtime/Networking/NetworkSettings.h"
#include "Runtime/Networking/PingTime.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace Tarne
{
namespace
{
// The result is in network byte order, as inet_pton stores it, and is passed on in that form.
uint32_t Address(const char* text)
{
    in_addr a{};
    inet_pton(AF_INET, text, &a);
    return a.s_addr;
}

// Replaces the settings for one test and puts the environment's back afterwards.
struct ScopedSettings
{
    // The destructor returns to the environment's settings and not to those active before, so two
    // of these must not overlap. Tests that need several put each in a scope of its own.
    explicit ScopedSettings(const NetworkSettings& settings) { SetNetworkSettingsForTests(settings); }
    ~ScopedSettings() { SetNetworkSettingsForTests(NetworkSettings::FromEnvironment()); }
};

NetworkSettings WithInterfaces(std::vector<std::string> addresses, const char* probe = "198.51.100.1")
{
    NetworkSettings settings;
    settings.interfaceAddresses = std::move(addresses);
    settings.localAddressProbe = probe;
    return settings;
}
} // namespace

// The first and the last address of a private range count as public, and only those between them
// as private. Loopback is a single address here, so the one after it is public too.
TEST(LocalAddress, PrivateRangesExcludeTheirFirstAndLastAddress)
{
    const struct
    {
        const char* address;
        bool isPublic;
    } cases[] = {
        {"10.0.0.0", true},       {"10.0.0.1", false},       {"10.255.255.254", false}, {"10.255.255.255", true},
        {"169.254.0.1", false},   {"169.254.255.255", true}, {"172.16.0.1", false},     {"172.31.255.254", false},
        {"172.32.0.1", true},     {"192.168.1.20", false},   {"192.168.0.0", true},     {"127.0.0.1", false},
        {"127.0.0.2", true},      {"198.51.100.1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPublicAddress(Address(c.address)), c.isPublic) << c.address;
}

TEST(LocalAddress, InterfaceListSkipsLoopbackAndKeepsTen)
{
    std::vector<std::string> eleven;
    for (int i = 1; i <= 11; ++i)
        eleven.push_back("203.0.113." + std::to_string(i));
    // Loopback goes in at index 2. The third public address must move up into that place, and the
    // eleventh no longer fits into the ten.
    eleven.insert(eleven.begin() + 2, "127.0.0.1");
    ScopedSettings settings(WithInterfaces(eleven));
    InterfaceAddressList list;
    EXPECT_EQ(GetInterfaceAddresses(list), 10);
    EXPECT_STREQ(list[0].data(), "203.0.113.1");
    EXPECT_STREQ(list[2].data(), "203.0.113.3");
    EXPECT_STREQ(list[9].data(), "203.0.113.10");
}

// The same two addresses give opposite answers when swapped, since only the last one counts. An
// empty list, or one with only loopback, has no public address.
TEST(LocalAddress, PublicAddressIsJudgedByTheLastInterface)
{
    const struct
    {
        std::vector<std::string> interfaces;
        bool havePublic;
    } cases[] = {
        {{}, false},
        {{"127.0.0.1"}, false},
        {{"192.168.1.20", "198.51.100.7"}, true},
        {{"198.51.100.7", "192.168.1.20"}, false},
    };
    for (const auto& c : cases)
    {
        ScopedSettings settings(WithInterfaces(c.interfaces));
        EXPECT_EQ(HavePublicAddress(), c.havePublic) << c.interfaces.size();
    }
}

TEST(LocalAddress, LocalIPFallsBackToTheInterfaceListThenToZeros)
{
    {
        // The probe cannot be parsed and the list holds only loopback, which is skipped, so both
        // sources fail and zeros remain.
        ScopedSettings settings(WithInterfaces({"127.0.0.1"}, "not an address"));
        EXPECT_EQ(GetLocalIP(), "0.0.0.0");
    }
    {
        ScopedSettings settings(WithInterfaces({"203.0.113.9"}, "not an address"));
        EXPECT_EQ(GetLocalIP(), "203.0.113.9");
    }
    // With a usable probe the empty interface list does not matter.
    ScopedSettings settings(WithInterfaces({}, "127.0.0.1"));
    EXPECT_EQ(GetLocalIP(), "127.0.0.1");
}

TEST(LocalAddress, LocalIPTakesDescriptorZeroForASocket)
{
    ScopedSettings settings(WithInterfaces({}, "127.0.0.1"));
    // Standard input is set aside before it is closed, as a new socket takes the lowest free
    // descriptor. The assertion comes before the close, so a failed dup leaves descriptor 0 alone.
    const int saved = dup(0);
    ASSERT_GE(saved, 0);
    close(0); // the probe's socket is now descriptor 0
    const std::string address = GetLocalIP();
    // Descriptor 0 is put back before the result is checked, so a failure cannot leave the process
    // without it.
    dup2(saved, 0);
    close(saved);
    EXPECT_EQ(address, "127.0.0.1");
}

TEST(LocalAddress, ResolvesOnlyAnUnsetAddress)
{
    // A binary address of 0 means unset. Resolving fills in the address and keeps the port.
    PeerKit::SystemAddress unset(0, 50005);
    ResolveAddressIfUnset(unset, "127.0.0.1", "unused");
    EXPECT_EQ(unset.ToString(), "127.0.0.1:50005");
    PeerKit::SystemAddress set(Address("203.0.113.1"), 7);
    ResolveAddressIfUnset(set, "127.0.0.1", "unused");
    EXPECT_EQ(set.ToString(), "203.0.113.1:7");
    PeerKit::SystemAddress failing(0, 9);
    // The .invalid domain is reserved and never resolves, so the address must stay 0.
    ResolveAddressIfUnset(failing, "no-such-host.invalid", "Cannot resolve");
    EXPECT_EQ(failing.binaryAddress, 0u);
}

TEST(PingHost, EchoRequestChecksumSumsToAllOnes)
{
    uint8_t packet[PingTime::kRequestBytes];
    PingTime::BuildEchoRequest(packet);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[8], 'X');
    EXPECT_EQ(packet[62], 'X');
    EXPECT_EQ(packet[63], 0);
    uint32_t sum = 0;
    for (int i = 0; i < PingTime::kRequestBytes; i += 2)
        sum += static_cast<uint32_t>(packet[i] << 8 | packet[i + 1]);
    // Folds the carries back into the low 16 bits, for example 0x1FFFE becomes 0xFFFE + 1 =
    // 0xFFFF. A sum that includes a correct checksum ends at all ones.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    EXPECT_EQ(sum, 0xFFFFu);
}

TEST(PingHost, LoopbackAnswersAndSetsDone)
{
    PingTime* record = PingTime::Create("127.0.0.1");
    // The reference is taken before the thread starts and held until the results have been read.
    record->Retain();
    std::thread thread(&PingTime::PingHost, record);
    thread.join();
    EXPECT_TRUE(record->IsDone());
    EXPECT_GE(record->GetTime(), 0);
    EXPECT_LT(record->GetTime(), PingTime::kTimeoutMs);
    record->Release();
}

TEST(PingHost, NoAddressEndsWithoutDone)
{
    PingTime* record = PingTime::Create("");
    record->Retain();
    // Called directly, so it has returned before the checks. A ping that gets nowhere leaves
    // IsDone false, and -1 is the time that stands for no answer.
    PingTime::PingHost(record);
    EXPECT_FALSE(record->IsDone());
    EXPECT_EQ(record->GetTime(), -1);
    record->Release();
}
} // namespace Tarne
