/*
 * Passes a message to the users of a motion through the shared message handler, with fresh data
 * for each.
 */
#include "Runtime/Animation/Motion.h"

#include "Runtime/BaseClasses/MessageHandler.h"

namespace Tarne
{
void Motion::NotifyObjectUsers(const MessageIdentifier& message)
{
    const MessageHandler& handler = GetMessageHandler();
    m_ObjectUsers.SendMessage([&](Object* user) {
        MessageData data;
        handler.DeliverToObject(user, message, data);
    });
}
} // namespace Tarne
