#pragma once
// Texture upload and readback on OpenGL ES 2.0: which formats go to GL as they are, which are
// decoded or converted first, mip levels dropped for the quality setting and the size limit,
// cube faces, sub-images, and reading the current target into a CPU image.
//
// Every size comes from the caller's data size: a level or face that would pass the end of the
// data stops the upload with an error, keeping the levels already sent.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace Tarne
{
class GfxDeviceGLES20;

struct CompressedImageSize
{
    GLenum internalFormat = 0; // 0 when the format has no compressed GL form (in that colour space)
    int size = 0;
};
CompressedImageSize GetCompressedImageSize(int32_t format, bool sRGB, int width, int height);

// The device binds the texture (BindTextureForUpload), so that its unit records stay true.
void UploadTexture2DGLES(GfxDeviceGLES20& device, TextureID texture, TextureDimension dimension, const uint8_t* data,
                         int dataSize, int width, int height, int32_t format, int mipCount, int levelSkip,
                         TextureColorSpace colorSpace);
void UploadTextureSubData2DGLES(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, int dataSize, int mipLevel,
                                int x, int y, int width, int height, int32_t format, TextureColorSpace colorSpace);
void UploadTextureCubeGLES(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                           int size, int32_t format, int mipCount, TextureColorSpace colorSpace);

} // namespace Tarne
