#pragma once
// Listener nodes of the per-object event chains. The nodes are small and churn with visibility
// changes, so they come from one free list rather than the general allocator each time.

#include "Runtime/BaseClasses/Object.h"

#include <mutex>
#include <vector>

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

    size_t FreeEntryCount() const;

private:
    static constexpr size_t kBlockBytes = 4096;
    mutable std::mutex m_Mutex; // chains of objects destroyed on other threads share the pool
    std::vector<EventEntry*> m_Blocks;
    EventEntry* m_Free = nullptr;
};

// Created on first use and freed at exit.
EventManager& GetEventManager();
} // namespace Tarne
