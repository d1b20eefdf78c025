/*
 * Moves pixels between CPU memory and GL textures. An upload first picks the format GL will
 * receive, then walks the mip levels and hands each to a sender that converts or decodes it and
 * makes the GL call; if GL refuses the compressed form, the walk is repeated with decoding on.
 * Sub-images use the same format choice for a single region. Readback goes straight into the image
 * when the driver's read format fits, and through an RGBA buffer otherwise. The device caps are
 * shared state: a refusal clears the format there, which changes the choice for later uploads.
 */
#include "Runtime/GfxDevice/GLESTextures/TextureUploadGLES.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Textures/TextureLevels.h"
#include "Runtime/Utilities/GPUAllocation.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <vector>

namespace Tarne
{
namespace
{
const char* DecompressionWarning(int32_t format)
{
    // The range tests take every value between the two named ends as the same family, so a format
    // numbered in between would get this warning too.
    if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4)
        return "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5)
        return "WARNING: DXT texture format is not supported, decompressing texture\n";
    if (format == kTexFormatETC_RGB4)
        return "WARNING: ETC texture format is not supported, decompressing texture\n";
    if (format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8)
        return "WARNING: ATC texture format is not supported, decompressing texture\n";
    return nullptr;
}

void AnnounceDecompression(int32_t format)
{
    if (const char* warning = DecompressionWarning(format))
        ConsolePrintf("%s", warning);
}

int ExpectedLevels(int mipCount)
{
    // A mip count above kMaxMipLevels is expected to yield only that many levels, and a negative
    // one yields 0.
    return std::clamp(mipCount, 0, kMaxMipLevels);
}

// floor(log2(size)): the last GL level a texture of that maximum size has.
int LastGLLevel(int maxSize)
{
    // For 2048 the loop ends at 11, since 2048 >> 11 is 1 and 2048 >> 12 is 0, unless
    // kMaxMipLevels ends it sooner. A size of 0 or 1 gives level 0.
    int level = 0;
    while (level < kMaxMipLevels && (maxSize >> (level + 1)) > 0)
        ++level;
    return level;
}
} // namespace

int32_t GetUploadFallbackFormat(int32_t format)
{
    switch (format)
    {
    case kTexFormatBGR24: return kTexFormatRGB24;
    case kTexFormatAlphaLum16: return kTexFormatAlpha8;
    default: return kTexFormatRGBA32;
    }
}

UploadFormatChoice SelectUploadFormatGLES(GLESFormatTable table, int32_t format)
{
    UploadFormatChoice choice;
    choice.format = format;
    choice.uploadCompressed = IsCompressedTextureFormat(format);
    // Both the table and the caps must accept the format. The linear row is asked for whatever the
    // colour space of the upload; Send looks up the sRGB row itself.
    if (table(format, false).format != 0 && GetDeviceCaps().SupportsTextureFormat(format))
        return choice;
    if (choice.uploadCompressed)
    {
        // The fallback of a compressed format is RGBA32, so the data must no longer take the
        // glCompressedTexImage2D path.
        choice.uploadCompressed = false;
        choice.decompress = true;
        AnnounceDecompression(format);
    }
    choice.format = GetUploadFallbackFormat(format);
    return choice;
}

// The converter is set up once for the whole chain, from the source format to the chosen one. A
// sender is therefore tied to its choice, and a changed choice needs a new sender.
GLESLevelSender::GLESLevelSender(GLESFormatTable table, int32_t sourceFormat, const UploadFormatChoice& choice,
                                 bool sRGB)
    : m_Table(table), m_Choice(choice), m_SRGB(sRGB), m_Pixels(sourceFormat, choice.format, choice.decompress)
{
}

bool GLESLevelSender::Send(GLenum target, int glLevel, const TextureLevel& level)
{
    const GLESFunctions& gl = GetGLES();
    const int32_t uploadFormat = m_Pixels.GetUploadFormat();
    // Looked up by the format GL receives, which differs from the source format after a conversion
    // or decoding.
    const GLESFormatRow row = m_Table(uploadFormat, m_SRGB);
    if (row.format == 0)
    {
        ErrorAtLine(Format("Format not supported: %u!", unsigned(uploadFormat)), __LINE__);
        return false;
    }
    const uint8_t* pixels = m_Pixels.Prepare(level);
    if (pixels == nullptr)
    {
        ErrorAtLine(Format("Texture level %d of format %d cannot be decoded or converted for upload", level.index,
                           int(m_Pixels.GetSourceFormat())),
                    __LINE__);
        return false;
    }
    if (!m_Choice.uploadCompressed)
    {
        gl.TexImage2D(target, glLevel, row.internalFormat, level.width, level.height, 0, row.format, row.type, pixels);
        return true;
    }
    // The source and upload formats are the same here, so the level holds these bytes; whole
    // blocks, as GL counts them (an ETC1 side of 6 is two blocks).
    DrainGLErrors();
    gl.CompressedTexImage2D(target, glLevel, GLenum(row.internalFormat), level.width, level.height, 0,
                            CalculateImageSize(level.width, level.height, uploadFormat), pixels);
    // Only GL_INVALID_ENUM counts as a refusal of the format; any other result lets the walk go
    // on. An error left over from earlier calls could be mistaken for this one's, hence the
    // draining before the call.
    if (gl.GetError() != GL_INVALID_ENUM)
        return true;
    // Listed yet refused (Mesa's ES 1.1 contexts do so with DXT1): decode it from now on.
    const int32_t format = m_Pixels.GetSourceFormat();
    // The bounds check guards the index into the caps array. With the mark cleared,
    // SelectUploadFormatGLES chooses decoding for later textures of this format without trying GL
    // again.
    if (format >= 0 && format < kDeviceCapsTextureFormatCount)
        GetDeviceCaps().supportsTextureFormat[format] = false;
    AnnounceDecompression(format);
    // Sets a refusal apart from the logged failures above, which also return false but must not
    // lead to a second pass.
    m_Refused = true;
    return false;
}

void UploadTexture2DLevelsGLES(GLESFormatTable table, uint64_t textureKey, const uint8_t* data, int dataSize,
                               int width, int height, int32_t format, int mipCount, int levelSkip, bool sRGB)
{
    const GLESFunctions& gl = GetGLES();
    // Drops the entry of an earlier upload under this key; the new total is registered once the
    // walk is over.
    UnregisterGPUAllocation(textureKey);
    // With GL's default alignment of 4, a 15-byte row (5 pixels of RGB24) would be read as 16
    // bytes and every later row would shift.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);

    const int last = mipCount - 1;
    // At least the last level is kept: with a mipCount of 5, a levelSkip of 9 becomes 4. A
    // mipCount of 0 makes last -1 and skip 0.
    const int skip = std::clamp(levelSkip, 0, std::max(last, 0));
    const DeviceCaps& caps = GetDeviceCaps();
    if (caps.hasMipMaxLevel && last >= 0)
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, last);

    const int maxSize = caps.maxTextureSize;
    const int lastGLLevel = LastGLLevel(maxSize);
    UploadFormatChoice choice = SelectUploadFormatGLES(table, format);
    // A second pass only when GL refused the compressed format, decoded then.
    for (int pass = 0; pass < 2; ++pass)
    {
        // The sender and the counters start afresh in each pass, because the sender keeps its
        // format choice and its refusal, and the second pass sends the chain again from GL level
        // 0.
        GLESLevelSender sender(table, format, choice, sRGB);
        size_t total = 0;
        int oversize = 0;
        bool stopped = false;
        const int walked =
            WalkMipLevels(format, width, height, mipCount, data, size_t(std::max(dataSize, 0)),
                          [&](const TextureLevel& level) {
                              // The callback returns nothing and so cannot end the walk; after a
                              // failure the remaining levels are passed over here.
                              if (stopped)
                                  return;
                              // Example with a maxSize of 2048, a skip of 1 and a base of 8192:
                              // level 0 is skipped, level 1 (4096) is too large and raises
                              // oversize to 1, and level 2 (2048) lands on GL level 2 - 1 - 1 = 0.
                              const int glLevel = level.index - skip - oversize;
                              if (level.index >= skip)
                              {
                                  // Too large a level is dropped and the next takes its GL level.
                                  if (level.width > maxSize || level.height > maxSize)
                                      ++oversize;
                                  else if (glLevel <= lastGLLevel)
                                      stopped = !sender.Send(GL_TEXTURE_2D, glLevel, level);
                              }
                              if (!stopped)
                                  total += level.size;
                          });
        if (sender.Refused())
        {
            // Written out rather than chosen by SelectUploadFormatGLES, which would announce the
            // decoding a second time after Send already did. With uploadCompressed false the next
            // pass cannot be refused, so two passes are enough.
            choice = {GetUploadFallbackFormat(format), false, true};
            continue;
        }
        // A stopped walk has already logged its own error; only a walk that ran to its end is
        // checked for missing levels.
        if (!stopped)
            ReportShortTextureData("Texture", walked, mipCount, dataSize);
        RegisterGPUAllocation(textureKey, total, 0);
        return;
    }
}

void UploadTextureSubData2DLevelGLES(GLESFormatTable table, const uint8_t* data, int dataSize, int mipLevel, int x,
                                     int y, int width, int height, int32_t format, bool sRGB)
{
    // Formats without addressable pixels are turned away first, which is why the converter below
    // can be built with decompression off.
    if (!ImageView::IsPixelAddressable(uint32_t(format)))
    {
        ErrorAtLine(Format("Format not supported: %u!", unsigned(format)), __LINE__);
        return;
    }
    const int needed = CalculateImageSize(width, height, format);
    // Surplus data is accepted, too little is not, so the region never claims more bytes than were
    // given. x and y are left for GL to check against the level.
    if (data == nullptr || needed <= 0 || needed > dataSize || mipLevel < 0)
    {
        ErrorAtLine(Format("Texture sub-image of %d x %d at level %d needs %d bytes, %d given", width, height, mipLevel,
                           needed, dataSize),
                    __LINE__);
        return;
    }
    const UploadFormatChoice choice = SelectUploadFormatGLES(table, format);
    UploadLevelPixels converter(format, choice.format, false);
    TextureLevel region;
    region.index = mipLevel;
    region.width = width;
    region.height = height;
    region.data = data;
    region.size = size_t(needed);
    const uint8_t* pixels = converter.Prepare(region);
    const GLESFormatRow row = table(choice.format, sRGB);
    if (pixels == nullptr || row.format == 0)
    {
        ErrorAtLine(Format("Format not supported: %u!", unsigned(choice.format)), __LINE__);
        return;
    }
    const GLESFunctions& gl = GetGLES();
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // mipLevel goes to GL unshifted: it names a level of the GL texture, whose numbering differs
    // from the source chain's when the upload skipped or dropped levels.
    gl.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.format, row.type, pixels);
}

bool ReadbackImageGLES(GLESFormatTable table, Image& image, int x, int y, int width, int height, int destX, int destY)
{
    const int32_t format = image.GetFormat();
    // The accepted formats are all uncompressed, so the destination can be addressed by row and by
    // bytes per pixel.
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatRGB565: break;
    default: return false;
    }
    // Subtractions, not sums: no side can overflow.
    if (image.IsEmpty() || width <= 0 || height <= 0 || destX < 0 || destY < 0 || destX > image.GetWidth() - width ||
        destY > image.GetHeight() - height)
        return false;

    const GLESFunctions& gl = GetGLES();
    // For RGB24 with rows of 300 bytes, (destX, destY) = (10, 2) starts at 2 * 300 + 10 * 3 = 630.
    // The casts keep the products out of int range limits.
    uint8_t* destination = image.GetImageData() + size_t(destY) * size_t(image.GetRowBytes()) +
                           size_t(destX) * size_t(GetBytesPerPixel(format));
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint readFormat = 0, readType = 0;
    gl.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    gl.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    const GLESFormatRow row = table(format, false);
    // The type is compared too: reading with the right format but another type fails in GL.
    if (row.format != 0 && GLenum(readFormat) == row.format && GLenum(readType) == row.type &&
        width == image.GetWidth())
    {
        // GL writes the rows back to back, so this path needs a rectangle as wide as the image;
        // destX is then 0 by the bounds check above. A narrower one would have its rows run
        // together.
        gl.ReadPixels(x, y, width, height, row.format, row.type, destination);
        return true;
    }
    // GL_RGBA with GL_UNSIGNED_BYTE is the pair that ES always accepts for a normalized
    // fixed-point framebuffer, whatever the driver prefers.
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    ImageView source;
    source.Init(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    ImageView target;
    // The view has the rectangle's size but the image's own row stride, so the blit steps over the
    // pixels beside the rectangle.
    target.Init(width, height, image.GetRowBytes(), uint32_t(format), destination);
    ImageView::BlitImage(target, source, kBlitNoScale);
    return true;
}

bool ReportShortTextureData(const char* what, int walked, int mipCount, int dataSize)
{
    if (walked >= ExpectedLevels(mipCount))
        return false;
    // The number of levels walked is also the index of the first missing one: after 3 levels, 0 to
    // 2 were found and level 3 is named.
    ErrorAtLine(Format("%s data ends before mip level %d (%d bytes given); the upload stops", what, walked, dataSize),
                __LINE__);
    return true;
}
} // namespace Tarne
