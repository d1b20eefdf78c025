/*
 * Passes download bytes through a bounded queue of fixed-size buffers to one worker per stream,
 * and lets the main thread publish what the worker has stored. FeedData fills chunks, Run drains
 * them in order into the file stream made after the header is parsed, and Update compares the
 * stored byte count with the end offsets of the levels. The global mutex covers the polled list,
 * the reference counts and the file stream pointer; the chunk mutex covers the queue and the error
 * text; the wake mutex covers both sleeps. Joining a worker while holding the global mutex can
 * deadlock, because the worker takes it to create its store.
 */
#include "Runtime/Misc/WebStreamData.h"

#include "Runtime/Utilities/CompressedFileStream.h"
#include "Runtime/Misc/FileStreamDiskCache.h"
#include "Runtime/Utilities/UncompressedFileStream.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
// Streams that UpdateAll still polls. A stream leaves once its last level is published, or at its
// destruction if that comes first, so this list can be shorter than AllStreams.
struct LiveStreams
{
    Mutex mutex;
    std::vector<WebStreamData*> streams; // creation order
};

LiveStreams& Live()
{
    static LiveStreams live;
    return live;
}

// Every stream not yet destroyed, for the shutdown's stop of their workers. A mutex of its own:
// the stop joins workers while holding it, and a worker never takes it. Never destroyed, so that
// a stream released during exit still finds it.
struct AllStreams
{
    std::mutex mutex;
    std::vector<WebStreamData*> streams;
};

AllStreams& All()
{
    static AllStreams* const all = new AllStreams;
    return *all;
}

// Set from the main thread and called by Update under the global mutex.
WebStreamData::LevelsCompletedHook s_LevelsCompletedHook = nullptr;

// Free chunk buffers shared by all streams; at most kMaxPooledChunks are kept.
struct ChunkPool
{
    Mutex mutex;
    std::vector<uint8_t*> free;
    ~ChunkPool()
    {
        for (uint8_t* buffer : free)
            std::free(buffer);
    }
};

ChunkPool& Pool()
{
    static ChunkPool pool;
    return pool;
}
} // namespace

Mutex& WebStreamData::GetGlobalMutex()
{
    return Live().mutex;
}

size_t WebStreamData::GetLiveStreamCount()
{
    MutexLock lock(Live().mutex);
    return Live().streams.size();
}

WebStreamData::WebStreamData(const char* cacheKey, int cacheVersion, uint32_t expectedCRC)
    : m_CacheKey(cacheKey != nullptr ? cacheKey : ""), m_CacheVersion(cacheVersion), m_ExpectedCRC(expectedCRC)
{
    {
        // Registered before the thread starts, so StopAllWorkers can find every stream that has a
        // running worker.
        std::lock_guard<std::mutex> lock(All().mutex);
        All().streams.push_back(this);
    }
    m_Thread.SetName("TarneWebStream");
    m_Thread.Run(&WebStreamData::ThreadMain, this);
    MutexLock lock(Live().mutex);
    Live().streams.push_back(this);
    m_Linked = true;
}

WebStreamData::~WebStreamData()
{
    {
        // If StopAllWorkers is running, this waits until its joins are done, so the stream is not
        // destroyed under that loop.
        std::lock_guard<std::mutex> lock(All().mutex);
        auto& streams = All().streams;
        streams.erase(std::find(streams.begin(), streams.end(), this));
    }
    {
        MutexLock lock(Live().mutex);
        Unlink();
    }
    // The worker takes the global mutex when it creates its store: never join while holding it.
    StopWorker();
    m_FileStream.reset();
    // Chunks the worker did not take, after an abort or a failure, still own their buffers. The
    // worker has been joined by now, so nothing else takes from the queue.
    MutexLock lock(m_ChunkMutex);
    for (const Chunk& chunk : m_Chunks)
        ReturnBuffer(chunk.buffer);
    m_Chunks.clear();
}

void WebStreamData::StopWorker()
{
    // Abort is set before both wake-ups, so that a sleeper that wakes sees it. The join returns
    // only after the worker has left Run. The destructor calls this again for streams already
    // stopped at shutdown.
    m_Abort.store(true);
    WakeWorker();
    NotifyRoom();
    m_Thread.WaitForExit(false);
}

void WebStreamData::StopAllWorkers()
{
    AllStreams& all = All();
    std::lock_guard<std::mutex> lock(all.mutex);
    for (WebStreamData* stream : all.streams)
        stream->StopWorker();
}

// The caller must hold the global mutex. m_Linked makes a second call harmless: the destructor
// calls this even when Update has already unlinked the stream.
void WebStreamData::Unlink()
{
    if (!m_Linked)
        return;
    auto& streams = Live().streams;
    streams.erase(std::find(streams.begin(), streams.end(), this));
    m_Linked = false;
}

void WebStreamData::Retain()
{
    MutexLock lock(Live().mutex);
    ++m_ReferenceCount;
}

void WebStreamData::Release()
{
    bool last = false;
    {
        MutexLock lock(Live().mutex);
        // The count is changed under the mutex but the delete happens after it is dropped, because
        // the destructor joins a worker that may be waiting for that same mutex.
        last = --m_ReferenceCount == 0;
    }
    if (last)
        delete this;
}

bool WebStreamData::IsCached() const
{
    // The worker clears the key when it falls back to memory, so the key is read under the mutex
    // that guards the change.
    MutexLock lock(Live().mutex);
    return !m_CacheKey.empty();
}

std::string WebStreamData::GetErrorText() const
{
    MutexLock lock(m_ChunkMutex);
    return m_ErrorText;
}

void WebStreamData::Fail(const std::string& text)
{
    {
        MutexLock lock(m_ChunkMutex);
        // The first error wins; later ones are mostly consequences of it. The text is stored
        // before the flag, so a thread that sees m_Failed finds the text in place.
        if (m_ErrorText.empty())
            m_ErrorText = text;
    }
    m_Failed.store(true);
    NotifyRoom();
}

void WebStreamData::WakeWorker()
{
    {
        std::lock_guard<std::mutex> wake(m_WakeMutex);
        // The flag keeps a wake-up that arrives while the worker is busy: its next WaitForWork
        // returns at once instead of sleeping through it.
        m_WorkerWoken = true;
    }
    m_WorkerWake.notify_one();
}

void WebStreamData::WaitForWork()
{
    std::unique_lock<std::mutex> wake(m_WakeMutex);
    m_WorkerWake.wait(wake, [this] { return m_WorkerWoken || m_Abort.load(); });
    m_WorkerWoken = false;
}

void WebStreamData::NotifyRoom()
{
    // Under the mutex: a download between its look at the count and its wait cannot miss this.
    std::lock_guard<std::mutex> wake(m_WakeMutex);
    m_RoomFreed.notify_all();
}

bool WebStreamData::IsReady() const
{
    // A failed stream counts as ready so that whoever polls it stops waiting and reads the error.
    if (m_Failed.load())
        return true;
    // With an expected CRC, readiness is held back until the worker has finished, even if enough
    // levels are already complete.
    if (m_ExpectedCRC == 0 || m_Finished.load())
        return m_Ready.load();
    return false;
}

uint8_t* WebStreamData::AcquireBuffer()
{
    // Reserves a place by counting first and undoing the count if that went over the limit. With 9
    // in flight the count briefly reads 10, drops back to 9, and the caller sleeps until a buffer
    // returns. This caps a stream at 9 * 131072 = 1179648 buffered bytes.
    while (m_BuffersInFlight.fetch_add(1) + 1 > kMaxChunksInFlight)
    {
        m_BuffersInFlight.fetch_sub(1);
        std::unique_lock<std::mutex> wake(m_WakeMutex);
        m_RoomFreed.wait(wake, [this] {
            return m_BuffersInFlight.load() < kMaxChunksInFlight || m_Failed.load() || m_Abort.load();
        });
        // The reservation was already undone above, so returning null leaves the count balanced.
        if (m_Failed.load() || m_Abort.load())
            return nullptr;
    }
    {
        ChunkPool& pool = Pool();
        MutexLock lock(pool.mutex);
        if (!pool.free.empty())
        {
            uint8_t* buffer = pool.free.back();
            pool.free.pop_back();
            return buffer;
        }
    }
    auto* buffer = static_cast<uint8_t*>(std::aligned_alloc(16, kChunkSize));
    if (buffer == nullptr)
    {
        // No buffer will come back to ReturnBuffer for this reservation, so it is given up here.
        m_BuffersInFlight.fetch_sub(1);
        Fail("Could not allocate download buffer.");
    }
    return buffer;
}

// The buffer goes to the pool before the count drops, so a download woken by NotifyRoom can pick
// it up instead of allocating. Buffers beyond the 4 pooled ones are freed.
void WebStreamData::ReturnBuffer(uint8_t* buffer)
{
    {
        ChunkPool& pool = Pool();
        MutexLock lock(pool.mutex);
        if (pool.free.size() < size_t(kMaxPooledChunks))
            pool.free.push_back(buffer);
        else
            std::free(buffer);
    }
    m_BuffersInFlight.fetch_sub(1);
    NotifyRoom();
}

// Packs arriving ranges into full chunks, whatever their size. Feeding 200000 bytes gives one full
// chunk of 131072 and a partial one of 68928; feeding 100000 more tops that one up with 62144 and
// leaves 37856 in a new chunk. Order relies on a single feeding thread.
void WebStreamData::FeedData(const uint8_t* data, size_t length, bool isLast)
{
    while (length > 0)
    {
        Chunk chunk{0, nullptr};
        {
            MutexLock lock(m_ChunkMutex);
            if (!m_Chunks.empty() && m_Chunks.back().used < kChunkSize)
            {
                // The partial tail is taken out of the queue while it is filled, so the copy below
                // runs without the lock and the worker cannot see a half-written chunk.
                chunk = m_Chunks.back();
                m_Chunks.pop_back();
            }
        }
        if (chunk.buffer == nullptr)
        {
            chunk.buffer = AcquireBuffer();
            if (chunk.buffer == nullptr)
                break; // the stream failed: the rest is dropped
        }
        const size_t step = std::min(kChunkSize - chunk.used, length);
        std::memcpy(chunk.buffer + chunk.used, data, step);
        chunk.used += step;
        data += step;
        length -= step;
        {
            MutexLock lock(m_ChunkMutex);
            m_Chunks.push_back(chunk);
        }
        // Before the download ends the worker takes full chunks only.
        if (chunk.used == kChunkSize)
            WakeWorker();
    }
    if (isLast)
    {
        // Stored before the wake-up, and also reached after a dropped remainder, so the worker
        // learns of the end either way and can drain a last partial chunk.
        m_DownloadComplete.store(true);
        WakeWorker();
    }
}

int32_t WebStreamData::ThreadMain(void* stream)
{
    static_cast<WebStreamData*>(stream)->Run();
    return 0;
}

// Worker loop: drains what it may take, then sleeps. It ends with m_Finished set after the last
// byte or a store error; an abort that ends the outer loop leaves m_Finished false.
void WebStreamData::Run()
{
    while (!m_Abort.load())
    {
        // Read before the queue is looked at. If it is true, every chunk was queued earlier, so an
        // empty queue really means the end. Read afterwards, a last chunk queued in between could
        // be missed.
        const bool complete = m_DownloadComplete.load();
        for (;;)
        {
            m_ChunkMutex.Lock();
            if (m_Chunks.empty())
            {
                m_ChunkMutex.Unlock();
                if (!complete)
                    break;
                // End step: all bytes were processed.
                FileStream* store = m_FileStream.get();
                // A missing store or a byte count short of the total means the payload was cut
                // off. An error recorded earlier is kept instead of this more general one.
                if (store == nullptr || store->GetProcessedSize() != store->GetTotalSize())
                {
                    if (!m_Failed.load())
                        Fail("Bad file length.");
                    if (store != nullptr)
                        store->Finish();
                }
                else
                {
                    // Finish can itself report an error, so the text is checked after it and
                    // before m_Finished is published.
                    store->Finish();
                    if (!store->GetErrorText().empty())
                        Fail(store->GetErrorText());
                }
                m_Finished.store(true);
                return;
            }
            // The download may still take this partial chunk back to extend it, so it stays queued
            // until it is full or the download has ended.
            if (!complete && m_Chunks.front().used < kChunkSize)
            {
                m_ChunkMutex.Unlock();
                break;
            }
            const Chunk chunk = m_Chunks.front();
            m_Chunks.pop_front();
            m_ChunkMutex.Unlock();
            const bool processed = ProcessChunk(chunk.buffer, chunk.used);
            ReturnBuffer(chunk.buffer);
            if (!processed)
            {
                // The error is already recorded by ProcessChunk. Chunks still queued are returned
                // by the destructor.
                m_Finished.store(true);
                return;
            }
        }
        WaitForWork();
    }
    if (m_FileStream != nullptr)
        m_FileStream->Finish();
}

bool WebStreamData::ProcessChunk(const uint8_t* data, size_t length)
{
    if (!m_HeaderParsed.load())
    {
        // The whole header must lie in the first chunk, which holds 131072 bytes unless the
        // download ended sooner. The bytes after it are payload: with a 60-byte header, a full
        // first chunk leaves 131012.
        if (m_Header.Parse(data, data + length) != WebStreamHeader::kParsed)
        {
            Fail("Invalid Tarne Web File (Can't parse header).");
            m_Abort.store(true);
            return true;
        }
        data += m_Header.headerSize;
        length -= m_Header.headerSize;
        // Set after m_Header is complete, so another thread that sees true can read the header.
        m_HeaderParsed.store(true);
    }
    bool createdNow = false;
    if (m_FileStream == nullptr)
    {
        CreateFileStream();
        createdNow = true;
    }
    m_FileStream->FeedData(data, length);
    if (m_FileStream->GetErrorText().empty())
        return true;
    // Falling back is possible on the first payload bytes alone: they are still in this chunk,
    // while earlier chunks would be gone.
    if (createdNow && !m_CacheKey.empty())
    {
        // A cache store that fails on its first bytes (no room, no folder, a name it refuses):
        // the download goes on in memory, uncached.
        WarningAtLine(Format("%s could not be cached (%s); the download continues uncached.", m_CacheKey.c_str(),
                             m_FileStream->GetErrorText().c_str()),
                      0);
        m_FileStream->Finish();
        {
            // Held over the whole swap so the main thread cannot see the store missing or the key
            // out of step with it. CreateFileStream locks the same mutex again, so it must be
            // re-entrant. With the key cleared, it picks a memory store.
            MutexLock lock(Live().mutex);
            m_FileStream.reset();
            m_CacheKey.clear();
            CreateFileStream();
        }
        m_FileStream->FeedData(data, length);
        if (m_FileStream->GetErrorText().empty())
            return true;
    }
    Fail(m_FileStream->GetErrorText());
    m_FileStream->Finish();
    return false;
}

// Chooses among four stores by compression and by whether there is a cache key. The new store is
// fully set up before m_FileStream points to it.
void WebStreamData::CreateFileStream()
{
    MutexLock lock(Live().mutex);
    // Payload bytes after the header: a complete size of 1000000 with a 64-byte header gives
    // 999936. Only the uncompressed stores are told this size here.
    const int64_t storedSize = int64_t(m_Header.completeFileSize) - int64_t(m_Header.headerSize);
    std::unique_ptr<FileStream> store;
    if (m_Header.compressed)
    {
        if (m_CacheKey.empty())
            store = std::make_unique<CompressedFileStreamMemory>();
        else
            store = std::make_unique<CompressedFileStreamDiskCache>(m_CacheKey, m_CacheVersion);
    }
    else
    {
        std::unique_ptr<UncompressedFileStream> stored;
        if (m_CacheKey.empty())
            stored = std::make_unique<UncompressedFileStream>();
        else
            stored = std::make_unique<UncompressedFileStreamDiskCache>(m_CacheKey, m_CacheVersion);
        stored->SetTotalSize(storedSize);
        store = std::move(stored);
    }
    store->SetExpectedCRC(m_ExpectedCRC);
    m_FileStream = std::move(store);
}

// Runs under the global mutex, which keeps the worker from replacing the store meanwhile. A
// non-null store also implies a parsed header, so the level table can be read.
void WebStreamData::Update()
{
    FileStream* store = m_FileStream.get();
    if (m_Failed.load() || store == nullptr)
        return;
    const int levelCount = static_cast<int>(m_Header.levels.size());
    if (levelCount == 0)
    {
        // Nothing to wait for level by level: ready once the payload is all in.
        if (m_Finished.load())
        {
            m_Ready.store(true);
            Unlink();
        }
        return;
    }
    const int completed = m_CompletedLevels.load();
    if (completed == levelCount)
        return;
    const uint64_t processed = store->GetProcessedSize();
    int i = completed;
    // Each level's second value is the processed byte count at which it is complete. With ends at
    // 100, 250 and 400 and 300 bytes processed, i stops at 2: two levels are complete.
    while (i < levelCount && processed >= m_Header.levels[i].second)
        ++i;
    if (i == completed)
        return;
    // Memory stores must first bring their directory up to date; if that does not succeed, nothing
    // is published and the next frame tries again. Other stores publish no level until the worker
    // has finished.
    switch (store->GetType())
    {
    case FileStream::kUncompressedMemory:
        if (!static_cast<UncompressedFileStream*>(store)->UpdateDirectory(true))
            return;
        break;
    case FileStream::kCompressedMemory:
        if (!static_cast<CompressedFileStreamMemory*>(store)->UpdateDirectory(true))
            return;
        break;
    default:
        if (!m_Finished.load())
            return;
        break;
    }
    // The counters are updated before the hook runs, so the hook sees the new level count. Several
    // levels completed in one frame lead to one call.
    m_CompletedLevels.store(i);
    m_Ready.store(i >= int(m_Header.levelsBeforeReady));
    if (s_LevelsCompletedHook != nullptr)
        s_LevelsCompletedHook(*this);
    if (i == levelCount)
        Unlink();
}

void WebStreamData::SetLevelsCompletedHook(LevelsCompletedHook hook)
{
    s_LevelsCompletedHook = hook;
}

void WebStreamData::UpdateAll()
{
    LiveStreams& live = Live();
    // Held for the whole walk. A stream being destroyed on another thread has to take this mutex
    // to unlink itself, so the copied pointers stay valid until the loop ends.
    MutexLock lock(live.mutex);
    // Update may unlink the stream it works on; walk a copy.
    const std::vector<WebStreamData*> streams = live.streams;
    for (WebStreamData* stream : streams)
        stream->Update();
}

void WebStreamData::WaitAndUpdate()
{
    // The join comes before the lock, as the worker may need the global mutex to finish. After it
    // the processed size is final, so one Update sees every level the worker stored.
    m_Thread.WaitForExit(false);
    MutexLock lock(Live().mutex);
    Update();
}
} // namespace Tarne
