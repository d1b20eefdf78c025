/*
 * Hands out instance ids from a counter that only rises, so an id freed by removal is not given
 * out again. Ordinary ids live in two maps that mirror each other, and every insertion or removal
 * touches both. Ids of the active preallocated range are computed and appear in neither map, so
 * removing or listing a file's ids skips them. Nothing here locks; callers serialise access.
 */
#include "Runtime/Serialize/Remapper.h"

#include "Runtime/Utilities/Logging.h"

#include <limits>

namespace Tarne
{
namespace
{
constexpr int64_t kLargestInstanceID = std::numeric_limits<int32_t>::max() - 1;
constexpr int kLowestStoredInstanceID = 10000;
} // namespace

int Remapper::GetOrCreateInstanceID(SerializedObjectIdentifier identifier)
{
    if (identifier.serializedFileIndex == -1)
        return kNoInstanceID;
    // Checked before the maps: while its range is active, a file's pairs resolve by arithmetic
    // even if an id was stored for them earlier.
    if (m_RangeFile != -1 && identifier.serializedFileIndex == m_RangeFile)
    {
        const int64_t id = int64_t(m_RangeStart) + 2 * int64_t(identifier.localIdentifierInFile);
        // Path ids outside the reserved range would alias other objects' ids.
        return id >= m_RangeStart && id <= m_RangeEnd ? static_cast<int>(id) : kNoInstanceID;
    }
    const auto found = m_IdentifierToID.find(identifier);
    if (found != m_IdentifierToID.end())
        return found->second;
    if (int64_t(m_HighestInstanceID) + 2 > kLargestInstanceID)
    {
        ErrorAtLine("Out of instance ids for stored objects", __LINE__);
        return kNoInstanceID;
    }
    const int id = m_HighestInstanceID + 2;
    m_HighestInstanceID = id;
    m_IdentifierToID.emplace(identifier, id);
    m_IDToIdentifier.emplace(id, identifier);
    return id;
}

bool Remapper::InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& out) const
{
    if (IsInPreallocatedRange(instanceID))
    {
        // Inverse of the range arithmetic: with start 10002, id 10006 gives path id 2.
        out = {m_RangeFile, (instanceID - m_RangeStart) / 2};
        return true;
    }
    const auto found = m_IDToIdentifier.find(instanceID);
    if (found == m_IDToIdentifier.end())
    {
        out = {-1, 0};
        return false;
    }
    out = found->second;
    return true;
}

void Remapper::RemoveCompleteFile(int serializedFileIndex, std::vector<int>& removedIDs)
{
    // Keys sort by file, then path id, so starting at the smallest path id covers the file's whole
    // run, negative ids included.
    const auto first = m_IdentifierToID.lower_bound({serializedFileIndex, std::numeric_limits<int32_t>::min()});
    auto last = first;
    for (; last != m_IdentifierToID.end() && last->first.serializedFileIndex == serializedFileIndex; ++last)
    {
        m_IDToIdentifier.erase(last->second);
        removedIDs.push_back(last->second);
    }
    m_IdentifierToID.erase(first, last);
}

void Remapper::RemoveInstanceID(int instanceID)
{
    const auto found = m_IDToIdentifier.find(instanceID);
    if (found == m_IDToIdentifier.end())
        return;
    // Must come first: the key is read from the node the next line frees.
    m_IdentifierToID.erase(found->second);
    m_IDToIdentifier.erase(found);
}

void Remapper::GetInstanceIDsOfFile(int serializedFileIndex, std::vector<int>& out) const
{
    for (auto i = m_IdentifierToID.lower_bound({serializedFileIndex, std::numeric_limits<int32_t>::min()});
         i != m_IdentifierToID.end() && i->first.serializedFileIndex == serializedFileIndex; ++i)
        out.push_back(i->second);
}

bool Remapper::PreallocateRange(int serializedFileIndex, int32_t highestPathID, int& start)
{
    // Computed in 64 bits so the limit check cannot overflow. With highest id 10000 and
    // highestPathID 3, the range is 10002 to 10008.
    const int64_t first = int64_t(m_HighestInstanceID) + 2;
    const int64_t last = first + 2 * int64_t(highestPathID > 0 ? highestPathID : 0);
    if (last > kLargestInstanceID)
    {
        ErrorAtLine("Out of instance ids for stored objects", __LINE__);
        return false;
    }
    m_RangeStart = static_cast<int>(first);
    m_RangeEnd = static_cast<int>(last);
    m_RangeFile = serializedFileIndex;
    // Later ordinary ids start past the range, so they stay distinct even after it is cleared.
    m_HighestInstanceID = m_RangeEnd;
    start = m_RangeStart;
    return true;
}

void Remapper::ClearPreallocatedRange()
{
    m_RangeStart = 0;
    m_RangeEnd = 0;
    m_RangeFile = -1;
}

void Remapper::ReserveLowInstanceIDs()
{
    // Only ever raises the counter; from 10000 the next id is 10002.
    if (m_HighestInstanceID <= kLowestStoredInstanceID - 1)
        m_HighestInstanceID = kLowestStoredInstanceID;
}
} // namespace Tarne
