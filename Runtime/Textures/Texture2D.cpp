/*
 * Owns the CPU side of a 2D texture: one buffer with all images and their mips, plus the fields
 * that describe its layout. InitTexture or a load through TransferImageData creates the buffer,
 * SetPixel and SetPixels change it, and Apply optionally rebuilds the mips before handing it to
 * UploadTexture. The extraction methods read it back, picking a mip by destination size. Offsets
 * into the buffer are computed from m_Width, m_Height, m_TextureFormat, m_MipMap and
 * m_CompleteImageSize, so these must change together with it. A null m_TexData means that no CPU
 * copy exists, whatever the other fields say.
 */
#include "Runtime/Textures/Texture2D.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/MipMaps.h"
#include "Runtime/Textures/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
// Type-tree flag of fields that the inspector shows but does not edit.
constexpr uint32_t kMetaFlagNotEditable = 0x10;
constexpr size_t kTextureDataAlignment = 32;

const char* const kNotReadableMessage =
    "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make the texture "
    "readable in the Texture Import Settings.";

// Counts the shifts needed to bring the value down to 1: 1000 gives 9, 1024 gives 10. Zero and
// negative values give 0, since the loop does not run.
int FloorLog2(int value)
{
    int log = 0;
    while (value > 1)
    {
        value >>= 1;
        ++log;
    }
    return log;
}

// A range test, so it depends on the PVRTC enumerators being contiguous, with RGB2 first and RGBA4
// last.
bool IsPVRTCFormat(int32_t format)
{
    return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}

// Sides halve rounding down and stop at 1: a side of 100 is 12 at level 3 and 1 at level 7.
// Callers bound the level by the mip count first, which keeps the shift count in range.
int MipSide(int side, int level)
{
    return std::max(1, side >> level);
}
} // namespace

// The base constructor has already taken m_TexID; this second name is for the unscaled device copy
// and is held even when no such copy is uploaded.
Texture2D::Texture2D(MemLabelId memLabel, ObjectCreationMode mode) : Texture(memLabel, mode)
{
    m_UnscaledTexID = GetPlayerGfxDevice().CreateTextureID();
}

// The queue entry goes first, so that no pending upload can refer to a texture whose buffer is
// already freed. The cleanup call is qualified because virtual dispatch inside a destructor stops
// at this class anyway.
Texture2D::~Texture2D()
{
    RemoveFromPendingUploads();
    FreeTextureData();
    Texture2D::MainThreadCleanup();
}

// Device textures are destroyed while their names are still held, then the names go back. Clearing
// m_UnscaledTexID makes a second call skip the release, which matters because the destructor runs
// this again after an explicit cleanup.
bool Texture2D::MainThreadCleanup()
{
    DestroyTexture();
    if (m_UnscaledTexID.IsValid())
    {
        GetPlayerGfxDevice().FreeTextureID(m_UnscaledTexID);
        m_UnscaledTexID = TextureID();
    }
    return Texture::MainThreadCleanup();
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

// Adds the CPU images only, not the slack pixel or the device copies. The product is taken in 64
// bits and capped before it is narrowed to int.
int Texture2D::GetRuntimeMemorySize() const
{
    const int64_t bytes = m_TexData != nullptr ? int64_t(m_CompleteImageSize) * int64_t(m_ImageCount) : 0;
    return Super::GetRuntimeMemorySize() + int(std::min<int64_t>(bytes, INT32_MAX));
}

// Counts levels of the size on the device, not of the stored image. Code that indexes m_TexData
// must derive its count from m_Width and m_Height instead, as GetImageReference does.
int Texture2D::CountMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight, 1) : 1;
}

uint8_t* Texture2D::AllocateTextureData(size_t byteCount, int32_t format, MemLabelId label)
{
    // One pixel of slack lets row loops read a pixel's worth past the last one.
    const size_t slack = IsCompressedTextureFormat(format) ? 0 : size_t(GetBytesPerPixel(format));
    // The slack is not part of m_CompleteImageSize or of any stored byte count: a 4x4 RGBA32 image
    // of 64 bytes gets 68. The memory is uninitialised, and callers must handle a null result.
    return static_cast<uint8_t*>(TARNE_MALLOC_NULL(label, byteCount + slack, kTextureDataAlignment));
}

void Texture2D::DeallocateTextureData(uint8_t* data, MemLabelId label)
{
    if (data != nullptr)
        TARNE_FREE(label, data);
}

// Resetting the pointer makes repeated calls harmless and keeps the null tests elsewhere truthful.
void Texture2D::FreeTextureData()
{
    DeallocateTextureData(m_TexData, GetMemoryLabel());
    m_TexData = nullptr;
}

// Reads the size, mip flag and format, so it must run after every change to them. A device width
// of 256 gives a texel size of 1/256; an empty side gives 1 to avoid dividing by zero.
void Texture2D::UpdateGLSizeAndTexelSize()
{
    m_GLWidth = GetGLSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = GetGLSize(m_Height, m_MipMap, m_TextureFormat);
    m_TexelSizeX = m_GLWidth > 0 ? 1.0f / float(m_GLWidth) : 1.0f;
    m_TexelSizeY = m_GLHeight > 0 ? 1.0f / float(m_GLHeight) : 1.0f;
}

// All checks and the allocation come before the first member is written, which is what leaves the
// texture intact on failure. The old buffer is therefore still alive while the new one is
// allocated, and both count towards peak memory.
bool Texture2D::InitTexture(int width, int height, int32_t format, uint32_t flags, int imageCount)
{
    // The unsigned cast rejects negative sides with the same comparison, since -1 becomes
    // 4294967295. A side of 0 passes.
    if (static_cast<unsigned>(width) > kMaxSide || static_cast<unsigned>(height) > kMaxSide)
    {
        ErrorAtLine("Texture has out of range widht / height", __LINE__, GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorAtLine("TextureFormat is invalid!", __LINE__, GetInstanceID());
        return false;
    }
    const bool mipMaps = (flags & kInitMipMaps) != 0;
    const int imageSize = mipMaps ? CalculateImageMipMapSize(width, height, format)
                                  : CalculateImageSize(width, height, format);
    if (imageCount < 0)
        return false;
    // Multiplied in 64 bits so an oversized request is seen rather than wrapped: 100 images of
    // 64,000,000 bytes make 6,400,000,000 and are refused. The limit is 32 bits because
    // serialization writes the total as a uint32_t.
    const uint64_t total = uint64_t(uint32_t(imageSize)) * uint64_t(uint32_t(imageCount));
    const uint64_t slack = IsCompressedTextureFormat(format) ? 0 : uint64_t(GetBytesPerPixel(format));
    if (total > UINT32_MAX || total + slack > UINT32_MAX)
        return false;
    uint8_t* data = AllocateTextureData(size_t(total), format, GetMemoryLabel());
    if (data == nullptr)
        return false;
    // With kInitKeepPrevious the caller has taken the previous buffer and device textures over.
    if ((flags & kInitKeepPrevious) == 0)
    {
        FreeTextureData();
        DestroyTexture();
    }
    m_TextureDimension = kTexDim2D;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_TexData = data;
    m_Width = width;
    m_Height = height;
    m_MipMap = mipMaps;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    UpdatePOTStatus();
    UpdateGLSizeAndTexelSize();
    return true;
}

// The buffer decides, not the flag: a texture marked unreadable still passes while its data is
// present. m_IsReadable only selects which message is logged.
bool Texture2D::CheckReadable() const
{
    if (m_TexData != nullptr)
        return true;
    if (m_IsReadable)
        ErrorAtLine(Format("Texture '%s' has no data", GetName()), __LINE__, GetInstanceID());
    else
        ErrorAtLine(Format(kNotReadableMessage, GetName()), __LINE__, GetInstanceID());
    return false;
}

bool Texture2D::GetImageReference(ImageView* image, int imageIndex, int mipLevel) const
{
    if (m_TexData == nullptr || IsCompressedTextureFormat(m_TextureFormat) || imageIndex < 0 ||
        imageIndex >= m_ImageCount || mipLevel < 0 || m_Width <= 0 || m_Height <= 0)
        return false;
    const int dataMips = m_MipMap ? CalculateMipMapCount(m_Width, m_Height, 1) : 1;
    if (mipLevel >= dataMips)
        return false;
    const int width = MipSide(m_Width, mipLevel);
    const int height = MipSide(m_Height, mipLevel);
    // With m_CompleteImageSize 84, image 2 starts at byte 168, and the mip offset is added to
    // that. The view points straight into the buffer, so writes through it change the texture, and
    // it dangles once the buffer is freed or replaced.
    uint8_t* pixels = m_TexData + size_t(imageIndex) * size_t(m_CompleteImageSize) +
                      size_t(CalculateMipMapOffset(m_Width, m_Height, m_TextureFormat, mipLevel));
    image->Init(width, height, GetRowBytes(width, m_TextureFormat), uint32_t(m_TextureFormat), pixels);
    return image->HasPixels();
}

// Changes level 0 of the CPU copy only; the device sees the change after Apply.
void Texture2D::SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color)
{
    if (!CheckReadable())
        return;
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorAtLine(Format("SetPixel called on an undefined image (valid values are 0 - %d", m_ImageCount - 1),
                    __LINE__, GetInstanceID());
        return;
    }
    ImageView view;
    // Data, image index and level are already known to be good here, so a failure comes from a
    // compressed format or from a view that would have no pixels.
    if (!GetImageReference(&view, imageIndex, 0))
    {
        if (IsCompressedTextureFormat(m_TextureFormat))
            ErrorAtLine("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8", __LINE__,
                        GetInstanceID());
        else
            ErrorAtLine("Unable to retrieve image reference", __LINE__, GetInstanceID());
        return;
    }
    ImageView::SetPixel(view, x, y, GetWrapMode() != kTexWrapRepeat, color);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, int colorCount, const ColorRGBAf* colors,
                          int mipLevel, int imageIndex)
{
    // An empty block returns before the readability check, so it logs nothing even on a texture
    // without data.
    if (blockWidth == 0 || blockHeight == 0)
        return;
    if (!CheckReadable())
        return;
    // Levels past the data's own chain (the GL size may have more) are not in the buffer.
    const int dataMips = m_MipMap ? CalculateMipMapCount(m_Width, m_Height, 1) : 1;
    if (mipLevel < 0 || mipLevel >= CountMipmaps() || mipLevel >= dataMips)
    {
        ErrorAtLine("Invalid mip level", __LINE__, GetInstanceID());
        return;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorAtLine(Format("SetPixels called on an undefined image (valid values are 0 - %d", m_ImageCount - 1),
                    __LINE__, GetInstanceID());
        return;
    }
    uint8_t* pixels = m_TexData + size_t(imageIndex) * size_t(m_CompleteImageSize) +
                      size_t(CalculateMipMapOffset(m_Width, m_Height, m_TextureFormat, mipLevel));
    SetImagePixels(pixels, MipSide(m_Width, mipLevel), MipSide(m_Height, mipLevel), uint32_t(m_TextureFormat), x, y,
                   blockWidth, blockHeight, colorCount, colors);
}

void Texture2D::Apply(bool updateMipMaps, bool makeNoLongerReadable)
{
    // The flags are set before the upload because the upload drops the CPU copy of a texture that
    // is not readable; set afterwards, the buffer would stay until the next upload.
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_Unreloadable = true;
    }
    // Compressed images take the plain upload, which keeps their stored mips and avoids the error
    // RebuildMipMap logs for them.
    if (updateMipMaps && !IsCompressedTextureFormat(m_TextureFormat))
        UpdateImageData();
    else
        UpdateImageDataDontTouchMipmap();
}

void Texture2D::UpdateImageData()
{
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::UpdateImageDataDontTouchMipmap()
{
    UploadTexture(false);
}

// Each image's chain is regenerated from its own level 0, so lower levels written through
// SetPixels are lost. Without data or mips this returns silently.
void Texture2D::RebuildMipMap()
{
    if (m_TexData == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorAtLine("Rebuilding mipmaps of compressed textures is not supported", __LINE__, GetInstanceID());
        return;
    }
    for (int image = 0; image < m_ImageCount; ++image)
        CreateMipMaps(m_TexData + size_t(image) * size_t(m_CompleteImageSize), m_Width, m_Height, 1, m_TextureFormat);
}

// The axis that needs the larger reduction decides. For 1024x512 into 256x256 the differences are
// 10 - 8 = 2 and 9 - 8 = 1, so level 2 (256x128) is read and the height ends below the
// destination's. A larger destination gives a negative difference, clamped to level 0, and a
// texture without mips also yields 0.
int Texture2D::GetExtractionMipLevel(int destinationWidth, int destinationHeight) const
{
    const int levelX = FloorLog2(m_Width) - FloorLog2(std::max(destinationWidth, 1));
    const int levelY = FloorLog2(m_Height) - FloorLog2(std::max(destinationHeight, 1));
    const int dataMips = m_MipMap ? CalculateMipMapCount(m_Width, m_Height, 1) : 1;
    return std::clamp(std::max(levelX, levelY), 0, dataMips - 1);
}

bool Texture2D::ExtractImage(Image& destination, int imageIndex) const
{
    return ExtractImageInternal(destination.GetView(), true, imageIndex);
}

bool Texture2D::ExtractImageInternal(const ImageView& destination, bool scale, int imageIndex) const
{
    return ExtractImageInternal(destination, scale, imageIndex, false);
}

bool Texture2D::ExtractImageInternal(const ImageView& destination, bool scale, int imageIndex,
                                     bool decodeAnyCompressed) const
{
    if (m_TexData == nullptr)
    {
        ErrorAtLine("Texture is not accessible.", __LINE__, GetInstanceID());
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount || m_Width <= 0 || m_Height <= 0 || !destination.HasPixels())
        return false;
    const int level = GetExtractionMipLevel(destination.m_Width, destination.m_Height);
    const int width = MipSide(m_Width, level);
    const int height = MipSide(m_Height, level);

    ImageView source;
    // Declared at this scope because source may point into its pixels, which must outlive the blit
    // below.
    Image decoded;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        // Callers get a silent false for other compressed formats; only the upload's own copy asks
        // for them to be decoded.
        if (!IsPVRTCFormat(m_TextureFormat) && !decodeAnyCompressed)
            return false;
        const uint8_t* mip = m_TexData + size_t(imageIndex) * size_t(m_CompleteImageSize) +
                             size_t(CalculateMipMapOffset(m_Width, m_Height, m_TextureFormat, level));
        // The decoder works on whole 4x4 blocks, so sides are rounded up to a multiple of 4: 6
        // becomes 8 and 1 becomes 4. ClipRect then cuts the view back to the real size, keeping
        // padding pixels out of the blit.
        const int paddedWidth = (width + 3) & ~3;
        const int paddedHeight = (height + 3) & ~3;
        decoded.Create(paddedWidth, paddedHeight, kTexFormatRGBA32);
        if (decoded.IsEmpty() ||
            !DecompressNativeTextureFormat(m_TextureFormat, width, height, mip,
                                           size_t(CalculateImageSize(width, height, m_TextureFormat)), paddedWidth,
                                           paddedHeight, decoded.GetImageData()))
            return false;
        source = ImageView::ClipRect(decoded.GetView(), 0, 0, width, height);
    }
    else if (!GetImageReference(&source, imageIndex, level))
    {
        return false;
    }

    if (scale)
    {
        ImageView::BlitImage(destination, source, kBlitBilinearScale);
    }
    else
    {
        ImageView::BlitImage(destination, source, kBlitNoScale);
        // The minimum handles a mip larger than the destination, where nothing is left to pad. A
        // 100 pixel wide mip in a 128 pixel wide destination is padded from column 100 on.
        PadImageEdges(destination, std::min(width, destination.m_Width), std::min(height, destination.m_Height));
    }
    return true;
}

// Copies blocks without converting them, so the destination must have room for a destinationWidth
// x destinationHeight image in this texture's own format.
bool Texture2D::ExtractCompressedImage(uint8_t* destination, int destinationWidth, int destinationHeight,
                                       int imageIndex) const
{
    if (m_TexData == nullptr)
    {
        ErrorAtLine("Texture data can not be accessed", __LINE__, GetInstanceID());
        return false;
    }
    if (destination == nullptr || imageIndex < 0 || imageIndex >= m_ImageCount || m_Width <= 0 || m_Height <= 0)
        return false;
    // The reserved formats store no bytes: a block copy would read and write what is not there.
    if (CalculateImageSize(m_Width, m_Height, m_TextureFormat) == 0)
        return false;
    const int level = GetExtractionMipLevel(destinationWidth, destinationHeight);
    const int width = MipSide(m_Width, level);
    const int height = MipSide(m_Height, level);
    const uint8_t* mip = m_TexData + size_t(imageIndex) * size_t(m_CompleteImageSize) +
                         size_t(CalculateMipMapOffset(m_Width, m_Height, m_TextureFormat, level));
    if (IsPVRTCFormat(m_TextureFormat))
    {
        // PVRTC blocks are Morton-ordered, not rows: the level's bytes go first, the rest is zero.
        const size_t sourceBytes = size_t(CalculateImageSize(width, height, m_TextureFormat));
        const size_t destinationBytes =
            size_t(CalculateImageSize(destinationWidth, destinationHeight, m_TextureFormat));
        // With 2048 source bytes and 8192 destination bytes, 2048 are copied and 6144 zeroed. A
        // smaller destination takes only what fits, and the memset length is then 0.
        const size_t copied = std::min(sourceBytes, destinationBytes);
        std::memcpy(destination, mip, copied);
        std::memset(destination + copied, 0, destinationBytes - copied);
        return true;
    }
    CopyBlockRows(uint32_t(m_TextureFormat), mip, width, height, destination, destinationWidth, destinationHeight,
                  true);
    return true;
}

// Returns null when the fields agree, otherwise a string literal the caller need not free. Format
// and sides are checked first because the size calculation below depends on them.
const char* Texture2D::ValidateStoredImage(uint32_t byteCount) const
{
    if (!IsValidTextureFormat(m_TextureFormat))
        return "the texture format is not valid";
    if (m_Width < 0 || m_Width > kMaxSide || m_Height < 0 || m_Height > kMaxSide)
        return "the size is out of range";
    if (m_ImageCount < 0)
        return "the image count is negative";
    const int expected = m_MipMap ? CalculateImageMipMapSize(m_Width, m_Height, m_TextureFormat)
                                  : CalculateImageSize(m_Width, m_Height, m_TextureFormat);
    if (m_CompleteImageSize != expected)
        return "m_CompleteImageSize does not match the size and format";
    // The 64-bit product keeps a wrapped value from matching: 65536 bytes times 65536 images would
    // be 0 in 32 bits and agree with an empty payload.
    if (uint64_t(uint32_t(m_CompleteImageSize)) * uint64_t(uint32_t(m_ImageCount)) != byteCount)
        return "the image data does not cover m_CompleteImageSize x m_ImageCount";
    return nullptr;
}

// The byte count precedes the bytes in both directions. When reading, the layout fields must
// already have been transferred, since the payload is validated against them.
template <class TransferFunction>
void Texture2D::TransferImageData(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsReading())
    {
        uint32_t byteCount = 0;
        transfer.TransferTypeless(&byteCount, "image data", kMetaFlagInternalField);
        // The old buffer and device textures go before validation, so even a refused load does not
        // leave the previous image behind.
        FreeTextureData();
        DestroyTexture();
        if (const char* problem = ValidateStoredImage(byteCount))
        {
            ErrorAtLine(Format("Texture2D '%s' is loaded without its image: %s (%d x %d, format %d, %d bytes per "
                               "image, %d images, %u bytes)",
                               GetName(), problem, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize,
                               m_ImageCount, byteCount),
                        __LINE__, GetInstanceID());
            transfer.TransferTypelessData(byteCount, nullptr);
            // Nothing downstream may size a buffer from the refused fields.
            m_Width = m_Height = 0;
            m_CompleteImageSize = 0;
            m_ImageCount = 0;
            m_TextureFormat = kTexFormatARGB32;
            m_MipMap = false;
        }
        else
        {
            m_TexData = AllocateTextureData(byteCount, m_TextureFormat, GetMemoryLabel());
            if (m_TexData == nullptr)
                ErrorAtLine(Format("Texture2D '%s': out of memory for %u bytes of image data", GetName(), byteCount),
                            __LINE__, GetInstanceID());
            // After a failed allocation m_TexData is null here while the size fields keep their
            // loaded values, unlike in the refused case. Users of the buffer must therefore test
            // the pointer, not the size.
            transfer.TransferTypelessData(byteCount, m_TexData);
        }
        // The device size, texel size and power-of-two status are not serialized, so they are
        // derived again from the loaded or cleared fields.
        UpdateGLSizeAndTexelSize();
        UpdatePOTStatus();
    }
    else
    {
        // Without a CPU copy a count of 0 is written. The 32-bit product cannot wrap for an
        // existing buffer, because InitTexture and ValidateStoredImage both refuse larger totals.
        uint32_t byteCount =
            m_TexData != nullptr ? uint32_t(m_CompleteImageSize) * uint32_t(std::max(m_ImageCount, 0)) : 0;
        transfer.TransferTypeless(&byteCount, "image data", kMetaFlagInternalField);
        transfer.TransferTypelessData(byteCount, m_TexData);
    }
}

// The order of these calls is the order of the serialized data, so moving or inserting a field
// changes the layout.
template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width", kMetaFlagNotEditable);
    transfer.Transfer(m_Height, "m_Height", kMetaFlagNotEditable);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kMetaFlagNotEditable);
    transfer.Transfer(m_TextureFormat, "m_TextureFormat", kMetaFlagInternalField);
    transfer.Transfer(m_MipMap, "m_MipMap", kMetaFlagNotEditable);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kMetaFlagNotEditable);
    // Three bools in a row precede this, so the stream is realigned before the next int; the call
    // must stay directly after them.
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", kMetaFlagNotEditable);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kMetaFlagInternalField);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    // Must stay last: reading checks the payload against the size, format, mip flag and image
    // count transferred above.
    TransferImageData(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(Texture2D)
} // namespace Tarne
