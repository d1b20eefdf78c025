#pragma once
// Hands out allocated view ids in batches and tells which player owns an id. The server numbers
// batches in the order it gives them out and remembers each owner; a client remembers the batches
// it received. Batch b covers ids b × batch size to b × batch size + batch size - 1; id 0 is never
// handed out.

#include "Runtime/Networking/NetworkViewID.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class NetworkViewIDAllocator
{
public:
    struct FreeRange
    {
        uint32_t first;
        uint32_t count; // never 0 while in the list
    };

    void Reset(uint32_t batchSize, uint32_t minimumAvailable, int serverOwner, int localOwner);
    // Server: records the owner of the next batch and returns its number.
    uint32_t AssignBatch(int owner);
    // Server: makes a batch it keeps for itself available (batch 0 without id 0).
    void AddServerBatch(uint32_t batch);
    // Client: a batch the server gave this peer.
    void ReceiveBatch(uint32_t batch);
    // The unassigned id when nothing is in hand.
    NetworkViewID AllocateViewID();
    // Player index; -1 on the server for a batch never given out.
    int FindOwner(const NetworkViewID& id) const;
    // How many batches to ask for to keep the minimum in hand (counting those in flight).
    int GetBatchesToRequest() const;

    void SetMinimumAvailable(uint32_t minimum) { m_MinimumAvailable = minimum; }
    uint32_t GetBatchSize() const { return m_BatchSize; }
    void AddBatchesInFlight(int count) { m_BatchesInFlight += count; }
    int GetBatchesInFlight() const { return m_BatchesInFlight; }
    const std::vector<FreeRange>& GetFreeRanges() const { return m_FreeRanges; }

private:
    void AddRange(uint32_t first, uint32_t count);

    std::vector<int32_t> m_BatchOwners; // server: owner of each batch number
    std::vector<int32_t> m_OwnBatches;  // client: batch numbers received
    std::vector<FreeRange> m_FreeRanges;
    uint32_t m_BatchSize = 50;
    uint32_t m_MinimumAvailable = 100;
    int32_t m_BatchesInFlight = 0;
    int32_t m_LocalOwner = -1;
    int32_t m_ServerOwner = 0;
};
} // namespace Tarne
