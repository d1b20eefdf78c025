/*
 * Assigns message ids, collects the handlers of every class and routes a message to the right one.
 * The steps depend on order: InitializeMessageIdentifiers gives out the ids, classes then register
 * against those ids, and Initialize merges inherited handlers and builds the bit table. Delivery
 * through DeliverToObject tests that table first and then calls HandleMessage, which prefers a
 * native callback to the generic handler. Registration works on m_Registration, while delivery
 * reads the finished copy in m_Handlers.
 */
#include "Runtime/BaseClasses/MessageHandler.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cstring>

namespace Tarne
{
namespace
{
MessageHandler* s_MessageHandler = nullptr;

bool SameText(const char* a, const char* b)
{
    // strcmp must not be given null. Two missing texts count as equal, a missing and a present one
    // as different.
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}
} // namespace

MessageHandler& GetMessageHandler()
{
    if (s_MessageHandler == nullptr)
        s_MessageHandler = new MessageHandler;
    return *s_MessageHandler;
}

void DestroyMessageHandler()
{
    delete s_MessageHandler;
    // Cleared so that a later GetMessageHandler makes a fresh handler instead of returning the
    // deleted one.
    s_MessageHandler = nullptr;
}

// Has to run before any callback is registered, because RegisterMessageCallback drops a message
// whose id is still -1.
void MessageHandler::InitializeMessageIdentifiers()
{
    std::map<std::string, const MessageIdentifier*> byName;
    for (const MessageIdentifier* m = MessageIdentifier::FirstIdentifier(); m != nullptr; m = m->nextIdentifier)
    {
        if (m->options & MessageIdentifier::kNotInMessageTable)
            continue;
        // Several identifiers may share a name. The first in construction order supplies the table
        // record, and later ones are only compared with it.
        auto [it, inserted] = byName.emplace(m->messageName, m);
        if (inserted)
            continue;
        const MessageIdentifier& first = *it->second;
        if (first.parameterClassID != m->parameterClassID || !SameText(first.scriptParameterName, m->scriptParameterName))
            ErrorAtLine(std::string("There are conflicting definitions of the message: ") + m->messageName +
                            ". The parameter of one message has to be the same across all definitions of that message.",
                        __LINE__);
        if (first.options != m->options)
            ErrorAtLine(std::string("There are conflicting options of the message: ") + m->messageName, __LINE__);
    }

    // The map is sorted by name, so counting through it gives dense ids from 0. With only
    // OnPreRender and OnPreCull present, OnPreCull gets 0 and OnPreRender gets 1, whichever was
    // constructed first.
    m_Messages.assign(byName.size(), MessageRecord{});
    m_NameToID.clear();
    int counter = 0;
    for (const auto& [name, m] : byName)
    {
        m_NameToID.emplace(name, counter);
        // The record keeps the identifier's text pointers, not copies, so those texts must outlive
        // the table.
        m_Messages[static_cast<size_t>(counter)] =
            MessageRecord{m->messageName, m->scriptParameterName, counter, m->parameterClassID, m->options};
        ++counter;
    }
    for (MessageIdentifier* m = MessageIdentifier::FirstIdentifier(); m != nullptr; m = m->nextIdentifier)
    {
        // Every identifier of a shared name receives the same id. One marked kNotInMessageTable
        // gets -1 even if its name is in the table.
        auto it = m->options & MessageIdentifier::kNotInMessageTable ? m_NameToID.end() : m_NameToID.find(m->messageName);
        m->messageID = it != m_NameToID.end() ? it->second : -1;
    }
}

void MessageHandler::CleanupMessageIdentifiers()
{
    for (MessageIdentifier* m = MessageIdentifier::FirstIdentifier(); m != nullptr; m = m->nextIdentifier)
        m->messageID = -1;
}

ClassMessageHandlers& MessageHandler::RegistrationEntry(int classID)
{
    // Growing the vector moves its entries, so the returned reference is good only until the next
    // call that may grow it.
    if (m_Registration.size() <= static_cast<size_t>(classID))
        m_Registration.resize(static_cast<size_t>(classID) + 1);
    return m_Registration[static_cast<size_t>(classID)];
}

void MessageHandler::RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageCallback handler,
                                             int parameterClassID)
{
    if (classID < 0 || message.messageID < 0)
        return; // an identifier outside the table cannot be dispatched by id
    ClassMessageHandlers& entry = RegistrationEntry(classID);
    const size_t id = static_cast<size_t>(message.messageID);
    // The two vectors grow together, so a callback and its declared parameter class sit at the
    // same index. Gaps hold null and 0, which mean no callback and nothing declared.
    if (entry.callbacks.size() <= id)
    {
        entry.callbacks.resize(id + 1, nullptr);
        entry.parameterClassIDs.resize(id + 1, 0);
    }
    entry.callbacks[id] = handler;
    entry.parameterClassIDs[id] = parameterClassID;
}

void MessageHandler::RegisterAllMessagesHandler(int classID, MessageCallback generic, CanHandleMessageCallback canHandle)
{
    if (classID < 0)
        return;
    ClassMessageHandlers& entry = RegistrationEntry(classID);
    entry.generic = generic;
    entry.canHandle = canHandle;
}

bool MessageHandler::HasCallbackIn(const std::vector<ClassMessageHandlers>& tables, int classID, int messageID) const
{
    // The casts make negative ids huge, so they fail the range test like ids that are too large.
    if (static_cast<size_t>(classID) >= tables.size() || static_cast<unsigned>(messageID) >= m_Messages.size())
        return false;
    const ClassMessageHandlers& entry = tables[static_cast<size_t>(classID)];
    if (entry.CallbackFor(messageID) != nullptr)
        return true;
    // A generic handler counts only for messages that go to scripts. Whether a particular receiver
    // wants the message is left to WillHandleMessage.
    return entry.generic != nullptr && (m_Messages[static_cast<size_t>(messageID)].options & MessageIdentifier::kSendToScripts);
}

bool MessageHandler::HasMessageCallback(int classID, int messageID) const
{
    return HasCallbackIn(m_Handlers, classID, messageID);
}

void MessageHandler::Initialize()
{
    const int highest = ClassRegistry::GetHighestClassIDPlusOne();
    // At least one class is kept, so the tables are never sized from a zero or negative count.
    m_ClassCount = highest > 0 ? highest : 1;
    if (m_Registration.size() < static_cast<size_t>(m_ClassCount))
        m_Registration.resize(static_cast<size_t>(m_ClassCount));

    for (const auto& [classID, info] : ClassRegistry::Tables().Classes())
    {
        if (classID < 0 || classID >= m_ClassCount)
            continue;
        ClassMessageHandlers& own = m_Registration[static_cast<size_t>(classID)];
        // Ancestors are visited from the nearest upwards and fill only the gaps, so the closest
        // override wins. If class C derives from B and B from A, and both A and B handle a
        // message, C takes the callback of B. The result is the same whether or not B was merged
        // before C.
        for (int ancestor = ClassRegistry::GetSuperClassID(classID); ancestor != 0;
             ancestor = ClassRegistry::GetSuperClassID(ancestor))
        {
            if (ancestor >= m_ClassCount)
                continue;
            const ClassMessageHandlers& inherited = m_Registration[static_cast<size_t>(ancestor)];
            if (own.callbacks.size() < inherited.callbacks.size())
            {
                own.callbacks.resize(inherited.callbacks.size(), nullptr);
                own.parameterClassIDs.resize(inherited.callbacks.size(), 0);
            }
            for (size_t m = 0; m < inherited.callbacks.size(); ++m)
            {
                if (own.callbacks[m] != nullptr || inherited.callbacks[m] == nullptr)
                    continue;
                own.callbacks[m] = inherited.callbacks[m];
                own.parameterClassIDs[m] = inherited.parameterClassIDs[m];
            }
            if (own.generic == nullptr)
                own.generic = inherited.generic;
        }
    }

    // Copied before the bits are computed, because HasMessageCallback reads m_Handlers.
    m_Handlers = m_Registration;
    m_MessageCount = static_cast<int>(m_NameToID.size());
    const size_t bits = static_cast<size_t>(m_MessageCount) * static_cast<size_t>(m_ClassCount);
    // Rounds up to whole 32-bit words: 70 bits need (70 + 31) / 32 = 3 words.
    m_SupportedMessages.assign((bits + 31) / 32, 0u);
    for (int c = 0; c < m_ClassCount; ++c)
    {
        const ClassMessageHandlers& entry = m_Handlers[static_cast<size_t>(c)];
        for (int m = 0; m < m_MessageCount; ++m)
        {
            bool handled = HasMessageCallback(c, m);
            const int declared = static_cast<size_t>(m) < entry.parameterClassIDs.size()
                                     ? entry.parameterClassIDs[static_cast<size_t>(m)]
                                     : 0;
            const MessageRecord& message = m_Messages[static_cast<size_t>(m)];
            // A declared 0 skips the comparison. On a mismatch the bit stays clear, so
            // DeliverToObject never passes the callback data of the wrong type.
            if (handled && declared != 0 && declared != message.parameterClassID)
            {
                ErrorAtLine(Format("The message: %s in the class with classID: %d uses a parameter type that is "
                                   "different from the message's parameter type: %d != %d.",
                                   message.messageName, c, declared, message.parameterClassID),
                            __LINE__);
                handled = false;
            }
            if (handled)
            {
                // Each message owns a run of m_ClassCount bits. With 200 classes, class 4 and
                // message 3 give bit 4 + 200 * 3 = 604, which is bit 28 of word 18.
                // HasMessageCallbackBit and SetMessageCallbackBit must use the same formula.
                const size_t bit = static_cast<size_t>(c) + static_cast<size_t>(m_ClassCount) * m;
                m_SupportedMessages[bit >> 5] |= 1u << (bit & 31);
            }
        }
    }
    // Swapping with a temporary releases the storage, which clear() need not do. A callback
    // registered after this point does not reach m_Handlers.
    std::vector<ClassMessageHandlers>().swap(m_Registration);
}

// Asks about one receiver, not just its class: for script messages canHandle decides. The bit
// table is not read, so a bit switched off by SetMessageCallbackBit does not change this answer.
bool MessageHandler::WillHandleMessage(Object* receiver, int classID, int messageID) const
{
    if (static_cast<size_t>(classID) >= m_Handlers.size() || static_cast<unsigned>(messageID) >= m_Messages.size())
        return false;
    const ClassMessageHandlers& entry = m_Handlers[static_cast<size_t>(classID)];
    if (entry.CallbackFor(messageID) != nullptr)
        return true;
    if (entry.generic != nullptr && (m_Messages[static_cast<size_t>(messageID)].options & MessageIdentifier::kSendToScripts))
        return entry.canHandle != nullptr && entry.canHandle(receiver, messageID);
    return false;
}

void MessageHandler::HandleMessage(Object* receiver, int classID, int messageID, MessageData& data) const
{
    if (static_cast<size_t>(classID) >= m_Handlers.size())
        return;
    const ClassMessageHandlers& entry = m_Handlers[static_cast<size_t>(classID)];
    // The generic handler is the fallback and is called without testing kSendToScripts or the bit
    // table. DeliverToObject makes that test beforehand, and a direct caller has to make its own.
    if (MessageCallback callback = entry.CallbackFor(messageID))
        callback(receiver, messageID, data);
    else if (entry.generic != nullptr)
        entry.generic(receiver, messageID, data);
}

void MessageHandler::DeliverToObject(Object* receiver, const MessageIdentifier& message, MessageData& data) const
{
    const int classID = receiver->GetClassID();
    // An identifier without an id carries -1, which fails the bounds check, so it reaches nobody.
    // The receiver itself must not be null.
    if (HasMessageCallbackBit(classID, message.messageID))
        HandleMessage(receiver, classID, message.messageID, data);
}

const char* MessageHandler::GetMessageName(int messageID) const
{
    return static_cast<unsigned>(messageID) < m_Messages.size() ? m_Messages[static_cast<size_t>(messageID)].messageName : "";
}

int MessageHandler::GetMessageParameterClassID(int messageID) const
{
    return static_cast<unsigned>(messageID) < m_Messages.size() ? m_Messages[static_cast<size_t>(messageID)].parameterClassID
                                                               : 0;
}

MessageRecord MessageHandler::GetMessage(int messageID) const
{
    // An id outside the table gives a default record, recognisable by its messageID of -1.
    return static_cast<unsigned>(messageID) < m_Messages.size() ? m_Messages[static_cast<size_t>(messageID)] : MessageRecord{};
}

int MessageHandler::MessageNameToID(const std::string& name) const
{
    auto it = m_NameToID.find(name);
    return it != m_NameToID.end() ? it->second : -1;
}
} // namespace Tarne
