#pragma once
// Decoders of single levels; DecompressNativeTextureFormat checks sizes before it calls them.
// Internal to Runtime/Textures.

#include <cstddef>
#include <cstdint>

namespace Tarne
{
#define TARNE_TEXTURE_DECODER(name)                                                                                    \
    void name(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,               \
              uint8_t* destination);
TARNE_TEXTURE_DECODER(DecodeDXT1)
TARNE_TEXTURE_DECODER(DecodeDXT3)
TARNE_TEXTURE_DECODER(DecodeDXT5)
TARNE_TEXTURE_DECODER(DecodeETC1)
TARNE_TEXTURE_DECODER(DecodeATCRGB)
TARNE_TEXTURE_DECODER(DecodeATCRGBA)
#undef TARNE_TEXTURE_DECODER

// PVRTC reads its whole level (blocks interpolate with their neighbours); sourceSize bounds it.
// Without alpha (the RGB formats) every pixel is opaque.
void DecodePVRTC(int width, int height, const uint8_t* source, size_t sourceSize, bool twoBitsPerPixel, bool hasAlpha,
                 int destinationWidth, int destinationHeight, uint8_t* destination);
} // namespace Tarne
