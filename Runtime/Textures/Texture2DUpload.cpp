// Texture2D on the graphics device: the size the device takes, the padded and unscaled copies
// when it cannot take the data as it is, reloads, and the uploads the loading thread queues.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Thread.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
constexpr uint32_t kUploadFull = kTextureUploadFull;
constexpr uint32_t kUploadFromInitFlag = 1u << 1;

// Built on first use, so a static object elsewhere cannot reach the mutex before it exists.
Mutex& PendingUploadMutex()
{
    static Mutex mutex;
    return mutex;
}

// Bare pointers to the textures waiting for upload. Touch the vector only with PendingUploadMutex
// held, since AwakeFromLoadThreaded adds to it from the loading thread.
std::vector<Texture2D*>& PendingUploads()
{
    static std::vector<Texture2D*> pending;
    return pending;
}

bool IsPowerOfTwoSide(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// Gives 8 for 5, 8 for 8, and 1 for zero or less. It stops at 2^30, as one more shift would
// overflow int.
int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

bool IsMultipleOf(int value, int block)
{
    return value % block == 0;
}
} // namespace

// Rounds up to whole blocks first, then to a power of two if the device needs one. With blocks of
// 4, side 10 becomes 12, or 16 where other sizes are not supported.
int Texture2D::GetGLSize(int side, bool mipMapped, int32_t format)
{
    const int block = GetBlockSize(format);
    const int rounded = (std::max(side, 0) + block - 1) / block * block;
    if (GetDeviceCaps().SupportsNPOT(mipMapped))
        return rounded;
    return NextPowerOfTwo(rounded);
}

// PrepareUploadImages reads m_PowerOfTwo to decide whether the data can go up directly, so this
// has to run again after a change of size. Clamping overwrites m_TextureSettings itself; the
// earlier wrap mode is not kept.
void Texture2D::UpdatePOTStatus()
{
    m_PowerOfTwo = IsPowerOfTwoSide(m_Width) && IsPowerOfTwoSide(m_Height);
    if (!m_PowerOfTwo && !m_MipMap && GetDeviceCaps().npot == kNPOTRestricted)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

// Either both images point at m_TexData or both own temporary buffers. UploadTexture tells the
// cases apart by comparing scaled.data with m_TexData and frees only the temporary ones, so the
// two must not be mixed.
void Texture2D::PrepareUploadImages(UploadImage& scaled, UploadImage& unscaled)
{
    if (m_TextureDimension == kTexDimAny)
        m_TextureDimension = kTexDim2D;
    const int block = GetBlockSize(m_TextureFormat);
    // A compressed format without a decoder cannot be resampled: it goes as it is.
    const bool undecodable = IsCompressedTextureFormat(m_TextureFormat) && !CanDecompressTextureFormat(m_TextureFormat);
    // Sides must be whole blocks even where the device takes sizes other than powers of two: a 6 x
    // 6 image in 4 x 4 blocks goes through the copies below, unless its format has no decoder.
    if (undecodable || (IsMultipleOf(m_Width, block) && IsMultipleOf(m_Height, block) &&
                        (m_PowerOfTwo || GetDeviceCaps().SupportsNPOT(m_MipMap))))
    {
        scaled = UploadImage{m_TexData, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize, CountMipmaps()};
        unscaled = scaled;
        m_TexelSizeX = 1.0f / float(m_Width);
        m_TexelSizeY = 1.0f / float(m_Height);
        return;
    }

    const bool compressed = IsCompressedTextureFormat(m_TextureFormat);
    // The size follows the format: at width 6, on a device that takes such sizes, an RGBA32 copy
    // stays 6 wide while one in blocks of 4 becomes 8.
    auto makeImage = [&](int32_t format) {
        UploadImage image;
        image.format = format;
        image.width = GetGLSize(m_Width, m_MipMap, format);
        image.height = GetGLSize(m_Height, m_MipMap, format);
        image.imageSize = m_MipMap ? CalculateImageMipMapSize(image.width, image.height, format)
                                   : CalculateImageSize(image.width, image.height, format);
        // The two copies may differ in size (whole blocks only for the block formats), so each
        // has its own chain.
        image.mipCount = m_MipMap ? CalculateMipMapCount(image.width, image.height, 1) : 1;
        const size_t total = size_t(image.imageSize) * size_t(std::max(m_ImageCount, 0));
        image.data = AllocateTextureData(total, format, kMemTextureTemp);
        // A level that extraction cannot fill (a format without pixel access) goes up as zeros.
        if (image.data != nullptr)
            std::memset(image.data, 0, total);
        return image;
    };
    scaled = makeImage(compressed ? kTexFormatRGBA32 : m_TextureFormat);
    unscaled = makeImage(m_TextureFormat);
    if (scaled.data == nullptr || unscaled.data == nullptr)
        return;

    // Where a level of one image starts in an upload copy.
    auto levelOf = [](const UploadImage& image, int index, int level) {
        // Images lie one after another, each with its whole mip chain. For 8 x 8 RGBA32 with mips,
        // imageSize is 256 + 64 + 16 + 4 = 340, so level 1 of image 1 starts at 340 + 256 = 596.
        return image.data + size_t(index) * size_t(image.imageSize) +
               size_t(CalculateMipMapOffset(image.width, image.height, image.format, level));
    };
    auto levelView = [&](const UploadImage& image, int index, int level) {
        const int width = std::max(1, image.width >> level);
        ImageView view;
        view.Init(width, std::max(1, image.height >> level), GetRowBytes(width, image.format), uint32_t(image.format),
                  levelOf(image, index, level));
        return view;
    };
    for (int index = 0; index < m_ImageCount; ++index)
    {
        for (int level = 0; level < scaled.mipCount; ++level)
            ExtractImageInternal(levelView(scaled, index, level), true, index, true);
        for (int level = 0; level < unscaled.mipCount; ++level)
        {
            if (compressed)
                ExtractCompressedImage(levelOf(unscaled, index, level), std::max(1, unscaled.width >> level),
                                       std::max(1, unscaled.height >> level), index);
            else
                ExtractImageInternal(levelView(unscaled, index, level), false, index, false);
        }
    }
}

void Texture2D::UploadTexture(bool fullUpload)
{
    if (m_TexData == nullptr)
    {
        ErrorAtLine("No Texture memory available to upload", __LINE__, GetInstanceID());
        return;
    }
    if (m_Width == 0 || m_Height == 0)
        return;

    UploadImage scaled, unscaled;
    PrepareUploadImages(scaled, unscaled);
    GfxDevice& device = GetPlayerGfxDevice();
    const bool sRGB = GetActiveSRGB();
    const TextureColorSpace colorSpace = sRGB ? kTexColorSpaceSRGB : kTexColorSpaceLinear;
    // Called before the matching uploaded flag is set: the first upload of either texture has to
    // carry kUploadFull even when fullUpload is false.
    auto uploadFlags = [&](bool uploaded) {
        return (fullUpload || !uploaded ? kUploadFull : 0u) |
               ((m_InitFlags & kInitPassToUpload) != 0 ? kUploadFromInitFlag : 0u);
    };
    auto upload = [&](TextureID texture, const UploadImage& image, uint32_t flags) {
        if (image.data == nullptr)
            return;
        device.UploadTexture2D(texture, TextureDimension(GetDimension()), image.data, image.imageSize * m_ImageCount,
                               image.width, image.height, TextureFormat(image.format), image.mipCount, flags,
                               GetMasterTextureLimit(), colorSpace);
        m_TextureSettings.Apply(texture, GetDimension(), m_MipMap, sRGB);
    };

    upload(m_TexID, scaled, uploadFlags(m_Uploaded));
    m_Uploaded = true;
    // When the size differs from the one on the device, a second texture takes the unscaled copy.
    // Its flags are worked out before m_UnscaledUploaded is set; the other way round, its first
    // upload would lose kUploadFull.
    if (m_Width != m_GLWidth || m_Height != m_GLHeight)
    {
        const uint32_t flags = uploadFlags(m_UnscaledUploaded);
        m_UnscaledUploaded = true;
        upload(GetUnscaledTextureID(), unscaled, flags);
    }

    if (scaled.data != m_TexData)
    {
        DeallocateTextureData(scaled.data, kMemTextureTemp);
        DeallocateTextureData(unscaled.data, kMemTextureTemp);
    }
    // A texture that is not readable has no pixels in memory from here on: another UploadTexture
    // logs an error, and ReloadToGfxDevice has to go back to the file. The zeroed size adds
    // nothing to the byte count in ProcessPendingUploads.
    if (!m_IsReadable)
    {
        FreeTextureData();
        m_CompleteImageSize = 0;
    }
}

void Texture2D::ApplySettings()
{
    const bool sRGB = GetActiveSRGB();
    m_TextureSettings.Apply(m_TexID, GetDimension(), m_MipMap, sRGB);
    if (m_UnscaledUploaded)
        m_TextureSettings.Apply(GetUnscaledTextureID(), GetDimension(), m_MipMap, sRGB);
    NotifyMipBiasChanged();
}

// Clearing each flag keeps a second call from deleting the same texture again and makes the next
// upload a full one.
void Texture2D::DestroyTexture()
{
    GfxDevice& device = GetPlayerGfxDevice();
    if (m_Uploaded)
    {
        device.DeleteTexture(m_TexID);
        m_Uploaded = false;
    }
    if (m_UnscaledUploaded)
    {
        device.DeleteTexture(GetUnscaledTextureID());
        m_UnscaledUploaded = false;
    }
}

void Texture2D::ReloadToGfxDevice()
{
    if (m_Unreloadable)
        return;
    if (m_TexData != nullptr || m_IsReadable)
    {
        DestroyTexture();
        UploadTexture(true);
        return;
    }
    // The CPU copy went with the first upload: the file has it still. The sampling settings may
    // have been changed since loading and are kept.
    const GLTextureSettings settings = m_TextureSettings;
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->ReloadFromDisk(*this);
    m_TextureSettings = settings;
    ApplySettings();
}

void Texture2D::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if ((awakeMode == 0 || awakeMode == 4) && m_TexData == nullptr)
        return;
    // With bit 2 set, an upload already made, for instance by ProcessPendingUploads, is enough.
    // Repeating it would log an error for a texture that is not readable, since its pixels are
    // gone.
    if ((awakeMode & 2) != 0 && m_Uploaded)
        return;
    UploadTexture(false);
}

void Texture2D::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    {
        MutexLock lock(PendingUploadMutex());
        PendingUploads().push_back(this);
    }
    // Placed after the lock's scope, so the pause does not keep the mutex from
    // ProcessPendingUploads.
    Thread::Sleep(0.001);
}

// Erases every entry for this texture, since queueing does not check for duplicates. It waits
// while ProcessPendingUploads holds the mutex, which for a large batch lasts until the uploads are
// done.
void Texture2D::RemoveFromPendingUploads()
{
    MutexLock lock(PendingUploadMutex());
    std::vector<Texture2D*>& pending = PendingUploads();
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
}

void Texture2D::ProcessPendingUploads()
{
    Mutex& mutex = PendingUploadMutex();
    mutex.Lock();
    std::vector<Texture2D*> taken;
    taken.swap(PendingUploads());
    int64_t bytes = 0;
    for (const Texture2D* texture : taken)
        bytes += texture->m_CompleteImageSize;
    // Small batches let the loading thread go on queueing; large ones hold it off until done.
    bool locked = true;
    // Locking by hand instead of with MutexLock allows this early release; a batch of exactly
    // kPendingUploadUnlockBytes still counts as small.
    if (bytes <= kPendingUploadUnlockBytes)
    {
        mutex.Unlock();
        locked = false;
    }
    // If a texture that is not readable was queued twice, its first upload freed the pixels; the
    // null check then passes over the second entry without an error.
    for (Texture2D* texture : taken)
        if (texture->m_TexData != nullptr)
            texture->UploadTexture(false);
    if (locked)
        mutex.Unlock();
}
} // namespace Tarne
