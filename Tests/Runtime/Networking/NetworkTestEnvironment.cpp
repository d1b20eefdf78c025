#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Networking/RegisterNetworkClasses.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <thread>

namespace Tarne::TestSupport
{
void NetworkMessageRecorder::InitializeClass()
{
    const auto record = [](Object* receiver, int messageID, MessageData& data) {
        auto* recorder = static_cast<NetworkMessageRecorder*>(receiver);
        Entry entry{GetMessageHandler().GetMessageName(messageID), data.type == kMessageInt ? data.GetInt() : INT32_MIN};
        recorder->entries.push_back(entry);
        if (recorder->onMessage)
            recorder->onMessage(entry);
    };
    for (const MessageIdentifier* message : {&kOnServerInitialized, &kOnPlayerConnected, &kOnConnectedToServer,
                                             &kOnPlayerDisconnected, &kOnDisconnectedFromServer, &kOnFailedToConnect})
        GetMessageHandler().RegisterMessageCallback(kClassID, *message, record, 0);
}

std::vector<std::string> NetworkMessageRecorder::Texts() const
{
    std::vector<std::string> texts;
    for (const Entry& e : entries)
        texts.push_back(e.argument == INT32_MIN ? e.message : e.message + " " + std::to_string(e.argument));
    return texts;
}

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

void NetworkFixture::TearDown()
{
    manager->Disconnect(0);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyGameObjectAndComponents(*it);
    objects.clear();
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
    objects.push_back(go);
    return go;
}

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

namespace
{
void RegisterTestClasses()
{
    RegisterNetworkClasses();
    RegisterClassCallbacks<NetworkMessageRecorder, &NetworkMessageRecorder::InitializeClass>();
}

class NetworkEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};

const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new NetworkEnvironment);
} // namespace
} // namespace Tarne::TestSupport
