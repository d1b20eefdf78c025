#pragma once
// Software decoding of the block-compressed texture formats that a device may lack: DXT1, DXT3,
// DXT5, ETC1, PVRTC (2 and 4 bits per pixel, with and without alpha) and ATC (RGB and RGBA).

#include <cstddef>
#include <cstdint>

namespace Tarne
{
// Whether DecompressNativeTextureFormat has a decoder for the format.
bool CanDecompressTextureFormat(int32_t format);

// Decodes one level of width x height pixels of format from source (sourceSize bytes, which must
// hold CalculateImageSize(width, height, format)) into RGBA32 bytes, red first, in a destination
// of destinationWidth x destinationHeight pixels with rows of destinationWidth * 4 bytes. The
// destination must be at least as large as the level; upload passes a size of at least 4 x 4 so
// that whole blocks fit. Pixels the format's blocks cover are written as far as the destination
// reaches, the rest is left as it was. Returns false, writing nothing, for a format without a
// decoder, a non-positive size, a source too short or a destination too small.
bool DecompressNativeTextureFormat(int32_t format, int width, int height, const uint8_t* source, size_t sourceSize,
                                   int destinationWidth, int destinationHeight, uint8_t* destination);

// Tests only: false makes the decoders take their portable forms even where the CPU has AVX2;
// true returns to the choice made from the CPU's features.
void SetTextureDecodersUseSIMD(bool enabled);
} // namespace Tarne
