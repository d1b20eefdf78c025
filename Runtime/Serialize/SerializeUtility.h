#pragma once
// Whole-value operations built from the transfers: serialize into a byte array and back, over
// the in-memory caches. The object forms (WriteObjectToVector and its kin) run an object's
// virtual transfer routines through the same two functions.

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
namespace Detail
{
void ReportWriteError();
void ReportReadError();
} // namespace Detail

// Replaces the array's contents with what run(BinaryWriteTransfer&) writes. False (reported as
// "Error while writing serialized data.") when the writer fails.
template <class Run>
bool WriteWithTransfer(std::vector<uint8_t>& data, uint32_t options, Run&& run)
{
    data.clear();
    data.shrink_to_fit();
    MemoryCacheWriter cacher(data);
    BinaryWriteTransfer transfer(options, nullptr);
    transfer.GetCachedWriter().InitWrite(cacher);
    run(transfer);
    const size_t written = transfer.GetCachedWriter().GetPosition();
    if (!transfer.GetCachedWriter().CompleteWriting() || written != data.size())
    {
        Detail::ReportWriteError();
        return false;
    }
    return true;
}

// Runs run(BinaryReadTransfer&) over the whole array. False when the read ran past the array:
// reported as "Error while reading serialized data." when the final position is past it, and by
// the cursor when a read was refused.
template <class Run>
bool ReadWithTransfer(const std::vector<uint8_t>& data, uint32_t options, Run&& run)
{
    MemoryCacheReader cacher(data);
    BinaryReadTransfer transfer(options, nullptr);
    transfer.GetCachedReader().InitRead(cacher, 0, data.size());
    run(transfer);
    const bool outOfBounds = transfer.GetCachedReader().IsOutOfBounds();
    if (transfer.GetCachedReader().End() > data.size())
    {
        Detail::ReportReadError();
        return false;
    }
    return !outOfBounds;
}

// Values with a Transfer routine (or SerializeTraits).
template <class T>
bool WriteToVector(T& value, std::vector<uint8_t>& data, uint32_t options = 0)
{
    return WriteWithTransfer(data, options, [&](BinaryWriteTransfer& transfer) { transfer.Transfer(value, "Base"); });
}
template <class T>
bool ReadFromVector(T& value, const std::vector<uint8_t>& data, uint32_t options = 0)
{
    return ReadWithTransfer(data, options, [&](BinaryReadTransfer& transfer) { transfer.Transfer(value, "Base"); });
}

// A reading of the monotonic tick clock in nanoseconds, in 64-bit arithmetic.
uint64_t TicksToNanoseconds(uint64_t ticks);
// The monotonic tick clock.
uint64_t GetTicks();
} // namespace Tarne
