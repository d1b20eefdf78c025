/*
 * Keeps the pixels of a volume and its mips in one CPU buffer and mirrors them to a device
 * texture. A volume built in code gets its buffer from InitTexture, is filled through GetImageData
 * and goes up with UpdateImageData, which can rebuild the mips first. A loaded one gets its buffer
 * in Transfer, once the stored fields have been checked against each other, and goes up in
 * AwakeFromLoad. The sides, format, mip flag and m_DataSize together describe m_Data, so they have
 * to change together. m_Uploaded records whether there is a device texture to delete, and
 * uploading leaves the CPU buffer in place.
 */
#include "Runtime/Textures/Texture3D.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/MipMaps.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>

namespace Tarne
{
namespace
{
constexpr uint32_t kMetaFlagNotEditable = 0x10;

bool IsPowerOfTwoSide(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}

// Uncompressed formats 1 to 9.
bool IsVolumeFormat(int32_t format)
{
    return format >= kTexFormatAlpha8 && format <= kTexFormatAlphaLum16 && IsValidTextureFormat(format);
}
} // namespace

Texture3D::Texture3D(MemLabelId memLabel, ObjectCreationMode mode) : Texture(memLabel, mode)
{
}

Texture3D* Texture3D::Create(MemLabelId memLabel)
{
    Texture3D* texture = TARNE_NEW(Texture3D, memLabel)(memLabel, CreateNormal);
    Object::AllocateInstanceID(texture);
    texture->Reset();
    // m_Data is still null here, so nothing is uploaded; InitTexture has to supply a buffer first.
    texture->AwakeFromLoad(4);
    return texture;
}

Texture3D::~Texture3D()
{
    FreeData();
    // Cleanup may already have run by now; m_Uploaded is then false, so the device texture is not
    // deleted a second time.
    Texture3D::MainThreadCleanup();
}

bool Texture3D::MainThreadCleanup()
{
    DeleteDeviceTexture();
    return Texture::MainThreadCleanup();
}

void Texture3D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

// Leaves m_DataSize alone: Transfer calls this after reading the new value and validates that
// value next.
void Texture3D::FreeData()
{
    Texture2D::DeallocateTextureData(m_Data, GetMemoryLabel());
    m_Data = nullptr;
}

void Texture3D::DeleteDeviceTexture()
{
    if (!m_Uploaded)
        return;
    GetPlayerGfxDevice().DeleteTexture(m_TexID);
    m_Uploaded = false;
}

int Texture3D::CountMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount(m_Width, m_Height, m_Depth) : 1;
}

// Adds up the levels, halving each side down to at least 1: 4 x 4 x 4 at 4 bytes with mips is 256
// + 32 + 4 = 292. The sides are bounded first so that the 64-bit sum cannot overflow. A total too
// large for the 32-bit count also gives 0, as for 1024 cubed at 4 bytes, which is 2^32.
uint32_t Texture3D::CalculateDataSize(int width, int height, int depth, int32_t format, bool mipMaps)
{
    if (width <= 0 || height <= 0 || depth <= 0 || width > kMaxSide || height > kMaxSide || depth > kMaxSide)
        return 0;
    const int levels = mipMaps ? CalculateMipMapCount(width, height, depth) : 1;
    uint64_t total = 0;
    for (int level = 0; level < levels; ++level)
        total += uint64_t(GetBytesPerPixel(format)) * uint64_t(std::max(1, width >> level)) *
                 uint64_t(std::max(1, height >> level)) * uint64_t(std::max(1, depth >> level));
    // 1024 cubed at 4 bytes with mips stays below 2^33: refuse what a 32-bit count cannot hold.
    return total > UINT32_MAX - 16 ? 0 : uint32_t(total);
}

bool Texture3D::InitTexture(int width, int height, int depth, int32_t format, bool mipMaps)
{
    if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height) || !IsPowerOfTwoSide(depth))
    {
        ErrorAtLine("Texture3D has non-power of two size", __LINE__, GetInstanceID());
        return false;
    }
    if (!IsVolumeFormat(format))
    {
        ErrorAtLine("Invalid texture foramt for Texture3D", __LINE__, GetInstanceID());
        return false;
    }
    if (width > kMaxSide || height > kMaxSide || depth > kMaxSide)
    {
        ErrorAtLine("Texture3D has out of range widht / height / depth", __LINE__, GetInstanceID());
        return false;
    }
    const uint32_t size = CalculateDataSize(width, height, depth, format, mipMaps);
    // The new buffer is obtained before the old one is released, so a failed allocation leaves the
    // old volume whole.
    uint8_t* data = size != 0 ? Texture2D::AllocateTextureData(size, format, GetMemoryLabel()) : nullptr;
    if (data == nullptr)
        return false;
    FreeData();
    // Also clears m_Uploaded, so the next upload is a full one with the new size and format.
    DeleteDeviceTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipMap = mipMaps;
    m_Data = data;
    m_DataSize = size;
    m_TexelSizeX = 1.0f / float(width);
    m_TexelSizeY = 1.0f / float(height);
    return true;
}

void Texture3D::UpdateImageData(bool rebuildMipMaps)
{
    // Rebuilding comes first because the upload sends the mip levels from the same buffer.
    if (rebuildMipMaps)
        RebuildMipMap();
    UploadTexture(false);
}

void Texture3D::RebuildMipMap()
{
    // Without m_MipMap the buffer has room for level 0 only, and the smaller levels would be
    // written past its end.
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorAtLine("Rebuilding mipmaps of compressed textures is not supported", __LINE__, GetInstanceID());
        return;
    }
    CreateMipMaps(m_Data, m_Width, m_Height, m_Depth, m_Format);
}

void Texture3D::UploadTexture(bool fullUpload)
{
    // On a device without volume textures this returns silently; m_Uploaded stays false, so there
    // is nothing to delete later.
    if (!GetDeviceCaps().has3DTextures || m_Data == nullptr)
        return;
    GetPlayerGfxDevice().UploadTexture3D(m_TexID, m_Data, int(m_DataSize), m_Width, m_Height, m_Depth,
        TextureFormat(m_Format), CountMipmaps(), fullUpload || !m_Uploaded ? kTextureUploadFull : 0u);
    ApplySettings();
    m_Uploaded = true;
}

void Texture3D::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if ((awakeMode != 0 && awakeMode != 4) || m_Data != nullptr)
        UploadTexture(false);
}

bool Texture3D::ExtractImage(Image& destination, int) const
{
    if (m_Data == nullptr)
        return false;
    ImageView slice;
    // Slices are stored one after another from the largest level, so a width x height view at the
    // start of m_Data covers exactly the first slice. The image index is ignored.
    slice.Init(m_Width, m_Height, GetRowBytes(m_Width, m_Format), uint32_t(m_Format), m_Data);
    if (!slice.HasPixels())
        return false;
    ImageView::BlitImage(destination.GetView(), slice, kBlitBilinearScale);
    return true;
}

// The format and sides are checked before CalculateDataSize uses them. A 4 x 4 x 4 volume at 4
// bytes with mips passes only if m_DataSize and byteCount are both 292. Transfer puts the returned
// text into its error message.
const char* Texture3D::ValidateStoredVolume(uint32_t byteCount) const
{
    if (m_Width == 0 && m_Height == 0 && m_Depth == 0 && byteCount == 0)
        return nullptr; // never initialised
    if (!IsVolumeFormat(m_Format))
        return "the texture format is not valid for a volume";
    if (!IsPowerOfTwoSide(m_Width) || !IsPowerOfTwoSide(m_Height) || !IsPowerOfTwoSide(m_Depth) ||
        m_Width > kMaxSide || m_Height > kMaxSide || m_Depth > kMaxSide)
        return "the size is out of range";
    if (m_DataSize != CalculateDataSize(m_Width, m_Height, m_Depth, m_Format, m_MipMap))
        return "m_DataSize does not match the size and format";
    if (byteCount != m_DataSize)
        return "the image data does not cover m_DataSize";
    return nullptr;
}

template <class TransferFunction>
void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width", kMetaFlagNotEditable);
    transfer.Transfer(m_Height, "m_Height", kMetaFlagNotEditable);
    transfer.Transfer(m_Depth, "m_Depth", kMetaFlagNotEditable);
    transfer.Transfer(m_Format, "m_Format", kMetaFlagNotEditable);
    transfer.Transfer(m_MipMap, "m_MipMap", kMetaFlagNotEditable);
    transfer.Align();
    transfer.Transfer(m_DataSize, "m_DataSize", kMetaFlagNotEditable);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    if constexpr (TransferFunction::IsReading())
    {
        uint32_t byteCount = 0;
        transfer.TransferTypeless(&byteCount, "image data", kMetaFlagInternalField);
        FreeData();
        DeleteDeviceTexture();
        if (const char* problem = ValidateStoredVolume(byteCount))
        {
            ErrorAtLine(Format("Texture3D '%s' is loaded without its volume: %s (%d x %d x %d, format %d, "
                               "m_DataSize %u, %u bytes)",
                               GetName(), problem, m_Width, m_Height, m_Depth, m_Format, m_DataSize, byteCount),
                        __LINE__, GetInstanceID());
            transfer.TransferTypelessData(byteCount, nullptr);
            // Back to the state of a volume never initialised, which ValidateStoredVolume accepts
            // if this object is saved and loaded again.
            m_Width = m_Height = m_Depth = 0;
            m_Format = kTexFormatARGB32;
            m_MipMap = false;
            m_DataSize = 0;
        }
        else if (byteCount != 0)
        {
            m_Data = Texture2D::AllocateTextureData(byteCount, m_Format, GetMemoryLabel());
            if (m_Data == nullptr)
            {
                // The sides and format stay as loaded, but with m_Data null UploadTexture returns
                // early and ExtractImage gives false.
                ErrorAtLine(Format("Texture3D '%s': out of memory for %u bytes of image data", GetName(), byteCount),
                            __LINE__, GetInstanceID());
                m_DataSize = 0;
            }
            transfer.TransferTypelessData(byteCount, m_Data);
        }
        m_TexelSizeX = m_Width > 0 ? 1.0f / float(m_Width) : 1.0f;
        m_TexelSizeY = m_Height > 0 ? 1.0f / float(m_Height) : 1.0f;
    }
    else
    {
        // The count follows the buffer, not m_DataSize alone, so a volume without pixels does not
        // announce bytes it cannot supply.
        uint32_t byteCount = m_Data != nullptr ? m_DataSize : 0;
        transfer.TransferTypeless(&byteCount, "image data", kMetaFlagInternalField);
        transfer.TransferTypelessData(byteCount, m_Data);
    }
}
TARNE_IMPLEMENT_TRANSFERS(Texture3D)
} // namespace Tarne
