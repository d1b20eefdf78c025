#pragma once
// The stored form of a key-framed curve: its keys sorted by time and the wrap modes before the
// first and after the last key. Evaluation belongs to the animation system; until it exists this
// record is what script fields of curves are read into and written from.

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tarne
{
// 16 bytes, the layout shared with the managed Keyframe.
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inSlope = 0.0f;
    float outSlope = 0.0f;
};

template <>
struct SerializeTraits<Keyframe>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize = sizeof(Keyframe);
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kIsMemoryBlittable = true;
    static std::string_view GetTypeString() { return "Keyframe"; }
    template <class TransferFunction>
    static void Transfer(Keyframe& key, TransferFunction& transfer)
    {
        transfer.Transfer(key.time, "time");
        transfer.Transfer(key.value, "value");
        transfer.Transfer(key.inSlope, "inSlope");
        transfer.Transfer(key.outSlope, "outSlope");
    }
};

struct AnimationCurve
{
    // Wrap mode codes as stored.
    enum WrapCode : int32_t
    {
        kPingPong = 0,
        kRepeat = 1,
        kClamp = 2,
    };

    std::vector<Keyframe> m_Curve; // sorted by time
    int32_t m_PreInfinity = kClamp;
    int32_t m_PostInfinity = kClamp;
};

template <>
struct SerializeTraits<AnimationCurve>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize = 12;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction>
    static void Transfer(AnimationCurve& curve, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(curve.m_Curve, "m_Curve", kMetaFlagInternalField);
        transfer.TransferWithTypeString(curve.m_PreInfinity, "m_PreInfinity", "int", kMetaFlagInternalField);
        transfer.TransferWithTypeString(curve.m_PostInfinity, "m_PostInfinity", "int", kMetaFlagInternalField);
    }
};
} // namespace Tarne
