/*
 * Checks how messages get their ids and which callback a message reaches.
 * InitializeMessageIdentifiers goes through the identifiers that exist at that moment and writes
 * an id into each. Callbacks are then registered for a class and a message, and Initialize must
 * run after that, before the tests query the handler or deliver anything. The ids live in the
 * shared identifier objects and not in the handler, so initializing another handler writes them
 * again.
 */
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::TestObject;

TEST(MessageIdentifiers, IDsComeOutInByteOrderOfTheNames)
{
    const struct
    {
        // Must be a reference: the table is built before the ids are assigned, and a copy would
        // not see the id that is written into the original later.
        const MessageIdentifier& message;
        int id;
    } expected[] = {
        {kForceRecreateCollider, 0},
        {kOnAnimatorIK, 1},
        {kOnAnimatorMove, 2},
        {kOnAnimatorMoveBuiltin, 3},
        {kOnApplicationFocus, 4},
        {kOnApplicationPause, 5},
        {kOnApplicationQuit, 6},
        {kOnBecameInvisible, 7},
        {kOnBecameVisible, 8},
        {kOnCollisionEnter, 9},
        {kOnCollisionExit, 10},
        {kOnCollisionStay, 11},
        {kOnConnectedToServer, 12},
        {kOnControllerColliderHit, 13},
        {kOnDidAddComponent, 14},
        {kOnDidModifyAnimatorController, 15},
        {kOnDidModifyAvatar, 16},
        {kOnDidModifyMesh, 17},
        {kOnDidModifyMeshBlendShapeCount, 18},
        {kOnDidModifyMeshBounds, 19},
        {kOnDidModifyMeshDelete, 20},
        {kOnDidModifyMeshValidity, 21},
        {kOnDidModifyMotion, 22},
        {kOnDidVelocityChange, 23},
        {kOnDisconnectedFromMasterServer, 24},
        {kOnDisconnectedFromServer, 25},
        {kOnFailedToConnect, 26},
        {kOnFailedToConnectToMasterServer, 27},
        {kOnJointBreak, 28},
        {kOnLayersChanged, 29},
        {kOnLevelWasLoaded, 30},
        {kOnMasterServerEvent, 31},
        {kOnParticleCollision, 32},
        {kOnPlayerConnected, 33},
        {kOnPlayerDisconnected, 34},
        {kOnPostRender, 35},
        {kOnPreCull, 36},
        {kOnPreRender, 37},
        {kOnServerInitialized, 38},
        {kOnTerrainChanged, 39},
        {kOnTransformChanged, 40},
        {kOnTriggerEnter, 41},
        {kOnTriggerExit, 42},
        {kOnTriggerStay, 43},
        {kOnWillRenderObject, 44},
        {kSetLightmapIndex, 45},
        {kShiftLightmapIndex, 46},
        {kOnDestroyedComponent, -1},
    };
    MessageHandler handler;
    // Has to come before the checks, because this call assigns the ids they compare. An id is the
    // position of the name in sorted order, so a new message shifts the ids of all names that sort
    // after it, and this table has to follow.
    handler.InitializeMessageIdentifiers();
    EXPECT_EQ(handler.MessageNameToID("OnDestroyedComponent"), -1);
    for (const auto& e : expected)
    {
        EXPECT_EQ(e.message.messageID, e.id) << e.message.messageName;
        // An identifier with id -1 has no record in the handler, so there is nothing to look up.
        if (e.id < 0)
            continue;
        const MessageRecord record = handler.GetMessage(e.id);
        EXPECT_STREQ(record.messageName, e.message.messageName);
        EXPECT_EQ(record.parameterClassID, e.message.parameterClassID);
        EXPECT_EQ(record.options, e.message.options);
    }
    EXPECT_STREQ(handler.GetMessage(26).scriptParameterName, "NetworkConnectionError");
    EXPECT_EQ(handler.GetMessageParameterClassID(41), 56);
    EXPECT_STREQ(handler.GetMessageName(9), "OnCollisionEnter");
    // The ids run from 0 to 46. 47 is one past the end and gives empty text, not null.
    EXPECT_STREQ(handler.GetMessageName(47), "");
}

TEST(MessageIdentifiers, ConflictingDefinitionsAreReportedAndTheFirstStays)
{
    TestSupport::LogCapture capture;
    {
        // Both names already exist, the first with parameter class 56 and the second with other
        // options. They must be created before the handler is initialized, or it would not see the
        // conflict.
        MessageIdentifier otherParameter("OnTriggerEnter", MessageIdentifier::kSendToScripts, 2);
        MessageIdentifier otherOptions("OnBecameVisible", 0);
        MessageHandler handler;
        handler.InitializeMessageIdentifiers();
        EXPECT_TRUE(capture.Contains("There are conflicting definitions of the message: OnTriggerEnter. The parameter "
                                     "of one message has to be the same across all definitions of that message."));
        EXPECT_TRUE(capture.Contains("There are conflicting options of the message: OnBecameVisible"));
        // A repeated name does not count as a new message, so the total stays at 47. The repeated
        // identifier still receives the shared id, as the check on otherParameter shows.
        EXPECT_EQ(handler.GetMessageCount(), 47);
        EXPECT_EQ(handler.GetMessageParameterClassID(kOnTriggerEnter.messageID), 56);
        EXPECT_EQ(otherParameter.messageID, kOnTriggerEnter.messageID);
    }
    // Assigns the ids again after the two extra identifiers were destroyed at the end of the
    // block, and OnTriggerEnter gets 41 as before.
    MessageHandler().InitializeMessageIdentifiers(); // the scoped ones left the list
    EXPECT_EQ(kOnTriggerEnter.messageID, 41);
}

struct Received
{
    // Static because the callbacks are plain functions with no access to the fixture. It keeps its
    // contents between tests, so SetUp clears it.
    static inline std::vector<std::pair<int, int>> calls; // (instance id, message id)
    static void Native(Object* receiver, int messageID, MessageData&) { calls.emplace_back(receiver->GetInstanceID(), messageID); }
    // Stores the instance id negated, so one list shows both the order of the calls and which of
    // the two callbacks ran.
    static void Generic(Object* receiver, int messageID, MessageData&) { calls.emplace_back(-receiver->GetInstanceID(), messageID); }
    // Refuses each message it is asked about, so a true answer from WillHandleMessage cannot have
    // come from here.
    static bool CanHandleNothing(Object*, int) { return false; }
};

class MessageTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Received::calls.clear();
        // Ids must be assigned before a test registers callbacks. Initialize is left to the test,
        // since it has to follow the registrations.
        handler.InitializeMessageIdentifiers();
    }
    MessageHandler handler;
};

TEST_F(MessageTable, DerivedClassesInheritCallbacksAndMismatchedParametersAreRefused)
{
    TestSupport::LogCapture capture;
    // Registered on a base class only. TestObject gets the callback through derivation, while
    // Object, which lies above EditorExtension, does not.
    handler.RegisterMessageCallback(EditorExtension::kClassID, kOnLayersChanged, &Received::Native, 0);
    // Claims parameter class 2 where the message has 56. The registration is reported and leaves
    // no callback behind.
    handler.RegisterMessageCallback(TestObject::kClassID, kOnTriggerEnter, &Received::Native, 2);
    handler.Initialize();

    EXPECT_TRUE(capture.Contains("The message: OnTriggerEnter in the class with classID: 200 uses a parameter type "
                                 "that is different from the message's parameter type: 2 != 56."));
    EXPECT_FALSE(handler.HasMessageCallbackBit(TestObject::kClassID, kOnTriggerEnter.messageID));
    EXPECT_TRUE(handler.HasMessageCallbackBit(EditorExtension::kClassID, kOnLayersChanged.messageID));
    EXPECT_TRUE(handler.HasMessageCallbackBit(TestObject::kClassID, kOnLayersChanged.messageID));
    EXPECT_FALSE(handler.HasMessageCallbackBit(Object::kClassID, kOnLayersChanged.messageID));
    // ids from outside the tables
    EXPECT_FALSE(handler.HasMessageCallbackBit(-1, 0));
    // 47 is one past the last message id and must read as no callback.
    EXPECT_FALSE(handler.HasMessageCallbackBit(TestObject::kClassID, 47));
    EXPECT_FALSE(handler.HasMessageCallbackBit(4000, kOnLayersChanged.messageID));

    TestObject* o = CreateObject<TestObject>();
    MessageData data;
    handler.DeliverToObject(o, kOnLayersChanged, data);
    // No callback is left for this message, so the delivery does nothing and the list holds one
    // call, not two.
    handler.DeliverToObject(o, kOnTriggerEnter, data);
    ASSERT_EQ(Received::calls.size(), 1u);
    EXPECT_EQ(Received::calls[0], std::make_pair(o->GetInstanceID(), kOnLayersChanged.messageID));
    Object::DestroyAndUnregister(o);
}

TEST_F(MessageTable, GenericHandlerTakesOnlyScriptMessages)
{
    // The generic handler covers the messages meant for scripts. OnBecameVisible also gets a
    // native callback below, and that one takes precedence.
    handler.RegisterAllMessagesHandler(TestObject::kClassID, &Received::Generic, &Received::CanHandleNothing);
    handler.RegisterMessageCallback(TestObject::kClassID, kOnBecameVisible, &Received::Native, 0);
    handler.Initialize();
    const int c = TestObject::kClassID;
    EXPECT_TRUE(handler.HasMessageCallback(c, kOnApplicationPause.messageID));
    EXPECT_TRUE(handler.HasMessageCallback(c, kOnWillRenderObject.messageID));
    EXPECT_FALSE(handler.HasMessageCallback(c, kOnLayersChanged.messageID)); // not for scripts
    // The generic handler was registered on TestObject and does not spread up to its base class.
    EXPECT_FALSE(handler.HasMessageCallback(EditorExtension::kClassID, kOnApplicationPause.messageID));

    TestObject* o = CreateObject<TestObject>();
    // A native callback answers for itself; the generic one asks its predicate.
    EXPECT_TRUE(handler.WillHandleMessage(o, c, kOnBecameVisible.messageID));
    EXPECT_FALSE(handler.WillHandleMessage(o, c, kOnApplicationPause.messageID));
    MessageData data;
    handler.DeliverToObject(o, kOnBecameVisible, data);
    // Delivery does not ask the predicate: WillHandleMessage answers false for script messages
    // without a native callback, yet the generic callback still runs. Its entry carries the
    // negated instance id, while the native call before it carries the plain one.
    handler.DeliverToObject(o, kOnApplicationQuit, data);
    ASSERT_EQ(Received::calls.size(), 2u);
    EXPECT_EQ(Received::calls[0].first, o->GetInstanceID());
    EXPECT_EQ(Received::calls[1], std::make_pair(-o->GetInstanceID(), kOnApplicationQuit.messageID));
    Object::DestroyAndUnregister(o);
}
} // namespace
} // namespace Tarne
