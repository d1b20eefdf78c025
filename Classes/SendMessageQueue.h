#pragma once
// Script messages from native code: (object name, method name, argument) queued from any
// thread and delivered on the main thread once per frame, by name, to the game object with that
// name. Delivery itself belongs to the scripting layer and plugs in as a function.

#include "Runtime/Utilities/ScriptMessageArgument.h"

#include <mutex>
#include <string>
#include <vector>

namespace Tarne
{
struct ScriptMessage
{
    std::string objectName;
    std::string methodName;
    ScriptMessageArgument argument;
};

enum class ScriptMessageResult
{
    kDelivered,
    kObjectNotFound,
    kNoReceiver,
};

// Until the scripting layer installs one, no game object can be found.
using ScriptMessageDelivery = ScriptMessageResult (*)(const ScriptMessage& message);
void SetScriptMessageDelivery(ScriptMessageDelivery delivery);

class SendMessageQueue
{
public:
    // Any thread.
    void Push(ScriptMessage message);
    // Main thread: delivers every queued message, including those queued by a receiver while
    // the drain runs.
    void Drain();
    size_t Size() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<ScriptMessage> m_Messages;
};

// Created on first use.
SendMessageQueue& GetSendMessageQueue();
// Drains the queue; called once per frame by the engine's frame.
void SendMessage();
// Any thread; the argument is queued as text.
void SendScriptMessage(const char* objectName, const char* methodName, const char* argument);
} // namespace Tarne
