#pragma once
// Texture upload and readback as both OpenGL ES devices do them: which formats go to GL as they
// are and which are decoded or converted first, mip levels dropped for the quality setting and
// the size limit, sub-images, and reading the current target into a CPU image. Each device names
// the GL form of a format through its own table (GLESFormatTable); the caller binds the texture.
//
// Every size comes from the caller's data size: a level or face that would pass the end of the
// data stops the upload with an error, keeping the levels already sent.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Textures/UploadLevelPixels.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

namespace Tarne
{
class Image;
struct TextureLevel;

// The GL form of a texture format: a format of 0 is none. Compressed rows hold their compressed
// internal format in both internalFormat and format, and no type.
struct GLESFormatRow
{
    GLint internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
};
// A device's row of a format, in the sRGB colour space or not.
using GLESFormatTable = GLESFormatRow (*)(int32_t format, bool sRGB);

// What a format becomes when the device does not take it: 8 -> 3, 9 -> 1, any other -> 4.
int32_t GetUploadFallbackFormat(int32_t format);

struct UploadFormatChoice
{
    int32_t format = 0;            // what GL receives
    bool uploadCompressed = false; // through glCompressedTexImage2D
    bool decompress = false;       // decoded in software to RGBA32 first
};

// The GL form of a source format: unchanged when the table has a row for it and the caps mark it
// supported. Announces on the console when a compressed format must be decoded; call once per
// upload.
UploadFormatChoice SelectUploadFormatGLES(GLESFormatTable table, int32_t format);

// Sends one level after another to a bound texture target. A compressed level that GL refuses
// (some drivers list formats they then reject) unmarks the format in the caps and announces the
// decoding, after which Refused() is true and the caller uploads again decoded.
class GLESLevelSender
{
public:
    GLESLevelSender(GLESFormatTable table, int32_t sourceFormat, const UploadFormatChoice& choice, bool sRGB);

    // False stops the upload: logged, or refused by GL.
    bool Send(GLenum target, int glLevel, const TextureLevel& level);
    bool Refused() const { return m_Refused; }

private:
    GLESFormatTable m_Table;
    UploadFormatChoice m_Choice;
    bool m_SRGB;
    bool m_Refused = false;
    UploadLevelPixels m_Pixels;
};

// The mip chain of a 2D texture bound on GL_TEXTURE_2D, from level levelSkip; levels larger than
// the caps' maximum size are dropped and the later ones move up, so GL level 0 is always filled.
// Also enters the texture in the GPU-memory bookkeeping under textureKey.
void UploadTexture2DLevelsGLES(GLESFormatTable table, uint64_t textureKey, const uint8_t* data, int dataSize,
                               int width, int height, int32_t format, int mipCount, int levelSkip, bool sRGB);

// An uncompressed width x height region into a bound GL_TEXTURE_2D.
void UploadTextureSubData2DLevelGLES(GLESFormatTable table, const uint8_t* data, int dataSize, int mipLevel, int x,
                                     int y, int width, int height, int32_t format, bool sRGB);

// Reads the width x height rectangle at (x, y) of the current target into image at (destX,
// destY). False, the image untouched, for an image format that cannot be read into or a
// rectangle that does not lie wholly inside the image.
bool ReadbackImageGLES(GLESFormatTable table, Image& image, int x, int y, int width, int height, int destX,
                       int destY);

// Reports a texture whose data ended after `walked` of its mipCount levels; true when it did.
bool ReportShortTextureData(const char* what, int walked, int mipCount, int dataSize);
} // namespace Tarne
