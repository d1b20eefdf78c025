#pragma once
// Listener nodes of the per-object event chains. The nodes are small and churn with visibility
// changes, so they come from a fixed-size pool rather than the general allocator.

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Utilities/MemoryPool.h"

#include <mutex>

namespace Tarne
{
struct EventEntry
{
    void* userData;
    EventEntry* next;
    EventCallback callback; // null while a removed node waits for the running invocation to end
};

class EventManager
{
public:
    EventManager();
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    EventEntry* AllocateEntry();
    void FreeEntry(EventEntry* entry);
    // Frees every node of a chain.
    void RemoveAllEvents(EventEntry* head);

private:
    static constexpr int kBlockBytes = 4096;
    std::mutex m_Mutex; // the pool takes no lock; objects are destroyed on any thread
    MemoryPool m_Pool;
};

// Created on first use and freed at exit.
EventManager& GetEventManager();
} // namespace Tarne
