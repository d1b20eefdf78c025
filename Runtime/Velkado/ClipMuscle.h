#pragma once
// The precompiled clip the Animator plays: curves streamed as keys or sampled densely, the value
// binding of each curve, and the muscle constant that carries them with the clip's root motion
// frames. Stored as one blob in the clip's arena; every reference inside is an OffsetPtr.

#include "Runtime/Velkado/BlobTransfer.h"
#include "Runtime/Velkado/HumanPose.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/OffsetPtr.h"
#include "Runtime/Velkado/ValueArray.h"

#include <cstdint>
#include <string>

namespace velkado::animation
{
struct ValueDelta
{
    float m_Start = 0.0f;
    float m_Stop = 0.0f;

    static constexpr const char* kTypeName = "ValueDelta";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Stop, "m_Stop");
    }
};

// Blocks of {time, key count, that many keys of {curve index, four coefficients}}, in words.
struct StreamedClip
{
    BlobArray<uint32_t> data;
    uint32_t curveCount = 0;

    static constexpr const char* kTypeName = "StreamedClip";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, data, "data");
        transfer.Transfer(curveCount, "curveCount");
    }
};

// m_FrameCount frames of m_CurveCount samples each.
struct DenseClip
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    BlobArray<float> m_SampleArray;

    static constexpr const char* kTypeName = "DenseClip";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FrameCount, "m_FrameCount");
        transfer.Transfer(m_CurveCount, "m_CurveCount");
        transfer.Transfer(m_SampleRate, "m_SampleRate");
        transfer.Transfer(m_BeginTime, "m_BeginTime");
        TransferBlobArray(transfer, m_SampleArray, "m_SampleArray");
    }
};

struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    OffsetPtr<ValueArrayConstant> m_Binding;

    uint32_t GetCurveCount() const { return m_StreamedClip.curveCount + m_DenseClip.m_CurveCount; }

    static constexpr const char* kTypeName = "Clip";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StreamedClip, "m_StreamedClip");
        transfer.Transfer(m_DenseClip, "m_DenseClip");
        TransferOffsetPtr(transfer, m_Binding, "m_Binding");
    }
};

constexpr uint32_t kClipIndexArrayCapacity = 134;

struct alignas(16) ClipMuscleConstant
{
    human::HumanPose m_DeltaPose;
    math::xform m_StartX;
    math::xform m_LeftFootStartX;
    math::xform m_RightFootStartX;
    math::xform m_MotionStartX;
    math::xform m_MotionStopX;
    math::float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0.0f;
    float m_StopTime = 1.0f;
    float m_OrientationOffsetY = 0.0f;
    float m_Level = 0.0f;
    float m_CycleOffset = 0.0f;
    float m_AverageAngularSpeed = 0.0f;
    StaticArray<int32_t, kClipIndexArrayCapacity> m_IndexArray;
    BlobArray<int32_t> m_AdditionalCurveIndexArray;
    BlobArray<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = true;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    ClipMuscleConstant()
    {
        m_IndexArray.count = kClipIndexArrayCapacity;
        for (int32_t& index : m_IndexArray.items)
            index = -1;
    }

    static constexpr const char* kTypeName = "ClipMuscleConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DeltaPose, "m_DeltaPose");
        transfer.Transfer(m_StartX, "m_StartX");
        transfer.Transfer(m_LeftFootStartX, "m_LeftFootStartX");
        transfer.Transfer(m_RightFootStartX, "m_RightFootStartX");
        transfer.Transfer(m_MotionStartX, "m_MotionStartX");
        transfer.Transfer(m_MotionStopX, "m_MotionStopX");
        transfer.Transfer(m_AverageSpeed, "m_AverageSpeed");
        TransferOffsetPtr(transfer, m_Clip, "m_Clip");
        transfer.Transfer(m_StartTime, "m_StartTime");
        transfer.Transfer(m_StopTime, "m_StopTime");
        transfer.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
        transfer.Transfer(m_Level, "m_Level");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_AverageAngularSpeed, "m_AverageAngularSpeed");
        TransferStaticArray(transfer, m_IndexArray, "m_IndexArray");
        TransferBlobArray(transfer, m_AdditionalCurveIndexArray, "m_AdditionalCurveIndexArray");
        TransferBlobArray(transfer, m_ValueArrayDelta, "m_ValueArrayDelta");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Transfer(m_LoopBlend, "m_LoopBlend");
        transfer.Transfer(m_LoopBlendOrientation, "m_LoopBlendOrientation");
        transfer.Transfer(m_LoopBlendPositionY, "m_LoopBlendPositionY");
        transfer.Transfer(m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
        transfer.Transfer(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
        transfer.Transfer(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
        transfer.Transfer(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
        transfer.Transfer(m_HeightFromFeet, "m_HeightFromFeet");
        transfer.Align();
    }
};

// Checks a muscle clip as read against itself: index entries are -1 or name a curve, additional
// curve indices name curves, one value delta per curve, dense samples fill frames × curves, the
// binding has a float slot per curve, and the streamed blocks stay inside their data with valid
// curve indices. False with the reason in error.
bool ValidateClipMuscleConstant(const ClipMuscleConstant& constant, std::string& error);
} // namespace velkado::animation
