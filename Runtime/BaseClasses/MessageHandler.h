#pragma once
// Who handles which message. Classes register native callbacks per message (and script
// behaviours one generic handler) during their initialise callbacks; Initialize then lets classes
// inherit their ancestors' callbacks and fills the message x class bit table that every delivery
// tests first.

#include "Runtime/BaseClasses/MessageIdentifier.h"

#include <map>
#include <string>
#include <vector>

namespace Tarne
{
class Object;

using MessageCallback = void (*)(Object* receiver, int messageID, MessageData& data);
using CanHandleMessageCallback = bool (*)(Object* receiver, int messageID);

struct ClassMessageHandlers
{
    std::vector<MessageCallback> callbacks;  // by message id
    std::vector<int> parameterClassIDs;      // declared parameter class by message id; 0 = not declared
    MessageCallback generic = nullptr;       // every message with kSendToScripts
    CanHandleMessageCallback canHandle = nullptr;

    MessageCallback CallbackFor(int messageID) const
    {
        return static_cast<size_t>(messageID) < callbacks.size() ? callbacks[static_cast<size_t>(messageID)] : nullptr;
    }
};

class MessageHandler
{
public:
    // Start-up, after class registration: ids in byte order of the names.
    void InitializeMessageIdentifiers();
    void RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageCallback handler,
                                 int parameterClassID);
    void RegisterAllMessagesHandler(int classID, MessageCallback generic, CanHandleMessageCallback canHandle);
    // After the post-initialise callbacks: inheritance and the bit table.
    void Initialize();
    void CleanupMessageIdentifiers();

    // Bounds-checked: a class or message outside the tables handles nothing.
    bool HasMessageCallbackBit(int classID, int messageID) const
    {
        if (static_cast<unsigned>(classID) >= static_cast<unsigned>(m_ClassCount) ||
            static_cast<unsigned>(messageID) >= static_cast<unsigned>(m_MessageCount))
            return false;
        const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(m_ClassCount) * messageID;
        return (m_SupportedMessages[bit >> 5] >> (bit & 31)) & 1u;
    }
    // Switches one (message, class) bit of the table, so that a class ignores a message for a
    // while (the physics write-back silences colliders this way); outside the tables nothing.
    void SetMessageCallbackBit(int classID, int messageID, bool enabled)
    {
        if (static_cast<unsigned>(classID) >= static_cast<unsigned>(m_ClassCount) ||
            static_cast<unsigned>(messageID) >= static_cast<unsigned>(m_MessageCount))
            return;
        const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(m_ClassCount) * messageID;
        if (enabled)
            m_SupportedMessages[bit >> 5] |= 1u << (bit & 31);
        else
            m_SupportedMessages[bit >> 5] &= ~(1u << (bit & 31));
    }
    bool HasMessageCallback(int classID, int messageID) const;
    bool WillHandleMessage(Object* receiver, int classID, int messageID) const;
    void HandleMessage(Object* receiver, int classID, int messageID, MessageData& data) const;
    void DeliverToObject(Object* receiver, const MessageIdentifier& message, MessageData& data) const;

    const char* GetMessageName(int messageID) const;
    int GetMessageParameterClassID(int messageID) const;
    MessageRecord GetMessage(int messageID) const;
    int GetMessageCount() const { return static_cast<int>(m_Messages.size()); }
    int GetClassCount() const { return m_ClassCount; }
    // -1 for an unknown name.
    int MessageNameToID(const std::string& name) const;

private:
    bool HasCallbackIn(const std::vector<ClassMessageHandlers>& tables, int classID, int messageID) const;
    ClassMessageHandlers& RegistrationEntry(int classID);

    std::vector<ClassMessageHandlers> m_Registration; // start-up only; emptied by Initialize
    std::vector<ClassMessageHandlers> m_Handlers;     // by class id, complete after Initialize
    std::vector<MessageRecord> m_Messages;            // by message id
    std::map<std::string, int> m_NameToID;
    std::vector<uint32_t> m_SupportedMessages;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
};

// The engine's handler, made on first use; the GameObject class cleanup destroys it.
MessageHandler& GetMessageHandler();
void DestroyMessageHandler();
} // namespace Tarne
