/*
 * Hands queued native messages to the scripting runtime and maps its answer to the queue's own
 * result codes, through the callback that InstallScriptMessageDelivery registers.
 */
#include "Libraries/ScriptMessageDelivery.h"

#include "Classes/SendMessageQueue.h"
#include "Runtime/Mono/ScriptMessages.h"

namespace Tarne
{
namespace
{
ScriptMessageResult Deliver(const ScriptMessage& message)
{
    switch (Scripting::DeliverNativeScriptMessage(message.objectName, message.methodName, message.argument))
    {
    case Scripting::NativeMessageResult::kDelivered:
        return ScriptMessageResult::kDelivered;
    case Scripting::NativeMessageResult::kNoReceiver:
        return ScriptMessageResult::kNoReceiver;
    // Results other than the two above count as a missing object.
    default:
        return ScriptMessageResult::kObjectNotFound;
    }
}
} // namespace

void InstallScriptMessageDelivery() { SetScriptMessageDelivery(&Deliver); }
} // namespace Tarne
