// The OpenGL ES 1.1 device's texture uploads and readback, through the upload code both GL ES
// devices share (TextureUploadGLES.h) over this device's format table: no colour spaces, no cube
// maps.

#include "Runtime/GfxDevice/GLESTextures/TextureUploadGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <GLES2/gl2ext.h>

#include <array>

namespace Tarne
{
namespace
{
// One more than the highest format number, so that number itself still has a row and the format
// can index the table directly.
constexpr int kFormatRows = kTexFormatCompressedReserved40 + 1;

// A compressed upload names its format once and has no component type, so the token fills both
// format fields and the type stays 0. The nonzero internal format keeps such a row distinct from
// an empty one.
constexpr GLESFormatRow Compressed(GLenum internalFormat)
{
    return {GLint(internalFormat), internalFormat, 0};
}

// Formats 5, 6, 8, 9, the ATC formats and 38 to 40 have no GL form here.
constexpr std::array<GLESFormatRow, kFormatRows> MakeFormatTable()
{
    // Value-initialised, so a format that gets no assignment below keeps an all-zero row, the same
    // answer RowGLES gives for a number outside the table.
    std::array<GLESFormatRow, kFormatRows> rows{};
    rows[kTexFormatAlpha8] = {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE};
    // Same GL triple as RGBA4444 below, so the row alone does not tell the two channel orders
    // apart.
    rows[kTexFormatARGB4444] = {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    rows[kTexFormatRGB24] = {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE};
    rows[kTexFormatRGBA32] = {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE};
    rows[kTexFormatRGB565] = {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    rows[kTexFormatDXT1] = Compressed(GL_COMPRESSED_RGB_S3TC_DXT1_EXT);
    rows[kTexFormatDXT3] = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT);
    rows[kTexFormatDXT5] = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
    rows[kTexFormatRGBA4444] = {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    rows[kTexFormatPVRTC_RGB2] = Compressed(GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG);
    rows[kTexFormatPVRTC_RGBA2] = Compressed(GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG);
    rows[kTexFormatPVRTC_RGB4] = Compressed(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG);
    rows[kTexFormatPVRTC_RGBA4] = Compressed(GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG);
    rows[kTexFormatETC_RGB4] = Compressed(GL_ETC1_RGB8_OES);
    // GL_EXT_texture_format_BGRA8888 takes BGRA as both internal format and format.
    rows[kTexFormatBGRA32] = {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE};
    return rows;
}
constexpr std::array<GLESFormatRow, kFormatRows> kFormatTable = MakeFormatTable();

// Passed by address to the shared upload and readback code as its format lookup. The unnamed flag
// has no effect here, and the callers that pass one pass false.
GLESFormatRow RowGLES(int32_t format, bool)
{
    // The range test comes before the cast: -1 turned into size_t would index far past the end.
    // Out of range gives an empty row.
    return format >= 0 && format < kFormatRows ? kFormatTable[size_t(format)] : GLESFormatRow{};
}
} // namespace

void GfxDeviceGLES::UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* data, int dataSize,
                                    int width, int height, TextureFormat format, int mipCount, uint32_t,
                                    int skipMipLevels, TextureColorSpace)
{
    // Tested before the bind, so a rejected call leaves the texture binding as it was.
    if (dimension != kTexDim2D)
    {
        ErrorAtLine(Format("Incorrect texture dimension! (dimension = %d)", int(dimension)), __LINE__);
        return;
    }
    // GL uploads write into the bound texture, so the bind must precede the upload. The previous
    // binding is not restored.
    SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
    // The id goes through uint32_t first, so it is widened with zeros: an id of -1 would become
    // 4294967295, not a 64-bit value with all bits set.
    UploadTexture2DLevelsGLES(&RowGLES, uint64_t(uint32_t(texture.id)), data, dataSize, width, height, format,
                              mipCount, skipMipLevels, false);
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                           int y, int width, int height, TextureFormat format, TextureColorSpace)
{
    // Takes no dimension argument: the target is bound as a 2D texture whatever it was created as.
    SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
    UploadTextureSubData2DLevelGLES(&RowGLES, data, dataSize, mipLevel, x, y, width, height, format, false);
}

bool GfxDeviceGLES::ReadbackImage(Image& image, int left, int bottom, int width, int height, int destX, int destY)
{
    return ReadbackImageGLES(&RowGLES, image, left, bottom, width, height, destX, destY);
}
} // namespace Tarne
