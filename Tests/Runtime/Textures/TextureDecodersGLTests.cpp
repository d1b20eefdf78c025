// The software decoders against Mesa's own decoding of the same blocks: each level is uploaded
// compressed through the GL table on a headless OpenGL ES 2.0 context, drawn texel for texel into
// the context's RGBA target and read back.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/Textures/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"

#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/TextureSampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;
using Bytes = std::vector<uint8_t>;

constexpr GLenum kCompressedRGBDXT1 = 0x83F0;
constexpr GLenum kCompressedRGBADXT3 = 0x83F2;
constexpr GLenum kCompressedRGBADXT5 = 0x83F3;
constexpr GLenum kETC1RGB8 = 0x8D64;
constexpr int kSize = 16; // 4 x 4 blocks

// Blocks of every kind the decoders branch on, from a fixed generator.
Bytes RandomBlocks(size_t bytes, uint32_t seed)
{
    Bytes data(bytes);
    for (uint8_t& b : data)
    {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    return data;
}

// In a differential ETC1 block a base plus its delta must stay within 5 bits (decoders of the
// later format read such blocks as other modes): out-of-range deltas become 0.
void KeepDifferentialColoursInRange(Bytes& data)
{
    for (size_t block = 0; block + 8 <= data.size(); block += 8)
    {
        if ((data[block + 3] & 2) == 0)
            continue;
        for (int c = 0; c < 3; ++c)
        {
            uint8_t& byte = data[block + size_t(c)];
            const int delta = (byte & 7) >= 4 ? (byte & 7) - 8 : (byte & 7);
            const int sum = (byte >> 3) + delta;
            if (sum < 0 || sum > 31)
                byte &= 0xF8;
        }
    }
}

// Mesa's pixels of the compressed level, or empty when the upload failed.
Bytes MesaDecode(const HeadlessGLContext& gl, GLenum internalFormat, const Bytes& data)
{
    const GLESFunctions& f = GetGLES();
    GLuint texture = 0;
    f.GenTextures(1, &texture);
    f.ActiveTexture(GL_TEXTURE0);
    f.BindTexture(GL_TEXTURE_2D, texture);
    f.CompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat, kSize, kSize, 0, GLsizei(data.size()), data.data());
    Bytes pixels;
    if (f.GetError() == GL_NO_ERROR)
        pixels = TestSupport::DrawBoundTexture2D(gl.Width(), gl.Height());
    f.DeleteTextures(1, &texture);
    return pixels;
}

struct Comparison
{
    const char* name;
    int32_t format;
    GLenum internalFormat;
    const char* extension;
    size_t colourBlockOffset; // where the DXT colour block starts in each block
    size_t blockBytes;
};

TEST(TextureDecoders, AgreeWithMesaWithinTwoPerChannel)
{
    HeadlessGLContext gl(HeadlessGLContext::API::kGLES20, kSize, kSize);
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    const char* extensions = reinterpret_cast<const char*>(GetGLES().GetString(GL_EXTENSIONS));
    const Comparison comparisons[] = {
        {"DXT1", kTexFormatDXT1, kCompressedRGBDXT1, "GL_EXT_texture_compression_dxt1", 0, 8},
        {"DXT3", kTexFormatDXT3, kCompressedRGBADXT3, "GL_EXT_texture_compression_s3tc", 8, 16},
        {"DXT5", kTexFormatDXT5, kCompressedRGBADXT5, "GL_EXT_texture_compression_s3tc", 8, 16},
        {"ETC1", kTexFormatETC_RGB4, kETC1RGB8, "GL_OES_compressed_ETC1_RGB8_texture", 0, 0},
    };
    for (const Comparison& c : comparisons)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(HasGLExtension(extensions, c.extension)) << c.extension << " missing from " << extensions;
        const size_t size = size_t(CalculateImageSize(kSize, kSize, c.format));
        Bytes data = RandomBlocks(size, 0x5EED0000u + uint32_t(c.format));
        if (c.blockBytes != 0)
        {
            // Order the end points of each colour block so that both DXT1 modes appear: c0 > c1
            // in even blocks, c0 <= c1 in odd ones.
            for (size_t block = 0; block * c.blockBytes < size; ++block)
            {
                uint8_t* colour = data.data() + block * c.blockBytes + c.colourBlockOffset;
                const uint16_t c0 = uint16_t(colour[0] | colour[1] << 8), c1 = uint16_t(colour[2] | colour[3] << 8);
                if ((block % 2 == 0) != (c0 > c1))
                {
                    std::swap(colour[0], colour[2]);
                    std::swap(colour[1], colour[3]);
                }
            }
        }
        if (c.format == kTexFormatETC_RGB4)
            KeepDifferentialColoursInRange(data);
        Bytes ours(size_t(kSize) * kSize * 4);
        ASSERT_TRUE(
            DecompressNativeTextureFormat(c.format, kSize, kSize, data.data(), data.size(), kSize, kSize, ours.data()));
        const Bytes mesa = MesaDecode(gl, c.internalFormat, data);
        ASSERT_EQ(ours.size(), mesa.size()) << "Mesa refused the upload";
        int worst = 0;
        for (size_t i = 0; i < ours.size(); ++i)
        {
            const int difference = std::abs(int(ours[i]) - int(mesa[i]));
            worst = std::max(worst, difference);
            if (difference > 2)
            {
                ADD_FAILURE() << "pixel " << i / 4 << " channel " << i % 4 << ": ours " << int(ours[i]) << ", Mesa "
                              << int(mesa[i]);
                break;
            }
        }
        EXPECT_LE(worst, 2);
    }
}
} // namespace
} // namespace Tarne
