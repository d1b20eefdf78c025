#pragma once
// The base of every texture object: the device texture name, the sampling settings, the values
// shaders read for the texture (texel size, UV scale, mip bias) and the shader texture slots that
// show it, plus the engine-wide anisotropy limits, anisotropic filtering mode and master texture
// limit. Main thread only; the engine-wide values are plain globals.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <string_view>
#include <vector>

namespace Tarne
{
class Image;
class Texture;

// Upload flag the device takes: create the device texture rather than replace its image.
constexpr uint32_t kTextureUploadFull = 1u << 0;

// Sampling settings as stored in texture assets.
struct GLTextureSettings
{
    static constexpr std::string_view kTypeName = "GLTextureSettings";

    int m_FilterMode = kTexFilterBilinear; // 0 point, 1 bilinear, 2 trilinear (bilinear without mips)
    int m_Aniso = 1;
    float m_MipBias = 0.0f; // handed to shaders, not to the sampler
    int m_WrapMode = kTexWrapRepeat;

    void Reset() { *this = GLTextureSettings(); }
    // Filter into 0..2 and wrap into 0..1 after loading; anisotropy and bias are kept.
    void CheckConsistency();
    // The anisotropy the device is given: 1 for point filtering or a level of 0, else the level
    // brought into the engine-wide limits.
    int GetEffectiveAniso() const;
    void Apply(TextureID texture, int dimension, bool hasMipMap, bool sRGB) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};

// A shader texture slot that shows a texture. The texture keeps the slot in its user list and
// tells it when the values shaders read change; the slot's back-pointer and index are the
// texture's to write (null and 0 while the slot is in no list).
class TextureUser
{
public:
    virtual ~TextureUser() = default;
    virtual void TextureMipBiasChanged(float bias) = 0;
    virtual void TextureUVScaleChanged(float x, float y) = 0;

    Texture* GetUserTexture() const { return m_Texture; }
    int GetUserIndex() const { return m_UserIndex; }

private:
    friend class Texture;
    Texture* m_Texture = nullptr;
    int m_UserIndex = 0;
};

class Texture : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "Texture";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;

    // Anisotropic filtering modes of the quality settings: 0 off, 1 per texture, 2 forced on.
    static constexpr int kForcedMinAniso = 9;
    static constexpr int kMaxAniso = 16;

    // Takes a texture name from the device (the null device when none is current).
    Texture(MemLabelId memLabel, ObjectCreationMode mode);
    ~Texture() override;
    int GetClassIDVirtual() const override { return kClassID; }
    // Hands the texture name back and detaches every user.
    bool MainThreadCleanup() override;
    void CheckConsistency() override { m_TextureSettings.CheckConsistency(); }
    void Reset() override;
    bool ClassFlagQuery() const override { return true; }

    // 2 for 2D textures, 3 for volumes, 4 for cube maps.
    virtual int GetDimension() const = 0;
    // Copies image `imageIndex` into the destination's size and format.
    virtual bool ExtractImage(Image& destination, int imageIndex) const = 0;
    // The device name of the texture at its data size.
    virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const = 0;
    virtual int CountMipmaps() const = 0;
    virtual void ApplySettings();
    // Puts the texture on the device again after a device reset or a master limit change.
    virtual void ReloadToGfxDevice() = 0;

    TextureID GetTextureID() const { return m_TexID; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    int GetAnisoLevel() const { return m_TextureSettings.m_Aniso; }
    float GetMipMapBias() const { return m_TextureSettings.m_MipBias; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    int GetColorSpace() const { return m_ColorSpace; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }

    // Each stores the value and applies the settings only when it differs from the current one.
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetLightmapFormat(int format);
    void SetColorSpace(int colorSpace);
    void SetAnisoLevel(int level);
    void SetMipMapBias(float bias);
    // Stores without applying, for owners that apply afterwards.
    void SetColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }
    void SetUVScale(float x, float y);

    void AddTexEnvUser(TextureUser* user);
    void RemoveTexEnvUser(TextureUser* user, int index);
    int GetTexEnvUserCount() const { return static_cast<int>(m_TexEnvUsers.size()); }
    TextureUser* GetTexEnvUser(int index) const { return m_TexEnvUsers[static_cast<size_t>(index)]; }
    void NotifyMipBiasChanged();
    void NotifyUVScaleChanged();

    // Engine-wide. Out-of-range limits are logged and kept.
    static void SetAnisoLimits(int minAniso, int maxAniso);
    static void GetAnisoLimits(int& minAniso, int& maxAniso);
    static void SetAnisotropicFilteringMode(int mode);
    static int GetAnisotropicFilteringMode();
    // The number of top mip levels every 2D upload leaves out; with reload set, a changed limit
    // puts every texture on the device again.
    static void SetMasterTextureLimit(int limit, bool reload);
    static int GetMasterTextureLimit();
    // Every texture object, in ascending instance-id order, after the device recreated its resources.
    static void ReloadAll();

    // The sRGB flag that reaches the device: the stored colour space only while the active colour
    // space is linear.
    bool GetActiveSRGB() const;

protected:
    GLTextureSettings m_TextureSettings;
    TextureID m_TexID;
    int m_LightmapFormat = 0;
    int m_ColorSpace = 0; // 1 sRGB, 0 linear
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    // One over the size on the device.
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;

private:
    void DetachUsers();
    std::vector<TextureUser*> m_TexEnvUsers;
};
} // namespace Tarne
