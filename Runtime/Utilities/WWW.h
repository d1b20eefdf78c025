#pragma once
// The engine's download object: one URL, filled by the platform's connection (the platform
// subclass provides the abstract operations), and turned into a web stream as soon as its first
// bytes show that it is one, so that an asset bundle decompresses while it downloads.
//
// Reference counted, atomically: the connection's callbacks, the stream's worker and the main
// thread may all hold it. Created with one reference; the last ReferenceCountedRelease deletes it.

#include "Runtime/Utilities/WWWHooks.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Tarne
{
// Extra request headers, name to value; applied in key order.
using WWWHeaders = std::map<std::string, std::string>;

class WWW
{
public:
    // The platform's download, already started, holding one reference for the caller. Defined
    // by the platform layer.
    static WWW* Create(const char* url, const uint8_t* postData, int postLength, const WWWHeaders& headers,
                       bool cached, int cacheVersion, uint32_t crc);

    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    // ---- what the platform provides
    virtual const uint8_t* GetData() const = 0;
    // The same buffer, read between LockPartialData and UnlockPartialData to feed the stream.
    virtual const uint8_t* GetBuffer() const = 0;
    virtual size_t GetSize() const = 0;
    virtual size_t GetPartialSize() const = 0;
    // Seconds; 0 once finished.
    virtual double GetETA() const = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    // Aborts the download unless it has finished.
    virtual void Cancel() = 0;
    // Received over expected bytes; 0 while the expected size is unknown.
    virtual float GetProgress() const = 0;
    // 1 once the response has begun, else the part of the request body sent.
    virtual float GetUploadProgress() const = 0;
    // Null while there is no error.
    virtual const char* GetError() const = 0;
    virtual const char* GetUrl() const = 0;
    // "Name: value\n" per header.
    virtual std::string GetResponseHeaders() const { return m_ResponseHeaders; }
    // Finished, successfully or not.
    virtual bool IsDone() const = 0;
    // The blocking wait: with a web stream, waits for its worker and updates it.
    virtual void WaitForStream() = 0;
    // Whether scripts may read the downloaded bytes.
    virtual bool IsAccessAllowed() const { return true; }
    // 1 a plain download, 2 one served from the download cache.
    virtual int GetDownloadKind() const = 0;
    // Null until the download is known to be a web stream.
    virtual WebStreamData* GetWebStream() const { return m_WebStream; }
    virtual bool IsCached() const;
    // 0 to 4; applied to the stream's worker when there is one.
    virtual void SetThreadPriority(int priority);
    // The platform's own finished flag.
    virtual bool IsFinished() const = 0;
    // The size the server announced, or GetStreamSize when it announced none.
    virtual size_t GetExpectedSize() const = 0;

    // ---- shared behaviour
    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    int GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_relaxed); }

    // Called by the platform after every delivery of bytes (false) and once when the download
    // ends, successfully or not (true).
    void FeedStream(bool isLast);
    // With a web stream: whether it failed, or it is ready and the platform has finished (a
    // stream that is ready after its first levels still lacks the files of the later ones, and
    // its bundle is made only from the whole download). Without one: the finished flag.
    bool IsDownloadDone() const;
    // What scripts see (isDone, a yield on the download): with a web stream, whether it failed or
    // is ready, the download possibly still running (its first levels can load meanwhile).
    // Without one: the finished flag.
    bool IsDoneForScripts() const;
    // The stream's declared total size once its header is complete, else 0.
    size_t GetStreamSize() const;

    bool GetCached() const { return m_Cached; }
    int GetCacheVersion() const { return m_CacheVersion; }
    uint32_t GetCRC() const { return m_CRC; }
    int GetThreadPriority() const { return m_ThreadPriority; }
    const WWWHooks& GetHooks() const { return *m_Hooks; }

    // Seconds left at the rate seen since start (seconds on the GetTimeSinceStartup clock); the
    // rate is taken over at least 0.1 s. Infinite while nothing has arrived.
    static double EstimateRemainingTime(size_t done, size_t expected, double start);
    static double EstimateRemainingTimeAt(size_t done, size_t expected, double start, double now);

    // Makes a coroutine wait for the download: once per frame in the update phase, from the next
    // frame on, the download is polled for the owner; when it is done, continuation(owner,
    // userData) runs and the poll ends. The wait holds a reference on the download; when it ends
    // (done, cancelled, or its owner gone) the reference goes and cleanup(userData) runs.
    using Continuation = WWWHooks::DelayedCall;
    using Cleanup = WWWHooks::DelayedCleanup;
    static void WaitForDownload(WWW* download, Continuation continuation, Object* owner, void* userData,
                                Cleanup cleanup);
    // The delayed call that polls for such a wait: cancelling it for an owner ends the owner's
    // waits, each with its clean-up.
    static Continuation DownloadPoll();
    // Repeatable runs: a script's wait on a download whose bytes have all come blocks for its
    // stream's worker, so that the script resumes at the same frame however busy the machine is.
    static void SetWaitsForStreamWorkers(bool wait);

protected:
    WWW(const WWWHooks& hooks, bool cached, int cacheVersion, uint32_t crc);
    // Releases the web stream.
    virtual ~WWW();

    std::string m_ResponseHeaders;

private:
    friend void ReferenceCountedRelease(WWW* download);

    const WWWHooks* m_Hooks;
    WebStreamData* m_WebStream = nullptr; // one reference held
    bool m_StreamChecked = false;         // the header test is decided: stream made, or not a stream
    size_t m_BytesFed = 0;                // bytes already handed to the stream
    bool m_Cached;
    int m_CacheVersion;
    uint32_t m_CRC;          // the stream's expected checksum; 0 = none
    int m_ThreadPriority = 2;
    std::atomic<int32_t> m_ReferenceCount{1};
};

// Drops one reference; the last deletes the download. Null is ignored.
void ReferenceCountedRelease(WWW* download);
// Drops one reference on the main thread: called there it is ReferenceCountedRelease; called on
// another thread (the collector's finalizer) the release waits for ReleaseDownloadsFromOtherThreads.
void ReleaseOnMainThread(WWW* download);
// Main thread (the frame's web-stream step, and every script download call): carries out the
// releases that waited. Elsewhere it does nothing.
void ReleaseDownloadsFromOtherThreads();

// Holds one reference of a download for a scope or a slot.
struct WWWReleaser
{
    void operator()(WWW* download) const { ReferenceCountedRelease(download); }
};
template <class T = WWW>
using WWWReference = std::unique_ptr<T, WWWReleaser>;
} // namespace Tarne
