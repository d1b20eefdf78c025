#include "Runtime/Utilities/AllocatorStatistics.h"

#include <algorithm>
#include <bit>

namespace Tarne
{
namespace
{
static_assert(AllocatorStatistics::kExclusiveShards <= 32, "owned shards are one bit each of a 32-bit mask");

// Bit i set: owned shard i belongs to a live thread.
constinit std::atomic<uint32_t> s_OwnedShards{0};
// One past the highest owned shard ever handed out; readers add up no shard above it.
constinit std::atomic<int> s_ShardHighWater{0};

// Gives the thread's shard back when the thread ends. Allocations made after that (by later
// thread-exit destructors) go to the shared shard.
struct ShardRelease
{
    int shard = -1;
    ~ShardRelease()
    {
        Detail::t_AllocatorStatisticsShard = AllocatorStatistics::kExclusiveShards;
        if (shard >= 0)
            s_OwnedShards.fetch_and(~(uint32_t(1) << shard), std::memory_order_release);
    }
};
} // namespace

int Detail::ChooseAllocatorStatisticsShard()
{
    constexpr uint32_t kAll = AllocatorStatistics::kExclusiveShards == 32
                                  ? ~uint32_t(0)
                                  : (uint32_t(1) << AllocatorStatistics::kExclusiveShards) - 1;
    uint32_t owned = s_OwnedShards.load(std::memory_order_relaxed);
    int shard = AllocatorStatistics::kExclusiveShards;
    while ((owned & kAll) != kAll)
    {
        const int free = std::countr_one(owned);
        if (s_OwnedShards.compare_exchange_weak(owned, owned | (uint32_t(1) << free), std::memory_order_acquire))
        {
            shard = free;
            break;
        }
    }
    // Set before the release object exists: registering its destructor may allocate.
    t_AllocatorStatisticsShard = shard;
    if (shard < AllocatorStatistics::kExclusiveShards)
    {
        int highWater = s_ShardHighWater.load(std::memory_order_relaxed);
        while (highWater < shard + 1 &&
               !s_ShardHighWater.compare_exchange_weak(highWater, shard + 1, std::memory_order_release))
        {
        }
        static thread_local ShardRelease release;
        release.shard = shard;
    }
    return shard;
}

int64_t AllocatorStatistics::SumSigned(const std::atomic<int64_t> Shard::*field) const
{
    const int highWater = s_ShardHighWater.load(std::memory_order_acquire);
    int64_t total = (m_Shards[kExclusiveShards].*field).load(std::memory_order_relaxed);
    for (int i = 0; i < highWater; ++i)
        total += (m_Shards[i].*field).load(std::memory_order_relaxed);
    return total;
}

size_t AllocatorStatistics::Sum(const std::atomic<int64_t> Shard::*field) const
{
    // Shards are read one after the other, so a block moving between threads meanwhile can make a
    // sum dip below zero for a moment.
    return static_cast<size_t>(std::max<int64_t>(SumSigned(field), 0));
}

size_t AllocatorStatistics::GetPeak() const
{
    return std::max(m_Peak.load(std::memory_order_relaxed), GetAllocated());
}

void AllocatorStatistics::CheckPeak(Shard& shard, int64_t allocated)
{
    const int64_t total = SumSigned(&Shard::allocated);
    const size_t seen = static_cast<size_t>(std::max<int64_t>(total, 0));
    size_t peak = m_Peak.load(std::memory_order_relaxed);
    while (seen > peak && !m_Peak.compare_exchange_weak(peak, seen, std::memory_order_relaxed))
    {
    }
    // Alone, every new high is a new peak; beside other threads a look per kPeakSlack bytes is enough.
    shard.nextPeakCheck.store(total == allocated ? allocated : allocated + kPeakSlack, std::memory_order_relaxed);
}
} // namespace Tarne
