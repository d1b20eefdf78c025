#include "Runtime/Velkado/AnimatorRecorder.h"

#include "Runtime/Utilities/Logging.h"

#include <cstring>

namespace velkado::animation
{
AnimatorRecorder::~AnimatorRecorder()
{
    Clear();
}

void AnimatorRecorder::Clear()
{
    for (Frame& frame : m_Frames)
        m_Allocator.Deallocate(frame.blob);
    m_Frames.clear();
    m_First = m_Last = m_Current = -1;
}

void AnimatorRecorder::SetCapacity(int32_t capacity)
{
    Clear();
    m_Capacity = capacity < -1 ? -1 : capacity;
    if (m_Capacity > 0)
        m_Frames.resize(size_t(m_Capacity));
}

void* AnimatorRecorder::CopyBlob(const AvatarMemory& memory, size_t* size)
{
    std::vector<uint8_t> blob;
    WriteAvatarMemoryBlob(memory, blob);
    void* block = m_Allocator.Allocate(blob.size(), 16);
    if (block != nullptr)
        std::memcpy(block, blob.data(), blob.size());
    if (size != nullptr)
        *size = blob.size();
    return block;
}

void AnimatorRecorder::Record(float deltaTime, const AvatarMemory& memory)
{
    if (m_Capacity == -1)
    {
        Tarne::WarningAtLine("Could not record Animator. Frame allocation has failed.", 93);
        return;
    }
    const bool empty = m_First == -1;
    const float time = empty ? 0.0f : m_Frames[size_t(m_Current)].time + deltaTime;
    void* blob = CopyBlob(memory);
    if (blob == nullptr)
    {
        Tarne::WarningAtLine("Could not record Animator. Frame allocation has failed.", 93);
        return;
    }
    const int32_t index = Next(m_Current);
    m_Current = index;
    if (index == m_First || empty)
        m_First = Next(m_First);
    m_Last = index;
    if (m_Capacity > 0)
    {
        // The frame the ring overwrites goes with it.
        Frame& slot = m_Frames[size_t(index)];
        m_Allocator.Deallocate(slot.blob);
        slot = {blob, time};
    }
    else
    {
        m_Frames.push_back({blob, time});
    }
}

AvatarMemory* AnimatorRecorder::GetFrame(float time, float* frameTime)
{
    if (m_First == -1)
        return nullptr;
    int32_t chosen = m_First;
    for (int32_t index = m_First;; index = Next(index))
    {
        if (size_t(index) >= m_Frames.size())
            break;
        if (m_Frames[size_t(index)].time <= time)
            chosen = index;
        if (index == m_Last)
            break;
    }
    m_Current = chosen;
    const Frame& frame = m_Frames[size_t(chosen)];
    if (frameTime != nullptr)
        *frameTime = frame.time;
    return static_cast<AvatarMemory*>(CopyBlob(*static_cast<const AvatarMemory*>(frame.blob)));
}

float AnimatorRecorder::CurrentFrameTime() const
{
    return m_Current == -1 ? -1.0f : m_Frames[size_t(m_Current)].time;
}
} // namespace velkado::animation
