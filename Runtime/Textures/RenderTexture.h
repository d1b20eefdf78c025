#pragma once
// A texture the device renders into: a colour surface and a depth surface made on the device, of
// which the colour surface (for depth formats the depth surface) is sampled as the texture. Set
// up, it has no surfaces until Create or its first use as a target makes them; size, formats,
// dimension and sRGB change only while it has none. Also the binding of a render texture (or the
// back buffer) as the device's target. Main thread only; the list of every render texture is
// process-wide and unlocked.

#include "Runtime/Textures/Texture.h"

#include <cstdint>

namespace Tarne
{
struct FastPropertyName;

// Render-texture format numbers with a role of their own; the device's enumeration names the
// formats it stores.
constexpr RenderTextureFormat kRTFormatDefault = RenderTextureFormat(7);
constexpr RenderTextureFormat kRTFormatDefaultHDR = RenderTextureFormat(9);
// Bytes per pixel of formats 0 to 19 for memory accounting; 0 outside.
int GetRenderTextureFormatBytes(int format);
// Formats forced to point filtering on devices that cannot filter them.
bool RenderTextureFormatNeedsFilteringSupport(int format);

class RenderTexture : public Texture
{
public:
    static constexpr std::string_view kClassName = "RenderTexture";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Texture;

    // SetActive / SetActiveTargets flags: bit 0 keeps the viewport; bits 1-3 are the device's.
    enum ActiveFlags : uint32_t
    {
        kActiveKeepViewport = 1,
    };

    RenderTexture(MemLabelId memLabel, ObjectCreationMode mode);
    ~RenderTexture() override;
    int GetClassIDVirtual() const override { return kClassID; }
    // Clamps the loaded sizes and sampling to what the texture can be, then joins the list of
    // render textures.
    void AwakeFromLoad(int awakeMode) override;
    void Reset() override;
    // The render-texture memory size, capped to the int range.
    int GetRuntimeMemorySize() const override;
    TARNE_DECLARE_TRANSFERS();

    int GetDimension() const override { return m_Dimension; }
    bool ExtractImage(Image&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override;
    void ReloadToGfxDevice() override {}

    // The device can render into textures.
    static bool IsEnabled();
    // Every failure is logged as an error (except a device without render textures) and leaves
    // the texture without surfaces.
    bool Create();
    void Release();
    bool IsCreated() const { return m_ColorHandle.IsValid() || m_DepthHandle.IsValid(); }
    // The texture with its surfaces made; null for null, when render textures are off or creation
    // fails.
    static RenderTexture* GetCreated(RenderTexture* texture);
    // The texture's surfaces, or the back buffer for null.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, uint32_t flags = 0);
    // False when the first colour surface and the depth surface were bound already (nothing else
    // changes then); null surfaces are the back buffer. face -1 for none.
    static bool SetActiveTargets(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                 RenderTexture* texture, int width, int height, int mipLevel, int face,
                                 uint32_t flags);
    static RenderTexture* GetActive();
    // Null is the back buffer.
    static void SetSRGBWrite(RenderTexture* texture);
    // Binds the back buffer and releases every render texture: before the device drops its
    // resources and behind TextureServices::ReleaseAllRenderTextures.
    static void ReleaseAll();

    void DiscardContents();
    // Copies the rectangle of the active target into the texture, creating it first.
    void GrabPixels(int x, int y, int width, int height);
    // On devices that render textures upside down: the vertical texel size's sign.
    void SetTexelSizeYSign(bool positive);
    // Binds the texture to a global shader texture property. Defined with the global property
    // sheet on the shader side (Runtime/Shaders/RenderTextureGlobals.cpp).
    void SetGlobalTexture(FastPropertyName name);

    // Allowed only while the texture is not created: otherwise logged and ignored.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int format);
    void SetColorFormat(int format);
    void SetDimension(int dimension);
    void SetSRGBReadWrite(bool sRGB);
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }
    void SetMipMap(bool mipMap) { m_MipMap = mipMap; }
    // The pool's request flags: bit 1 discards on reuse, bit 2 the depth-surface flag.
    void SetDiscardFlag(bool discard) { m_DiscardFlag = discard; }
    void SetDepthSurfaceFlag(int flag) { m_DepthSurfaceFlag = flag; }
    void SetColorSurfaceFlag(bool flag) { m_ColorSurfaceFlag = flag; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetVolumeDepth() const { return m_VolumeDepth; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool GetSRGB() const { return m_SRGB; }
    bool GetDiscardFlag() const { return m_DiscardFlag; }
    int GetDepthSurfaceFlag() const { return m_DepthSurfaceFlag; }
    bool IsDepthTexture() const { return m_DepthIsTexture; }
    TextureID GetDepthTextureID() const { return m_DepthTexID; }
    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }
    int64_t GetMemorySize() const;

    // Bytes on the device, in 64 bits: a 4096 x 4096 float cube map passes 2 GB.
    static int64_t GetMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                 int dimension, bool mipMap);
    static bool IsDepthFormat(int format) { return format == kRTFormatDepth || format == kRTFormatShadowMap; }

private:
    void DestroySurfaces();
    void UpdateTexelSize();
    bool RefuseWhenCreated(const char* message, int line) const;
    void Link();
    void Unlink();

    int m_Width = 256;
    int m_Height = 256;
    int m_VolumeDepth = 1;
    int m_ColorFormat = kRTFormatARGB32;
    int m_DepthFormat = kDepthFormat24;
    int m_Dimension = kTexDim2D;
    bool m_MipMap = false;
    bool m_SRGB = false;
    bool m_ColorSurfaceFlag = false;
    bool m_DiscardFlag = false;
    int m_DepthSurfaceFlag = 0;
    TextureID m_DepthTexID;
    RenderSurfaceHandle m_ColorHandle;
    RenderSurfaceHandle m_DepthHandle;
    RenderTexture* m_Previous = nullptr;
    RenderTexture* m_Next = nullptr;
    bool m_Linked = false;
    bool m_DepthIsTexture = false;
};
} // namespace Tarne
