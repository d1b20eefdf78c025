#pragma once
// A sound: decoded PCM in memory (a sample), encoded bytes decoded per play (a compressed sample),
// or a stream that the system's stream thread decodes ahead into a ring of at most the stream
// buffer size. Created by System::createSound, freed by release.

#include "External/AudioKit/AudioKitTypes.h"
#include "External/AudioKit/Decoder.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace AudioKit
{
// The kit's own memory: every block goes through the callbacks Memory_Initialize installed.
void* KitAlloc(size_t size);
void KitFree(void* block);
void SetKitAllocator(AllocCallback alloc, FreeCallback free);

template <class T>
struct KitAllocator
{
    using value_type = T;
    KitAllocator() = default;
    template <class U>
    KitAllocator(const KitAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(KitAlloc(n * sizeof(T))); }
    void deallocate(T* p, size_t) { KitFree(p); }
    bool operator==(const KitAllocator&) const { return true; }
};

class Sound
{
public:
    Result release();
    Result getLength(unsigned int* length, TimeUnit unit);
    Result getFormat(int* type, int* format, int* channels, int* bits);
    Result getDefaults(float* frequency, int* priority);
    Result getMode(uint32_t* mode);
    Result setMode(uint32_t mode); // loop and 2D/3D bits
    // PCM byte range of a sample; p2/length2 are always empty (no wrap in a linear buffer).
    Result lock(unsigned int offset, unsigned int length, void** p1, void** p2, unsigned int* length1,
                unsigned int* length2);
    Result unlock(void* p1, void* p2, unsigned int length1, unsigned int length2);
    Result getUserData(void** userData);
    Result setUserData(void* userData);
    Result getMemoryUsed(unsigned int* bytes);
    Result getSystemObject(System** system);

private:
    friend class System;
    friend class StreamThread;
    friend class Channel;
    enum class Kind
    {
        Sample,
        Compressed,
        Stream,
    };
    // Decoded ahead by the stream thread; the mixer takes frames as floats from the ring.
    struct StreamState
    {
        std::unique_ptr<Decoder> decoder;
        std::mutex decodeMutex; // held while the decoder runs or seeks
        std::mutex ringMutex;
        std::condition_variable ringChanged;
        std::vector<float> ring; // capacity frames × channels
        size_t capacityFrames = 0;
        size_t readFrame = 0, filledFrames = 0;
        bool ended = false;
        std::atomic<bool> loop{false};
        bool played = false;
        uint64_t decodedFrames = 0;
        std::vector<uint8_t> chunk; // at most kMaxPCMReadBytes
    };

    Sound(System* system, uint32_t mode) : m_System(system), m_Mode(mode) {}
    ~Sound() = default;
    int FrameBytes() const { return m_Channels * BytesPerSample(m_Format); }
    // Decodes into the ring until it is full or the data ends; false on a decoding error.
    bool FillStream(bool untilFull);
    void RewindStream();
    // Up to frames frames as floats from the ring; ended once the data is done and the ring empty.
    size_t TakeStreamFrames(float* out, size_t frames, bool waitForData, bool& ended);

    System* m_System;
    uint32_t m_Mode;
    Kind m_Kind = Kind::Sample;
    int m_Type = kSoundTypeUnknown;
    int m_Format = kFormatNone;
    int m_Channels = 0;
    int m_Frequency = 0;
    uint64_t m_LengthFrames = 0;
    void* m_UserData = nullptr;
    bool m_Locked = false;
    std::vector<uint8_t, KitAllocator<uint8_t>> m_PCM; // samples
    SharedBytes m_Encoded;                             // compressed samples
    CreateSoundExInfo m_Info;
    std::unique_ptr<StreamState> m_Stream;
};
} // namespace AudioKit
