#pragma once
// A layer mask's stored form: a "BitField" holding "m_Bits".

#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <string_view>

namespace Tarne
{
struct CullingMaskBits
{
    static constexpr std::string_view kTypeName = "BitField";
    static constexpr uint32_t kMetaFlagCullingMaskBits = 0x400000 | kMetaFlagInternalField;
    uint32_t m_Bits = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", kMetaFlagCullingMaskBits);
    }
};
} // namespace Tarne
