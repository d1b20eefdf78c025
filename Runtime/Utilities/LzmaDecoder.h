#pragma once
// Our layer over the LZMA SDK's buffer decoder: allocate from the 5 property bytes, initialise,
// decode into caller buffers step by step, free. The SDK's own types stay in the .cpp. Decoder
// memory comes from the web-stream allocator below.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Tarne
{
// The allocator behind every LZMA decoder. A request of exactly kSharedBlockSize bytes (the usual
// dictionary) is served from one process-wide block while that block is free, so back-to-back
// streams do not each map 8 MiB; other requests, and that size while the block is taken, are
// plain 16-byte aligned allocations. Freeing the shared block only marks it free; it is released
// at process exit.
namespace WebStreamAllocator
{
constexpr size_t kSharedBlockSize = 8388608;
// Null when the memory cannot be had.
void* Allocate(size_t size);
void Free(void* address);
bool IsSharedBlock(const void* address);
} // namespace WebStreamAllocator

class LzmaDecoder
{
public:
    static constexpr size_t kPropertiesSize = 5; // lc/lp/pb byte, then the dictionary size (LE)

    enum FinishMode
    {
        kFinishAny = 0, // the output may stop anywhere
        kFinishEnd = 1, // the output buffer covers the last bytes of the stream
    };
    enum Status
    {
        kStatusNotSpecified = 0,
        kStatusFinishedWithMark = 1,
        kStatusNotFinished = 2,
        kStatusNeedsMoreInput = 3,
        kStatusMaybeFinishedWithoutMark = 4,
    };
    // Results of Allocate and DecodeToBuf (the SDK's codes).
    enum Result
    {
        kOK = 0,
        kErrorData = 1,
        kErrorMemory = 2,
        kErrorUnsupported = 4,
    };

    LzmaDecoder();
    ~LzmaDecoder(); // frees the decoder when it is still allocated
    LzmaDecoder(const LzmaDecoder&) = delete;
    LzmaDecoder& operator=(const LzmaDecoder&) = delete;

    int Allocate(const uint8_t (&properties)[kPropertiesSize]);
    void Init();
    // outLength and inLength carry the room on entry and what was produced / consumed on return.
    int DecodeToBuf(uint8_t* out, size_t* outLength, const uint8_t* in, size_t* inLength, FinishMode mode,
                    Status* status);
    void Free();
    bool IsAllocated() const { return m_Allocated; }

private:
    struct State;
    std::unique_ptr<State> m_State;
    bool m_Allocated = false;
};
} // namespace Tarne
