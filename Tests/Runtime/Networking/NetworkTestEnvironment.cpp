/*
 * Builds the world the networking tests run in and the far side they talk to. A global environment
 * starts the object model once, then the fixture creates, installs and wakes a manager and a
 * listening game object for each test. PumpUntil advances the manager on the test's own thread,
 * and its callback lets a LoopbackClient take turns with it, so neither side moves unless the test
 * pumps it. Received packets and remote calls pile up in the client, and script messages in the
 * recorder, for the test to examine afterwards.
 */
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/RegisterNetworkClasses.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <thread>

namespace Tarne::TestSupport
{
// Registers one shared callback for nine connection messages. INT32_MIN marks a message that
// carried no int, and Texts relies on that same mark.
void NetworkMessageRecorder::InitializeClass()
{
    const auto record = [](Object* receiver, int messageID, MessageData& data) {
        auto* recorder = static_cast<NetworkMessageRecorder*>(receiver);
        Entry entry{GetMessageHandler().GetMessageName(messageID), data.type == kMessageInt ? data.GetInt() : INT32_MIN};
        recorder->entries.push_back(entry);
        // Runs after the entry is stored, so the hook finds its own message in entries. It gets
        // the local entry, not the stored one, which keeps the reference valid if the hook
        // triggers more messages and the vector grows.
        if (recorder->onMessage)
            recorder->onMessage(entry);
    };
    for (const MessageIdentifier* message : {&kOnServerInitialized, &kOnPlayerConnected, &kOnConnectedToServer,
                                             &kOnPlayerDisconnected, &kOnDisconnectedFromServer, &kOnFailedToConnect,
                                             &kOnMasterServerEvent, &kOnFailedToConnectToMasterServer,
                                             &kOnDisconnectedFromMasterServer})
        GetMessageHandler().RegisterMessageCallback(kClassID, *message, record, 0);
}

// An entry with argument 0 becomes "OnServerInitialized 0", while one holding INT32_MIN gives the
// bare name.
std::vector<std::string> NetworkMessageRecorder::Texts() const
{
    std::vector<std::string> texts;
    for (const Entry& e : entries)
        texts.push_back(e.argument == INT32_MIN ? e.message : e.message + " " + std::to_string(e.argument));
    return texts;
}

// Shared by all instances and not cleared by the fixture, so ids seen in one test are still there
// in the next unless a test empties it.
std::vector<NetworkViewID> ViewIDAtAwake::seen;

void ViewIDAtAwake::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if (GameObject* go = GetGameObjectPtr())
        if (auto* view = static_cast<NetworkView*>(go->QueryComponentByClassID(NetworkView::kClassID)))
            seen.push_back(view->GetViewID());
}

// The manager is reset and installed before it wakes. The recorder joins a game object that is
// already active, so it is woken by hand.
void NetworkFixture::SetUp()
{
    manager = CreateObject<NetworkManager>();
    ASSERT_NE(manager, nullptr);
    manager->Reset();
    GetManagerContext().SetManager(ManagerContext::kNetworkManager, manager);
    manager->AwakeFromLoad(0);
    GameObject* go = MakeObject("Listener");
    recorder = CreateObject<NetworkMessageRecorder>();
    go->AddComponentInternal(recorder);
    recorder->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
}

// Disconnect comes first, while the recorder and the views still exist to receive its effects.
// Objects then go newest first, each looked up by its id, so a pointer to an object already
// destroyed is compared but not followed. The manager is uninstalled before it is destroyed, so
// the context is not left pointing at it.
void NetworkFixture::TearDown()
{
    manager->Disconnect(0);
    // Network destruction may have taken some already.
    for (size_t i = objects.size(); i-- > 0;)
        if (Object::FindLoadedObject(objectIDs[i]) == objects[i])
            DestroyGameObjectAndComponents(objects[i]);
    objects.clear();
    objectIDs.clear();
    GetManagerContext().SetManager(ManagerContext::kNetworkManager, nullptr);
    Object::DestroyAndUnregister(manager);
}

GameObject* NetworkFixture::MakeObject(const char* name)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    go->SetName(name);
    Transform* transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    go->Activate();
    // The two vectors run in parallel: index i must mean the same object in both, as TearDown
    // depends on it.
    objects.push_back(go);
    objectIDs.push_back(go->GetInstanceID());
    return go;
}

// Each round updates the manager, then the other side, then asks done(), so a condition met in a
// round ends the wait at once. The last done() after the deadline decides the result.
bool NetworkFixture::PumpUntil(const std::function<bool()>& done, int milliseconds,
                               const std::function<void()>& eachRound)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        manager->NetworkUpdate();
        if (eachRound)
            eachRound();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

void LoopbackClient::Listen(const char* name)
{
    // The handler keeps this, so the client must stay at its address once it listens. Bits are
    // rounded up to whole bytes: 12 bits copy (12 + 7) / 8 = 2 bytes.
    peer.RegisterAsRemoteProcedureCall(name, [this](const PeerKit::RPCParameters& call) {
        Call entry{call.functionName, std::vector<uint8_t>(call.input, call.input + (call.numberOfBitsOfData + 7) / 8),
                   call.numberOfBitsOfData, call.sender};
        calls.push_back(std::move(entry));
    });
}

void LoopbackClient::Pump()
{
    while (PeerKit::Packet* p = peer.Receive())
    {
        if (p->data[0] == PeerKit::kIdConnectionRequestAccepted)
        {
            PeerKit::BitStream init;
            init.Write<uint8_t>(kIdClientInit);
            init.Write<int32_t>(1);
            peer.Send(init, PeerKit::kHighPriority, PeerKit::kReliableOrdered, 0, p->systemAddress, false);
        }
        if (NetworkManager::GetPacketIdentifier(*p) == PeerKit::kIdRemoteProcedureCall)
            peer.HandleRPCPacket(p->data, p->length, p->systemAddress);
        // Ownership passes to the client only after handling. Pointers returned by Find stay valid
        // while received keeps the packet, even as the vector grows.
        received.emplace_back(p);
    }
}

const PeerKit::Packet* LoopbackClient::Find(uint8_t id) const
{
    for (const auto& p : received)
        if (p->length > 0 && p->data[0] == id)
            return p.get();
    return nullptr;
}

PeerKit::SystemAddress LoopbackClient::Server() const
{
    const auto list = peer.GetConnectionList();
    return list.empty() ? PeerKit::SystemAddress() : list[0];
}

std::vector<std::string> LoopbackClient::CallNames() const
{
    std::vector<std::string> names;
    for (const Call& c : calls)
        names.push_back(c.name);
    return names;
}

// Needs a running server, since the local port is 0 without one.
bool NetworkFixture::Join(LoopbackClient& client)
{
    if (!client.peer.Connect("127.0.0.1", static_cast<uint16_t>(manager->GetLocalPort()), nullptr, 0))
        return false;
    return PumpUntil([&] { return client.Find(kIdServerInit) != nullptr; }, 3000, [&] { client.Pump(); });
}

namespace
{
void RegisterTestClasses()
{
    RegisterNetworkClasses();
    InstallComponentRules();
    RegisterClassCallbacks<NetworkMessageRecorder, &NetworkMessageRecorder::InitializeClass>();
    RegisterClassCallbacks<ViewIDAtAwake>();
}

class NetworkEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};

// Registered during static initialization, before the tests run; GoogleTest takes ownership and
// deletes it.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new NetworkEnvironment);
} // namespace
} // namespace Tarne::TestSupport
