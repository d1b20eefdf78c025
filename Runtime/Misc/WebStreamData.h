#pragma once
// One web-stream download. The download feeds the bytes on its own thread as they arrive; a
// worker thread per stream parses the header, decodes and stores the payload through a
// FileStream, and the frame loop polls every live stream once per frame to publish which levels
// are complete. Shared by reference count between the download, the frame loop and the asset
// bundle made from it.

#include "Runtime/Utilities/FileStream.h"
#include "Runtime/Misc/WebStreamHeader.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Thread.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Tarne
{
class WebStreamData
{
public:
    static constexpr size_t kChunkSize = 131072;
    static constexpr int kMaxChunksInFlight = 9;
    static constexpr int kMaxPooledChunks = 4;

    // cacheKey null or empty: the payload is kept in memory. The worker starts at once; the
    // creator holds no reference until it calls Retain.
    WebStreamData(const char* cacheKey, int cacheVersion, uint32_t expectedCRC);
    WebStreamData(const WebStreamData&) = delete;
    WebStreamData& operator=(const WebStreamData&) = delete;

    void Retain();
    // The last release destroys the stream (joining its worker).
    void Release();

    // Download thread: the next range of bytes; isLast marks the final one.
    void FeedData(const uint8_t* data, size_t length, bool isLast);

    // True when failed; otherwise, when no CRC is expected or the stream is finished, whether
    // enough levels are complete.
    bool IsReady() const;
    // The download's blocking wait: joins the worker (the download must be complete), then
    // updates this stream once.
    void WaitAndUpdate();
    // Once per frame, from the frame loop: every live stream in creation order.
    static void UpdateAll();

    void SetThreadPriority(int priority) { m_Thread.SetPriority(priority); }

    // Chunk buffers queued or being processed; 0 once the worker has taken everything fed.
    int GetBuffersInFlight() const { return m_BuffersInFlight.load(); }
    bool IsFailed() const { return m_Failed.load(); }
    bool IsFinished() const { return m_Finished.load(); }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(); }
    int GetCompletedLevels() const { return m_CompletedLevels.load(); }
    // The first error that ended the stream; read once IsReady answers true.
    std::string GetErrorText() const;
    // Whether the payload goes to the disk cache; false once a failed cache store was replaced.
    bool IsCached() const;
    const WebStreamHeader& GetHeader() const { return m_Header; } // valid once the header is parsed
    // Null until the header is parsed. The global stream mutex guards its replacement.
    FileStream* GetFileStream() const { return m_FileStream.get(); }

    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    void SetAssetBundleInstanceID(int id) { m_AssetBundleInstanceID = id; }
    // The directory entries already handed to the persistent manager, and whether handing more
    // has ended for good (a failed registration, an unloaded bundle). Main thread only.
    struct PublishedFiles
    {
        std::set<std::string> names;
        bool stopped = false;
    };
    PublishedFiles& GetPublishedFiles() { return m_PublishedFiles; }

    // Runs on the main thread, under the global mutex, whenever the per-frame update finds more
    // levels complete (the engine publishes their scene files with it). Null: none.
    using LevelsCompletedHook = void (*)(WebStreamData& stream);
    static void SetLevelsCompletedHook(LevelsCompletedHook hook);

    // Guards the live-stream list, reference counts and file-stream creation and replacement.
    static Mutex& GetGlobalMutex();
    // Streams still polled by UpdateAll.
    static size_t GetLiveStreamCount();

    // Player shutdown, main thread: aborts every stream's worker and joins it, so that none
    // writes into the bundle cache or the engine's statics once they go. A stream whose download
    // is still running stays unfinished and is not committed; the streams themselves live on
    // until their last release.
    static void StopAllWorkers();

private:
    struct Chunk
    {
        size_t used;
        uint8_t* buffer;
    };

    ~WebStreamData();
    // Sets abort, wakes the worker and a download waiting for room, and joins the worker.
    void StopWorker();
    static int32_t ThreadMain(void* stream);
    void Run();
    bool ProcessChunk(const uint8_t* data, size_t length);
    void CreateFileStream();
    void Update();
    void Fail(const std::string& text);
    // Null when the stream has failed while waiting for room.
    uint8_t* AcquireBuffer();
    void ReturnBuffer(uint8_t* buffer);
    void Unlink();
    // The worker sleeps until it is woken for a full chunk, the end of the download or an abort.
    void WakeWorker();
    void WaitForWork();
    // Wakes a download waiting for room: a buffer came back, or the stream failed or aborts.
    void NotifyRoom();

    std::atomic<int> m_BuffersInFlight{0};
    std::string m_CacheKey; // changed only under the global mutex
    int m_CacheVersion = 0;
    std::atomic<int> m_CompletedLevels{0};
    int m_ReferenceCount = 0; // under the global mutex
    int m_AssetBundleInstanceID = 0;
    PublishedFiles m_PublishedFiles;
    uint32_t m_ExpectedCRC = 0;
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_Abort{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    bool m_Linked = false; // under the global mutex
    std::string m_ErrorText; // under m_ChunkMutex
    WebStreamHeader m_Header;
    Thread m_Thread;
    std::unique_ptr<FileStream> m_FileStream;
    std::deque<Chunk> m_Chunks; // guarded by m_ChunkMutex
    mutable Mutex m_ChunkMutex;
    // Taken alone, never while holding another lock of the stream.
    std::mutex m_WakeMutex;
    std::condition_variable m_WorkerWake;
    std::condition_variable m_RoomFreed;
    bool m_WorkerWoken = false; // under m_WakeMutex; cleared by the worker when it wakes
};
} // namespace Tarne
