#pragma once
// Frames of an Animator's avatar memory, each one relocatable blob with its time, kept in a list
// (capacity 0 or less) or a ring (positive capacity) and handed back as fresh copies for playback.
// Capacity -1 means recording was never set up and is refused.

#include "Runtime/Velkado/AnimatorMemory.h"
#include "Runtime/Velkado/Memory.h"

#include <cstdint>
#include <vector>

namespace velkado::animation
{
class AnimatorRecorder
{
public:
    // The allocator owns the frame blobs and the copies handed out.
    explicit AnimatorRecorder(memory::Allocator& allocator) : m_Allocator(allocator) {}
    ~AnimatorRecorder();
    AnimatorRecorder(const AnimatorRecorder&) = delete;
    AnimatorRecorder& operator=(const AnimatorRecorder&) = delete;

    // Forgets every frame and takes the new capacity; a positive one sizes the ring.
    void SetCapacity(int32_t capacity);
    void Record(float deltaTime, const AvatarMemory& memory);
    // A fresh copy of the last frame not later than time (the first one when time is earlier than
    // all, the last when none is later), owned by the caller and released through GetAllocator;
    // null on an empty recorder. frameTime receives the frame's time.
    AvatarMemory* GetFrame(float time, float* frameTime = nullptr);
    // -1 when no frame is current.
    float CurrentFrameTime() const;

    int32_t GetCapacity() const { return m_Capacity; }
    int32_t GetFirst() const { return m_First; }
    int32_t GetLast() const { return m_Last; }
    int32_t GetCurrent() const { return m_Current; }
    uint32_t GetFrameCount() const { return uint32_t(m_Frames.size()); }
    memory::Allocator& GetAllocator() { return m_Allocator; }

private:
    struct Frame
    {
        void* blob = nullptr;
        float time = 0.0f;
    };
    int32_t Next(int32_t index) const { return m_Capacity > 0 ? (index + 1) % m_Capacity : index + 1; }
    void* CopyBlob(const AvatarMemory& memory, size_t* size = nullptr);
    void Clear();

    memory::Allocator& m_Allocator;
    std::vector<Frame> m_Frames;
    int32_t m_Capacity = -1;
    int32_t m_First = -1;
    int32_t m_Last = -1;
    int32_t m_Current = -1;
};
} // namespace velkado::animation
