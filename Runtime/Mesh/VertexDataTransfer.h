/*
 * Gives the serializer one traits specialization per layout record. Transfer hands the fields by
 * reference, one at a time, to the transfer object, so the order of the calls and the name strings
 * define the stored layout, whichever way the data moves.
 */
#pragma once
// Stored forms of the device's vertex layout records: "ChannelInfo" is its four bytes; a stored
// "StreamInfo" orders its fields differently from memory (stride, dividerOp, then frequency).

#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/Serialize/SerializeTraits.h"

namespace Tarne
{
template <>
struct SerializeTraits<ChannelInfo>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize = 4;
    static constexpr bool kMightContainPPtr = false;
    // Holds only while the struct is exactly these four bytes in the order Transfer visits them;
    // reordering one without the other breaks block copies.
    static constexpr bool kIsMemoryBlittable = true;
    static std::string_view GetTypeString() { return "ChannelInfo"; }
    template <class TransferFunction>
    static void Transfer(ChannelInfo& info, TransferFunction& transfer)
    {
        transfer.Transfer(info.stream, "stream");
        transfer.Transfer(info.offset, "offset");
        transfer.Transfer(info.format, "format");
        transfer.Transfer(info.dimension, "dimension");
    }
};

template <>
struct SerializeTraits<StreamInfo>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize = 12;
    static constexpr bool kMightContainPPtr = false;
    // Must stay false: a block copy would put stride, dividerOp and frequency in each other's
    // places.
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "StreamInfo"; }
    template <class TransferFunction>
    static void Transfer(StreamInfo& info, TransferFunction& transfer)
    {
        transfer.Transfer(info.channelMask, "channelMask");
        transfer.Transfer(info.offset, "offset");
        transfer.Transfer(info.stride, "stride");
        transfer.Transfer(info.dividerOp, "dividerOp");
        transfer.Transfer(info.frequency, "frequency");
    }
};
} // namespace Tarne
