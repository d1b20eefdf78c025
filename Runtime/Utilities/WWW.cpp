#include "Runtime/Utilities/WWW.h"

#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/PlatformServices.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

namespace Tarne
{
namespace
{
// Delayed-call mode of the poll: after the behaviours' updates, never before the next frame.
constexpr int kPollMode = 2 | 8;

// One coroutine waiting for one download; owned by its delayed call.
struct DownloadWait
{
    WWW* download; // one reference held
    WWW::Continuation continuation;
    void* userData;
    WWW::Cleanup cleanup;
    int ownerInstanceID;
    // The continuation is running: a clean-up met meanwhile (the owner cancelling its waits)
    // leaves the freeing to the poll, which must not match a new wait at this address.
    bool continuing = false;
    bool cleanedUp = false;
};

bool SameWait(void* callUserData, void* cancelUserData) { return callUserData == cancelUserData; }

std::atomic<bool> s_WaitForStreamWorkers{false};

// Whether the wait may end: with the workers awaited, a download whose bytes have all come is
// done once its stream's worker is, so the frame it ends at does not follow the machine's load.
bool WaitEnds(WWW& download)
{
    if (download.IsDoneForScripts())
        return true;
    if (!s_WaitForStreamWorkers.load(std::memory_order_relaxed) || !download.IsFinished())
        return false;
    download.WaitForStream();
    return download.IsDoneForScripts();
}

void CleanupWait(void* userData)
{
    auto* wait = static_cast<DownloadWait*>(userData);
    ReferenceCountedRelease(wait->download);
    if (wait->cleanup != nullptr)
        wait->cleanup(wait->userData);
    if (wait->continuing)
        wait->cleanedUp = true;
    else
        delete wait;
}

void PollWait(Object* owner, void* userData)
{
    auto* wait = static_cast<DownloadWait*>(userData);
    if (!WaitEnds(*wait->download))
        return;
    const WWWHooks& hooks = wait->download->GetHooks();
    wait->continuing = true;
    wait->continuation(owner, wait->userData);
    wait->continuing = false;
    if (wait->cleanedUp)
    {
        delete wait;
        return;
    }
    // Its clean-up frees the wait. The continuation may have destroyed the owner: the call is
    // then left to drop at the next update, by instance id.
    hooks.cancelCallDelayed(wait->ownerInstanceID, &PollWait, &SameWait, wait);
}
} // namespace

WWW::WWW(const WWWHooks& hooks, bool cached, int cacheVersion, uint32_t crc)
    : m_Hooks(&hooks), m_Cached(cached), m_CacheVersion(cacheVersion), m_CRC(crc)
{
}

WWW::~WWW()
{
    if (m_WebStream != nullptr)
        m_Hooks->releaseStream(m_WebStream);
}

void ReferenceCountedRelease(WWW* download)
{
    if (download != nullptr && download->m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete download;
}

namespace
{
// Downloads whose last release came from another thread: the download and its connection
// belong to the main thread.
struct WaitingReleases
{
    std::mutex mutex;
    std::vector<WWW*> downloads;
    std::atomic<bool> any{false};
};

WaitingReleases& Waiting()
{
    static WaitingReleases waiting;
    return waiting;
}
} // namespace

void ReleaseOnMainThread(WWW* download)
{
    if (download == nullptr)
        return;
    if (CurrentThreadIsMainThread())
    {
        ReleaseDownloadsFromOtherThreads();
        ReferenceCountedRelease(download);
        return;
    }
    WaitingReleases& waiting = Waiting();
    std::lock_guard<std::mutex> lock(waiting.mutex);
    waiting.downloads.push_back(download);
    waiting.any.store(true, std::memory_order_release);
}

void ReleaseDownloadsFromOtherThreads()
{
    WaitingReleases& waiting = Waiting();
    if (!waiting.any.load(std::memory_order_acquire) || !CurrentThreadIsMainThread())
        return;
    std::vector<WWW*> downloads;
    {
        std::lock_guard<std::mutex> lock(waiting.mutex);
        downloads.swap(waiting.downloads);
        waiting.any.store(false, std::memory_order_release);
    }
    for (WWW* download : downloads)
        ReferenceCountedRelease(download);
}

bool WWW::IsCached() const
{
    return m_WebStream != nullptr ? m_Hooks->isStreamCached(m_WebStream) : m_Cached;
}

void WWW::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (m_WebStream != nullptr)
        m_Hooks->setStreamThreadPriority(m_WebStream, priority);
}

void WWW::FeedStream(bool isLast)
{
    if (!m_StreamChecked)
    {
        LockPartialData();
        const WWWHooks::StreamHeaderTest test = m_Hooks->testStreamHeader(GetBuffer(), GetPartialSize());
        UnlockPartialData();
        if (test == WWWHooks::kNotAStream)
        {
            m_StreamChecked = true;
        }
        else if (test == WWWHooks::kStreamHeaderComplete)
        {
            // A stream that cannot be made leaves a plain download: its bytes are still all here.
            m_WebStream = m_Hooks->createStream(m_Cached ? GetUrl() : nullptr, m_Cached ? m_CacheVersion : 0, m_CRC);
            if (m_WebStream != nullptr)
            {
                m_Hooks->setStreamThreadPriority(m_WebStream, m_ThreadPriority);
                m_Hooks->retainStream(m_WebStream);
            }
            m_StreamChecked = true;
        }
    }
    if (m_WebStream == nullptr)
        return;
    LockPartialData();
    const size_t size = GetPartialSize();
    const size_t from = std::min(m_BytesFed, size);
    m_Hooks->feedStream(m_WebStream, GetBuffer() + from, size - from, isLast);
    m_BytesFed = size;
    UnlockPartialData();
}

bool WWW::IsDownloadDone() const
{
    if (m_WebStream == nullptr)
        return IsFinished();
    return m_Hooks->isStreamFailed(m_WebStream) || (IsFinished() && m_Hooks->isStreamReady(m_WebStream));
}

bool WWW::IsDoneForScripts() const
{
    if (m_WebStream == nullptr)
        return IsFinished();
    return m_Hooks->isStreamFailed(m_WebStream) || m_Hooks->isStreamReady(m_WebStream);
}

size_t WWW::GetStreamSize() const
{
    return m_WebStream != nullptr ? m_Hooks->getStreamSize(m_WebStream) : 0;
}

double WWW::EstimateRemainingTimeAt(size_t done, size_t expected, double start, double now)
{
    const double elapsed = std::max(now - start, 0.1);
    const double speed = static_cast<double>(done) / elapsed;
    const double remaining = expected > done ? static_cast<double>(expected - done) : 0.0;
    if (speed == 0.0)
        return std::numeric_limits<double>::infinity();
    return remaining / speed;
}

double WWW::EstimateRemainingTime(size_t done, size_t expected, double start)
{
    return EstimateRemainingTimeAt(done, expected, start, GetTimeSinceStartup());
}

void WWW::WaitForDownload(WWW* download, Continuation continuation, Object* owner, void* userData, Cleanup cleanup)
{
    const WWWHooks& hooks = download->GetHooks();
    download->Retain();
    auto* wait = new DownloadWait{download, continuation, userData, cleanup, hooks.getInstanceID(owner)};
    if (!hooks.callDelayed(&PollWait, owner, 0.0f, wait, -1.0f, &CleanupWait, kPollMode))
        CleanupWait(wait);
}

void WWW::SetWaitsForStreamWorkers(bool wait)
{
    s_WaitForStreamWorkers.store(wait, std::memory_order_relaxed);
}

WWW::Continuation WWW::DownloadPoll()
{
    return &PollWait;
}
} // namespace Tarne
