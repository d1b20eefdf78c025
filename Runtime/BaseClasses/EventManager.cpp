#include "Runtime/BaseClasses/EventManager.h"

#include <new>

namespace Tarne
{
EventManager::EventManager()
    : m_Pool(false, "EventManager", static_cast<int>(sizeof(EventEntry)), kBlockBytes, kMemPoolAlloc)
{
}

EventManager::~EventManager() = default;

EventEntry* EventManager::AllocateEntry()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    void* memory = m_Pool.Allocate();
    if (memory == nullptr)
        throw std::bad_alloc(); // already reported; a listener cannot be dropped silently
    return new (memory) EventEntry{};
}

void EventManager::FreeEntry(EventEntry* entry)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Pool.Deallocate(entry);
}

void EventManager::RemoveAllEvents(EventEntry* head)
{
    while (head != nullptr)
    {
        EventEntry* next = head->next;
        FreeEntry(head);
        head = next;
    }
}

EventManager& GetEventManager()
{
    static EventManager manager;
    return manager;
}

namespace
{
// The invocations running on this thread, innermost first. A listener removed while its chain is
// being walked is only marked; the outermost walk of that chain frees it afterwards, so neither
// the walk nor the remover touches a freed node.
struct InvocationScope
{
    Object* object;
    InvocationScope* outer;
    bool needsSweep;
};
thread_local InvocationScope* t_Invocations = nullptr;

InvocationScope* FindInvocation(Object* object)
{
    for (InvocationScope* s = t_Invocations; s != nullptr; s = s->outer)
        if (s->object == object)
            return s;
    return nullptr;
}
} // namespace

void Object::AddEvent(EventCallback callback, void* userData)
{
    EventEntry* entry = GetEventManager().AllocateEntry();
    entry->userData = userData;
    entry->callback = callback;
    entry->next = m_EventList;
    m_EventList = entry;
}

void Object::RemoveEvent(EventCallback callback, void* userData)
{
    InvocationScope* running = FindInvocation(this);
    for (EventEntry** link = &m_EventList; *link != nullptr; link = &(*link)->next)
    {
        EventEntry* entry = *link;
        if (entry->callback != callback || entry->userData != userData)
            continue;
        if (running != nullptr)
        {
            entry->callback = nullptr;
            // Every walk of this chain on this thread must not free it yet; the outermost sweeps.
            for (InvocationScope* s = t_Invocations; s != nullptr; s = s->outer)
                if (s->object == this)
                    s->needsSweep = true;
        }
        else
        {
            *link = entry->next;
            GetEventManager().FreeEntry(entry);
        }
        return;
    }
}

void Object::InvokeEvent(int eventKind)
{
    if (m_EventList == nullptr)
        return;
    InvocationScope scope{this, t_Invocations, false};
    const bool outermost = FindInvocation(this) == nullptr;
    t_Invocations = &scope;
    for (EventEntry* entry = m_EventList; entry != nullptr; entry = entry->next)
        if (entry->callback != nullptr)
            entry->callback(entry->userData, this, eventKind);
    t_Invocations = scope.outer;
    if (!outermost || !scope.needsSweep)
        return;
    for (EventEntry** link = &m_EventList; *link != nullptr;)
    {
        EventEntry* entry = *link;
        if (entry->callback == nullptr)
        {
            *link = entry->next;
            GetEventManager().FreeEntry(entry);
        }
        else
        {
            link = &entry->next;
        }
    }
}
} // namespace Tarne
