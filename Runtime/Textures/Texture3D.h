#pragma once
// A volume texture with its own buffer: mip levels one after another, largest first; level k has
// sides max(1, side >> k) and is stored slice after slice, each slice row after row. Made only by
// engine code (the built-in textures): the class is not entered in the class registry.

#include "Runtime/Textures/Texture.h"

#include <cstdint>

namespace Tarne
{
class Texture3D final : public Texture
{
public:
    static constexpr std::string_view kClassName = "Texture3D";
    // Not a row of the engine class table: the registry never makes one.
    static constexpr int kClassID = 117;
    using Super = Texture;
    static constexpr int kMaxSide = 1024;

    Texture3D(MemLabelId memLabel, ObjectCreationMode mode);
    // Engine code's way to make one: allocated under the label, given an instance id, reset and
    // awoken with mode 4. Destroyed with Object::DestroyAndUnregister.
    static Texture3D* Create(MemLabelId memLabel = kMemTexture);
    ~Texture3D() override;
    int GetClassIDVirtual() const override { return kClassID; }
    bool MainThreadCleanup() override;
    void AwakeFromLoad(int awakeMode) override;
    void Reset() override;
    int GetRuntimeMemorySize() const override { return int(m_DataSize); }
    TARNE_DECLARE_TRANSFERS();

    int GetDimension() const override { return kTexDim3D; }
    // The first slice of mip 0, scaled into the destination.
    bool ExtractImage(Image& destination, int imageIndex) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void ReloadToGfxDevice() override {}

    // Sides must be powers of two up to kMaxSide, the format one of 1 to 9. False (logged) leaves
    // the texture as it was.
    bool InitTexture(int width, int height, int depth, int32_t format, bool mipMaps);
    void UpdateImageData(bool rebuildMipMaps);
    void UploadTexture(bool fullUpload);
    void RebuildMipMap();

    // m_DataSize bytes plus one pixel of slack; null before InitTexture.
    uint8_t* GetImageData() { return m_Data; }
    const uint8_t* GetImageData() const { return m_Data; }
    int GetDepth() const { return m_Depth; }
    int32_t GetTextureFormat() const { return m_Format; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_Uploaded; }

    // The bytes of a volume with its mips; 0 for a side out of range.
    static uint32_t CalculateDataSize(int width, int height, int depth, int32_t format, bool mipMaps);

private:
    void FreeData();
    void DeleteDeviceTexture();
    // Why the stored fields cannot describe the bytes that follow; null when they can.
    const char* ValidateStoredVolume(uint32_t byteCount) const;

    int m_Width = 0;
    int m_Height = 0;
    int m_Depth = 0;
    int32_t m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr; // 32-byte aligned
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_Uploaded = false;
};
} // namespace Tarne
