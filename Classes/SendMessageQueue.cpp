/*
 * Collects script messages from any thread in a mutex-guarded vector and hands them, in push
 * order, to the one installed delivery function when the main thread drains. SendScriptMessage is
 * the text-only way in and SendMessage the per-frame way out, both through the same process-wide
 * queue. A message is taken out before its delivery is tried, so one that finds no object or
 * receiver is logged and not retried.
 */
#include "Classes/SendMessageQueue.h"

#include "Runtime/Utilities/Logging.h"

#include <atomic>

namespace Tarne
{
namespace
{
std::atomic<ScriptMessageDelivery> s_Delivery{nullptr};
}

void SetScriptMessageDelivery(ScriptMessageDelivery delivery)
{
    s_Delivery.store(delivery);
}

void SendMessageQueue::Push(ScriptMessage message)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Messages.push_back(std::move(message));
}

size_t SendMessageQueue::Size() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Messages.size();
}

void SendMessageQueue::Drain()
{
    // Taken in batches so that a receiver may queue (and see delivered) further messages
    // without the lock being held while scripts run.
    for (;;)
    {
        std::vector<ScriptMessage> batch;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Messages.empty())
                return;
            // The swap leaves the shared vector empty, so whatever a receiver pushes lands in the
            // next pass; the loop ends only at a pass that finds nothing.
            batch.swap(m_Messages);
        }
        // Read once per batch: a function installed by a receiver takes over from the next batch.
        const ScriptMessageDelivery delivery = s_Delivery.load();
        for (const ScriptMessage& message : batch)
        {
            const ScriptMessageResult result =
                delivery != nullptr ? delivery(message) : ScriptMessageResult::kObjectNotFound;
            if (result == ScriptMessageResult::kObjectNotFound)
                ConsolePrintf("SendMessage: object %s not found!\n", message.objectName.c_str());
            else if (result == ScriptMessageResult::kNoReceiver)
                ConsolePrintf("SendMessage: object %s does not have receiver for function %s!\n",
                              message.objectName.c_str(), message.methodName.c_str());
        }
    }
}

SendMessageQueue& GetSendMessageQueue()
{
    static SendMessageQueue queue;
    return queue;
}

void SendMessage()
{
    GetSendMessageQueue().Drain();
}

void SendScriptMessage(const char* objectName, const char* methodName, const char* argument)
{
    // A std::string must not be built from a null pointer, so null becomes empty text.
    GetSendMessageQueue().Push({objectName != nullptr ? objectName : "", methodName != nullptr ? methodName : "",
                                ScriptMessageArgument::Text(argument != nullptr ? argument : "")});
}
} // namespace Tarne
