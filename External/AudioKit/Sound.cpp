/*
 * Answers queries about a sound and moves stream audio from its decoder to the mixer through a
 * ring of float frames. FillStream is the producer and TakeStreamFrames the consumer; they share
 * the ring's counters under ringMutex, while decodeMutex keeps the decoder to one user at a time.
 * Where both are needed, decodeMutex is taken first. The allocation functions at the end back the
 * sample memory.
 */
#include "External/AudioKit/Sound.h"

#include "External/AudioKit/SystemDetail.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace AudioKit
{
// The destructor is private, so callers hand the object back to its system instead of deleting it.
Result Sound::release()
{
    m_System->ReleaseSound(this);
    return kOK;
}

Result Sound::getLength(unsigned int* length, TimeUnit unit)
{
    if (length == nullptr)
        return kErrInvalidParam;
    switch (unit)
    {
    case kTimeUnitPCM: *length = unsigned(std::min<uint64_t>(m_LengthFrames, UINT32_MAX)); return kOK;
    // Multiplying before dividing keeps the precision: 66150 frames at 44100 Hz give 1500 ms. An
    // unknown frequency gives 0 instead of a division by zero.
    case kTimeUnitMS:
        *length = m_Frequency > 0 ? unsigned(std::min<uint64_t>(m_LengthFrames * 1000 / uint64_t(m_Frequency), UINT32_MAX)) : 0;
        return kOK;
    case kTimeUnitPCMBytes:
        *length = unsigned(std::min<uint64_t>(m_LengthFrames * uint64_t(FrameBytes()), UINT32_MAX));
        return kOK;
    default: return kErrInvalidParam;
    }
}

Result Sound::getFormat(int* type, int* format, int* channels, int* bits)
{
    if (type)
        *type = m_Type;
    if (format)
        *format = m_Format;
    if (channels)
        *channels = m_Channels;
    if (bits)
        *bits = BytesPerSample(m_Format) * 8;
    return kOK;
}

Result Sound::getDefaults(float* frequency, int* priority)
{
    if (frequency)
        *frequency = float(m_Frequency);
    if (priority)
        *priority = 128;
    return kOK;
}

Result Sound::getMode(uint32_t* mode)
{
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = m_Mode;
    return kOK;
}

Result Sound::setMode(uint32_t mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Mutex);
    // Each pair of bits is replaced as a whole, and left alone if the caller names neither. If
    // both are given, loop-off wins here and 3D wins below.
    if (mode & (kModeLoopOff | kModeLoopNormal))
        m_Mode = (m_Mode & ~uint32_t(kModeLoopOff | kModeLoopNormal)) | (mode & kModeLoopOff ? kModeLoopOff : kModeLoopNormal);
    if (mode & (kMode2D | kMode3D))
        m_Mode = (m_Mode & ~uint32_t(kMode2D | kMode3D)) | (mode & kMode3D ? kMode3D : kMode2D);
    return kOK;
}

Result Sound::lock(unsigned int offset, unsigned int length, void** p1, void** p2, unsigned int* length1,
                   unsigned int* length2)
{
    if (p1 == nullptr || length1 == nullptr)
        return kErrInvalidParam;
    if (m_Kind != Kind::Sample)
        return kErrBadCommand;
    if (m_Locked)
        return kErrAlreadyLocked;
    // Testing the offset first keeps the subtraction from going below zero, and no sum can
    // overflow. With 1000 bytes, offset 900 and length 200 fail because only 100 remain.
    if (offset > m_PCM.size() || length > m_PCM.size() - offset)
        return kErrInvalidParam;
    m_Locked = true;
    *p1 = m_PCM.data() + offset;
    *length1 = length;
    if (p2)
        *p2 = nullptr;
    if (length2)
        *length2 = 0;
    return kOK;
}

// The pointer from lock leads straight into m_PCM, so there is nothing to copy back and the
// arguments are ignored.
Result Sound::unlock(void*, void*, unsigned int, unsigned int)
{
    if (!m_Locked)
        return kErrBadCommand;
    m_Locked = false;
    return kOK;
}

Result Sound::getUserData(void** userData)
{
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = m_UserData;
    return kOK;
}

Result Sound::setUserData(void* userData)
{
    m_UserData = userData;
    return kOK;
}

Result Sound::getMemoryUsed(unsigned int* bytes)
{
    if (bytes == nullptr)
        return kErrInvalidParam;
    size_t total = m_PCM.size() + (m_Encoded ? m_Encoded->size() : 0);
    if (m_Stream)
        total += m_Stream->ring.size() * sizeof(float);
    *bytes = unsigned(std::min<size_t>(total, UINT32_MAX));
    return kOK;
}

Result Sound::getSystemObject(System** system)
{
    if (system == nullptr)
        return kErrInvalidParam;
    *system = m_System;
    return kOK;
}

// Holds decodeMutex throughout but ringMutex only for short steps, so the mixer can take frames
// while the decoder works. With untilFull false it decodes at most one chunk.
bool Sound::FillStream(bool untilFull)
{
    StreamState& s = *m_Stream;
    std::lock_guard<std::mutex> decodeLock(s.decodeMutex);
    const int frameBytes = FrameBytes();
    const size_t chunkFrames = std::max<size_t>(1, kMaxPCMReadBytes / size_t(frameBytes));
    s.chunk.resize(chunkFrames * size_t(frameBytes));
    std::vector<float> floats(chunkFrames * size_t(m_Channels));
    // The bound ends the loop even if the ring is drained as fast as it fills.
    for (int guard = 0; guard < 1 << 16; ++guard)
    {
        size_t room;
        {
            std::lock_guard<std::mutex> ringLock(s.ringMutex);
            // A loop wraps only if something was decoded since the last rewind; otherwise empty
            // data would seek and read nothing over and over.
            if (s.ended && !(s.loop && s.decodedFrames > 0))
                return true;
            room = s.capacityFrames - s.filledFrames;
        }
        // A looping play wraps; the data's end read earlier only marked where.
        if (s.ended)
        {
            if (!s.decoder->Seek(0))
                return false;
            std::lock_guard<std::mutex> ringLock(s.ringMutex);
            s.ended = false;
        }
        if (room == 0)
            return true;
        // The room measured earlier can only have grown since, because frames are added solely
        // under decodeMutex.
        const uint32_t want = uint32_t(std::min(room, chunkFrames));
        int64_t got = s.decoder->Read(s.chunk.data(), want);
        if (got < 0)
            got = 0;
        ConvertToFloat(m_Format, s.chunk.data(), size_t(got) * size_t(m_Channels), floats.data());
        {
            std::lock_guard<std::mutex> ringLock(s.ringMutex);
            const size_t channels = size_t(m_Channels);
            for (int64_t f = 0; f < got; ++f)
            {
                // The write position wraps: with capacity 8, readFrame 6 and 3 frames filled, the
                // next frame goes to slot 1.
                const size_t at = (s.readFrame + s.filledFrames) % s.capacityFrames;
                std::copy_n(floats.data() + size_t(f) * channels, channels, s.ring.data() + at * channels);
                ++s.filledFrames;
            }
            s.decodedFrames += uint64_t(got);
            // Only a read of zero frames marks the end; a short read just leads to another.
            if (got == 0)
                s.ended = true;
        }
        s.ringChanged.notify_all();
        if (!untilFull)
            return true;
    }
    return true;
}

// The inner scope gives up decodeMutex before FillStream locks it again; std::mutex isn't
// recursive, so holding on would deadlock. The ring is refilled before returning, so play can
// start at once.
void Sound::RewindStream()
{
    StreamState& s = *m_Stream;
    {
        std::lock_guard<std::mutex> decodeLock(s.decodeMutex);
        s.decoder->Seek(0);
        std::lock_guard<std::mutex> ringLock(s.ringMutex);
        s.readFrame = s.filledFrames = 0;
        s.ended = false;
        s.decodedFrames = 0;
    }
    FillStream(true);
}

size_t Sound::TakeStreamFrames(float* out, size_t frames, bool waitForData, bool& ended)
{
    StreamState& s = *m_Stream;
    std::unique_lock<std::mutex> ringLock(s.ringMutex);
    // The wanted amount is capped at the ring's capacity, as a larger request could never be met.
    // After two seconds it goes on with whatever is there.
    if (waitForData)
        s.ringChanged.wait_for(ringLock, std::chrono::seconds(2), [&] { return s.filledFrames >= std::min(frames, s.capacityFrames) || (s.ended && !s.loop); });
    // May be fewer than asked for; the rest of out is left untouched, so the caller has to deal
    // with the gap.
    const size_t n = std::min(frames, s.filledFrames);
    const size_t channels = size_t(m_Channels);
    for (size_t f = 0; f < n; ++f)
    {
        std::copy_n(s.ring.data() + s.readFrame * channels, channels, out + f * channels);
        s.readFrame = (s.readFrame + 1) % s.capacityFrames;
    }
    s.filledFrames -= n;
    // A looping stream never reports its end, even when the ring has run dry for a moment.
    ended = s.filledFrames == 0 && s.ended && !s.loop;
    return n;
}

namespace
{
AllocCallback s_Alloc = nullptr;
FreeCallback s_Free = nullptr;
} // namespace

void* KitAlloc(size_t size)
{
    void* block = s_Alloc != nullptr && size <= UINT32_MAX ? s_Alloc(unsigned(size), 0) : std::malloc(size);
    // Standard containers reach this through KitAllocator and expect a throw, not null, when
    // memory runs out.
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void KitFree(void* block)
{
    if (s_Free != nullptr)
        s_Free(block, 0);
    else
        std::free(block);
}

// Install the callbacks before any block is allocated: KitFree uses the one set at the time of
// freeing, whichever allocator the block came from.
void SetKitAllocator(AllocCallback alloc, FreeCallback free)
{
    s_Alloc = alloc;
    s_Free = free;
}
} // namespace AudioKit
