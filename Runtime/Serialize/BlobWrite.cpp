/*
 * Lays structures out one after another in the output vector and links them by relative offsets.
 * Push appends zeroed space and opens a context, WriteOffsetPtr works out where the next pushed
 * structure will start, and WriteBytes copies into space already reserved. Contexts form a stack,
 * so once a target is popped, writing resumes in the structure that points to it.
 */
#include "Runtime/Serialize/BlobWrite.h"

#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
namespace
{
// kRunningPlatform is not in this list, so a blob for the running platform gets 4-byte offsets.
bool IsTargetWith64BitPointers(int targetPlatform)
{
    return targetPlatform == 19 || targetPlatform == 22 || targetPlatform == 24 || targetPlatform == 25;
}

uint32_t RoundUp(size_t value, uint32_t alignment)
{
    // An alignment of 0 acts like 1. Value 13 with alignment 8 gives 20 & ~7 = 16.
    const uint32_t mask = alignment > 0 ? alignment - 1 : 0;
    return static_cast<uint32_t>((value + mask) & ~size_t(mask));
}

uint32_t ByteSwap(uint32_t value)
{
    return __builtin_bswap32(value);
}
} // namespace

BlobWrite::BlobWrite(std::vector<uint8_t>& output, uint32_t options, int targetPlatform)
    : m_Output(output), m_Options(options), m_TargetPlatform(targetPlatform),
      m_Use64BitPointers(IsTargetWith64BitPointers(targetPlatform)), m_Swap((options & kSwapEndianess) != 0)
{
}

void BlobWrite::Push(uint32_t size, const void* source, uint32_t alignment)
{
    const uint32_t offset = RoundUp(m_Output.size(), alignment);
    m_Contexts.push_back({offset, 0, source, size});
    // Exactly the needed size: the output does not grow by doubling.
    m_Output.resize(static_cast<size_t>(offset) + size, 0);
    // Class members of this structure are then written in place instead of being pushed
    // themselves.
    m_AllocateNext = false;
}

void BlobWrite::WriteOffsetPtr(bool nonNull, uint32_t alignment)
{
    m_AllocateNext = nonNull;
    Context& context = m_Contexts.back();
    const uint32_t position = context.offset + context.writePosition;
    // Must round exactly as the Push that follows: with 12 bytes written and alignment 8 the
    // target starts at 16, so a pointer at position 4 stores 12.
    const uint32_t target = RoundUp(m_Output.size(), alignment);
    WritePointerValue(position, nonNull ? target - position : 0, 0);
    context.writePosition += m_Use64BitPointers ? 8 : 4;
    // The in-memory structure keeps a cache slot beside each stored offset.
    if (IsRunningPlatform())
        context.writePosition += 4;
}

void BlobWrite::WritePointerValue(uint32_t position, uint32_t low, uint32_t high)
{
    if (m_Use64BitPointers)
    {
        // Exchanging the words as well as the bytes in each word reverses all eight bytes.
        const uint32_t words[2] = {m_Swap ? ByteSwap(high) : low, m_Swap ? ByteSwap(low) : high};
        WriteBytes(position, words, sizeof(words));
    }
    else
    {
        const uint32_t word = m_Swap ? ByteSwap(low) : low;
        WriteBytes(position, &word, sizeof(word));
    }
}

bool BlobWrite::WriteBytes(uint32_t position, const void* bytes, uint32_t size)
{
    if (static_cast<size_t>(position) + size > m_Output.size())
    {
        ErrorAtLine("Blob write past the end of its structure", 0);
        return false;
    }
    std::memcpy(m_Output.data() + position, bytes, size);
    return true;
}
} // namespace Tarne
