/*
 * Wraps the LZMA SDK decoder and feeds its memory requests through two callbacks into an allocator
 * that keeps one large block for reuse. A decoder goes through Allocate, Init, then repeated
 * DecodeToBuf calls, and Free. The reusable block is shared by all decoders in the process, so its
 * state is touched only under a mutex.
 */
#include "Runtime/Utilities/LzmaDecoder.h"

#include "Runtime/Utilities/Mutex.h"

#include <lzma/LzmaDec.h>

#include <cstdlib>
#include <new>

namespace Tarne
{
namespace WebStreamAllocator
{
namespace
{
struct SharedBlock
{
    // Guards block and inUse.
    Mutex mutex;
    void* block = nullptr; // allocated on first use, kept until exit
    bool inUse = false;
    ~SharedBlock() { std::free(block); }
};

SharedBlock& Shared()
{
    static SharedBlock shared;
    return shared;
}
} // namespace

void* Allocate(size_t size)
{
    // Falls through to a plain allocation when the block is taken or could not be allocated.
    if (size == kSharedBlockSize)
    {
        SharedBlock& shared = Shared();
        MutexLock lock(shared.mutex);
        if (!shared.inUse)
        {
            if (shared.block == nullptr)
                shared.block = std::aligned_alloc(16, kSharedBlockSize);
            if (shared.block != nullptr)
            {
                shared.inUse = true;
                return shared.block;
            }
        }
    }
    // A zero-byte request may legally return null, which a caller would read as out of memory.
    if (size == 0)
        size = 16;
    // aligned_alloc expects a multiple of the alignment, so 17 bytes become 32.
    return std::aligned_alloc(16, (size + 15) & ~size_t(15));
}

void Free(void* address)
{
    if (address == nullptr)
        return;
    SharedBlock& shared = Shared();
    {
        MutexLock lock(shared.mutex);
        // Compared by address, since the size is not known here. Other blocks are released after
        // the lock is dropped.
        if (address == shared.block)
        {
            shared.inUse = false;
            return;
        }
    }
    std::free(address);
}

bool IsSharedBlock(const void* address)
{
    SharedBlock& shared = Shared();
    MutexLock lock(shared.mutex);
    return address != nullptr && address == shared.block;
}
} // namespace WebStreamAllocator

namespace
{
void* SdkAllocate(void*, size_t size)
{
    return WebStreamAllocator::Allocate(size);
}
void SdkFree(void*, void* address)
{
    WebStreamAllocator::Free(address);
}
ISzAlloc g_Allocator = {&SdkAllocate, &SdkFree};
} // namespace

struct LzmaDecoder::State
{
    CLzmaDec decoder;
};

LzmaDecoder::LzmaDecoder() : m_State(std::make_unique<State>())
{
    LzmaDec_Construct(&m_State->decoder);
}

LzmaDecoder::~LzmaDecoder()
{
    Free();
}

int LzmaDecoder::Allocate(const uint8_t (&properties)[kPropertiesSize])
{
    // Lets one object decode several streams without leaking the previous decoder's memory.
    Free();
    LzmaDec_Construct(&m_State->decoder);
    const SRes result = LzmaDec_Allocate(&m_State->decoder, properties, kPropertiesSize, &g_Allocator);
    m_Allocated = result == SZ_OK;
    return result;
}

void LzmaDecoder::Init()
{
    LzmaDec_Init(&m_State->decoder);
}

int LzmaDecoder::DecodeToBuf(uint8_t* out, size_t* outLength, const uint8_t* in, size_t* inLength,
                             FinishMode mode, Status* status)
{
    // The SDK counts in its own SizeT, which need not be size_t, so the lengths pass through
    // locals.
    SizeT outSize = *outLength;
    SizeT inSize = *inLength;
    ELzmaStatus sdkStatus = LZMA_STATUS_NOT_SPECIFIED;
    const SRes result = LzmaDec_DecodeToBuf(&m_State->decoder, out, &outSize, in, &inSize,
                                            mode == kFinishEnd ? LZMA_FINISH_END : LZMA_FINISH_ANY, &sdkStatus);
    *outLength = outSize;
    *inLength = inSize;
    if (status != nullptr)
        *status = static_cast<Status>(sdkStatus);
    return result;
}

void LzmaDecoder::Free()
{
    // Only a successful Allocate sets the flag, so a second call or one after a failure does
    // nothing.
    if (!m_Allocated)
        return;
    LzmaDec_Free(&m_State->decoder, &g_Allocator);
    m_Allocated = false;
}
} // namespace Tarne
