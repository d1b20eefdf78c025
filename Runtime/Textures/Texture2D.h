#pragma once
// A texture that holds its image on the CPU: m_ImageCount images of one size and format, each
// with an optional mip chain, in one buffer (image i at i * m_CompleteImageSize, mip k at
// CalculateMipMapOffset). The upload (Texture2DUpload.cpp) pads or resamples the image when the
// device cannot take its size and keeps a second, unscaled device copy in that case.

#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/ColorRGBAf.h"

#include <cstdint>

namespace Tarne
{
class Texture2D : public Texture
{
public:
    static constexpr std::string_view kClassName = "Texture2D";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Texture;

    // Flags word of InitTexture.
    enum InitFlags : uint32_t
    {
        kInitMipMaps = 1u << 0,
        kInitKeepPrevious = 1u << 2,  // the previous buffer and device textures stay
        kInitPassToUpload = 1u << 3,  // handed on to every upload as upload flag bit 1
    };
    static constexpr int kMaxSide = 10000;
    // Pending uploads above this many bytes are made with the loading thread held off.
    static constexpr int kPendingUploadUnlockBytes = 512 * 1024;

    // One image as it is handed to the device.
    struct UploadImage
    {
        uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
        int32_t format = kTexFormatARGB32;
        int imageSize = 0; // one image with its mips when the texture has them
        int mipCount = 1;
    };

    Texture2D(MemLabelId memLabel, ObjectCreationMode mode);
    ~Texture2D() override;
    int GetClassIDVirtual() const override { return kClassID; }
    bool MainThreadCleanup() override;
    void AwakeFromLoad(int awakeMode) override;
    // Loading thread: queues the texture for ProcessPendingUploads.
    void AwakeFromLoadThreaded() override;
    void Reset() override;
    int GetRuntimeMemorySize() const override;
    TARNE_DECLARE_TRANSFERS();

    int GetDimension() const override { return m_TextureDimension; }
    bool ExtractImage(Image& destination, int imageIndex) const override;
    TextureID GetUnscaledTextureID() const override { return m_UnscaledUploaded ? m_UnscaledTexID : m_TexID; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void ApplySettings() override;
    void ReloadToGfxDevice() override;

    virtual void UploadTexture(bool fullUpload);
    // Sizes the texture and allocates an uninitialised buffer; false (logged for sizes and
    // formats) leaves the texture as it was.
    virtual bool InitTexture(int width, int height, int32_t format, uint32_t flags, int imageCount);
    virtual void UpdateImageData();
    virtual void UpdateImageDataDontTouchMipmap();
    virtual void RebuildMipMap();

    bool CheckReadable() const;
    void SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, int colorCount, const ColorRGBAf* colors,
                   int mipLevel, int imageIndex);
    void Apply(bool updateMipMaps, bool makeNoLongerReadable);
    // A view of one mip of one image; false without data and for compressed formats.
    bool GetImageReference(ImageView* image, int imageIndex, int mipLevel) const;
    // Fills the destination from the smallest mip at least its size: bilinear scaling with scale
    // set, else a top-left copy with the edges repeated.
    bool ExtractImageInternal(const ImageView& destination, bool scale, int imageIndex) const;
    // Rows of 4x4 blocks of the chosen mip into a larger block grid, the rest zeroed.
    bool ExtractCompressedImage(uint8_t* destination, int destinationWidth, int destinationHeight,
                                int imageIndex) const;

    static uint8_t* AllocateTextureData(size_t byteCount, int32_t format, MemLabelId label);
    static void DeallocateTextureData(uint8_t* data, MemLabelId label);

    // Upload (Texture2DUpload.cpp).
    static int GetGLSize(int side, bool mipMapped, int32_t format);
    void UpdatePOTStatus();
    void PrepareUploadImages(UploadImage& scaled, UploadImage& unscaled);
    void DestroyTexture();
    static void ProcessPendingUploads();

    uint8_t* GetRawImageData() { return m_TexData; }
    const uint8_t* GetRawImageData() const { return m_TexData; }
    int32_t GetTextureFormat() const { return m_TextureFormat; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    int GetImageCount() const { return m_ImageCount; }
    uint32_t GetInitFlags() const { return m_InitFlags; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledUploaded; }
    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetReadAllowed() const { return m_ReadAllowed; }
    bool IsUnreloadable() const { return m_Unreloadable; }
    // The mip that extraction into a destination of that size reads.
    int GetExtractionMipLevel(int destinationWidth, int destinationHeight) const;

protected:
    // For textures that upload their buffer their own way (cube maps).
    void SetUploaded() { m_Uploaded = true; }
    // The CPU copy goes after an upload of a texture that is not readable.
    void DropImageData()
    {
        FreeTextureData();
        m_CompleteImageSize = 0;
    }

private:
    // decodeAnyCompressed: the upload's scaled copy decodes every format with a decoder, where
    // extraction for callers decodes PVRTC only.
    bool ExtractImageInternal(const ImageView& destination, bool scale, int imageIndex,
                              bool decodeAnyCompressed) const;
    void FreeTextureData();
    // A texture destroyed while queued must not be uploaded afterwards.
    void RemoveFromPendingUploads();
    void UpdateGLSizeAndTexelSize();
    // Whether the stored fields agree with each other and with the bytes that follow; the reason
    // otherwise.
    const char* ValidateStoredImage(uint32_t byteCount) const;
    template <class TransferFunction>
    void TransferImageData(TransferFunction& transfer);

    uint8_t* m_TexData = nullptr; // 32-byte aligned, one pixel of slack for uncompressed formats
    int m_Width = 0;
    int m_Height = 0;
    int32_t m_TextureFormat = kTexFormatARGB32;
    int m_CompleteImageSize = 0;
    TextureID m_UnscaledTexID;
    int m_ImageCount = 0;
    int m_TextureDimension = 0;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    uint32_t m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_UnscaledUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_Unreloadable = false;
};
} // namespace Tarne
