#pragma once
// One output of a procedural material: a 2D texture whose pixels come from the generation worker
// or from baked bytes stored with it. It keeps no CPU image (except the baked bytes until they are
// uploaded, or the top level a material asks to keep), remembers what it last uploaded, and shows a
// 1 x 1 opaque blue placeholder until it has data. Its identifiers and channel rules (type, alpha
// source, format) are what packing reads. Main thread, except AwakeFromLoadThreaded.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Textures/ProceduralTextureHooks.h"
#include "Runtime/Textures/Texture.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class ProceduralMaterial;

// The device image record's format before anything was uploaded.
inline constexpr int kNoTextureFormat = 41;

// Describes m_BakedData.
struct TextureParameters
{
    static constexpr std::string_view kTypeName = "TextureParameters";

    int width = 0; // 0: no baked data
    int height = 0;
    int mipLevels = 0;
    int textureFormat = kNoTextureFormat;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
        transfer.Transfer(mipLevels, "mipLevels");
        transfer.Transfer(textureFormat, "textureFormat");
    }
};

// An image the worker made: pixels in the output texture's format, mip levels one after another.
struct ProceduralGeneratedImage
{
    uint8_t* data = nullptr; // procedural memory label; freed by the queue after upload
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t mipCount = 0; // 0: the whole chain, computed at upload
    size_t byteSize = 0;  // what data holds
};

class ProceduralTexture : public Texture
{
public:
    static constexpr std::string_view kClassName = "ProceduralTexture";
    // Not in the class table: only materials create procedural textures.
    static constexpr int kClassID = kProceduralTextureClassID;
    using Super = Texture;

    // Upload flags.
    static constexpr uint32_t kFlagAltered = 0x1;       // an input alters this output (packing)
    static constexpr uint32_t kFlagDeviceTexture = 0x2; // a device texture exists
    static constexpr uint32_t kFlagRebind = 0x4;        // point the material at this after the next upload
    // Upload states.
    static constexpr int kStateNone = 0;
    static constexpr int kStatePlaceholder = 1;
    static constexpr int kStateBaked = 3;
    static constexpr int kStateGenerated = 4;

    ProceduralTexture(MemLabelId memLabel, ObjectCreationMode mode);
    ~ProceduralTexture() override;
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;
    void AwakeFromLoadThreaded() override;
    TARNE_DECLARE_TRANSFERS();

    static ProceduralTexture* CreateProceduralTexture(int awakeMode, MemLabelId memLabel);
    static ProceduralTexture* Clone(ProceduralTexture& source, ProceduralMaterial* material);
    // 5 (ARGB32) for Format 1, 33 (PVRTC_RGBA4) otherwise.
    static int OutputTextureFormat(int format) { return format == 1 ? kTexFormatARGB32 : kTexFormatPVRTC_RGBA4; }

    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(Image&, int) const override { return false; }
    int GetDataWidth() const override { return m_DeviceWidth; }
    int GetDataHeight() const override { return m_DeviceHeight; }
    bool HasMipMap() const override { return m_DeviceMipCount != 1; }
    int CountMipmaps() const override { return m_DeviceMipCount; }
    void ReloadToGfxDevice() override;

    void UploadGeneratedImage(ProceduralGeneratedImage& image);
    void UploadBakedData();
    void UploadPlaceholder();
    void DeleteDeviceTexture();
    void ResetDeviceRecord();
    void RebindMaterialProperties();

    uint64_t GetSubstanceTextureUID() const { return m_SubstanceTextureUID; }
    void SetSubstanceTextureUID(uint64_t uid) { m_SubstanceTextureUID = uid; }
    uint32_t GetPackageUID() const { return uint32_t(m_SubstanceTextureUID >> 32); }
    uint32_t GetLinkedUID() const { return uint32_t(m_SubstanceTextureUID); }
    void SetLinkedUID(uint32_t identifier) { m_SubstanceTextureUID = (m_SubstanceTextureUID & ~0xFFFFFFFFull) | identifier; }
    uint32_t GetPreFormatUID() const { return m_PreFormatUID; }
    void SetPreFormatUID(uint32_t identifier) { m_PreFormatUID = identifier; }
    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int type) { m_AlphaSource = type; }
    int GetFormat() const { return m_Format; }
    void SetFormat(int format);
    int GetOutputTextureFormat() const { return m_OutputTextureFormat; }
    uint32_t GetUploadFlags() const { return m_UploadFlags; }
    void SetUploadFlag(uint32_t flag, bool on) { m_UploadFlags = on ? (m_UploadFlags | flag) : (m_UploadFlags & ~flag); }
    int GetUploadState() const { return m_UploadState; }
    ProceduralMaterial* GetSubstanceMaterial() const { return m_Material; }
    int GetSubstanceMaterialID() const { return m_SubstanceMaterial.GetInstanceID(); }
    void SetMaterialIfUnset(ProceduralMaterial* material);
    void ClearMaterial() { SetMaterial(nullptr); }
    std::vector<uint8_t>& GetBakedData() { return m_BakedData; }
    TextureParameters& GetBakedParameters() { return m_BakedParameters; }
    TextureID GetSourceTextureName() const { return m_SourceTextureName; }

private:
    void SetMaterial(ProceduralMaterial* material);
    // Hands one image to the device's 2D upload and applies the settings.
    void Upload(const uint8_t* data, int byteSize, int width, int height, int format, int mipCount, uint32_t flags,
                bool sRGB);

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    ProceduralMaterial* m_Material = nullptr; // may be null
    int m_MaterialID = 0;                     // m_Material's instance id, to check it is still loaded
    uint64_t m_SubstanceTextureUID = 0; // high: package identifier; low: linked identifier
    uint32_t m_PreFormatUID = 0;
    int m_Type = 0;
    int m_AlphaSource = 0; // 0: own alpha; else the Type whose first channel is this alpha
    uint32_t m_UploadFlags = 0;
    int m_UploadState = kStateNone;
    int m_Format = 0; // 0 compressed, 1 uncompressed
    int m_OutputTextureFormat = kTexFormatPVRTC_RGBA4;
    // What was last uploaded from baked or generated data.
    int m_DeviceWidth = 0;
    int m_DeviceHeight = 0;
    int m_DeviceMipCount = 0;
    int m_DeviceFormat = kNoTextureFormat;
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    TextureID m_SourceTextureName; // a clone's: the device name of the texture it replaces
};
} // namespace Tarne
