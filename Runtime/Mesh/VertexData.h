#pragma once
// The one block that holds every per-vertex channel of a mesh, interleaved into up to four
// streams. A layout is chosen from a wanted channel set, a stream assignment (which channels go
// into which stream) and a format set (format and dimension of each channel); streams follow one
// another in the block, each starting on a 16-byte boundary. The block is 32-byte aligned and has
// 16 spare bytes at its end, so vector code may read a little past the last vertex.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/VertexBufferData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Tarne
{
enum ChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2, // the whole 32-bit RGBA word is one component
    kChannelFormatByte = 3,
};
constexpr int kChannelFormatCount = 4;
constexpr uint32_t kAllShaderChannels = (1u << kShaderChannelCount) - 1;

constexpr uint32_t ChannelBit(int channel)
{
    return 1u << channel;
}

struct ChannelFormatDimension
{
    uint8_t format = 0;
    uint8_t dimension = 0;
    friend bool operator==(const ChannelFormatDimension&, const ChannelFormatDimension&) = default;
};
// One (format, dimension) per channel, in channel order.
using VertexFormatSet = std::array<ChannelFormatDimension, kShaderChannelCount>;
// The channel mask each of the four streams may hold.
using VertexStreamAssignment = std::array<uint32_t, kMaxVertexStreams>;

// A: all float. B: half normals, UVs and tangents. C: as B with byte normals and tangents.
extern const VertexFormatSet kVertexFormatSetFloat;
extern const VertexFormatSet kVertexFormatSetHalf;
extern const VertexFormatSet kVertexFormatSetHalfByte;
// Every channel in stream 0; or what skinning rewrites (position, normal, tangent) in stream 0 and
// what it only copies (colour, UVs) in stream 1.
extern const VertexStreamAssignment kVertexStreamsSingle;
extern const VertexStreamAssignment kVertexStreamsSkinned;

// IEEE half to float: zero and sign kept, denormals widened, exponent 31 infinity or NaN.
float HalfToFloat(uint16_t half);

// A pointer walking one channel of interleaved vertices; null for an absent channel.
template <class T>
struct StrideIterator
{
    uint8_t* pointer = nullptr;
    uint32_t stride = 0;

    T& operator*() const { return *reinterpret_cast<T*>(pointer); }
    T& operator[](size_t i) const { return *reinterpret_cast<T*>(pointer + i * stride); }
    StrideIterator& operator++()
    {
        pointer += stride;
        return *this;
    }
    bool IsNull() const { return pointer == nullptr; }
    friend bool operator==(const StrideIterator& a, const StrideIterator& b) { return a.pointer == b.pointer; }
};

class VertexData
{
public:
    static constexpr std::string_view kTypeName = "VertexData";

    VertexData() = default;
    ~VertexData() { Deallocate(); }
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // The layout alone; no data moves.
    void UpdateStreams(uint32_t wantedChannels, uint32_t vertexCount, const VertexStreamAssignment& streams,
                       const VertexFormatSet& formats);
    // A new layout and block; the channels present in both layouts keep their first
    // min(old, new) vertices. An unchanged layout grows or shrinks the block in place.
    void Resize(uint32_t vertexCount, uint32_t wantedChannels, const VertexStreamAssignment& streams,
                const VertexFormatSet& formats);
    // Copies or converts the channels of mask between two layouts, for vertexCount vertices. A
    // format pair without a conversion is reported and its destination channel zero-filled.
    static void CopyChannels(uint32_t vertexCount, uint32_t mask, const ChannelInfo* sourceChannels,
                             const StreamInfo* sourceStreams, const uint8_t* sourceData,
                             const ChannelInfo* destinationChannels, const StreamInfo* destinationStreams,
                             uint8_t* destinationData);
    void Swap(VertexData& other);
    // Frees the block; layout, vertex count and channel mask stay.
    void Deallocate();
    // Back to no channels, no vertices, no block.
    void Clear();

    VertexStreamAssignment GetStreamMasks() const;
    VertexFormatSet GetFormatSet() const;

    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const ChannelInfo* GetChannels() const { return m_Channels.data(); }
    const StreamInfo* GetStreams() const { return m_Streams.data(); }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    bool HasChannel(int channel) const { return (m_CurrentChannels & ChannelBit(channel)) != 0; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetDataPtr() { return m_Data; }
    const uint8_t* GetDataPtr() const { return m_Data; }
    // Null while there is no block or the channel is absent.
    uint8_t* GetChannelPointer(int channel) const;
    uint32_t GetChannelStride(int channel) const { return m_Streams[m_Channels[channel].stream].stride; }
    template <class T>
    StrideIterator<T> MakeStrideIterator(int channel) const
    {
        return {GetChannelPointer(channel), GetChannelStride(channel)};
    }
    template <class T>
    StrideIterator<T> MakeEndIterator(int channel) const
    {
        StrideIterator<T> it = MakeStrideIterator<T>(channel);
        if (it.pointer != nullptr)
            it.pointer += size_t(m_VertexCount) * it.stride;
        return it;
    }

    // After a read: null when the stored data was sound, else what was wrong with it (the data
    // is then left empty).
    const char* GetReadError() const { return m_ReadError; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void Allocate();
    // Checks stored channels and streams before they are trusted; null when sound.
    const char* CheckStoredLayout(uint32_t storedChannels, uint32_t streamMask) const;

    std::array<ChannelInfo, kShaderChannelCount> m_Channels{};
    std::array<StreamInfo, kMaxVertexStreams> m_Streams{};
    uint32_t m_VertexSize = 0; // sum of the four strides
    uint8_t* m_Data = nullptr; // m_DataSize + 16 bytes, 32-byte aligned; null when none
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    const char* m_ReadError = nullptr;
};
} // namespace Tarne
