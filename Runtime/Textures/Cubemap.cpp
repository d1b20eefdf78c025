/*
 * Builds, uploads, re-mips and serializes a texture whose pixel buffer holds six equal images, one
 * per cube face, back to back. Creation forces the image count to six, but the upload and the
 * mipmap rebuild check count and shape again before they step through the buffer by the size of
 * one complete image. A failed check logs an error against the instance and leaves the texture as
 * it was.
 */
#include "Runtime/Textures/Cubemap.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Textures/MipMaps.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
namespace
{
// Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, but 96 & 95 is
// 64. Zero would pass that test too, hence the check for a positive side.
bool IsPowerOfTwoSide(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}
} // namespace

Cubemap::Cubemap(MemLabelId memLabel, ObjectCreationMode mode)
    : Texture2D(memLabel, mode), m_SourceTextures(kFaceCount)
{
}

Cubemap::~Cubemap() = default;

bool Cubemap::InitTexture(int width, int height, int32_t format, uint32_t flags, int)
{
    if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height))
    {
        ErrorAtLine("Texture has non-power of two size", __LINE__, GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorAtLine("Cubemap faces must be square", __LINE__, GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount);
}

void Cubemap::UploadTexture(bool fullUpload)
{
    if (!GetDeviceCaps().hasCubeTextures)
        return;
    if (GetGLWidth() != GetGLHeight() || GetImageCount() != kFaceCount)
    {
        // Six faces are read from the buffer: with fewer, or faces of two sizes, nothing is uploaded.
        ErrorAtLine("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", __LINE__, GetInstanceID());
        return;
    }
    if (GetRawImageData() == nullptr)
        return;
    if (GetDataWidth() != GetGLWidth() || GetDataHeight() != GetGLHeight())
    {
        ErrorAtLine(Format("Cubemap faces of %d x %d cannot be uploaded at the device size %d", GetDataWidth(),
                           GetDataHeight(), GetGLWidth()),
                    __LINE__, GetInstanceID());
        return;
    }
    // Size of one face and also the distance between faces, so face 2 starts at 2 * faceBytes.
    const int faceBytes = GetCompleteImageSize();
    // The first upload is full even if the caller asked for a partial one, so IsUploaded must be
    // read before SetUploaded below.
    GetPlayerGfxDevice().UploadTextureCube(GetTextureID(), GetRawImageData(), faceBytes * kFaceCount, faceBytes,
        GetGLWidth(), TextureFormat(GetTextureFormat()), CountMipmaps(),
        fullUpload || !IsUploaded() ? kTextureUploadFull : 0u,
        GetActiveSRGB() ? kTexColorSpaceSRGB : kTexColorSpaceLinear);
    // Overwrites whatever wrap mode was set, and must come before ApplySettings to take part in
    // it.
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    SetUploaded();
    if (!GetIsReadable())
        DropImageData();
}

void Cubemap::RebuildMipMap()
{
    if (GetRawImageData() == nullptr || !HasMipMap())
        return;
    if (IsCompressedTextureFormat(GetTextureFormat()))
    {
        ErrorAtLine("Rebuilding mipmaps of compressed textures is not supported", __LINE__, GetInstanceID());
        return;
    }
    if (GetImageCount() != kFaceCount)
    {
        ErrorAtLine("Cubemap must have 6 faces", __LINE__, GetInstanceID());
        return;
    }
    // Faces are rebuilt as width x width: a stored cube of oblong faces would be written past.
    if (GetDataWidth() != GetDataHeight())
    {
        ErrorAtLine("Cubemap faces must be square", __LINE__, GetInstanceID());
        return;
    }
    // Each face gets its own mip chain, passed as a single image. The offset is computed in size_t
    // so that large faces do not overflow int.
    for (int face = 0; face < kFaceCount; ++face)
        CreateMipMaps(GetRawImageData() + size_t(face) * size_t(GetCompleteImageSize()), GetDataWidth(),
            GetDataWidth(), 1, GetTextureFormat());
}

template <class TransferFunction>
void Cubemap::Transfer(TransferFunction& transfer)
{
    // The base fields come first; this order is the serialized layout.
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}
TARNE_IMPLEMENT_TRANSFERS(Cubemap)
} // namespace Tarne
