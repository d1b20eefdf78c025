#pragma once
// A small valid muscle clip for tests and fuzz seeds: one dense curve over two frames, bound to one
// float slot with value id 1234, with its value delta and the first index entry naming it.

#include "Runtime/Animation/AnimationClip.h"

namespace Tarne::TestSupport
{
inline void FillDenseMuscleClip(AnimationClip& clip)
{
    using namespace velkado;
    animation::ClipMuscleConstant& muscle = *clip.EditMuscleClip();
    memory::Allocator& allocator = clip.GetMuscleAllocator();
    animation::Clip* runtime = memory::AllocateObject<animation::Clip>(allocator);
    muscle.m_Clip = runtime;
    animation::DenseClip& dense = runtime->m_DenseClip;
    dense.m_FrameCount = 2;
    dense.m_CurveCount = 1;
    dense.m_SampleRate = 30.0f;
    dense.m_SampleArray.count = 2;
    dense.m_SampleArray.data = memory::AllocateArray<float>(allocator, 2);
    dense.m_SampleArray[0] = 0.25f;
    dense.m_SampleArray[1] = 0.75f;
    auto* binding = memory::AllocateObject<animation::ValueArrayConstant>(allocator);
    binding->m_ValueArray.count = 1;
    binding->m_ValueArray.data = memory::AllocateArray<animation::ValueConstant>(allocator, 1);
    binding->m_ValueArray[0].m_ID = 1234;
    binding->m_ValueArray[0].m_Type = animation::kFloatType;
    runtime->m_Binding = binding;
    muscle.m_ValueArrayDelta.count = 1;
    muscle.m_ValueArrayDelta.data = memory::AllocateArray<animation::ValueDelta>(allocator, 1);
    muscle.m_IndexArray[0] = 0;
}
} // namespace Tarne::TestSupport
