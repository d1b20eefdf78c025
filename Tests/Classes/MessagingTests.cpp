/*
 * Checks the script message queue and the Game Center callbacks by installing functions that
 * record each call instead of running scripts. The recorders append to file-level vectors, which a
 * test clears before use, while a LogCapture collects the warnings. An installed hook outlasts the
 * test that set it, so those tests finish by setting it back to nullptr.
 */
#include "Classes/GameCenter.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/SendMessageQueue.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Tarne;

namespace
{
std::vector<std::string> s_Delivered;

// Chooses the result by name, so one function covers each outcome: another object is not found,
// "Unknown" has no receiver, and anything else is recorded as delivered.
ScriptMessageResult RecordingDelivery(const ScriptMessage& message)
{
    if (message.objectName != "DivevuvIrudoda")
        return ScriptMessageResult::kObjectNotFound;
    if (message.methodName == "Unknown")
        return ScriptMessageResult::kNoReceiver;
    s_Delivered.push_back(message.methodName + "(" + message.argument.stringValue + ")");
    // VideoOver queues nothing itself, so the drain comes to an end.
    if (message.methodName == "RewardMithril")
        SendScriptMessage("DivevuvIrudoda", "VideoOver", "2"); // queued during delivery
    return ScriptMessageResult::kDelivered;
}
} // namespace

TEST(SendMessageQueue, DrainDeliversInOrderIncludingMessagesQueuedDuringDelivery)
{
    s_Delivered.clear();
    SetScriptMessageDelivery(&RecordingDelivery);
    std::thread other([]() { SendScriptMessage("DivevuvIrudoda", "RewardMithril", "25"); });
    // Joining before the next send fixes the order: the other thread's message is first in the
    // queue.
    other.join();
    SendScriptMessage("Nobody", "Run", "");
    SendScriptMessage("DivevuvIrudoda", "Unknown", "");
    TestSupport::LogCapture log;
    SendMessage();
    // VideoOver was queued behind the two messages that fail, yet the same SendMessage call
    // delivers it. The failures appear in the log and not in this list.
    EXPECT_EQ((std::vector<std::string>{"RewardMithril(25)", "VideoOver(2)"}), s_Delivered);
    EXPECT_EQ("SendMessage: object Nobody not found!\n"
              "SendMessage: object DivevuvIrudoda does not have receiver for function Unknown!\n",
              log.Text());
    EXPECT_EQ(0u, GetSendMessageQueue().Size());
    SetScriptMessageDelivery(nullptr);
}

namespace
{
std::vector<std::string> s_GameCenterCalls;
bool RecordingInvoker(const char* method, int32_t argument)
{
    // With method "A", argument 0 gives "A(0)" and the no-argument marker gives "A()".
    s_GameCenterCalls.push_back(std::string(method) +
                                (argument == kGameCenterNoArgument ? "()" : "(" + std::to_string(argument) + ")"));
    return true;
}
} // namespace

TEST(GameCenter, UnsupportedHostWarnsOnceAndRefusesSignIn)
{
    HeadlessHost host;
    ResetGameCenterForTests();
    s_GameCenterCalls.clear();
    SetGameCenterInvoker(&RecordingInvoker);
    TestSupport::LogCapture log;
    GameCenterAuthenticate();
    GameCenterAuthenticate();
    // Two attempts give one warning, but each still calls back with 0.
    EXPECT_EQ("Warning, GameCenter is not supported on this device\n", log.Text());
    EXPECT_EQ((std::vector<std::string>{"AuthenticateCallbackWrapper(0)", "AuthenticateCallbackWrapper(0)"}),
              s_GameCenterCalls);
    SetGameCenterInvoker(nullptr);
}

TEST(GameCenter, QueuedCallbacksArriveOnePerFrameInOrder)
{
    ResetGameCenterForTests();
    s_GameCenterCalls.clear();
    SetGameCenterInvoker(&RecordingInvoker);
    const char* kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // Gives A(0) to I(8), then J without an argument, so both forms pass through the queue.
    for (int i = 0; i < 10; ++i)
        QueueGameCenterCallback(kNames[i], i == 9 ? kGameCenterNoArgument : i);
    for (int frame = 0; frame < 10; ++frame)
    {
        RunGameCenterCallbacks();
        EXPECT_EQ(static_cast<size_t>(frame + 1), s_GameCenterCalls.size());
    }
    // An eleventh run finds the queue empty and must leave the count at 10.
    RunGameCenterCallbacks();
    ASSERT_EQ(10u, s_GameCenterCalls.size());
    EXPECT_EQ("A(0)", s_GameCenterCalls.front());
    EXPECT_EQ("J()", s_GameCenterCalls.back());
    SetGameCenterInvoker(nullptr);
}

TEST(GameCenter, WithoutAScriptRuntimeTheMethodIsNotFound)
{
    TestSupport::LogCapture log;
    // No invoker is set here, so the result relies on earlier tests having put nullptr back.
    InvokeGameCenterCallback("ScoreCallbackWrapper", 1);
    EXPECT_EQ("Couldn't call method ScoreCallbackWrapper in class GameCenterPlatform because it wasn't found.\n",
              log.Text());
}
