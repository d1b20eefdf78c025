#pragma once
// Immediate-mode geometry of the OpenGL ES 1.1 device: vertices collected one by one between
// ImmediateBegin and ImmediateEnd and drawn from client arrays, in batches of at most
// kImmediateBatchVertices.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tarne
{
// A multiple of 3 and of 4, so a batch ends on a whole triangle or quad; 63 quads.
constexpr int kImmediateBatchVertices = 252;
constexpr int kImmediateTexCoordUnits = 8;

// 92 bytes: the stride of every client array the batch is drawn from.
struct ImmediateVertexGLES
{
    float position[3];
    float normal[3];
    uint8_t color[4]; // RGBA
    float texCoords[kImmediateTexCoordUnits][2];
};
static_assert(sizeof(ImmediateVertexGLES) == 92);

struct ImmediateModeGLES
{
    ImmediateModeGLES();

    std::vector<ImmediateVertexGLES> vertices;
    // Normal, colour and coordinates persist across batches until changed.
    ImmediateVertexGLES current{};
    GfxPrimitiveType type = kPrimitiveTriangles;
    // For quad q: 4q+1, 4q+2, 4q, 4q+2, 4q+3, 4q; 256 quads, four times what one batch needs.
    std::array<uint16_t, 6 * 256> quadIndices{};
};
} // namespace Tarne
