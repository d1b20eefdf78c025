/*
 * Tops up the registered streams from one background thread. m_Mutex guards the list and m_Busy,
 * but it is released while FillStream runs, so adding and waking do not wait for a decode.
 */
#include "External/AudioKit/SystemDetail.h"

#include <algorithm>
#include <chrono>

namespace AudioKit
{
StreamThread::StreamThread() : m_Thread([this] { Run(); }) {}

StreamThread::~StreamThread()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void StreamThread::Add(Sound* sound)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Streams.push_back(sound);
    }
    m_Wake.notify_all();
}

// Waits out a refill of this sound that is already running, so the caller may delete it on return.
void StreamThread::Remove(Sound* sound)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Streams.erase(std::remove(m_Streams.begin(), m_Streams.end(), sound), m_Streams.end());
    m_Idle.wait(lock, [&] { return m_Busy != sound; });
}

void StreamThread::Wake() { m_Wake.notify_all(); }

void StreamThread::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Quit)
    {
        // Top up each stream by one chunk per round, so one long stream does not starve the rest.
        for (size_t i = 0; i < m_Streams.size() && !m_Quit; ++i)
        {
            m_Busy = m_Streams[i];
            // m_Streams can change while unlocked, so the loop compares i with its size again.
            lock.unlock();
            m_Busy->FillStream(false);
            lock.lock();
            m_Busy = nullptr;
            m_Idle.notify_all();
        }
        m_Wake.wait_for(lock, std::chrono::milliseconds(5));
    }
}
} // namespace AudioKit
