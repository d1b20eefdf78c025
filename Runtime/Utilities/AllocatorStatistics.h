#pragma once
// The running figures of one allocator (requested bytes, reserved bytes, bookkeeping bytes, live
// blocks, peak), kept in per-thread shards so that threads allocating at once never write the same
// cache line. Each of the first kExclusiveShards threads alive at a time owns a shard and updates
// it with plain loads and stores; further threads share the last shard through atomic additions.
// Readers add the shards up, so a figure is exact whenever no update is in flight.
//
// A shard's count may go negative (a thread freeing blocks another thread allocated); only sums
// are meaningful.
//
// The peak is the highest total seen when some thread's own share reached a new high. With one
// thread that is every new high, so the peak is exact; with several, each thread looks again only
// once its share has grown kPeakSlack bytes past the last look, so the peak may miss up to that much
// per thread. It never reads below the current total.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Tarne
{
namespace Detail
{
// The calling thread's shard: 0..kExclusiveShards-1 owned, kExclusiveShards shared, -1 not chosen
// yet. Constant-initialised, so reading it costs one thread-local load even in static initialisers.
inline constinit thread_local int t_AllocatorStatisticsShard = -1;
int ChooseAllocatorStatisticsShard();
} // namespace Detail

class AllocatorStatistics
{
public:
    static constexpr int kExclusiveShards = 31;
    static constexpr int kShardCount = kExclusiveShards + 1;
    static constexpr int64_t kPeakSlack = 64 * 1024;

    constexpr AllocatorStatistics() = default;
    AllocatorStatistics(const AllocatorStatistics&) = delete;
    AllocatorStatistics& operator=(const AllocatorStatistics&) = delete;

    // One block more: size requested bytes, overhead bookkeeping bytes, reserved bytes from the system.
    void RegisterAllocation(size_t size, size_t overhead, size_t reserved)
    {
        const int index = CurrentShard();
        Shard& shard = m_Shards[index];
        const bool owned = index != kExclusiveShards;
        const int64_t allocated = Add(shard.allocated, static_cast<int64_t>(size), owned);
        if (overhead != 0)
            Add(shard.bookkeeping, static_cast<int64_t>(overhead), owned);
        Add(shard.count, 1, owned);
        if (reserved != 0)
            Add(shard.reserved, static_cast<int64_t>(reserved), owned);
        if (allocated > shard.nextPeakCheck.load(std::memory_order_relaxed)) [[unlikely]]
            CheckPeak(shard, allocated);
    }

    void RegisterDeallocation(size_t size, size_t overhead, size_t reserved)
    {
        const int index = CurrentShard();
        Shard& shard = m_Shards[index];
        const bool owned = index != kExclusiveShards;
        Add(shard.allocated, -static_cast<int64_t>(size), owned);
        if (overhead != 0)
            Add(shard.bookkeeping, -static_cast<int64_t>(overhead), owned);
        Add(shard.count, -1, owned);
        if (reserved != 0)
            Add(shard.reserved, -static_cast<int64_t>(reserved), owned);
    }

    void AddReserved(int64_t bytes) { AddToCurrent(&Shard::reserved, bytes); }
    void AddBookkeeping(int64_t bytes) { AddToCurrent(&Shard::bookkeeping, bytes); }

    size_t GetAllocated() const { return Sum(&Shard::allocated); }
    size_t GetReserved() const { return Sum(&Shard::reserved); }
    size_t GetBookkeeping() const { return Sum(&Shard::bookkeeping); }
    int GetCount() const { return static_cast<int>(SumSigned(&Shard::count)); }
    size_t GetPeak() const;

private:
    struct alignas(64) Shard
    {
        std::atomic<int64_t> allocated{0};
        std::atomic<int64_t> reserved{0};
        std::atomic<int64_t> bookkeeping{0};
        std::atomic<int64_t> count{0};
        // The share of allocated bytes above which this shard looks at the total again.
        std::atomic<int64_t> nextPeakCheck{0};
    };

    static int CurrentShard()
    {
        const int index = Detail::t_AllocatorStatisticsShard;
        return index >= 0 ? index : Detail::ChooseAllocatorStatisticsShard();
    }

    // The owner of a shard is its only writer: a load and a store suffice.
    static int64_t Add(std::atomic<int64_t>& value, int64_t delta, bool owned)
    {
        if (owned)
        {
            const int64_t result = value.load(std::memory_order_relaxed) + delta;
            value.store(result, std::memory_order_relaxed);
            return result;
        }
        return value.fetch_add(delta, std::memory_order_relaxed) + delta;
    }

    void AddToCurrent(std::atomic<int64_t> Shard::*field, int64_t delta)
    {
        const int index = CurrentShard();
        Add(m_Shards[index].*field, delta, index != kExclusiveShards);
    }

    int64_t SumSigned(const std::atomic<int64_t> Shard::*field) const;
    size_t Sum(const std::atomic<int64_t> Shard::*field) const;
    void CheckPeak(Shard& shard, int64_t allocated);

    Shard m_Shards[kShardCount];
    std::atomic<size_t> m_Peak{0};
};
} // namespace Tarne
