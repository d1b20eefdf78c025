#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Networking/NetworkView.h"
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

namespace Tarne::TestSupport
{
namespace
{
using namespace PeerKit;

class StateSynchronization : public NetworkFixture
{
protected:
    // Send cycles only when a test runs one.
    void SetUp() override
    {
        NetworkFixture::SetUp();
        manager->SetSendRate(0);
    }
    Tarne::NetworkView* AddView(const char* name, int synchronization, uint32_t sceneID)
    {
        GameObject* go = MakeObject(name);
        auto* view = CreateObject<Tarne::NetworkView>();
        go->AddComponentInternal(view);
        view->Reset();
        view->SetStateSynchronization(synchronization);
        view->SetViewIDDirect(NetworkViewID::MakeSceneID(sceneID));
        view->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
        return view;
    }
    static Transform& TransformOf(Tarne::NetworkView* view)
    {
        return *static_cast<Transform*>(view->GetGameObject().QueryComponentByClassID(Transform::kClassID));
    }
    // The ids (127 update, 128 initial) of the state messages the client holds.
    static std::vector<int> StateMessages(const LoopbackClient& client)
    {
        std::vector<int> ids;
        for (const auto& p : client.received)
        {
            const uint8_t id = NetworkManager::GetPacketIdentifier(*p);
            if (id == kIdStateUpdate || id == kIdStateUpdateInitial)
                ids.push_back(id);
        }
        return ids;
    }
    // One send cycle, then long enough for what it sent to land.
    void Cycle(std::initializer_list<LoopbackClient*> clients)
    {
        manager->SendStates();
        PumpUntil([] { return false; }, 150, [&] {
            for (LoopbackClient* c : clients)
                c->Pump();
        });
    }
    // The state message the view would send as message id, for the receiving side's tests.
    BitStream Message(Tarne::NetworkView* view, uint8_t id, std::vector<uint8_t>* state = nullptr,
                      const std::vector<uint8_t>* previous = nullptr)
    {
        BitStream stream;
        view->PackState(stream, state, previous ? previous->data() : nullptr,
                        previous ? static_cast<uint32_t>(previous->size()) : 0, id);
        // Skip [27, time, id, view id] as the manager does before handing it on.
        uint8_t byte = 0;
        uint64_t time = 0;
        NetworkViewID viewID;
        stream.Read(byte);
        stream.Read(time);
        stream.Read(byte);
        NetworkViewID::Unpack(stream, viewID);
        return stream;
    }
};

TEST_F(StateSynchronization, AnUnchangedDeltaStateSendsNothingAndEachNewPlayerGetsOneInitialState)
{
    Tarne::NetworkView* view = AddView("Mover", Tarne::NetworkView::kReliableDeltaCompressed, 1);
    ASSERT_EQ(manager->InitializeServer(4, 0, false), 0);
    LoopbackClient a;
    ASSERT_TRUE(Join(a));
    Cycle({&a});
    Cycle({&a});
    EXPECT_EQ(StateMessages(a), (std::vector<int>{kIdStateUpdateInitial}));

    TransformOf(view).SetLocalPosition(Vector3f(1, 2, 3));
    Cycle({&a});
    EXPECT_EQ(StateMessages(a), (std::vector<int>{kIdStateUpdateInitial, kIdStateUpdate}));

    // In one cycle: an update for the first player and the initial state for the new one; the
    // remembered state is the initial state's, a full state compared against zeros.
    TransformOf(view).SetLocalPosition(Vector3f(4, 5, 6));
    LoopbackClient b;
    ASSERT_TRUE(Join(b));
    Cycle({&a, &b});
    EXPECT_EQ(StateMessages(a), (std::vector<int>{kIdStateUpdateInitial, kIdStateUpdate, kIdStateUpdate}));
    EXPECT_EQ(StateMessages(b), (std::vector<int>{kIdStateUpdateInitial}));
    std::vector<uint8_t> full;
    Message(view, kIdStateUpdateInitial, &full);
    EXPECT_EQ(view->GetLastSentState(), full);
    Cycle({&a, &b});
    EXPECT_EQ(StateMessages(b).size(), 1u);
}

TEST_F(StateSynchronization, AnUpdateBeforeAnyInitialStateIsDroppedOnlyWhenDeltaCompressed)
{
    Tarne::NetworkView* sender = AddView("Sender", Tarne::NetworkView::kUnreliable, 1);
    TransformOf(sender).SetLocalPosition(Vector3f(7, 8, 9));
    Tarne::NetworkView* delta = AddView("Delta", Tarne::NetworkView::kReliableDeltaCompressed, 2);
    Tarne::NetworkView* plain = AddView("Plain", Tarne::NetworkView::kUnreliable, 3);
    NetworkMessageInfo info;
    LogCapture log;
    BitStream update = Message(sender, kIdStateUpdate);
    delta->ReceiveState(update, info, kIdStateUpdate);
    EXPECT_TRUE(log.Contains("Received state update for view ID SceneID: 2 Level Prefix: 0 but no initial state has ever been sent. Ignoring message."));
    EXPECT_EQ(TransformOf(delta).GetLocalPosition(), Vector3f(0, 0, 0));
    update = Message(sender, kIdStateUpdate);
    plain->ReceiveState(update, info, kIdStateUpdate);
    EXPECT_EQ(TransformOf(plain).GetLocalPosition(), Vector3f(7, 8, 9));
}

TEST_F(StateSynchronization, AShortStateIsNotAppliedAndTheRememberedStateStays)
{
    Tarne::NetworkView* sender = AddView("Sender", Tarne::NetworkView::kReliableDeltaCompressed, 1);
    Tarne::NetworkView* receiver = AddView("Receiver", Tarne::NetworkView::kReliableDeltaCompressed, 2);
    TransformOf(sender).SetLocalPosition(Vector3f(1, 2, 3));
    std::vector<uint8_t> sent;
    BitStream initial = Message(sender, kIdStateUpdateInitial, &sent);
    NetworkMessageInfo info;
    receiver->ReceiveState(initial, info, kIdStateUpdateInitial);
    ASSERT_EQ(TransformOf(receiver).GetLocalPosition(), Vector3f(1, 2, 3));
    const std::vector<uint8_t> remembered = receiver->GetLastReceivedState();

    // A changed position, cut short after a few bits.
    TransformOf(sender).SetLocalPosition(Vector3f(5, 2, 3));
    std::vector<uint8_t> next;
    BitStream whole = Message(sender, kIdStateUpdate, &next, &sent);
    BitStream cut;
    std::vector<uint8_t> bits(4);
    whole.ReadBits(bits.data(), 20, false);
    cut.WriteBits(bits.data(), 20, false);
    LogCapture log;
    receiver->ReceiveState(cut, info, kIdStateUpdate);
    EXPECT_EQ(TransformOf(receiver).GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(receiver->GetLastReceivedState(), remembered);
    EXPECT_TRUE(log.Contains("could not be read and was not applied"));

    // The whole update still applies against the remembered state.
    BitStream again = Message(sender, kIdStateUpdate, &next, &sent);
    receiver->ReceiveState(again, info, kIdStateUpdate);
    EXPECT_EQ(TransformOf(receiver).GetLocalPosition(), Vector3f(5, 2, 3));
}

TEST_F(StateSynchronization, AnObservedComponentOfAnotherKindIsReportedEveryCycle)
{
    Tarne::NetworkView* view = AddView("Odd", Tarne::NetworkView::kReliableDeltaCompressed, 1);
    view->SetObserved(recorder);
    ASSERT_EQ(manager->InitializeServer(4, 0, false), 0);
    LoopbackClient a;
    ASSERT_TRUE(Join(a));
    LogCapture log;
    Cycle({&a});
    Cycle({&a});
    size_t reports = 0;
    for (const LogCapture::Entry& e : log.Entries())
        reports += e.text.find("is not supported") != std::string::npos;
    EXPECT_EQ(reports, 2u);
}
} // namespace
} // namespace Tarne::TestSupport
