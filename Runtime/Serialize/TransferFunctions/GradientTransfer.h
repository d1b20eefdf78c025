/*
 * Moves a Gradient through a transfer visitor field by field, so one routine serves reading and
 * writing alike and its order of calls is the stored layout. The stream is aligned after the last
 * field, and a reading visitor then has the gradient repair its key counts.
 */
#pragma once
// The stored form of a colour gradient ("GradientNEW"): its field order is its memory order.

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Gradient.h"

namespace Tarne
{
template <>
struct SerializeTraits<Gradient>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize = 68;
    static constexpr bool kMightContainPPtr = false;
    // False although the order matches memory: a raw copy would skip the closing alignment and the
    // repair of the counts.
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "GradientNEW"; }
    template <class TransferFunction>
    static void Transfer(Gradient& gradient, TransferFunction& transfer)
    {
        static const char* const kKeyNames[] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
        static const char* const kColorTimeNames[] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                      "ctime4", "ctime5", "ctime6", "ctime7"};
        static const char* const kAlphaTimeNames[] = {"atime0", "atime1", "atime2", "atime3",
                                                      "atime4", "atime5", "atime6", "atime7"};
        // Three separate runs, not one record per key: ctime0 follows key7. The name tables hold
        // eight entries, so kMaxKeys must not exceed 8.
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
            transfer.Transfer(gradient.m_Keys[i], kKeyNames[i]);
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
            transfer.Transfer(gradient.m_ColorTimes[i], kColorTimeNames[i]);
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
            transfer.Transfer(gradient.m_AlphaTimes[i], kAlphaTimeNames[i]);
        transfer.Transfer(gradient.m_NumColorKeys, "m_NumColorKeys");
        transfer.Transfer(gradient.m_NumAlphaKeys, "m_NumAlphaKeys");
        transfer.Align();
        // Comes last because both counts must have been read first; for other visitors the call is
        // not compiled in.
        if constexpr (TransferFunction::IsReading())
            gradient.RepairKeyCounts();
    }
};
} // namespace Tarne
