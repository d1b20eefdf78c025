#pragma once
// The networking tests share one start-up: the engine classes, the networking classes and a
// recorder of the connection messages the manager sends to every active game object. Each test
// of the fixture gets an installed network manager and one recording game object.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/PeerKit/Peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
class NetworkMessageRecorder : public Component
{
public:
    static constexpr std::string_view kClassName = "NetworkMessageRecorder";
    static constexpr int kClassID = 202;
    using Super = Component;

    NetworkMessageRecorder(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();

    struct Entry
    {
        std::string message;
        int argument;
    };
    std::vector<Entry> entries;
    // "Name argument" of every entry, in order, the argument left out for none.
    std::vector<std::string> Texts() const;
    std::function<void(const Entry&)> onMessage;
};

// Stands for a script's Awake: records the view id of its game object's network view as it wakes.
class ViewIDAtAwake : public Component
{
public:
    static constexpr std::string_view kClassName = "ViewIDAtAwake";
    static constexpr int kClassID = 203;
    using Super = Component;

    ViewIDAtAwake(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;

    static std::vector<NetworkViewID> seen;
};

// A loopback client of the layer, the other side of the manager under test. It answers the
// connection's acceptance with the client init, as a connecting manager does, and records the
// remote calls of the names it registers.
struct LoopbackClient
{
    struct Call
    {
        std::string name;
        std::vector<uint8_t> payload;
        uint32_t bits = 0;
        PeerKit::SystemAddress sender;
    };
    PeerKit::Peer peer;
    std::vector<std::unique_ptr<PeerKit::Packet>> received;
    std::vector<Call> calls;

    LoopbackClient() { peer.Startup(2, 1, 0); }
    void Listen(const char* name);
    void Pump();
    const PeerKit::Packet* Find(uint8_t id) const;
    PeerKit::SystemAddress Server() const;
    // The names of the recorded calls, in arrival order.
    std::vector<std::string> CallNames() const;
};

class NetworkFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the manager's update (and eachRound, which pumps the other side) until done() or the
    // time is up.
    bool PumpUntil(const std::function<bool()>& done, int milliseconds = 3000,
                   const std::function<void()>& eachRound = {});
    GameObject* MakeObject(const char* name);
    // Connects a client to this manager's server and pumps until it holds the server init.
    bool Join(LoopbackClient& client);

    NetworkManager* manager = nullptr;
    NetworkMessageRecorder* recorder = nullptr;
    std::vector<GameObject*> objects;
    std::vector<int> objectIDs;
};
} // namespace Tarne::TestSupport
