/*
 * Serves ids from a list of free ranges and finds an id's owner by dividing the id by the batch
 * size. The server numbers a batch with AssignBatch and makes its own ones available through
 * AddServerBatch; a client's numbers arrive through ReceiveBatch. Reset comes before these, since
 * every range is computed from the batch size.
 */
#include "Runtime/Networking/NetworkViewIDAllocator.h"

#include <algorithm>

namespace Tarne
{
void NetworkViewIDAllocator::Reset(uint32_t batchSize, uint32_t minimumAvailable, int serverOwner, int localOwner)
{
    m_BatchSize = batchSize;
    m_MinimumAvailable = minimumAvailable;
    m_ServerOwner = serverOwner;
    m_LocalOwner = localOwner;
    m_BatchOwners.clear();
    m_OwnBatches.clear();
    m_FreeRanges.clear();
    m_BatchesInFlight = 0;
}

uint32_t NetworkViewIDAllocator::AssignBatch(int owner)
{
    m_BatchOwners.push_back(owner);
    return static_cast<uint32_t>(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::AddRange(uint32_t first, uint32_t count)
{
    if (count > 0)
        m_FreeRanges.push_back({first, count});
}

void NetworkViewIDAllocator::AddServerBatch(uint32_t batch)
{
    // An allocated id 0 would equal the unassigned id. With a batch size of 50, batch 0 gives 1 to
    // 49 and batch 2 gives 100 to 149.
    if (batch == 0)
        AddRange(1, m_BatchSize > 0 ? m_BatchSize - 1 : 0);
    else
        AddRange(batch * m_BatchSize, m_BatchSize);
}

void NetworkViewIDAllocator::ReceiveBatch(uint32_t batch)
{
    m_OwnBatches.push_back(static_cast<int32_t>(batch));
    AddRange(batch * m_BatchSize, m_BatchSize);
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID()
{
    if (m_FreeRanges.empty())
        return NetworkViewID::GetUnassignedViewID();
    FreeRange& range = m_FreeRanges.front();
    const NetworkViewID id = NetworkViewID::MakeAllocatedID(range.first);
    ++range.first;
    // Dropping an emptied range at once keeps the front one usable; id was copied out before the
    // erase invalidates the reference.
    if (--range.count == 0)
        m_FreeRanges.erase(m_FreeRanges.begin());
    return id;
}

int NetworkViewIDAllocator::FindOwner(const NetworkViewID& id) const
{
    if (id.IsSceneID())
        return m_ServerOwner;
    // A zero batch size (a hostile server init) owns nothing rather than dividing by zero.
    if (m_BatchSize == 0)
        return m_OwnBatches.empty() ? -1 : m_ServerOwner;
    const uint32_t batch = id.GetID() / m_BatchSize;
    // A peer with received batches knows only its own and credits other allocated ids to the
    // server.
    if (!m_OwnBatches.empty())
    {
        const bool own = std::find(m_OwnBatches.begin(), m_OwnBatches.end(), static_cast<int32_t>(batch)) !=
                         m_OwnBatches.end();
        return own ? m_LocalOwner : m_ServerOwner;
    }
    return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
}

int NetworkViewIDAllocator::GetBatchesToRequest() const
{
    int64_t free = static_cast<int64_t>(m_BatchSize) * m_BatchesInFlight;
    for (const FreeRange& range : m_FreeRanges)
        free += range.count;
    if (m_BatchSize == 0 || free >= static_cast<int64_t>(m_MinimumAvailable))
        return 0;
    // Rounds the shortfall up: minimum 100, batch size 50 and 30 free give (100 - 1 - 30) / 50 + 1
    // = 2.
    return static_cast<int>((static_cast<int64_t>(m_MinimumAvailable) - 1 - free) / m_BatchSize + 1);
}
} // namespace Tarne
