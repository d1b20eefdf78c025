// Feeds arbitrary bytes to the binary read of an animation clip (plain or packed rotation curves,
// the muscle clip blob, events), then asks for its range and evaluates every curve at a few times
// and walks the muscle clip it kept, so that any unsorted key array, damaged packed curve or blob
// array that disagrees with its counts is caught by the sanitizers.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with the engine's own writer and exits.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tests/Support/SampleMuscleClip.h"

#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
const PPtr<Object> kNoScript;

std::string Written(AnimationClip& clip)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(clip, bytes);
    return std::string(bytes.begin(), bytes.end());
}

void FillCurves(AnimationClip& clip)
{
    AnimationCurve curve;
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(0.5f, 1.0f);
    curve.AddKey(1.5f, 0.25f);
    curve.SetPostInfinity(2);
    for (const char* attribute : {"m_LocalRotation.x", "m_LocalRotation.w", "m_LocalPosition.y", "m_LocalScale.z"})
        clip.SetCurve("Body/RightArm", 4, kNoScript, attribute, &curve);
    clip.SetCurve("Lamp", 108, kNoScript, "m_Intensity", &curve);
    AnimationEvent event;
    event.time = 0.5f;
    event.functionName = "OnWave";
    event.data = "hello";
    clip.AddEvent(event);
}

// The dense clip of the tests with a streamed curve beside it (one block keying it).
void FillMuscleClip(AnimationClip& clip)
{
    using namespace velkado;
    TestSupport::FillDenseMuscleClip(clip);
    animation::ClipMuscleConstant& muscle = *clip.EditMuscleClip();
    memory::Allocator& allocator = clip.GetMuscleAllocator();
    animation::StreamedClip& streamed = muscle.m_Clip->m_StreamedClip;
    streamed.curveCount = 1;
    streamed.data.count = 7;
    streamed.data.data = memory::AllocateArray<uint32_t>(allocator, 7);
    for (uint32_t i = 0; i < 7; ++i)
        streamed.data[i] = i == 1 ? 1 : 0;
    animation::ValueArrayConstant& binding = *muscle.m_Clip->m_Binding;
    binding.m_ValueArray.count = 2;
    binding.m_ValueArray.data = memory::AllocateArray<animation::ValueConstant>(allocator, 2);
    for (animation::ValueConstant& value : binding.m_ValueArray)
        value.m_Type = animation::kFloatType;
    muscle.m_ValueArrayDelta.count = 2;
    muscle.m_ValueArrayDelta.data = memory::AllocateArray<animation::ValueDelta>(allocator, 2);
    muscle.m_AdditionalCurveIndexArray.count = 1;
    muscle.m_AdditionalCurveIndexArray.data = memory::AllocateArray<int32_t>(allocator, 1);
    muscle.m_AdditionalCurveIndexArray[0] = 1;
}

void WriteSeeds(const std::string& folder)
{
    int index = 0;
    for (bool compressed : {false, true})
        for (bool muscle : {false, true})
        {
            AnimationClip* clip = CreateObject<AnimationClip>();
            clip->SetName("Wave");
            clip->SetCompressed(compressed);
            FillCurves(*clip);
            if (muscle)
                FillMuscleClip(*clip);
            FuzzSupport::WriteSeed(folder, index++, Written(*clip));
            Object::DestroyAndUnregister(clip);
        }
}

template <class Records>
void EvaluateAll(const Records& records, float start, float stop)
{
    for (const auto& record : records)
    {
        const auto& curve = record.curve;
        if (curve.GetKeyCount() == 0)
            continue;
        for (float t : {start - 1.0f, start, 0.5f * (start + stop), stop, stop + 3.0f})
            curve.EvaluateClamp(t);
        if constexpr (requires { curve.Evaluate(0.0f); })
            for (float t : {start - 1.0f, 0.5f * (start + stop), stop + 3.0f})
                curve.Evaluate(t);
    }
}

void Exercise(AnimationClip& clip)
{
    const auto [start, stop] = clip.GetRange();
    EvaluateAll(clip.GetRotationCurves(), start, stop);
    EvaluateAll(clip.GetPositionCurves(), start, stop);
    EvaluateAll(clip.GetScaleCurves(), start, stop);
    EvaluateAll(clip.GetFloatCurves(), start, stop);
    if (const velkado::animation::ClipMuscleConstant* muscle = clip.GetMuscleClip())
    {
        // A kept muscle clip keeps its promises: every array it names lies in the blob.
        const velkado::animation::Clip& runtime = *muscle->m_Clip.Get();
        float sum = 0.0f;
        for (float sample : runtime.m_DenseClip.m_SampleArray)
            sum += sample;
        for (uint32_t word : runtime.m_StreamedClip.data)
            sum += float(word & 1);
        for (const velkado::animation::ValueDelta& delta : muscle->m_ValueArrayDelta)
            sum += delta.m_Start;
        Check(muscle->m_ValueArrayDelta.count == runtime.GetCurveCount());
        (void)sum;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ExecuteRuntimeInitializeCallbacks();
    if (!InitializeEngineClasses(&RegisterAnimationClasses))
        __builtin_trap();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    AnimationClip* clip = CreateObject<AnimationClip>();
    ReadObjectFromVector(*clip, bytes);
    clip->AwakeFromLoad(0);
    Exercise(*clip);
    // What was read writes again and reads back.
    std::vector<uint8_t> written;
    WriteObjectToVector(*clip, written);
    AnimationClip* second = CreateObject<AnimationClip>();
    ReadObjectFromVector(*second, written);
    Exercise(*second);
    Object::DestroyAndUnregister(second);
    Object::DestroyAndUnregister(clip);
    return 0;
}
