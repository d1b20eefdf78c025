#pragma once
// Sampling a runtime clip at a time in seconds. The streamed form keeps, per clip instance, a
// cache of the segment last applied to each curve and a cursor into the key blocks; sampling
// forward costs only the blocks passed, sampling backward replays from the start. The dense form
// interpolates two frames.

#include "Runtime/Velkado/ClipMuscle.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/ValueArray.h"

#include <cstdint>

namespace velkado::animation
{
// The segments last applied to four curves (lane k for curve 4 × block + k): their start times
// and cubic coefficients, each term of the four side by side so that sampling loads it at once.
struct alignas(16) StreamedCurveCacheBlock
{
    float time[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float coefficients[4][4] = {}; // [coefficient][lane]
};

struct StreamedClipMemory
{
    StreamedCurveCacheBlock* m_Caches = nullptr; // one per four streamed curves
    uint32_t m_CacheCount = 0;                   // curves
    float m_Time = 0.0f;  // the time the cache was last advanced to; -infinity when rewound
    int32_t m_Cursor = 0; // byte offset of the first block not yet applied
};

// Where a curve writes in the skeleton; filled by the Animator's binding.
struct ClipCurveBinding
{
    int32_t targetIndex = -1;
    int32_t component = -1;
};

struct ClipMemory
{
    ClipCurveBinding* m_Bindings = nullptr; // one per curve of both forms
    StreamedClipMemory m_StreamedClipCache;
};

// The curve results: curve k in float slot k.
struct ClipOutput
{
    ValueArray* m_Values = nullptr;
};

// Null when the header cannot be had.
ClipMemory* CreateClipMemory(const Clip& clip, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
ClipOutput* CreateClipOutput(const Clip& clip, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

// True when the streamed form is the one in use.
inline bool IsStreamedClip(const Clip& clip)
{
    return clip.m_StreamedClip.data.count != 0;
}
// The number of curves of the form in use.
uint32_t ClipCurveCount(const Clip& clip);

// Moves the cache to time: forward through the blocks whose time is below it, or from the start
// when time is earlier than the cache. Stops at the end of the data; a curve no block has keyed
// yet reads 0.
void SeekStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time);
// One curve of the form in use at time; 0 for a curve the clip does not have.
float EvaluateClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve);
// Every curve into the float pool of the output (as many as it has slots for).
void EvaluateClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output);
} // namespace velkado::animation
