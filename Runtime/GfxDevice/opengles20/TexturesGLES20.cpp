/*
 * Maps engine texture formats to their OpenGL ES 2.0 forms and uploads 2D and cube textures with
 * them. The device's upload methods forward to free functions, which bind the texture on unit 0
 * and then send the pixels to whatever is bound there. The format table is handed to the shared
 * GLES code as the function RowGLES20, so uploads and readback choose from the same rows. Cube
 * maps are walked face by face here, while the 2D paths leave the levels to the shared code.
 */
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"

#include "Runtime/GfxDevice/GLESTextures/TextureUploadGLES.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Textures/TextureLevels.h"
#include "Runtime/Textures/UploadLevelPixels.h"
#include "Runtime/Utilities/GPUAllocation.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Tarne
{
namespace
{
// The GL form of a texture format on OpenGL ES 2.0. Compressed rows hold their internal format
// in `format` and no type; a 0 format is no GL form (in that colour space).
struct FormatRowGLES20
{
    GLenum format = 0;
    GLenum sRGBFormat = 0;
    GLenum type = 0;
    int32_t fallback = kTexFormatRGBA32;
};

// One row for each format number up to the last, so the number itself is the index. Numbers that
// get no entry keep zeros, which means no GL form.
constexpr int kFormatRows = kTexFormatCompressedReserved40 + 1;

// Format 6 has no row: its 16-byte float pixels are converted to RGBA32 (the fallback) rather
// than sent as half floats, which would need a second conversion of their own.
constexpr std::array<FormatRowGLES20, kFormatRows> MakeFormatTable()
{
    std::array<FormatRowGLES20, kFormatRows> rows{};
    // Formats with no sRGB variant that still repeat their plain format in the second column, such
    // as this one, are uploaded unconverted when sRGB is asked for. A 0 there, as in the PVRTC
    // rows, means that the sRGB request has no GL form.
    rows[kTexFormatAlpha8] = {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE};
    rows[kTexFormatARGB4444] = {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    rows[kTexFormatRGB24] = {GL_RGB, GL_SRGB_EXT, GL_UNSIGNED_BYTE};
    rows[kTexFormatRGBA32] = {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE};
    rows[kTexFormatRGB565] = {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    rows[kTexFormatBGR24].fallback = kTexFormatRGB24;
    rows[kTexFormatAlphaLum16].fallback = kTexFormatAlpha8;
    rows[kTexFormatDXT1] = {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, 0};
    rows[kTexFormatDXT3] = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, 0};
    rows[kTexFormatDXT5] = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 0};
    rows[kTexFormatRGBA4444] = {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    rows[kTexFormatPVRTC_RGB2] = {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0, 0};
    rows[kTexFormatPVRTC_RGBA2] = {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0};
    rows[kTexFormatPVRTC_RGB4] = {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0, 0};
    rows[kTexFormatPVRTC_RGBA4] = {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0};
    rows[kTexFormatETC_RGB4] = {GL_ETC1_RGB8_OES, 0, 0};
    rows[kTexFormatATC_RGB4] = {GL_ATC_RGB_AMD, 0, 0};
    rows[kTexFormatATC_RGBA8] = {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, 0, 0};
    rows[kTexFormatBGRA32] = {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE};
    return rows;
}
constexpr std::array<FormatRowGLES20, kFormatRows> kFormatTable = MakeFormatTable();

const FormatRowGLES20& FormatRow(int32_t format)
{
    // Static, because a reference to it is returned. Negative or too large format numbers end up
    // here and read as having no GL form.
    static constexpr FormatRowGLES20 kNone{};
    return format >= 0 && format < kFormatRows ? kFormatTable[size_t(format)] : kNone;
}

GLenum FormatColumn(const FormatRowGLES20& row, bool sRGB)
{
    return sRGB ? row.sRGBFormat : row.format;
}

bool IsSRGB(TextureColorSpace colorSpace)
{
    // Values 1 and 2 both select the sRGB column; any other value selects the plain one.
    return int(colorSpace) == 1 || int(colorSpace) == 2;
}

uint64_t AllocationKey(TextureID texture)
{
    // DeleteTexture builds the same key, so what is registered here is removed there. The two must
    // change together.
    return uint64_t(uint32_t(texture.id));
}

// The device's format table for the shared upload code.
GLESFormatRow RowGLES20(int32_t format, bool sRGB)
{
    const FormatRowGLES20& row = FormatRow(format);
    const GLenum glFormat = FormatColumn(row, sRGB);
    if (glFormat == 0)
        return {};
    // OpenGL ES 2.0 itself wants the internal format equal to the pixel format, so one value
    // serves for both. BGRA32 is the exception: its pixels are described as GL_BGRA_EXT and stored
    // as GL_RGBA.
    return {format == kTexFormatBGRA32 ? GLint(GL_RGBA) : GLint(glFormat), glFormat, row.type};
}
} // namespace

CompressedImageSize GetCompressedImageSize(int32_t format, bool sRGB, int width, int height)
{
    CompressedImageSize result;
    if (!IsCompressedTextureFormat(format))
        return result;
    // This can be 0 for a compressed format without an sRGB form, such as PVRTC, while the size is
    // still filled in.
    result.internalFormat = FormatColumn(FormatRow(format), sRGB);
    // Whole blocks, as GL counts them (an ETC1 side of 6 is two blocks).
    result.size = CalculateImageSize(width, height, format);
    return result;
}

void UploadTexture2DGLES(GfxDeviceGLES20& device, TextureID texture, TextureDimension dimension, const uint8_t* data,
                         int dataSize, int width, int height, int32_t format, int mipCount, int levelSkip,
                         TextureColorSpace colorSpace)
{
    if (dimension != kTexDim2D)
    {
        ErrorAtLine(Format("Incorrect texture dimension! (dimension = %d)", int(dimension)), __LINE__);
        return;
    }
    // The shared code receives only a bookkeeping key, not a texture to bind, so the bind has to
    // come first.
    device.BindTextureForUpload(texture, kTexDim2D);
    UploadTexture2DLevelsGLES(&RowGLES20, AllocationKey(texture), data, dataSize, width, height, format, mipCount,
                              levelSkip, IsSRGB(colorSpace));
}

void UploadTextureSubData2DGLES(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, int dataSize,
                                int mipLevel, int x, int y, int width, int height, int32_t format,
                                TextureColorSpace colorSpace)
{
    device.BindTextureForUpload(texture, kTexDim2D);
    // No allocation key is passed: replacing part of a level leaves the texture's storage size as
    // it was.
    UploadTextureSubData2DLevelGLES(&RowGLES20, data, dataSize, mipLevel, x, y, width, height, format,
                                    IsSRGB(colorSpace));
}

void UploadTextureCubeGLES(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, int dataSize,
                           int faceDataSize, int size, int32_t format, int mipCount, TextureColorSpace colorSpace)
{
    const GLESFunctions& gl = GetGLES();
    const UploadFormatChoice choice = SelectUploadFormatGLES(&RowGLES20, format);
    // The old entry goes before the upload, and the new total is registered at the end.
    UnregisterGPUAllocation(AllocationKey(texture));
    device.BindTextureForUpload(texture, kTexDimCUBE);
    // Rows are tightly packed. With GL's default alignment of 4, an RGB24 row of 2 pixels would be
    // read as 8 bytes instead of 6, shifting all rows after it.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);

    const int maxSize = GetDeviceCaps().maxCubeMapSize;
    // Negative sizes count as 0, since a direct cast to size_t would turn them into huge ones.
    const size_t available = size_t(std::max(dataSize, 0));
    const size_t faceBytes = size_t(std::max(faceDataSize, 0));
    GLESLevelSender sender(&RowGLES20, format, choice, IsSRGB(colorSpace));
    size_t total = 0;
    bool stopped = false;
    for (int face = 0; face < 6 && !stopped; ++face)
    {
        // The offset is compared first so that the subtraction cannot wrap below zero. With 500
        // bytes given and 100 per face, face 5 starts at 500 with nothing left, so the upload ends
        // after five faces.
        const size_t offset = size_t(face) * faceBytes;
        if (data == nullptr || offset > available || faceBytes > available - offset)
        {
            ErrorAtLine(Format("Cubemap data ends before face %d (%d bytes given, %d per face); the upload stops", face,
                               dataSize, faceDataSize),
                        __LINE__);
            break;
        }
        // The six face targets are consecutive GL values in the order +X, -X, +Y, -Y, +Z, -Z, so
        // the data must hold its faces in that order.
        const GLenum target = GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
        // Counts the levels too large for the device, afresh for each face. With size 4096 and a
        // limit of 2048, level 0 is skipped and level 1 is sent as GL level 0, so the chain still
        // starts at 0.
        int oversize = 0;
        const int walked =
            WalkMipLevels(format, size, size, mipCount, data + offset, faceBytes, [&](const TextureLevel& level) {
                // The callback has no way to end the walk, so after a failed send the remaining
                // levels are passed over here.
                if (stopped)
                    return;
                if (level.width > maxSize)
                    ++oversize;
                else
                    stopped = !sender.Send(target, level.index - oversize, level);
                if (!stopped)
                    total += level.size;
            });
        // Skipped after a failed send, so that a stopped walk is not also checked for short data.
        // The result decides whether the next face is tried.
        if (!stopped)
            stopped = ReportShortTextureData(Format("Cubemap face %d", face).c_str(), walked, mipCount, faceDataSize);
    }
    // Reached after an early stop as well, so a partly uploaded cube map still has an entry.
    RegisterGPUAllocation(AllocationKey(texture), total, 0);
}

} // namespace Tarne

// The device's texture slots.
namespace Tarne
{
void GfxDeviceGLES20::BindTextureForUpload(TextureID texture, TextureDimension dimension)
{
    // Uploads borrow slot 0: its recorded texture is replaced, and whoever drew with unit 0 has to
    // set its texture again.
    SetTexture(kShaderFragment, 0, 0, texture, dimension, 0.0f);
    // SetTexture may find the texture already on unit 0 and return while another unit is active.
    if (m_State.activeGLTextureUnit != 0)
    {
        // Upload calls act on the active unit, so leaving another one active would write the
        // pixels into that unit's texture.
        GetGLES().ActiveTexture(GL_TEXTURE0);
        m_State.activeGLTextureUnit = 0;
    }
}

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* data, int dataSize,
                                      int width, int height, TextureFormat format, int mipCount, uint32_t,
                                      int skipMipLevels, TextureColorSpace colorSpace)
{
    UploadTexture2DGLES(*this, texture, dimension, data, dataSize, width, height, format, mipCount, skipMipLevels,
                        colorSpace);
}

void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                             int y, int width, int height, TextureFormat format,
                                             TextureColorSpace colorSpace)
{
    UploadTextureSubData2DGLES(*this, texture, data, dataSize, mipLevel, x, y, width, height, format, colorSpace);
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                        int size, TextureFormat format, int mipCount, uint32_t,
                                        TextureColorSpace colorSpace)
{
    UploadTextureCubeGLES(*this, texture, data, dataSize, faceDataSize, size, format, mipCount, colorSpace);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t)
{
    // Only logs; no texture is bound and no data is read.
    ErrorAtLine("3D textures are not supported by OpenGLES!", __LINE__);
}

bool GfxDeviceGLES20::ReadbackImage(Image& image, int left, int bottom, int width, int height, int destX, int destY)
{
    return ReadbackImageGLES(&RowGLES20, image, left, bottom, width, height, destX, destY);
}
} // namespace Tarne
