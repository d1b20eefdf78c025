#pragma once
// The packed form of a rotation curve in compressed clips: key times in hundredths of a second as
// packed differences, values as 32-bit quaternions, slopes as 6-bit floats.

#include "Runtime/Mesh/PackedBitVector.h"

#include <cstdint>
#include <string>

namespace Tarne
{
struct QuaternionCurve;

struct CompressedAnimationCurve
{
    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;
    std::string m_Path;

    void CompressQuatCurve(const QuaternionCurve& source);
    // A record whose counts disagree (values not one per time, slopes not four or eight per key,
    // data shorter than its counts) gives an empty curve and logs why; false then.
    bool DecompressQuatCurve(QuaternionCurve& destination) const;

    static constexpr std::string_view kTypeName = "CompressedAnimationCurve";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Align();
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.TransferWithTypeString(m_PreInfinity, "m_PreInfinity", "int");
        transfer.TransferWithTypeString(m_PostInfinity, "m_PostInfinity", "int");
    }
};
} // namespace Tarne
